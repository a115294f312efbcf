// Every name the classic game and the shared frame ask for is in the generated tree.
#include <gtest/gtest.h>

#include <set>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

TEST(AssetNames, EveryNamedFileIsFoundThroughTheSearchPaths) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    int checked = 0;
    for (const Named& n : assetNames()) {
        if (n.kind != "file") continue;
        ++checked;
        std::string full = files->fullPathForFilename(n.name);
        EXPECT_FALSE(full.empty()) << n.name << " is missing";
        if (!full.empty()) {
            EXPECT_GT(std::filesystem::file_size(full), 0u) << n.name << " is empty";
        }
    }
    EXPECT_GT(checked, 250);
}

TEST(AssetNames, EveryNamedFrameIsInItsSheet) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    std::map<std::string, std::map<std::string, FrameRect>> sheets;
    for (const char* sheet : {"Assets", "AssetsEffect"})
        sheets[sheet] = frameRects(engine::readPlistFile(std::string(sheet) + ".plist"));
    std::map<std::string, int> perSheet;
    for (const Named& n : assetNames()) {
        if (n.kind != "frame") continue;
        ASSERT_TRUE(sheets.count(n.sheet)) << n.sheet;
        EXPECT_TRUE(sheets[n.sheet].count(n.name)) << n.name << " is not a frame of " << n.sheet;
        ++perSheet[n.sheet];
    }
    // The gem batch draws everything from one texture: 65 gem frames, 28 cube frames,
    // the selection frame, the star pulse, the coin and five factor badges.
    EXPECT_EQ(perSheet["Assets"], 101);
    EXPECT_EQ(sheets["Assets"].size(), 101u);
}

TEST(AssetNames, EveryNamedPictureDecodes) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const Named& n : assetNames()) {
        if (n.kind != "file" || n.name.size() < 4 || n.name.substr(n.name.size() - 4) != ".png") continue;
        if (n.name == "Assets.png") continue;  // scrambled; see the sheet tests
        engine::Image* image = engine::Image::createWithImageFile(n.name);
        ASSERT_NE(image, nullptr) << n.name;
        EXPECT_GT(image->getWidth(), 0) << n.name;
        EXPECT_GT(image->getHeight(), 0) << n.name;
    }
}

TEST(AssetNames, NameListHoldsNoDuplicates) {
    std::set<std::string> seen;
    for (const Named& n : assetNames())
        EXPECT_TRUE(seen.insert(n.kind + " " + n.sheet + " " + n.name).second) << n.name;
}
