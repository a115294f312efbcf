/*
 * Checks how sprite sheets in property-list form become named frames in the shared
 * SpriteFrameCache. Each test puts sheets and pictures into the stage's resource folder, loads
 * them through the cache and then inspects the frames, the texture they point to and the log. The
 * cases cover formats 0 to 3, the choice of texture, sheets that must be rejected as a whole, and
 * removal by name, by sheet and all at once. The log is part of the contract: successful loads
 * stay silent, and a failed load or lookup writes one line naming the culprit.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "sprite_test_support.h"

using namespace engine;
using spritetest::SpriteStage;

namespace {

// The cache is one object for all tests, and checks such as size() == 6 or size() == 0 hold only
// when a test begins with it empty.
SpriteFrameCache* cache() {
    return SpriteFrameCache::getInstance();
}

struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// The frames of fixtures/sheet_format2.plist and sheet_format3.plist, both on one 64 x 32 atlas.
const FrameCase SHEET_FRAMES[] = {
    {"plain.png", {0, 0, 16, 8}, false, {0, 0}, {16, 8}},
    {"turned.png", {16, 0, 8, 12}, true, {0, 0}, {8, 12}},
    {"trimmed.png", {32, 0, 10, 6}, false, {-2, 1}, {20, 16}},
    {"hero.png", {0, 16, 6, 10}, true, {1, -1}, {8, 14}},
    {"hero_idle.png", {0, 16, 6, 10}, true, {1, -1}, {8, 14}},
    {"coin.png", {12, 16, 8, 8}, false, {0, 0}, {8, 8}},
};

// This only puts the files in place and loads nothing, so a test can still choose the texture and
// check which ones were loaded.
void prepareAtlas(SpriteStage& stage) {
    stage.savePicture("sheet_atlas.png", 64, 32, Color4B{255, 255, 255, 255});
    stage.copyFixture("sheet_format2.plist");
    stage.copyFixture("sheet_format3.plist");
}

}  // namespace

TEST(SpriteSheet, ReadsFormatsTwoAndThreeWithRotatedTrimmedAndAliasedFrames) {
    SpriteStage stage;
    prepareAtlas(stage);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format2.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format3.plist"));
    // Checked before the lookups below, so this covers the two loads alone.
    EXPECT_TRUE(stage.driver.logLines().empty());
    EXPECT_EQ(cache()->size(), 6u);

    // getTextureForKey() does not load a picture, so a non-null answer shows that loading the
    // sheets put the atlas into the texture cache.
    Texture2D* atlas =
        Director::getInstance()->getTextureCache()->getTextureForKey("sheet_atlas.png");
    ASSERT_NE(atlas, nullptr);
    for (const FrameCase& c : SHEET_FRAMES) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = cache()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        // Both sheets name the same picture, so their frames must share one texture; two copies
        // would cost memory and keep their sprites from being drawn together.
        EXPECT_EQ(frame->getTexture(), atlas);
        EXPECT_EQ(frame->getRectInPixels(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset);
        EXPECT_EQ(frame->getOriginalSizeInPixels(), c.originalSize);
        // Design units are pixels over the content scale factor of 2.
        EXPECT_EQ(frame->getOriginalSize(), c.originalSize / 2);
        // Only the size is compared in design units; for trimmed.png it is 10 x 6 px over 2, or 5
        // x 3.
        EXPECT_EQ(frame->getRect().size, c.rect.size / 2);
    }
    // An alias is a second name for the same frame object, not an equal copy.
    EXPECT_EQ(cache()->getSpriteFrameByName("hero.png"),
              cache()->getSpriteFrameByName("hero_idle.png"));
}

TEST(SpriteSheet, ReadsTheOldFormatsAndFallsBackToThePngOfTheSheetsName) {
    SpriteStage stage;
    // No textureFileName: "old.plist" takes "old.png".
    stage.savePicture("old.png", 32, 32, Color4B{255, 255, 255, 255});
    // Format 0 spells each number out under its own key. The negative originalHeight is deliberate
    // input: -12 has to come out as 12 in the size check below.
    stage.writeFile("old.plist", R"(<plist><dict><key>frames</key><dict>
<key>zero.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer>
<key>width</key><integer>6</integer><key>height</key><integer>8</integer>
<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-1</real>
<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>-12</integer></dict>
</dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>)");
    // Format 1 packs the numbers into strings. The spaces inside the braces of the frame must not
    // upset the parser, and {{ 3, 5 }, { 7, 9 }} reads as origin (3, 5) and size 7 x 9.
    stage.writeFile("one.plist", R"(<plist><dict><key>frames</key><dict>
<key>one.png</key><dict><key>frame</key><string>{{ 3, 5 }, { 7, 9 }}</string>
<key>offset</key><string>{-1,2}</string><key>sourceSize</key><string>{9,13}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>1</integer>
<key>textureFileName</key><string>old.png</string></dict></dict></plist>)");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("old.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("one.plist"));

    SpriteFrame* zero = cache()->getSpriteFrameByName("zero.png");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getRectInPixels(), Rect(2, 4, 6, 8));
    EXPECT_EQ(zero->getOffsetInPixels(), Vec2(1.5f, -1));
    EXPECT_EQ(zero->getOriginalSizeInPixels(), Size(10, 12));
    SpriteFrame* one = cache()->getSpriteFrameByName("one.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getRectInPixels(), Rect(3, 5, 7, 9));
    EXPECT_EQ(one->getOffsetInPixels(), Vec2(-1, 2));
    EXPECT_EQ(one->getOriginalSizeInPixels(), Size(9, 13));
    // One sheet reached old.png through its own file name and the other through its metadata, yet
    // both must end up with the same cached texture.
    EXPECT_EQ(zero->getTexture(), one->getTexture());
    EXPECT_TRUE(stage.driver.logLines().empty());
}

TEST(SpriteSheet, TakesTheTextureItIsGivenAndTheTextureBesideTheSheet) {
    SpriteStage stage;
    prepareAtlas(stage);
    // The encrypted-sheet path: a texture uploaded under a key of the caller's choosing.
    Texture2D* given = Director::getInstance()->getTextureCache()->addImage(
        Image::createWithPixels(PixelBuffer{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)}),
        "packed");
    ASSERT_NE(given, nullptr);
    // The metadata names sheet_atlas.png and that file exists, but a texture passed in takes its
    // place. The null lookup below shows that the named picture was not even loaded.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format2.plist", given));
    EXPECT_EQ(cache()->getSpriteFrameByName("turned.png")->getTexture(), given);
    EXPECT_EQ(Director::getInstance()->getTextureCache()->getTextureForKey("sheet_atlas.png"),
              nullptr);

    // A sheet in a folder finds its texture in the same folder.
    std::filesystem::create_directories(stage.dir.at("pack"));
    // A picture of the same name also lies in the root folder, so the full key
    // pack/sheet_atlas.png tells which of the two was taken.
    stage.savePicture("pack/sheet_atlas.png", 64, 32, Color4B{0, 0, 0, 255});
    std::filesystem::copy_file(stage.dir.at("sheet_format3.plist"),
                               stage.dir.at("pack/three.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("pack/three.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("coin.png")->getTexture(),
              Director::getInstance()->getTextureCache()->getTextureForKey("pack/sheet_atlas.png"));

    // A texture file named by the caller wins over the metadata.
    stage.savePicture("other.png", 64, 32, Color4B{0, 0, 0, 255});
    // coin.png already exists from pack/three.plist. Loading another sheet with the same frame
    // name replaces it, so the lookup now leads to the new texture.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format3.plist", "other.png"));
    EXPECT_EQ(cache()->getSpriteFrameByName("coin.png")->getTexture(),
              Director::getInstance()->getTextureCache()->getTextureForKey("other.png"));
    EXPECT_TRUE(stage.driver.logLines().empty());
}

TEST(SpriteSheet, BrokenSheetsAddNothingAndLogOneLineNamingTheFile) {
    // file and named differ when the sheet itself is readable but its texture is at fault; the log
    // line must then name the picture, not the sheet.
    struct BrokenCase {
        std::string name;
        std::string file;
        std::string content;  // written into the resource folder unless empty
        std::string named;    // what the log line names
    };
    // The text stops with the outer dictionary still open, so each case adds its own frames part
    // and the closing tags.
    const char* head =
        "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>sheet_atlas.png</string></dict>";
    // A valid frame next to a broken one proves that a sheet is taken whole or not at all: size()
    // must stay 0 although good.png could be read.
    const std::string good =
        "<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    const BrokenCase cases[] = {
        {"bad XML", "bad.plist", std::string(head) + "<key>frames</key><dict>", "bad.plist"},
        {"no frames dictionary", "noframes.plist", std::string(head) + "</dict></plist>",
         "noframes.plist"},
        {"frames not a dictionary", "array.plist",
         std::string(head) + "<key>frames</key><array/></dict></plist>", "array.plist"},
        {"a frame with a broken rectangle", "rect.plist",
         std::string(head) + "<key>frames</key><dict>" + good +
             "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict></dict></"
             "dict></plist>",
         "rect.plist"},
        {"a frame that is not a dictionary", "entry.plist",
         std::string(head) + "<key>frames</key><dict>" + good +
             "<key>bad.png</key><string>{{0,0},{4,4}}</string></dict></dict></plist>",
         "entry.plist"},
        {"an unknown format", "format.plist",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>7</integer></dict>"
         "<key>frames</key><dict>" +
             good + "</dict></dict></plist>",
         "format.plist"},
        {"a missing texture", "notexture.plist",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>absent.png</string></dict><key>frames</key><dict>" +
             good + "</dict></dict></plist>",
         "absent.png"},
        {"a texture that does not decode", "garbled.plist",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>garbled.png</string></dict><key>frames</key><dict>" +
             good + "</dict></dict></plist>",
         "garbled.png"},
        {"a missing sheet", "nowhere.plist", "", "nowhere.plist"},
    };
    SpriteStage stage;
    stage.savePicture("sheet_atlas.png", 64, 32, Color4B{255, 255, 255, 255});
    // The file is present but is no picture, which separates a decoding failure from the missing
    // absent.png.
    stage.writeFile("garbled.png", "not a picture at all");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.content.empty()) stage.writeFile(c.file, c.content);
        // The stage is shared by the cases, so lines from the case before have to go before this
        // one is counted.
        stage.driver.clearLog();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(c.file));
        EXPECT_EQ(cache()->size(), 0u);
        // A rejected sheet must not be remembered as loaded.
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(c.file));
        EXPECT_EQ(stage.driver.logLines().size(), 1u);
        EXPECT_EQ(stage.driver.countLogLines(c.named), 1u);
    }
    stage.driver.clearLog();
    // The cast selects the overload that takes a texture, since another one takes a texture file
    // name in the same place. The sheet is still in the folder from the loop above.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("rect.plist", static_cast<Texture2D*>(nullptr)));
    EXPECT_EQ(stage.driver.countLogLines("rect.plist"), 1u);
}

TEST(SpriteSheet, LooksUpAddsAndRemovesFramesByNameAndBySheet) {
    SpriteStage stage;
    prepareAtlas(stage);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format2.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format3.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheet_format2.plist"));

    // A miss answers null with one line naming the frame; asking whether it exists logs nothing.
    EXPECT_FALSE(cache()->hasSpriteFrame("ghost.png"));
    // This has to come before the failing lookup below, which does write a line.
    EXPECT_TRUE(stage.driver.logLines().empty());
    EXPECT_EQ(cache()->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
    EXPECT_TRUE(stage.driver.hasLogLine("ghost.png"));

    // A frame added by hand under a sheet's name is not the sheet's to remove.
    SpriteFrame* own = SpriteFrame::create(cache()->getSpriteFrameByName("coin.png")->getTexture(),
                                           Rect(0, 0, 2, 2));
    // Adding under a taken name replaces the sheet's frame, so from here on plain.png belongs to
    // the caller.
    cache()->addSpriteFrame(own, "plain.png");
    cache()->removeSpriteFramesFromFile("sheet_format2.plist");
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheet_format2.plist"));
    // Removal goes by which sheet supplied the frame, not by name alone: the sheet also lists
    // plain.png, yet the replacement survives.
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png"), own);
    EXPECT_FALSE(cache()->hasSpriteFrame("turned.png"));
    EXPECT_FALSE(cache()->hasSpriteFrame("trimmed.png"));
    // coin.png comes from the other sheet and stays, although both use the same atlas.
    EXPECT_TRUE(cache()->hasSpriteFrame("coin.png"));

    // Loading a sheet again restores the frames it is missing.
    cache()->removeSpriteFrameByName("hero_idle.png");
    // Removing one name leaves the alias in place, even though both led to the same frame object.
    EXPECT_FALSE(cache()->hasSpriteFrame("hero_idle.png"));
    EXPECT_TRUE(cache()->hasSpriteFrame("hero.png"));
    // The sheet's other frames are still cached at this point, and that must not make the second
    // load skip the missing one.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format3.plist"));
    EXPECT_TRUE(cache()->hasSpriteFrame("hero_idle.png"));

    // Clearing drops the record of loaded sheets along with the frames.
    cache()->removeSpriteFrames();
    EXPECT_EQ(cache()->size(), 0u);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheet_format3.plist"));
}
