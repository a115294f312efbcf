/*
 * Checks how a piece's look, a request and a variant number turn into the name of a skeleton
 * animation. Tables of cases fix single names, the number of variants to draw from and the
 * direction of a catch. The last test then joins these functions: it builds the names that the
 * looks of a kind lead to and looks them up in that kind's skeleton, so a name the skeleton lacks
 * is caught here and not on a running board.
 */
#include "saga/board/piece_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "saga/board/piece_info.h"
#include "saga/board/piece_kind.h"
#include "saga/board/skeleton_table.h"

namespace {

using namespace Buzzaria;

// A look is filled in the order kind, special, sick, growth, and cases leave out trailing members
// that keep their defaults. An empty expected animation means that the request has nothing to
// play.
struct NameCase {
    const char* name;
    PieceLook look;
    ANIMATION_TYPE request;
    int variant;
    std::string_view animation;
};

// The special decides the name before the kind does: a firefly carrying HYPER_CUBE gets
// "animation" as well, as the table below shows.
const PieceLook HYPER_CUBE_LOOK = {ITEM_MAGIC, HYPER_CUBE};

// Variants are clamped to the range of the kind, so an ant turns 0 into idle_1 and 9 into idle_3.
// Growth counts from 0 but state names count from 1: growth 2 reads state_3. An upgrade names the
// stage just reached, so growth 1 gives upgrade_to_state_2. Growth beyond the last stage is
// clamped too, and 7 reads state_4.
const NameCase NAME_CASES[] = {
    {"a healthy ant idles in variant", {ITEM_ANT}, ANIMATION_IDLE, 2, "idle_2"},
    {"variant below the range", {ITEM_ANT}, ANIMATION_IDLE, 0, "idle_1"},
    {"variant above the range", {ITEM_ANT}, ANIMATION_IDLE, 9, "idle_3"},
    {"a sick ant idles without variant",
     {ITEM_ANT, DIAMOND_SPECIAL_NONE, true},
     ANIMATION_IDLE,
     2,
     "sick"},
    {"sick snail", {ITEM_SNAIL, DIAMOND_SPECIAL_NONE, true}, ANIMATION_IDLE, 1, "sick"},
    {"sick hint", {ITEM_BEE, DIAMOND_SPECIAL_NONE, true}, ANIMATION_HINT, 1, "sick_hint"},
    {"plain hint", {ITEM_SPIDER}, ANIMATION_HINT, 3, "hint"},
    {"nothing to upgrade", {ITEM_ANT}, ANIMATION_UPGRADE, 1, ""},
    {"ant egg hint", {ITEM_ANT_EGG}, ANIMATION_HINT, 1, "ant_egg_hint"},
    {"bee pupa breaks", {ITEM_BEE_PUPAE}, ANIMATION_BROKEN, 1, "bee_pupae_broken"},
    {"nymph breaks", {ITEM_DRAGONFLY_NYMPH}, ANIMATION_BROKEN, 1, "dragonfly_nympth_broken"},
    {"queen idles", {ITEM_BEE_QUEEN}, ANIMATION_IDLE, 2, "idle"},
    {"sick queen hints",
     {ITEM_ANT_QUEEN, DIAMOND_SPECIAL_NONE, true},
     ANIMATION_HINT,
     1,
     "sick_hint"},
    {"hyper cube idle", HYPER_CUBE_LOOK, ANIMATION_IDLE, 2, "animation"},
    {"hyper cube broken", HYPER_CUBE_LOOK, ANIMATION_BROKEN, 1, "animation"},
    {"hyper cube of a partner's kind", {ITEM_FIREFLY, HYPER_CUBE}, ANIMATION_HINT, 1, "animation"},
    {"lotus bud", {ITEM_LOTUS}, ANIMATION_IDLE, 2, "state_1_idle"},
    {"lotus at growth 2",
     {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 2},
     ANIMATION_IDLE,
     2,
     "state_3_idle_2"},
    {"lotus at growth 3",
     {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 3},
     ANIMATION_IDLE,
     1,
     "state_4_idle_1"},
    {"lotus grows to 1",
     {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 1},
     ANIMATION_UPGRADE,
     1,
     "upgrade_to_state_2"},
    {"lotus at its last stage",
     {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 3},
     ANIMATION_UPGRADE,
     2,
     "state_3_idle_2"},
    {"honey comb at rest", {ITEM_HONEY_COMB}, ANIMATION_IDLE, 1, "state_1_idle"},
    {"full honey comb",
     {ITEM_HONEY_COMB, DIAMOND_SPECIAL_NONE, false, 3},
     ANIMATION_IDLE,
     2,
     "state_4_idle"},
    {"honey comb grows to 3",
     {ITEM_HONEY_COMB, DIAMOND_SPECIAL_NONE, false, 3},
     ANIMATION_UPGRADE,
     1,
     "upgrade_to_state_4"},
    {"growth past the last stage",
     {ITEM_HONEY_COMB, DIAMOND_SPECIAL_NONE, false, 7},
     ANIMATION_IDLE,
     1,
     "state_4_idle"},
    {"frog idles in two ways", {ITEM_FROG}, ANIMATION_IDLE, 3, "idle_2"},
    {"fly trap idles in one", {ITEM_VENUS_FLYTRAP}, ANIMATION_IDLE, 3, "idle"},
    {"fly trap stunned", {ITEM_VENUS_FLYTRAP}, ANIMATION_STUN, 1, "stun"},
    {"a value outside the kinds", {99}, ANIMATION_IDLE, 2, "idle"},
    {"a request outside the requests", {ITEM_ANT}, static_cast<ANIMATION_TYPE>(9), 1, ""},
};

TEST(PieceAnimation, NamesFollowKindStateAndVariant) {
    for (const NameCase& c : NAME_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pieceAnimationName(c.look, c.request, c.variant).view(), c.animation);
    }
}

TEST(PieceAnimation, VariantsToDrawFrom) {
    struct Case {
        const char* name;
        PieceLook look;
        ANIMATION_TYPE request;
        int variants;
    };
    // A count of 0 means that the name carries no variant number, so there is nothing to draw. The
    // count depends on the request and the state as well as the kind: a healthy ant idles in 3
    // ways, but a sick one or a hint has 0. The count for a lotus upgrade at growth 3 is 2, in
    // step with the numbered idle name that request gives above.
    const Case cases[] = {
        {"healthy ant", {ITEM_ANT}, ANIMATION_IDLE, 3},
        {"sick ant", {ITEM_ANT, DIAMOND_SPECIAL_NONE, true}, ANIMATION_IDLE, 0},
        {"hint", {ITEM_ANT}, ANIMATION_HINT, 0},
        {"frog", {ITEM_FROG}, ANIMATION_IDLE, 2},
        {"fly trap", {ITEM_VENUS_FLYTRAP}, ANIMATION_IDLE, 0},
        {"queen", {ITEM_DRAGONFLY_QUEEN}, ANIMATION_IDLE, 0},
        {"hyper cube", HYPER_CUBE_LOOK, ANIMATION_IDLE, 0},
        {"lotus bud", {ITEM_LOTUS}, ANIMATION_IDLE, 0},
        {"grown lotus", {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 1}, ANIMATION_IDLE, 2},
        {"lotus growing", {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 2}, ANIMATION_UPGRADE, 0},
        {"lotus at its last stage",
         {ITEM_LOTUS, DIAMOND_SPECIAL_NONE, false, 3},
         ANIMATION_UPGRADE,
         2},
        {"honey comb", {ITEM_HONEY_COMB, DIAMOND_SPECIAL_NONE, false, 2}, ANIMATION_IDLE, 0},
        {"a value outside the kinds", {-50}, ANIMATION_IDLE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(animationVariantCount(c.look, c.request), c.variants);
    }
}

TEST(PieceAnimation, CatchesTurnTowardsThePrey) {
    struct Case {
        const char* name;
        int preyRow, preyColumn;  // around a catcher at row 4, column 4
        std::string_view trap;
        FrogCatch frog;
    };
    // Rows grow upwards, so prey at row 5 is above a catcher at row 4. The trap has a name for
    // each side, while the frog reuses catch_right mirrored for the left. For up and down the
    // frog's mirrored value is empty, which is not the same as false.
    const Case cases[] = {
        {"right", 4, 5, "catch_right", {"catch_right", false}},
        {"left", 4, 3, "catch_left", {"catch_right", true}},
        {"above", 5, 4, "catch_up", {"catch_up", std::nullopt}},
        {"below", 3, 4, "catch_down", {"catch_down", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flyTrapCatchAnimation(4, 4, c.preyRow, c.preyColumn), c.trap);
        const FrogCatch frog = frogCatchAnimation(4, 4, c.preyRow, c.preyColumn);
        EXPECT_EQ(frog.name, c.frog.name);
        EXPECT_EQ(frog.mirrored, c.frog.mirrored);
    }
}

// Every name a piece of the kind can ask its skeleton for.
std::vector<std::string> namesPlayedBy(int kind) {
    std::vector<std::string> names;
    // A count of 0 still asks for one name, hence the lower bound of 1 on the loop. Names are
    // stored as std::string, so the text outlives the object it was viewed from.
    auto add = [&](const PieceLook& look, ANIMATION_TYPE request) {
        const int variants = animationVariantCount(look, request);
        for (int variant = 1; variant <= std::max(variants, 1); ++variant)
            names.emplace_back(pieceAnimationName(look, request, variant).view());
    };
    // A magic piece is given the same special that decodePieceCode gives it, so the names match
    // those of a piece made from a code.
    const DIAMOND_SPECIAL special = kind == ITEM_MAGIC ? HYPER_CUBE : DIAMOND_SPECIAL_NONE;
    for (bool sick : {false, true}) {
        // Kinds that can't be infected never get the sick flag from a piece code, so their
        // skeletons are not asked for sick animations.
        if (sick && PieceKind::isCanNotInfection(kind)) continue;
        for (int growth = 0; growth <= 3; ++growth) {
            // Kinds that don't grow repeat the same names for the four growth values, which is
            // harmless because the names are only looked up.
            const PieceLook look = {kind, special, sick, growth};
            add(look, ANIMATION_IDLE);
            if (!PieceKind::isCanNotDestroy(kind)) add(look, ANIMATION_HINT);
            // Growth 0 is the starting stage, so no upgrade leads to it and no such name is asked
            // for.
            if (PieceKind::isUnmovedInteractItem(kind) && growth > 0) add(look, ANIMATION_UPGRADE);
            if (PieceKind::isCanStunItem(kind)) add(look, ANIMATION_STUN);
            if (PieceKind::isEvolutionItem(kind)) add(look, ANIMATION_BROKEN);
        }
    }
    // These names are constants and are not built from a look, so they are added by hand. A new
    // constant of this sort needs a line here to be checked.
    if (PieceKind::isQueen(kind)) names.emplace_back(ANIMATION_NAME_QUEEN);
    if (PieceKind::isLotusFlower(kind)) names.emplace_back(ANIMATION_NAME_LOTUS_TARGET);
    if (PieceKind::isCanStunItem(kind)) names.emplace_back(ANIMATION_NAME_STUN_HIT);
    if (special == HYPER_CUBE) names.emplace_back(ANIMATION_NAME_HYPER_CUBE);
    // Right, left, above and below a catcher at row 4, column 4, the same cells as in the catch
    // test.
    const std::pair<int, int> neighbours[] = {{4, 5}, {4, 3}, {5, 4}, {3, 4}};
    for (const auto& [row, column] : neighbours) {
        if (PieceKind::isVenusFlyTrap(kind))
            names.emplace_back(flyTrapCatchAnimation(4, 4, row, column));
        if (PieceKind::isFrog(kind)) names.emplace_back(frogCatchAnimation(4, 4, row, column).name);
    }
    return names;
}

TEST(PieceAnimation, EveryNameAPieceBuildsIsInItsSkeleton) {
    for (const PieceInfo& row : pieceInfoTable()) {
        if (!row.hasSkeleton) continue;
        SCOPED_TRACE(row.skeletonStem);
        const SkeletonStem* stem = findSkeletonStem(row.skeletonStem);
        // The assertion ends the whole test at the first missing stem, because the lookups below
        // go through this pointer.
        ASSERT_NE(stem, nullptr);
        for (const std::string& name : namesPlayedBy(row.kind))
            EXPECT_TRUE(stem->hasAnimation(name)) << "kind " << row.kind << ": " << name;
    }
    // The net is a skeleton of its own and not a piece kind's, so it is checked apart from the
    // loop.
    const SkeletonStem* net = findSkeletonStem(NET_SKELETON_STEM);
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(net->hasAnimation(NET_ANIMATION_IDLE));
    EXPECT_TRUE(net->hasAnimation(NET_ANIMATION_BROKEN));
}

}  // namespace
