/*
 * Loads skeletons from JSON files and inline text against an atlas and compares what comes out
 * with numbers worked out by hand: bones, slots, region corners, clips, events and curves. The
 * fixture puts a headless driver, a folder of test files, a recording renderer and the hero atlas
 * in place before each of its cases. Log lines collected by the driver are the second result:
 * loading the two hero files leaves none, while a refused load must leave exactly one that names
 * the cause. withRoot wraps extra JSON in a valid skeleton, so a case shows just the part it is
 * about.
 */
#include "engine/skeleton/skeleton_data.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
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

class SkeletonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the atlas is loaded, so whatever that asks of a renderer goes to the
        // recording one. The driver and the folder are members and already exist when SetUp runs.
        Director::getInstance()->setRenderer(std::make_unique<RecordingRenderer>());
        atlas = Atlas::createWithFile("hero.atlas");
        ASSERT_NE(atlas, nullptr);
    }
    std::string lastLine() const {
        return driver.logLines().empty() ? "" : driver.logLines().back();
    }

    HeadlessDriver driver;
    FixtureFolder folder;
    Atlas* atlas = nullptr;
};

// The expected list sets how many floats are read, and actual carries no length, so it must point
// to at least that many.
void expectFloats(const float* actual, std::initializer_list<float> expected) {
    int i = 0;
    for (float e : expected) {
        EXPECT_NEAR(actual[i], e, 1e-4) << "at " << i;
        ++i;
    }
}

// A minimal skeleton around `extra` members (bones, slots and skins given).
std::string withRoot(const std::string& extra) {
    // The comma goes in only with extra text, because JSON allows none before the closing brace.
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
              "skins": {"default": {"body": {"body": {"width": 16, "height": 32}}}})" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace

TEST_F(SkeletonDataTest, ReadsBonesSlotsRegionAttachmentsEventsAndAnimations) {
    // Both files have to give the same data, so one set of numbers serves for each.
    for (const char* file : {"hero.json", "hero_newer.json"}) {
        SCOPED_TRACE(file);
        SkeletonData* data = SkeletonData::createWithFile(file, atlas);
        ASSERT_NE(data, nullptr) << lastLine();
        EXPECT_EQ(data->getAtlas(), atlas);
        EXPECT_FLOAT_EQ(data->getWidth(), 40);

        ASSERT_EQ(data->bones().size(), 2u);
        const BoneData& arm = *data->findBone("arm");
        // parent is an index into bones(), so 0 is the root, and the root itself has -1 for none.
        EXPECT_EQ(arm.parent, 0);
        EXPECT_FLOAT_EQ(arm.length, 32);
        EXPECT_FLOAT_EQ(arm.y, 20);
        EXPECT_FLOAT_EQ(arm.scaleX, 1);
        EXPECT_EQ(data->findBone("root")->parent, -1);

        ASSERT_EQ(data->slots().size(), 2u);
        EXPECT_EQ(data->slots()[0].name, "body");
        EXPECT_EQ(data->slots()[1].bone, 1);
        EXPECT_EQ(data->slots()[1].color, (Color4F{1, 1, 1, 1}));

        // The mesh next to the arm is skipped; the two regions are placed in bone space.
        const Skin& skin = data->defaultSkin();
        EXPECT_EQ(skin.name, "default");
        EXPECT_EQ(skin.attachments[1].size(), 1u);
        EXPECT_EQ(skin.find(1, "arm-bent"), nullptr);
        const RegionAttachment* body = skin.find(0, "body");
        ASSERT_NE(body, nullptr);
        // The slot points to the skin's own attachment, not to a copy of it.
        EXPECT_EQ(data->slots()[0].setupAttachment, body);
        // Corners go round from bottom-left to bottom-right, top-right and top-left as x, y pairs:
        // 16 wide around x = 0 and 32 high from y = 0. The texture's v grows downward, so the
        // bottom corners have v = 1.
        expectFloats(body->offsets, {-8, 0, 8, 0, 8, 32, -8, 32});
        expectFloats(body->uvs, {0, 1, 0.25f, 1, 0.25f, 0, 0, 0});
        const RegionAttachment* armPicture = skin.find(1, "arm");
        ASSERT_NE(armPicture, nullptr);
        expectFloats(armPicture->offsets, {0, -4, 32, -4, 32, 4, 0, 4});
        // Stored a quarter turn counter-clockwise: the picture's bottom-left is the region's
        // bottom-right, and so on round.
        expectFloats(armPicture->uvs, {0.375f, 1, 0.375f, 0, 0.25f, 0, 0.25f, 1});

        ASSERT_EQ(data->events().size(), 1u);
        EXPECT_EQ(data->findEvent("step")->intValue, 7);

        const SkeletonClip* wave = data->findAnimation("wave");
        ASSERT_NE(wave, nullptr);
        EXPECT_FLOAT_EQ(wave->duration, 1);
        ASSERT_EQ(wave->curves.size(), 2u);
        EXPECT_EQ(wave->curves[0].target, CurveTimeline::Target::Rotate);
        EXPECT_EQ(wave->curves[0].frames.size(), 3u);
        EXPECT_EQ(wave->curves[1].target, CurveTimeline::Target::Translate);
        EXPECT_FLOAT_EQ(wave->curves[1].frames[1].values[0], 12);
        const Curve& eased = wave->curves[1].frames[0].curve;
        EXPECT_EQ(eased.kind, Curve::Kind::Bezier);
        EXPECT_NEAR(eased.cx1, 1.0f / 3, 1e-6);
        EXPECT_FLOAT_EQ(eased.cy1, 0);
        EXPECT_NEAR(eased.cx2, 2.0f / 3, 1e-6);
        EXPECT_FLOAT_EQ(eased.cy2, 1);
        ASSERT_EQ(wave->events.size(), 1u);
        EXPECT_FLOAT_EQ(wave->events[0].time, 0.5f);
        EXPECT_EQ(wave->events[0].name, "step");
        EXPECT_EQ(wave->events[0].intValue, 7);
    }
    // Leaving out the mesh is not an error and must not be logged either.
    EXPECT_TRUE(driver.logLines().empty());
}

TEST_F(SkeletonDataTest, SlotTimelinesAndEventOverrides) {
    SkeletonData* data = SkeletonData::createWithFile("hero.json", atlas);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->findAnimation("wave")->events[0].stringValue, "right");
    const SkeletonClip* blink = data->findAnimation("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_FLOAT_EQ(blink->duration, 0.5f);
    ASSERT_EQ(blink->curves.size(), 1u);
    EXPECT_EQ(blink->curves[0].target, CurveTimeline::Target::Color);
    expectFloats(blink->curves[0].frames[1].values, {0, 0, 0, 0});
    ASSERT_EQ(blink->attachments.size(), 1u);
    const AttachmentTimeline& shown = blink->attachments[0];
    EXPECT_EQ(shown.slot, 1);
    ASSERT_EQ(shown.frames.size(), 2u);
    // A null attachment is a valid key that empties the slot; the next key puts the skin's own arm
    // attachment there.
    EXPECT_EQ(shown.frames[0].attachment, nullptr);
    EXPECT_EQ(shown.frames[1].attachment, data->defaultSkin().find(1, "arm"));
}

TEST_F(SkeletonDataTest, ScaleMultipliesPositionsLengthsSizesAndKeyedOffsets) {
    SkeletonData* data = SkeletonData::createWithFile("hero.json", atlas, 2);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->findBone("arm")->y, 40);
    EXPECT_FLOAT_EQ(data->findBone("arm")->length, 64);
    EXPECT_FLOAT_EQ(data->getHeight(), 120);
    expectFloats(data->defaultSkin().find(0, "body")->offsets, {-16, 0, 16, 0, 16, 64, -16, 64});
    const SkeletonClip* wave = data->findAnimation("wave");
    EXPECT_FLOAT_EQ(wave->curves[1].frames[1].values[0], 24);  // translate
    EXPECT_FLOAT_EQ(wave->curves[0].frames[1].values[0], 90);  // angles are not scaled
}

TEST_F(SkeletonDataTest, StrippedRegionsSitInsideTheirOriginalSizeAndAttachmentsTurn) {
    // gem: packed 12 x 10 inside 16 x 16, 1 from the left and 2 from the bottom; shown twice as
    // large, turned a quarter counter-clockwise and moved 5 along x.
    SkeletonData* data = SkeletonData::createWithJson(
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "g"}],
            "skins": {"default": {"s": {"g": {"path": "gem", "x": 5, "rotation": 90, "width": 32, "height": 32,
                                              "color": "ff000080"}}}}})",
        atlas, 1, "gem.json");
    ASSERT_NE(data, nullptr) << lastLine();
    // The picture is 32 across for an original 16, so packed units double: left is -16 + 2 x 1 =
    // -14, right -14 + 2 x 12 = 10, bottom -16 + 2 x 2 = -12 and top -12 + 2 x 10 = 8. The
    // bottom-left corner (-14, -12) turns into (12, -14) and moves by 5 to (17, -14), the first
    // pair expected below.
    const RegionAttachment* gem = data->defaultSkin().find(0, "g");
    ASSERT_NE(gem, nullptr);
    // Unturned: left -14, bottom -12, right 10, top 8; a quarter turn maps (x, y) to (-y, x).
    expectFloats(gem->offsets, {17, -14, 17, 10, -3, 10, -3, -14});
    // Hex 80 is 128 of 255. Red stays 1 at that alpha, so the loaded colour is not multiplied by
    // its alpha.
    EXPECT_NEAR(gem->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(gem->color.r, 1);
}

TEST(SkeletonCurve, MapsTimeFractionToValueFraction) {
    // With control times at 1/3 and 2/3 the time equals the parameter, so at 0.25 the ease gives 3
    // x 0.75 x 0.0625 + 0.015625 = 0.15625. A default Curve is linear, and a stepped one stays at
    // 0 until the fraction reaches 1.
    struct Case {
        const char* what;
        Curve curve;
        float percent, expected;
    } cases[] = {
        {"linear", {}, 0.25f, 0.25f},
        {"stepped holds", {Curve::Kind::Stepped}, 0.99f, 0},
        {"stepped arrives", {Curve::Kind::Stepped}, 1, 1},
        {"evenly timed ease", {Curve::Kind::Bezier, 1.0f / 3, 0, 2.0f / 3, 1}, 0.25f, 0.15625f},
        {"symmetric ease at the middle", {Curve::Kind::Bezier, 0.25f, 0, 0.75f, 1}, 0.5f, 0.5f},
        {"control points on the diagonal",
         {Curve::Kind::Bezier, 0.1f, 0.1f, 0.6f, 0.6f},
         0.3f,
         0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.apply(c.percent), c.expected, 1e-5);
    }
}

TEST_F(SkeletonDataTest, CurveLayouts) {
    SkeletonData* data =
        SkeletonData::createWithJson(withRoot(R"("animations": {"a": {"bones": {"root": {"rotate": [
            {"time": 0, "angle": 0, "curve": "stepped"},
            {"time": 1, "angle": 10, "curve": [0.1, 0.2, 0.3, 0.4]},
            {"time": 2, "angle": 20, "curve": 0.5, "c2": 0.6, "c3": 0.7, "c4": 0.8},
            {"time": 3, "angle": 30, "curve": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8]},
            {"time": 4, "angle": 40}
        ]}}}})"),
                                     atlas, 1, "curves.json");
    ASSERT_NE(data, nullptr) << lastLine();
    // The keys give a curve as a word, as a list of four numbers and as one number with c2, c3 and
    // c4 beside it; the last key has none.
    const std::vector<CurveFrame>& frames = data->findAnimation("a")->curves[0].frames;
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].curve.kind, Curve::Kind::Stepped);
    EXPECT_EQ(frames[1].curve.kind, Curve::Kind::Bezier);
    EXPECT_FLOAT_EQ(frames[1].curve.cy2, 0.4f);
    EXPECT_EQ(frames[2].curve.kind, Curve::Kind::Bezier);
    // The lone number is cx1, and c4 ends up as cy2.
    EXPECT_FLOAT_EQ(frames[2].curve.cx1, 0.5f);
    EXPECT_FLOAT_EQ(frames[2].curve.cy2, 0.8f);
    // A layout it cannot read falls back to linear.
    EXPECT_EQ(frames[3].curve.kind, Curve::Kind::Linear);
    EXPECT_EQ(frames[4].curve.kind, Curve::Kind::Linear);
}

TEST_F(SkeletonDataTest, SlotBlendModes) {
    SkeletonData* data = SkeletonData::createWithJson(
        R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root"},
            {"name": "b", "bone": "root", "blend": "additive"}, {"name": "c", "bone": "root", "blend": "multiply"},
            {"name": "d", "bone": "root", "blend": "screen"}]})",
        atlas, 1, "blend.json");
    ASSERT_NE(data, nullptr) << lastLine();
    // A slot without a blend entry gets this one.
    EXPECT_EQ(data->slots()[0].blend, BlendFunc::ALPHA_PREMULTIPLIED);
    // Each factor pair leaves the target as it was where the picture is fully transparent: with a
    // colour and alpha of 0 the sum is 0 + target x 1.
    EXPECT_EQ(data->slots()[1].blend, (BlendFunc{BlendFactor::One, BlendFactor::One}));
    EXPECT_EQ(data->slots()[2].blend,
              (BlendFunc{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}));
    EXPECT_EQ(data->slots()[3].blend, (BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcColor}));
}

TEST_F(SkeletonDataTest, BrokenFilesGiveNullAndOneLineNamingTheFile) {
    struct FileCase {
        const char* what;
        const char* json;
        const char* atlasFile;
        const char* named;
    } files[] = {
        {"missing skeleton", "nope.json", "hero.atlas", "nope.json"},
        {"missing atlas", "hero.json", "nope.atlas", "nope.atlas"},
        {"bad JSON", "bad_json.json", "hero.atlas", "bad_json.json"},
        {"slot on an unknown bone", "unknown_bone.json", "hero.atlas", "ghost"},
        {"region missing from the atlas", "missing_region.json", "hero.atlas", "torso"},
    };
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.what);
        driver.clearLog();
        EXPECT_EQ(SkeletonAnimation::createWithFile(c.json, c.atlasFile), nullptr);
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines()[0].find(c.named), std::string::npos) << driver.logLines()[0];
        // Where the atlas itself is missing, the line need not name the skeleton file. One side is
        // made a std::string because comparing two char pointers would compare addresses.
        if (std::string(c.named) != c.atlasFile) {
            EXPECT_NE(driver.logLines()[0].find(c.json), std::string::npos) << driver.logLines()[0];
        }
    }

    struct TextCase {
        const char* what;
        // Owns its text, as withRoot returns a temporary that a char pointer would outlive.
        std::string json;
        const char* reason;
    } texts[] = {
        {"no bones", R"({"slots": []})", "no bones"},
        {"top level is a list", "[1, 2]", "top level"},
        {"unknown parent", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "torso"}]})",
         "torso"},
        {"a bone listed twice", R"({"bones": [{"name": "root"}, {"name": "root"}]})", "twice"},
        {"position that is not a number", R"({"bones": [{"name": "root", "x": "left"}]})",
         "x is not a number"},
        {"colour that is not one",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
         "colour"},
        {"skin for an unknown slot",
         R"({"bones": [{"name": "root"}], "skins": {"default": {"ghost": {}}}})", "ghost"},
        {"timeline on an unknown bone",
         withRoot(R"("animations": {"a": {"bones": {"leg": {"rotate": []}}}})"), "leg"},
        {"timeline on an unknown slot",
         withRoot(R"("animations": {"a": {"slots": {"hat": {"attachment": []}}}})"), "hat"},
        {"key of an unknown event",
         withRoot(R"("animations": {"a": {"events": [{"time": 0, "name": "boom"}]}})"), "boom"},
        {"keys that are not a list",
         withRoot(R"("animations": {"a": {"bones": {"root": {"rotate": {}}}}})"), "not a list"},
        {"position beyond a float", R"({"bones": [{"name": "root", "x": 1e300}]})",
         "x is out of range"},
        {"event number beyond an int",
         withRoot(R"("events": {"boom": {"int": 7111111111111111111111111111}})"),
         "int is out of range"},
        {"event key number beyond an int",
         withRoot(R"("events": {"boom": {}},
                     "animations": {"a": {"events": [{"time": 0, "name": "boom", "int": -3e9}]}})"),
         "int is out of range"},
    };
    // 1e300 and -3e9 are valid JSON numbers but lie beyond a float's roughly 3.4e38 and an int's
    // -2147483648. Casting such a value in C++ is undefined, so it has to be refused by its range
    // before the cast.
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.what);
        driver.clearLog();
        // The text comes from no file, so the last argument supplies the name that the log line
        // must carry.
        EXPECT_EQ(SkeletonData::createWithJson(c.json, atlas, 1, "inline.json"), nullptr);
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines()[0].find("inline.json"), std::string::npos)
            << driver.logLines()[0];
        EXPECT_NE(driver.logLines()[0].find(c.reason), std::string::npos) << driver.logLines()[0];
    }
}

TEST_F(SkeletonDataTest, EventNumbersKeepEveryDigitOfAnInt) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold: read through one, it would
    // come back as 16777216. 2147483647 would round up to 2147483648, beyond an int.
    SkeletonData* data = SkeletonData::createWithJson(
        withRoot(R"("events": {"big": {"int": 2147483647}, "odd": {"int": 16777217}},
                    "animations": {"a": {"events": [{"time": 0, "name": "big"},
                                                    {"time": 1, "name": "big", "int": -2147483648},
                                                    {"time": 2, "name": "odd", "int": 2.9}]}})"),
        atlas, 1, "inline.json");
    ASSERT_NE(data, nullptr) << lastLine();
    EXPECT_EQ(data->findEvent("odd")->intValue, 16777217);
    const SkeletonClip* a = data->findAnimation("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->events.size(), 3u);
    // The key has no number of its own and takes the one of its event; the next key overrides it.
    EXPECT_EQ(a->events[0].intValue, 2147483647);
    EXPECT_EQ(a->events[1].intValue, -2147483648);
    // A fraction is cut toward zero, neither rounded to 3 nor refused.
    EXPECT_EQ(a->events[2].intValue, 2);
}
