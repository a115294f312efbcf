// Every saga skeleton loads with our loader at the scale the game uses, holds every animation
// the table lists with a length the game can wait for, and covers what it stands for.
#include <gtest/gtest.h>

#include "app/resource_template.h"
#include "app/screen_metrics.h"
#include "assetgen_test_support.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/skeleton_table.h"
#include "saga/map_picture_sizes.h"

using namespace assetgen_test;
using Buzzaria::SkeletonCover;
using Buzzaria::SkeletonStem;

namespace {

constexpr float IMAGE_SCALE_RATIO = DESIGN_WIDTH / RESOURCE_IPAD.size.width;

// The factor handed to the loader: the row's own scale, multiplied by the image ratio only when
// the row asks for it.
float gameScale(const SkeletonStem& row) {
    return row.loadScale * (row.timesImageScale ? IMAGE_SCALE_RATIO : 1.0f);
}

// The stem names both files, so "swappy_mode" loads swappy_mode_spine.json and
// swappy_mode_spine.atlas. The result may be null, and callers check it before they retain it.
engine::SkeletonData* load(const SkeletonStem& row) {
    return engine::SkeletonData::createWithFiles(row.stem + "_spine.json", row.stem + "_spine.atlas", gameScale(row));
}

}  // namespace

TEST(SagaSkeletons, EveryListedAnimationLoadsAndLastsOverZeroAndAtMostFourSeconds) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const SkeletonStem& row : Buzzaria::skeletonStems()) {
        engine::SkeletonData* data = load(row);
        ASSERT_NE(data, nullptr) << row.stem;
        // Holds the data while its animations are read; the release at the end of each pass
        // balances it.
        data->retain();
        // Equal counts, together with finding each listed name below, also rule out an animation
        // that the table does not list, as long as the listed names differ.
        EXPECT_EQ(data->animations().size(), row.animations.size()) << row.stem;
        for (const auto& listed : row.animations) {
            const engine::SkeletonClip* a = data->findAnimation(listed.name);
            // Must stop the test here, since the clip's duration is read right after.
            ASSERT_NE(a, nullptr) << row.stem << " lacks " << listed.name;
            EXPECT_GT(a->duration, 0) << row.stem << " " << listed.name;
            EXPECT_LE(a->duration, Buzzaria::SKELETON_ANIMATION_MAX_SECONDS) << row.stem << " " << listed.name;
        }
        data->release();
    }
    // The message after the check is evaluated only on failure, when the log holds at least one
    // line, so front() is not called on an empty log.
    EXPECT_TRUE(driver.logLines().empty()) << driver.logLines().front();
}

TEST(SagaSkeletons, HeroModeBannerLastsAsLongAsTheOverlayFade) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::SkeletonData* data = load(*Buzzaria::findSkeletonStem("swappy_mode"));
    ASSERT_NE(data, nullptr);
    data->retain();
    // Allows for float rounding only, so a banner that is noticeably shorter or longer than 4
    // seconds fails.
    EXPECT_FLOAT_EQ(data->findAnimation("swapy_mode_prepair")->duration, 4.0f);
    data->release();
}

TEST(SagaSkeletons, AtGameScaleEachCoversWhatItStandsFor) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const SkeletonStem& row : Buzzaria::skeletonStems()) {
        engine::SkeletonData* data = load(row);
        ASSERT_NE(data, nullptr) << row.stem;
        data->retain();
        // The data was loaded at the game's scale, so these sizes compare directly with the design
        // units below.
        const float w = data->getWidth(), h = data->getHeight();
        switch (row.cover) {
            // Judged by the longer side alone, so a tall creature and a wide one meet the same 30
            // to 38 units.
            case SkeletonCover::Creature:
                EXPECT_GE(std::max(w, h), 30) << row.stem;
                EXPECT_LE(std::max(w, h), 38) << row.stem;
                break;
            // The shorter side sets the minimum and the longer one the maximum, so both sides lie
            // between 36 and 41.4 units.
            case SkeletonCover::Net:
                // Over a piece of 36 units, a little wider.
                EXPECT_GE(std::min(w, h), 36) << row.stem;
                EXPECT_LE(std::max(w, h), 36 * 1.15f) << row.stem;
                break;
            // The braces give the picture pointer its own scope; without them the jump to the next
            // case would cross its initialisation and not compile.
            case SkeletonCover::Decoration: {
                const Buzzaria::MapPictureSize* picture = Buzzaria::findMapPictureSize(row.picture);
                ASSERT_NE(picture, nullptr) << row.stem;
                // A map item at scale 1 is its picture's map size in design units.
                EXPECT_NEAR(w, picture->width * IMAGE_SCALE_RATIO, 0.15 * picture->width * IMAGE_SCALE_RATIO) << row.stem;
                // The tolerance is 15 percent of the expected size: an expected height of 100
                // units accepts 85 to 115.
                EXPECT_NEAR(h, picture->height * IMAGE_SCALE_RATIO, 0.15 * picture->height * IMAGE_SCALE_RATIO) << row.stem;
                break;
            }
            // Neither side may shrink to 10 units or less. Only the width has an upper limit; the
            // height is left open.
            case SkeletonCover::Effect:
                EXPECT_GT(std::min(w, h), 10) << row.stem;
                EXPECT_LE(w, DESIGN_WIDTH) << row.stem;
                break;
        }
        data->release();
    }
}
