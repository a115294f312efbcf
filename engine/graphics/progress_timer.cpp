/*
 * Keeps an outline of the revealed part in unit-square coordinates and draws the sprite's texture
 * through it. Every setter that affects the outline ends in updateShape, which rebuilds it as a
 * bar or a sweep, so draw() only has to scale the points to the content size, map them to texture
 * coordinates and colour them. Texture, texture rectangle, colours and blend function are read
 * from the sprite at each draw, while its size is copied only in setSprite.
 */
#include "engine/graphics/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"

namespace engine {
namespace {

constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

Vec2 clampUnit(const Vec2& v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

}  // namespace

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

// Null is accepted here, unlike in init: the size becomes zero and draw() shows nothing. The
// outline does not depend on the sprite.
void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(_sprite, sprite);
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
    updateShape();
}

void ProgressTimer::setType(Type type) {
    _type = type;
    updateShape();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = clampUnit(midpoint);
    updateShape();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = clampUnit(rate);
    updateShape();
}

void ProgressTimer::setReverseDirection(bool reverse) {
    _reverse = reverse;
    updateShape();
}

void ProgressTimer::setPercentage(float percentage) {
    float clamped = std::clamp(percentage, 0.0f, 100.0f);
    // Compared after clamping, so going from 100 to 150 does not rebuild the shape.
    if (clamped == _percentage) return;
    _percentage = clamped;
    updateShape();
}

void ProgressTimer::updateShape() {
    // Reset first because both builders return early when nothing is revealed, and a count of 0 is
    // what makes the shape empty.
    _pointCount = 0;
    if (_type == Type::BAR)
        updateBar();
    else
        updateRadial();
}

void ProgressTimer::updateBar() {
    float alpha = _percentage / 100;
    // Per axis the revealed length is 1 where the rate is 0 and the percentage where it is 1,
    // centred on the midpoint and pushed back inside the square.
    Vec2 length(1 - _barChangeRate.x + alpha * _barChangeRate.x,
                1 - _barChangeRate.y + alpha * _barChangeRate.y);
    // Happens at 0 percent on an axis whose rate is 1. With a rate of 0 on both axes the whole
    // picture shows even at 0 percent.
    if (length.x <= 0 || length.y <= 0) return;
    Vec2 mid = _reverse ? Vec2(1 - _midpoint.x, 1 - _midpoint.y) : _midpoint;
    // At 30 percent, rate (1, 0) and midpoint x 0.5, the length is 0.3 and the bar spans 0.35 to
    // 0.65. With midpoint x 0 the start of -0.15 is clamped to 0, so the bar spans 0 to 0.3.
    Vec2 lo(std::clamp(mid.x - length.x / 2, 0.0f, 1 - length.x),
            std::clamp(mid.y - length.y / 2, 0.0f, 1 - length.y));
    Vec2 hi = lo + length;
    _points[0] = lo;
    _points[1] = {hi.x, lo.y};
    _points[2] = hi;
    _points[3] = {lo.x, hi.y};
    _pointCount = 4;
}

void ProgressTimer::updateRadial() {
    float sweep = _percentage / 100 * TWO_PI;
    if (sweep <= 0) return;
    const Vec2 m = _midpoint;
    float mirror = _reverse ? -1.0f : 1.0f;
    // Angle of a direction, measured from 12 o'clock in the sweep's sense, in [0, 2 pi).
    auto angleOf = [&](Vec2 d) {
        // The arguments are x, then y, the reverse of the usual order, which puts zero at the top
        // and makes angles grow clockwise; `mirror` flips x for the other sense.
        float a = std::atan2(mirror * d.x, d.y);
        return a < 0 ? a + TWO_PI : a;
    };
    // Where the ray from the midpoint at sweep angle `a` leaves the unit square.
    auto edgePoint = [&](float a) {
        Vec2 d(mirror * std::sin(a), std::cos(a));
        constexpr float NONE = std::numeric_limits<float>::infinity();
        constexpr float EPSILON = 1e-6f;
        // Distance along the ray to the vertical side it heads for, and below to the horizontal
        // one; the nearer is the exit. A component close to zero counts as never reaching its
        // side, which avoids a division by almost nothing. Both cannot be that small, as d has
        // length 1.
        float tx = d.x > EPSILON ? (1 - m.x) / d.x : d.x < -EPSILON ? -m.x / d.x : NONE;
        float ty = d.y > EPSILON ? (1 - m.y) / d.y : d.y < -EPSILON ? -m.y / d.y : NONE;
        return m + d * std::min(tx, ty);
    };

    std::array<std::pair<float, Vec2>, 4> corners = {
        {{0, {1, 1}}, {0, {1, 0}}, {0, {0, 0}}, {0, {0, 1}}}};
    for (auto& corner : corners) corner.first = angleOf(corner.second - m);
    // The fan needs its corners in sweep order, and that order depends on the midpoint and the
    // direction.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    _points[0] = m;
    _points[1] = edgePoint(0);
    int n = 2;
    for (const auto& [angle, corner] : corners) {
        // A corner at angle 0 lies on the starting ray or is the midpoint itself, so it is left
        // out. At 25 percent from the centre the sweep is 90 degrees and only the corner at 45
        // passes: the fan is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
        if (angle > 0 && angle < sweep) _points[n++] = corner;
    }
    // At 100 percent this returns to the starting point and closes the shape. With all four
    // corners that makes 7 points, the capacity of the array.
    _points[n++] = edgePoint(std::min(sweep, TWO_PI));
    _pointCount = n;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_pointCount < 3 || !_sprite || !_sprite->getTexture()) return;
    Texture2D* texture = _sprite->getTexture();
    float tw = static_cast<float>(texture->getPixelsWide());
    float th = static_cast<float>(texture->getPixelsHigh());
    const Rect& rect = _sprite->getTextureRect();
    float u0 = rect.getMinX() / tw, u1 = rect.getMaxX() / tw;
    float vTop = rect.getMinY() / th, vBottom = rect.getMaxY() / th;

    const Color3B& own = getColor();
    const Color3B& sprite = _sprite->getColor();
    // The two opacities multiply: 128 and 128 give 64.
    unsigned opacity = unsigned{getOpacity()} * _sprite->getOpacity() / 255;
    auto channel = [opacity](unsigned a, unsigned b) {
        // Opacity is multiplied into the colour as well as put in alpha, so the vertex colour is
        // premultiplied.
        return static_cast<std::uint8_t>(a * b / 255 * opacity / 255);
    };
    Color4B color{channel(own.r, sprite.r), channel(own.g, sprite.g), channel(own.b, sprite.b),
                  static_cast<std::uint8_t>(opacity)};

    Size size = getContentSize();
    for (int i = 0; i < _pointCount; ++i) {
        const Vec2& p = _points[i];
        Vec2 world = nodeToWorld.apply(Vec2(p.x * size.width, p.y * size.height));
        // Shape y grows upwards while texture rows count from the top, so p.y = 0 maps to vBottom
        // and p.y = 1 to vTop.
        _world[i] = {world.x, world.y, u0 + p.x * (u1 - u0), vBottom + p.y * (vTop - vBottom),
                     color};
    }
    std::size_t indexCount = 0;
    if (_type == Type::BAR) {
        static constexpr std::uint16_t QUAD[6] = {0, 1, 2, 0, 2, 3};
        std::copy(QUAD, QUAD + 6, _indices.begin());
        indexCount = 6;
    } else {
        // Each triangle joins the midpoint to two neighbouring outline points; 7 points give 5
        // triangles, 15 indices.
        for (int i = 1; i + 1 < _pointCount; ++i) {
            _indices[indexCount++] = 0;
            _indices[indexCount++] = static_cast<std::uint16_t>(i);
            _indices[indexCount++] = static_cast<std::uint16_t>(i + 1);
        }
    }
    renderer.drawTriangles(texture->getHandle(), _world.data(),
                           static_cast<std::size_t>(_pointCount), _indices.data(), indexCount,
                           _sprite->getBlendFunc());
}

}  // namespace engine
