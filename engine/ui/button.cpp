/*
 * Shows a push button as up to three picture sprites and an optional title, all centred children
 * of the widget. Loading a picture or changing the press state ends in one routine that picks the
 * visible picture from the widget's bright and highlighted flags. Press changes may also zoom the
 * children. Title font and colour are kept in the button, so they can be set before the title
 * exists.
 */
#include "engine/ui/button.h"

#include "engine/actions/scale_to.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"

namespace engine::ui {
namespace {

// Below the children a caller adds (z 0 and up): pictures, then the title.
constexpr int PICTURE_Z = -2;
constexpr int TITLE_Z = -1;
constexpr float ZOOM_SECONDS = 0.05f;

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    return createAutoreleased<Button>(normalImage, pressedImage, disabledImage, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

// Only a failed normal picture makes init fail; the button still works without the other two.
bool Button::init(const std::string& normalImage, const std::string& pressedImage,
                  const std::string& disabledImage, TextureResType type) {
    if (!init()) return false;
    if (!loadTextureNormal(normalImage, type)) return false;
    loadTexturePressed(pressedImage, type);
    loadTextureDisabled(disabledImage, type);
    return true;
}

// The results are stored first so that one failure does not stop the remaining pictures from
// loading.
bool Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage, TextureResType type) {
    bool normal = loadTextureNormal(normalImage, type);
    bool pressed = loadTexturePressed(pressedImage, type);
    bool disabled = loadTextureDisabled(disabledImage, type);
    return normal && pressed && disabled;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (!loadPicture(Slot::Normal, name, type)) return false;
    // Replaces an earlier content size, and an empty name shrinks the button to zero. The call
    // also recentres the children.
    setContentSize(_normal ? _normal->getContentSize() : Size::ZERO);
    return true;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return loadPicture(Slot::Pressed, name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return loadPicture(Slot::Disabled, name, type);
}

// Returns a reference to the member pointer so the caller can replace the sprite in that slot.
Sprite*& Button::slotSprite(Slot slot) {
    switch (slot) {
        case Slot::Pressed:
            return _pressed;
        case Slot::Disabled:
            return _disabled;
        case Slot::Normal:
            break;
    }
    return _normal;
}

// An empty name clears the slot and counts as success.
bool Button::loadPicture(Slot slot, const std::string& name, TextureResType type) {
    Sprite* picture = nullptr;
    if (!name.empty()) {
        // The sprite factories log a missing picture or frame.
        picture = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name)
                                                : Sprite::create(name);
        // Leaving before the old sprite is removed keeps the current picture when the new one
        // cannot be loaded.
        if (!picture) return false;
    }
    Sprite*& current = slotSprite(slot);
    if (current) removeChild(current, true);
    current = picture;
    if (picture) {
        addChild(picture, PICTURE_Z);
        // For the normal slot this still uses the old size; loadTextureNormal sets the new one
        // afterwards and recentres.
        picture->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    }
    // The new sprite must be hidden if its slot is not the one the current state shows.
    applyCurrentLook();
    return true;
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    centreRenderers();
}

void Button::centreRenderers() {
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (Node* node : {static_cast<Node*>(_normal), static_cast<Node*>(_pressed),
                       static_cast<Node*>(_disabled), static_cast<Node*>(_title)}) {
        if (node) node->setPosition(centre);
    }
}

// Disabled wins over pressed. The normal picture gives way only when the state has its own
// picture; otherwise it stays, greyed when disabled, so a button with one picture still shows its
// state.
void Button::applyCurrentLook() {
    bool disabledLook = !isBright();
    bool pressedLook = !disabledLook && isHighlighted();
    if (_normal) {
        _normal->setVisible(!(disabledLook && _disabled) && !(pressedLook && _pressed));
        _normal->setColor(disabledLook && !_disabled ? Color3B::GRAY : Color3B::WHITE);
    }
    if (_pressed) _pressed->setVisible(pressedLook);
    if (_disabled) _disabled->setVisible(disabledLook);
}

void Button::zoom(Node* node, float scale) {
    if (!node) return;
    // Ends the zoom still running, so a quick press and release do not leave two actions setting
    // the scale.
    node->stopActionByTag(ZOOM_ACTION_TAG);
    // With the zoom effect off, or while the button is not running, the scale is set at once.
    if (!_pressedActionEnabled || !isRunning()) {
        node->setScale(scale);
        return;
    }
    Action* action = ScaleTo::create(ZOOM_SECONDS, scale);
    action->setTag(ZOOM_ACTION_TAG);
    node->runAction(action);
}

void Button::onPressStateChangedToNormal() {
    applyCurrentLook();
    for (Node* node : {static_cast<Node*>(_normal), static_cast<Node*>(_pressed),
                       static_cast<Node*>(_disabled), static_cast<Node*>(_title)}) {
        // Runs even with the effect off, so a button whose effect was disabled during a press
        // still returns to full size.
        zoom(node, 1);
    }
}

void Button::onPressStateChangedToPressed() {
    applyCurrentLook();
    if (!_pressedActionEnabled) return;
    for (Node* node : {static_cast<Node*>(_normal), static_cast<Node*>(_pressed),
                       static_cast<Node*>(_disabled), static_cast<Node*>(_title)}) {
        // The target is absolute, so repeated presses do not add up: a _zoomScale of 0.1 gives 1.1
        // each time.
        zoom(node, 1 + _zoomScale);
    }
}

// Drops to scale 1 without animation, cutting short a zoom in progress.
void Button::onPressStateChangedToDisabled() {
    applyCurrentLook();
    for (Node* node : {static_cast<Node*>(_normal), static_cast<Node*>(_pressed),
                       static_cast<Node*>(_disabled), static_cast<Node*>(_title)}) {
        if (!node) continue;
        node->stopActionByTag(ZOOM_ACTION_TAG);
        node->setScale(1);
    }
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
}

// Creates the title on first use. _title must be set before applyTitleFont, which does nothing
// without it.
Label* Button::titleLabel() {
    if (!_title) {
        _title = Label::create();
        addChild(_title, TITLE_Z);
        _title->setTextColor(Color4B{_titleColor.r, _titleColor.g, _titleColor.b, 255});
        applyTitleFont();
        centreRenderers();
    }
    return _title;
}

void Button::applyTitleFont() {
    if (!_title) return;
    // A name ending in ".ttf" is a font file, and the match is case-sensitive; other names are
    // platform fonts.
    if (endsWith(_titleFontName, ".ttf")) {
        _title->setTTFConfig(TTFConfig(_titleFontName, _titleFontSize));
    } else {
        // The name goes first because it switches the label to a platform font; the size then
        // applies to that font.
        _title->setSystemFontName(_titleFontName);
        _title->setSystemFontSize(_titleFontSize);
    }
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never made creates no label; an existing one is kept and emptied.
    if (!_title && text.empty()) return;
    titleLabel()->setString(text);
}

std::string Button::getTitleText() const {
    return _title ? _title->getString() : std::string();
}

// Without a title the name is only remembered, and titleLabel applies it later.
void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    applyTitleFont();
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    applyTitleFont();
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_title) _title->setTextColor(Color4B{color.r, color.g, color.b, 255});
}

}  // namespace engine::ui
