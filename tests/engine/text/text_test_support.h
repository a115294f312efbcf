#pragma once
// Shared pieces of the text tests: fixture files, a stage with a recording renderer, and the
// glyph quads of the last frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "engine/text/label.h"

namespace text_test {

inline std::string fixture(const std::string& name) {
    const auto here = std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path());
    return (here / "fixtures" / name).string();
}

inline std::string fixtureFolder() {
    return std::filesystem::path(fixture("good.fnt")).parent_path().string();
}

// Makes relative names resolve in `folder` while it lives; files start afresh afterwards.
class ResourceRoot {
public:
    explicit ResourceRoot(const std::string& folder) {
        engine::FileUtils::getInstance()->setResourceRoots({folder});
    }
    ~ResourceRoot() { engine::FileUtils::destroyInstance(); }
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;
};

struct Quad {
    engine::Rect rect;
    engine::Color4B color;
    engine::TextureHandle texture = 0;
};

// The quads of every draw of the last frame, in order.
inline std::vector<Quad> quadsOf(const engine::testing::RecordingRenderer& renderer) {
    std::vector<Quad> quads;
    for (const auto& draw : renderer.draws) {
        for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            float x0 = draw.vertices[i].x, x1 = x0, y0 = draw.vertices[i].y, y1 = y0;
            for (std::size_t k = i; k < i + 4; ++k) {
                x0 = std::min(x0, draw.vertices[k].x);
                x1 = std::max(x1, draw.vertices[k].x);
                y0 = std::min(y0, draw.vertices[k].y);
                y1 = std::max(y1, draw.vertices[k].y);
            }
            quads.push_back(
                {engine::Rect(x0, y0, x1 - x0, y1 - y0), draw.vertices[i].color, draw.texture});
        }
    }
    return quads;
}

// The rectangle holding every quad.
inline engine::Rect boundsOf(const std::vector<Quad>& quads) {
    if (quads.empty()) return {};
    engine::Rect bounds = quads.front().rect;
    for (const Quad& quad : quads) bounds = bounds.unionWithRect(quad.rect);
    return bounds;
}

// A running scene drawn through a recording renderer; labels shown with their lower-left
// corner at a point.
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = std::make_unique<engine::testing::RecordingRenderer>();
        recorder = renderer.get();
        engine::Director::getInstance()->setRenderer(std::move(renderer));
        scene = engine::Scene::create();
        driver.run(scene);
    }

    // Adds the label with its lower-left corner at `corner` and draws one frame.
    std::vector<Quad> show(engine::Label* label, engine::Vec2 corner = {}) {
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(corner);
        if (!label->getParent()) scene->addChild(label);
        driver.step();
        return quadsOf(*recorder);
    }

    engine::testing::HeadlessDriver driver;
    engine::testing::RecordingRenderer* recorder = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace text_test
