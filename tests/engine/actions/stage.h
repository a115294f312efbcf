#pragma once
// A running scene under a headless director for frame-driven action tests, a node that is
// also a progress target, and a journal of callbacks with the frame each ran on.
#include <string>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/actions/progress_target.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

namespace actiontest {

class ProgressNode : public engine::Node, public engine::ProgressTarget {
public:
    static ProgressNode* create() { return engine::createAutoreleased<ProgressNode>(); }
    void setPercentage(float percentage) override { _percentage = percentage; }
    float getPercentage() const override { return _percentage; }

private:
    float _percentage = 0;
};

class Stage {
public:
    Stage() : scene(engine::Scene::create()) { driver.run(scene); }

    // A node on the running scene.
    template <class T = engine::Node>
    T* add(engine::Vec2 position = {}) {
        T* node = T::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    // Frames since the last call of startClock().
    void startClock() { _start = driver.frames(); }
    int frame() const { return static_cast<int>(driver.frames() - _start); }

    // A callback that writes "what@frame" into the journal.
    engine::CallFunc* note(const std::string& what) {
        return engine::CallFunc::create(
            [this, what] { journal.push_back(what + "@" + std::to_string(frame())); });
    }

    // Steps until `node` has no running action, at most `limit` frames; returns the frames.
    int runUntilIdle(const engine::Node* node, int limit = 1000) {
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < limit) {
            driver.step();
            ++frames;
        }
        return frames;
    }

    engine::testing::HeadlessDriver driver;
    engine::Scene* scene;
    std::vector<std::string> journal;

private:
    std::uint64_t _start = 0;
};

}  // namespace actiontest
