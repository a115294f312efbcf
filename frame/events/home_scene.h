#pragma once
// The scene a game returns to when the player leaves it for good (the saga's QUIT): the first
// scene of the application, installed by the application at start, so that neither game
// depends on the other.
#include <functional>

namespace engine {
class Scene;
}

using HomeSceneFactory = std::function<engine::Scene*()>;

// Null forgets the maker. Main thread.
void setHomeSceneFactory(HomeSceneFactory factory);
// The installed maker's scene (autoreleased), or null with one log line without one.
engine::Scene* createHomeScene();
