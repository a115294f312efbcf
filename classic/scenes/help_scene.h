#pragma once
// The classic help screen: five pages shown one at a time, each tap on the screen turning to
// the next (after the fifth the first returns), and a close button that pops the screen.
#include <memory>

#include "classic/scenes/cx_game_base_layer.h"
#include "engine/base/ref_vector.h"

namespace engine {
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class ButtonPress;

namespace Corundex {

class HelpScene : public CXGameBaseLayer {
public:
    static constexpr int PAGE_COUNT = 5;
    static constexpr int CLOSE_Z_ORDER = 2;
    static constexpr float PAGE_LABEL_FONT_SIZE = 14;

    // A scene holding the help; null when a picture is missing (logged).
    static engine::Scene* createScene();
    bool init() override;
    ~HelpScene() override;

    // Shows the page of that index (0 to 4) and hides the others; other indices are ignored.
    void displayHelpAtIndex(int index);
    void buttonBackClicked();

    int getPageIndex() const { return _pageIndex; }
    const engine::RefVector<engine::Sprite>& getPages() const { return _pages; }
    engine::MenuItemSprite* getCloseButton() const { return _closeButton; }

private:
    engine::RefVector<engine::Sprite> _pages;        // also children
    engine::MenuItemSprite* _closeButton = nullptr;  // in a child menu
    std::unique_ptr<ButtonPress> _press;
    int _pageIndex = 0;
};

}  // namespace Corundex
