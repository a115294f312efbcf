/*
 * Loads texture atlases from files and from inline text and checks the pages, regions and texture
 * coordinates that come out. Reading an atlas also loads its page pictures through the director's
 * texture cache, so the fixture installs a renderer before a test creates one. The tests cover two
 * text layouts that must give the same result, page properties with several pages, and broken
 * input, which must give null and exactly one log line.
 */
#include "engine/skeleton/atlas.h"

#include <gtest/gtest.h>

#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "skeleton_test_support.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;
using skeleton_test::FixtureFolder;

namespace {

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->setRenderer(std::make_unique<RecordingRenderer>());
    }
    HeadlessDriver driver;
    FixtureFolder folder;
};

// x, y, w and h are page pixels, ow and oh the size before stripping, and ox and oy the packed
// part's place inside it. The texture coordinates are fractions of the page, with v growing
// downwards from its top edge. The page index is fixed at 0, so this serves single-page atlases
// only.
void expectRegion(const AtlasRegion& r, int x, int y, int w, int h, int ow, int oh, int ox, int oy,
                  bool rotated, float u, float v, float u2, float v2) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.page, 0);
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
    EXPECT_EQ(r.originalWidth, ow);
    EXPECT_EQ(r.originalHeight, oh);
    EXPECT_EQ(r.offsetX, ox);
    EXPECT_EQ(r.offsetY, oy);
    EXPECT_EQ(r.rotated, rotated);
    EXPECT_FLOAT_EQ(r.u, u);
    EXPECT_FLOAT_EQ(r.v, v);
    EXPECT_FLOAT_EQ(r.u2, u2);
    EXPECT_FLOAT_EQ(r.v2, v2);
}

}  // namespace

TEST_F(AtlasTest, OlderAndNewerLayoutsReadTheSamePagesAndRegions) {
    for (const char* file : {"hero.atlas", "hero_newer.atlas"}) {
        SCOPED_TRACE(file);
        Atlas* atlas = Atlas::createWithFile(file);
        // Shows the loader's last log line as the reason when an atlas is refused.
        ASSERT_NE(atlas, nullptr) << (driver.logLines().empty() ? "" : driver.logLines().back());
        ASSERT_EQ(atlas->pages().size(), 1u);
        const AtlasPage& page = atlas->pages()[0];
        EXPECT_EQ(page.name, "hero.png");
        // The page name is resolved against the folder of the atlas.
        EXPECT_EQ(page.path, folder.path() + "/hero.png");
        EXPECT_EQ(page.width, 64);
        EXPECT_EQ(page.height, 32);
        EXPECT_FALSE(page.smooth);
        EXPECT_FALSE(page.premultiplied);
        // The picture came through the texture cache, under its path beside the atlas.
        ASSERT_NE(page.texture, nullptr);
        EXPECT_EQ(page.texture,
                  Director::getInstance()->getTextureCache()->getTextureForKey(page.path));
        EXPECT_EQ(page.texture->getPixelsWide(), 64);

        ASSERT_EQ(atlas->regions().size(), 3u);
        // On the 64 x 32 page the right edge is 16 / 64 = 0.25 and the bottom edge 32 / 32 = 1.
        expectRegion(*atlas->findRegion("body"), 0, 0, 16, 32, 16, 32, 0, 0, false, 0, 0, 0.25f, 1);
        // A rotated region covers height x width page pixels.
        expectRegion(*atlas->findRegion("arm"), 16, 0, 32, 8, 32, 8, 0, 0, true, 0.25f, 0, 0.375f,
                     1);
        // Whitespace stripped: packed 12 x 10 inside 16 x 16, 1 from the left, 2 from the bottom.
        expectRegion(*atlas->findRegion("gem"), 32, 0, 12, 10, 16, 16, 1, 2, false, 0.5f, 0,
                     0.6875f, 0.3125f);
        // The index is read from the atlas text and is not the region's position, as there are
        // only three regions.
        EXPECT_EQ(atlas->findRegion("gem")->index, 3);
        EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
    }
    EXPECT_TRUE(driver.logLines().empty());
}

TEST_F(AtlasTest, PagePropertiesAndPagesSeparatedByBlankLines) {
    Image* picture = Image::createWithPixels(skeleton_test::heroPage(), false);
    // The picture has to be on disk before the atlas is created, because creating it loads the
    // pages.
    ASSERT_TRUE(picture->saveToFile(folder.path() + "/second.png"));
    const std::string text =
        "hero.png\nsize: 128, 64\nfilter: Linear,Linear\npma: true\nbody\n  xy: 0, 0\n  size: 16, "
        "32\n"
        "\n"
        "second.png\nformat: RGBA8888\nrepeat: xy\ngem\n  xy: 32, 16\n  size: 8, 8\n";
    // The folder is where page pictures are looked up; the last argument is the name the atlas
    // goes by.
    Atlas* atlas = Atlas::createWithText(text, folder.path(), "two.atlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_TRUE(atlas->pages()[0].smooth);
    EXPECT_TRUE(atlas->pages()[0].premultiplied);
    // UVs follow the declared page size; without one, the picture's own size.
    EXPECT_FLOAT_EQ(atlas->findRegion("body")->u2, 16.0f / 128);
    EXPECT_FLOAT_EQ(atlas->findRegion("body")->v2, 0.5f);
    const AtlasRegion* gem = atlas->findRegion("gem");
    EXPECT_EQ(gem->page, 1);
    // The second page declares no size, so its 64 x 32 picture counts: 32 / 64 = 0.5, 16 / 32 =
    // 0.5, and (16 + 8) / 32 = 0.75 for the bottom edge.
    EXPECT_FLOAT_EQ(gem->u, 0.5f);
    EXPECT_FLOAT_EQ(gem->v, 0.5f);
    EXPECT_FLOAT_EQ(gem->v2, 0.75f);
    EXPECT_EQ(atlas->pageTexture(1), atlas->pages()[1].texture);
    EXPECT_NE(atlas->pageTexture(0), atlas->pageTexture(1));
    // An index past the last page gives null.
    EXPECT_EQ(atlas->pageTexture(2), nullptr);
}

TEST_F(AtlasTest, MissingOrBrokenAtlasGivesNullAndOneLineNamingTheFile) {
    // `name` is what the atlas is called in the log. `named` equals it except for the missing
    // picture, where the line has to name the picture.
    struct Case {
        const char* what;
        const char* text;  // null: load the file `name` instead
        const char* name;
        const char* named;  // what the one log line names
    } cases[] = {
        {"missing file", nullptr, "nope.atlas", "nope.atlas"},
        {"number that is not one", nullptr, "malformed.atlas", "malformed.atlas"},
        {"region without a size", "hero.png\nbody\n  xy: 0, 0\n", "nosize.atlas", "nosize.atlas"},
        {"property before any page", "size: 4, 4\n", "orphan.atlas", "orphan.atlas"},
        {"rotation it cannot show", "hero.png\nbody\n  bounds: 0, 0, 4, 4\n  rotate: 45\n",
         "angle.atlas", "angle.atlas"},
        {"empty", "", "empty.atlas", "empty.atlas"},
        {"missing page picture", "ghost.png\nbody\n  xy: 0, 0\n  size: 4, 4\n", "ghost.atlas",
         "ghost.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the lines of earlier cases would add to the count of one.
        driver.clearLog();
        Atlas* atlas = c.text ? Atlas::createWithText(c.text, folder.path(), c.name)
                              : Atlas::createWithFile(c.name);
        EXPECT_EQ(atlas, nullptr);
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines()[0].find(c.named), std::string::npos) << driver.logLines()[0];
    }
}
