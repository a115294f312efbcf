/*
 * Wraps a node as a menu item and shows its state by scaling the item and colouring the node.
 * selected() records the scale to return to, and unselected() and activate() go back to it. The
 * zooms share one tag, so each new one first stops the last.
 */
#include "engine/ui/menu_item_label.h"

#include "engine/actions/scale_to.h"
#include "engine/text/label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback) {
    if (!label || !MenuItem::init(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == _label) return;
    if (_label) removeChild(_label, true);
    _label = label;
    addChild(label);
    label->setAnchorPoint(Vec2::ZERO);
    label->setIgnoreAnchorPointForPosition(false);
    label->setPosition(Vec2::ZERO);
    // The colour is saved before the disabled one covers it, so a label set on a disabled item
    // regains its own colour when enabled.
    _colorBackup = label->getColor();
    if (!isEnabled()) label->setColor(_disabledColor);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    auto* label = dynamic_cast<Label*>(_label);
    if (!label) return;
    label->setString(text);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    stopActionByTag(ZOOM_ACTION_TAG);
    // A menu calls unselected() just before this, so the shrinking zoom is cut short and the
    // callback sees the item at its resting scale.
    setScale(_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running began from the scale to come back to.
    if (getActionByTag(ZOOM_ACTION_TAG))
        stopActionByTag(ZOOM_ACTION_TAG);
    else
        _originalScale = getScale();
    Action* zoom = ScaleTo::create(ZOOM_SECONDS, _originalScale * ZOOM);
    zoom->setTag(ZOOM_ACTION_TAG);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    // Read before the base call clears it. The enabled state is not asked, so an item disabled
    // under the finger still shrinks back.
    bool wasSelected = isSelected();
    MenuItem::unselected();
    if (!wasSelected) return;
    stopActionByTag(ZOOM_ACTION_TAG);
    Action* zoom = ScaleTo::create(ZOOM_SECONDS, _originalScale);
    zoom->setTag(ZOOM_ACTION_TAG);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice would otherwise save the disabled colour as the one to restore.
    if (enabled == isEnabled()) return;
    if (_label) {
        if (enabled) {
            _label->setColor(_colorBackup);
        } else {
            _colorBackup = _label->getColor();
            _label->setColor(_disabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
