/*
 * Holds one process-wide maker in a function-local static, built on first use, so it can be set
 * even during static initialisation; createPlayScene calls the latest one.
 */
#include "saga/play/play_scene_factory.h"

#include <utility>

#include "engine/base/log.h"

namespace Buzzaria {
namespace {

PlaySceneFactory& installed() {
    static PlaySceneFactory factory;
    return factory;
}

}  // namespace

void setPlaySceneFactory(PlaySceneFactory factory) {
    installed() = std::move(factory);
}

engine::Scene* createPlayScene(int level) {
    if (!installed()) {
        engine::log("createPlayScene: no play scene installed");
        return nullptr;
    }
    return installed()(level);
}

}  // namespace Buzzaria
