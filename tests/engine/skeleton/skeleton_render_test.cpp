#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/headless_driver.h"
#include "skeleton_test_support.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using namespace skeleton_test;

namespace {

constexpr Vec2 ORIGIN{160, 200};

// The frame pixel under a point of the skeleton's space (design 320 x 568 shown at 2x, y up).
Color4B at(const PixelBuffer& pixels, float x, float y) {
    return pixels.at(static_cast<int>((ORIGIN.x + x) * 2),
                     pixels.height - 1 - static_cast<int>((ORIGIN.y + y) * 2));
}

}  // namespace

TEST(SkeletonRender, SetupPoseAndHalfWayDifferOnlyWhereTheArmMoves) {
    HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing())
        << (driver.logLines().empty() ? "" : driver.logLines().back());
    FixtureFolder folder;
    Scene* scene = Scene::create();
    SkeletonAnimation* hero = SkeletonAnimation::createWithFile("hero.json", "hero.atlas");
    ASSERT_NE(hero, nullptr) << (driver.logLines().empty() ? "" : driver.logLines().back());
    hero->setPosition(ORIGIN);
    scene->addChild(hero);
    driver.run(scene);

    PixelBuffer setup = driver.drawFrame();
    ASSERT_EQ(setup.width, 640);
    // The body stands on the origin; the arm points right from 20 up, its picture upright
    // although the atlas stores it turned.
    EXPECT_EQ(at(setup, -4, 8), RED);
    EXPECT_EQ(at(setup, 12, 22), GREEN);
    EXPECT_EQ(at(setup, 28, 22), BLUE);
    EXPECT_EQ(at(setup, 12, 18), YELLOW);
    EXPECT_EQ(at(setup, 28, 18), MAGENTA);
    EXPECT_EQ(at(setup, 5, 40), BLACK);

    hero->setAnimation(0, "wave", false);
    driver.steps(29);
    PixelBuffer half = driver.drawFrame();  // 30 frames: half of the animation
    // Half-way the arm has moved 6 right and turned a quarter counter-clockwise: it points up.
    EXPECT_EQ(at(half, 28, 22), BLACK);
    EXPECT_EQ(at(half, 12, 22), BLACK);
    EXPECT_EQ(at(half, 5, 28), GREEN);
    EXPECT_EQ(at(half, 5, 40), BLUE);
    EXPECT_EQ(at(half, 7, 40), MAGENTA);

    // Where nothing moves, the frames agree pixel for pixel: the body below the arm, and the
    // empty screen beside it.
    int differing = 0;
    for (float y = 1; y < 15; y += 0.5f)
        for (float x = -7.5f; x < 7.5f; x += 0.5f) differing += at(setup, x, y) != at(half, x, y);
    for (float y = -40; y < 80; y += 0.5f)
        for (float x = 50; x < 70; x += 0.5f) differing += at(setup, x, y) != at(half, x, y);
    EXPECT_EQ(differing, 0);
}
