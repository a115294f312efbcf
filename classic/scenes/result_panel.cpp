/*
 * Builds pieces for a result panel: small labels, picture buttons, a row of three special-gem
 * counts and a log-in button. resultButton is the base that createLogInButton fills with an icon
 * and a caption, and resultLabel supplies the numbers in the counts row. Buttons and labels are
 * returned without a parent for the caller to place, while addSpecialCounts adds its nodes
 * straight to the panel. Children are placed in their parent's unscaled size, because the parent's
 * scale applies to them too.
 */
#include "classic/scenes/result_panel.h"

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/scenes/classic_pictures.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/text_colours.h"

namespace Corundex {

namespace {

const engine::Color3B COUNT_COLOUR{235, 155, 0};

}  // namespace

engine::Label* resultLabel(const std::string& text) {
    return engine::Label::createWithSystemFont(text, CommonConstant::FONT_NAME_VERDANA, 12);
}

// Returns null only when the button picture itself is missing. An empty `face` asks for a plain
// button, and a face that fails to load leaves the button blank but present.
engine::Sprite* resultButton(const char* picture, const std::string& face) {
    engine::Sprite* button = createPicture(picture);
    if (!button) return nullptr;
    button->setScale(GlobalConstant::MAX_CONTENT_SCALE);
    if (!face.empty()) {
        if (engine::Sprite* text = createPicture(face)) {
            text->setPosition(button->getContentSize().width / 2,
                              button->getContentSize().height / 2);
            button->addChild(text);
        }
    }
    return button;
}

// `y` is the height of the icons' centres in the panel's own space. The totals are read once here,
// so the row does not follow later changes to them.
void addSpecialCounts(engine::Node* panel, float y) {
    float pw = panel->getContentSize().width;
    engine::Sprite* cube = createPicture("Hypercupe.png");
    // The cube's width sets the spacing of all three columns. With a panel 300 wide and a cube 40
    // wide the step is 46, giving centres at 104, 150 and 196.
    float iconWidth = cube ? cube->getContentSize().width : 0;
    struct Count {
        engine::Sprite* icon;
        const char* captionKey;
        const char* caption;
        int value;
        float x;
    } counts[] = {
        {cube, "IMG_HYPER_CUBE_TEXT", "Hypercupe_TEXT.png", CommonConstant::totalHyperCube,
         pw / 2 - 1.15f * iconWidth},
        {createPicture("StarGEM.png"), "IMG_STAR_GEM_TEXT", "StarGEM_TEXT.png",
         CommonConstant::totalStarGem, pw / 2},
        {createPicture("FlameGEM.png"), "IMG_FLAME_GEM_TEXT", "FlameGEM_TEXT.png",
         CommonConstant::totalFlameGem, pw / 2 + 1.15f * iconWidth},
    };
    for (const Count& count : counts) {
        // A missing icon drops its whole column, number and caption included.
        if (!count.icon) continue;
        count.icon->setPosition(count.x, y);
        panel->addChild(count.icon);
        // Number and caption keep a gap of 10 from the icon. An icon 40 high at y 100 puts the
        // number's lower edge at 130 and the caption's upper edge at 70, so taller icons push both
        // outwards.
        float half = count.icon->getContentSize().height / 2;
        engine::Label* number = resultLabel(GameUtils::format("%i", count.value));
        number->setColor(COUNT_COLOUR);
        number->setAnchorPoint({0.5f, 0});
        number->setPosition(count.x, y + half + 10);
        panel->addChild(number);
        if (engine::Sprite* caption = localizedPicture(count.captionKey, count.caption)) {
            caption->setAnchorPoint({0.5f, 1});
            caption->setPosition(count.x, y - half - 10);
            panel->addChild(caption);
        }
    }
}

// Returns null when the button picture is missing; without the icon picture the button still comes
// with its caption.
engine::Sprite* createLogInButton() {
    engine::Sprite* logIn = resultButton("Button.png", "");
    if (!logIn) return nullptr;
    engine::Size inside = logIn->getContentSize();
    if (engine::Sprite* icon = createPicture("game_services.png")) {
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(15, inside.height / 2);
        logIn->addChild(icon);
    }
    // The bitmap font has English letters only; other languages take the system font.
    std::string caption = LocalizedString::localizedString("STR_LOG_IN", "Log In");
    engine::Label* text = nullptr;
    if (LocalizedString::isEnglishLanguage()) {
        text = engine::Label::createWithBMFont(LOG_IN_FONT, caption);
        // Only the bitmap font can leave `text` null here, in which case the button goes without a
        // caption.
        if (text) text->setScale(0.7f);
    } else {
        text = engine::Label::createWithSystemFont(caption, CommonConstant::FONT_NAME_NORMAL, 12);
        text->setTextColor(BUTTON_TEXT_COLOUR);
    }
    if (text) {
        // The caption is centred right of the middle because the icon takes the left end: on a
        // button 200 wide it is centred at 120.
        text->setPosition(0.6f * inside.width, 0.55f * inside.height);
        logIn->addChild(text);
    }
    return logIn;
}

}  // namespace Corundex
