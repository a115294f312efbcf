#pragma once
// The saga scenes' stage: the popups' stage (generated art, a device, manual clocks, the game
// data over a real database, the recording host) with a stand-in map behind the map factory
// that counts the maps opened, and helpers that press a message box's buttons.
#include <gtest/gtest.h>

#include "saga/play/map_scene_factory.h"
#include "saga/progress/bz_message_box_layer.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace scenetest {

class SceneStage : public popuptest::PopupStage {
public:
    explicit SceneStage(const popuptest::Device& device = popuptest::TALL_PHONE,
                        bool realDrawing = false)
        : PopupStage(device, realDrawing) {
        Buzzaria::setMapSceneFactory([this](bool levelUp) -> engine::Scene* {
            ++mapsOpened;
            lastLevelUp = levelUp;
            engine::Scene* map = engine::Scene::create();
            auto* layer = Buzzaria::BZGameBaseLayer::create();
            layer->setLayerKind(GameBaseLayer::LayerKind::SagaLevelMap);
            map->addChild(layer);
            return map;
        });
    }
    ~SceneStage() { Buzzaria::setMapSceneFactory(nullptr); }

    // The running scene's first child of type T, or null.
    template <typename T>
    static T* running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // The message box shown on `layer`, or null.
    static Buzzaria::BZMessageBoxLayer* boxOn(engine::Node* layer) {
        return layer ? dynamic_cast<Buzzaria::BZMessageBoxLayer*>(
                           layer->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX))
                     : nullptr;
    }
    // Waits for the box's entrance, taps `button` and waits for the exit and its action.
    void press(Buzzaria::BZMessageBoxLayer* box, engine::Node* button) {
        ASSERT_NE(box, nullptr);
        ASSERT_NE(button, nullptr);
        driver.advance(Buzzaria::BZMessageBoxLayer::ENTRANCE_SECONDS + 0.1);
        tapOn(button);
        driver.advance(Buzzaria::BZMessageBoxLayer::EXIT_SECONDS + 0.1);
    }
    std::size_t countCalls(const std::string& method) const {
        return host->callsTo(method).size();
    }

    int mapsOpened = 0;
    bool lastLevelUp = false;
};

}  // namespace scenetest
