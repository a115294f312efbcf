// The quads emitters draw for a fixed cosmetic seed, as recorded: changes to how particles are
// simulated and drawn must keep every emitted shape.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "particle_test_support.h"

using engine::ParticleSystem;
using engine::Vec2;
using engine::Vertex;

namespace {

// What the quads of one frame add up to.
struct Shapes {
    int quads = 0;
    // These are sums, not averages: 9716.940 over the 60 quads of the first case is about 161.9,
    // close to the emitter's x of 160.
    double x = 0, y = 0;    // centres
    double edges = 0;       // bottom edge lengths
    double ex = 0, ey = 0;  // bottom edges as vectors: how the quads turn
    long colour = 0;        // every channel of every corner
};

// Walks each draw's vertices in groups of four, one quad per group. Testing i + 3 < size stops
// before an incomplete last group and also handles an empty list, where an unsigned size - 3 would
// wrap round.
Shapes measure(const engine::testing::RecordingRenderer& renderer) {
    Shapes shapes;
    for (const auto& draw : renderer.draws)
        for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            const Vertex* q = &draw.vertices[i];
            Vec2 centre = particles_test::quadCentre(q);
            // Runs from corner 0 to corner 1, so an unturned quad gives (width, 0). Its length
            // then equals its x part and y stays 0, which is why the cases without turning expect
            // edges equal to ex and ey of 0.
            Vec2 bottom(q[1].x - q[0].x, q[1].y - q[0].y);
            ++shapes.quads;
            shapes.x += centre.x;
            shapes.y += centre.y;
            // The length ignores rotation, while the signed parts summed below cancel out as quads
            // turn: the spinning case keeps 360.771 here but reaches only 119.761 in ex.
            shapes.edges += bottom.length();
            shapes.ex += bottom.x;
            shapes.ey += bottom.y;
            for (int k = 0; k < 4; ++k)
                shapes.colour += q[k].color.r + q[k].color.g + q[k].color.b + q[k].color.a;
        }
    return shapes;
}

struct ShapeCase {
    const char* what;
    // Runs after common(), so a setter called here replaces the shared value.
    std::function<void(ParticleSystem&)> configure;
    Shapes expected;
};

// The base that each case builds on. No case changes the sizes, so the edge sums agree across the
// table to within 0.001.
void common(ParticleSystem& s) {
    s.setLife(0.8f);
    s.setLifeVar(0.3f);
    s.setEmissionRate(120);
    s.setStartSize(8);
    s.setStartSizeVar(3);
    s.setEndSize(2);
    s.setEndSizeVar(1);
    s.setStartColor({1, 0.6f, 0.2f, 1});
    s.setStartColorVar({0, 0.3f, 0.2f, 0.2f});
    s.setEndColor({0.2f, 0.1f, 0.8f, 0});
    s.setEndColorVar({0.1f, 0.1f, 0.1f, 0});
    s.setAngleVar(180);
    s.setPosVar({6, 4});
}

const ShapeCase SHAPE_CASES[] = {
    {"gravity burst, not turning",
     [](ParticleSystem& s) {
         s.setSpeed(60);
         s.setSpeedVar(20);
         s.setGravity({0, -50});
         s.setRadialAccel(-20);
         s.setTangentialAccel(15);
         s.setTangentialAccelVar(5);
     },
     {60, 9716.940, 17036.128, 360.771, 360.771, 0.000, 97940}},
    {"spinning sparks",
     [](ParticleSystem& s) {
         s.setSpeed(40);
         s.setStartSpin(10);
         s.setStartSpinVar(30);
         s.setEndSpin(200);
         s.setEndSpinVar(60);
         // Tint and opacity bring the colour sum down to 67744, where the other cases have 97940.
         s.setColor({255, 200, 100});
         s.setOpacity(200);
     },
     {60, 9719.116, 17106.638, 360.771, 119.761, -243.543, 67744}},
    {"turned to their direction",
     [](ParticleSystem& s) {
         s.setSpeed(50);
         s.setSpeedVar(10);
         s.setRotationIsDir(true);
     },
     {60, 9723.526, 17138.217, 360.771, 13.875, 7.687, 97940}},
    {"circling the emitter",
     [](ParticleSystem& s) {
         s.setEmitterMode(ParticleSystem::Mode::RADIUS);
         s.setStartRadius(30);
         s.setStartRadiusVar(5);
         s.setEndRadius(5);
         s.setRotatePerSecond(90);
         s.setRotatePerSecondVar(30);
     },
     {60, 9588.668, 17154.096, 360.772, 360.772, 0.000, 97940}},
    {"circling fast and growing",
     [](ParticleSystem& s) {
         s.setEmitterMode(ParticleSystem::Mode::RADIUS);
         s.setStartRadius(5);
         s.setEndRadius(60);
         s.setEndRadiusVar(10);
         s.setRotatePerSecond(-900);
         s.setRotatePerSecondVar(200);
     },
     {60, 9725.703, 17080.541, 360.772, 360.772, 0.000, 97940}},
};

}  // namespace

TEST(ParticleShapes, EmittedShapesForASeedStayAsRecorded) {
    for (const ShapeCase& c : SHAPE_CASES) {
        SCOPED_TRACE(c.what);
        engine::testing::HeadlessDriver driver;
        auto recorder = std::make_unique<engine::testing::RecordingRenderer>();
        // Ownership moves to the director on the next line, so this plain pointer is what the test
        // reads the draws through afterwards.
        engine::testing::RecordingRenderer* renderer = recorder.get();
        engine::Director::getInstance()->setRenderer(std::move(recorder));
        // The capacity of 100 stays above the 60 quads that each case expects, so the count is not
        // simply the limit.
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
        common(*system);
        c.configure(*system);
        system->setPosition(160, 284);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(system);
        // Seeded anew for each case, right before the scene runs, so the numbers drawn do not
        // depend on earlier cases or on the set-up above.
        engine::RandomSource::cosmetic().seed(7);
        driver.run(scene);
        driver.steps(30);
        Shapes got = measure(*renderer);
        const Shapes& want = c.expected;
        // The count and the colour sum are integers and must match exactly; the float sums get a
        // tolerance of 0.01 for rounding.
        EXPECT_EQ(got.quads, want.quads);
        EXPECT_NEAR(got.x, want.x, 0.01);
        EXPECT_NEAR(got.y, want.y, 0.01);
        EXPECT_NEAR(got.edges, want.edges, 0.01);
        EXPECT_NEAR(got.ex, want.ex, 0.01);
        EXPECT_NEAR(got.ey, want.ey, 0.01);
        EXPECT_EQ(got.colour, want.colour);
    }
}
