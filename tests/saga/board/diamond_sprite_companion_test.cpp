// Saga pieces: the skeleton and the net skeleton stand beside the piece in its parent and
// follow it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/move_to.h"
#include "tests/saga/board/piece_test_support.h"

namespace {

using namespace Buzzaria;
using piecetest::PieceStage;

// The ASSERT lines return from this helper alone, so a caller carries on after a null companion.
// The z-orders are measured from the piece's present one, so the same check serves before and
// after a change.
void expectBeside(const DiamondSprite* piece, engine::Node* parent) {
    ASSERT_NE(piece->getSkeleton(), nullptr);
    ASSERT_NE(piece->getNetSkeleton(), nullptr);
    EXPECT_EQ(piece->getSkeleton()->getParent(), parent);
    EXPECT_EQ(piece->getNetSkeleton()->getParent(), parent);
    EXPECT_EQ(piece->getSkeleton()->getLocalZOrder(), piece->getLocalZOrder() + 1);
    EXPECT_EQ(piece->getNetSkeleton()->getLocalZOrder(), piece->getLocalZOrder() + 2);
}

// Both companions must still exist here, only without a parent, so this suits pieces made with a
// net: a piece without one has a null net skeleton.
void expectDetached(const DiamondSprite* piece) {
    EXPECT_EQ(piece->getSkeleton()->getParent(), nullptr);
    EXPECT_EQ(piece->getNetSkeleton()->getParent(), nullptr);
}

TEST(DiamondSpriteCompanions, JoinTheParentAboveThePieceAndFollowItsZOrder) {
    PieceStage stage;
    DiamondSprite* piece = DiamondSprite::create(ITEM_ANT, true);
    ASSERT_NE(piece, nullptr);
    expectDetached(piece);
    stage.board->addChild(piece, 3);
    expectBeside(piece, stage.board);
    piece->setLocalZOrder(7);
    expectBeside(piece, stage.board);
    // The relative check above would also pass if the piece had kept z-order 3, so the literal 7 +
    // 1 and 7 + 2 prove the change took effect.
    EXPECT_EQ(piece->getSkeleton()->getLocalZOrder(), 8);
    EXPECT_EQ(piece->getNetSkeleton()->getLocalZOrder(), 9);
    // A net made later joins too.
    DiamondSprite* bare = stage.add(ITEM_BEE);
    bare->setIsHaveNet(true);
    expectBeside(bare, stage.board);
    bare->setIsHaveNet(false);
    EXPECT_EQ(bare->getNetSkeleton(), nullptr);
    // The first piece counts three children with its two companions and the bare one counts two,
    // which makes 5. A sixth would be the dropped net skeleton still standing on the board.
    EXPECT_EQ(stage.board->getChildrenCount(), 5u);
}

TEST(DiamondSpriteCompanions, LeaveWithThePieceHoweverItIsRemoved) {
    struct Removal {
        const char* name;
        std::function<void(engine::Node* parent, DiamondSprite* piece)> remove;
    };
    const Removal removals[] = {
        {"removeChild",
         [](engine::Node* parent, DiamondSprite* piece) { parent->removeChild(piece); }},
        {"removeChild without clean-up",
         [](engine::Node* parent, DiamondSprite* piece) { parent->removeChild(piece, false); }},
        {"removeFromParent",
         [](engine::Node*, DiamondSprite* piece) { piece->removeFromParent(); }},
        {"removeFromParentAndCleanup(false)",
         [](engine::Node*, DiamondSprite* piece) { piece->removeFromParentAndCleanup(false); }},
        {"removeAllChildren",
         [](engine::Node* parent, DiamondSprite*) { parent->removeAllChildren(); }},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        PieceStage stage;
        DiamondSprite* piece = stage.add(ITEM_ANT, true);
        // This reference keeps the piece alive once its parent lets go, so it can be examined and
        // added elsewhere. The release at the end of the pass balances it.
        piece->retain();
        removal.remove(stage.board, piece);
        expectDetached(piece);
        // Zero shows that the companions left the old parent's child list too, besides having
        // their own parent pointers cleared.
        EXPECT_EQ(stage.board->getChildrenCount(), 0u);
        // Put back on another parent, they come along and play on.
        engine::Layer* other = engine::Layer::create();
        stage.scene->addChild(other);
        other->addChild(piece, 2);
        expectBeside(piece, other);
        // A newly set animation starts at track time 0, so any time above 0 after one step means
        // the skeleton is being updated again under its new parent.
        piece->getSkeleton()->setAnimation(0, "hint", false);
        stage.driver.step();
        EXPECT_GT(piece->getSkeleton()->getCurrent()->getTrackTime(), 0);
        piece->release();
    }
}

TEST(DiamondSpriteCompanions, GoWhenTheParentIsDestroyed) {
    PieceStage stage;
    engine::Layer* layer = engine::Layer::create();
    layer->retain();
    DiamondSprite* piece = DiamondSprite::create(ITEM_ANT, true);
    // The piece has to outlive the layer, or its companions could not be checked afterwards.
    piece->retain();
    layer->addChild(piece);
    expectBeside(piece, layer);
    // The layer was never put in the scene, so no parent holds it after this release. The check
    // follows one frame step later.
    layer->release();
    stage.driver.step();
    expectDetached(piece);
    piece->release();
}

TEST(DiamondSpriteCompanions, TakeThePiecePositionScaleAndOpacityEveryFrame) {
    PieceStage stage;
    DiamondSprite* piece = stage.add(ITEM_ANT, true);
    piece->setScale(0.5f);
    piece->setOpacity(100);
    piece->runAction(engine::MoveTo::create(0.5f, {200, 150}));
    // The 40 frames must cover the whole half-second move, because the exact end position is
    // checked after the loop.
    for (int frame = 0; frame < 40; ++frame) {
        stage.driver.step();
        // The height is read after the step and includes the 0.5 scale. At a height of 20 the
        // skeleton would stand 6 below the piece and the net 10 below.
        const float height = piece->getBoundingBox().size.height;
        const engine::Vec2 at = piece->getPosition();
        // With a height of zero both offsets would vanish and the position checks would prove
        // nothing about them.
        ASSERT_GT(height, 0);
        EXPECT_FLOAT_EQ(piece->getSkeleton()->getPositionX(), at.x);
        EXPECT_FLOAT_EQ(piece->getSkeleton()->getPositionY(), at.y - 0.3f * height);
        EXPECT_FLOAT_EQ(piece->getNetSkeleton()->getPositionX(), at.x);
        EXPECT_FLOAT_EQ(piece->getNetSkeleton()->getPositionY(), at.y - 0.5f * height);
    }
    EXPECT_EQ(piece->getPosition(), engine::Vec2(200, 150));
    for (engine::Node* companion : {static_cast<engine::Node*>(piece->getSkeleton()),
                                    static_cast<engine::Node*>(piece->getNetSkeleton())}) {
        EXPECT_FLOAT_EQ(companion->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(companion->getScaleY(), 0.5f);
        EXPECT_EQ(companion->getOpacity(), 100);
    }
}

}  // namespace
