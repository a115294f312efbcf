#pragma once
// One piece of the saga board: a square picture in the piece's colour with the creature's
// skeleton over it, the flags the board's rules read and write, the piece's animations and
// effects, and its side of swapping, falling and destruction.
//
// The skeleton and the net skeleton are siblings of the piece, not children: they join the
// piece's parent at z + 1 and z + 2 whenever the piece gains a parent, leave with it, follow
// its z-order, and take its position, scale and opacity as they change. The piece calls back into
// its parent only while that parent is a DiamondBoard.
#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/graphics/sprite.h"
#include "saga/board/diamond_board.h"
#include "saga/board/diamond_enums.h"
#include "saga/board/diamond_type.h"
#include "saga/board/piece_name.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace Buzzaria {

class DiamondSprite : public engine::Sprite {
public:
    // Action tags.
    // Swaps and drops.
    static constexpr int MOVE_ACTION_TAG = 100;
    static constexpr int BOUNCE_ACTION_TAG = 101;
    static constexpr int FADE_ACTION_TAG = 104;
    // Child tags.
    static constexpr int SELECTING_ICON_TAG = 1;
    static constexpr int SICK_EFFECT_TAG = 2;
    static constexpr int STAR_EFFECT_TAG = 6;
    // Z-orders in the piece's parent above the piece's own: the skeleton, the net skeleton,
    // and the skeleton of a piece upgraded to a hyper cube.
    static constexpr int SKELETON_Z_OFFSET = 1;
    static constexpr int NET_Z_OFFSET = 2;
    static constexpr int CUBE_SKELETON_Z_OFFSET = 2;
    // Z-order, in the piece's parent, of the destroy effect's scan line and border.
    static constexpr int SCAN_LINE_Z_ORDER = 7;
    // Seconds of the destroy effect.
    static constexpr float SCAN_LINE_DURATION = 1.0f;
    // Growth stage of a lotus or honey comb at its last stage.
    static constexpr int FINAL_GROWTH = 3;
    // End-of-move checks a stunned creature sits out.
    static constexpr int STUN_CHECKS = 3;

    // Loads every piece skeleton (and the hero-mode one) into CommonConstant's caches; stems
    // already there are kept. A file that does not load logs one line naming it.
    static void preloadAllSkeletonData();

    // A new piece of `kind`; above 50, a sick piece of kind - 50 (where the kind can be sick).
    // ITEM_MAGIC makes a hyper cube. Null, with a log line, for a kind outside 0..26.
    static DiamondSprite* create(int kind, bool net);
    using engine::Sprite::init;
    bool init(int kind, bool net);
    ~DiamondSprite() override;

    // ---- Fields ----
    int getRowId() const { return _rowId; }
    int getColumnId() const { return _columnId; }
    void setDiamondPosition(int row, int column);
    DiamondType getDiamondType() const { return _kind; }
    void setDiamondType(DiamondType kind) { _kind = kind; }
    DIAMOND_STATE getDiamondState() const { return _state; }
    // Swapping sets the touched flag; any other state but destroying clears it.
    void setDiamondState(DIAMOND_STATE state);
    DIAMOND_SPECIAL getDiamondSpecialType() const { return _special; }
    // HYPER_CUBE also makes the kind ITEM_MAGIC.
    void setDiamondSpecialType(DIAMOND_SPECIAL special);
    bool isHaveNet() const { return _hasNet; }
    // Makes or removes the net skeleton.
    void setIsHaveNet(bool net);
    bool isSick() const { return _isSick; }
    // Ignored for pieces that cannot be infected or when nothing changes. The still picture
    // and the idle animation follow; with effect, a sickness or cure particle burst.
    void setIsSick(bool sick, bool withEffect);
    bool getIsSelected() const { return _isSelected; }
    // On a change only: the selection icon shows (with its pulse and "block_select.mp3").
    void setIsSelected(bool selected);
    bool getIsTouch() const { return _isTouch; }
    void setIsTouch(bool touch) { _isTouch = touch; }
    bool isHoldingDestroy() const { return _isHoldingDestroy; }
    void setHoldingDestroy(bool holding) { _isHoldingDestroy = holding; }
    // The creature has eaten in this move; true at creation.
    bool isDoAction() const { return _isDoAction; }
    void setIsDoAction(bool acted) { _isDoAction = acted; }
    // Eaten by a creature: the play scene does not count it.
    bool getIsNotCount() const { return _isNotCount; }
    void setIsNotCount(bool notCounted) { _isNotCount = notCounted; }
    bool isStun() const { return _isStun; }
    int getStunCounter() const { return _stunCounter; }
    bool isWillDestroy() const { return _isWillDestroy; }
    void setIsWillDestroy() { _isWillDestroy = true; }
    // A lotus or honey comb has grown since the board last came to rest.
    bool isUnmovedInteractEffected() const { return _isUnmovedInteractEffected; }
    int getGrowth() const { return _growth; }
    bool isBuzzing() const { return _isBuzzing; }
    DIAMOND_COLOR getBlockColor() const;
    // The still picture: "cell_red.png", "cell_red_sick.png" when sick.
    PieceName getCellColorName() const;

    // ---- Predicates ----
    bool isCanInteract() const;
    bool isCanNotDestroy() const;
    bool isCanStunItem() const;
    bool isUnmovedInteractItem() const;
    bool isEvolutionItem() const;
    bool isQueen() const;
    bool isCanNotInfection() const;
    bool isHoney() const;
    bool isLotusFlower() const;
    bool isHoneyComb() const;
    bool isVenusFlyTrap() const;
    bool isFrog() const;
    bool isHyperCube() const { return _special == HYPER_CUBE; }
    bool isSpecialDiamond() const { return _special != DIAMOND_SPECIAL_NONE; }
    bool isFinalState() const { return _growth == FINAL_GROWTH; }
    bool isSameColor(const DiamondSprite* other) const;
    bool isCrossAdjacent(const DiamondSprite* other) const;
    bool isDropping() const { return _state == DIAMOND_STATE_DROPPING; }
    bool isSwapping() const { return _state == DIAMOND_STATE_SWAPPING; }
    bool isDestroying() const { return _state == DIAMOND_STATE_DESTROYING; }
    bool isSpecialDestroying() const { return _state == DIAMOND_STATE_SPECIAL_DESTROYING; }
    bool isCanDrop() const {
        return _state == DIAMOND_STATE_PLACED || _state == DIAMOND_STATE_NORMAL;
    }
    bool isNormal() const { return _state == DIAMOND_STATE_NORMAL; }
    bool isCanSelect() const { return isNormal(); }
    bool isCanSwap() const { return isCanInteract() && isNormal() && !_isWillDestroy; }

    // ---- Animations ----
    // The name `request` plays now; idle variants drawn from the cosmetic random source.
    PieceName getAnimationName(ANIMATION_TYPE request) const;
    // The animation now on the skeleton; empty when none plays or there is no skeleton.
    const std::string& getPlayingAnimationName() const;
    // Static items and hyper cubes excepted: the hint animation, looping or once.
    void playHintEffect();
    void playHintEffectOnceTime();
    bool isPlayHintEffect() const;
    // A playing hint ends after its pass in progress.
    void stopHintEffect();
    void playIdleEffect();
    bool isPlayIdleEffect() const;
    // The idle animation once (an evolution item after it moved).
    void updateEvolutionDisplayImage();
    // Fly trap and frog: stunned, "stun_hit" then "stun" looping.
    void applyEffectStun();
    // One end-of-move check while stunned; the fourth releases the piece.
    void updateEffectStun();
    // A lotus or honey comb is hit: grows one stage, once between two rests. Whether it is
    // now at its last stage.
    bool playUnmovedInteractEffect();
    // The board came to rest: growth may come again; a full honey comb starts over.
    void resetUnmovedInteractState();
    // Plays the stage's "broken" (after `delay` seconds when above 0) and advances the kind
    // one stage. Whether the piece is now a queen (then "queen" follows "broken").
    bool playEvolutionEffected(float delay);
    // The catch towards `prey`; the fly trap's completion calls the board's
    // finishVenusFlyTrapEat (on the next frame when the catch cannot play).
    void playFlyTrapEatAction(DiamondSprite* prey);
    void playFrogEatAction(DiamondSprite* prey);
    // Seconds of the animation now on the skeleton; 0 when none plays.
    float getCurrentCharacterAnimationTime() const;
    // A netted piece's net breaks; at the end of "broken" the piece is normal, net-free, and
    // the board's updateMapForMoving runs once.
    void playEffectDestroySpideNet();
    // A display-only target icon: no notifications; a queen plays "queen", a lotus
    // "upgrade_to_state_3".
    void runQueenAnimation();

    // ---- Effects ----
    void buzzDiamond();
    void stopBuzz();
    // The destroy effect (scan line, border, fade), then the board's finishDestroyEffect.
    // Its duration in seconds.
    float playScanLineEffect(bool withBreak, bool hyperStyle);
    void playBrokenDiamondEffect();
    void playStarEffect();
    // The caller has made the piece a hyper cube: the rainbow picture and the cube skeleton.
    void upgradeDiamondToHyperCube();

    // ---- Motions ----
    // To `target` and back, each leg in `duration`, then finishSwap.
    void swapAndBack(float duration, engine::Vec2 target, engine::Node* board);
    // To `target` in `duration`; then finishSwap (no group), or the group's destruction.
    void swapAndStopMove(float duration, engine::Vec2 target, engine::Node* board,
                         const DiamondList& group);
    // A straight fall to `target` in `duration` whatever `rowsFallen`, then
    // finishDropDiamondToACell.
    void dropToACell(float duration, int rowsFallen, engine::Vec2 target, engine::Node* board);

    // Companion nodes, for the board and tests; null when absent.
    engine::SkeletonAnimation* getSkeleton() const { return _skeleton; }
    engine::SkeletonAnimation* getNetSkeleton() const { return _netSkeleton; }
    engine::Sprite* getSelectingIcon() const { return _selectingIcon; }

    void setLocalZOrder(int z) override;
    // Each also places the companions.
    using engine::Sprite::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setRotation(float degrees) override;
    void setOpacity(std::uint8_t opacity) override;
    using engine::Sprite::setSpriteFrame;
    void setSpriteFrame(engine::SpriteFrame* frame) override;
    // The buzz's shake, scheduled while the piece buzzes.
    void update(float dt) override;

protected:
    void onParentChanged(engine::Node* oldParent, engine::Node* newParent) override;

private:
    // The board, when the parent is one.
    DiamondBoard* board() const;
    DiamondBoard* boardIfParent(engine::Node* node) const;
    engine::Vec2 centre() const;
    void showStillPicture();

    // Companions.
    void makeSkeleton(int zOffset);
    void makeNetSkeleton();
    void attachCompanion(engine::SkeletonAnimation* companion, int zOffset);
    void detachCompanion(engine::SkeletonAnimation* companion);
    void removeSkeleton();
    void removeNetSkeleton();
    // Companions take the piece's position, scale and opacity whenever those change (forced:
    // whatever they are).
    void placeCompanions(bool force = false);

    // Playing on the skeleton; null when there is no skeleton or no such animation.
    engine::TrackEntry* playAnimation(std::string_view name, bool loop);
    engine::TrackEntry* queueAnimation(std::string_view name, bool loop);
    void listenToSkeleton();
    void onAnimationStart(const std::string& name);
    void onAnimationComplete(const std::string& name);
    void onNetAnimationEnd(const std::string& name);
    void finishCatch();
    void finishNetBroken();
    void playSound(int effect) const;

    DiamondType _kind = ITEM_NONE;
    DIAMOND_STATE _state = DIAMOND_STATE_NORMAL;
    DIAMOND_SPECIAL _special = DIAMOND_SPECIAL_NONE;
    int _rowId = 0;
    int _columnId = 0;
    bool _isSick = false;
    bool _hasNet = false;
    bool _isSelected = false;
    bool _isTouch = false;
    int _growth = 0;
    bool _isUnmovedInteractEffected = false;
    bool _isStun = false;
    int _stunCounter = 0;
    bool _isDoAction = true;
    bool _isHoldingDestroy = false;
    bool _isWillDestroy = false;
    bool _isNotCount = false;
    bool _isBuzzing = false;
    engine::Vec2 _buzzOrigin;
    bool _netBreaking = false;
    bool _notifications = true;  // false for target icons

    // What the companions were last placed after.
    struct PlacedLook {
        engine::Vec2 position;
        engine::Size size;
        float scaleX = 0, scaleY = 0, rotation = 0;
        std::uint8_t opacity = 0;
        bool operator==(const PlacedLook&) const = default;
    };
    PlacedLook _placedLook;
    engine::SkeletonAnimation* _skeleton = nullptr;  // retained; a sibling when attached
    int _skeletonZOffset = SKELETON_Z_OFFSET;
    engine::SkeletonAnimation* _netSkeleton = nullptr;  // retained; a sibling when attached
    engine::Sprite* _selectingIcon = nullptr;           // child
    DiamondSprite* _flyTrapPrey = nullptr;              // retained until the catch completes
};

}  // namespace Buzzaria
