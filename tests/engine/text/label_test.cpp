/*
 * Checks labels in three ways: sizes measured without drawing, the quads sent to a recording
 * renderer, and the glyph pages behind them. Drawing tests build on the Stage fixture, whose show
 * puts a label on screen and returns its quads, so a label is removed before another is shown when
 * quads are counted. Bitmap font tests also need a temporary resource folder and an empty font
 * cache. Most expected numbers are derived from font metrics, with tolerances where hinting or
 * rounding can shift them.
 */
#include "engine/text/label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/actions/fade_to.h"
#include "engine/graphics/image.h"
#include "engine/text/bm_font_config.h"
#include "engine/text/font_atlas.h"
#include "engine/text/system_fonts.h"
#include "engine/text/utf8.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/text/text_test_support.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;
using text_test::boundsOf;
using text_test::Quad;
using text_test::Stage;

namespace {

// The font's file path, for the tests that go through TTFConfig instead of a font name.
const std::string SANS = systemFontFile("Arial");

// A folder holding the good bitmap font with its 64 x 32 page picture, as relative names.
class BitmapFontFolder {
public:
    // Without the picture, the font file still loads but its page cannot, which is the last case
    // of the failure test. The members are set up before this body runs, so the resource root is
    // already in place.
    BitmapFontFolder(bool withPicture = true) {
        std::filesystem::copy_file(text_test::fixture("good.fnt"), _folder.at("good.fnt"));
        if (withPicture) {
            PixelBuffer pixels{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)};
            EXPECT_TRUE(Image::createWithPixels(pixels)->saveToFile(_folder.at("good.png")));
        }
        // Cached fonts remember full page paths, so a good.fnt loaded from an earlier folder would
        // point at a picture that is no longer there.
        BMFontConfig::purgeCache();
    }
    // Runs before the members are destroyed, so the cache is emptied while the folder still
    // exists.
    ~BitmapFontFolder() { BMFontConfig::purgeCache(); }
    const platform_test::TempDir& folder() const { return _folder; }

private:
    // Must stay above _root, whose initializer takes its path from here.
    platform_test::TempDir _folder;
    text_test::ResourceRoot _root{_folder.path()};
};

// Counts code points, not bytes, leaving out spaces and line breaks: "Hà Nội" gives 5. This equals
// the number of quads expected for precomposed text without an outline.
std::size_t visibleCharacters(const std::string& text) {
    std::size_t count = 0;
    for (char32_t c : utf8ToUtf32(text))
        if (c != U' ' && c != U'\n') ++count;
    return count;
}

}  // namespace

TEST(LabelMetrics, ContentSizeComesFromTheFontAndIsTheSameDrawnOrNot) {
    HeadlessDriver driver;  // null renderer
    const std::string text = "Hello, world\nHà Nội";
    Label* first = Label::createWithSystemFont(text, "Arial", 14);
    Size headless = first->getContentSize();
    EXPECT_EQ(Label::createWithSystemFont(text, "Arial", 14)->getContentSize(), headless);
    // Liberation Sans lines are 1.149 em; "Hello" is 2.278 em wide before hinting.
    EXPECT_NEAR(first->getLineHeight(), 14 * 1.149f, 0.5f);
    // Two lines of about 14 × 1.149 = 16.1 each. The height is made of whole lines, not of the ink
    // in them.
    EXPECT_FLOAT_EQ(headless.height, 2 * first->getLineHeight());
    EXPECT_EQ(first->getStringNumLines(), 2);
    // 2.278 × 14 is about 31.9; the margin of 1.5 leaves room for hinted advances.
    EXPECT_NEAR(Label::createWithSystemFont("Hello", "Arial", 14)->getContentSize().width,
                2.278f * 14, 1.5f);

    Scene* scene = Scene::create();
    scene->addChild(first);
    scene->retain();  // across the renderer swap, which drains the autorelease pool
    auto renderer = std::make_unique<RecordingRenderer>();
    RecordingRenderer* recorder = renderer.get();
    Director::getInstance()->setRenderer(std::move(renderer));
    // Created after the swap, unlike first, so the checks below cover a label from either side of
    // it.
    Label* drawn = Label::createWithSystemFont(text, "Arial", 14);
    scene->addChild(drawn);
    driver.run(scene);
    // The driver runs the scene by now, so the extra reference taken for the swap can go.
    scene->release();
    driver.step();
    EXPECT_FALSE(recorder->draws.empty());
    EXPECT_EQ(drawn->getContentSize(), headless);
    EXPECT_EQ(first->getContentSize(), headless);
}

// No frame is stepped in this test: each setter has to be reflected in the very next size query.
TEST(LabelMetrics, TextAndBoxChangesMeasureAtOnce) {
    HeadlessDriver driver;
    Label* label = Label::createWithSystemFont("Hi", "Arial", 14);
    float shortWidth = label->getContentSize().width;
    label->setString("Hi there, Việt");
    EXPECT_EQ(label->getString(), "Hi there, Việt");
    EXPECT_GT(label->getContentSize().width, shortWidth);
    // A height of 0 leaves the height free, so the label is exactly 40 wide and grows by whole
    // lines.
    label->setDimensions(40, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 40);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    label->getStringNumLines() * label->getLineHeight());
    // With both sides given, the box is the content size, whatever the text needs. That still
    // holds for the empty text below, which has no lines.
    label->setDimensions(100, 80);
    EXPECT_EQ(label->getContentSize(), Size(100, 80));
    label->setString("");
    EXPECT_EQ(label->getStringNumLines(), 0);
    EXPECT_EQ(label->getContentSize(), Size(100, 80));
    // Giving up the box returns the label to its natural size, which is zero for empty text.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    label->setSystemFontSize(28);
    label->setString("Hi");
    // Twice the font size gives about twice the width of the same text at 14; the margin absorbs
    // rounding.
    EXPECT_NEAR(label->getContentSize().width, 2 * shortWidth, 1.0f);
}

using LabelDrawing = Stage;

TEST_F(LabelDrawing, WrappedLinesStayInsideTheBox) {
    // The line counts are lower bounds, since the exact breaks depend on the font's advances.
    struct Case {
        const char* name;
        const char* text;
        float width;
        int minLines;
    };
    const Case cases[] = {
        {"sentence", "The quick brown fox jumps over the lazy dog again and again", 120, 3},
        {"one word longer than the box", "Pneumonoultramicroscopicsilicovolcanoconiosis", 60, 3},
        {"long word inside a sentence", "a Pneumonoultramicroscopicsilicovolcanoconiosis b", 60, 4},
        {"vietnamese", "Chúc mừng bạn đã vượt qua màn chơi này", 90, 3},
    };
    // Off the origin, so the bounds checks also notice quads that ignore the label's position.
    const Vec2 corner(10, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of limiting the width must wrap alike but report different sizes: a box keeps
        // its full width, while a maximum line width reports what the lines really take.
        for (bool boxed : {true, false}) {
            SCOPED_TRACE(boxed ? "box width" : "max line width");
            Label* label = boxed
                               ? Label::createWithSystemFont(c.text, "Arial", 14, Size(c.width, 0))
                               : Label::createWithTTF(TTFConfig(SANS, 14), c.text,
                                                      TextHAlignment::LEFT, c.width);
            std::vector<Quad> quads = show(label, corner);
            EXPECT_GE(label->getStringNumLines(), c.minLines);
            // Breaking inside a long word must neither drop nor repeat a character, nor add a
            // hyphen.
            EXPECT_EQ(quads.size(), visibleCharacters(c.text));
            Rect bounds = boundsOf(quads);
            EXPECT_GE(bounds.getMinX(), corner.x);
            EXPECT_LE(bounds.getMaxX(), corner.x + c.width);
            if (boxed) {
                EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
            } else {
                EXPECT_LE(label->getContentSize().width, c.width);
            }
            EXPECT_FLOAT_EQ(label->getContentSize().height,
                            label->getStringNumLines() * label->getLineHeight());
            // Otherwise the next label's quads would be mixed with this one's.
            label->removeFromParent();
        }
    }
}

TEST_F(LabelDrawing, AlignmentMovesTheGlyphsInsideTheBox) {
    const Size box(200, 100);
    // Measured on a label without a box, where the content width is the text's own width.
    float textWidth = Label::createWithSystemFont("Hi", "Arial", 14)->getContentSize().width;
    Label* label = Label::createWithSystemFont("Hi", "Arial", 14, box);
    // What remains of the 100 high box below one line, roughly 84, which is how far bottom
    // alignment moves the text.
    float freeHeight = box.height - label->getLineHeight();
    // The default alignment, left and top, is the zero point. Comparing shifts against it cancels
    // the gap between the glyphs' ink and the edges of the text.
    Rect reference = boundsOf(show(label));
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float dx, dy;
    };
    // y points up, so moving down from the top gives a negative dy: about −42 for the middle and
    // −84 for the bottom.
    const Case cases[] = {
        {TextHAlignment::CENTER, TextVAlignment::TOP, (box.width - textWidth) / 2, 0},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, box.width - textWidth, 0},
        {TextHAlignment::LEFT, TextVAlignment::CENTER, 0, -freeHeight / 2},
        {TextHAlignment::LEFT, TextVAlignment::BOTTOM, 0, -freeHeight},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, box.width - textWidth, -freeHeight},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, (box.width - textWidth) / 2,
         -freeHeight / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.h) << "/" << static_cast<int>(c.v));
        label->setAlignment(c.h, c.v);
        Rect bounds = boundsOf(show(label));
        EXPECT_NEAR(bounds.getMinX() - reference.getMinX(), c.dx, 0.5f);
        EXPECT_NEAR(bounds.getMinY() - reference.getMinY(), c.dy, 0.5f);
        // The text moves as a whole; its inner spacing must not change.
        EXPECT_FLOAT_EQ(bounds.size.width, reference.size.width);
        EXPECT_GE(bounds.getMinX(), 0);
        EXPECT_LE(bounds.getMaxX(), box.width);
        EXPECT_GE(bounds.getMinY(), 0);
        EXPECT_LE(bounds.getMaxY(), box.height);
        EXPECT_EQ(label->getContentSize(), box);
    }
}

TEST_F(LabelDrawing, CentredLinesAreCentredOneByOne) {
    Label* label = Label::createWithSystemFont("a\nwide line", "Arial", 14, Size(200, 0),
                                               TextHAlignment::CENTER);
    std::vector<Quad> quads = show(label);
    // One quad for the first line and eight for "wide line", whose space draws nothing. Quads
    // follow text order, so the first belongs to "a".
    ASSERT_EQ(quads.size(), 9u);
    float firstLineMiddle = quads[0].rect.getMidX();
    Rect secondLine = boundsOf(std::vector<Quad>(quads.begin() + 1, quads.end()));
    // Lines are centred by their advances while the check uses the ink, hence the margin of 2.
    EXPECT_NEAR(firstLineMiddle, 100, 2);
    EXPECT_NEAR(secondLine.getMidX(), 100, 2);
}

TEST_F(LabelDrawing, VietnameseTextGivesOneQuadPerVisibleCharacter) {
    const std::string text = "Tiếng Việt có dấu: Đường phố Hà Nội\nẮẰẲẴẶ ỹỷ";
    Label* label = Label::createWithSystemFont(text, "Arial", 16);
    std::vector<Quad> quads = show(label);
    EXPECT_EQ(quads.size(), visibleCharacters(text));
    // All these glyphs, accented ones included, are drawn from the same texture, so a single call
    // is enough.
    EXPECT_EQ(recorder->drawCallCount(), 1u);
    for (const Quad& quad : quads) {
        EXPECT_NE(quad.texture, 0u);
        EXPECT_GT(quad.rect.size.width, 0);
        EXPECT_GT(quad.rect.size.height, 0);
    }
}

TEST_F(LabelDrawing, ColourAndOpacityArePremultipliedIntoTheVertices) {
    struct Case {
        const char* name;
        Color4B text;
        Color3B node;
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"plain white", {255, 255, 255, 255}, Color3B::WHITE, 255},
        {"text colour", {200, 100, 50, 255}, Color3B::WHITE, 255},
        {"tint and opacity", {200, 100, 50, 255}, {128, 255, 64}, 128},
        {"text alpha", {255, 255, 255, 128}, Color3B::WHITE, 255},
        {"everything", {10, 200, 250, 200}, {255, 0, 128}, 100},
    };
    // The same label serves all cases, so changes made after it was first drawn must reach the
    // vertices.
    Label* label = Label::createWithSystemFont("Ab", "Arial", 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->setTextColor(c.text);
        label->setColor(c.node);
        label->setOpacity(c.opacity);
        std::vector<Quad> quads = show(label);
        ASSERT_EQ(quads.size(), 2u);
        // Text alpha and node opacity multiply. In the tint case alpha is 128 / 255 = 0.502, so
        // red becomes 200 × 128 / 255 × 0.502, about 50, and alpha 128.
        float alpha = c.text.a / 255.0f * c.opacity / 255.0f;
        for (const Quad& quad : quads) {
            EXPECT_NEAR(quad.color.r, c.text.r * c.node.r / 255.0f * alpha, 1.0f);
            EXPECT_NEAR(quad.color.g, c.text.g * c.node.g / 255.0f * alpha, 1.0f);
            EXPECT_NEAR(quad.color.b, c.text.b * c.node.b / 255.0f * alpha, 1.0f);
            EXPECT_NEAR(quad.color.a, 255 * alpha, 1.0f);
        }
    }
}

TEST_F(LabelDrawing, OpacityFadesThroughTheNode) {
    Label* label = Label::createWithSystemFont("Fade", "Arial", 14);
    show(label);
    label->runAction(FadeTo::create(1, 0));
    // Half of the one-second fade leaves about 127.5; the margin of 3 covers the frame steps.
    driver.advance(0.5);
    std::vector<Quad> quads = text_test::quadsOf(*recorder);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_NEAR(quads[0].color.a, 128, 3);
    // White text with premultiplied alpha has equal red and alpha at every opacity.
    EXPECT_EQ(quads[0].color.r, quads[0].color.a);
    // 1.1 s in total, past the end of the fade. The label still submits its four quads, now fully
    // zero.
    driver.advance(0.6);
    quads = text_test::quadsOf(*recorder);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, (Color4B{0, 0, 0, 0}));
}

TEST_F(LabelDrawing, OutlineDrawsUnderTheFillInItsColour) {
    Label* plain = Label::createWithSystemFont("Ab", "Arial", 20);
    Size plainSize = plain->getContentSize();
    float plainLineHeight = plain->getLineHeight();
    Label* label = Label::createWithSystemFont("Ab", "Arial", 20);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({255, 0, 0, 255}, 2);
    std::vector<Quad> quads = show(label);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(recorder->drawCallCount(), 1u);
    // All outlines come first and then all fills, so quads 0 and 2 belong to "A", 1 and 3 to "b".
    // In this order the outline of one letter cannot cover the fill of its neighbour.
    for (int i = 0; i < 2; ++i) {
        const Quad& outline = quads[i];
        const Quad& fill = quads[i + 2];
        EXPECT_EQ(outline.color, (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(fill.color, (Color4B{255, 255, 255, 255}));
        // An outline of 2 adds 2 on both sides, hence 4 in width and in height, around the same
        // middle.
        EXPECT_NEAR(outline.rect.size.width - fill.rect.size.width, 4, 1);
        EXPECT_NEAR(outline.rect.size.height - fill.rect.size.height, 4, 1);
        EXPECT_NEAR(outline.rect.getMidX(), fill.rect.getMidX(), 0.5f);
    }
    // The line grows by the same 4, so outlined lines keep clear of each other.
    EXPECT_NEAR(label->getLineHeight(), plainLineHeight + 4, 0.01f);
    EXPECT_GE(label->getContentSize().width, plainSize.width + 3.5f);

    // The third value of the config is the outline size. No colour is given, so the outline is
    // expected to be black.
    Label* fromConfig = Label::createWithTTF(TTFConfig(SANS, 20, 1), "A");
    label->removeFromParent();
    quads = show(fromConfig);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, (Color4B{0, 0, 0, 255}));
    fromConfig->disableOutline();
    // The label is already on screen; without an outline it has to go back to one quad per letter.
    EXPECT_EQ(show(fromConfig).size(), 1u);
}

TEST_F(LabelDrawing, LabelsOfOneFontShareAnAtlasAndADrawCall) {
    for (const char* text : {"First", "Second", "Third ạ"})
        scene->addChild(Label::createWithSystemFont(text, "Arial", 14));
    driver.step();
    // Each label submits its own draw. The call count is what merges neighbours that share a
    // texture.
    EXPECT_EQ(recorder->draws.size(), 3u);
    EXPECT_EQ(recorder->drawCallCount(), 1u);
    for (const auto& draw : recorder->draws) EXPECT_EQ(draw.texture, recorder->draws[0].texture);
    // Another font size needs another atlas, hence a second texture and a second call.
    scene->addChild(Label::createWithSystemFont("Bigger", "Arial", 20));
    driver.step();
    EXPECT_EQ(recorder->drawCallCount(), 2u);
}

TEST(FontAtlasPages, AShortTextTakesASmallPageAndManyGlyphsGoOnToLargerOnes) {
    HeadlessDriver driver;
    std::string error;
    FontAtlas* atlas = FontAtlas::create(systemFontFile("Arial"), 48, 0, &error);
    ASSERT_NE(atlas, nullptr) << error;
    for (char32_t c : U"Save Life?") atlas->glyph(c);
    ASSERT_EQ(atlas->pageCount(), 1u);
    EXPECT_LE(atlas->pageSize(0), 512) << "ten glyphs of 48 px";

    // Latin letters with their accented forms: more than one page holds.
    std::vector<std::pair<char32_t, const Glyph*>> glyphs;
    // Asks for 559 code points. The pointers are kept while pages are being added and read
    // afterwards, so glyph addresses have to stay valid as the atlas grows.
    for (char32_t c = 0x21; c < 0x250; ++c) glyphs.emplace_back(c, atlas->glyph(c));
    ASSERT_GT(atlas->pageCount(), 1u);
    EXPECT_GT(atlas->pageSize(1), atlas->pageSize(0));
    for (const auto& [c, glyph] : glyphs) {
        const GlyphImage& image = glyph->fill;
        // A negative page marks a glyph without a picture, so there are no pixels to check.
        if (image.page < 0) continue;
        SCOPED_TRACE(static_cast<int>(c));
        // Pages are square, so one side serves as the limit for both directions and as the row
        // length.
        const int side = atlas->pageSize(image.page);
        const PixelBuffer& pixels = atlas->pagePixels(image.page);
        ASSERT_EQ(pixels.width, side);
        ASSERT_LE(image.x + image.width, side);
        ASSERT_LE(image.y + image.height, side);
        // The glyph's coverage is in the page it names, where its rectangle says.
        int inked = 0;
        // Looks at the alpha byte, the fourth of each pixel, over the glyph's rectangle. One
        // covered pixel is enough to show that the picture was written there.
        for (int y = image.y; y < image.y + image.height; ++y)
            for (int x = image.x; x < image.x + image.width; ++x)
                inked += pixels.rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] > 0;
        EXPECT_GT(inked, 0);
    }
}

TEST_F(LabelDrawing, GlyphTexturesComeBackAfterARendererSwap) {
    BitmapFontFolder fonts;
    show(Label::createWithSystemFont("TrueType", "Arial", 14));
    show(Label::createWithBMFont("good.fnt", "AB"));
    ASSERT_EQ(recorder->draws.size(), 2u);

    auto fresh = std::make_unique<RecordingRenderer>();
    // The swap destroys the old renderer, so the fixture's pointer must move to the new one before
    // it is read again.
    recorder = fresh.get();
    Director::getInstance()->setRenderer(std::move(fresh));
    // Neither label is touched after the swap: drawing alone has to bring their textures back.
    driver.step();
    ASSERT_EQ(recorder->draws.size(), 2u);
    EXPECT_EQ(recorder->liveTextureCount(), 2u)
        << "the atlas page and the bitmap page, uploaded again";
    for (const auto& draw : recorder->draws) EXPECT_NE(draw.texture, 0u);
    EXPECT_TRUE(driver.logLines().empty());
}

TEST_F(LabelDrawing, BitmapFontGlyphsSitWhereTheFileSays) {
    BitmapFontFolder fonts;
    Label* label = Label::createWithBMFont("good.fnt", "AB");
    // In pixels: A inked 1..11, kerning -2 puts B's pen at 10, its advance ends at 21;
    // lines are 20 high. Design units are half of that.
    EXPECT_EQ(label->getContentSize(), Size(10.5f, 10));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 10);
    std::vector<Quad> quads = show(label);
    ASSERT_EQ(quads.size(), 2u);
    // A starts 1 pixel in and is 10 x 14 pixels. Its top offset is 2, so 20 − 2 − 14 = 4 pixels
    // remain below it, which is 2 units. B starts at pen 10 plus offset 1, so at 5.5 units.
    EXPECT_EQ(quads[0].rect, Rect(0.5f, 2, 5, 7));
    EXPECT_EQ(quads[1].rect, Rect(5.5f, 2, 4.5f, 7));
    const auto& vertices = recorder->draws[0].vertices;
    // Vertex 0 is the lower left corner and vertex 2 the upper right. v grows downwards in the
    // page, so the lower edge has the larger value.
    EXPECT_FLOAT_EQ(vertices[0].u, 0);
    EXPECT_FLOAT_EQ(vertices[0].v, 14 / 32.0f);
    EXPECT_FLOAT_EQ(vertices[2].u, 10 / 64.0f);
    EXPECT_FLOAT_EQ(vertices[2].v, 0);

    label->setString("A\nB");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(6, 20)) << "A's advance of 12 pixels is its extent";
    // "AB" is 21 pixels and "BA" 23; with the space "AB B" would need 38.
    label->setMaxLineWidth(12);
    // 12 units are 24 pixels: each word fits alone but not both, so the line breaks at the space.
    // The wider line, "BA", has 11 + 12 = 23 pixels and no kerning, which gives 11.5 units.
    label->setString("AB BA");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(11.5f, 20));
}

TEST(LabelFailures, AMissingOrBrokenFontShowsNothingAndLogsOneLine) {
    // The label is made through a function so that it is created inside the loop, after the case's
    // own driver, renderer and folder are in place.
    struct Case {
        const char* name;
        std::function<Label*()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"missing TrueType file",
         [] { return Label::createWithTTF("Hello", "fonts/absent.ttf", 14, Size(100, 40)); },
         "fonts/absent.ttf"},
        {"TrueType file that is no font",
         [] { return Label::createWithTTF(TTFConfig("broken.ttf", 14), "Hello"); }, "broken.ttf"},
        {"missing bitmap font", [] { return Label::createWithBMFont("absent.fnt", "AB"); },
         "absent.fnt"},
        {"bitmap font with a broken line",
         [] { return Label::createWithBMFont("broken_line.fnt", "AB"); }, "broken_line.fnt:6"},
        {"bitmap font without its page picture",
         [] { return Label::createWithBMFont("good.fnt", "AB"); }, "good.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver driver;
        auto renderer = std::make_unique<RecordingRenderer>();
        RecordingRenderer* recorder = renderer.get();
        Director::getInstance()->setRenderer(std::move(renderer));
        // Leaves out good.png; the other cases do not depend on it.
        BitmapFontFolder fonts(false);
        std::filesystem::copy_file(text_test::fixture("broken_line.fnt"),
                                   fonts.folder().at("broken_line.fnt"));
        fonts.folder().write("broken.ttf", "not a font at all");

        Label* label = c.make();
        // A font that fails to load still gives a label, one that is simply empty, so callers get
        // an object they can add to a scene.
        ASSERT_NE(label, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(label);
        driver.run(scene);
        driver.step();
        // Holds for the first case too, although it asked for a 100 x 40 box.
        EXPECT_EQ(label->getContentSize(), Size::ZERO);
        EXPECT_TRUE(recorder->draws.empty());
        label->setString("Still nothing");
        driver.step();
        EXPECT_TRUE(recorder->draws.empty());
        // Creation, the frames and the new text together may log one line: a broken font is
        // reported once and not again on each use.
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines()[0].find(c.logged), std::string::npos) << driver.logLines()[0];
    }
}
