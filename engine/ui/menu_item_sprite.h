#pragma once
// A menu item showing one of three pictures: the selected one while the finger is on it (the
// normal one when there is none), the disabled one while disabled (the normal one when there
// is none), else the normal one. The pictures are any nodes, placed by their lower-left
// corner at the item's; the normal picture sets the item's size.
#include "engine/ui/menu_item.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Null without a normal picture.
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                  Callback callback = nullptr);
    bool init(Node* normalSprite, Node* selectedSprite, Node* disabledSprite, Callback callback);

    // A null picture removes it (the normal one keeps its place).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int z);

    Node* _normal = nullptr;  // children, not retained
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
