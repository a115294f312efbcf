// The saga name list agrees with the skeleton table, and every file it names is generated.
#include <gtest/gtest.h>

#include <set>

#include "assetgen_test_support.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/diamond_type.h"
#include "saga/board/piece_picture.h"
#include "saga/board/skeleton_table.h"

using namespace assetgen_test;

// Vector equality compares positions as well as names, so a skeleton added in the middle of the
// table must stand at the same place in the list file. The fixed count catches a row dropped from
// both sides at once, and it has to be raised by hand when a skeleton is added.
TEST(SagaAssetNames, SkeletonRowsAreTheTableStemsInOrder) {
    std::vector<std::string> listed;
    for (const Named& n : assetNames("saga_asset_names.txt"))
        if (n.kind == "skeleton") listed.push_back(n.name);
    std::vector<std::string> table;
    for (const Buzzaria::SkeletonStem& row : Buzzaria::skeletonStems()) table.push_back(row.stem);
    EXPECT_EQ(listed, table);
    EXPECT_EQ(table.size(), 41u);
}

TEST(SagaAssetNames, EveryStemListsDistinctAnimationsAndFindsItsRow) {
    for (const Buzzaria::SkeletonStem& row : Buzzaria::skeletonStems()) {
        EXPECT_FALSE(row.animations.empty()) << row.stem;
        std::set<std::string> seen;
        for (const auto& a : row.animations) EXPECT_TRUE(seen.insert(a.name).second) << row.stem << " " << a.name;
        // The address is compared, not the content: the lookup must return this very row, so a
        // stem entered twice fails for at least one of its rows.
        EXPECT_EQ(Buzzaria::findSkeletonStem(row.stem), &row);
        // Holds in both directions: a Decoration row must name a picture, and a row with another
        // cover must leave it empty.
        EXPECT_EQ(row.cover == Buzzaria::SkeletonCover::Decoration, !row.picture.empty()) << row.stem;
    }
    EXPECT_EQ(Buzzaria::findSkeletonStem("item_butterfly"), nullptr);
}

TEST(SagaAssetNames, EveryListedFileSkeletonAndEmitterIsFoundAndNotEmpty) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::map<std::string, int> perKind;
    for (const Named& n : assetNames("saga_asset_names.txt")) {
        std::vector<std::string> wanted = {n.name};
        // One skeleton entry stands for two files. A name "x" becomes "x_spine.json" and
        // "x_spine.atlas", and both must be found.
        if (n.kind == "skeleton") wanted = {n.name + "_spine.json", n.name + "_spine.atlas"};
        if (n.kind == "frame") continue;  // the sheet tests
        ++perKind[n.kind];
        for (const std::string& name : wanted) {
            std::string full = files->fullPathForFilename(name);
            // An assertion rather than an expectation, because file_size below throws when it is
            // given an empty path.
            ASSERT_FALSE(full.empty()) << name << " is missing";
            EXPECT_NE(full.find("/Buzzaria/"), std::string::npos) << name << " resolves outside the saga tree";
            EXPECT_GT(std::filesystem::file_size(full), 0u) << name << " is empty";
        }
    }
    EXPECT_GT(perKind["file"], 0);
}

TEST(SagaAssetNames, NameListHoldsNoDuplicates) {
    std::set<std::string> seen;
    // The key joins kind, sheet and name, so one name may appear in two sheets or as two kinds,
    // but not twice in the same place.
    for (const Named& n : assetNames("saga_asset_names.txt"))
        EXPECT_TRUE(seen.insert(n.kind + " " + n.sheet + " " + n.name).second) << n.name;
}

TEST(SagaAssetNames, EveryPictureAPieceBuildsIsAListedFrame) {
    std::set<std::string> frames;
    for (const Named& n : assetNames("saga_asset_names.txt"))
        if (n.kind == "frame" && n.sheet == "bz_assets") frames.insert(n.name);
    // Both ends are included, so the cell pictures, healthy and sick, and the border are asked for
    // ITEM_NONE and for the value DIAMOND_TYPE_COUNT itself.
    for (int kind = Buzzaria::ITEM_NONE; kind <= Buzzaria::DIAMOND_TYPE_COUNT; ++kind) {
        for (bool sick : {false, true}) {
            const std::string still(Buzzaria::pieceCellColorName(kind, sick).view());
            EXPECT_TRUE(frames.contains(still)) << still;
        }
        const std::string border(Buzzaria::pieceBorderName(kind).view());
        EXPECT_TRUE(frames.contains(border)) << border;
    }
}
