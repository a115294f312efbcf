/*
 * Makes an EGL context that needs no display and hands its ownership to an off-screen GL renderer,
 * returning null if either step fails.
 */
#include "engine/render/gl/headless_gl.h"

#include "engine/render/gl/egl_headless_context.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {

std::unique_ptr<Renderer> createHeadlessGlRenderer(int width, int height, std::string* error) {
    std::unique_ptr<EglHeadlessContext> context = EglHeadlessContext::create(error);
    if (!context) return nullptr;
    std::unique_ptr<Renderer> renderer = GlRenderer::createOffscreen(std::move(context), width, height);
    // Only this step needs its own message, since the context's creation was given `error`
    // directly.
    if (!renderer && error) *error = "cannot set up the GL ES renderer (see the log)";
    return renderer;
}

}  // namespace engine
