/*
 * Keeps one replaceable maker of the map scene and calls it on request.
 */
#include "saga/play/map_scene_factory.h"

#include <utility>

#include "engine/base/log.h"

namespace Buzzaria {
namespace {

// A local static is constructed on first use, so a maker can be installed at any point of startup.
MapSceneFactory& installed() {
    static MapSceneFactory factory;
    return factory;
}

}  // namespace

void setMapSceneFactory(MapSceneFactory factory) {
    installed() = std::move(factory);
}

engine::Scene* createMapScene(bool levelUp) {
    // Calling an empty std::function would throw, so this case is caught first.
    if (!installed()) {
        engine::log("createMapScene: no level map installed");
        return nullptr;
    }
    return installed()(levelUp);
}

}  // namespace Buzzaria
