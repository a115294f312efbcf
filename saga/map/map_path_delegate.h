#pragma once
// What the map path layer needs from the map scene that owns it.
namespace engine {
class ScrollView;
}

namespace Buzzaria {

class MapPathDelegate {
public:
    virtual ~MapPathDelegate() = default;
    // A reachable level node was tapped.
    virtual void showSelectedLevel(int level) = 0;
    // The scroll view the layer is the content of; null before it is made.
    virtual engine::ScrollView* getMapScrollView() = 0;
};

}  // namespace Buzzaria
