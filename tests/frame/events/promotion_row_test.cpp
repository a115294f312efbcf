// The promotion row of a base layer: pages and icon places, cached and downloaded icons, taps
// through the page view, and the row going when a new list arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/view.h"
#include "engine/ui/page_view.h"
#include "frame/cloud/promotion_layout.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/ui/button_app_info.h"
#include "tests/frame/events/base_layer_test_support.h"

namespace {

using basetest::BaseLayerStage;
using basetest::ProbeLayer;
using Value = RecordingHostBridge::Value;

// Prefix that the list carries as baseUrl. Downloads, cached textures and sprite frames are all
// looked up in these tests by the full joined link, so iconLink must join the same two parts.
constexpr const char* BASE_URL = "http://127.0.0.1/icons/";
// Height of the row's top edge in the layer's coordinates. It stays there whatever the row's
// scale, because the row grows downwards from it.
constexpr float ROW_TOP = 400;
// The placeholder: 200 x 160 px, so 100 x 80 design units.
constexpr int ICON_PIXELS_WIDE = 200;
constexpr int ICON_PIXELS_HIGH = 160;

std::string iconLink(int app) {
    return std::string(BASE_URL) + "app" + std::to_string(app) + ".png";
}

// The store link is distinct for each app number, which lets PromotionStage::buttonOf recognise an
// app although the layer shuffles its order.
std::string storeLink(int app) {
    return "https://store.test/app" + std::to_string(app);
}

// A promotion list of `count` apps: "App<k>" with icon "app<k>.png" and its own store link.
std::string promotionList(int count, int first = 0) {
    // The JSON is joined by hand without escaping, which holds because the parts are plain
    // letters, digits and link characters. A count of 0 gives an empty listApps array, and
    // promotionList(2, 10) gives App10 and App11.
    std::string json = std::string("{\"baseUrl\": \"") + BASE_URL + "\", \"listApps\": [";
    for (int k = first; k < first + count; ++k) {
        if (k > first) json += ", ";
        json += "{\"appName\": \"App" + std::to_string(k) + "\", \"imageLink\": \"app" +
                std::to_string(k) + ".png\", \"appLink\": \"" + storeLink(k) +
                "\", \"language\": \"en\"}";
    }
    return json + "]}";
}

engine::Image* solidImage(int width, int height, std::uint8_t red) {
    engine::PixelBuffer pixels;
    pixels.width = width;
    pixels.height = height;
    // The resize fills the buffer with zeros, so green and blue need no writing later. The cast
    // comes first so that the product is computed in std::size_t and not in int.
    pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Four bytes make one pixel: byte 0 takes the red value and byte 3 full alpha, so the picture
    // is opaque.
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = red;
        pixels.rgba[i + 3] = 255;
    }
    return engine::Image::createWithPixels(std::move(pixels), false);
}

// World position of the node's middle. The point is given in the node's own unscaled space, (50,
// 40) for a 100 x 80 icon, and the conversion applies the scale and position of the node and its
// parents, including how far the page view has scrolled.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::vector<std::string> textArgs(const RecordingHostBridge::Call& call) {
    std::vector<std::string> texts;
    for (const Value& value : call.args) {
        // Two things can be missing: get_if gives null when the argument is not a string, and the
        // optional inside may be empty. Both become the marker text, so the other arguments keep
        // their positions and a comparison fails readably.
        const auto* text = std::get_if<std::optional<std::string>>(&value);
        texts.push_back(text && *text ? **text : "(not a text)");
    }
    return texts;
}

// The base-layer stage with the placeholder icon saved, one probe layer on the scene that
// received a promotion list of `apps` apps, and MAX_CONTENT_SCALE put back afterwards.
class PromotionStage {
public:
    // The placeholder must be saved before a row is built, since without it no row appears. The
    // design size and the content scale are set before the layer is created, and the list is sent
    // after that so the layer is there to receive it.
    explicit PromotionStage(int apps, engine::Size design = {320, 568})
        : _maxScale(GlobalConstant::MAX_CONTENT_SCALE) {
        s.stage.savePicture(frame::cloud::PROMOTION_ICON_IMAGE, ICON_PIXELS_WIDE, ICON_PIXELS_HIGH,
                            engine::Color4B{0, 0, 255, 255});
        BaseLayerStage::director()->getView()->setDesignResolutionSize(design);
        // The scale is the design height over 568: 1 for a 568-high screen, about 0.845 for 480
        // and about 0.751 for 426.667.
        GlobalConstant::MAX_CONTENT_SCALE = design.height / 568;
        layer = s.addLayer("L");
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_PROMOTION_APPS,
                                               promotionList(apps).c_str());
        // Forgets the host calls made during set-up, so downloadsAsked reports what the test
        // itself causes.
        s.host->clear();
    }
    // MAX_CONTENT_SCALE is global, so a value left behind would change the row's scale in later
    // tests.
    ~PromotionStage() { GlobalConstant::MAX_CONTENT_SCALE = _maxScale; }

    engine::TextureCache* textures() const { return BaseLayerStage::director()->getTextureCache(); }
    engine::Texture2D* placeholder() const {
        return textures()->getTextureForKey(frame::cloud::PROMOTION_ICON_IMAGE);
    }
    // The row's button showing app `k`, or null.
    ButtonAppInfo* buttonOf(int app) const {
        // Searches by store link and not by index, because the place of an app in the row depends
        // on the shuffle.
        for (ButtonAppInfo* button : layer->getPromotionButtons())
            if (button->getAppInfo()->getAppLink() == storeLink(app)) return button;
        return nullptr;
    }
    // The links come in the order the downloads were asked for, which follows the shuffle. Callers
    // that compare whole lists sort them first.
    std::vector<std::string> downloadsAsked() const {
        std::vector<std::string> links;
        for (const auto& call : s.host->callsTo("loadImageFromUrl"))
            links.push_back(textArgs(call).at(0));
        return links;
    }

    // Declared before _maxScale and therefore constructed first: the saved scale is the one in
    // force once the stage exists.
    BaseLayerStage s;
    ProbeLayer* layer = nullptr;

private:
    float _maxScale;
};

// Gives null for a missing button or sprite, so a comparison with an expected texture fails
// without dereferencing null.
engine::Texture2D* shownTexture(ButtonAppInfo* button) {
    engine::Sprite* normal = button ? button->getNormalSprite() : nullptr;
    return normal ? normal->getTexture() : nullptr;
}

// ---- Building the row ------------------------------------------------------------------

TEST(PromotionRow, PagesAndIconPlacesFollowTheScreenTheSettingsAndTheNumberOfApps) {
    // Expected place of one button: its page index and the x of its position inside that page, in
    // units before the row's scale is applied.
    struct Icon {
        int page;
        float x;
    };
    struct Case {
        const char* name;
        engine::Size design;
        int apps;
        const char* settings;  // null: the defaults
        bool shown;
        float pageWidth;
        float scale;
        float left;               // of the page view in the layer
        std::vector<Icon> icons;  // in creation order
    };
    // A 100-wide icon on a 320-wide screen: three fit, gap 20 / 3, step 320 / 3.
    const float step = 320.0f / 3;
    // Centre of the first slot: half a gap (10 / 3) plus half an icon (50), about 53.33. Adding
    // the step of about 106.67 gives 160 and 266.67 for the other two slots.
    const float first = 10.0f / 3 + 50;
    // A lone page that is not full is centred, so two apps stand at 160 - 53.33 and 160 + 53.33.
    // With several pages the last one fills from the first slot. In the 2:3 case the page is
    // 213.33 wide and scaled by 0.845, so it covers about 180.28 and starts at (320 - 180.28) / 2,
    // about 69.86. The last case asks for a ratio of 1.8, while 568 / 320 is 1.775.
    const std::vector<Case> cases = {
        {"seven apps: two full pages and one icon in the first slot",
         {320, 568},
         7,
         nullptr,
         true,
         320,
         1,
         0,
         {{0, first},
          {0, first + step},
          {0, first + 2 * step},
          {1, first},
          {1, first + step},
          {1, first + 2 * step},
          {2, first}}},
        {"three apps fill one page",
         {320, 568},
         3,
         nullptr,
         true,
         320,
         1,
         0,
         {{0, first}, {0, first + step}, {0, first + 2 * step}}},
        {"two apps on one page are centred",
         {320, 568},
         2,
         nullptr,
         true,
         320,
         1,
         0,
         {{0, 160 - step / 2}, {0, 160 + step / 2}}},
        {"one app stands in the middle", {320, 568}, 1, nullptr, true, 320, 1, 0, {{0, 160}}},
        {"a 2:3 screen with two icons a page scales the row and centres it",
         {320, 480},
         3,
         R"({"maxProAppOnPage": 2})",
         true,
         2 * step,
         480.0f / 568,
         (320 - 2 * step * (480.0f / 568)) / 2,
         {{0, first}, {0, first + step}, {1, first}}},
        {"no apps: an empty page view", {320, 568}, 0, nullptr, true, 320, 1, 0, {}},
        {"a 3:4 tablet shows no row", {320, 426.667f}, 7, nullptr, false, 0, 0, 0, {}},
        {"a ratio the screen does not reach shows no row",
         {320, 568},
         7,
         R"({"showPromotionAppRatio": 1.8})",
         false,
         0,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionStage p(c.apps, c.design);
        // The settings have to be in place before the row is built, because the build reads the
        // icon limit and the screen ratio from them.
        if (c.settings) {
            auto settings = std::make_unique<GameSettings>();
            Json::Value root;
            ASSERT_TRUE(frame::json::parse(c.settings, root));
            settings->Deserialize(root);
            GameBaseLayer::setGameSettings(std::move(settings));
        }
        p.layer->createPromotionAppGUI(ROW_TOP);

        engine::ui::PageView* view = p.layer->getPromotionPageView();
        // A screen without a row must also leave no buttons and ask for no downloads. The loop
        // moves on here because the later checks dereference the view.
        if (!c.shown) {
            EXPECT_EQ(view, nullptr);
            EXPECT_TRUE(p.layer->getPromotionButtons().empty());
            EXPECT_TRUE(p.downloadsAsked().empty());
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getParent(), p.layer);
        EXPECT_NEAR(view->getContentSize().width, c.pageWidth, 1e-3);
        // Content sizes are taken before scaling, so the height is 90 in the scaled 2:3 case too,
        // and the buttons stand at half of it, 45.
        EXPECT_NEAR(view->getContentSize().height, 90, 1e-3);
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-5);
        EXPECT_NEAR(view->getScaleY(), c.scale, 1e-5);
        // The bounding box is in the layer's coordinates with the scale applied, unlike the
        // content size above. This is where a wrong anchor or a missing scale would show.
        const engine::Rect box = view->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.left, 1e-3);
        EXPECT_NEAR(box.getMaxY(), ROW_TOP, 1e-3) << "the top edge stands at y";

        // Icons are listed in creation order, so the last one is on the last page: seven apps end
        // on page 2, which makes three pages. The empty case is split off because back() on an
        // empty vector is undefined.
        const std::size_t pages = c.icons.empty() ? 0 : c.icons.back().page + 1;
        ASSERT_EQ(view->getPages().size(), pages);
        for (std::size_t page = 0; page < pages; ++page) {
            EXPECT_EQ(view->getPage(static_cast<int>(page))->getTag(), static_cast<int>(page));
            EXPECT_EQ(view->getPage(static_cast<int>(page))->getContentSize(),
                      view->getContentSize());
        }

        // Buttons in creation order, each showing the next app of the layer's own order.
        const auto& buttons = p.layer->getPromotionButtons();
        // The shuffle makes app numbers unpredictable, so the expectation is tied to the layer's
        // own order: button k shows order[k].
        const auto& order = p.layer->getShuffledPromotionApps();
        // These two sizes are asserted before the loop because it indexes both lists by k.
        ASSERT_EQ(buttons.size(), c.icons.size());
        ASSERT_EQ(order.size(), static_cast<std::size_t>(c.apps));
        for (std::size_t k = 0; k < c.icons.size(); ++k) {
            SCOPED_TRACE("icon " + std::to_string(k));
            ButtonAppInfo* button = buttons.at(k);
            // Compares addresses: the button refers to the same AppInfo object as the order, not
            // to an equal copy.
            EXPECT_EQ(button->getAppInfo(), order[k].get());
            EXPECT_EQ(button->getParent(), view->getPage(c.icons[k].page));
            EXPECT_NEAR(button->getPositionX(), c.icons[k].x, 1e-3);
            EXPECT_NEAR(button->getPositionY(), 45, 1e-3);
            EXPECT_EQ(button->getContentSize(), engine::Size(100, 80));
        }
        // The order holds every app of the shared list once.
        std::set<AppInfo*> shared, shuffled;
        for (const auto& app : frame::cloud::ShopCatalogue::shared().listAppInfos)
            shared.insert(app.get());
        for (const auto& app : order) shuffled.insert(app.get());
        // Sets drop repeats, so equality alone would miss an app listed twice. Together with the
        // size check above, which matches the number of distinct apps sent, it shows that the
        // order is a permutation.
        EXPECT_EQ(shuffled, shared);
    }
}

TEST(PromotionRow, WithoutThePlaceholderPictureThereIsNoRowAndOneLogLine) {
    // Uses the plain stage because the PromotionStage constructor would save the placeholder
    // picture.
    BaseLayerStage s;
    ProbeLayer* layer = s.addLayer("L");
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_PROMOTION_APPS, promotionList(3).c_str());
    // Drops earlier log lines, so the count below covers the attempt to build the row and nothing
    // before it.
    s.driver().clearLog();
    layer->createPromotionAppGUI(ROW_TOP);
    EXPECT_EQ(layer->getPromotionPageView(), nullptr);
    EXPECT_TRUE(layer->getPromotionButtons().empty());
    EXPECT_EQ(s.driver().countLogLines(frame::cloud::PROMOTION_ICON_IMAGE), 1u);
    EXPECT_TRUE(s.host->callsTo("loadImageFromUrl").empty());
}

TEST(PromotionRow, BuildingAgainReplacesTheRowAndKeepsTheLayersOrder) {
    PromotionStage p(5);
    p.layer->createPromotionAppGUI(ROW_TOP);
    std::vector<AppInfo*> first;
    // The AppInfo pointers are copied out because the second build replaces the buttons. The
    // shared list does not change in between, so the pointers still identify the same apps.
    for (ButtonAppInfo* button : p.layer->getPromotionButtons())
        first.push_back(button->getAppInfo());
    engine::ui::PageView* old = p.layer->getPromotionPageView();
    // Holds a reference, so the old view can still be asked for its parent after the layer has let
    // it go. The release below balances it.
    old->retain();

    p.layer->createPromotionAppGUI(ROW_TOP - 100);
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    std::vector<AppInfo*> second;
    for (ButtonAppInfo* button : p.layer->getPromotionButtons())
        second.push_back(button->getAppInfo());
    // Five apps have 120 possible orders, so a fresh even shuffle would rarely give the same one
    // again.
    EXPECT_EQ(second, first);
    ASSERT_NE(p.layer->getPromotionPageView(), nullptr);
    EXPECT_NEAR(p.layer->getPromotionPageView()->getBoundingBox().getMaxY(), ROW_TOP - 100, 1e-3);
    // Counts the layer's children and does not rely on getPromotionPageView, which would not
    // reveal a second view still attached.
    int pageViews = 0;
    for (engine::Node* child : p.layer->getChildren())
        if (dynamic_cast<engine::ui::PageView*>(child)) ++pageViews;
    EXPECT_EQ(pageViews, 1);
}

// ---- Icons -----------------------------------------------------------------------------

TEST(PromotionRow, ACachedIconIsShownAtThePlaceholderSizeAndTheOthersAreDownloaded) {
    PromotionStage p(3);
    // App 1's icon is already cached: 300 x 200 px, so 150 x 100 units.
    engine::Texture2D* cached = p.textures()->addImage(solidImage(300, 200, 200), iconLink(1));
    ASSERT_NE(cached, nullptr);
    p.layer->createPromotionAppGUI(ROW_TOP);

    ButtonAppInfo* fromCache = p.buttonOf(1);
    ASSERT_NE(fromCache, nullptr);
    EXPECT_EQ(shownTexture(fromCache), cached);
    // The two axes are scaled separately to fill the placeholder's 100 x 80 box: 150 units wide
    // needs about 0.667 and 100 units high needs 0.8. The picture's proportions are not kept.
    EXPECT_NEAR(fromCache->getScaleX(), 100.0f / 150, 1e-5);
    EXPECT_NEAR(fromCache->getScaleY(), 80.0f / 100, 1e-5);
    EXPECT_NEAR(fromCache->getBoundingBox().size.width, 100, 1e-3);
    EXPECT_NEAR(fromCache->getBoundingBox().size.height, 80, 1e-3);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The cached icon is also registered as a sprite frame under the same link. This is asserted
    // because the next line dereferences the frame.
    ASSERT_TRUE(frames->hasSpriteFrame(iconLink(1)));
    EXPECT_EQ(frames->getSpriteFrameByName(iconLink(1))->getTexture(), cached);

    for (int app : {0, 2}) {
        SCOPED_TRACE("app " + std::to_string(app));
        ButtonAppInfo* button = p.buttonOf(app);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(shownTexture(button), p.placeholder());
        EXPECT_EQ(button->getScaleX(), 1);
        EXPECT_EQ(button->getScaleY(), 1);
    }
    // Sorted because the requests follow the shuffled order. App 1 must be absent, as its icon
    // needed no download.
    std::vector<std::string> asked = p.downloadsAsked();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{iconLink(0), iconLink(2)}));
}

TEST(PromotionRow, ADownloadedIconReplacesThePlaceholderOfItsButtonOnly) {
    PromotionStage p(3);
    p.layer->createPromotionAppGUI(ROW_TOP);
    ButtonAppInfo* target = p.buttonOf(2);
    ASSERT_NE(target, nullptr);
    // Taken before the picture arrives, so the drawing check below can tell whether swapping the
    // texture moved the icon.
    const engine::Vec2 centre = centreOf(target);

    // The host's download arrives: cached under its link, then EVENT_SUCCESS_LOAD_IMAGE.
    CommonFunction::PushImageData(solidImage(400, 400, 255), iconLink(2).c_str());
    engine::Texture2D* arrived = p.textures()->getTextureForKey(iconLink(2));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(shownTexture(target), arrived);
    // 400 x 400 px is 200 x 200 units, so the scales are 0.5 and 0.4 to fill the same 100 x 80
    // box.
    EXPECT_NEAR(target->getScaleX(), 100.0f / 200, 1e-5);
    EXPECT_NEAR(target->getScaleY(), 80.0f / 200, 1e-5);
    for (int app : {0, 1}) EXPECT_EQ(shownTexture(p.buttonOf(app)), p.placeholder()) << app;

    // Drawn with the downloaded texture over the placeholder's box, at the same place.
    bool drawn = false;
    // Goes through what is really drawn in a frame and picks the four-cornered draws that use the
    // new texture. Their extreme corners give the box on the screen.
    for (const auto& draw : p.s.stage.drawFrame()) {
        if (draw.texture != arrived->getHandle() || draw.vertices.size() != 4) continue;
        drawn = true;
        // The starting values lie far outside the screen, so the first vertex replaces all four of
        // them.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const engine::Vertex& v : draw.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        EXPECT_NEAR(maxX - minX, 100, 1e-3);
        EXPECT_NEAR(maxY - minY, 80, 1e-3);
        EXPECT_NEAR((minX + maxX) / 2, centre.x, 1e-3);
        EXPECT_NEAR((minY + maxY) / 2, centre.y, 1e-3);
    }
    // Without this flag the test would pass when no draw used the texture, as the checks inside
    // the loop would never run.
    EXPECT_TRUE(drawn);

    // A newer picture under the same link replaces the first.
    CommonFunction::PushImageData(solidImage(100, 80, 128), iconLink(2).c_str());
    engine::Texture2D* newer = p.textures()->getTextureForKey(iconLink(2));
    ASSERT_NE(newer, arrived);
    EXPECT_EQ(shownTexture(target), newer);
    // 100 x 80 px is 50 x 40 units, so both axes now need a factor of 2. The scale is worked out
    // afresh from each picture and not multiplied onto the previous one.
    EXPECT_NEAR(target->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(target->getScaleY(), 2, 1e-5);
}

TEST(PromotionRow, AFailedDownloadKeepsThePlaceholder) {
    PromotionStage p(2);
    p.layer->createPromotionAppGUI(ROW_TOP);
    ButtonAppInfo* button = p.buttonOf(0);
    ASSERT_NE(button, nullptr);
    // Empties the journal so that the count of 2 below belongs to the two failures sent next.
    p.s.journal.clear();

    // What the host sends for a picture it cannot fetch, and what an undecodable one gives.
    CommonFunction::SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, iconLink(0).c_str());
    CommonFunction::PushImageData(nullptr, iconLink(0).c_str());
    EXPECT_EQ(p.s.journal.size(), 2u);
    EXPECT_EQ(shownTexture(button), p.placeholder());
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 80));
    EXPECT_EQ(button->getScaleX(), 1);
    // Neither failure may leave an entry under the link, in the textures or in the sprite frames.
    // A row built later would otherwise take it for a cached icon.
    EXPECT_EQ(p.textures()->getTextureForKey(iconLink(0)), nullptr);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame(iconLink(0)));
    EXPECT_EQ(p.layer->getPromotionButtons().size(), 2u);
}

// ---- Taps ------------------------------------------------------------------------------

TEST(PromotionRow, ATapOnAnIconOpensItsStoreLinkAndASwipeTurnsThePageInstead) {
    // Four apps give three icons on the first page and one on the second, the smallest number that
    // allows a page turn.
    PromotionStage p(4);
    p.layer->createPromotionAppGUI(ROW_TOP);
    const auto& buttons = p.layer->getPromotionButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // Reads the expected link from the button itself, since the shuffle decides which app stands
    // in slot k.
    auto linkOf = [&](std::size_t k) { return buttons.at(k)->getAppInfo()->getAppLink(); };
    const engine::Vec2 second = centreOf(buttons.at(1));

    p.s.driver().tap(second);
    auto opened = p.s.host->callsTo("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(textArgs(opened[0]), (std::vector<std::string>{linkOf(1)}));
    auto logged = p.s.host->callsTo("logFirebaseAnalyticsEvent");
    ASSERT_EQ(logged.size(), 1u);
    // Variants are equal only when they hold the same alternative, so the number is cast to long
    // long and the texts are wrapped as optional strings.
    EXPECT_EQ(logged[0].args, (std::vector<Value>{std::optional<std::string>("promoAppClick"),
                                                  std::optional<std::string>(linkOf(1)),
                                                  static_cast<long long>(1)}));
    EXPECT_TRUE(logged[0].argumentsMatchSignature);
    // Clears the tap's calls, so that the empty openURL list after the swipe means the swipe
    // opened nothing.
    p.s.host->clear();

    // A swipe that starts on the first icon turns to the second page and opens nothing.
    const engine::Vec2 start = centreOf(buttons.at(0));
    p.s.driver().press(start);
    // Ten moves of 20 units, from -20 to -200, carry the finger across more than half of the
    // 320-wide page in steps, as a real drag would.
    for (float dx = -20; dx >= -200; dx -= 20) p.s.driver().move(start + engine::Vec2(dx, 0));
    p.s.driver().release(start + engine::Vec2(-200, 0));
    // Lets the page turn finish. Positions read earlier would be those of a page still sliding,
    // and the tap below would miss its icon.
    p.s.driver().advance(engine::ui::PageView::SCROLL_SECONDS + 0.1);
    EXPECT_EQ(p.layer->getPromotionPageView()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(p.s.host->callsTo("openURL").empty());

    // The first slot now shows the second page's icon.
    EXPECT_NEAR(centreOf(buttons.at(3)).x, start.x, 1e-3);
    p.s.driver().tap(start);
    opened = p.s.host->callsTo("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(textArgs(opened[0]), (std::vector<std::string>{linkOf(3)}));
}

TEST(PromotionRow, OnlyTheEndOfATouchOpensTheLink) {
    PromotionStage p(1);
    p.layer->createPromotionAppGUI(ROW_TOP);
    ButtonAppInfo* button = p.layer->getPromotionButtons().at(0);
    // Building the row asked the host for the icon, and that call would break the check for no
    // calls at all.
    p.s.host->clear();
    using Type = engine::ui::Widget::TouchEventType;
    // The handler is called directly with each touch type, so the types are tested apart from the
    // page view's own handling of touches.
    for (Type type : {Type::BEGAN, Type::MOVED, Type::CANCELED})
        p.layer->touchPromoAppButtonEvent(button, type);
    EXPECT_TRUE(p.s.host->calls().empty());
    p.layer->touchPromoAppButtonEvent(button, Type::ENDED);
    EXPECT_EQ(p.s.host->callsTo("openURL").size(), 1u);
}

// ---- A new list ------------------------------------------------------------------------

TEST(PromotionRow, ANewListDropsTheRowAndTheLayersOrder) {
    PromotionStage p(3);
    p.layer->createPromotionAppGUI(ROW_TOP);
    engine::ui::PageView* old = p.layer->getPromotionPageView();
    ASSERT_NE(old, nullptr);
    // Keeps the old view alive past the new list, so its parent can be checked once the layer has
    // dropped it.
    old->retain();

    // Texts that replace no list keep the row.
    for (const char* text : {"not json", "{\"listApps\": 3}", "{}"}) {
        // The three texts fail in different ways: one is not JSON, one has a number where the list
        // belongs and one has no list. The pointer comparison shows that the row was kept, not
        // rebuilt.
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_PROMOTION_APPS, text);
        EXPECT_EQ(p.layer->getPromotionPageView(), old) << text;
        EXPECT_EQ(p.layer->getPromotionButtons().size(), 3u) << text;
    }

    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_PROMOTION_APPS,
                                           promotionList(2, 10).c_str());
    EXPECT_EQ(p.layer->getPromotionPageView(), nullptr);
    EXPECT_TRUE(p.layer->getPromotionButtons().empty());
    // The order goes together with the row, so the next build makes a new one from the new list
    // and does not reuse the old apps.
    EXPECT_TRUE(p.layer->getShuffledPromotionApps().empty());
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();

    // An old icon arriving now reaches no button; a new row shows the new list.
    CommonFunction::PushImageData(solidImage(4, 4, 255), iconLink(0).c_str());
    // Cleared just before the build, so the downloads below are those of the new row.
    p.s.host->clear();
    p.layer->createPromotionAppGUI(ROW_TOP);
    ASSERT_EQ(p.layer->getPromotionButtons().size(), 2u);
    // The new list starts at 10, so its links share nothing with apps 0 to 2 and a leftover old
    // button could not be mistaken for a new one.
    EXPECT_NE(p.buttonOf(10), nullptr);
    EXPECT_NE(p.buttonOf(11), nullptr);
    std::vector<std::string> asked = p.downloadsAsked();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{iconLink(10), iconLink(11)}));
}

}  // namespace
