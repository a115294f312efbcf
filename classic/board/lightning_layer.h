#pragma once
// A band of lightning across the whole board: "lightning_<colour>.png" sprites side by side
// along a row (horizontal) or a column (vertical), each taking a random offset across the band
// and a random scale of up to 25 % every frame. The band's centre line is the layer's x axis
// (horizontal) or y axis (vertical); place the layer on the row's centre height or the
// column's centre.
#include <vector>

#include "classic/board/diamond_types.h"
#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}

namespace Corundex {

class LightningLayer : public engine::Layer {
public:
    static constexpr float FLICKER = 0.25f;

    // Null (one log line) when the colour's picture is missing.
    static LightningLayer* create(bool horizontal, DIAMOND_COLOR colour);
    using engine::Layer::init;
    bool init(bool horizontal, DIAMOND_COLOR colour);

    bool isHorizontal() const { return _horizontal; }
    const std::vector<engine::Sprite*>& getBolts() const { return _bolts; }
    void update(float dt) override;

private:
    bool _horizontal = true;
    std::vector<engine::Sprite*> _bolts;  // children
    std::vector<float> _along;            // each sprite's centre along the band
};

}  // namespace Corundex
