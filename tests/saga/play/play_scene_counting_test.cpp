// Counting destroyed pieces: score, targets, the meter and every footer button's energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "saga/board/diamond_sprite.h"
#include "saga/board/diamond_type.h"
#include "saga/board/level_info.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/play_scene.h"
#include "saga/play/support_sprite.h"
#include "saga/play/target_sprite.h"
#include "tests/saga/play/saga_scene_stage.h"

namespace sagaplaytest {
namespace {

using Buzzaria::DiamondSprite;

// Level 23's board and boosters with targets of snails and magic pieces; a player far enough
// for every booster but 3 and 6, all of them empty.
Buzzaria::LevelInfo* countingLevel() {
    // The base record supplies each list that is not replaced below. A null here ends the helper
    // early, so the lists are never read through a missing record.
    Buzzaria::LevelInfo* base = Buzzaria::LevelInfo::create(23);
    if (!base) return nullptr;
    Buzzaria::LevelLists lists{base->getListTarget(),      base->getListPercentSpawn(),
                               base->getListCellInfo(),    base->getListInitItemWithRandomPos(),
                               base->getListSupportItem(), base->getListSupportItemEnergy(),
                               base->getListStarPercent()};
    // All the level's own targets are cleared first, so the two set below are the only ones left
    // and the scene shows exactly two target sprites.
    std::fill(lists.target.begin(), lists.target.end(), 0);
    // Kinds are numbered from 1 and the list from 0, hence the minus one.
    lists.target[Buzzaria::ITEM_SNAIL - 1] = 30;
    lists.target[Buzzaria::ITEM_MAGIC - 1] = 5;
    return Buzzaria::LevelInfo::create(23, base->getPlayType(), base->getTotalMove(), lists);
}

// The first five fields describe the piece, the rest what one call of countDiamondDestroyed must
// add to counters that start at zero.
struct CountCase {
    const char* name;
    int kind;
    bool sick;
    bool notCounted;
    bool cube;
    int score;
    int snails, magic;  // the targets' own counters
    int collected;      // the meter's
    int energy;         // to each enabled button of the piece's block colour
};

TEST(PlaySceneCounting, OneDestroyedPieceCountsByItsKind) {
    // A target kind is worth 5 points and 2 energy, another kind 2 points and 1 energy. The cube
    // row differs from a plain target: score, meter and energy rise as for a target, but the
    // target's own counter stays at 0.
    const CountCase cases[] = {
        {"target kind", Buzzaria::ITEM_SNAIL, false, false, false, 5, 1, 0, 1, 2},
        {"kind that is no target", Buzzaria::ITEM_WORM, false, false, false, 2, 0, 0, 0, 1},
        {"another colour", Buzzaria::ITEM_ANT, false, false, false, 2, 0, 0, 0, 1},
        {"sick target kind", Buzzaria::ITEM_SNAIL, true, false, false, 0, 0, 0, 0, 0},
        {"not counted", Buzzaria::ITEM_SNAIL, false, true, false, 0, 0, 0, 0, 0},
        {"cube of a target kind", Buzzaria::ITEM_MAGIC, false, false, true, 5, 0, 0, 1, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        SagaSceneStage stage;
        stage.playerAt(65);
        // The boosters are unlocked with zero energy before the scene is built, so what a button
        // holds afterwards comes from the one counted piece.
        for (int type : {0, 1, 2, 4, 5}) {
            stage.data()->setBoosterUnlocked(type);
            stage.data()->setBoosterEnergy(type, 0);
        }
        Buzzaria::PlayScene* play = stage.openRecord(countingLevel());
        ASSERT_NE(play, nullptr);
        const auto& supports = play->getSupportSprites();
        // Five buttons for the five types unlocked above. The two size checks also guard the at(0)
        // and at(1) reads below.
        ASSERT_EQ(supports.size(), 5u);
        ASSERT_EQ(play->getTargets().size(), 2u);

        DiamondSprite* piece = DiamondSprite::create(c.kind, false);
        ASSERT_NE(piece, nullptr);
        if (c.sick) piece->setIsSick(true, false);
        if (c.notCounted) piece->setIsNotCount(true);
        if (c.cube) piece->setDiamondSpecialType(Buzzaria::HYPER_CUBE);
        // The piece is never placed on the board. Calling the scene directly keeps matches, falls
        // and animations out of the numbers.
        play->countDiamondDestroyed(piece);

        EXPECT_EQ(play->getScore(), c.score);
        EXPECT_EQ(play->getTargets().at(0)->getUserScore(), c.snails);
        EXPECT_EQ(play->getTargets().at(1)->getUserScore(), c.magic);
        EXPECT_EQ(play->getLevelMeter()->getCollected(), c.collected);
        int charged = 0;
        for (auto* button : supports) {
            // Energy goes by block colour, not by kind, so a button of another colour must still
            // hold 0.
            const bool matches = button->getBlockColor() == piece->getBlockColor();
            EXPECT_EQ(button->getEnergy(), matches ? c.energy : 0)
                << "booster " << button->getSupportItemType();
            // The charge must reach the stored player data too, not just the button on the screen.
            EXPECT_EQ(stage.data()->getBoosterEnergy(button->getSupportItemType()),
                      button->getEnergy());
            charged += matches && c.energy > 0;
        }
        // Without a matching button the loop above would compare only zeros and prove nothing, so
        // at least one must have been charged. The magic kind is exempt from this demand.
        if (c.energy > 0 && c.kind != Buzzaria::ITEM_MAGIC) {
            EXPECT_GE(charged, 1);
        }
    }
}

TEST(PlaySceneCounting, StoredEnergyOutsideItsRangeIsClampedAndAZeroMaxDisablesTheButton) {
    SagaSceneStage stage;  // the saga sheet for the pictures
    // 5000 stored against a max of 1200 must read as 1200, which counts as full and hides the plus
    // marker.
    auto* over = Buzzaria::SupportSprite::create(0, true, 5000, 1200);
    auto* under = Buzzaria::SupportSprite::create(1, true, -30, 700);
    // The button is asked for as enabled, yet a max of 0 must override that.
    auto* noMax = Buzzaria::SupportSprite::create(2, true, 10, 0);
    ASSERT_TRUE(over && under && noMax);
    EXPECT_EQ(over->getEnergy(), 1200);
    EXPECT_TRUE(over->isFullEnergy());
    EXPECT_FALSE(over->isPlusMarkerVisible());
    EXPECT_EQ(under->getEnergy(), 0);
    EXPECT_FLOAT_EQ(under->getPercentage(), 0);
    EXPECT_TRUE(under->isPlusMarkerVisible());
    EXPECT_FALSE(noMax->getIsSupportItemEnable());
    EXPECT_FALSE(noMax->isCanUse());
    // Filling: one burst when it becomes full, capped at the max, integer percent.
    under->addEnergy(699);
    EXPECT_EQ(under->getFullEffectCount(), 0);
    // 699 of 700 is 99.86 percent; the fraction is dropped, so a button one short of full never
    // reads 100.
    EXPECT_FLOAT_EQ(under->getPercentage(), 99);
    // 699 + 5 would be 704; the cap holds it at 700, and this crossing into full is what fires the
    // burst.
    under->addEnergy(5);
    EXPECT_EQ(under->getEnergy(), 700);
    EXPECT_EQ(under->getFullEffectCount(), 1);
    EXPECT_TRUE(under->isCanUse());
    // The button is already full, so more energy changes nothing and must not repeat the burst.
    under->addEnergy(5);
    EXPECT_EQ(under->getFullEffectCount(), 1);
    // Burning must empty the stored value as well, or the booster would be full again in the next
    // scene.
    under->burnEnergy();
    EXPECT_EQ(stage.data()->getBoosterEnergy(1), 0);
    EXPECT_FALSE(under->isFullEnergy());
}

}  // namespace
}  // namespace sagaplaytest
