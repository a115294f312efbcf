#pragma once
// A GL ES 2 context that a renderer may own, so the context outlives the renderer's objects.

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual void makeCurrent() = 0;
    // After a frame's draws are issued. A context with nothing that ends a frame (no window
    // swap) must end its work here, or the driver queues frame after frame.
    virtual void endFrame() {}
};

}  // namespace engine
