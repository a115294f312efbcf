// The generated tree read through the game's own loaders, with the settings the game installs.
#include <gtest/gtest.h>

#include "engine/graphics/sprite_frame_cache.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "engine/testing/headless_driver.h"
#include "engine/text/label.h"
#include "tests/tools/assetgen/assetgen_test_support.h"

using assetgen_test::useTree;

// Opens the sheet through the game's loader, without handling a key here. The settings are
// installed before the sheet is loaded, and that order must stay.
TEST(GeneratedAssets, PackedSheetOpensWithTheInstalledSettingsKey) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSETGEN_ASSET_DIR);
    ASSERT_TRUE(AppSettings::installFromResources());  // the build's copy of the settings file
    engine::Texture2D* sheet = GameUtils::loadEncryptedFrameFile("Assets");
    ASSERT_NE(sheet, nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* name : {"diamond_1_0.png", "diamond_7_0.png", "selecting_icon.png", "rubik_0.png", "x6.png"}) {
        ASSERT_TRUE(frames->hasSpriteFrame(name)) << name;
        // Comparing textures shows that the frame is bound to the sheet just loaded, not merely
        // that its name is known.
        EXPECT_EQ(frames->getSpriteFrameByName(name)->getTexture(), sheet) << name;
    }
    // The effect sheet needs no decrypting step, so its frame list is added without a texture.
    EXPECT_TRUE(frames->addSpriteFramesWithFile("AssetsEffect.plist"));
    EXPECT_FALSE(driver.hasLogLine("cannot"));
}

// Pairs each language with its own font and renders a text from that language's table, so a
// missing table or an unusable font shows up under the language's code.
TEST(GeneratedAssets, LanguageTablesAndTheirFontsAreInTheTree) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSETGEN_ASSET_DIR);
    struct Case {
        const char* language;
        const char* font;
    } cases[] = {{"en", LocalizedString::ENGLISH_FONT}, {"vi", LocalizedString::VIETNAMESE_FONT}};
    for (const Case& c : cases) {
        LocalizedString strings(c.language);
        EXPECT_GT(strings.size(), 100u) << c.language;
        std::string text = strings.getLocalizedString("TXT_SAVE_LIFE", "");
        engine::Label* label = engine::Label::createWithTTF(text, c.font, 20);
        EXPECT_GT(label->getContentSize().width, 0) << c.language;
    }
    // One check after the loop covers the tables and fonts of both languages.
    EXPECT_FALSE(driver.hasLogLine("cannot"));
}
