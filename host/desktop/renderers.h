#pragma once
// The renderers the desktop game draws through.
#include <memory>

#include "engine/render/renderer.h"

namespace desktop {

// Draws into the window; the window's GL ES 2 context must be current. Null, with one log
// line, when it cannot be made.
std::unique_ptr<engine::Renderer> createWindowRenderer();
// Draws into an off-screen surface of `width` x `height` pixels whose pixels can be read back
// (headless screenshots). Null, with one log line, when it cannot be made.
std::unique_ptr<engine::Renderer> createOffscreenRenderer(int width, int height);

}  // namespace desktop
