// The saga art the board tests make in code: every skeleton of the table loads with every
// animation it lists at its stated length, and every frame and emitter is there.
#include <gtest/gtest.h>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/skeleton_table.h"
#include "tests/saga/board/assets/saga_test_assets.h"

namespace {

// Length is checked against animationSeconds for the same options, while the override is checked
// against a literal at the end. If both the maker and animationSeconds ignored the override, the
// loop would still agree with itself.
TEST(SagaTestAssets, EverySkeletonHoldsItsAnimationsAtTheirStatedLengths) {
    engine::testing::HeadlessDriver driver;
    sagatest::AssetOptions options;
    // The key is the skeleton's stem, a slash and the animation name, so this one entry changes
    // only catch_up of item_frog.
    options.durations["item_frog/catch_up"] = 0.75f;
    sagatest::SagaTestAssets assets(options);
    ASSERT_TRUE(assets.ok()) << assets.failures().front();
    for (const Buzzaria::SkeletonStem& stem : Buzzaria::skeletonStems()) {
        SCOPED_TRACE(stem.stem);
        engine::SkeletonData* data = engine::SkeletonData::createWithFiles(
            stem.stem + "_spine.json", stem.stem + "_spine.atlas", 1);
        ASSERT_NE(data, nullptr);
        // The count catches an animation the table does not list, and the lookups below catch a
        // listed one that is absent. Neither check is enough by itself.
        EXPECT_EQ(data->animations().size(), stem.animations.size());
        for (const Buzzaria::SkeletonAnimationName& animation : stem.animations) {
            const engine::SkeletonClip* found = data->findAnimation(animation.name);
            ASSERT_NE(found, nullptr) << animation.name;
            EXPECT_FLOAT_EQ(found->duration,
                            sagatest::animationSeconds(options, stem.stem, animation))
                << animation.name;
            // A stated length of 0 would satisfy the comparison above, so a positive length is
            // asked for separately.
            EXPECT_GT(found->duration, 0) << animation.name;
        }
    }
    EXPECT_FLOAT_EQ(
        engine::SkeletonData::createWithFiles("item_frog_spine.json", "item_frog_spine.atlas", 1)
            ->findAnimation("catch_up")
            ->duration,
        0.75f);
    EXPECT_TRUE(driver.logLines().empty());
}

// Leaves out one part of each kind (a frame, a whole skeleton, a single animation) and checks that
// its neighbours stay.
TEST(SagaTestAssets, FramesEmittersAndLeftOutPartsAreAsAsked) {
    engine::testing::HeadlessDriver driver;
    sagatest::AssetOptions options;
    options.missingFrames = {"cell_water.png"};
    options.missingStems = {"cell_poison"};
    options.missingAnimations = {"item_ant/hint"};
    sagatest::SagaTestAssets assets(options);
    ASSERT_TRUE(assets.ok()) << assets.failures().front();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : sagatest::sheetFrameNames()) {
        if (name == "cell_water.png") continue;
        EXPECT_NE(frames->getSpriteFrameByName(name), nullptr) << name;
    }
    for (int tile : {1, 3, 5, 7})
        EXPECT_NE(frames->getSpriteFrameByName("Tile_" + std::to_string(tile) + "_large_line.png"),
                  nullptr);
    // Read before the left-out frame is looked up, so that a message from that failed lookup
    // cannot count against the frames that should be there.
    EXPECT_TRUE(driver.logLines().empty());
    EXPECT_EQ(frames->getSpriteFrameByName("cell_water.png"), nullptr);
    for (const char* emitter : {"BZParticles/sick.plist", "BZParticles/Treatment_2.plist"})
        EXPECT_NE(engine::ParticleSystem::create(emitter), nullptr) << emitter;
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist("cell_poison_spine.json"));
    engine::SkeletonData* ant =
        engine::SkeletonData::createWithFiles("item_ant_spine.json", "item_ant_spine.atlas", 1);
    // Leaving out one animation must not cost the whole skeleton, and the pointer is used just
    // below.
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->findAnimation("hint"), nullptr);
    // The option names "hint" exactly. A match on the end of the name would have dropped
    // "sick_hint" too.
    EXPECT_NE(ant->findAnimation("sick_hint"), nullptr);
    for (const std::string& sound : sagatest::sagaSoundFiles())
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(sound)) << sound;
}

}  // namespace
