#pragma once
// The classic screens as the player meets them, on the scene stage: a host that keeps the
// device-bound saves in a store the test may carry over to a "restarted" process and answers
// every stored-data request one frame later (or, for the keys the test names, only when told),
// an HTTP transport that answers nothing, and the game counters and base-layer state of a fresh
// process. Also the helpers the flows share: stored envelopes, boxes answered by touch, the
// board's landing.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "classic/board/carried_special_diamonds.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "engine/network/fake_transport.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/game_event_id.h"
#include "frame/storage/game_data_envelope.h"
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

    // Answers now a request held back for one of keysNotAnswered, from the store as it is.
    void answerGameData(const std::string& key) {
        auto it = store.find(key);
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA,
                                               it == store.end() ? "" : it->second.c_str());
    }

    engine::FakeTransport* http = nullptr;
    SaveStore& store;
    // Stored-data requests for these keys get no answer until answerGameData.
    std::set<std::string> keysNotAnswered;
    // Keys the host cannot read: answered without a payload.
    std::set<std::string> unreadable;

private:
    void answer(const RecordingHostBridge::Call& call) {
        auto text = [&](std::size_t i) {
            return std::get<std::optional<std::string>>(call.args.at(i)).value_or("");
        };
        if (call.method == "saveEncryptGameData") {
            store[text(0)] = text(1);
        } else if (call.method == "requestGetGameData") {
            if (keysNotAnswered.count(text(0))) return;
            auto it = store.find(text(0));
            std::string value = it == store.end() ? "" : it->second;
            const bool readable = !unreadable.count(text(0));
            engine::Director::getInstance()->post([value, readable] {
                CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA,
                                                       readable ? value.c_str() : nullptr);
            });
        }
    }

    SaveStore _ownStore;
};

// A stored envelope as the game writes it on "device-A", with any saved text.
inline std::string envelope(const std::string& key, const Json::Value& saved) {
    Json::Value value(Json::objectValue);
    value[key] = saved;
    frame::EnvelopeBinding binding{
        "device-A", CommonConstant::VERIFY_KEY(),
        CXCommonFunction::BLOW_FISH_PASS_KEY_1() + CXCommonFunction::BLOW_FISH_PASS_KEY_2()};
    return frame::encryptGameDataEnvelope(key, value, binding);
}

// The stored member (name, value text) under `key`; nothing when none is stored.
inline std::vector<std::string> readStored(const GameStage& stage, const std::string& key) {
    auto it = stage.store.find(key);
    return it == stage.store.end() ? std::vector<std::string>{}
                                   : CXCommonFunction::getDecryptedJsonValue(it->second);
}

template <class T>
T* childOf(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
        if (T* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Answers the box shown on `layer` once its dialog has arrived; the answer runs after the
// dialog has left.
inline void answerBox(GameStage& stage, engine::Node* layer, bool yes) {
    CXMessageBoxLayer* box = childOf<CXMessageBoxLayer>(layer);
    ASSERT_NE(box, nullptr);
    stage.driver.advance(0.6);
    engine::Node* button = yes ? box->getYesButton() : box->getNoButton();
    ASSERT_NE(button, nullptr);
    stage.tap(button);
    stage.driver.advance(1.1);
    EXPECT_NE(childOf<CXMessageBoxLayer>(layer), box) << "the box is gone";
}

inline void waitForLanding(GameStage& stage, ClassicPlayScene* game) {
    for (int frame = 0; frame < 300 && !game->getBoardView()->isFinishIniting(); ++frame)
        stage.driver.step();
    ASSERT_TRUE(game->getBoardView()->isFinishIniting());
}

}  // namespace gametest
