#pragma once
// A GL ES 2 renderer that needs no display: EGL surfaceless context, off-screen screen.
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

// Null with `error` set when no headless GL is available on this machine.
std::unique_ptr<Renderer> createHeadlessGlRenderer(int width, int height, std::string* error = nullptr);

}  // namespace engine
