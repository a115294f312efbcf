#include "host/desktop/renderers.h"

#include <string>

#include "engine/base/log.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_gl.h"

namespace desktop {

std::unique_ptr<engine::Renderer> createWindowRenderer() {
    // The window owns its context; the renderer draws into the window's framebuffer.
    return engine::GlRenderer::createForCurrentFramebuffer(nullptr);
}

std::unique_ptr<engine::Renderer> createOffscreenRenderer(int width, int height) {
    std::string error;
    std::unique_ptr<engine::Renderer> renderer =
        engine::createHeadlessGlRenderer(width, height, &error);
    if (!renderer) engine::log("desktop: no off-screen GL renderer: %s", error.c_str());
    return renderer;
}

}  // namespace desktop
