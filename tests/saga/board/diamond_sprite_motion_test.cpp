// Saga pieces: swap and drop motions under the manual clock, the destroy effect, buzzing,
// the star gem's sparkle and the hyper-cube upgrade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/move_by.h"
#include "engine/particles/particle_system.h"
#include "saga/board/common_constant.h"
#include "tests/saga/board/piece_test_support.h"

namespace {

using namespace Buzzaria;
using piecetest::frames;
using piecetest::PieceStage;
using piecetest::shows;

// START is where stage.add leaves a piece when no cell is given; the tests compare with it without
// ever setting a position.
const engine::Vec2 START{100, 100};
const engine::Vec2 TARGET{136, 100};

TEST(DiamondSpriteMotion, SwapAndBackTakesTwoLegsThenFinishesTheSwap) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ant->swapAndBack(0.2f, TARGET, stage.board);
    EXPECT_TRUE(ant->isSwapping());
    // A swap back leaves the touch mark off, although setting DIAMOND_STATE_SWAPPING directly
    // turns it on.
    EXPECT_FALSE(ant->getIsTouch());
    stage.driver.steps(frames(0.2));
    // The turning point is only near the target within a tolerance, while the end of the second
    // leg must be exactly START.
    EXPECT_NEAR(ant->getPositionX(), TARGET.x, 1e-3f);
    EXPECT_NEAR(ant->getPositionY(), TARGET.y, 1e-3f);
    EXPECT_TRUE(stage.board->calls.empty());
    // The count begins after the first leg, so the board hears of the swap after 0.4 seconds in
    // all, and not when the piece reaches the target.
    EXPECT_EQ(stage.stepUntil([&] { return !stage.board->calls.empty(); }), frames(0.2));
    EXPECT_EQ(ant->getPosition(), START);
    EXPECT_EQ(stage.board->names(), std::vector<std::string>{"finishSwap"});
    EXPECT_EQ(stage.board->calls[0].piece, ant);
}

TEST(DiamondSpriteMotion, SwapAndStopMoveFinishesTheSwapOrDestroysTheGroup) {
    struct Case {
        const char* name;
        std::size_t groupSize;
        bool holding;
        std::vector<std::string> calls;
        // The expected calls are compared in order: with a group, both checks come before the
        // destruction.
        DIAMOND_STATE groupState;
    };
    // Holding changes only the state of the group, which stays normal during the move. The calls
    // made at the end are the same as without holding.
    const Case cases[] = {
        {"no group", 0, false, {"finishSwap"}, DIAMOND_STATE_NORMAL},
        {"a group",
         3,
         false,
         {"checkTreatmentForSick", "checkEvolutionForDragonFlyEgg", "destroyDiamonds"},
         DIAMOND_STATE_DESTROYING},
        {"a group held for the other one",
         3,
         true,
         {"checkTreatmentForSick", "checkEvolutionForDragonFlyEgg", "destroyDiamonds"},
         DIAMOND_STATE_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceStage stage;
        DiamondSprite* ant = stage.add(ITEM_ANT);
        ant->setDiamondState(DIAMOND_STATE_NORMAL);
        DiamondList group;
        for (std::size_t i = 0; i < c.groupSize; ++i) {
            group.push_back(stage.add(ITEM_BEE, false, 0, static_cast<int>(i)));
            // A known starting state makes both outcomes visible: the change to destroying, and
            // the lack of one when the group is held.
            group.back()->setDiamondState(DIAMOND_STATE_NORMAL);
        }
        ant->setHoldingDestroy(c.holding);
        ant->swapAndStopMove(0.2f, TARGET, stage.board, group);
        // No frame has run yet, so this shows that the group is marked by the call itself and not
        // when the piece arrives.
        for (DiamondSprite* member : group) EXPECT_EQ(member->getDiamondState(), c.groupState);
        EXPECT_EQ(stage.stepUntil([&] { return !stage.board->calls.empty(); }), frames(0.2));
        EXPECT_EQ(ant->getPosition(), TARGET);
        EXPECT_EQ(stage.board->names(), c.calls);
        // Each call names the piece that moved, never a member of the group.
        for (const auto& call : stage.board->calls) EXPECT_EQ(call.piece, ant);
        if (c.groupSize) {
            // In the rows with a group the last call is destroyDiamonds, and its record must carry
            // the whole group of three.
            EXPECT_EQ(stage.board->calls.back().groupSize, c.groupSize);
        }
    }
}

TEST(DiamondSpriteMotion, ADropTakesItsFullDurationWhateverTheRowsFallen) {
    for (int rows : {1, 2, 5, 8}) {
        SCOPED_TRACE(rows);
        PieceStage stage;
        DiamondSprite* ant = stage.add(ITEM_ANT);
        // Lower rows have a smaller y, so a fall of two rows ends two cell heights below 100. The
        // duration stays 0.2 seconds, which means longer falls are faster.
        const engine::Vec2 cell{100, 100 - rows * CommonConstant::CELL_HEIGHT};
        ant->dropToACell(0.2f, rows, cell, stage.board);
        EXPECT_TRUE(ant->isDropping());
        EXPECT_EQ(stage.stepUntil([&] { return !stage.board->calls.empty(); }), frames(0.2));
        EXPECT_EQ(ant->getPosition(), cell);
        EXPECT_EQ(stage.board->names(), std::vector<std::string>{"finishDropDiamondToACell"});
    }
}

TEST(DiamondSpriteMotion, ANewDropReplacesTheRunningDropAndBounce) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ant->dropToACell(0.2f, 1, {100, 64}, stage.board);
    // Six frames leave the first drop unfinished, so the second call meets a motion that is still
    // running.
    stage.driver.steps(6);
    engine::Action* bounce = engine::MoveBy::create(0.1f, {0, 5});
    // The tag is what marks this action as a bounce to the piece. If the new drop left it running,
    // it would go on moving the piece by up to 5 upwards.
    bounce->setTag(DiamondSprite::BOUNCE_ACTION_TAG);
    ant->runAction(bounce);
    ant->dropToACell(0.2f, 2, {100, 28}, stage.board);
    // The full 0.2 seconds are counted from the second call, so the six frames already spent on
    // the first drop are not credited.
    EXPECT_EQ(stage.stepUntil([&] { return !stage.board->calls.empty(); }), frames(0.2));
    // The extra half second outlasts the bounce and both drops, so a leftover motion would show as
    // a second call or a shifted position.
    stage.driver.advance(0.5);
    EXPECT_EQ(stage.board->calls.size(), 1u);
    EXPECT_EQ(ant->getPosition(), engine::Vec2(100, 28));
}

TEST(DiamondSpriteMotion, AMotionEndingOffItsBoardCallsNothing) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    DiamondSprite* bee = stage.add(ITEM_BEE);
    engine::Layer* elsewhere = engine::Layer::create();
    stage.scene->addChild(elsewhere);
    // Told of another board than its parent.
    bee->swapAndBack(0.2f, TARGET, elsewhere);
    // Moved to another parent before its drop lands.
    ant->retain();
    ant->dropToACell(0.2f, 1, {100, 64}, stage.board);
    stage.driver.steps(3);
    // Leaving out the clean-up keeps the drop running across the change of parent; with clean-up
    // it would stop and never reach its cell.
    ant->removeFromParentAndCleanup(false);
    elsewhere->addChild(ant);
    // The new parent holds the piece by now, so the reference taken before the move can go.
    ant->release();
    stage.driver.advance(1);
    EXPECT_TRUE(stage.board->calls.empty());
    // Only the report to the board is withheld. The motion itself still runs to its end.
    EXPECT_EQ(ant->getPosition(), engine::Vec2(100, 64));
}

// ---- Destroy effect ----

std::vector<engine::Sprite*> effectSprites(engine::Node* parent) {
    // Sprites are recognised by their z-order alone and returned in child order, which is why the
    // caller can take the first as the scan line and the second as the border. The pointers are
    // borrowed from the parent.
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : parent->getChildren())
        if (child->getLocalZOrder() == DiamondSprite::SCAN_LINE_Z_ORDER)
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
    return found;
}

std::size_t particleCount(engine::Node* parent) {
    std::size_t n = 0;
    for (engine::Node* child : parent->getChildren())
        n += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
    return n;
}

TEST(DiamondSpriteDestroyEffect, ScansFadesAndTellsTheBoardAfterOneSecond) {
    struct Case {
        const char* name;
        bool withBreak, hyperStyle;
        const char* line;
        const char* border;
    };
    const Case cases[] = {
        {"plain", false, false, "scan_line.png", "cell_red_border.png"},
        {"breaking", true, false, "scan_line.png", "cell_red_border.png"},
        {"hyper style", false, true, "hyper_cube_scan_line.png", "hyper_cube_cell.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceStage stage;
        DiamondSprite* ant = stage.add(ITEM_ANT);
        // The height is measured before the effect starts. With a height of 40 the reach is 16, so
        // the line would travel from y 116 down to y 84.
        const float reach = 0.4f * ant->getBoundingBox().size.height;
        // The returned time is the same one second after which the board is told, as the step
        // count below confirms.
        EXPECT_FLOAT_EQ(ant->playScanLineEffect(c.withBreak, c.hyperStyle), 1.0f);
        std::vector<engine::Sprite*> effects = effectSprites(stage.board);
        ASSERT_EQ(effects.size(), 2u);
        engine::Sprite* line = effects[0];
        engine::Sprite* border = effects[1];
        // The line is read after the effect has removed it, so it needs its own reference. The
        // border has none and is not touched after that.
        line->retain();
        EXPECT_TRUE(line->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.line)));
        EXPECT_TRUE(border->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.border)));
        EXPECT_EQ(line->getPosition(), engine::Vec2(START.x, START.y + reach));
        EXPECT_EQ(border->getPosition(), START);
        EXPECT_EQ(stage.stepUntil([&] { return !stage.board->calls.empty(); }), frames(1.0));
        EXPECT_EQ(stage.board->names(), std::vector<std::string>{"finishDestroyEffect"});
        EXPECT_EQ(ant->getOpacity(), 0);
        EXPECT_NEAR(line->getPositionY(), START.y - reach, 0.01f);
        EXPECT_EQ(line->getOpacity(), 0);
        // The sprites get one more frame to leave the board after it has been told.
        stage.driver.step();
        EXPECT_TRUE(effectSprites(stage.board).empty());
        EXPECT_EQ(line->getParent(), nullptr);
        line->release();
        // The break particles outlast the two sprites, so they can still be counted after the
        // sprites have gone.
        EXPECT_EQ(particleCount(stage.board), c.withBreak ? 1u : 0u);
    }
}

// ---- Buzz ----

TEST(DiamondSpriteBuzz, ShakesAroundItsRestAndReturnsThere) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ant->buzzDiamond();
    EXPECT_TRUE(ant->isBuzzing());
    // The product is cut to a whole number and used as tenths. A ratio of 1 would give n = 30 and
    // offsets from -3.0 to 2.9, so the upper bound is one tenth short of the lower one.
    const int n = static_cast<int>(CommonConstant::IMAGE_SCALE_RATIO * 30);
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {
        stage.driver.step();
        // A second call in the middle of a shake must not take the displaced position as the new
        // rest. The offsets are still measured from START for the remaining frames.
        if (frame == 10) ant->buzzDiamond();
        const engine::Vec2 offset = ant->getPosition() - START;
        EXPECT_GE(offset.x, -n / 10.0f - 1e-4f);
        EXPECT_LE(offset.x, (n - 1) / 10.0f + 1e-4f);
        EXPECT_GE(offset.y, -n / 10.0f - 1e-4f);
        EXPECT_LE(offset.y, (n - 1) / 10.0f + 1e-4f);
        const float rotation = ant->getRotation();
        // Rotation comes in whole degrees, ten possible values from -5 to 4.
        EXPECT_EQ(rotation, std::round(rotation));
        EXPECT_GE(rotation, -5);
        EXPECT_LE(rotation, 4);
        moved = moved || offset != engine::Vec2();
    }
    // A piece that never moved would satisfy every range check above, so the shaking itself needs
    // its own check.
    EXPECT_TRUE(moved);
    ant->stopBuzz();
    EXPECT_FALSE(ant->isBuzzing());
    EXPECT_EQ(ant->getPosition(), START);
    EXPECT_EQ(ant->getRotation(), 0);
    // One more frame shows that nothing still running shakes the piece again after the stop.
    stage.driver.step();
    EXPECT_EQ(ant->getPosition(), START);
}

// ---- Looks ----

TEST(DiamondSpriteLooks, StarGemSparklesFadeInInTurn) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ant->playStarEffect();
    std::vector<engine::Node*> stars;
    for (engine::Node* child : ant->getChildren())
        if (child->getTag() == DiamondSprite::STAR_EFFECT_TAG) stars.push_back(child);
    ASSERT_EQ(stars.size(), 2u);
    for (engine::Node* star : stars) {
        EXPECT_EQ(star->getLocalZOrder(), 6);
        EXPECT_EQ(star->getOpacity(), 0);
    }
    // At 0.3 seconds the first star is full while the second has not begun; by 1.05 seconds in all
    // the second is full as well.
    stage.driver.advance(0.3);
    EXPECT_EQ(stars[0]->getOpacity(), 255);
    EXPECT_EQ(stars[1]->getOpacity(), 0);
    stage.driver.advance(0.75);
    EXPECT_EQ(stars[1]->getOpacity(), 255);
}

TEST(DiamondSpriteLooks, UpgradeToHyperCubeSwapsPictureAndSkeleton) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT, false);
    ant->setLocalZOrder(2);
    engine::SkeletonAnimation* old = ant->getSkeleton();
    // The upgrade replaces this skeleton, so a reference is needed to ask for its parent
    // afterwards.
    old->retain();
    ant->setDiamondSpecialType(HYPER_CUBE);
    // Setting the special type already changes the kind, before the upgrade is called to change
    // the looks.
    EXPECT_EQ(ant->getDiamondType(), ITEM_MAGIC);
    ant->upgradeDiamondToHyperCube();
    EXPECT_TRUE(shows(ant, "cell_rainbow.png"));
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    ASSERT_NE(ant->getSkeleton(), nullptr);
    // Comparing the data pointers shows that the new skeleton was built from the cached entry.
    EXPECT_EQ(ant->getSkeleton()->getSkeletonData(),
              CommonConstant::listSkeletonDiamonds.at("item_magic"));
    EXPECT_EQ(ant->getSkeleton()->getParent(), stage.board);
    // The new skeleton stands two above the piece, 2 + 2 = 4, whereas one made together with its
    // piece stands one above.
    EXPECT_EQ(ant->getSkeleton()->getLocalZOrder(), 4);
    stage.driver.advance(1.5);
    EXPECT_EQ(ant->getPlayingAnimationName(), "animation");
    EXPECT_TRUE(ant->isHyperCube());
}

}  // namespace
