#pragma once
// What a player reads on a screen, checked from the scene and the drawn pixels: the texts in
// front (not under a popup's dimmer), texts overlapping other pictures or texts, and each
// text's contrast against what is drawn behind it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/progress_timer.h"
#include "engine/graphics/scale9_sprite.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "engine/text/label.h"
#include "tests/classic/scenes/drawn_pixels.h"

namespace displaytest {

struct Drawn {
    engine::Node* node;
    engine::Rect box;  // in the world, design units
};

inline engine::Rect worldBoxOf(const engine::Node* node) {
    return node->getNodeToWorldTransform().apply(
        engine::Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
}

inline bool isText(const engine::Node* node) {
    auto* label = dynamic_cast<const engine::Label*>(node);
    return label && !label->getString().empty();
}

// The shown pictures and texts of the tree in drawing order, from the last one that covers the
// whole screen (a background or a popup's dimmer) on: what lies under it is not in view.
inline std::vector<Drawn> drawnInFront(engine::Node* root) {
    std::vector<Drawn> drawn;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto visit = [&](auto&& self, engine::Node* node) -> void {
        if (!node->isVisible() || node->getOpacity() == 0) return;
        node->sortAllChildren();
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            self(self, children[i]);
        bool picture = dynamic_cast<engine::Sprite*>(node) ||
                       dynamic_cast<engine::Scale9Sprite*>(node) ||
                       dynamic_cast<engine::ProgressTimer*>(node) || isText(node);
        engine::Rect box = worldBoxOf(node);
        if (picture && box.size.width > 0 && box.size.height > 0) {
            if (!isText(node) && box.getMinX() <= 0.5f && box.getMinY() <= 0.5f &&
                box.getMaxX() >= visible.width - 0.5f && box.getMaxY() >= visible.height - 0.5f)
                drawn.clear();
            drawn.push_back({node, box});
        }
        for (; i < children.size(); ++i) self(self, children[i]);
    };
    visit(visit, root);
    return drawn;
}

inline bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMinY() >= outer.getMinY() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

inline bool meets(const engine::Rect& a, const engine::Rect& b, float slack) {
    return a.getMinX() < b.getMaxX() - slack && b.getMinX() < a.getMaxX() - slack &&
           a.getMinY() < b.getMaxY() - slack && b.getMinY() < a.getMaxY() - slack;
}

inline std::string describe(const engine::Node* node) {
    if (auto* label = dynamic_cast<const engine::Label*>(node))
        return "\"" + label->getString() + "\"";
    std::string name = node->getName();
    return name.empty() ? std::string("a picture") : name;
}

inline double luminance(const engine::Color4B& c) {
    auto channel = [](std::uint8_t v) {
        double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// A text as drawn: where its ink is and how it stands out from what is behind it.
struct DrawnText {
    engine::Node* label;
    std::string text;
    engine::Rect ink;  // design units; empty when nothing was drawn
    // The weakest part of the text (it is read in pieces of about a letter's height): the
    // stronger of its strokes against what is behind them and its strokes against their own
    // outline.
    double contrast = 1;
};

struct ChangedPixel {
    int x, y, difference;
    double text, behind;  // luminance with and without the text
};

inline double ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline double percentile(std::vector<double> values, double p) {
    std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// How a text's pixels stand out: the stronger of its strokes against their own outline (an
// antialiased edge only blends towards what is behind, so only an outline or a shadow makes
// the text's darkest and lightest pixels differ more than that) and its strokes against what
// they cover, in the weakest of the pieces the text is cut into (the backdrop may change
// under it).
inline double textContrast(std::vector<ChangedPixel> changed,
                           const std::vector<std::vector<ChangedPixel>>& pieces) {
    std::vector<double> shades;
    for (const ChangedPixel& c : changed) shades.push_back(c.text);
    double ownEdge = ratio(percentile(shades, 0.1), percentile(shades, 0.9));
    // The strokes: the pixels the text changes most.
    std::sort(changed.begin(), changed.end(), [](const ChangedPixel& a, const ChangedPixel& b) {
        return a.difference > b.difference;
    });
    changed.resize(std::max<std::size_t>(1, changed.size() * 3 / 10));
    std::vector<double> strokes;
    for (const ChangedPixel& c : changed) strokes.push_back(c.text);
    double stroke = percentile(strokes, 0.5);
    double weakest = 0;
    for (const auto& piece : pieces) {
        std::vector<double> behind;
        for (const ChangedPixel& c : piece) behind.push_back(c.behind);
        double r = ratio(stroke, percentile(behind, 0.5));
        weakest = weakest == 0 ? r : std::min(weakest, r);
    }
    return std::max(ownEdge, weakest);
}

// Compares the frames with and without the text around its box.
inline DrawnText measureDrawnText(const Drawn& text, const engine::PixelBuffer& with,
                                  const engine::PixelBuffer& without) {
    DrawnText measured{text.node, describe(text.node), engine::Rect(), 1};
    engine::View* view = engine::Director::getInstance()->getView();
    engine::Vec2 from = framePoint({text.box.getMinX(), text.box.getMaxY()});
    engine::Vec2 to = framePoint({text.box.getMaxX(), text.box.getMinY()});
    std::vector<ChangedPixel> changed;
    int left = with.width, right = -1, top = with.height, bottom = -1;
    for (int y = std::max(0, static_cast<int>(from.y) - 2);
         y < std::min(with.height, static_cast<int>(std::ceil(to.y)) + 2); ++y)
        for (int x = std::max(0, static_cast<int>(from.x) - 2);
             x < std::min(with.width, static_cast<int>(std::ceil(to.x)) + 2); ++x) {
            engine::Color4B a = with.at(x, y), b = without.at(x, y);
            int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (d <= 24) continue;
            changed.push_back({x, y, d, luminance(a), luminance(b)});
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (changed.empty()) return measured;
    engine::Vec2 inkFrom =
        view->viewToDesign({static_cast<float>(left), static_cast<float>(bottom + 1)});
    engine::Vec2 inkTo =
        view->viewToDesign({static_cast<float>(right + 1), static_cast<float>(top)});
    measured.ink = engine::Rect(inkFrom.x, inkFrom.y, inkTo.x - inkFrom.x, inkTo.y - inkFrom.y);

    // Pieces: the top and bottom halves, each cut into squares of about half the ink's height.
    int height = bottom - top + 1, width = right - left + 1;
    int across = std::max(1, width * 2 / height);
    std::vector<std::vector<ChangedPixel>> pieces(static_cast<std::size_t>(2 * across));
    for (const ChangedPixel& c : changed) {
        int column = std::min(across - 1, (c.x - left) * across / width);
        int row = (c.y - top) * 2 / height;
        pieces[static_cast<std::size_t>(row * across + column)].push_back(c);
    }
    constexpr std::size_t ENOUGH = 12;
    std::vector<std::vector<ChangedPixel>> counted;
    for (auto& piece : pieces)
        if (piece.size() >= ENOUGH) counted.push_back(std::move(piece));
    if (counted.empty()) counted.push_back(changed);
    measured.contrast = textContrast(std::move(changed), counted);
    return measured;
}

// Each text in front, hidden in turn and drawn again without moving the clock.
inline std::vector<DrawnText> drawnTexts(engine::Node* root) {
    std::vector<DrawnText> texts;
    engine::PixelBuffer with = drawStill();
    for (const Drawn& text : drawnInFront(root)) {
        if (!isText(text.node)) continue;
        text.node->setVisible(false);
        engine::PixelBuffer without = drawStill();
        text.node->setVisible(true);
        texts.push_back(measureDrawnText(text, with, without));
    }
    return texts;
}

// Texts whose ink runs off the screen, overlaps another text's ink, or lies partly on a
// picture (a text on a plate or a button lies wholly inside it); one line each.
inline std::vector<std::string> textOverlaps(engine::Node* root,
                                             const std::vector<DrawnText>& texts) {
    constexpr float SLACK = 0.5f;  // design units of rounding
    std::vector<std::string> found;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::vector<Drawn> drawn = drawnInFront(root);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& text = texts[i];
        if (text.ink.size.width <= 0) continue;
        if (!inside(text.ink, engine::Rect(0, 0, visible.width, visible.height), SLACK))
            found.push_back(text.text + " runs off the screen");
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (texts[j].ink.size.width > 0 && meets(text.ink, texts[j].ink, SLACK))
                found.push_back(text.text + " overlaps " + texts[j].text);
        for (const Drawn& other : drawn) {
            if (isText(other.node)) continue;
            if (meets(text.ink, other.box, SLACK) && !inside(text.ink, other.box, SLACK))
                found.push_back(text.text + " lies partly on " + describe(other.node) + " at " +
                                std::to_string(static_cast<int>(other.box.getMinX())) + "," +
                                std::to_string(static_cast<int>(other.box.getMinY())) + " " +
                                std::to_string(static_cast<int>(other.box.size.width)) + "x" +
                                std::to_string(static_cast<int>(other.box.size.height)));
        }
    }
    return found;
}

}  // namespace displaytest
