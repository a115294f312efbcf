/*
 * Draws one emitter with the real renderer and samples single pixels of the finished frame. The
 * system emits still red particles for half a second, then one point at the emitter must be red
 * and two points away from it must keep the black background.
 */
#include <gtest/gtest.h>

#include "engine/graphics/texture_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "particle_test_support.h"

using engine::Color4B;
using engine::Director;
using engine::ParticleSystem;
using engine::PixelBuffer;
using engine::Scene;
using engine::testing::HeadlessDriver;

namespace {

// The frame pixel under a design point (design 320 x 568 shown at 2x, y up).
Color4B at(const PixelBuffer& pixels, float x, float y) {
    // Doubles the design point and flips y, because pixel rows count from the top. In a frame 1136
    // high, (80, 400) becomes column 160 and row 1136 - 1 - 800 = 335.
    return pixels.at(static_cast<int>(x * 2), pixels.height - 1 - static_cast<int>(y * 2));
}

}  // namespace

TEST(ParticlePixels, AnEmitterPaintsItsParticlesAroundItsPositionOnly) {
    HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing())
        << (driver.logLines().empty() ? "" : driver.logLines().back());
    particles_test::ResourceRoot root;
    root.picture("dot.png", 8, 8, {255, 255, 255, 255});

    ParticleSystem* system = ParticleSystem::createWithTotalParticles(40);
    system->setTexture(Director::getInstance()->getTextureCache()->addImage("dot.png"));
    system->setLife(2);
    system->setEmissionRate(40);
    system->setStartSize(12);
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setPosVar({3, 3});
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({1, 0, 0, 1});
    system->setPosition(80, 400);
    Scene* scene = Scene::create();
    scene->addChild(system);
    driver.run(scene);
    driver.advance(0.5);

    PixelBuffer frame = driver.drawFrame();
    ASSERT_EQ(frame.width, 640);
    EXPECT_EQ(at(frame, 80, 400), (Color4B{255, 0, 0, 255}));
    // This point is 20 units below the emitter, while particles reach about 12 / 2 + 3 = 9.
    EXPECT_EQ(at(frame, 80, 380), (Color4B{0, 0, 0, 255}));  // beyond size / 2 + spread
    EXPECT_EQ(at(frame, 240, 150), (Color4B{0, 0, 0, 255}));
}
