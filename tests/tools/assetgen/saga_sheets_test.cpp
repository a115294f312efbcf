// The saga sheets: "bz_assets" opens through the game's loader with the installed saga key,
// both sheets hold their listed frames within 2048 x 2048, frames named like classic frames
// are the classic pictures, and the saga key settings are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"

using namespace assetgen_test;

namespace {

// Falls back to the first stage when no name matches, so stages() must not be empty.
const Stage& sagaSheetStage() {
    for (const Stage& s : stages())
        if (std::string(s.name) == "saga_sheets") return s;
    return stages().front();
}

// Reads the current settings, so a test has to install them before it calls this. The halves are
// joined in this order, first then second.
std::string sagaKey() {
    const AppSettings& s = AppSettings::current();
    return s.getBuzzariaEncryptKey1() + s.getBuzzariaEncryptKey2();
}

// A sheet's picture with the pixel rectangles of its frames. The image stays null if the bytes do
// not decode, so callers test it before use or rely on a sheet that is known to open.
struct DecodedSheet {
    engine::Image* image = nullptr;
    std::map<std::string, FrameRect> frames;
};

// A sheet of the generated tree, unscrambled with `key` when it is given.
DecodedSheet decode(const std::string& relative, const std::string& key) {
    DecodedSheet d;
    std::vector<std::uint8_t> bytes = readBytes(ASSET_DIR + "/" + relative + ".png");
    // An empty key means the PNG is stored plain and is read as it is. The plist is read without a
    // key in both cases.
    if (!key.empty()) bytes = unscramble(bytes, key);
    d.image = engine::Image::createWithImageData(bytes.data(), bytes.size(), relative + ".png");
    d.frames = frameRects(engine::readPlistFile(ASSET_DIR + "/" + relative + ".plist"));
    return d;
}

}  // namespace

TEST(SagaSheets, PackedSheetOpensWithTheInstalledSagaKeyAndHoldsEveryListedFrame) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    ASSERT_TRUE(AppSettings::installFromResources());
    // The temporary string from sagaKey() lives until the end of this statement, which keeps the
    // c_str() pointer valid during the call and no longer.
    engine::Texture2D* sheet = GameUtils::loadEncryptedFrameFile("bz_assets", sagaKey().c_str());
    ASSERT_NE(sheet, nullptr);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("BZParticles/Particles.plist"));
    std::map<std::string, int> perSheet;
    for (const Named& n : assetNames("saga_asset_names.txt")) {
        if (n.kind != "frame") continue;
        ++perSheet[n.sheet];
        // Checked first because the frame fetched below is dereferenced at once.
        ASSERT_TRUE(cache->hasSpriteFrame(n.name)) << n.name;
        if (n.sheet == "bz_assets") {
            // A frame of the right name is not enough: it must point into the texture just loaded,
            // not into another sheet that has a frame of the same name.
            EXPECT_EQ(cache->getSpriteFrameByName(n.name)->getTexture(), sheet) << n.name;
        }
    }
    EXPECT_GT(perSheet["bz_assets"], 30);
    EXPECT_GT(perSheet["Particles"], 15);
    for (const char* name : {"bz_assets.png", "Particles.png"}) {
        EXPECT_FALSE(driver.hasLogLine(name));
    }
}

TEST(SagaSheets, BothSheetsFitTwoThousandPixelsAndListOnlyTheirFrames) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    ASSERT_TRUE(AppSettings::installFromResources());
    std::map<std::string, std::set<std::string>> listed;
    for (const Named& n : assetNames("saga_asset_names.txt"))
        if (n.kind == "frame") listed[n.sheet].insert(n.name);
    // The empty key is written as std::string() so that both tuples have the same type; a braced
    // list in a range loop cannot be deduced from two different ones.
    for (const auto& [relative, key, sheet] :
         {std::tuple{"Buzzaria/bz_assets", sagaKey(), "bz_assets"},
          std::tuple{"Buzzaria/BZParticles/Particles", std::string(), "Particles"}}) {
        DecodedSheet d = decode(relative, key);
        ASSERT_NE(d.image, nullptr) << relative;
        EXPECT_LE(d.image->getWidth(), 2048) << relative;
        EXPECT_LE(d.image->getHeight(), 2048) << relative;
        std::set<std::string> names;
        for (const auto& [name, r] : d.frames) {
            names.insert(name);
            EXPECT_LE(r.x + r.w, d.image->getWidth()) << name;
            EXPECT_LE(r.y + r.h, d.image->getHeight()) << name;
        }
        // Set equality works both ways: a listed frame absent from the sheet fails, and so does a
        // packed frame that nobody listed.
        EXPECT_EQ(names, listed[sheet]) << relative;
    }
}

TEST(SagaSheets, FramesNamedLikeClassicFramesAreTheClassicPictures) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    ASSERT_TRUE(AppSettings::installFromResources());
    // The classic key is the one the build scrambled the classic sheet with.
    std::vector<DecodedSheet> classic = {decode("iphonehd/Assets", buildImageKey()),
                                         decode("iphonehd/AssetsEffect", "")};
    std::vector<DecodedSheet> saga = {decode("Buzzaria/bz_assets", sagaKey()),
                                      decode("Buzzaria/BZParticles/Particles", "")};
    int shared = 0;
    for (const DecodedSheet& s : saga)
        for (const auto& [name, r] : s.frames)
            for (const DecodedSheet& c : classic) {
                auto other = c.frames.find(name);
                // Most names belong to one game alone; the comparison is for names found in both.
                if (other == c.frames.end()) continue;
                ++shared;
                const FrameRect& q = other->second;
                // Equal sizes are asserted before the pixel loop, since it walks both pictures
                // with the saga frame's width and height.
                ASSERT_EQ(r.w, q.w) << name;
                ASSERT_EQ(r.h, q.h) << name;
                int differing = 0;
                for (int y = 0; y < r.h; ++y)
                    for (int x = 0; x < r.w; ++x) {
                        // The same offset is applied to each frame's own corner, as the two sheets
                        // pack it in different places. With corners (10, 20) and (300, 40), offset
                        // (2, 3) compares (12, 23) with (302, 43).
                        auto a = s.image->pixels().at(r.x + x, r.y + y), b = c.image->pixels().at(q.x + x, q.y + y);
                        // Adds one for a differing pixel however many channels differ. The total
                        // is checked once after the loops, so a wrong frame gives one failure
                        // instead of thousands.
                        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
                    }
                EXPECT_EQ(differing, 0) << name << " differs from the classic frame";
            }
    // Without this count a renamed frame would drop out of the comparison unnoticed.
    EXPECT_EQ(shared, 5);  // selecting icon, star-gem glow, two fires, fire ring
}

TEST(SagaSheets, MissingOrEmptySagaKeyFailsTheStageNamingItButNeverAValue) {
    // The settings to run the stage with, and the key its log must name. The cases are a key left
    // out while the classic keys are present, a key that is empty, and a key that is a number
    // instead of a string.
    struct Case {
        const char* settings;
        const char* named;
    } cases[] = {
        {R"({"encryptKey1": "a", "encryptKey2": "b", "buzzariaEncryptKey2": "secret-two"})", "buzzariaEncryptKey1"},
        {R"({"buzzariaEncryptKey1": "secret-one", "buzzariaEncryptKey2": ""})", "buzzariaEncryptKey2"},
        {R"({"buzzariaEncryptKey1": "secret-one", "buzzariaEncryptKey2": 7})", "buzzariaEncryptKey2"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so the log read below cannot hold lines from the case
        // before.
        TempDir dir;
        std::string settings = dir.write("settings.json", c.settings);
        EXPECT_NE(runStage(sagaSheetStage(), dir.at("out"), settings, dir.at("log")), 0) << c.settings;
        std::ifstream in(dir.at("log"));
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find(c.named), std::string::npos) << log;
        // The saga key values that are non-empty strings contain "secret", so one search shows
        // whether any of them was printed.
        EXPECT_EQ(log.find("secret"), std::string::npos) << log;
        // Exactly one line break: the stage reports the bad key in a single line and adds nothing
        // after it.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}
