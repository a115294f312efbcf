#pragma once
// A menu item showing a label (or any node): it zooms to 1.2 times its scale while the finger
// is on it and shows the disabled colour while disabled.
#include <string>

#include "engine/ui/menu_item.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float ZOOM = 1.2f;
    static constexpr float ZOOM_SECONDS = 0.1f;
    static constexpr int ZOOM_ACTION_TAG = 0xc0c1;

    // Null without a label.
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool init(Node* label, Callback callback);

    // The label becomes the item's only picture; its size is the item's.
    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    // Sets the text when the label is a Label and resizes the item to it.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    const Color3B& getDisabledColor() const { return _disabledColor; }

    // Back to the scale from before the zoom, then the callback.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* _label = nullptr;  // child, not retained
    Color3B _colorBackup = Color3B::WHITE;
    Color3B _disabledColor{126, 126, 126};
    float _originalScale = 1;
};

}  // namespace engine
