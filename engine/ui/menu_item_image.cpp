/*
 * Turns file or frame names into sprites and hands them to MenuItemSprite, which owns the choice
 * of the one shown. Loads go through picture(), whose null result stands for both an empty name
 * and a failed load. The factories meet in init(), where a flag chooses files or frames, while the
 * later setters take files only.
 */
#include "engine/ui/menu_item_image.h"

#include "engine/graphics/sprite.h"

namespace engine {
namespace {

// Null for an empty name; the sprite factories log a missing picture or frame.
Sprite* picture(const std::string& name, bool frame) {
    if (name.empty()) return nullptr;
    return frame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
    return create(normalImage, selectedImage, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    // The false makes init() read the three names as files; createWithSpriteFrameNames passes
    // true.
    return createAutoreleased<MenuItemImage>(normalImage, selectedImage, disabledImage, false,
                                             std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const std::string& disabledFrame,
                                                         Callback callback) {
    return createAutoreleased<MenuItemImage>(normalFrame, selectedFrame, disabledFrame, true,
                                             std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, bool frames, Callback callback) {
    Sprite* normal = picture(normalImage, frames);
    // Checked before the other two are loaded, because an item without a normal picture has no
    // size and cannot be built.
    if (!normal) return false;
    // A null selected or disabled picture is passed on as it is, and MenuItemSprite then shows the
    // normal one in that state.
    return MenuItemSprite::init(normal, picture(selectedImage, frames),
                                picture(disabledImage, frames), std::move(callback));
}

bool MenuItemImage::setNormalImageFile(const std::string& file) {
    Sprite* image = picture(file, false);
    if (!image) return false;
    // Also resizes the item to the new picture, which changes the area a touch must hit.
    setNormalImage(image);
    return true;
}

bool MenuItemImage::setSelectedImageFile(const std::string& file) {
    Sprite* image = picture(file, false);
    // Null covers an empty name as well, so this call cannot clear the picture;
    // setSelectedImage(nullptr) does that. The old sprite is replaced only once the new one
    // exists.
    if (!image) return false;
    setSelectedImage(image);
    return true;
}

bool MenuItemImage::setDisabledImageFile(const std::string& file) {
    Sprite* image = picture(file, false);
    if (!image) return false;
    setDisabledImage(image);
    return true;
}

}  // namespace engine
