/*
 * Answers the play scene's requests about boosters and tutorials with fixed results. The two
 * booster touches read the level and the booster type for a log line, so scene and button must not
 * be null; the tutorial queries ignore their arguments.
 */
#include "saga/play/play_scene_stand_ins.h"

#include "engine/base/log.h"
#include "saga/play/play_scene.h"
#include "saga/play/support_sprite.h"

namespace Buzzaria::PlaySceneStandIns {

void createSupportLayer(PlayScene*) {}

void useSupport(PlayScene* scene, SupportSprite* button) {
    engine::log("PlayScene level %d booster %d is full; boosters are not played yet",
                scene->getLevel(), button->getSupportItemType());
}

void openRefillBooster(PlayScene* scene, SupportSprite* button) {
    engine::log("PlayScene level %d booster %d is not full; the refill popup is not built yet",
                scene->getLevel(), button->getSupportItemType());
    // No popup opens over the scene here, so the header is made visible right away.
    scene->setVisibleHeader(true);
}

std::vector<engine::Sprite*> boardHintCells(PlayBoardLayer*, int, int) {
    return {};
}

std::vector<engine::Sprite*> boardInteractCells(PlayBoardLayer*, int, int) {
    return {};
}

bool hasTutorial(int) {
    return false;
}

}  // namespace Buzzaria::PlaySceneStandIns
