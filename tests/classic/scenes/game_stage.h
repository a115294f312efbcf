#pragma once
// The classic screens as the player meets them, on the scene stage: a host that keeps the
// device-bound saves in a store the test may carry over to a "restarted" process and answers
// every stored-data request one frame later, an HTTP transport that answers nothing, and the
// game counters and base-layer state of a fresh process.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "classic/board/carried_special_diamonds.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "engine/network/fake_transport.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/game_event_id.h"
#include "tests/classic/scenes/scene_stage.h"

namespace gametest {

using namespace Corundex;

// What the host stores: the device-bound saves by key.
using SaveStore = std::map<std::string, std::string>;

class GameStage : public displaytest::SceneStage {
public:
    // `deviceKnown` false: no device record has arrived yet; `screen`: the phone or tablet.
    explicit GameStage(SaveStore* shared = nullptr, bool realDrawing = false,
                       bool deviceKnown = true, const displaytest::DeviceScreen* screen = nullptr)
        : SceneStage(realDrawing, screen), store(shared ? *shared : _ownStore) {
        auto transport = std::make_unique<engine::FakeTransport>();
        http = transport.get();
        engine::HttpClient::getInstance()->setTransport(std::move(transport));
        if (!deviceKnown) GameBaseLayer::setDeviceInfo(nullptr);
        CommonFunction::setMainThread();
        CommonFunction::SetEventReceiveState(false);
        GameBaseLayer::setGameSettings(nullptr);
        GlobalConstant::lastCheckDailyBonus = 0;
        GlobalConstant::waitForShowInterstitialAdsCounter = 0;
        CXCommonFunction::resetClassicData();
        CarriedSpecialDiamonds::clearListSpecialDiamonds();
        CommonConstant::totalCoin = 0;
        save->host->setAnswer([this](const RecordingHostBridge::Call& call) { answer(call); });
    }
    ~GameStage() override {
        tearDown();
        GameBaseLayer::setGameSettings(nullptr);
    }

    // The layer of the running scene, when it is a T.
    template <class T>
    T* running() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (T* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // Steps frames until the running scene's layer is a T and its fade is over; null after
    // `seconds`.
    template <class T>
    T* waitFor(double seconds = 10) {
        for (double t = 0; t < seconds; t += engine::testing::HeadlessDriver::FRAME) {
            driver.step();
            T* layer = running<T>();
            if (layer && !engine::Director::getInstance()->isInTransition()) return layer;
        }
        return nullptr;
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapOn(node);
        driver.step();
    }
    std::size_t requestsFor(const std::string& key) const {
        std::size_t n = 0;
        for (const auto& call : save->host->callsTo("requestGetGameData"))
            n += std::get<std::optional<std::string>>(call.args.at(0)).value_or("") == key;
        return n;
    }

    engine::FakeTransport* http = nullptr;
    SaveStore& store;

private:
    void answer(const RecordingHostBridge::Call& call) {
        auto text = [&](std::size_t i) {
            return std::get<std::optional<std::string>>(call.args.at(i)).value_or("");
        };
        if (call.method == "saveEncryptGameData") {
            store[text(0)] = text(1);
        } else if (call.method == "requestGetGameData") {
            auto it = store.find(text(0));
            std::string value = it == store.end() ? "" : it->second;
            engine::Director::getInstance()->post([value] {
                CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, value.c_str());
            });
        }
    }

    SaveStore _ownStore;
};

}  // namespace gametest
