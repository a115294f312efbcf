/*
 * Checks the loading of pictures whose bytes are scrambled with a key. writePacked draws a small
 * PNG, scrambles it and stores it, and the GameUtils loaders have to turn it back into bytes, an
 * image, a sprite or the frames of a sheet. Textures and frames end up in the engine's shared
 * caches, where the tests look them up by name. Failures have to give null, and the log lines
 * collected by the stage's driver say why. The last test takes the scrambling step alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/storage/scramble.h"
#include "frame/ui/game_utils.h"
#include "tests/engine/graphics/sprite_test_support.h"
#include "tests/frame/storage/settings_support.h"

namespace {

// Each colour has a channel of its own, so r or b alone tells which half of the picture a pixel
// came from.
const engine::Color4B RED{255, 0, 0, 255};
const engine::Color4B BLUE{0, 0, 255, 255};

// A sheet of two frames side by side: "left.png" red, "right.png" blue, 8 x 4 pixels each.
const char* const SHEET_PLIST = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>left.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{8,4}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{8,4}}</string>
            <key>sourceSize</key><string>{8,4}</string>
        </dict>
        <key>right.png</key>
        <dict>
            <key>frame</key><string>{{8,0},{8,4}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{8,4}}</string>
            <key>sourceSize</key><string>{8,4}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{16,4}</string>
    </dict>
</dict>
</plist>
)";

// GoogleTest builds a new fixture for each test, so each has its own stage, which supplies the
// files, the driver with its log and the scene.
class PackedPictures : public ::testing::Test {
protected:
    // Writes a 16 x 4 PNG (red left half, blue right half) scrambled with `key` as `name`.
    std::vector<std::uint8_t> writePacked(const std::string& name, const std::string& key) {
        // Splitting the 16 columns at x = 8 makes the halves match the two frames of SHEET_PLIST.
        stage.savePicture("plain.png", 16, 4, [](int x, int) { return x < 8 ? RED : BLUE; });
        std::string plain = platform_test::readFile(stage.dir.at("plain.png"));
        std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        // xorScramble works in place, so it gets a copy. The unscrambled bytes are returned for
        // comparison with what a loader gives back.
        std::vector<std::uint8_t> packed = bytes;
        EXPECT_TRUE(frame::xorScramble(packed.data(), packed.size(), key));
        // If the file were not really changed, a loader that undoes nothing would pass too.
        EXPECT_NE(packed, bytes);
        stage.writeFile(name, std::string(packed.begin(), packed.end()));
        return bytes;
    }

    spritetest::SpriteStage stage;
};

TEST_F(PackedPictures, SheetWithALongNameLoadsIntoFrames) {
    // Given without an extension: the loader adds ".png" for the picture and ".plist" for the
    // frames, and caches the texture under the bare name.
    const std::string name =
        "sheets/a_packed_sheet_whose_name_is_much_longer_than_forty_five_characters";
    // The length is the point of this test, so a later, shorter name has to fail here.
    ASSERT_GT(name.size(), 45u);
    writePacked(name + ".png", "sheet key");
    // Only the picture is scrambled; the frame list is stored as plain text.
    stage.writeFile(name + ".plist", SHEET_PLIST);

    engine::Texture2D* texture = GameUtils::loadEncryptedFrameFile(name.c_str(), "sheet key");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->getTextureForKey(name), texture);

    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* frameName : {"left.png", "right.png"}) {
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(frameName);
        ASSERT_NE(frame, nullptr) << frameName;
        EXPECT_EQ(frame->getTexture(), texture);
        // Measured in pixels, so the content scale plays no part, as it does for getContentSize in
        // the next test.
        EXPECT_FLOAT_EQ(frame->getRectInPixels().size.width, 8);
    }
    // Both frames have the same size, and only the origin tells them apart.
    EXPECT_FLOAT_EQ(frames->getSpriteFrameByName("right.png")->getRectInPixels().origin.x, 8);

    // The frames draw from the unscrambled picture.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("right.png");
    ASSERT_NE(sprite, nullptr);
    stage.scene->addChild(sprite);
    // The sprite is all that the test adds to the scene, so one draw is expected. Its handle shows
    // that the frame uses the loaded texture itself.
    const auto& draws = stage.drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, texture->getHandle());
}

TEST_F(PackedPictures, ClassicKeyComesFromTheSettings) {
    storagetest::InstalledSettings installed;
    // The files are packed with the two parts joined in this order and then loaded without a key,
    // which works only if the loaders' default is the same text.
    std::string classic = GameUtils::ENCRYPT_KEY_1 + GameUtils::ENCRYPT_KEY_2;
    // xorScramble refuses an empty key, and the failures that follow would hide the cause.
    ASSERT_FALSE(classic.empty());
    writePacked("classic.png", classic);
    stage.writeFile("classic.plist", SHEET_PLIST);
    EXPECT_NE(GameUtils::loadEncryptedFrameFile("classic"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("left.png"), nullptr);

    // A single picture becomes a sprite of its whole texture, cached under its path.
    writePacked("single.png", classic);
    // Takes the full file name, unlike loadEncryptedFrameFile, which adds the extension itself.
    engine::Sprite* sprite = GameUtils::getSPriteFromEncryptedFile("single.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 8);  // 16 px at content scale 2
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 2);
    EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->getTextureForKey("single.png"),
              sprite->getTexture());
}

TEST_F(PackedPictures, DecryptImageFileGivesTheOriginalBytes) {
    std::vector<std::uint8_t> original = writePacked("picture.png", "k3y");
    unsigned long size = 0;
    // The array belongs to the caller; this form of unique_ptr frees it with delete[].
    std::unique_ptr<unsigned char[]> bytes(
        GameUtils::decryptImageFile("picture.png", "k3y", &size));
    ASSERT_NE(bytes, nullptr);
    // An ASSERT, because the comparison below reads size bytes from the array.
    ASSERT_EQ(size, original.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.get(), bytes.get() + size), original);

    engine::Image* image = GameUtils::getEncryptedImageFromFile("picture.png", "k3y");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 4);
    // Opposite corners: (0, 0) lies in the red half and (15, 3) in the blue one, so a mirrored
    // picture would fail.
    EXPECT_EQ(image->pixels().at(0, 0).r, 255);
    EXPECT_EQ(image->pixels().at(15, 3).b, 255);
}

TEST_F(PackedPictures, MissingFilesEmptyKeysAndWrongKeysGiveNull) {
    writePacked("picture.png", "k3y");
    stage.writeFile("empty.png", "");

    struct Case {
        const char* what;
        // The path and the key are plain pointers so that a case can hold null, which a
        // std::string cannot.
        const char* path;
        const char* key;
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", "nowhere.png", "k3y", "nowhere.png is missing or empty"},
        {"empty file", "empty.png", "k3y", "empty.png is missing or empty"},
        {"empty key", "picture.png", "", "no key for picture.png"},
        {"null key", "picture.png", nullptr, "no key for picture.png"},
        {"null path", nullptr, "k3y", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count below belongs to this one call.
        stage.driver.clearLog();
        // Any value but 0 would do: it shows that a failure sets the size and does not leave it
        // alone.
        unsigned long size = 123;
        EXPECT_EQ(GameUtils::decryptImageFile(c.path, c.key, &size), nullptr);
        EXPECT_EQ(size, 0u);
        // Counted before the next call, which fails for the same reason and could log the line
        // again.
        EXPECT_EQ(stage.driver.countLogLines(c.logged), 1u);
        EXPECT_EQ(GameUtils::getEncryptedImageFromFile(c.path, c.key), nullptr);
    }

    stage.driver.clearLog();
    EXPECT_EQ(GameUtils::loadEncryptedFrameFile("nowhere", "k3y"), nullptr);
    // The call names "nowhere", but the log has to show the file that was looked for.
    EXPECT_EQ(stage.driver.countLogLines("nowhere.png"), 1u);
    EXPECT_EQ(GameUtils::loadEncryptedFrameFile(nullptr, "k3y"), nullptr);
    EXPECT_EQ(GameUtils::getSPriteFromEncryptedFile("nowhere.png"), nullptr);
    EXPECT_EQ(GameUtils::getSPriteFromEncryptedFile(nullptr), nullptr);

    // Unscrambled with another key the bytes are no picture.
    stage.driver.clearLog();
    // Any key that is not empty can be applied, so a wrong one comes to light only when the result
    // is read as a picture.
    EXPECT_EQ(GameUtils::getEncryptedImageFromFile("picture.png", "wrong"), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("picture.png"), 1u);
}

TEST(Scramble, IsItsOwnInverseAndNeedsAKey) {
    // Seven bytes and a key of two characters: the key repeats, byte i meets key[i % 2], and the
    // last round uses only half of it.
    std::vector<std::uint8_t> data = {0, 1, 2, 3, 4, 250, 255};
    std::vector<std::uint8_t> copy = data;
    ASSERT_TRUE(frame::xorScramble(copy.data(), copy.size(), "ab"));
    // For example 0 ^ 'a' is 97, the letter itself, and 1 ^ 'b' is 1 ^ 98 = 99. A second pass
    // restores the data because x ^ k ^ k is x.
    EXPECT_EQ(copy, (std::vector<std::uint8_t>{0 ^ 'a', 1 ^ 'b', 2 ^ 'a', 3 ^ 'b', 4 ^ 'a',
                                               250 ^ 'b', 255 ^ 'a'}));
    ASSERT_TRUE(frame::xorScramble(copy.data(), copy.size(), "ab"));
    EXPECT_EQ(copy, data);
    // An empty key has no byte to combine with, so the call reports false and leaves the data as
    // it was.
    EXPECT_FALSE(frame::xorScramble(copy.data(), copy.size(), ""));
    EXPECT_EQ(copy, data);
}

}  // namespace
