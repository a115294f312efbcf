/*
 * Follows pictures from encoded bytes or raw pixels to an Image and on to cached textures. The
 * ImageTest fixture points the resource roots at a temporary folder, so tests can write a file
 * there by full path and load it by its bare name. Failed loads are checked through the driver's
 * log as well as the null result. The texture tests depend on reference counts: what the
 * autorelease pool, the cache and the test itself hold decides which textures survive.
 */
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include "engine/graphics/image.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/platform/temp_dir.h"

using namespace engine;
using engine::testing::HeadlessDriver;

namespace {

PixelBuffer solid(int w, int h, Color4B c) {
    // Widening w first makes the whole size computation run in size_t rather than int. A pixel
    // takes four bytes in the order r, g, b, a.
    PixelBuffer pixels{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = c.r;
        pixels.rgba[i + 1] = c.g;
        pixels.rgba[i + 2] = c.b;
        pixels.rgba[i + 3] = c.a;
    }
    return pixels;
}

// The encoder hands its output to the callback in pieces, so each piece is appended to the vector
// that travels through the context pointer. JPEG stores no alpha, so the fourth channel is
// dropped.
std::vector<std::uint8_t> encodeJpeg(const PixelBuffer& pixels) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, pixels.width, pixels.height, 4, pixels.rgba.data(), 95);
    return out;
}

class ImageTest : public ::testing::Test {
protected:
    // The roots belong to a process-wide singleton and would leak into other tests, so they are
    // saved here and put back in TearDown. That runs before the members are destroyed, so the
    // roots no longer name the folder when it goes.
    void SetUp() override {
        roots = FileUtils::getInstance()->getResourceRoots();
        FileUtils::getInstance()->setResourceRoots({folder.path()});
    }
    void TearDown() override { FileUtils::getInstance()->setResourceRoots(roots); }
    std::vector<std::string> roots;
    HeadlessDriver driver;
    platform_test::TempDir folder;
};

TEST_F(ImageTest, PngRoundTripsThroughAFileFoundOnTheSearchPath) {
    Image* written = Image::createWithPixels(solid(3, 2, {10, 20, 30, 128}), false);
    ASSERT_TRUE(written->saveToFile(folder.at("pic.png")));
    Image* read = Image::createWithImageFile("pic.png");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getWidth(), 3);
    EXPECT_EQ(read->getHeight(), 2);
    EXPECT_EQ(read->pixels().at(2, 1), (Color4B{10, 20, 30, 128}));
    read->premultiplyAlpha();
    read->premultiplyAlpha();  // a second call changes nothing
    // 10 * 128 / 255 rounds to 5. Multiplying twice would bring red down to 2 or 3, so the image
    // has to remember that it is already premultiplied.
    EXPECT_EQ(read->pixels().at(0, 0), (Color4B{5, 10, 15, 128}));
}

TEST_F(ImageTest, JpegDecodesFromMemory) {
    std::vector<std::uint8_t> jpeg = encodeJpeg(solid(16, 8, {200, 40, 40, 255}));
    Image* image = Image::createWithImageData(jpeg.data(), jpeg.size(), "photo.jpg");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    Color4B c = image->pixels().at(8, 4);
    // JPEG is lossy even for a flat colour, so the channels get a tolerance; alpha is exact
    // because the format has none and the decoder fills in 255.
    EXPECT_NEAR(c.r, 200, 6);
    EXPECT_NEAR(c.g, 40, 6);
    EXPECT_EQ(c.a, 255);
}

TEST_F(ImageTest, MissingOrUndecodablePicturesGiveNullAndOneLineNamingTheFile) {
    folder.write("junk.png", "this is not a picture");
    folder.write("empty.png", "");
    // Static storage lets the lambda below read the array without capturing it; a lambda with
    // captures would not convert to the plain function pointer in Case.
    static const std::uint8_t cut[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    struct Case {
        const char* name;
        Image* (*make)();
    } cases[] = {
        {"gone.png", [] { return Image::createWithImageFile("gone.png"); }},
        {"junk.png", [] { return Image::createWithImageFile("junk.png"); }},
        {"empty.png", [] { return Image::createWithImageFile("empty.png"); }},
        {"cut.png", [] { return Image::createWithImageData(cut, sizeof cut, "cut.png"); }},
        {"nothing.png", [] { return Image::createWithImageData(nullptr, 0, "nothing.png"); }},
    };
    for (const Case& c : cases) {
        // Clearing per case makes the two counts belong to this load alone: one line in total, and
        // that same line contains the name.
        driver.clearLog();
        EXPECT_EQ(c.make(), nullptr) << c.name;
        EXPECT_EQ(driver.logLines().size(), 1u) << c.name;
        EXPECT_EQ(driver.countLogLines(c.name), 1u) << c.name;
    }
    EXPECT_EQ(Director::getInstance()->getTextureCache()->addImage("gone.png"), nullptr);
}

TEST_F(ImageTest, TextureCacheKeysReplacementAndPurgeOfUnusedTextures) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Image::createWithPixels(solid(8, 4, {1, 2, 3, 255}))->saveToFile(folder.at("a.png"));
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), a);
    // 8 x 4 pixels at a scale factor of 2 make 4 x 2 design units.
    EXPECT_EQ(a->getContentSize(), Size(4, 2));  // pixels over the content scale factor

    // A downloaded picture cached under its URL replaces the one before it.
    const std::string url = "https://example.invalid/avatar.png";
    Texture2D* first = cache->addImage(Image::createWithPixels(solid(2, 2, {9, 9, 9, 255})), url);
    Texture2D* second = cache->addImage(Image::createWithPixels(solid(6, 6, {9, 9, 9, 255})), url);
    // Compared before the pool is drained, while both textures are alive, so the second cannot
    // have been given the address of the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(cache->getTextureForKey(url), second);
    EXPECT_EQ(cache->getKeyForTexture(second), url);

    // This extra reference is what separates the two textures below: a is held by the cache and
    // the test, second by the cache alone, so the purge drops only second.
    a->retain();
    driver.step();  // drains the pool: only the cache and our retain hold textures now
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(url), nullptr);
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    a->release();
}

TEST(TextureTest, HandlesFromARendererThatIsGoneAreNotUsed) {
    HeadlessDriver driver;
    Texture2D* texture = Texture2D::createBlank(4, 4);
    ASSERT_NE(texture, nullptr);
    // Keeps the texture alive across the change of renderer, independent of the pool; the release
    // further down balances it.
    texture->retain();
    EXPECT_NE(texture->getHandle(), 0u);
    Director::getInstance()->setRenderer(nullptr);  // a fresh null renderer
    EXPECT_EQ(texture->getHandle(), 0u);
    texture->release();  // must not free a handle of the new renderer
    EXPECT_NE(Texture2D::createBlank(4, 4)->getHandle(), 0u);
}

}  // namespace
