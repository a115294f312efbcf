#pragma once
// A container widget: a box of its content size holding other nodes, with an optional solid
// background and optional clipping of its children to the box (scissor). Placed by its
// lower-left corner (anchor 0, 0); touch is off by default, so touches reach what lies under
// it unless a caller turns it on.
#include <cstdint>

#include "engine/ui/widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class BackgroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    // Children are drawn, and touched, only inside the box (an axis-aligned scissor in world
    // space, nested inside any scissor in force).
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    bool clipsChildren() const override { return _clippingEnabled; }

    // SOLID fills the box with the colour under the children.
    void setBackgroundColorType(BackgroundColorType type) { _backgroundType = type; }
    BackgroundColorType getBackgroundColorType() const { return _backgroundType; }
    void setBackgroundColor(const Color3B& color) { _backgroundColor = color; }
    const Color3B& getBackgroundColor() const { return _backgroundColor; }
    void setBackgroundOpacity(std::uint8_t opacity) { _backgroundOpacity = opacity; }
    std::uint8_t getBackgroundOpacity() const { return _backgroundOpacity; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    bool _clippingEnabled = false;
    BackgroundColorType _backgroundType = BackgroundColorType::NONE;
    Color3B _backgroundColor = Color3B::WHITE;
    std::uint8_t _backgroundOpacity = 255;
};

}  // namespace engine::ui
