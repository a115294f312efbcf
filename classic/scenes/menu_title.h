#pragma once
// The top of the loading screen and the main menu: the background, the localized game title
// under the banner and the emblem below it.
namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Corundex {

struct MenuTitle {
    engine::Sprite* title = nullptr;
    engine::Sprite* emblem = nullptr;
    float emblemTop = 0;  // the emblem's top edge, in the layer's space
};

MenuTitle addMenuTitle(engine::Node* layer);

}  // namespace Corundex
