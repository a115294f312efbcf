/*
 * Checks the gem effects, first each by itself on a BoardStage and then set off by blasts on a
 * started board. Tests move time through the stage's driver, so that live counts, positions and
 * clean-up can be checked after a known number of frames or seconds. Tests that need pictures or
 * emitters on disk call writeEffectFiles first; those about missing files leave it out and look
 * for null results or log lines instead.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "classic/board/flame_gem_fire_batch.h"
#include "classic/board/gray_layer.h"
#include "classic/board/hyper_cube_step_layer.h"
#include "classic/board/lightning_layer.h"
#include "classic/board/particle_creator.h"
#include "classic/board/small_fire_batch.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/particles/particle_examples.h"
#include "engine/testing/recording_renderer.h"
#include "frame/ui/flame_diamond_explore.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::paintBoard;

namespace {

// The corners, texture coordinates and colours of every quad a walk of `node` draws.
std::vector<std::vector<float>> quadsDrawn(engine::Node* node, bool ordinaryWalk) {
    // The recorder keeps the vertices instead of showing them. The offset of (12, -7) makes a walk
    // that forgets its parent's transform give other corners than one that applies it.
    engine::testing::RecordingRenderer renderer;
    engine::AffineTransform parent = engine::AffineTransform::IDENTITY;
    parent.tx = 12;
    parent.ty = -7;
    // The qualified call bypasses the batch's own override and runs the plain Node walk; the other
    // branch goes through virtual dispatch. Comparing the two results tests the override.
    if (ordinaryWalk)
        node->engine::Node::visit(renderer, parent);
    else
        node->visit(renderer, parent);
    std::vector<std::vector<float>> quads;
    // One row of eight numbers for each vertex, in drawing order, so comparing two results also
    // compares the order of the sprites.
    for (const auto& draw : renderer.draws)
        for (const engine::Vertex& v : draw.vertices)
            quads.push_back({v.x, v.y, v.u, v.v, float(v.color.r), float(v.color.g),
                             float(v.color.b), float(v.color.a)});
    return quads;
}

// Looks at direct children only, and the cast also accepts classes derived from T, so asking for
// ParticleSystem finds its subclasses too.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

}  // namespace

TEST(Effects, ParticlePresetsAreMadeWithTheirParticleCounts) {
    BoardStage stage;
    stage.writeEffectFiles();
    const std::pair<ParticleTypes, int> presets[] = {
        {PARTICLE_FLAME, 100},      {PARTICLE_FIRE, 200},           {PARTICLE_COMET, 407},
        {PARTICLE_STAR_LINE, 350},  {PARTICLE_BLACK_HOLE, 2000},    {PARTICLE_BANG, 2000},
        {PARTICLE_MAGIC_FIRE, 381}, {PARTICLE_HYPERCUBE_STARS, 10}, {PARTICLE_SPINNING_RING, 400},
        {PARTICLE_LOAD_FIRE, 65},   {PARTICLE_EXPLODING_RING, 800},
    };
    for (auto [type, count] : presets) {
        SCOPED_TRACE(type);
        ParticleCreator* system = ParticleCreator::create(type);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), count);
        EXPECT_NE(system->getTexture(), nullptr);
    }
    // Values without a preset give null rather than an empty system.
    EXPECT_EQ(ParticleCreator::create(static_cast<ParticleTypes>(0)), nullptr);
    EXPECT_EQ(ParticleCreator::create(static_cast<ParticleTypes>(12)), nullptr);

    // The optional arguments are a colour and the width and height of the emitting area. The
    // checks further down find the colour's low byte 0x99 as blue, 153 / 255 = 0.6, and the 20 x
    // 10 area as a variance of half of each side, (10, 5).
    ParticleCreator* magic = ParticleCreator::create(PARTICLE_MAGIC_FIRE, 0x336699, 20, 10);
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->getDuration(), engine::ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(magic->getRadialAccel(), -671);
    EXPECT_EQ(magic->getRadialAccelVar(), 66);
    EXPECT_EQ(magic->getTangentialAccel(), -32);
    EXPECT_EQ(magic->getTangentialAccelVar(), 16);
    EXPECT_EQ(magic->getSpeed(), 0);
    EXPECT_EQ(magic->getSpeedVar(), 150);
    EXPECT_FLOAT_EQ(magic->getLife(), 0.46f);
    EXPECT_FLOAT_EQ(magic->getLifeVar(), 1.38f);
    // The rate is the particle count divided by the mean life, about 828 a second.
    EXPECT_FLOAT_EQ(magic->getEmissionRate(), 381 / 0.46f);
    EXPECT_EQ(
        magic->getTexture(),
        engine::Director::getInstance()->getTextureCache()->getTextureForKey("magic_fire.png"));
    EXPECT_NEAR(magic->getStartColor().b, 0x99 / 255.0f, 1e-6);
    EXPECT_EQ(magic->getPosVar(), engine::Vec2(10, 5));
}

TEST(Effects, PresetsWithoutTheirPictureAreNullWithOneLogLine) {
    BoardStage stage;
    stage.driver.clearLog();
    EXPECT_EQ(ParticleCreator::create(PARTICLE_MAGIC_FIRE), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("magic_fire.png"), 1u);
    // Cleared again because the first picture's name also contains "fire.png", and its line must
    // not count for the second preset.
    stage.driver.clearLog();
    EXPECT_EQ(FlameDiamondExplore::create(), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("fire.png"), 1u);
}

TEST(Effects, FlameFiresRunAlongTheGemOutline) {
    BoardStage stage;
    // The same class serves both sides of the gem; the play call decides how densely flames are
    // spawned.
    FlameGemFireBatch* back = FlameGemFireBatch::create(DIAMOND_COLOR_3, 100);
    FlameGemFireBatch* front = FlameGemFireBatch::create(DIAMOND_COLOR_3, 100);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    stage.view->addChild(back);
    stage.view->addChild(front);
    back->playBackgroundEffect();
    front->playFrontEffect();
    // Starting the effect spawns nothing yet; the first flame comes with the next frame. The whole
    // pool of 100 sprites already exists, though, so a live flame is told by its visibility and
    // not by its being a child.
    EXPECT_EQ(back->getLiveFlameCount(), 0);
    EXPECT_EQ(back->getChildren()[0]->getChildrenCount(), 100u);
    stage.driver.step();
    EXPECT_EQ(back->getLiveFlameCount(), 1);
    stage.driver.steps(119);
    // A flame a frame behind the gem, each living 0.45 s; one every 0.1 s in front.
    EXPECT_NEAR(back->getLiveFlameCount(), 27, 1);
    EXPECT_NEAR(front->getLiveFlameCount(), 5, 1);
    float reach = 0;
    for (engine::Node* flame : back->getChildren()[0]->getChildren())
        if (flame->isVisible()) reach = std::max(reach, flame->getPosition().length());
    // The farthest flame must lie between 0.2 x 40 = 8 and 0.55 x 40 + 2 = 24 units from the
    // centre, which rules out flames that all stay in the middle.
    EXPECT_LT(reach, 0.55f * 40 + 2) << "on the outline of the 40-unit gem";
    EXPECT_GT(reach, 0.2f * 40);
    back->stopEffect();
    // Thirty frames are 0.5 s, longer than the 0.45 s a flame lives, so those spawned just before
    // the stop are gone as well.
    stage.driver.steps(30);
    EXPECT_EQ(back->getLiveFlameCount(), 0);

    // Each colour has its own outline.
    for (int colour = 1; colour <= 7; ++colour)
        EXPECT_GE(FlameGemFireBatch::getFlameGemEffectPoints(colour).size(), 3u);
    // A different number of points is enough to show that the two colours do not share one
    // outline.
    EXPECT_NE(FlameGemFireBatch::getFlameGemEffectPoints(2).size(),
              FlameGemFireBatch::getFlameGemEffectPoints(5).size());
}

TEST(Effects, SmallFiresRiseAroundTheGem) {
    BoardStage stage;
    SmallFireBatch* sparks = SmallFireBatch::create(DIAMOND_COLOR_1);
    ASSERT_NE(sparks, nullptr);
    stage.view->addChild(sparks);
    sparks->playBackgroundEffect();
    stage.driver.steps(120);
    // About 0.3 x 60 sparks a second, each 1.05 s.
    EXPECT_GT(sparks->getLiveSparkCount(), 10);
    EXPECT_LE(sparks->getLiveSparkCount(), SmallFireBatch::SPARK_COUNT);
    for (engine::Node* spark : sparks->getChildren()[0]->getChildren()) {
        // Idle sprites of the pool are skipped, as their positions mean nothing.
        if (!spark->isVisible()) continue;
        // Sparks keep within 10 units to either side and between 10 below and 30 above the centre;
        // the extra 0.01 absorbs rounding.
        EXPECT_LE(std::abs(spark->getPositionX()), 10.01f);
        EXPECT_GE(spark->getPositionY(), -10.01f);
        EXPECT_LE(spark->getPositionY(), 30.01f);
    }
}

// The fire batches walk only their shown sprites: what they draw is what the ordinary walk
// over the whole pool draws, in the same order; a pool changed from outside falls back to it.
TEST(Effects, FireBatchesDrawTheirShownSpritesAsTheOrdinaryWalkDoes) {
    BoardStage stage;
    FlameGemFireBatch* flames = FlameGemFireBatch::create(DIAMOND_COLOR_3, 100);
    SmallFireBatch* sparks = SmallFireBatch::create(DIAMOND_COLOR_1);
    ASSERT_NE(flames, nullptr);
    ASSERT_NE(sparks, nullptr);
    // A shift and a scale are set so that a mistake in the batch's own transform shows up in the
    // corners too.
    for (engine::Node* batch : {static_cast<engine::Node*>(flames), static_cast<engine::Node*>(sparks)}) {
        batch->setPosition(30, 40);
        batch->setScale(1.5f);
        stage.view->addChild(batch);
    }
    flames->playBackgroundEffect();
    sparks->playBackgroundEffect();
    // Past the first wrap of the flames' pool, so that the shown ones are not a plain prefix.
    stage.driver.steps(150);
    // Makes sure that enough sprites are shown for the comparison to mean something.
    ASSERT_GT(flames->getLiveFlameCount(), 10);
    ASSERT_GT(sparks->getLiveSparkCount(), 5);
    for (engine::Node* batch : {static_cast<engine::Node*>(flames), static_cast<engine::Node*>(sparks)}) {
        std::vector<std::vector<float>> walked = quadsDrawn(batch, true);
        EXPECT_FALSE(walked.empty());
        EXPECT_EQ(quadsDrawn(batch, false), walked);
    }
    // Added straight to the pool's parent, this sprite is visible but was never spawned by the
    // batch. A walk that trusted only the batch's own record would leave it out.
    engine::Sprite* extra = engine::Sprite::createWithSpriteFrameName("small_fire.png");
    ASSERT_NE(extra, nullptr);
    sparks->getChildren()[0]->addChild(extra);
    std::vector<std::vector<float>> walked = quadsDrawn(sparks, true);
    EXPECT_EQ(quadsDrawn(sparks, false), walked);
    // The batch's own walk has to honour the visible flag itself, since it replaces the ordinary
    // one.
    flames->setVisible(false);
    EXPECT_TRUE(quadsDrawn(flames, false).empty());
}

TEST(Effects, LightningBandsCrossTheBoardAndFlicker) {
    BoardStage stage;
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        LightningLayer* band = LightningLayer::create(horizontal, DIAMOND_COLOR_4);
        ASSERT_NE(band, nullptr);
        stage.view->addChild(band);
        ASSERT_EQ(band->getBolts().size(), 8u);  // 40-unit pictures over 320 units
        // Copied before the step, because the bolts themselves are moved in place.
        std::vector<engine::Vec2> before;
        for (engine::Sprite* bolt : band->getBolts()) before.push_back(bolt->getPosition());
        stage.driver.step();
        bool moved = false;
        for (std::size_t i = 0; i < band->getBolts().size(); ++i) {
            engine::Sprite* bolt = band->getBolts()[i];
            // A vertical band is checked as a horizontal one with the axes exchanged.
            float along = horizontal ? bolt->getPositionX() : bolt->getPositionY();
            float across = horizontal ? bolt->getPositionY() : bolt->getPositionX();
            // Centres lie at 20, 60 and so on up to 20 + 40 x 7 = 300, so the pictures meet edge
            // to edge.
            EXPECT_FLOAT_EQ(along, 20 + 40 * static_cast<float>(i));
            // The picture is 24 pixels high, 12 units at content scale 2, so a bolt strays at most
            // a quarter of that, 3 units, from the line.
            EXPECT_LE(std::abs(across), 0.25f * 12 + 1e-4);
            EXPECT_GE(bolt->getScaleY(), 0.75f);
            EXPECT_LE(bolt->getScaleY(), 1.25f);
            EXPECT_EQ(bolt->getRotation(), horizontal ? 0 : 90);
            moved = moved || bolt->getPosition() != before[i];
        }
        EXPECT_TRUE(moved);
    }
}

TEST(Effects, TheHyperCubeLightningStrikesEveryVictimOnceBreadthFirst) {
    BoardStage stage;
    stage.start(paintBoard({{0, 0, "1h"}}));
    // Victims near the cube, a chain away from it, and one out of every reach.
    std::vector<DiamondSprite*> victims = {stage.at(0, 1), stage.at(1, 1), stage.at(3, 1),
                                           stage.at(5, 2), stage.at(7, 7)};
    HyperCubeStepLayer* layer = HyperCubeStepLayer::create(stage.at(0, 0), victims);
    ASSERT_NE(layer, nullptr);
    stage.view->addChild(layer, 10);
    layer->playHyperCubeEffect();
    const auto& links = layer->getLinks();
    ASSERT_EQ(links.size(), victims.size());
    // Indexes in a link refer to the victims list, with -1 as the source for the cube itself. A
    // strike time of -1 means not struck yet.
    std::vector<int> struck(victims.size(), 0);
    std::vector<float> strikeTime(victims.size(), -1);
    for (const auto& link : links) {
        ++struck[static_cast<std::size_t>(link.to)];
        // The links must come in an order where each source is struck before it strikes on. A link
        // from the cube starts at 0 and its victim is struck LINK_DELAY later; a link from that
        // victim must then start at exactly that time.
        float sourceTime = link.from < 0 ? 0 : strikeTime[static_cast<std::size_t>(link.from)];
        ASSERT_GE(sourceTime, 0) << "a gem strikes only once it has been struck";
        EXPECT_NEAR(link.delay, sourceTime, 1e-5);
        strikeTime[static_cast<std::size_t>(link.to)] = link.delay + HyperCubeStepLayer::LINK_DELAY;
    }
    // Even the gem at (7, 7), far from the others, gets one strike and no more.
    for (int count : struck) EXPECT_EQ(count, 1);
    // (0, 1) and (1, 1) are within a squared distance of 2 of the cube; the rest follow.
    EXPECT_EQ(links[0].from, -1);
    EXPECT_EQ(links[1].from, -1);
    EXPECT_EQ(stage.at(0, 0)->getListHyperCubeLink().size(), 2u);
    EXPECT_NEAR(victims[2]->getDelayLightningTime(), 0.2f, 1e-5);
    // The board's own gems are made transparent while the layer shows a copy of each, which is why
    // the layer's children are counted as copies plus bolts below.
    for (DiamondSprite* victim : victims) EXPECT_EQ(victim->getOpacity(), 0);
    EXPECT_GT(layer->getBoltPictureCount(), static_cast<int>(victims.size()));
    EXPECT_EQ(stage.countSound("electro_start.mp3"), 1u);
    std::size_t copies = victims.size();
    EXPECT_EQ(layer->getChildrenCount(),
              copies + static_cast<std::size_t>(layer->getBoltPictureCount()));
    stage.driver.advance(2.5);
    EXPECT_EQ(layer->getChildrenCount(), copies) << "each bolt fades out and goes";
}

TEST(Effects, TheGrayLayerDimsTheScreenAndSwallowsTouches) {
    BoardStage stage;
    stage.writeEffectFiles();
    int below = 0;
    // Counts the taps that get through to the view. It claims each one by returning true, so only
    // a layer in front can keep a tap from it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, stage.view);
    stage.driver.tap({100, 100});
    EXPECT_EQ(below, 1);
    GrayLayer* gray = GrayLayer::create();
    ASSERT_NE(gray, nullptr);
    stage.scene->addChild(gray, 9);
    ASSERT_NE(gray->getDimmer(), nullptr);
    EXPECT_EQ(gray->getDimmer()->getOpacity(), GrayLayer::DIM_OPACITY);
    EXPECT_EQ(gray->getDimmer()->getContentSize(), engine::Size(320, 568));
    stage.driver.tap({100, 100});
    // Still 1: the second tap was swallowed. The third one, after the layer is removed, arrives
    // again, so the layer leaves no listener behind.
    EXPECT_EQ(below, 1);
    gray->removeFromParent();
    stage.driver.step();
    stage.driver.tap({100, 100});
    EXPECT_EQ(below, 2);
}

TEST(Effects, FlameDecorationsFollowTheirGemAndGoWithIt) {
    BoardStage stage;
    stage.writeEffectFiles();
    auto effects = stage.attachEffects();
    stage.delegate.effects = &effects;
    // Four in row 3 by the player's gem: a flame gem at (3, 3), which then falls one row.
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {3, 4, "7"}, {2, 3, "7"}}));
    // Brings the 7 from (4, 3) to (3, 3), which completes columns 1 to 4 of row 3.
    stage.swap(4, 3, 3, 3);
    stage.driver.steps(12);
    DiamondSprite* flame = stage.at(3, 3);
    ASSERT_EQ(flame->getSpecialType(), FLAME_GEM);
    const auto& fires = flame->getFlameGemFireEffect();
    // The fires are children of the board and not of the gem, so they have to be moved along with
    // it; that is why positions are compared here and again after the fall.
    const int zOrders[] = {-1, 1, -2, 2};
    for (std::size_t i = 0; i < fires.size(); ++i) {
        ASSERT_NE(fires[i], nullptr) << i;
        EXPECT_EQ(fires[i]->getParent(), stage.board);
        EXPECT_EQ(fires[i]->getLocalZOrder(), zOrders[i]);
        EXPECT_EQ(fires[i]->getPosition(), flame->getPosition());
    }
    EXPECT_EQ(dynamic_cast<FlameGemFireBatch*>(fires[1])->getSpawnInterval(), 0.1f);
    engine::Node* firstFire = fires[0];
    // Keeps the node alive after the gem lets go of it, so that its parent can still be read at
    // the end; the release on the last line balances it.
    firstFire->retain();
    ASSERT_GE(stage.settle(), 0);
    // Settling may have set the gem off in a chain, so the position is checked only while it is
    // still a flame gem on the board.
    if (flame->getSpecialType() == FLAME_GEM && flame->getRow() >= 0) {
        for (engine::Node* fire : flame->getFlameGemFireEffect())
            EXPECT_EQ(fire->getPosition(), flame->getPosition());
    }
    // Fired, the gem goes back to the pool and its fires with it.
    if (flame->getSpecialType() == FLAME_GEM) {
        stage.board->destroyByDragBoost(flame);
        ASSERT_GE(stage.settle(), 0);
    }
    EXPECT_EQ(firstFire->getParent(), nullptr);
    firstFire->release();
}

TEST(Effects, BlastEffectsDimForASecondAndCleanUp) {
    BoardStage stage;
    stage.writeEffectFiles();
    auto effects = stage.attachEffects();
    stage.delegate.effects = &effects;
    stage.start(paintBoard({{3, 3, "1n"}}));
    stage.board->destroyByDragBoost(stage.at(3, 3));
    // The counter goes up when the screen is dimmed and must be back at 0 once the blast is over.
    EXPECT_EQ(stage.delegate.grayCounter, 1);
    EXPECT_EQ(childrenOf<LightningLayer>(stage.view).size(), 6u) << "three rows and three columns";
    // Just past the one second a blast lasts, so the bands must be gone and the dimming undone.
    stage.driver.advance(1.05);
    EXPECT_EQ(stage.delegate.grayCounter, 0);
    EXPECT_TRUE(childrenOf<LightningLayer>(stage.view).empty());
    EXPECT_EQ(stage.delegate.count("playFinishSuperNovaDestroyEffect"), 1u);
    EXPECT_EQ(stage.countSound("bombexplode.mp3"), 1u);
    ASSERT_GE(stage.settle(), 0);

    // A hyper cube's lightning tree sits above the dimmer for a second.
    stage.delegate.clear();
    // Turns an ordinary gem into a hyper cube in place, so no new board has to be painted.
    stage.at(5, 5)->setSpecialType(HYPER_CUBE);
    stage.board->destroyByDragBoost(stage.at(5, 5));
    auto layers = childrenOf<HyperCubeStepLayer>(stage.view);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getLocalZOrder(), DiamondEffects::BLAST_Z_ORDER);
    stage.driver.advance(1.05);
    EXPECT_TRUE(childrenOf<HyperCubeStepLayer>(stage.view).empty());
    EXPECT_EQ(stage.delegate.grayCounter, 0);
    ASSERT_GE(stage.settle(), 0);
    // Particles outlive the dimming, so they get two more seconds before the view is searched for
    // leftovers.
    stage.driver.advance(2);
    EXPECT_TRUE(childrenOf<engine::ParticleSystem>(stage.view).empty())
        << "bursts and rings remove themselves";
}

TEST(Effects, MissingEffectFilesDrawNothingAndNeverStopTheBoard) {
    BoardStage stage;  // no effect pictures or emitters written
    auto effects = stage.attachEffects();
    stage.delegate.effects = &effects;
    // Two of the other special gems lie right beside the one that is fired, so that its blast can
    // reach them.
    stage.start(paintBoard({{3, 3, "1f"}, {3, 4, "2s"}, {4, 3, "2n"}, {0, 0, "3h"}}));
    stage.board->destroyByDragBoost(stage.at(3, 3));
    ASSERT_GE(stage.settle(), 0);
    // A gem lost or returned twice for want of an effect would show up here.
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    // The log line proves that an effect was really attempted, so the empty view below is not just
    // a blast that never happened.
    EXPECT_GE(stage.driver.countLogLines("ExplodingRing.plist"), 1u);
    EXPECT_TRUE(childrenOf<engine::ParticleSystem>(stage.view).empty());
}
