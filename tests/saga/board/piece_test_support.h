/*
 * Gives piece tests a running scene and records what the pieces do to the world around them. A
 * test builds a PieceStage, adds pieces, steps frames and then reads the board's calls, the sounds
 * played or the frame on show. The director and the audio engine are singletons that the stage
 * sets up and destroys, so two stages must not be alive at once.
 */
#pragma once
// A stage for saga pieces: a headless director with the saga test assets and preloaded
// skeletons, a recording audio backend, and a recording board (a layer implementing the
// piece's board interface) on a running scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/diamond_board.h"
#include "saga/board/diamond_sprite.h"
#include "tests/saga/board/assets/saga_test_assets.h"

namespace piecetest {

using Buzzaria::DiamondList;
using Buzzaria::DiamondSprite;

// Every call a piece makes into its board, by name, with the piece it came from.
class RecordingBoard : public engine::Layer, public Buzzaria::DiamondBoard {
public:
    // The pointers don't keep the pieces alive, so a recorded piece may be gone when a test reads
    // the list. Calls that pass no prey or group leave null and 0 in those members.
    struct Call {
        std::string name;
        DiamondSprite* piece;
        DiamondSprite* other;  // the prey of finishVenusFlyTrapEat
        std::size_t groupSize;
    };
    static RecordingBoard* create() { return engine::createAutoreleased<RecordingBoard>(); }

    std::vector<Call> calls;
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Call& call : calls) result.push_back(call.name);
        return result;
    }
    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const Call& call : calls) n += call.name == name ? 1 : 0;
        return n;
    }

    void finishSwap(DiamondSprite* piece) override {
        calls.push_back({"finishSwap", piece, nullptr, 0});
    }
    void finishDropDiamondToACell(DiamondSprite* piece) override {
        calls.push_back({"finishDropDiamondToACell", piece, nullptr, 0});
    }
    void checkTreatmentForSick(DiamondSprite* piece) override {
        calls.push_back({"checkTreatmentForSick", piece, nullptr, 0});
    }
    void checkEvolutionForDragonFlyEgg(DiamondSprite* piece) override {
        calls.push_back({"checkEvolutionForDragonFlyEgg", piece, nullptr, 0});
    }
    void destroyDiamonds(DiamondSprite* piece, const DiamondList& group) override {
        // Just the size of the group is kept, because the list belongs to the caller.
        calls.push_back({"destroyDiamonds", piece, nullptr, group.size()});
    }
    void finishDestroyEffect(DiamondSprite* piece) override {
        calls.push_back({"finishDestroyEffect", piece, nullptr, 0});
    }
    void finishVenusFlyTrapEat(DiamondSprite* trap, DiamondSprite* prey) override {
        calls.push_back({"finishVenusFlyTrapEat", trap, prey, 0});
    }
    void updateMapForMoving() override {
        calls.push_back({"updateMapForMoving", nullptr, nullptr, 0});
    }
};

class PieceStage {
public:
    explicit PieceStage(sagatest::AssetOptions options = {}, bool preload = true,
                        std::uint32_t seed = 1)
        : driver({640, 1136}, {320, 568}, seed), assets(std::move(options)) {
        // The message is evaluated only when the check fails, so front() is not called on the
        // empty list of a good load.
        EXPECT_TRUE(assets.ok()) << assets.failures().front();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The audio engine takes ownership of the backend, so the plain pointer is taken before
        // the move. It is valid until the destructor destroys the engine.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        // The flag is global, so it is set for each stage instead of relying on what an earlier
        // test left behind.
        GlobalConstant::isSoundOn = true;
        if (preload) assets.preloadSkeletons();
        scene = engine::Scene::create();
        board = RecordingBoard::create();
        scene->addChild(board);
        driver.run(scene);
        // Starting the scene may leave entries of its own, so the log is emptied and a test sees
        // what follows.
        driver.clearLog();
    }
    // The body runs before the members are destroyed, so the singletons go first, then assets,
    // then driver.
    ~PieceStage() {
        engine::Director::destroyInstance();
        engine::AudioEngine::destroyInstance();
    }
    // A copy would destroy the shared singletons a second time.
    PieceStage(const PieceStage&) = delete;
    PieceStage& operator=(const PieceStage&) = delete;

    // A piece of `kind` on the board at (row, column), placed at (100, 100) at z 0.
    DiamondSprite* add(int kind, bool net = false, int row = 3, int column = 3) {
        DiamondSprite* piece = DiamondSprite::create(kind, net);
        // Fatal assertions need a function that returns void, so a failure is recorded here and
        // null is returned. Callers must be ready for null.
        EXPECT_NE(piece, nullptr) << "kind " << kind;
        if (!piece) return nullptr;
        piece->setDiamondPosition(row, column);
        piece->setPosition(100, 100);
        board->addChild(piece, 0);
        return piece;
    }

    // Names of the sound files played so far, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& played : audio->playedEffects())
            names.push_back(std::filesystem::path(played.file).filename().string());
        // Folders are stripped, so tests compare bare file names.
        return names;
    }
    std::size_t countSound(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& sound : sounds()) n += sound == name ? 1 : 0;
        return n;
    }

    // Steps frames until `done` holds; the frames taken, or -1 after `maxFrames`.
    template <typename Done>
    int stepUntil(Done done, int maxFrames = 600) {
        // The condition is tested after a step, so one that already holds still takes a frame and
        // returns 1.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            driver.step();
            if (done()) return frame;
        }
        return -1;
    }

    // Declared before assets and therefore built first, whatever the order in the initializer
    // list.
    engine::testing::HeadlessDriver driver;
    sagatest::SagaTestAssets assets;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::Scene* scene = nullptr;
    RecordingBoard* board = nullptr;
};

// Whether `piece` shows the sheet frame `name`.
inline bool shows(const DiamondSprite* piece, const std::string& name) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown frame name gives false, the same answer as a known frame that is not on show.
    return frame && piece->isFrameDisplayed(frame);
}

constexpr int FRAMES_PER_SECOND = 60;
inline int frames(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.33 s is 19.8 frames and gives 20.
    // This holds for times of zero or more, as the cast cuts towards zero.
    return static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5);
}

}  // namespace piecetest
