/*
 * Holds up to three picture nodes as children and keeps one of them visible. Every change of
 * picture or state ends in updateImagesVisibility(), which works out the choice afresh from the
 * base class's flags, so no separate record of the shown picture can fall out of step.
 */
#include "engine/ui/menu_item_sprite.h"

namespace engine {
namespace {

constexpr int NORMAL_Z = 0, SELECTED_Z = 1, DISABLED_Z = 2;

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite,
                                       Callback callback) {
    return create(normalSprite, selectedSprite, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite,
                                       Node* disabledSprite, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normalSprite, selectedSprite, disabledSprite,
                                              std::move(callback));
}

bool MenuItemSprite::init(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                          Callback callback) {
    if (!normalSprite || !MenuItem::init(std::move(callback))) return false;
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    // Setting the same node again must stop here, since removing it first could free it before it
    // is added back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image, z);
        image->setAnchorPoint(Vec2::ZERO);
        // With the anchor at zero and not ignored, position zero puts the picture's lower-left
        // corner on the item's.
        image->setIgnoreAnchorPointForPosition(false);
        image->setPosition(Vec2::ZERO);
    }
    // A new node may arrive visible, so the choice is made again at once.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;
    replaceImage(_normal, image, NORMAL_Z);
    // Runs even when the same node is passed again, so a picture that has changed size can be set
    // once more to resize the item.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image, SELECTED_Z);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image, DISABLED_Z);
}

void MenuItemSprite::selected() {
    // The flag must change first, because the update reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The two conditions cannot both hold, as one needs the item disabled and the other enabled. A
    // disabled item without a disabled picture makes both false, which leaves the normal one
    // showing. Disabling does not clear the selected flag, so enabling the item again before
    // unselected() brings the selected picture back.
    bool showDisabled = !isEnabled() && _disabled;
    bool showSelected = isEnabled() && isSelected() && _selectedImage;
    if (_normal) _normal->setVisible(!showDisabled && !showSelected);
    if (_selectedImage) _selectedImage->setVisible(showSelected);
    if (_disabled) _disabled->setVisible(showDisabled);
}

}  // namespace engine
