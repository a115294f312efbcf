#pragma once
// A GL ES 2 context without any window or display, through EGL on Mesa's surfaceless platform.
#include <memory>
#include <string>

#include "engine/render/gl/gl_context.h"

namespace engine {

class EglHeadlessContext : public GlContext {
public:
    // Null with `error` set when EGL, the platform or GL ES 2 is not available.
    static std::unique_ptr<EglHeadlessContext> create(std::string* error);
    ~EglHeadlessContext() override;
    void makeCurrent() override;
    // Keeps at most one frame in flight: waits for the previous frame's fence, then fences
    // this one (finishes it when EGL has no fences).
    void endFrame() override;

private:
    EglHeadlessContext() = default;
    void* _display = nullptr;
    void* _context = nullptr;
    void* _frameFence = nullptr;  // the last frame's, not yet waited for
};

}  // namespace engine
