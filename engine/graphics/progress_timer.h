#pragma once
// Shows the part of a sprite's picture that a percentage reveals, as a bar or as a clockwise
// sweep. The timer takes the sprite's size (position places its centre by default), texture,
// blend function, colour and opacity, each colour and opacity multiplied by the timer's own.
// The sprite is retained, not a child.
#include <array>
#include <cstdint>

#include "engine/actions/progress_target.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type {
        // A sweep around the midpoint, clockwise from 12 o'clock (counter-clockwise reversed).
        RADIAL,
        // A rectangle around the midpoint that grows along the change rate.
        BAR,
    };

    ~ProgressTimer() override;
    // Null when `sprite` is null.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type);
    Type getType() const { return _type; }
    // In the sprite's unit square, (0, 0) its lower-left corner; held to 0..1.
    // Bar: the revealed part starts there (midpoint (0, y) with rate (1, 0) fills from the
    // left, (1, 0) with rate (0, 1) from the bottom). Radial: the centre of the sweep.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Bar only: per axis, 1 grows with the percentage, 0 is always full (held to 0..1).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Radial: sweeps counter-clockwise. Bar: grows from the opposite side of the midpoint.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return _reverse; }

    // Held to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }

    // The revealed shape in the sprite's unit square: a quad (bar, corners bottom-left,
    // bottom-right, top-right, top-left) or a fan whose first point is the midpoint (radial).
    // Empty when nothing is revealed.
    const Vec2* getShapePoints() const { return _points.data(); }
    int getShapePointCount() const { return _pointCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    static constexpr int MAX_POINTS = 7;  // midpoint, start, four corners, end

    void updateShape();
    void updateBar();
    void updateRadial();

    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
    float _percentage = 0;

    std::array<Vec2, MAX_POINTS> _points{};
    int _pointCount = 0;
    std::array<Vertex, MAX_POINTS> _world{};
    std::array<std::uint16_t, 3 * (MAX_POINTS - 2)> _indices{};
};

}  // namespace engine
