#pragma once
// What the play scene asks of the parts that come later (the booster layer and its refill
// popup, the tutorial): each logs one line and does nothing else for now.
namespace Buzzaria {

class PlayScene;
class SupportSprite;

namespace PlaySceneStandIns {

// The layer that plays a booster over the board.
void createSupportLayer(PlayScene* scene);
// A full booster button was touched.
void useSupport(PlayScene* scene, SupportSprite* button);
// A booster button that is not full was touched: the refill popup.
void openRefillBooster(PlayScene* scene, SupportSprite* button);
// Whether the level has a tutorial to show (none for now).
bool hasTutorial(int level);

}  // namespace PlaySceneStandIns
}  // namespace Buzzaria
