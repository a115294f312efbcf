#pragma once
// Filled shapes in one colour each: convex polygons (with an optional border), rectangles,
// circles and thick segments. Shapes accumulate in the node's space until clear(); the node
// draws them all in one untextured draw, tinted by its colour and opacity.
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // A convex polygon, fan-triangulated from its first vertex, in either winding. A border
    // wider than 0 is a strip of that width laid outside the edges. A fill with alpha 0 adds
    // no triangles. Fewer than 3 vertices draw nothing.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    // The rectangle with opposite corners `origin` and `destination`.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A regular polygon of `segments` sides (at least 3) inscribed in the circle, its first
    // vertex at `angle` radians counter-clockwise from the x axis.
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    // A line `radius` * 2 thick with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }

    // The accumulated geometry in node space, colours premultiplied.
    const std::vector<Vertex>& getVertices() const { return _vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return _indices; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    // False (with a log line) when `count` more vertices would not fit 16-bit indices.
    bool makeRoom(std::size_t count);
    std::uint16_t addVertex(Vec2 position, Color4B color);
    void addFan(std::uint16_t first, int count);

    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
    std::vector<Vertex> _world;  // reused by draw()
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
