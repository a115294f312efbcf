/*
 * Runs particle systems under a headless driver and checks emission, motion, appearance, random
 * draws and batching. A Bench sets up the driver and a recording renderer, show() puts a node into
 * a running scene, and stepping the driver then updates the systems and records what they draw.
 * Counts and states are read from the systems, while positions, colours and texture coordinates
 * come from the recorded quads. Expected values are worked out from rate, life and elapsed time,
 * with tolerances that leave room for frame steps.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/random.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/particles/particle_batch_node.h"
#include "engine/particles/particle_examples.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "particle_test_support.h"

using engine::BlendFactor;
using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Node;
using engine::ParticleSystem;
using engine::RandomSource;
using engine::Scene;
using engine::Vec2;
using engine::Vertex;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;
using particles_test::quadCentres;

namespace {

constexpr Vec2 CENTRE{160, 284};

// The director takes ownership, so the returned pointer is a borrowed view that is good only while
// this renderer stays installed.
RecordingRenderer* installRecorder() {
    auto recorder = std::make_unique<RecordingRenderer>();
    RecordingRenderer* raw = recorder.get();
    Director::getInstance()->setRenderer(std::move(recorder));
    return raw;
}

// A fresh driver with a recording renderer, installed before anything else is made (installing
// a renderer drains the autorelease pool, and textures belong to the renderer that made them).
struct Bench {
    // Members are initialised in the order declared, so the driver exists before installRecorder
    // reaches for the director. Swapping these two lines would reverse that.
    HeadlessDriver driver;
    RecordingRenderer* recorder = installRecorder();

    // Runs a scene holding `child` at `position`.
    RecordingRenderer* show(Node* child, Vec2 position = CENTRE) {
        Scene* scene = Scene::create();
        child->setPosition(position);
        scene->addChild(child);
        driver.run(scene);
        return recorder;
    }
};

// One particle that lives `life` seconds, emitted on the first frame, at rest, white, 10 units.
ParticleSystem* singleParticle(float life) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
    system->setLife(life);
    // At 1000 a second a particle is due within the first millisecond, and the capacity of one
    // stops a second from joining it while it lives.
    system->setEmissionRate(1000);
    system->setStartSize(10);
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    return system;
}

float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

}  // namespace

// Emission lasts 0.5 s and a particle 0.3 s, so the last one dies at about 0.8 s. The checks at
// 0.4, 0.6, 0.7 and 0.85 s therefore see a steady system, a stopped one, a shrinking one and an
// empty one that has left its parent.
TEST(ParticleSystem, OneShotSystemEmitsThenStopsAndRemovesItselfWhenTheLastParticleDies) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
    system->setDuration(0.5f);
    system->setLife(0.3f);
    system->setEmissionRate(100);
    system->setAutoRemoveOnFinish(true);
    // Held by the test because removal from the scene drops the parent's reference, and the system
    // is still read afterwards. The release at the end balances this.
    system->retain();
    bench.show(system);
    // Taken while the system is still attached, since its parent is null once it has removed
    // itself.
    Node* scene = system->getParent();

    driver.advance(0.4);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(system->getParticleCount(), 30, 2);  // rate x life once steady
    driver.advance(0.2);                             // 0.6 s: the duration is over
    EXPECT_FALSE(system->isActive());
    int afterStop = system->getParticleCount();
    EXPECT_GT(afterStop, 0);
    EXPECT_EQ(system->getParent(), scene);
    driver.advance(0.1);
    EXPECT_LT(system->getParticleCount(), afterStop);  // dying, none new
    driver.advance(0.15);                              // past duration + life
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    system->release();
}

TEST(ParticleSystem, FinishedSystemWithoutAutoRemoveStaysAndResetStartsItAgain) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
    system->setDuration(0.2f);
    system->setLife(0.2f);
    system->setEmissionRate(100);
    bench.show(system);
    // Well past the 0.2 s of emission plus 0.2 s of life, so the system has run dry but must still
    // be in the scene.
    driver.advance(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    ASSERT_NE(system->getParent(), nullptr);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    driver.advance(0.1);
    EXPECT_GT(system->getParticleCount(), 0);
    system->stopSystem();
    int stopped = system->getParticleCount();
    // One frame may be too short for a particle to die, so the count may stay equal, but it must
    // not grow after the stop.
    driver.step();
    EXPECT_LE(system->getParticleCount(), stopped);
    driver.advance(0.25);
    EXPECT_EQ(system->getParticleCount(), 0);
}

// The steady count is the smaller of rate x life and the capacity. Both cases give 100 x 2 = 200:
// with room for 500 the system settles there without being full, while with room for 120 it stays
// at the cap.
TEST(ParticleSystem, EndlessSystemKeepsASteadyCountNearRateTimesLife) {
    struct Case {
        int total;
        float rate, life;
        int expected;
        bool full;
    } cases[] = {{500, 100, 2, 200, false}, {120, 100, 2, 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Bench bench;
        HeadlessDriver& driver = bench.driver;
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(c.total);
        system->setLife(c.life);
        system->setEmissionRate(c.rate);
        bench.show(system);
        // Longer than the 2 s life, so deaths already balance births when sampling begins.
        driver.advance(3);
        // Sampled over 30 successive frames, so a count that swings around the right value would
        // be caught too.
        for (int i = 0; i < 30; ++i) {
            driver.step();
            EXPECT_NEAR(system->getParticleCount(), c.expected, 3);
        }
        EXPECT_TRUE(system->isActive());
        EXPECT_EQ(system->isFull(), c.full);
    }
}

// Each case changes a few settings on one resting particle and compares its offset after a second
// with the motion formula. Particles leave to the right unless an angle is set, so gravity gives x
// = 50 and y = -100 / 2 = -50. Radial acceleration gives 50 + 100 / 2 = 100 along x.
TEST(ParticleSystem, ParticlesMoveAsGravityModeSays) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem*)> setUp;
        Vec2 expectedAfterOneSecond;  // from the emitter
    } cases[] = {
        {"speed along the angle",
         [](ParticleSystem* s) {
             s->setSpeed(50);
             s->setAngle(90);
         },
         {0, 50}},
        {"gravity",
         [](ParticleSystem* s) {
             s->setSpeed(50);
             s->setGravity({0, -100});
         },
         {50, -50}},
        {"radial acceleration pushes away from the emitter",
         [](ParticleSystem* s) {
             // The speed is needed to move the particle off the emitter, since at the emitter
             // itself there is no outward direction to accelerate along.
             s->setSpeed(50);
             s->setRadialAccel(100);
         },
         {100, 0}},
        {"source position offsets the start",
         [](ParticleSystem* s) {
             s->setSourcePosition({-20, 10});
         },
         {-20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        HeadlessDriver& driver = bench.driver;
        ParticleSystem* system = singleParticle(5);
        c.setUp(system);
        RecordingRenderer* recorder = bench.show(system);
        driver.advance(1);
        std::vector<Vec2> centres = quadCentres(*recorder);
        ASSERT_EQ(centres.size(), 1u);
        Vec2 offset = centres[0] - CENTRE;
        // The tolerance allows for motion being summed frame by frame and not computed exactly.
        EXPECT_NEAR(offset.x, c.expectedAfterOneSecond.x, 1.5);
        EXPECT_NEAR(offset.y, c.expectedAfterOneSecond.y, 1.5);
    }
}

// A particle leaving to the right has its counterclockwise direction pointing up, so it must gain
// height while still being right of the emitter. Only the sense of the turn is checked, not the
// exact curve.
TEST(ParticleSystem, TangentialAccelerationTurnsParticlesCounterClockwise) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    ParticleSystem* system = singleParticle(5);
    system->setSpeed(60);
    system->setTangentialAccel(200);
    RecordingRenderer* recorder = bench.show(system);
    driver.advance(0.5);
    std::vector<Vec2> centres = quadCentres(*recorder);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_GT(centres[0].x, CENTRE.x);
    EXPECT_GT(centres[0].y - CENTRE.y, 5);  // bent upwards from a rightward start
}

TEST(ParticleSystem, ColourSizeAndSpinAreInterpolatedOverEachParticlesLife) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    ParticleSystem* system = singleParticle(1);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setStartSize(10);
    system->setEndSize(30);
    system->setStartSpin(0);
    system->setEndSpin(90);
    RecordingRenderer* recorder = bench.show(system);
    driver.advance(0.5);  // the particle is half way through its life
    // A single entry after many frames shows that the recorder holds just the latest frame, here
    // the one quad of the one particle.
    ASSERT_EQ(recorder->draws.size(), 1u);
    const std::vector<Vertex>& q = recorder->draws[0].vertices;
    ASSERT_EQ(q.size(), 4u);
    // Premultiplied half red, half blue, half transparent.
    EXPECT_NEAR(q[0].color.r, 64, 3);
    // Half way, red, blue and alpha are each 0.5. Multiplying the colour by alpha gives 0.25, or
    // about 64 of 255, while alpha itself is about 128.
    EXPECT_EQ(q[0].color.g, 0);
    EXPECT_NEAR(q[0].color.b, 64, 3);
    EXPECT_NEAR(q[0].color.a, 128, 3);
    // The first two vertices are the bottom left and bottom right corners, so their difference
    // gives both size and rotation. The length is half way from 10 to 30, which is 20.
    Vec2 bottom(q[1].x - q[0].x, q[1].y - q[0].y);
    EXPECT_NEAR(bottom.length(), 20, 0.5);
    // 45 degrees clockwise: the bottom edge points down to the right.
    EXPECT_NEAR(std::atan2(bottom.y, bottom.x) * 180 / 3.14159265f, -45, 1);
    // Each quad shows the whole texture, v = 0 at the top.
    EXPECT_EQ(q[0].u, 0);
    EXPECT_EQ(q[0].v, 1);
    EXPECT_EQ(q[2].u, 1);
    EXPECT_EQ(q[2].v, 0);
}

// The end radius marker keeps a particle at the radius it was born with, so the circle stays exact
// while particles rotate. The full angle spread puts them all around the emitter, and a changed
// start radius must show in particles emitted afterwards.
TEST(ParticleSystem, RadiusModeStartRadiusPlacesNewParticles) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(200);
    system->setEmitterMode(ParticleSystem::Mode::RADIUS);
    system->setLife(0.5f);
    system->setEmissionRate(100);
    system->setAngleVar(180);
    system->setRotatePerSecond(90);
    system->setStartSize(4);
    system->setStartRadius(100);
    system->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
    RecordingRenderer* recorder = bench.show(system);
    driver.advance(0.6);
    std::vector<Vec2> centres = quadCentres(*recorder);
    ASSERT_FALSE(centres.empty());
    for (Vec2 c : centres) EXPECT_NEAR(distance(c, CENTRE), 100, 0.05);

    system->setStartRadius(40);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 40);
    // Emission goes on during this time, so the quads found now were all born with the radius of
    // 40.
    driver.advance(0.6);  // every particle from before has died
    centres = quadCentres(*recorder);
    ASSERT_FALSE(centres.empty());
    for (Vec2 c : centres) EXPECT_NEAR(distance(c, CENTRE), 40, 0.05);
}

TEST(ParticleSystem, RadiusModeRadiusMovesFromStartToEndOverTheLife) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    ParticleSystem* one = singleParticle(1);
    one->setEmitterMode(ParticleSystem::Mode::RADIUS);
    one->setStartRadius(100);
    one->setEndRadius(20);
    one->setRotatePerSecond(120);
    RecordingRenderer* recorder = bench.show(one);
    driver.advance(0.5);  // half way through its life
    std::vector<Vec2> centres = quadCentres(*recorder);
    ASSERT_EQ(centres.size(), 1u);
    // Half way from 100 to 20 is 60. The radius shrinks by 80 units a second, so 1.5 units allow
    // for just under 0.02 s of difference in timing.
    EXPECT_NEAR(distance(centres[0], CENTRE), 60, 1.5);
}

// One resting particle is emitted at (100, 100), then the emitter moves by (50, 0) inside its
// parent and the parent moves up by 30. Since the particle has no motion of its own, its new place
// shows which of the two moves it followed: neither, the parent's, or both, which gives (150,
// 130).
TEST(ParticleSystem, PositionTypeDecidesWhetherParticlesFollowTheEmitterAndItsParent) {
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 expected;  // the particle's world position after the moves
    } cases[] = {
        {ParticleSystem::PositionType::FREE, {100, 100}},      // stays where emitted
        {ParticleSystem::PositionType::RELATIVE, {100, 130}},  // follows the parent only
        {ParticleSystem::PositionType::GROUPED, {150, 130}},   // follows the emitter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Bench bench;
        HeadlessDriver& driver = bench.driver;
        Node* holder = Node::create();
        ParticleSystem* system = singleParticle(10);
        system->setPositionType(c.type);
        holder->addChild(system);
        RecordingRenderer* recorder = bench.show(holder, {100, 100});
        // The particle must be born before the moves, or it would simply be emitted at the new
        // place and the three types would look alike.
        driver.step();
        ASSERT_EQ(quadCentres(*recorder).size(), 1u);
        system->setPosition(50, 0);
        holder->setPosition(100, 130);
        driver.step();
        std::vector<Vec2> centres = quadCentres(*recorder);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, c.expected.x, 1e-3);
        EXPECT_NEAR(centres[0].y, c.expected.y, 1e-3);
    }
}

// Compares a run without particles to two runs with them. The comparisons hold only if each new
// Bench starts both random sources from the same seeds, so that any difference comes from the
// particles drawing numbers.
TEST(ParticleSystem, RunsOnTheCosmeticSourceOnlyAndRepeatsUnderTheSameSeeds) {
    auto run = [](bool withParticles, std::vector<std::int32_t>& gameplay,
                  std::vector<Vertex>& last) {
        Bench bench;
        HeadlessDriver& driver = bench.driver;
        Node* holder = Node::create();
        if (withParticles) {
            ParticleSystem* system = ParticleSystem::createWithTotalParticles(50);
            system->setLife(1);
            system->setLifeVar(0.5f);
            system->setEmissionRate(40);
            system->setSpeed(30);
            system->setSpeedVar(20);
            system->setAngleVar(180);
            system->setStartSize(8);
            system->setStartSizeVar(4);
            holder->addChild(system);
        }
        RecordingRenderer* recorder = bench.show(holder);
        for (int frame = 0; frame < 60; ++frame) {
            // One gameplay number is taken before each frame, so a single extra draw by the
            // particles would shift the values that follow and break the match with the quiet run.
            gameplay.push_back(RandomSource::gameplay().next());
            driver.step();
        }
        // The run without particles draws nothing, so its vertex list stays empty.
        if (!recorder->draws.empty()) last = recorder->draws[0].vertices;
        // The next cosmetic value depends on how many were drawn before it, which makes it a cheap
        // sign of whether that source was used.
        return RandomSource::cosmetic().next();
    };
    std::vector<std::int32_t> quiet, busy, busyAgain;
    std::vector<Vertex> none, drawn, drawnAgain;
    std::int32_t cosmeticQuiet = run(false, quiet, none);
    std::int32_t cosmeticBusy = run(true, busy, drawn);
    run(true, busyAgain, drawnAgain);

    EXPECT_EQ(busy, quiet);                  // gameplay draws never move
    EXPECT_NE(cosmeticBusy, cosmeticQuiet);  // the particles drew from the cosmetic source
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(drawn.size(), drawnAgain.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Compared exactly, without a tolerance, because the same seeds and the same frame steps
        // must repeat the same arithmetic.
        EXPECT_EQ(drawn[i].x, drawnAgain[i].x);
        EXPECT_EQ(drawn[i].y, drawnAgain[i].y);
    }
}

TEST(ParticleSystem, DrawsOneCallOfFourVerticesPerLiveParticle) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    RecordingRenderer* recorder = bench.recorder;
    particles_test::ResourceRoot root;
    root.picture("spark.png", 4, 4);
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(300);
    system->setLife(1);
    system->setEmissionRate(150);
    system->setStartSize(6);
    system->setStartColor({1, 1, 1, 0.5f});
    system->setEndColor({1, 1, 1, 0.5f});
    engine::Texture2D* texture = Director::getInstance()->getTextureCache()->addImage("spark.png");
    ASSERT_NE(texture, nullptr);
    system->setTexture(texture);
    system->setBlendAdditive(true);
    bench.show(system);

    EXPECT_TRUE(recorder->draws.empty());  // nothing alive yet: nothing drawn
    driver.advance(0.5);
    ASSERT_GT(system->getParticleCount(), 0);
    ASSERT_EQ(recorder->draws.size(), 1u);
    const auto& draw = recorder->draws[0];
    EXPECT_EQ(draw.vertices.size(), 4u * system->getParticleCount());
    // A quad is two triangles that share four vertices, hence six indices for each particle.
    EXPECT_EQ(draw.indices.size(), 6u * system->getParticleCount());
    EXPECT_EQ(draw.texture, texture->getHandle());
    // Additive on premultiplied colours: source factor one.
    EXPECT_EQ(draw.blend.src, BlendFactor::One);
    EXPECT_EQ(draw.blend.dst, BlendFactor::One);
    // White at half alpha is multiplied by 0.5 before drawing, so all four channels become about
    // 128.
    EXPECT_EQ(draw.vertices[0].color, (Color4B{128, 128, 128, 128}));
    EXPECT_EQ(recorder->drawCallCount(), 1u);
}

TEST(ParticleBatchNode, HoldsSystemsThatDrawInOneMergedCallAndRejectsAMissingPicture) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    RecordingRenderer* recorder = bench.recorder;
    particles_test::ResourceRoot root;
    root.picture("lava.png", 4, 4);
    EXPECT_EQ(engine::ParticleBatchNode::create("nothing.png", 500), nullptr);
    EXPECT_EQ(driver.countLogLines("nothing.png"), 1u);

    engine::ParticleBatchNode* batch = engine::ParticleBatchNode::create("lava.png", 500);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 500);
    for (int i = 0; i < 2; ++i) {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(20);
        system->setLife(1);
        system->setEmissionRate(20);
        system->setStartSize(5);
        // Both systems use the batch's own texture, so nothing in their texture state prevents
        // their quads from being merged.
        system->setTexture(batch->getTexture());
        system->setPosition(i * 50.0f, 0);
        batch->addChild(system);
    }
    bench.show(batch);
    driver.advance(0.5);
    // The recorder lists the two submissions separately, one for each system, while the call count
    // shows them merged into one.
    EXPECT_EQ(recorder->draws.size(), 2u);
    EXPECT_EQ(recorder->drawCallCount(), 1u);
}

TEST(ParticleFlower, IsAnEndlessAdditiveBurstThatPullsParticlesBack) {
    Bench bench;
    HeadlessDriver& driver = bench.driver;
    engine::ParticleFlower* flower = engine::ParticleFlower::createWithTotalParticles(30);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->getTotalParticles(), 30);
    EXPECT_EQ(flower->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(flower->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_LT(flower->getRadialAccel(), 0);
    EXPECT_TRUE(flower->isBlendAdditive());
    // Capacity over life, so at this rate the 30 places are refilled about as fast as particles
    // die.
    EXPECT_FLOAT_EQ(flower->getEmissionRate(), 30 / flower->getLife());
    RecordingRenderer* recorder = bench.show(flower);
    driver.advance(10);
    EXPECT_TRUE(flower->isActive());
    EXPECT_GT(flower->getParticleCount(), 20);
    // The inward pull must keep particles within 200 units even after ten seconds.
    for (Vec2 c : quadCentres(*recorder)) EXPECT_LT(distance(c, CENTRE), 200);
}
