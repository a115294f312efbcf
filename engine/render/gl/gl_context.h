#pragma once
// A GL ES 2 context that a renderer may own, so the context outlives the renderer's objects.

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual void makeCurrent() = 0;
};

}  // namespace engine
