// The packed gem sheet: scrambled with the settings' key, unscrambled to a picture that holds
// every frame of its list, and loadable by the engine the way the game's loader does it.
#include <gtest/gtest.h>

#include <cstring>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

const std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size test comes first to keep memcmp inside the vector, and a bare signature with nothing
// after it does not count. Only the start is examined, so a true result does not mean that the
// picture decodes.
bool isPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() > 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0;
}

// The reference stays valid because stages() keeps its list in a static. The last line only gives
// the function a result when no name matches.
const Stage& sheetStage() {
    for (const Stage& s : stages())
        if (std::string(s.name) == "sheets") return s;
    return stages().front();
}

}  // namespace

// Generates a sheet with a known key, so the test does not depend on the build's settings. It then
// undoes the scrambling and checks the frame list against the decoded picture's size.
TEST(PackedSheet, UnscramblesWithTheJoinedKeyToAPictureHoldingEveryFrame) {
    engine::testing::HeadlessDriver driver;
    TempDir dir;
    // The pieces may sit in a nested object of the settings file.
    std::string settings = dir.write("settings.json",
                                     R"({"crypto": {"encryptKey1": "test-key-one-", "encryptKey2": "and-two"}})");
    ASSERT_EQ(runStage(sheetStage(), dir.at("out"), settings, dir.at("log")), 0);
    std::vector<std::uint8_t> packed = readBytes(dir.at("out/iphonehd/Assets.png"));
    // Must be tested before unscrambling: a sheet written plain would be garbled by the next step
    // and fail there with a misleading cause.
    EXPECT_FALSE(isPng(packed));
    // XOR with the same key undoes itself. The key is the first piece followed by the second, 20
    // characters, and repeats from byte 20 on.
    std::vector<std::uint8_t> plain = unscramble(packed, "test-key-one-and-two");
    ASSERT_TRUE(isPng(plain));
    engine::Image* image = engine::Image::createWithImageData(plain.data(), plain.size(), "Assets.png");
    ASSERT_NE(image, nullptr);

    engine::PlistValue plist = engine::readPlistFile(dir.at("out/iphonehd/Assets.plist"));
    std::map<std::string, FrameRect> rects = frameRects(plist);
    ASSERT_EQ(rects.size(), 101u);
    for (const auto& [name, r] : rects) {
        EXPECT_GT(r.w, 0) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        // x + w is the first column after the frame, so it may equal the image width.
        EXPECT_LE(r.x + r.w, image->getWidth()) << name;
        EXPECT_LE(r.y + r.h, image->getHeight()) << name;
    }
    // b starts after a, so each pair is compared once and no frame with itself: 5050 pairs for 101
    // frames.
    for (auto a = rects.begin(); a != rects.end(); ++a)
        for (auto b = std::next(a); b != rects.end(); ++b) {
            const FrameRect &p = a->second, &q = b->second;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges pass: a frame at x = 0 with width 10 and one at x = 10 do not
            // overlap.
            bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
        }
    // Another key gives bytes that are no picture.
    EXPECT_FALSE(isPng(unscramble(packed, "another-key")));
    // The effect sheet is plain.
    EXPECT_TRUE(isPng(readBytes(dir.at("out/iphonehd/AssetsEffect.png"))));
}

// Each bad settings file must give a nonzero exit status and a message naming the problem, so that
// a crash or an unrelated failure does not pass for a refusal.
TEST(PackedSheet, GeneratorRefusesSettingsWithoutAUsableKey) {
    TempDir dir;
    const struct {
        const char* json;
        const char* complaint;
    } cases[] = {
        {R"({"encryptKey1": "only-one-piece"})", "encryptKey2"},
        {R"({"encryptKey1": "", "encryptKey2": ""})", "1 to 64"},
        {R"({"encryptKey1": "0123456789012345678901234567890123456789", "encryptKey2": "0123456789012345678901234"})", "1 to 64"},
        {"not json", "not JSON"},
    };
    for (const auto& c : cases) {
        // The settings file and the log are both overwritten in each round, so a complaint found
        // in the log belongs to the current case.
        std::string settings = dir.write("bad.json", c.json);
        EXPECT_NE(runStage(sheetStage(), dir.at("out"), settings, dir.at("log")), 0) << c.json;
        std::vector<std::uint8_t> log = readBytes(dir.at("log"));
        EXPECT_NE(std::string(log.begin(), log.end()).find(c.complaint), std::string::npos) << c.json;
    }
    // For a settings file that does not exist only the exit status is checked, not the wording.
    EXPECT_NE(runStage(sheetStage(), dir.at("out"), dir.at("missing.json"), dir.at("log")), 0);
}

// Follows the whole chain on the build's own sheet: unscramble, decode, make a texture, then
// attach the frame list to it.
TEST(PackedSheet, BuildSheetLoadsLikeTheGameLoadsIt) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    const std::string key = buildImageKey();
    ASSERT_FALSE(key.empty());
    std::vector<std::uint8_t> plain = unscramble(engine::FileUtils::getInstance()->getDataFromFile("Assets.png"), key);
    engine::Image* image = engine::Image::createWithImageData(plain.data(), plain.size(), "Assets.png");
    ASSERT_NE(image, nullptr);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    engine::Texture2D* texture = cache->addImage(image, "Assets");
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The texture is handed over explicitly because the sheet's file is scrambled and cannot be
    // decoded from disk as it is. The effect sheet below is plain and needs no such help.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("Assets.plist", texture));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("AssetsEffect.plist"));

    // The gem batch takes its texture from diamond_1_0.png: every batched frame shares it.
    for (const Named& n : assetNames()) {
        if (n.kind != "frame") continue;
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(n.name);
        ASSERT_NE(frame, nullptr) << n.name;
        // Effect frames only have to exist; sharing the texture is required of the packed sheet's
        // frames alone.
        if (n.sheet == "Assets") {
            EXPECT_EQ(frame->getTexture(), texture) << n.name;
        }
    }
    // CELL_WIDTH: the bounding-box width of a sprite of the selection frame, in design units.
    engine::Sprite* selecting = engine::Sprite::createWithSpriteFrameName("selecting_icon.png");
    ASSERT_NE(selecting, nullptr);
    // The same 38 units are the cell size in the contact sheet's board test, so a change to this
    // frame's size affects both.
    EXPECT_FLOAT_EQ(selecting->getBoundingBox().size.width, 38.0f);
}
