// Saga pieces: selection, sickness, stun, growth, evolution, eating, the net breaking and the
// target-icon look, played on the test skeletons.
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/file_utils.h"
#include "tests/saga/board/piece_test_support.h"

namespace {

using namespace Buzzaria;
using piecetest::PieceStage;
using piecetest::shows;
using sagatest::ANIMATION_SECONDS;
using sagatest::FLOW_ANIMATION_SECONDS;

// The animations the piece's skeleton shows over `seconds`, each run of frames once.
std::vector<std::string> playedOver(PieceStage& stage, const DiamondSprite* piece, double seconds) {
    // Samples the name after every frame. Frames with no animation are skipped and do not split a
    // run, so an animation that loops, or plays again after a pause, is listed once. Advances the
    // stage's clock as a side effect.
    std::vector<std::string> names;
    for (int frame = 0; frame < piecetest::frames(seconds); ++frame) {
        stage.driver.step();
        const std::string& name = piece->getPlayingAnimationName();
        if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
    }
    return names;
}

// ---- Selection ----

TEST(DiamondSpriteSelection, SelectingTwicePlaysOneSoundAndKeepsThePulse) {
    // The pulse takes 0.3 seconds up to 1.1 and 0.3 back to 1.0, so the checks fall at 0.15, 0.3,
    // 0.6 and 0.9 seconds after the first selection.
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    engine::Sprite* icon = ant->getSelectingIcon();
    ant->setIsSelected(true);
    EXPECT_TRUE(icon->isVisible());
    stage.driver.advance(0.15);
    const float midPulse = icon->getScale();
    EXPECT_GT(midPulse, 1.0f);
    // Selecting a selected piece must change nothing. No frame runs before the scale is read, so a
    // pulse reset to its start would show at once.
    ant->setIsSelected(true);
    EXPECT_EQ(stage.countSound("block_select.mp3"), 1u);
    EXPECT_FLOAT_EQ(icon->getScale(), midPulse);
    // If the second call had started a new pulse, this point would be halfway up instead of at the
    // peak.
    stage.driver.advance(0.15);
    EXPECT_NEAR(icon->getScale(), 1.1f, 0.01f);
    stage.driver.advance(0.3);
    EXPECT_NEAR(icon->getScale(), 1.0f, 0.01f);
    stage.driver.advance(0.3);
    EXPECT_NEAR(icon->getScale(), 1.1f, 0.01f);
    ant->setIsSelected(false);
    EXPECT_FALSE(icon->isVisible());
    // Hiding the icon is not enough: its repeating action has to be stopped too, or it would go on
    // running unseen.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    ant->setIsSelected(true);
    EXPECT_EQ(stage.countSound("block_select.mp3"), 2u);
}

// ---- Sickness ----

std::size_t particleChildren(const DiamondSprite* piece) {
    // Looks at direct children only and counts effects of earlier changes too, as long as they are
    // still attached.
    std::size_t n = 0;
    for (engine::Node* child : piece->getChildren())
        n += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
    return n;
}

TEST(DiamondSpriteSickness, FallingSickAndBeingCuredShowAndPlayTheNewLook) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    // The second argument asks for the visible change. With it the piece gets one burst of
    // particles as well as the new frame; the last call below passes false and adds none.
    ant->setIsSick(true, true);
    EXPECT_TRUE(ant->isSick());
    EXPECT_TRUE(shows(ant, "cell_red_sick.png"));
    stage.driver.step();
    EXPECT_EQ(ant->getPlayingAnimationName(), "sick");
    EXPECT_EQ(particleChildren(ant), 1u);
    // Already sick, so no second burst is added.
    ant->setIsSick(true, true);
    EXPECT_EQ(particleChildren(ant), 1u);
    // The cure has a burst of its own. No time passes in between, so the earlier one is still
    // attached and the count is 2.
    ant->setIsSick(false, true);
    EXPECT_TRUE(shows(ant, "cell_red.png"));
    EXPECT_EQ(particleChildren(ant), 2u);
    ant->setIsSick(true, false);
    EXPECT_EQ(particleChildren(ant), 2u);
    EXPECT_TRUE(ant->isSick());
}

TEST(DiamondSpriteSickness, PiecesThatCannotCatchItStayHealthy) {
    PieceStage stage;
    // These kinds refuse the sickness altogether: the flag stays false even though the call asks
    // for it.
    for (int kind : {ITEM_ANT_EGG, ITEM_BEE_PUPAE, ITEM_DRAGONFLY_NYMPH, ITEM_LOTUS, ITEM_FROG}) {
        SCOPED_TRACE(kind);
        DiamondSprite* piece = stage.add(kind);
        piece->setIsSick(true, true);
        EXPECT_FALSE(piece->isSick());
        EXPECT_EQ(particleChildren(piece), 0u);
    }
    // The cube differs from the kinds above: it does become sick, but keeps its usual frame and
    // shows no particles. Code that needs to know must ask isSick() rather than go by the look.
    DiamondSprite* cube = stage.add(ITEM_MAGIC);
    cube->setIsSick(true, true);
    EXPECT_TRUE(cube->isSick());
    EXPECT_TRUE(shows(cube, "cell_rainbow.png"));
    EXPECT_EQ(particleChildren(cube), 0u);
}

TEST(DiamondSpriteSickness, AMissingParticleFileIsLoggedByNameAndTheSicknessStands) {
    PieceStage stage;
    std::filesystem::remove(stage.assets.at("Buzzaria/BZParticles/sick.plist"));
    // Drops remembered lookups, so that the file just deleted is not still reported as found.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ant->setIsSick(true, true);
    EXPECT_TRUE(ant->isSick());
    EXPECT_TRUE(shows(ant, "cell_red_sick.png"));
    EXPECT_EQ(particleChildren(ant), 0u);
    EXPECT_EQ(stage.driver.countLogLines("sick.plist"), 1u);
    // The whole log has one line, so a missing effect may not set off further messages.
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
}

// ---- Hints and idles ----

TEST(DiamondSpriteHint, LoopsUntilStoppedThenEndsAfterOneMorePass) {
    // One pass lasts 0.5 seconds. The hint is stopped halfway through its third pass and must
    // still run 0.45 seconds later, but not after 0.55. Ending with the pass under way would take
    // just 0.25 seconds, so the stop has to allow a full pass of its own.
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ant->playHintEffect();
    stage.driver.advance(ANIMATION_SECONDS * 2.5);
    EXPECT_TRUE(ant->isPlayHintEffect());
    ant->stopHintEffect();
    stage.driver.advance(ANIMATION_SECONDS * 0.9);
    EXPECT_TRUE(ant->isPlayHintEffect());
    stage.driver.advance(ANIMATION_SECONDS * 0.2);
    EXPECT_FALSE(ant->isPlayHintEffect());
    ant->playIdleEffect();
    EXPECT_TRUE(ant->isPlayIdleEffect());
    DiamondSprite* lotus = stage.add(ITEM_LOTUS);
    // A lotus ignores the request, so a caller cannot assume a hint is running after asking for
    // one.
    lotus->playHintEffect();
    EXPECT_FALSE(lotus->isPlayHintEffect());
}

// ---- Stun ----

TEST(DiamondSpriteStun, ReleasedAtTheFourthCheckAndStillLoopingItsStun) {
    PieceStage stage;
    for (int kind : {ITEM_FROG, ITEM_VENUS_FLYTRAP}) {
        SCOPED_TRACE(kind);
        DiamondSprite* creature = stage.add(kind);
        creature->applyEffectStun();
        EXPECT_TRUE(creature->isStun());
        // The hit plays once and passes into the stun loop; the loop's repeats are merged into one
        // entry.
        EXPECT_EQ(playedOver(stage, creature, ANIMATION_SECONDS * 3),
                  (std::vector<std::string>{"stun_hit", "stun"}));
        // A second stun on a stunned creature does not play "stun_hit" again.
        creature->applyEffectStun();
        stage.driver.step();
        EXPECT_EQ(creature->getPlayingAnimationName(), "stun");
        // Each check uses up one of the stun's four turns: three leave it in place and the fourth
        // ends it.
        for (int check = 1; check <= 3; ++check) {
            creature->updateEffectStun();
            EXPECT_TRUE(creature->isStun()) << check;
        }
        creature->updateEffectStun();
        EXPECT_FALSE(creature->isStun());
        EXPECT_EQ(creature->getStunCounter(), 0);
        // The release clears the flag and the counter but does not touch the animation, which
        // keeps looping. The state must therefore be read from isStun(), not from what is playing.
        stage.driver.advance(ANIMATION_SECONDS * 2);
        EXPECT_EQ(creature->getPlayingAnimationName(), "stun");
    }
}

// ---- Growth ----

TEST(DiamondSpriteGrowth, ALotusHitTwiceBetweenRestsGrowsOnce) {
    PieceStage stage;
    DiamondSprite* lotus = stage.add(ITEM_LOTUS);
    // The return value says whether this hit made the piece full, so false does not mean that the
    // hit was ignored.
    EXPECT_FALSE(lotus->playUnmovedInteractEffect());
    EXPECT_EQ(lotus->getGrowth(), 1);
    // This flag makes a piece grow at most once between two rests. Until resetUnmovedInteractState
    // clears it, further hits neither grow the piece nor play the sound.
    EXPECT_TRUE(lotus->isUnmovedInteractEffected());
    EXPECT_FALSE(lotus->playUnmovedInteractEffect());
    EXPECT_EQ(lotus->getGrowth(), 1);
    EXPECT_EQ(stage.countSound("lotus_up.mp3"), 1u);
    const std::vector<std::string> played = playedOver(stage, lotus, ANIMATION_SECONDS * 2.5);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], "upgrade_to_state_2");
    // Which of the two idles follows is left open, so either is accepted.
    EXPECT_TRUE(played[1] == "state_2_idle_1" || played[1] == "state_2_idle_2") << played[1];
    lotus->resetUnmovedInteractState();
    lotus->playUnmovedInteractEffect();
    EXPECT_EQ(lotus->getGrowth(), 2);
}

TEST(DiamondSpriteGrowth, AFullHoneyCombStartsOverAtRestAndAFullLotusStays) {
    PieceStage stage;
    DiamondSprite* comb = stage.add(ITEM_HONEY_COMB);
    DiamondSprite* lotus = stage.add(ITEM_LOTUS);
    bool combFull = false, lotusFull = false;
    // Both kinds become full at the third hit. They part at the reset after it: the comb goes back
    // to growth 0, the lotus keeps 3.
    for (int hit = 1; hit <= 3; ++hit) {
        combFull = comb->playUnmovedInteractEffect();
        lotusFull = lotus->playUnmovedInteractEffect();
        EXPECT_EQ(combFull, hit == 3);
        EXPECT_EQ(lotusFull, hit == 3);
        // Growth 2 shows state 3, since growth 0 is state 1. Comb and lotus each play one of two
        // happy sounds, so the sum of both files is checked and not either one.
        if (hit == 2) {
            // Reaching the third stage is a happy moment.
            EXPECT_EQ(playedOver(stage, lotus, 0.1),
                      (std::vector<std::string>{"upgrade_to_state_3"}));
            EXPECT_EQ(stage.countSound("happy_1.mp3") + stage.countSound("happy_2.mp3"), 2u);
        }
        comb->resetUnmovedInteractState();
        lotus->resetUnmovedInteractState();
    }
    EXPECT_EQ(stage.countSound("honey_up.mp3"), 3u);
    EXPECT_EQ(comb->getGrowth(), 0);
    EXPECT_FALSE(comb->isUnmovedInteractEffected());
    stage.driver.step();
    EXPECT_EQ(comb->getPlayingAnimationName(), "state_1_idle");
    EXPECT_TRUE(comb->getSkeleton()->getCurrent()->getLoop());
    EXPECT_EQ(lotus->getGrowth(), 3);
    EXPECT_TRUE(lotus->isFinalState());
    // The reset leaves the flag set on a full lotus, and so the next hit does nothing and returns
    // false.
    EXPECT_TRUE(lotus->isUnmovedInteractEffected());
    EXPECT_FALSE(lotus->playUnmovedInteractEffect());
}

TEST(DiamondSpriteGrowth, OtherPiecesDoNotGrow) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT);
    EXPECT_FALSE(ant->playUnmovedInteractEffect());
    EXPECT_EQ(ant->getGrowth(), 0);
    // A piece that cannot grow must stay silent too, not just keep its growth.
    EXPECT_TRUE(stage.sounds().empty());
}

// ---- Evolution ----

TEST(DiamondSpriteEvolution, ABeePupaBreaksIntoAQueen) {
    PieceStage stage;
    DiamondSprite* pupa = stage.add(ITEM_BEE_PUPAE);
    EXPECT_TRUE(pupa->playEvolutionEffected(0));
    // The kind changes inside the call, before a single frame has played. The animations only
    // catch up with it: first the break of the old stage, then the queen's own.
    EXPECT_EQ(pupa->getDiamondType(), ITEM_BEE_QUEEN);
    EXPECT_EQ(playedOver(stage, pupa, ANIMATION_SECONDS * 2.5),
              (std::vector<std::string>{"bee_pupae_broken", "queen"}));
    const std::vector<std::string> sounds = stage.sounds();
    // The order counts: the hatching sound comes first, then one of the two happy sounds.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "egg_hatched.mp3");
    EXPECT_TRUE(sounds[1] == "happy_1.mp3" || sounds[1] == "happy_2.mp3") << sounds[1];
}

TEST(DiamondSpriteEvolution, EachStageAdvancesOneStepAndADelayedBreakWaits) {
    PieceStage stage;
    DiamondSprite* egg = stage.add(ITEM_ANT_EGG);
    // Lets whatever the new piece plays first run out. Any animation still going in the 0.05
    // seconds before the break would appear in the list checked below.
    stage.driver.advance(ANIMATION_SECONDS * 1.2);
    // The delay holds back the break and its sound, but not the change of kind. The result is
    // false until the piece has become a queen.
    EXPECT_FALSE(egg->playEvolutionEffected(0.5f));
    EXPECT_EQ(egg->getDiamondType(), ITEM_ANT_LARVAE);
    // 0.45 seconds is just short of the 0.5 second delay, so nothing may be heard yet.
    stage.driver.advance(0.45);
    EXPECT_TRUE(stage.sounds().empty());
    EXPECT_EQ(playedOver(stage, egg, ANIMATION_SECONDS + 0.1),
              (std::vector<std::string>{"ant_egg_broken"}));
    // No frame runs between this call and the next, so the piece goes from larva to queen while
    // its skeleton has yet to show the larva's break. Both breaks must still appear, in order,
    // before "queen".
    EXPECT_FALSE(egg->playEvolutionEffected(0));
    EXPECT_EQ(egg->getDiamondType(), ITEM_ANT_PUPAE);
    // A pupa whose break waits becomes a queen at once and plays "queen" after the break.
    EXPECT_TRUE(egg->playEvolutionEffected(0.2f));
    EXPECT_EQ(egg->getDiamondType(), ITEM_ANT_QUEEN);
    EXPECT_EQ(playedOver(stage, egg, 0.2 + ANIMATION_SECONDS * 2.5),
              (std::vector<std::string>{"ant_larvae_broken", "ant_pupae_broken", "queen"}));
    // A queen has no further stage: the call reports true again and leaves the kind alone.
    EXPECT_TRUE(egg->playEvolutionEffected(0));
    EXPECT_EQ(egg->getDiamondType(), ITEM_ANT_QUEEN);
}

// ---- Eating ----

TEST(DiamondSpriteEating, AFlyTrapCatchesTowardsItsPreyAndTellsTheBoardOnce) {
    struct Case {
        int preyRow, preyColumn;
        const char* animation;
    };
    // The trap stands at row 3, column 3. Rows count upwards, so prey at row 4 is above it.
    const Case cases[] = {
        {3, 4, "catch_right"}, {3, 2, "catch_left"}, {4, 3, "catch_up"}, {2, 3, "catch_down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // A new stage for each case keeps sounds and board calls from adding up across directions.
        PieceStage stage;
        DiamondSprite* trap = stage.add(ITEM_VENUS_FLYTRAP, false, 3, 3);
        DiamondSprite* prey = stage.add(ITEM_ANT, false, c.preyRow, c.preyColumn);
        trap->playFlyTrapEatAction(prey);
        EXPECT_EQ(stage.countSound("fly_trap_hit.mp3"), 1u);
        stage.driver.step();
        EXPECT_EQ(trap->getPlayingAnimationName(), c.animation);
        EXPECT_FLOAT_EQ(trap->getCurrentCharacterAnimationTime(), FLOW_ANIMATION_SECONDS);
        // The prey leaves the board before the catch ends; the board still hears of it.
        prey->removeFromParent();
        // The call must come when the 0.4 second catch ends, within two frames, and not when the
        // prey is removed.
        const int frames = stage.stepUntil([&] { return !stage.board->calls.empty(); });
        EXPECT_NEAR(frames, piecetest::frames(FLOW_ANIMATION_SECONDS), 2);
        ASSERT_EQ(stage.board->names(), std::vector<std::string>{"finishVenusFlyTrapEat"});
        EXPECT_EQ(stage.board->calls[0].piece, trap);
        // Just the address of the prey is compared; it has already left the board, so nothing is
        // read through it.
        EXPECT_EQ(stage.board->calls[0].other, prey);
        // Whatever plays after the catch also ends within this second and must not report a second
        // meal.
        stage.driver.advance(ANIMATION_SECONDS * 2);
        EXPECT_EQ(stage.board->calls.size(), 1u);
    }
}

TEST(DiamondSpriteEating, ACatchThatCannotPlayStillEndsOnTheNextFrame) {
    struct Case {
        const char* name;
        sagatest::AssetOptions options;
        bool forgetStem;
    };
    // The prey below stands to the right of the trap, which makes this the one animation the catch
    // needs.
    sagatest::AssetOptions noCatch;
    noCatch.missingAnimations = {"item_venus_flytrap/catch_right"};
    const Case cases[] = {{"no such animation", noCatch, false}, {"no skeleton", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceStage stage(c.options);
        // Has to come before the trap is added, so that the piece is created without a skeleton.
        if (c.forgetStem) stage.assets.forgetSkeleton("item_venus_flytrap");
        DiamondSprite* trap = stage.add(ITEM_VENUS_FLYTRAP, false, 3, 3);
        DiamondSprite* prey = stage.add(ITEM_ANT, false, 3, 5);
        trap->playFlyTrapEatAction(prey);
        // The end is reported from the next frame and not from inside the call, as with a catch
        // that plays. The caller can therefore finish its own work before the board hears of it.
        EXPECT_TRUE(stage.board->calls.empty());
        stage.driver.step();
        ASSERT_EQ(stage.board->names(), std::vector<std::string>{"finishVenusFlyTrapEat"});
        EXPECT_EQ(stage.board->calls[0].other, prey);
        stage.driver.advance(1);
        EXPECT_EQ(stage.board->calls.size(), 1u);
    }
}

TEST(DiamondSpriteEating, AFrogFacesItsPreyAlongARowAndKeepsThatWay) {
    PieceStage stage;
    // One frog serves all cases, because the way it faces carries over from one to the next. The
    // order of the table is part of the test.
    DiamondSprite* frog = stage.add(ITEM_FROG, false, 3, 3);
    struct Case {
        int preyRow, preyColumn;
        const char* animation;
        bool mirrored;
    };
    // Prey to the left mirrors the frog and prey to the right turns it back; prey in the same
    // column, the frog's own cell included, leaves it as it was. So {3, 1} sets the mirroring, the
    // next four rows keep it, {3, 4} clears it and {0, 3} keeps it cleared.
    const Case cases[] = {{3, 5, "catch_right", false}, {3, 1, "catch_right", true},
                          {1, 3, "catch_down", true},   {5, 3, "catch_up", true},
                          {3, 3, "catch_right", true},  {6, 3, "catch_up", true},
                          {3, 4, "catch_right", false}, {0, 3, "catch_down", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.preyRow << "," << c.preyColumn);
        DiamondSprite* prey = stage.add(ITEM_ANT, false, c.preyRow, c.preyColumn);
        // Only one frame runs per case, so each catch after the first interrupts the one before
        // and must still take over at once.
        frog->playFrogEatAction(prey);
        stage.driver.step();
        EXPECT_EQ(frog->getPlayingAnimationName(), c.animation);
        EXPECT_EQ(frog->getSkeleton()->isSkeletonFlippedX(), c.mirrored);
        EXPECT_GT(frog->getCurrentCharacterAnimationTime(), 0);
    }
    // After the catch the frog idles again; the board is not called.
    stage.driver.advance(FLOW_ANIMATION_SECONDS + 0.1);
    // Unlike the fly trap, the frog tells the board nothing when its catch ends, so a caller has
    // to time it by getCurrentCharacterAnimationTime().
    EXPECT_TRUE(frog->isPlayIdleEffect());
    EXPECT_TRUE(stage.board->calls.empty());
}

TEST(DiamondSpriteEating, AnimationTimeIsZeroWhenNothingPlays) {
    PieceStage stage;
    DiamondSprite* frog = stage.add(ITEM_FROG);
    stage.driver.step();
    EXPECT_FLOAT_EQ(frog->getCurrentCharacterAnimationTime(), ANIMATION_SECONDS);
    // The first animation plays once for 0.5 seconds and nothing follows by itself. The time is
    // then 0 rather than the length of the animation that ended.
    stage.driver.advance(ANIMATION_SECONDS + 0.1);
    EXPECT_EQ(frog->getPlayingAnimationName(), "");
    EXPECT_FLOAT_EQ(frog->getCurrentCharacterAnimationTime(), 0);
    // Asking such a piece is allowed and gives 0 as well.
    DiamondSprite* plain = stage.add(ITEM_NONE);
    EXPECT_FLOAT_EQ(plain->getCurrentCharacterAnimationTime(), 0);
}

// ---- Net ----

TEST(DiamondSpriteNet, BreakingPlaysOnceAndItsEndFreesThePieceAndTellsTheBoardOnce) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT, true);
    ant->setDiamondState(DIAMOND_STATE_PLACED);
    engine::SkeletonAnimation* net = ant->getNetSkeleton();
    // The piece lets go of its net when the break ends. This reference keeps the skeleton alive,
    // so that its parent can still be read afterwards.
    net->retain();
    ant->buzzDiamond();
    ant->playEffectDestroySpideNet();
    EXPECT_FALSE(ant->isBuzzing());
    stage.driver.advance(FLOW_ANIMATION_SECONDS / 2);
    ASSERT_EQ(net->getCurrent()->getAnimationName(), "broken");
    // Taken halfway through the break, to show that the second call neither restarts the animation
    // nor repeats the sound.
    const double brokenTime = net->getCurrent()->getTrackTime();
    ant->playEffectDestroySpideNet();
    EXPECT_EQ(stage.countSound("net_broken.mp3"), 1u);
    EXPECT_DOUBLE_EQ(net->getCurrent()->getTrackTime(), brokenTime);
    // The piece counts as netted until the break has ended, not just until it has begun.
    EXPECT_TRUE(ant->isHaveNet());
    stage.stepUntil([&] { return !stage.board->calls.empty(); });
    EXPECT_EQ(stage.board->names(), std::vector<std::string>{"updateMapForMoving"});
    EXPECT_FALSE(ant->isHaveNet());
    EXPECT_TRUE(ant->isNormal());
    EXPECT_EQ(ant->getNetSkeleton(), nullptr);
    // Leaving the piece is not enough, since the net is a child of the board: it has to be taken
    // off there as well.
    EXPECT_EQ(net->getParent(), nullptr);
    net->release();
    stage.driver.advance(1);
    EXPECT_EQ(stage.board->calls.size(), 1u);
    // A piece without a net has nothing to break.
    ant->playEffectDestroySpideNet();
    // Gives a wrongly started break the time to end, so that it would be noticed.
    stage.driver.advance(1);
    EXPECT_EQ(stage.countSound("net_broken.mp3"), 1u);
}

TEST(DiamondSpriteNet, TheEndOfIdleLeavesTheNet) {
    PieceStage stage;
    DiamondSprite* ant = stage.add(ITEM_ANT, true);
    // The net's own animation ends in this time too. The piece must tell that end from the end of
    // "broken", or nets would fall off by themselves.
    stage.driver.advance(ANIMATION_SECONDS * 2);
    EXPECT_TRUE(ant->isHaveNet());
    EXPECT_NE(ant->getNetSkeleton(), nullptr);
    EXPECT_TRUE(stage.board->calls.empty());
}

TEST(DiamondSpriteNet, ABreakThatCannotPlayStillEndsOnTheNextFrame) {
    struct Case {
        const char* name;
        sagatest::AssetOptions options;
    };
    sagatest::AssetOptions noBroken, noNet;
    // One case has a net that cannot play its break, the other no net skeleton at all. In both the
    // piece still counts as netted, so breaking must clear the flag and tell the board.
    noBroken.missingAnimations = {"spide_net/broken"};
    noNet.missingStems = {"spide_net"};
    const Case cases[] = {{"no broken animation", noBroken}, {"no net skeleton", noNet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceStage stage(c.options);
        DiamondSprite* ant = stage.add(ITEM_ANT, true);
        EXPECT_TRUE(ant->isHaveNet());
        ant->playEffectDestroySpideNet();
        // A second call before the first has ended must not queue a second end, so the board hears
        // of it once.
        ant->playEffectDestroySpideNet();
        EXPECT_TRUE(stage.board->calls.empty());
        stage.driver.step();
        EXPECT_EQ(stage.board->names(), std::vector<std::string>{"updateMapForMoving"});
        EXPECT_FALSE(ant->isHaveNet());
        stage.driver.advance(1);
        EXPECT_EQ(stage.board->calls.size(), 1u);
    }
}

// ---- Board callbacks ----

TEST(DiamondSpriteBoard, APieceOffTheBoardCallsNothing) {
    PieceStage stage;
    engine::Layer* icons = engine::Layer::create();
    stage.scene->addChild(icons);
    // These two pieces sit in a plain layer. Each action has to check that its parent is a board
    // before reporting to it.
    DiamondSprite* trap = DiamondSprite::create(ITEM_VENUS_FLYTRAP, false);
    DiamondSprite* netted = DiamondSprite::create(ITEM_BEE, true);
    icons->addChild(trap);
    icons->addChild(netted);
    trap->playFlyTrapEatAction(netted);
    netted->playEffectDestroySpideNet();
    stage.driver.advance(1);
    // The net still goes; only the message to the board is left out.
    EXPECT_FALSE(netted->isHaveNet());
    // Taken off the board while its net breaks: nothing either.
    DiamondSprite* leaving = stage.add(ITEM_ANT, true);
    // Keeps the piece alive between leaving the board and joining the other layer, when no parent
    // holds it.
    leaving->retain();
    leaving->playEffectDestroySpideNet();
    stage.driver.step();
    // Moved without cleanup, so the break that has begun can still end under the new parent. The
    // parent has to be looked at when the break ends, not when it starts.
    leaving->removeFromParentAndCleanup(false);
    icons->addChild(leaving);
    stage.driver.advance(1);
    EXPECT_FALSE(leaving->isHaveNet());
    leaving->release();
    EXPECT_TRUE(stage.board->calls.empty());
}

// ---- Target icons ----

TEST(DiamondSpriteTargetIcon, QueensAndLotusesPlayTheirArrivalWithoutNotifications) {
    PieceStage stage;
    DiamondSprite* queen = stage.add(ITEM_ANT_QUEEN);
    DiamondSprite* lotus = stage.add(ITEM_LOTUS);
    DiamondSprite* ant = stage.add(ITEM_ANT);
    stage.driver.step();
    // Remembered instead of spelled out, since the ant is merely expected to go on with whatever
    // it was playing.
    const std::string antIdle = ant->getPlayingAnimationName();
    for (DiamondSprite* piece : {queen, lotus, ant}) piece->runQueenAnimation();
    stage.driver.step();
    EXPECT_EQ(queen->getPlayingAnimationName(), "queen");
    // A target icon shows the lotus's last upgrade without any hit, so the growth steps are not
    // needed for it.
    EXPECT_EQ(lotus->getPlayingAnimationName(), "upgrade_to_state_3");
    EXPECT_EQ(ant->getPlayingAnimationName(), antIdle);
    stage.driver.advance(1);
    // The same animations come with sounds when pieces grow or evolve on the board; here they must
    // stay silent.
    EXPECT_TRUE(stage.sounds().empty());
}

}  // namespace
