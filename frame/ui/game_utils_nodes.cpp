// Node helpers: touch hit tests, lists of nodes, tints, sequences, frame animations and the
// rounded-rectangle shape.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/graphics/animation.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/node.h"
#include "frame/ui/game_utils.h"

namespace {
// A quarter circle drawn as a cubic Bezier puts its control points this far (in radii) from
// the rectangle's corner.
constexpr float CORNER_CONTROL = 0.44777155f;
}  // namespace

// The point must already be in the coordinate space of the node's bounding box, since nothing is
// converted here. The scales enlarge or shrink only the tested area, not the node.
bool GameUtils::isTouchOnMe(const engine::Vec2& point, engine::Node* node, bool mustBeVisible, float scaleX,
                            float scaleY) {
    if (!node) return false;
    if (mustBeVisible && !node->isVisible()) return false;
    engine::Rect box = node->getBoundingBox();
    if (scaleX != 1 || scaleY != 1) {
        // The growth is split evenly so that the box keeps its centre. A box from x = 50 with
        // width 100 and scaleX 1.2 grows by 20 and then runs from 40 to 160. A scale below 1 makes
        // the growth negative and shrinks the box the same way.
        const float growX = (scaleX - 1) * box.size.width;
        const float growY = (scaleY - 1) * box.size.height;
        box = engine::Rect(box.origin.x - growX / 2, box.origin.y - growY / 2, box.size.width + growX,
                           box.size.height + growY);
    }
    return box.containsPoint(point);
}

engine::Node* GameUtils::getTouchNode(const std::vector<engine::Node*>& nodes, const engine::Vec2& point) {
    for (engine::Node* node : nodes) {
        // The first hit in list order wins, so where nodes overlap the caller's order decides.
        // Null entries are skipped, and hidden nodes count as hits, unlike in isTouchOnMe with its
        // default arguments.
        if (node && node->getBoundingBox().containsPoint(point)) return node;
    }
    return nullptr;
}

bool GameUtils::checkListIncludeItem(const std::vector<engine::Node*>& nodes, engine::Node* node) {
    // Compares pointers only; a null node is found if the list holds a null entry.
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

void GameUtils::applyColorEffect(engine::Node* node, const engine::Color3B& color) {
    if (!node) return;
    node->setColor(color);
    // Goes one level down: this loop does not visit the children's own children.
    for (engine::Node* child : node->getChildren()) child->setColor(color);
}

engine::FiniteTimeAction* GameUtils::gSequenceAction(engine::FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    std::vector<engine::FiniteTimeAction*> actions{first};
    va_list args;
    // A variadic call carries no types or count, so every argument must be a FiniteTimeAction
    // pointer and the list must end with a null. A null in the middle cuts the sequence off there.
    va_start(args, first);
    while (engine::FiniteTimeAction* action = va_arg(args, engine::FiniteTimeAction*)) actions.push_back(action);
    va_end(args);
    return engine::Sequence::createWithVector(actions);
}

engine::Vec2 GameUtils::getCenterOfNode(engine::Node* node) {
    if (!node) return engine::Vec2::ZERO;
    const engine::Rect box = node->getBoundingBox();
    // Half the box size, without the box's origin: a node of 80 x 40 gives (40, 20) wherever it
    // stands.
    return engine::Vec2(box.size.width / 2, box.size.height / 2);
}

engine::Animation* GameUtils::CreateAnimationWithFrame(const char* prefix, int count, float delay) {
    if (!prefix) return nullptr;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(delay);
    for (int i = 0; i < count; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, "%s%i.png", prefix, i);
        // Asking first lets a gap in the numbering be skipped. With count 3 and frame 1 absent,
        // the animation holds frames 0 and 2 and has no pause for the missing one. If no frame
        // exists, the result is an empty animation, not null.
        if (!cache->hasSpriteFrame(name)) {
            engine::log("GameUtils::CreateAnimationWithFrame no frame %s", name);
            continue;
        }
        animation->addSpriteFrame(cache->getSpriteFrameByName(name));
    }
    return animation;
}

engine::DrawNode* GameUtils::createRoundedRectMaskNode(const engine::Size& size, float radius, float /*unused*/,
                                                       int pointsPerCorner, const engine::Color4F& color) {
    // Keeps the list from being empty or of negative size when the caller asks for no points.
    const int n = std::max(1, pointsPerCorner);
    const float w = size.width;
    const float h = size.height;
    const float r = radius;
    const float c = radius * CORNER_CONTROL;
    // Created at full size because appendCubicBezier overwrites existing slots and does not grow
    // the list. Each corner fills its own n slots, starting at 0, n, 2n and 3n.
    std::vector<engine::Vec2> points(static_cast<std::size_t>(4 * n));
    // Counter-clockwise from the bottom-left corner; the straight edges join the corners.
    appendCubicBezier(0, points, {0, r}, {0, c}, {c, 0}, {r, 0}, n);
    appendCubicBezier(n, points, {w - r, 0}, {w - c, 0}, {w, c}, {w, r}, n);
    appendCubicBezier(2 * n, points, {w, h - r}, {w, h - c}, {w - c, h}, {w - r, h}, n);
    appendCubicBezier(3 * n, points, {r, h}, {c, h}, {0, h - c}, {0, h - r}, n);
    engine::DrawNode* node = engine::DrawNode::create();
    node->drawPolygon(points.data(), static_cast<int>(points.size()), color, 0, color);
    return node;
}

void GameUtils::appendCubicBezier(int start, std::vector<engine::Vec2>& points, const engine::Vec2& p0,
                                  const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3, int n) {
    if (start < 0 || n <= 0) return;
    const std::size_t first = static_cast<std::size_t>(start);
    for (int i = 0; i < n && first + static_cast<std::size_t>(i) < points.size(); ++i) {
        // t stops short of 1, so p3 itself is not written: n = 4 gives 0, 0.25, 0.5 and 0.75.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1 - t;
        // The four weights add up to 1 for each t. At t = 0 only p0 counts; at t = 0.5 they are
        // 0.125, 0.375, 0.375 and 0.125.
        const float a = u * u * u;
        const float b = 3 * u * u * t;
        const float d = 3 * u * t * t;
        const float e = t * t * t;
        points[first + static_cast<std::size_t>(i)] =
            engine::Vec2(a * p0.x + b * p1.x + d * p2.x + e * p3.x, a * p0.y + b * p1.y + d * p2.y + e * p3.y);
    }
}
