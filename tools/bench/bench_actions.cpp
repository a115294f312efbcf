// One frame of a running scene whose 10,000 nodes each run a long MoveTo (no drawing).
#include <benchmark/benchmark.h>

#include "engine/actions/move_to.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

namespace {

constexpr int NODE_COUNT = 10000;

void tickWithMovingNodes(benchmark::State& state) {
    engine::testing::HeadlessDriver driver;
    engine::Scene* scene = engine::Scene::create();
    driver.run(scene);
    // The nodes start on a grid 320 wide, so node 321 sits at (1, 1) and the last one at (79, 31).
    // All of this setup is outside the timed loop.
    for (int i = 0; i < NODE_COUNT; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 320), static_cast<float>(i / 320));
        scene->addChild(node);
        // The duration of 1000 keeps the actions busy over many ticks; once a move finished, a
        // tick would have less work to measure.
        node->runAction(engine::MoveTo::create(1000, {160, 284}));
    }
    engine::Director* director = engine::Director::getInstance();
    // Only the ticks in this loop are timed.
    for (auto _ : state) director->tick(engine::testing::HeadlessDriver::FRAME);
    state.counters["nodes"] = NODE_COUNT;
}

}  // namespace

BENCHMARK(tickWithMovingNodes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
