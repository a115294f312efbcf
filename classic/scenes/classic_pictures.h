#pragma once
// Pictures of the classic screens, found by name in the loaded sheets or else as files, and
// the scene that holds a screen's layer.
#include <string>

#include "engine/scene/scene.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace Corundex {

// Null (the engine logs the missing file) when neither has it.
engine::Sprite* createPicture(const std::string& name);
// Loads into the texture cache the file `createPicture(name)` would read; nothing for a frame
// of a loaded sheet. Null when the file is missing.
engine::Texture2D* preloadPicture(const std::string& name);
// A picture that carries text: the file the player's language names under `key`, else
// `defaultFile`.
engine::Sprite* localizedPicture(const char* key, const char* defaultFile);

// A new scene holding `layer`; null when the layer could not be made.
template <class Layer>
engine::Scene* sceneOf(Layer* layer) {
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace Corundex
