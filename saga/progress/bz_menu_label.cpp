/*
 * Builds the text and buttons of the saga's popups, and shrinks them to fit. addButtonLabel makes
 * its text through createMenuLabel and hangs it on a button as a child, so the text follows the
 * button's scale. The two shrinking helpers measure content that is already laid out, so call them
 * after the text or frame is set.
 */
#include "saga/progress/bz_menu_label.h"

#include "engine/text/label.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/text_colours.h"
#include "saga/board/common_constant.h"

namespace Buzzaria {

namespace {
constexpr int OUTLINE = 2;
}  // namespace

engine::Label* createMenuLabel(const std::string& text, float size, const engine::Size& box,
                               engine::TextHAlignment hAlign, engine::TextVAlignment vAlign) {
    engine::Label* label = engine::Label::createWithTTF(text, CommonConstant::FILE_FONT_MENU_NAME,
                                                        size, box, hAlign, vAlign);
    label->setTextColor(engine::Color4B{255, 255, 255, 255});
    label->enableOutline(DARK_OUTLINE_COLOUR, OUTLINE);
    return label;
}

// Works from the unscaled content size, so the label's earlier scale is replaced and repeated
// calls don't add up. For a 200 x 50 label in 100 x 20, the width gives 0.5; the height would
// still be 25, so the scale becomes 20 / 50 = 0.4.
void fitLabel(engine::Label* label, float maxWidth, float maxHeight) {
    const engine::Size size = label->getContentSize();
    float scale = 1;
    if (maxWidth > 0 && size.width > maxWidth) scale = maxWidth / size.width;
    if (maxHeight > 0 && size.height * scale > maxHeight) scale = maxHeight / size.height;
    label->setScale(scale);
}

void limitButtonWidth(AnimationSprite* button, float maxWidth) {
    const float width = button->getContentSize().width * button->getBaseScale();
    if (width <= maxWidth || width <= 0) return;
    // A 200-unit frame at base scale 1.5 is 300 wide; a limit of 150 gives 1.5 * 150 / 300 = 0.75.
    const float scale = button->getBaseScale() * maxWidth / width;
    button->setBaseScale(scale);
    button->setScale(scale);
}

AnimationSprite* createSagaButton(const char* frameName, float baseScale) {
    AnimationSprite* button =
        AnimationSprite::createWithSpriteFrameName(frameName, ANIMATION_SPRITE_TYPE_BUTTON);
    if (!button) return nullptr;
    button->setBaseScale(baseScale);
    button->setScale(baseScale);
    return button;
}

engine::Label* addButtonLabel(AnimationSprite* button, const std::string& text, float size,
                              float heightFraction) {
    engine::Label* label = createMenuLabel(text, size);
    const engine::Size box = button->getContentSize();
    label->setPosition(0.5f * box.width, heightFraction * box.height);
    button->addChild(label);
    return label;
}

}  // namespace Buzzaria
