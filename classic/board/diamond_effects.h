#pragma once
// The special-gem effects the board view draws for its DiamondDisplayDelegate operations:
// decorations of new specials (kept on the board, following their gem), blasts, bursts and
// rings (added to the view). The view forwards each operation of the same name here; dimming
// goes back through the delegate's showGrayLayer / hiddenGrayLayer.
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace Corundex {

class DiamondBatch;
class DiamondDisplayDelegate;
class DiamondSprite;

class DiamondEffects {
public:
    static constexpr int BLAST_Z_ORDER = 10;
    static constexpr int RING_Z_ORDER = 2;
    static constexpr float BLAST_TIME = 1.0f;
    static constexpr int FLAME_FIRE_COUNT = 100;

    // `view` holds the blast effects; `board` is its board (a child of the view, or of one of
    // its children); `dimmer` receives the dimming calls and the super nova's last burst.
    DiamondEffects(engine::Node* view, DiamondBatch* board, DiamondDisplayDelegate* dimmer)
        : _view(view), _board(board), _dimmer(dimmer) {}

    // Decorations of a new special.
    void setFlameGemEffect(DiamondSprite* gem);
    void playStarGemEffect(DiamondSprite* gem);
    void playHyperCupEffect(DiamondSprite* gem);
    void playSuperNovaEffect(DiamondSprite* gem);

    // Blasts.
    void playFlameGemDestroyEffect(DiamondSprite* gem);
    void playStarGemDestroyEffect(DiamondSprite* gem);
    void playSuperNovaDestroyEffect(DiamondSprite* gem);
    void playFinishSuperNovaDestroyEffect(engine::Node* marker);
    void playHyperCupDestroyEffect(DiamondSprite* cube, const std::vector<DiamondSprite*>& victims);

    // Points in the board's coordinates.
    void playDiamondBrokenEffect(engine::Vec2 position);
    void playExploreRing(engine::Vec2 position);
    // `position` in the coordinates of the view's parent.
    void exploreFiringCircle(engine::Vec2 position, float time);

private:
    // A board point in the view's coordinates.
    engine::Vec2 inView(engine::Vec2 boardPoint) const;
    // The ring, lava and fire circle of a flame blast at a view point.
    void playFlameBurst(engine::Vec2 viewPoint, bool removeLava);
    void addLightning(bool horizontal, int colour, float across);
    void releaseDimmingLater();

    engine::Node* _view;
    DiamondBatch* _board;
    DiamondDisplayDelegate* _dimmer;
};

}  // namespace Corundex
