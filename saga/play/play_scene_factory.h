#pragma once
// How the level map's popups open the play scene without depending on it: the play scene
// installs its maker here at application start (and tests install theirs). Without a maker
// there is no play scene to open.
#include <functional>

namespace engine {
class Scene;
}

namespace Buzzaria {

// A new play scene (autoreleased) for `level`, or null when it cannot be built.
using PlaySceneFactory = std::function<engine::Scene*(int level)>;

// Null forgets the maker. Main thread.
void setPlaySceneFactory(PlaySceneFactory factory);
// The installed maker's scene, or null (one log line) without one.
engine::Scene* createPlayScene(int level);

}  // namespace Buzzaria
