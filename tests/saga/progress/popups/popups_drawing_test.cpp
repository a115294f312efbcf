// The add-life popup, the shop with two packages and the message box drawn for real on the
// headless context, on a tall and a short phone, in English and Vietnamese; the pictures are
// kept in the build tree for a look. Every text stays on its panel and every panel on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/instant_actions.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "saga/progress/add_gold_layer.h"
#include "saga/progress/add_life_layer.h"
#include "saga/progress/bz_message_box_layer.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace {

using popuptest::PopupStage;

// The world box of a node.
engine::Rect worldBox(const engine::Node* node) {
    // Two opposite corners are converted and then sorted, so a node flipped by a negative scale
    // still gets its lower left corner as origin and a positive size. Two corners bound the node
    // only while it is not turned by an angle between quarter turns.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The slack widens the outer box on all four sides: with 1, an inner box from -0.6 to 100.4 still
// fits an outer one from 0 to 100, so rounding in the layout does not count as leaving.
bool contains(const engine::Rect& outer, const engine::Rect& inner, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Every non-empty label under `node`, checked against the panel's box.
void expectTextsOn(const engine::Node* node, const engine::Rect& panel) {
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
            // An empty label has no text to place; the continue also leaves out whatever hangs
            // under it.
            if (label->getString().empty()) continue;
            // A label with text but no width has laid out no glyphs, and a box that thin could
            // still pass the check below.
            EXPECT_GT(label->getContentSize().width, 0) << label->getString();
            EXPECT_TRUE(contains(panel, worldBox(label), 1))
                << "\"" << label->getString() << "\" leaves its panel";
        }
        // The same panel box goes down the whole tree, so a label deep inside a button is held
        // against the outer panel and not against its direct parent.
        expectTextsOn(child, panel);
    }
}

// One popup to draw. A null panel means the popup could not be made, and the drawing function
// stops there before using it.
struct Shot {
    const char* name;
    std::function<engine::Node*(PopupStage&)> open;  // returns the panel
};

const Shot SHOTS[] = {
    {"add_life",
     [](PopupStage& s) -> engine::Node* {
         s.player(2, 20);
         auto* popup = Buzzaria::AddLifeLayer::create(true);
         if (!popup) return nullptr;
         s.screen->addChild(popup);
         return popup->getDialog();
     }},
    {"shop",
     [](PopupStage& s) -> engine::Node* {
         s.player(5, 1250);
         // The packages are put in place before the layer is created, so they are already there
         // while it builds its content.
         PopupStage::packages(2);
         auto* shop = Buzzaria::AddGoldLayer::create(true);
         if (!shop) return nullptr;
         s.screen->addChild(shop);
         return shop->getPanel();
     }},
    {"message_box",
     [](PopupStage& s) -> engine::Node* {
         s.screen->showPopUpMessage(
             LocalizedString::localizedString("STR_ERROR", "Error").c_str(),
             LocalizedString::localizedString("STR_CONSUME_GAME_FAILED", "").c_str(), nullptr,
             engine::CallFunc::create([] {}), nullptr, engine::CallFunc::create([] {}), nullptr);
         // The box is opened through the base layer, which hands nothing back here, so it is
         // looked up by its tag; a missing child stays null through the cast.
         auto* box = dynamic_cast<Buzzaria::BZMessageBoxLayer*>(
             s.screen->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
         return box ? box->getPanel() : nullptr;
     }},
};

// Each popup drawn, kept, checked and taken away again, in both languages.
void drawEachPopup(const popuptest::Device& device) {
    for (const char* language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        // Declared before the stage, so the language is set while the stage is built and stays set
        // until after the stage is destroyed.
        popuptest::StageLanguage speaking(language);
        PopupStage stage(device, true);
        // A failed assertion here leaves the whole function, so the second language is not tried
        // either.
        ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
        for (const Shot& shot : SHOTS) {
            const std::string name = std::string("saga_popup_") + shot.name + "_" + device.name +
                                     "_" + language + ".png";
            SCOPED_TRACE(name);
            engine::Node* panel = shot.open(stage);
            ASSERT_NE(panel, nullptr);
            stage.driver.advance(1.5);  // every entrance over
            engine::PixelBuffer frame = stage.driver.drawFrame();
            engine::Image* picture = engine::Image::createWithPixels(frame, true);
            // The picture is written before the layout checks, so it is there to look at when one
            // of them fails.
            EXPECT_TRUE(picture->saveToFile(std::string(SAGA_BUILD_DIR) + "/" + name));

            const engine::Rect box = worldBox(panel);
            engine::Director* director = engine::Director::getInstance();
            const engine::Rect screen(
                director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                director->getVisibleSize().width, director->getVisibleSize().height);
            EXPECT_TRUE(contains(screen, box, 1)) << "the panel leaves the screen";
            expectTextsOn(panel, box);
            // The popup goes before the next one opens, so each picture shows one popup; the panel
            // pointer must not be used after this line.
            stage.screen->removeAllChildrenWithCleanup(true);
            stage.driver.step();
        }
    }
}

TEST(PopupsDrawing, EachPopupOnATallPhone) {
    drawEachPopup(popuptest::TALL_PHONE);
}

TEST(PopupsDrawing, EachPopupOnAShortPhone) {
    drawEachPopup(popuptest::SHORT_PHONE);
}

}  // namespace

// The unnamed namespace is closed above, but its helper is still visible here because this is the
// same source file.
TEST(PopupsDrawing, EachPopupOnATablet) {
    drawEachPopup(popuptest::TABLET);
}
