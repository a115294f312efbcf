// Menu items whose pressed image is a grey-tinted copy of the normal one.
#include <functional>

#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_sprite.h"
#include "frame/ui/game_utils.h"

namespace {

// Builds menu items and one-item menus from a picture file or a sprite frame name. Each public
// function picks a recipe that makes a sprite and, if needed, one that decorates it, and hands
// both to makeItem. That function runs the recipes twice, once for the normal image and once for
// the pressed one, and joins the two sprites with the callback. A null from any step travels back
// to the caller, through inMenu as well, so a missing picture gives no item and no menu. The
// recipes hold no state beyond the pointers they capture.
constexpr const char* TEXT_FONT = "Market Felt";
constexpr float TEXT_FONT_SIZE = 20;

using MakeSprite = std::function<engine::Sprite*()>;
using Decorate = std::function<bool(engine::Sprite* image, bool pressed)>;

// The normal and pressed images from one picture, each decorated; null when a picture is
// missing (the first failure is the only one logged).
engine::MenuItemSprite* makeItem(const MakeSprite& make, const Decorate& decorate,
                                 const GameUtils::MenuCallback& callback) {
    engine::Sprite* normal = make();
    if (!normal) return nullptr;
    // The recipe runs a second time because the two images must be separate sprites: the grey tint
    // and the decorations of one must not show on the other.
    engine::Sprite* pressed = make();
    if (!pressed) return nullptr;
    pressed->setColor(engine::Color3B::GRAY);
    // A null decorate means a plain item. The normal image is decorated first, and a failure there
    // skips the pressed one, so a missing overlay is tried only once.
    if (decorate && (!decorate(normal, false) || !decorate(pressed, true))) return nullptr;
    return engine::MenuItemSprite::create(normal, pressed, callback);
}

MakeSprite fromFile(const char* file) {
    // The lambda keeps the pointer, not the characters. That is enough because makeItem runs it
    // before the public function returns; storing the recipe for later use would need a copy of
    // the text.
    return [file]() -> engine::Sprite* { return file ? engine::Sprite::create(file) : nullptr; };
}

MakeSprite fromFrame(const char* frameName) {
    return [frameName]() -> engine::Sprite* {
        return frameName ? engine::Sprite::createWithSpriteFrameName(frameName) : nullptr;
    };
}

void centreOn(engine::Node* image, engine::Node* child) {
    const engine::Size size = image->getContentSize();
    // The child is placed at half the image's content size: on a 120 x 80 picture it goes to (60,
    // 40).
    child->setPosition(size.width / 2, size.height / 2);
    image->addChild(child);
}

// A second picture centred on the image, grey on the pressed one.
Decorate withOverlay(const char* overlayFile) {
    return [overlayFile](engine::Sprite* image, bool pressed) {
        engine::Sprite* overlay = overlayFile ? engine::Sprite::create(overlayFile) : nullptr;
        if (!overlay) return false;
        if (pressed) overlay->setColor(engine::Color3B::GRAY);
        centreOn(image, overlay);
        return true;
    };
}

Decorate withText(const char* text) {
    // The pressed flag is ignored, so the label gets no tint of its own here, whereas the overlay
    // is greyed explicitly. Each call makes a new label because a node can hang under only one
    // parent. A null text becomes an empty label, so this decoration does not reject the item.
    return [text](engine::Sprite* image, bool) {
        centreOn(image, engine::Label::createWithSystemFont(text ? text : "", TEXT_FONT, TEXT_FONT_SIZE));
        return true;
    };
}

engine::Menu* inMenu(engine::MenuItemSprite* item) {
    // Passes on the failure of makeItem, so the Menu forms need no check of their own.
    if (!item) return nullptr;
    // The item sits at the menu's own origin, so callers place the button by positioning the
    // returned menu.
    item->setPosition(engine::Vec2::ZERO);
    return engine::Menu::create({item});
}

}  // namespace

engine::MenuItemSprite* GameUtils::createMenuItemSpriteWithEffect(const char* file, const MenuCallback& callback) {
    return makeItem(fromFile(file), nullptr, callback);
}

engine::MenuItemSprite* GameUtils::createMenuItemSpriteWithEffect(const char* file, const char* overlayFile,
                                                                  const MenuCallback& callback) {
    return makeItem(fromFile(file), withOverlay(overlayFile), callback);
}

engine::MenuItemSprite* GameUtils::createMenuItemSpriteWithTextEffect(const char* file, const char* text,
                                                                      const MenuCallback& callback) {
    return makeItem(fromFile(file), withText(text), callback);
}

engine::MenuItemSprite* GameUtils::createMenuItemSpriteFrameWithEffect(const char* frameName,
                                                                       const MenuCallback& callback) {
    return makeItem(fromFrame(frameName), nullptr, callback);
}

engine::MenuItemSprite* GameUtils::createMenuItemSpriteFrameWithTextEffect(const char* frameName, const char* text,
                                                                           const MenuCallback& callback) {
    return makeItem(fromFrame(frameName), withText(text), callback);
}

engine::Menu* GameUtils::createMenuSpriteWithEffect(const char* file, const MenuCallback& callback) {
    return inMenu(createMenuItemSpriteWithEffect(file, callback));
}

engine::Menu* GameUtils::createMenuSpriteWithTextEffect(const char* file, const char* text,
                                                        const MenuCallback& callback) {
    return inMenu(createMenuItemSpriteWithTextEffect(file, text, callback));
}

engine::Menu* GameUtils::createMenuSpriteFrameWithEffect(const char* frameName, const MenuCallback& callback) {
    return inMenu(createMenuItemSpriteFrameWithEffect(frameName, callback));
}
