#pragma once
// The screen dimmer during big effects: the visible screen covered by "1px_black.png" stretched
// to the visible size at opacity 200, claiming and swallowing every touch while it exists.
#include "engine/scene/layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

namespace Corundex {

class GrayLayer : public engine::Layer {
public:
    static constexpr std::uint8_t DIM_OPACITY = 200;

    // Without the picture (one log line) the layer still swallows touches.
    static GrayLayer* create();
    bool init() override;

    // The dimming picture; null when it could not be loaded.
    engine::Node* getDimmer() const { return _dimmer; }

private:
    engine::Node* _dimmer = nullptr;  // child
};

}  // namespace Corundex
