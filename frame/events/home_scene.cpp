/*
 * Keeps one process-wide scene maker and runs it anew for each request, so no scene is stored here
 * between calls.
 */
#include "frame/events/home_scene.h"

#include <utility>

#include "engine/base/log.h"

namespace {
HomeSceneFactory& installedFactory() {
    static HomeSceneFactory factory;
    return factory;
}
}  // namespace

void setHomeSceneFactory(HomeSceneFactory factory) {
    installedFactory() = std::move(factory);
}

engine::Scene* createHomeScene() {
    if (!installedFactory()) {
        engine::log("createHomeScene: no home scene installed");
        return nullptr;
    }
    return installedFactory()();
}
