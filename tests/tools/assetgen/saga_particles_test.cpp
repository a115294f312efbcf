// The saga emitter files load with the textures beside them and emit.
#include <gtest/gtest.h>

#include "assetgen_test_support.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

TEST(SagaParticleFiles, EveryListedEmitterLoadsItsTextureAndEmits) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::Scene* scene = engine::Scene::create();
    driver.run(scene);
    std::vector<std::pair<std::string, engine::ParticleSystem*>> systems;
    for (const Named& n : assetNames("saga_asset_names.txt")) {
        if (n.kind != "emitter") continue;
        engine::ParticleSystem* system = engine::ParticleSystem::create(n.name);
        ASSERT_NE(system, nullptr) << n.name;
        scene->addChild(system);
        systems.push_back({n.name, system});
    }
    EXPECT_EQ(systems.size(), 6u);
    driver.steps(10);  // the endless emitter starts slowly
    for (const auto& [name, s] : systems) EXPECT_GT(s->getParticleCount(), 0) << name;
    EXPECT_TRUE(driver.logLines().empty()) << driver.logLines().front();
}
