// The saga emitter files load with the textures beside them and emit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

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
    // The name is kept beside its system so that the particle check after the steps can say which
    // file failed to emit.
    for (const Named& n : assetNames("saga_asset_names.txt")) {
        if (n.kind != "emitter") continue;
        engine::ParticleSystem* system = engine::ParticleSystem::create(n.name);
        ASSERT_NE(system, nullptr) << n.name;
        scene->addChild(system);
        systems.push_back({n.name, system});
    }
    // Pins the number of emitters in the list, so an empty or shortened list cannot pass; adding
    // an emitter means changing it.
    EXPECT_EQ(systems.size(), 6u);
    driver.steps(10);  // the endless emitter starts slowly
    for (const auto& [name, s] : systems) EXPECT_GT(s->getParticleCount(), 0) << name;
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // log.
    EXPECT_TRUE(driver.logLines().empty()) << driver.logLines().front();
}

// A setting given again after the shared ones (a narrower spread, normal blending) is the one
// written, once: a key written twice would be read with its first value.
TEST(SagaParticleFiles, EveryEmitterFileNamesEachKeyOnceWithItsOverride) {
    std::size_t files = 0;
    for (const char* folder : {"Buzzaria/BZParticles", "Particles"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(ASSET_DIR) + "/" + folder)) {
            // Particles.plist lists the frames of a sheet and is not an emitter, so the rule of
            // one entry per key does not apply to it.
            if (entry.path().extension() != ".plist" || entry.path().filename() == "Particles.plist") continue;
            ++files;
            const std::vector<std::uint8_t> bytes = readBytes(entry.path().string());
            // The raw text is searched because a parsed dictionary holds a key once and would hide
            // the repetition.
            const std::string text(bytes.begin(), bytes.end());
            std::map<std::string, int> keys;
            for (std::size_t at = text.find("<key>"); at != std::string::npos; at = text.find("<key>", at + 1)) {
                const std::size_t end = text.find("</key>", at);
                // The 5 is the length of "<key>". For "<key>angle</key>" at 0, end is 10, so
                // substr(5, 5) gives "angle".
                ++keys[text.substr(at + 5, end - at - 5)];
            }
            for (const auto& [key, count] : keys) EXPECT_EQ(count, 1) << entry.path() << " " << key;
        }
    }
    EXPECT_GE(files, 6u);
    const std::vector<std::uint8_t> bytes = readBytes(std::string(ASSET_DIR) + "/Buzzaria/BZParticles/AddLife.plist");
    const std::string addLife(bytes.begin(), bytes.end());
    // The match is on exact text with nothing between the key and its value, so a change in how
    // the writer lays out its output fails here even if the values stay the same.
    EXPECT_NE(addLife.find("<key>angleVariance</key><integer>25</integer>"), std::string::npos);
    EXPECT_NE(addLife.find("<key>blendFuncDestination</key><integer>771</integer>"), std::string::npos);
}
