/*
 * Shapes are turned into triangles as soon as they are added and kept in node space as one vertex
 * list and one 16-bit index list. A shape method rejects empty input, reserves space with
 * makeRoom, appends its vertices and then the indices that refer to them, so a shape is stored
 * whole or not at all. Colours are premultiplied when stored. On each frame draw() copies the
 * vertices into a scratch list, transformed and tinted, and leaves the stored ones unchanged, so
 * moving or fading the node needs no rebuilding.
 */
#include "engine/graphics/draw_node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int CAP_SEGMENTS = 8;  // per half circle of a segment's end

// Clamping comes before the conversion because a value outside 0 to 1 would not fit the byte.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Colour (1, 0.5, 0) at alpha 0.5 becomes the bytes (128, 64, 0, 128).
Color4B premultiplied(const Color4F& c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return {toByte(c.r * a), toByte(c.g * a), toByte(c.b * a), toByte(a)};
}

// A zero vector stays zero instead of being divided by its length, which drawPolygon relies on
// when two edge normals cancel out.
Vec2 normalized(Vec2 v) {
    float length = v.length();
    return length > 0 ? v / length : Vec2();
}

// Shoelace sum, positive for counter-clockwise points: the unit square (0,0), (1,0), (1,1), (0,1)
// adds 0 + 1 + 1 + 0 = 2 and returns 1.
float signedArea(const Vec2* p, int count) {
    float twice = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

// Indices run from 0 to 65535, so 65536 vertices fit. Callers pass the whole shape's count before
// adding anything; addVertex makes no check itself, and its cast would wrap beyond the limit.
bool DrawNode::makeRoom(std::size_t count) {
    constexpr std::size_t LIMIT = std::numeric_limits<std::uint16_t>::max() + std::size_t{1};
    if (_vertices.size() + count <= LIMIT) return true;
    log("DrawNode: more than %zu vertices, shape dropped", LIMIT);
    return false;
}

std::uint16_t DrawNode::addVertex(Vec2 position, Color4B color) {
    _vertices.push_back({position.x, position.y, 0, 0, color});
    return static_cast<std::uint16_t>(_vertices.size() - 1);
}

// The `count` vertices must be consecutive from `first` and form a convex outline. They give count
// - 2 triangles: first = 10 and count = 4 append 10, 11, 12 and 10, 12, 13.
void DrawNode::addFan(std::uint16_t first, int count) {
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(first);
        _indices.push_back(static_cast<std::uint16_t>(first + i));
        _indices.push_back(static_cast<std::uint16_t>(first + i + 1));
    }
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) return;
    bool hasFill = fill.a > 0;
    bool hasBorder = borderWidth > 0 && borderColor.a > 0;
    // The border needs its own inner ring besides the outer one, since colour is stored per vertex
    // and the fill's vertices carry another. A filled, bordered square takes 4 + 8 = 12 vertices.
    std::size_t needed = (hasFill ? count : 0) + (hasBorder ? 2 * count : 0);
    if (needed == 0 || !makeRoom(needed)) return;

    if (hasFill) {
        Color4B color = premultiplied(fill);
        std::uint16_t first = addVertex(vertices[0], color);
        for (int i = 1; i < count; ++i) addVertex(vertices[i], color);
        addFan(first, count);
    }
    if (!hasBorder) return;

    // Outward normal of edge i (from vertex i to i + 1): to the right of a counter-clockwise
    // polygon, to the left of a clockwise one.
    float side = signedArea(vertices, count) >= 0 ? 1.0f : -1.0f;
    // On a counter-clockwise square the bottom edge has d = (1, 0), giving (0, -1), which points
    // down and out.
    auto edgeNormal = [&](int i) {
        Vec2 d = vertices[(i + 1) % count] - vertices[i];
        return normalized(Vec2(d.y * side, -d.x * side));
    };
    Color4B color = premultiplied(borderColor);
    std::uint16_t inner = static_cast<std::uint16_t>(_vertices.size());
    for (int i = 0; i < count; ++i) addVertex(vertices[i], color);
    for (int i = 0; i < count; ++i) {
        // Mitred corner: the offset along the bisector of the two edge normals keeps both
        // edges `borderWidth` away; very sharp corners are limited to four widths.
        Vec2 before = edgeNormal((i + count - 1) % count);
        Vec2 after = edgeNormal(i);
        Vec2 bisector = normalized(before + after);
        // The cosine of half the angle between the normals. At a square's corner it is about
        // 0.707, so the length is 1.41 widths and the outer corner lies one width out along both
        // axes. The floor of 0.25 sets the limit of four widths.
        float cosine = bisector.x * after.x + bisector.y * after.y;
        float length = borderWidth / std::max(cosine, 0.25f);
        addVertex(vertices[i] + bisector * length, color);
    }
    // The inner ring was added in full before the outer one, so outer vertex i is always `count`
    // places after inner vertex i.
    std::uint16_t outer = static_cast<std::uint16_t>(inner + count);
    for (int i = 0; i < count; ++i) {
        // Wraps to 0 on the last edge, which closes the strip.
        auto j = static_cast<std::uint16_t>((i + 1) % count);
        auto a = static_cast<std::uint16_t>(i);
        std::uint16_t quad[6] = {
            static_cast<std::uint16_t>(inner + a), static_cast<std::uint16_t>(inner + j),
            static_cast<std::uint16_t>(outer + j), static_cast<std::uint16_t>(inner + a),
            static_cast<std::uint16_t>(outer + j), static_cast<std::uint16_t>(outer + a)};
        _indices.insert(_indices.end(), quad, quad + 6);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners may be given in any order, as a change of winding does not matter to the fill.
    // With a border width of 0 the second colour is never used.
    Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    // makeRoom also bounds `segments` to 65536, so the later cast to int keeps its value.
    if (segments < 3 || radius <= 0 || color.a <= 0 || !makeRoom(segments)) return;
    Color4B c = premultiplied(color);
    float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    // Read before the loop, because this is the index the first rim vertex will get. There is no
    // centre vertex: the fan starts on the rim, so 4 segments make 2 triangles.
    std::uint16_t first = static_cast<std::uint16_t>(_vertices.size());
    for (unsigned int i = 0; i < segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        addVertex(center + Vec2(std::cos(a), std::sin(a)) * radius, c);
    }
    addFan(first, static_cast<int>(segments));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    constexpr int POINTS = 2 * (CAP_SEGMENTS + 1);
    if (radius <= 0 || color.a <= 0 || !makeRoom(POINTS)) return;
    // A capsule, counter-clockwise: the half circle around `to`, then the one around `from`.
    Vec2 d = to - from;
    // A segment of no length has no direction; 0 is used, and the two half circles then form a
    // full disc around the point.
    float direction = d.lengthSquared() > 0 ? d.angle() : 0;
    constexpr float PI = std::numbers::pi_v<float>;
    Color4B c = premultiplied(color);
    std::uint16_t first = static_cast<std::uint16_t>(_vertices.size());
    for (int end = 0; end < 2; ++end) {
        Vec2 center = end == 0 ? to : from;
        // The first half circle runs from direction - 90 to direction + 90 degrees, and the second
        // goes on from there to direction + 270. From (0,0) to (10,0) with radius 1, the outline
        // goes (10,-1), (11,0), (10,1), then (0,1), (-1,0), (0,-1).
        float start = direction - PI / 2 + PI * static_cast<float>(end);
        // Both ends of the half circle are included, hence the 9 points per cap that POINTS
        // counts.
        for (int i = 0; i <= CAP_SEGMENTS; ++i) {
            float a = start + PI * static_cast<float>(i) / CAP_SEGMENTS;
            addVertex(center + Vec2(std::cos(a), std::sin(a)) * radius, c);
        }
    }
    addFan(first, POINTS);
}

// Both lists must be emptied together, since the indices refer to vertex positions.
void DrawNode::clear() {
    _vertices.clear();
    _indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_indices.empty()) return;
    const Color3B& tint = getColor();
    unsigned opacity = getOpacity();
    // Only a shortcut: scaling by 255 would return the same bytes.
    bool plain = tint == Color3B::WHITE && opacity == 255;
    // The added 127 rounds to nearest: 200 scaled by 128 gives 25727 / 255 = 100.
    auto scale = [](std::uint8_t value, unsigned factor) {
        return static_cast<std::uint8_t>((value * factor + 127) / 255);
    };
    _world.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const Vertex& v = _vertices[i];
        Vec2 p = nodeToWorld.apply(Vec2(v.x, v.y));
        Color4B c = v.color;
        if (!plain) {
            // Stored colours are premultiplied, so opacity must reduce red, green and blue as well
            // as alpha; otherwise a fading shape would turn too bright.
            c = {scale(c.r, tint.r * opacity / 255), scale(c.g, tint.g * opacity / 255),
                 scale(c.b, tint.b * opacity / 255), scale(c.a, opacity)};
        }
        _world[i] = {p.x, p.y, 0, 0, c};
    }
    renderer.drawTriangles(0, _world.data(), _world.size(), _indices.data(), _indices.size(),
                           _blend);
}

}  // namespace engine
