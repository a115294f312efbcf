#pragma once
// The way from a saga level back to the level map. The map installs its factory; until then
// the classic menu stands in (with a log line).
#include <functional>

namespace engine {
class Scene;
}

namespace Buzzaria {

using MapSceneFactory = std::function<engine::Scene*()>;

// Null puts the stand-in back.
void setMapSceneFactory(MapSceneFactory factory);
// A new map scene (or the stand-in).
engine::Scene* createMapScene();

}  // namespace Buzzaria
