#pragma once
// What the play scene asks of the parts that come later (the booster layer and its refill
// popup, the tutorial): each logs one line and does nothing else for now.
#include <vector>

namespace engine {
class Sprite;
}

namespace Buzzaria {

class PlayBoardLayer;
class PlayScene;
class SupportSprite;

namespace PlaySceneStandIns {

// The layer that plays a booster over the board.
void createSupportLayer(PlayScene* scene);
// A full booster button was touched.
void useSupport(PlayScene* scene, SupportSprite* button);
// A booster button that is not full was touched: the refill popup.
void openRefillBooster(PlayScene* scene, SupportSprite* button);
// The board's own hint and touchable cells of a tutorial step (none for now).
std::vector<engine::Sprite*> boardHintCells(PlayBoardLayer* board, int level, int step);
std::vector<engine::Sprite*> boardInteractCells(PlayBoardLayer* board, int level, int step);
// Whether the level has a tutorial to show (none for now).
bool hasTutorial(int level);

}  // namespace PlaySceneStandIns
}  // namespace Buzzaria
