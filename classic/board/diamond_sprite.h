#pragma once
// One gem of the classic board: its colour, cell, life-cycle state, power, score factor and
// coin, the selection look, and the decoration nodes that follow it (kept by the board).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "classic/board/diamond_types.h"
#include "engine/graphics/sprite.h"

namespace Corundex {

class DiamondSprite : public engine::Sprite {
public:
    // Action tags.
    static constexpr int SELECT_ANIMATION_TAG = 1;
    static constexpr int HYPER_CUBE_ANIMATION_TAG = 2;
    static constexpr int BOUNCE_ACTION_TAG = 101;
    static constexpr int DROP_ACTION_TAG = 103;
    // Child tags.
    static constexpr int SELECTING_ICON_TAG = 1;
    static constexpr int COIN_ICON_TAG = 3;
    static constexpr int FACTOR_ICON_TAG = 4;
    static constexpr int STAR_EFFECT_TAG = 6;

    static constexpr int MAX_SCORE_FACTOR = 6;
    static constexpr int FLAME_FIRE_EFFECT_COUNT = 4;

    // A gem of colour `id` showing "diamond_<id>_0.png"; null when that frame is missing.
    static DiamondSprite* create(int id);
    using engine::Sprite::init;
    bool init(int id);
    ~DiamondSprite() override;

    int getDiamondId() const { return _diamondId; }
    // Changes the colour and its picture; a hyper cube keeps its cube picture.
    void setDiamondId(int id);

    int getRow() const { return _row; }
    int getColumn() const { return _column; }
    void setRow(int row) { _row = row; }
    void setColumn(int column) { _column = column; }

    int getDiamondState() const { return _diamondState; }
    // State 4 also sets the touched flag; any state but 4 or 5 clears it; state 3 resets the
    // drop counter.
    void setDiamondState(int state);
    bool isNormal() const { return _diamondState == DIAMOND_STATE_NORMAL; }
    bool isCanSwap() const { return isNormal(); }
    bool isCanSelect() const { return isNormal(); }
    bool isCanDrop() const {
        return _diamondState == DIAMOND_STATE_WAITING || _diamondState == DIAMOND_STATE_NORMAL;
    }
    bool isSwapping() const { return _diamondState == DIAMOND_STATE_SWAPPING; }
    bool isDestroying() const { return _diamondState == DIAMOND_STATE_DESTROYED; }
    bool isNormalDestroying() const { return isDestroying(); }
    bool isSpecialDestroying() const { return _diamondState == DIAMOND_STATE_SPECIAL_DESTROYED; }

    int getSpecialType() const { return _specialType; }
    // A change of type removes the decorations of the old one.
    void setSpecialType(int type);
    bool isSpecial() const { return _specialType != DIAMOND_SPECIAL_NONE; }
    bool isHyperCube() const { return _specialType == HYPER_CUBE; }

    bool isSelected() const { return _isSelected; }
    // On: the colour's sparkle animation (not for a hyper cube) and the selecting icon.
    void setIsSelected(bool selected);
    bool isTouch() const { return _isTouch; }
    void setIsTouch(bool touch) { _isTouch = touch; }

    int getDropCounter() const { return _dropCounter; }
    void setDropCounter(int counter) { _dropCounter = counter; }

    int getScoreFactor() const { return _scoreFactor; }
    // 1 to 6; above 1 the picture "x<factor>.png" is shown over the gem.
    void setScoreFactor(int factor);
    bool isHaveCoin() const { return _haveCoin; }
    // Shows or removes "diamond_bonus_coin.png" over the gem.
    void setHaveCoin(bool coin);

    float getDelayLightningTime() const { return _delayLightningTime; }
    void setDelayLightningTime(float delay) { _delayLightningTime = delay; }

    // Decorations: nodes kept by the board that follow the gem; the gem holds a reference.
    void setFlameGemFireEffect(const std::array<engine::Node*, FLAME_FIRE_EFFECT_COUNT>& effects);
    const std::array<engine::Node*, FLAME_FIRE_EFFECT_COUNT>& getFlameGemFireEffect() const {
        return _flameFireEffects;
    }
    void setStarGemBackgroundEffect(engine::Node* effect);
    engine::Node* getStarGemBackgroundEffect() const { return _starBackgroundEffect; }
    void setHyperCubeBackgroundEffect(engine::Node* effect);
    engine::Node* getHyperCubeBackgroundEffect() const { return _hyperCubeBackgroundEffect; }
    // Every decoration node present, for moving them with the gem.
    std::vector<engine::Node*> getDecorations() const;
    // Removes every decoration node from the board.
    void removeDecorations();
    // Puts the decorations on the gem's position.
    void updateDecorationPosition();

    void setListHyperCubeLink(const std::vector<DiamondSprite*>& links) { _hyperCubeLinks = links; }
    const std::vector<DiamondSprite*>& getListHyperCubeLink() const { return _hyperCubeLinks; }

    // The save code: score factor 6, 5, 4, 3, 2 -> 11, 10, 8, 7, 6; coin 9; flame gem 2;
    // hyper cube 3; star gem 4; super nova 5; otherwise 1.
    int getDiamondType() const;
    // Restores a gem from its colour and save code; a colour outside 1..7 becomes a random one,
    // an unknown code only sets the colour.
    void setDiamondInfo(int id, int type);
    // "<colour><code>".
    std::string getDiamondInfo() const;

    // Back to the pool state: every field at its initial value, decorations removed, actions
    // stopped, scale 1, fully opaque. Starts a new life (see getLife).
    void resetAllProperties();
    // Counts resets: a callback holding a gem from an earlier life leaves it alone.
    std::uint32_t getLife() const { return _life; }

    // The cube picture "rubik_0.png" and its endless 28-frame animation.
    void playHyperCubeEffect();
    // Two "star_gem_effect.png" sparkles pulsing over the gem.
    void playStarEffect();

private:
    void showColourFrame();
    void removeChildrenByTag(int tag);
    engine::Vec2 centre() const;

    int _diamondId = DIAMOND_COLOR_1;
    int _row = -1;
    int _column = -1;
    int _diamondState = DIAMOND_STATE_NONE;
    int _specialType = DIAMOND_SPECIAL_NONE;
    bool _isSelected = false;
    bool _isTouch = false;
    int _dropCounter = 0;
    int _scoreFactor = 1;
    bool _haveCoin = false;
    float _delayLightningTime = 0;
    engine::Sprite* _selectingIcon = nullptr;  // child, made at the first selection
    std::array<engine::Node*, FLAME_FIRE_EFFECT_COUNT> _flameFireEffects{};  // retained
    engine::Node* _starBackgroundEffect = nullptr;                           // retained
    engine::Node* _hyperCubeBackgroundEffect = nullptr;                      // retained
    std::vector<DiamondSprite*> _hyperCubeLinks;
    std::uint32_t _life = 0;
};

}  // namespace Corundex
