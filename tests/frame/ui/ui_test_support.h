#pragma once
// A running scene for the frame's widgets: the sprite stage (headless director, recording
// renderer, temporary resource folder), a recording sound backend, and the sound switch and
// layout globals put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/color.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/layer.h"
#include "tests/engine/graphics/sprite_test_support.h"

namespace uitest {

class UiStage : public spritetest::SpriteStage {
public:
    explicit UiStage(spritetest::Drawing drawing = spritetest::Drawing::Recorded)
        : spritetest::SpriteStage(drawing),
          _soundOn(GlobalConstant::isSoundOn),
          _videoReady(GlobalConstant::isRewardedVideoReady),
          _absoluteScale(GlobalConstant::ABSOLUTE_CONTENT_SCALE),
          _banner(GlobalConstant::bannerHeight) {
        engine::AudioEngine::destroyInstance();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        sounds = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        GlobalConstant::isSoundOn = true;
    }
    ~UiStage() {
        engine::AudioEngine::destroyInstance();
        GlobalConstant::isSoundOn = _soundOn;
        GlobalConstant::isRewardedVideoReady = _videoReady;
        GlobalConstant::ABSOLUTE_CONTENT_SCALE = _absoluteScale;
        GlobalConstant::bannerHeight = _banner;
    }

    // Empty sound files: the recording backend does not read them.
    void saveSounds(const std::vector<std::string>& files) const {
        for (const std::string& file : files) writeFile(file, "sound");
    }
    // Every picture of `names` as a plain picture of `width` x `height` pixels.
    void savePictures(const std::vector<std::string>& names, int width, int height,
                      engine::Color4B color = {255, 255, 255, 255}) const {
        for (const std::string& name : names) savePicture(name, width, height, color);
    }

    // File names (without folders) of the effects played so far.
    std::vector<std::string> playedNames() const {
        std::vector<std::string> names;
        for (const auto& played : sounds->playedEffects())
            names.push_back(std::filesystem::path(played.file).filename().string());
        return names;
    }

    engine::RecordingAudioBackend* sounds = nullptr;  // owned by the audio engine

private:
    bool _soundOn;
    bool _videoReady;
    float _absoluteScale;
    float _banner;
};

// A full-screen layer behind the popups that counts the touches reaching it.
class Backdrop {
public:
    explicit Backdrop(engine::Node* parent, int z = 0) {
        layer = engine::Layer::create();
        parent->addChild(layer, z);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                     layer);
    }
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    engine::Layer* layer = nullptr;
    int touches = 0;
};

}  // namespace uitest
