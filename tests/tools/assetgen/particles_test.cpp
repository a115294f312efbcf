// The classic emitter files load with their textures and emit; the preset textures decode.
#include <gtest/gtest.h>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

// Starts an empty scene, adds one system per emitter file, then lets time pass and looks for live
// particles.
TEST(ParticleFiles, EveryEmitterParsesLoadsItsTextureAndEmits) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::Scene* scene = engine::Scene::create();
    driver.run(scene);
    std::vector<engine::ParticleSystem*> systems;
    int emitters = 0;
    // Lists the folder instead of naming files, so a new emitter is tested without being added
    // here. Each is then loaded by bare name, which also exercises the search paths.
    for (const auto& entry : std::filesystem::directory_iterator(ASSET_DIR + "/Particles")) {
        if (entry.path().extension() != ".plist") continue;
        ++emitters;
        const std::string name = entry.path().filename().string();
        engine::PlistValue plist = engine::readPlistFile(name);
        ASSERT_TRUE(plist.isDict()) << name;
        EXPECT_GT(plist["maxParticles"].asInt(), 0) << name;
        engine::ParticleSystem* system = engine::ParticleSystem::create(name);
        ASSERT_NE(system, nullptr) << name;
        scene->addChild(system);
        systems.push_back(system);
    }
    // Keeps the test from passing on an empty folder, where the loop would check nothing. It has
    // to be updated when an emitter is added or removed.
    EXPECT_EQ(emitters, 2);
    // The counts are read only after a few frames, since emission needs time to pass.
    driver.steps(3);
    for (engine::ParticleSystem* s : systems) EXPECT_GT(s->getParticleCount(), 0);
    EXPECT_FALSE(driver.hasLogLine("ParticleSystem"));
}

TEST(ParticleFiles, PresetTexturesDecode) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const char* texture : {"fire.png", "magic_fire.png", "stars.png"}) {
        engine::Image* image = engine::Image::createWithImageFile(texture);
        ASSERT_NE(image, nullptr) << texture;
        // Soft particles: an opaque-ish middle fading to a clear border.
        EXPECT_GT(image->pixels().at(image->getWidth() / 2, image->getHeight() / 2).a, 128) << texture;
        // One corner stands for the border: any alpha left there could show the square edge of the
        // texture around each particle.
        EXPECT_EQ(image->pixels().at(0, 0).a, 0) << texture;
    }
}
