/*
 * Checks skeleton posing on two levels: bone and slot values computed directly on a Skeleton, and
 * the quads a SkeletonAnimation node hands to the renderer. The fixture installs a recording
 * renderer, loads the hero data from a temporary resource folder and runs an empty scene. Node
 * tests then add a hero, step the driver and read the recorded draws, which hold the latest frame.
 * A bare Skeleton has no clock, so its tests reset the pose, apply a clip at a chosen time and
 * update the world transforms themselves, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "skeleton_test_support.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;
using skeleton_test::FixtureFolder;

namespace {

class SkeletonPoseTest : public ::testing::Test {
protected:
    // The order matters. The renderer goes in before the atlas and the data exist, because
    // swapping renderers drains the autorelease pool and would take objects that nobody has
    // retained yet.
    void SetUp() override {
        auto recording = std::make_unique<RecordingRenderer>();
        // The Director takes ownership on the next line, so the raw pointer has to be saved before
        // the move. It stays usable while this renderer is installed.
        renderer = recording.get();
        Director::getInstance()->setRenderer(std::move(recording));
        atlas = Atlas::createWithFile("hero.atlas");
        ASSERT_NE(atlas, nullptr);
        data = SkeletonData::createWithFile("hero.json", atlas);
        ASSERT_NE(data, nullptr);
        // Holds the data for the whole test, across the frames the driver steps. TearDown gives
        // this reference back.
        data->retain();
        scene = Scene::create();
        driver.run(scene);
    }
    // Runs even when an assertion stopped SetUp early, and data is still null if the atlas failed
    // to load, hence the check.
    void TearDown() override {
        if (data) data->release();
    }
    SkeletonAnimation* addHero(Vec2 position) {
        SkeletonAnimation* hero = SkeletonAnimation::createWithData(data);
        hero->setPosition(position);
        scene->addChild(hero);
        return hero;
    }

    // Members are built in this order and destroyed in reverse, so the driver is there before the
    // folder sets the resource roots and outlives the folder's teardown of FileUtils.
    HeadlessDriver driver;
    FixtureFolder folder;
    RecordingRenderer* renderer = nullptr;
    Atlas* atlas = nullptr;
    SkeletonData* data = nullptr;
    Scene* scene = nullptr;
};

// Compares a bone's world position and its rotation in degrees. World here means the skeleton's
// own space: a hero placed at (100, 50) still reports its arm at (0, 20). The trace adds the
// bone's name to a failure.
void expectBone(const Bone& bone, float x, float y, float rotation) {
    SCOPED_TRACE(bone.data->name);
    EXPECT_NEAR(bone.worldPosition().x, x, 1e-3);
    EXPECT_NEAR(bone.worldPosition().y, y, 1e-3);
    EXPECT_NEAR(bone.worldRotation(), rotation, 1e-3);
}

// A node drawing one untextured quad, to see where children land in the drawing order.
struct MarkerNode : Node {
    std::uint8_t mark = 0;
    // Maps the node's origin to world space and draws a unit square there, ignoring rotation and
    // scale. The mark travels in the red channel, so a test can tell from the first vertex which
    // marker a recorded draw came from.
    void draw(Renderer& renderer, const AffineTransform& toWorld) override {
        Vec2 p = toWorld.apply(Vec2());
        Color4B c{mark, 0, 0, 255};
        Vertex quad[4] = {{p.x, p.y, 0, 0, c},
                          {p.x + 1, p.y, 0, 0, c},
                          {p.x + 1, p.y + 1, 0, 0, c},
                          {p.x, p.y + 1, 0, 0, c}};
        renderer.drawQuad(0, quad, BlendFunc::ALPHA_PREMULTIPLIED);
    }
};

}  // namespace

TEST_F(SkeletonPoseTest, WorldTransformsOfTheSetupPoseAndThroughTheAnimation) {
    // A new skeleton is already in the setup pose with its world transforms computed, so the first
    // checks need no update call.
    Skeleton skeleton(data);
    expectBone(*skeleton.findBone("root"), 0, 0, 0);
    expectBone(*skeleton.findBone("arm"), 0, 20, 0);

    // The expected moves fit the ease 3t² − 2t³ over a distance of 12: at 0.25 that gives 0.15625
    // × 12 = 1.875, and at 0.75 it gives 0.84375 × 12 = 10.125.
    const SkeletonClip* wave = data->findAnimation("wave");
    struct Case {
        float time;
        float x, rotation;
    } cases[] = {
        {0, 0, 0},
        // Rotation eases linearly to 90 at the middle and back; the move follows its curve
        // (1.875 of 12 a quarter of the way, half at the middle).
        {0.25f, 1.875f, 45},
        {0.5f, 6, 90},
        {0.75f, 10.125f, 45},
        {1, 12, 0},
        {3, 12, 0},  // after the last key the last values hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Reset, apply, update: the reset keeps one case from leaking into the next, apply writes
        // the bones' local values, and the world values checked below follow from the update.
        skeleton.setBonesToSetupPose();
        wave->apply(skeleton, c.time);
        skeleton.updateWorldTransform();
        expectBone(*skeleton.findBone("arm"), c.x, 20, c.rotation);
        expectBone(*skeleton.findBone("root"), 0, 0, 0);
    }
}

// Uses a root that is turned and stretched along one axis, so that simply adding up angles would
// give the wrong answer. Root maps local (x, y) to (10 − y, 2x), which puts the child's origin (5,
// 0) at (10, 10). The child's world angle comes to about 106 degrees, not 90 + 30 = 120.
TEST_F(SkeletonPoseTest, ChildBonesComposeTheirParentsTransform) {
    SkeletonData* chain = SkeletonData::createWithJson(
        R"({"bones": [{"name": "root", "x": 10, "rotation": 90, "scaleX": 2},
                      {"name": "child", "parent": "root", "x": 5, "rotation": 30},
                      {"name": "tip", "parent": "child", "x": 4}]})",
        atlas, 1, "chain.json");
    ASSERT_NE(chain, nullptr);
    Skeleton skeleton(chain);
    expectBone(*skeleton.findBone("root"), 10, 0, 90);
    // 5 along root's x axis, which is turned up and stretched twice; the child's own x axis
    // (30 degrees) goes through root's stretch too, to (-0.5, 2 sin 60).
    expectBone(*skeleton.findBone("child"), 10, 10,
               std::atan2(2 * 0.8660254f, -0.5f) * 180 / 3.14159265f);
    EXPECT_NEAR(skeleton.findBone("root")->worldScaleX(), 2, 1e-5);
    // Four units along the child's stretched x axis (−0.5, 1.732) from (10, 10) lead to about (8,
    // 16.93).
    const Bone& tip = *skeleton.findBone("tip");
    // child's x axis: root's matrix (x up, doubled) applied to (cos 30, sin 30).
    EXPECT_NEAR(tip.worldPosition().x, 10 - 4 * 0.5f, 1e-4);
    EXPECT_NEAR(tip.worldPosition().y, 10 + 4 * 2 * 0.8660254f, 1e-4);
}

TEST_F(SkeletonPoseTest, SlotColourAndAttachmentKeys) {
    Skeleton skeleton(data);
    // The clip fades all the checked channels as 1 − 2t: 0.8 at 0.1 s, 0.5 at 0.25 s, 0 at 0.5 s.
    // The attachment is gone by 0.25 s and back at 0.5 s.
    const SkeletonClip* blink = data->findAnimation("blink");
    // The first argument is the slot index; the arm is slot 1, drawn after the body. Comparing
    // pointers below proves that the very same attachment returns, not an equal one.
    const RegionAttachment* arm = data->defaultSkin().find(1, "arm");
    struct Case {
        float time;
        float channel;
        const RegionAttachment* attachment;
    } cases[] = {
        {0.1f, 0.8f, arm},  // before the first attachment key the setup attachment stays
        {0.25f, 0.5f, nullptr},
        {0.5f, 0, arm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Without this, the attachment removed in one case would still be missing at the start of
        // the next.
        skeleton.setSlotsToSetupPose();
        blink->apply(skeleton, c.time);
        const Slot& slot = *skeleton.findSlot("arm");
        EXPECT_NEAR(slot.color.r, c.channel, 1e-5);
        EXPECT_NEAR(slot.color.a, c.channel, 1e-5);
        EXPECT_EQ(slot.attachment, c.attachment);
        EXPECT_EQ(skeleton.findSlot("body")->color, (Color4F{1, 1, 1, 1}));
    }
}

TEST_F(SkeletonPoseTest, NodeAppliesTheAnimationUnderTheFrameClock) {
    SkeletonAnimation* hero = addHero({100, 50});
    ASSERT_NE(hero->setAnimation(0, "wave", false), nullptr);
    // The driver steps 60 frames a second, so 30 steps make 0.5 s.
    driver.steps(30);  // half of the one-second animation
    expectBone(*hero->findBone("arm"), 6, 20, 90);
    EXPECT_NEAR(hero->getCurrent()->getTrackTime(), 0.5, 1e-6);
    driver.steps(30);
    expectBone(*hero->findBone("arm"), 12, 20, 0);
    // Played once: nothing is current any more and the last pose stays.
    EXPECT_EQ(hero->getCurrent(), nullptr);
    driver.steps(5);
    expectBone(*hero->findBone("arm"), 12, 20, 0);
    // Takes effect at once: the bone's world values are checked without stepping another frame.
    hero->setToSetupPose();
    expectBone(*hero->findBone("arm"), 0, 20, 0);
}

// The slot reset belongs to the start of an entry, not to each frame. If it ran every frame, the
// body emptied by hand below would come back.
TEST_F(SkeletonPoseTest, SlotsGoBackToSetupWhenAnEntryStartsAndKeepChangesMadeByHandMeanwhile) {
    SkeletonAnimation* hero = addHero({100, 50});
    hero->setAnimation(0, "blink", false);
    driver.steps(18);  // 0.3 s: the arm is hidden and fading
    // A reference into the hero's own slots, so the checks after the animation change see the
    // updated values.
    const Slot& arm = *hero->findSlot("arm");
    EXPECT_EQ(arm.attachment, nullptr);
    EXPECT_NEAR(arm.color.a, 0.4f, 1e-3);
    hero->setAnimation(0, "wave", true);
    // The new entry starts with the next frame, and that is when the slots blink had changed
    // return to setup.
    driver.step();
    EXPECT_EQ(arm.attachment, data->defaultSkin().find(1, "arm"));
    EXPECT_EQ(arm.color, (Color4F{1, 1, 1, 1}));
    // wave keys no slot: a slot emptied by hand stays empty while it plays.
    ASSERT_TRUE(hero->setAttachment("body", ""));
    driver.steps(10);
    EXPECT_EQ(hero->findSlot("body")->attachment, nullptr);
}

TEST_F(SkeletonPoseTest, DrawsEveryVisibleSlotAsAQuadInSlotOrderInOneBatch) {
    SkeletonAnimation* hero = addHero({100, 50});
    driver.step();
    // Both slots share page and blend, so their quads arrive as one draw of 8 vertices and 12
    // indices, the second quad's indices shifted by 4.
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_EQ(renderer->drawCallCount(), 1u);
    const engine::testing::RecordedDraw& draw = renderer->draws[0];
    EXPECT_EQ(draw.texture, atlas->pageTexture(0)->getHandle());
    EXPECT_EQ(draw.blend, BlendFunc::ALPHA_PREMULTIPLIED);
    ASSERT_EQ(draw.vertices.size(), 8u);
    EXPECT_EQ(draw.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Columns are x, y, u, v. The body is centred on x = 100, so it spans 92 to 108, and its 16 of
    // 64 page pixels give u up to 0.25. The arm is centred on y = 50 + 20, so it spans 66 to 74.
    // Its region is stored turned, so u changes with height and v along its length.
    const float expected[8][4] = {
        // body on the root: 16 x 32 standing on the origin
        {92, 50, 0, 1},
        {108, 50, 0.25f, 1},
        {108, 82, 0.25f, 0},
        {92, 82, 0, 0},
        // arm on its bone 20 up: 32 x 8 to the right
        {100, 66, 0.375f, 1},
        {132, 66, 0.375f, 0},
        {132, 74, 0.25f, 0},
        {100, 74, 0.25f, 1},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(draw.vertices[i].x, expected[i][0], 1e-4);
        EXPECT_NEAR(draw.vertices[i].y, expected[i][1], 1e-4);
        EXPECT_FLOAT_EQ(draw.vertices[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(draw.vertices[i].v, expected[i][3]);
        EXPECT_EQ(draw.vertices[i].color, (Color4B{255, 255, 255, 255}));
    }

    // A slot without an attachment draws nothing.
    EXPECT_TRUE(hero->setAttachment("arm", ""));
    driver.step();
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_EQ(renderer->draws[0].vertices.size(), 4u);
    // An attachment the skin does not offer and a slot that does not exist are both refused with
    // false, whereas the empty name used above is valid and clears the slot.
    EXPECT_FALSE(hero->setAttachment("arm", "arm-bent"));  // skipped mesh
    EXPECT_FALSE(hero->setAttachment("hat", "arm"));
    EXPECT_TRUE(hero->setAttachment("arm", "arm"));
}

TEST_F(SkeletonPoseTest, MirroringFlipsTheQuadsAroundTheNodePosition) {
    SkeletonAnimation* hero = addHero({100, 50});
    driver.step();
    // A copy, because the recorded draws are replaced by the frames stepped below.
    const std::vector<Vertex> upright = renderer->draws.at(0).vertices;
    struct Case {
        const char* what;
        bool flipX;
        float scaleX;
        bool mirrored;
    } cases[] = {
        {"skeleton flipped", true, 1, true},
        {"node scaled by -1", false, -1, true},
        {"both cancel out", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->setSkeletonFlippedX(c.flipX);
        hero->setScaleX(c.scaleX);
        driver.step();
        const std::vector<Vertex>& drawn = renderer->draws.at(0).vertices;
        ASSERT_EQ(drawn.size(), upright.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // Mirroring around x = 100 sends x to 200 − x, so 92 becomes 108. Vertices are
            // compared index by index with unchanged u, which shows the picture flips along with
            // the shape.
            EXPECT_NEAR(drawn[i].x, c.mirrored ? 200 - upright[i].x : upright[i].x, 1e-4) << i;
            EXPECT_NEAR(drawn[i].y, upright[i].y, 1e-4) << i;
            EXPECT_EQ(drawn[i].u, upright[i].u);
        }
    }
    hero->setScaleX(1);
    hero->setSkeletonFlippedX(false);
    hero->setSkeletonFlippedY(true);
    driver.step();
    // Vertex 2 of the body is its top right corner at y = 82, which is 32 above the node, so the
    // flip puts it at 18.
    EXPECT_NEAR(renderer->draws.at(0).vertices[2].y, 50 - 32,
                1e-4);  // body's top corner, mirrored down
}

TEST_F(SkeletonPoseTest, TintOpacityAndSlotColoursArePremultiplied) {
    SkeletonAnimation* hero = addHero({100, 50});
    hero->setColor(Color3B{255, 128, 0});
    hero->setOpacity(128);
    // No animation plays here, so nothing resets this colour before the frame is drawn.
    hero->findSlot("arm")->color = {1, 1, 1, 0.5f};
    driver.step();
    ASSERT_EQ(renderer->draws.at(0).vertices.size(), 8u);
    // body: opacity 128/255 times tint, premultiplied
    EXPECT_EQ(renderer->draws[0].vertices[0].color, (Color4B{128, 64, 0, 128}));
    // arm: half as opaque again
    EXPECT_EQ(renderer->draws[0].vertices[4].color, (Color4B{64, 32, 0, 64}));
    // At zero opacity the node submits no draws at all, rather than transparent quads.
    hero->setOpacity(0);
    driver.step();
    EXPECT_TRUE(renderer->draws.empty());
}

TEST_F(SkeletonPoseTest, DrawCallsSplitWhereThePageOrTheBlendChanges) {
    // The second page has the same pixels as the first, so a split can come from the texture
    // changing but not from the picture.
    Image* second = Image::createWithPixels(skeleton_test::heroPage(), false);
    ASSERT_TRUE(second->saveToFile(folder.path() + "/second.png"));
    Atlas* twoPages = Atlas::createWithText(
        "hero.png\nsize: 64, 32\na\n  xy: 0, 0\n  size: 4, 4\n\nsecond.png\nsize: 64, 32\nb\n  xy: "
        "0, 0\n  size: 4, 4\n",
        folder.path(), "two.atlas");
    ASSERT_NE(twoPages, nullptr);
    // Each case steps a frame, so the atlas needs its own reference until the last case is done.
    twoPages->retain();
    using Layers = std::vector<std::pair<std::string, std::string>>;  // region, blend per slot
    struct Case {
        const char* what;
        Layers slots;
        std::size_t draws;
    } cases[] = {
        {"one page", {{"a", "normal"}, {"a", "normal"}, {"a", "normal"}}, 1},
        {"pages alternate", {{"a", "normal"}, {"b", "normal"}, {"a", "normal"}}, 3},
        {"pages grouped", {{"a", "normal"}, {"a", "normal"}, {"b", "normal"}}, 2},
        {"blend changes", {{"a", "normal"}, {"a", "additive"}, {"a", "normal"}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string slots, skin;
        // Builds matching slot and skin entries named s0, s1, s2, each with a 4 x 4 region. The
        // comma goes before every entry but the first, which keeps the JSON valid.
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            const auto& [region, blend] = c.slots[i];
            std::string name = "s" + std::to_string(i), comma = i ? "," : "";
            slots += comma + R"({"name": ")" + name + R"(", "bone": "root", "attachment": ")" +
                     region + R"(", "blend": ")" + blend + R"("})";
            skin +=
                comma + R"(")" + name + R"(": {")" + region + R"(": {"width": 4, "height": 4}})";
        }
        std::string json = R"({"bones": [{"name": "root"}], "slots": [)" + slots +
                           R"(], "skins": {"default": {)" + skin + "}}}";
        SkeletonData* layered = SkeletonData::createWithJson(json, twoPages, 1, "layers.json");
        ASSERT_NE(layered, nullptr) << driver.logLines().back();
        SkeletonAnimation* node = SkeletonAnimation::createWithData(layered);
        scene->addChild(node);
        driver.step();
        EXPECT_EQ(renderer->draws.size(), c.draws);
        EXPECT_EQ(renderer->drawCallCount(), c.draws);
        std::size_t vertices = 0;
        for (const auto& draw : renderer->draws) vertices += draw.vertices.size();
        // Three slots of four vertices each: however the draws split, no quad may be lost or
        // repeated.
        EXPECT_EQ(vertices, 12u);
        // Otherwise this node's draws would be counted again in the next case.
        node->removeFromParent();
    }
    twoPages->release();
}

TEST_F(SkeletonPoseTest, ChildrenDrawBehindBelowZeroAndInFrontOtherwise) {
    SkeletonAnimation* hero = addHero({100, 50});
    auto* behind = new MarkerNode();
    behind->mark = 1;
    behind->autorelease();
    auto* front = new MarkerNode();
    front->mark = 2;
    front->autorelease();
    // Front is added before behind on purpose: the drawing order must come from the z order, not
    // from the order of adding. Zero already counts as in front.
    hero->addChild(front, 0);
    hero->addChild(behind, -1);
    driver.step();
    ASSERT_EQ(renderer->draws.size(), 3u);
    EXPECT_EQ(renderer->draws[0].vertices[0].color.r, 1);
    EXPECT_EQ(renderer->draws[1].texture, atlas->pageTexture(0)->getHandle());
    EXPECT_EQ(renderer->draws[2].vertices[0].color.r, 2);
    // Children sit in the skeleton's space.
    EXPECT_NEAR(renderer->draws[2].vertices[0].x, 100, 1e-4);
}
