#pragma once
// How saga screens open the level map without depending on it: the map installs its maker here
// at application start (and tests install theirs). Without a maker there is no map to open.
#include <functional>

namespace engine {
class Scene;
}

namespace Buzzaria {

// A new level-map scene (autoreleased), or null; `levelUp` is set right after a pass that
// unlocked a new level.
using MapSceneFactory = std::function<engine::Scene*(bool levelUp)>;

// Null forgets the maker. Main thread.
void setMapSceneFactory(MapSceneFactory factory);
// The installed maker's scene, or null (one log line) without one.
engine::Scene* createMapScene(bool levelUp);

}  // namespace Buzzaria
