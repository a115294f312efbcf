/*
 * Brings game events, image results and device records from whichever thread reports them to the
 * main thread. An event is copied into a record, posted through the director if needed, and then
 * dispatched or queued. Events queue while _isPending is set or a release is running, and
 * SetEventReceiveState(false) sends them out in order. The queue and both flags have no lock, so
 * SetEventReceiveState has to be called on the main thread.
 */
#include "frame/events/common_function.h"

#include <atomic>
#include <memory>
#include <thread>

#include "engine/base/log.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/events/device_info.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/game_data_requests.h"
#include "frame/storage/json_access.h"

// Starts true, so events sent before the first SetEventReceiveState(false) wait in the queue.
bool CommonFunction::_isPending = true;
std::deque<GameEventRecord> CommonFunction::_listPendingEvents;
bool CommonFunction::_isReleasing = false;

namespace {

// Holds the thread that ran static initialization until setMainThread names another. It is atomic
// because isMainThread may read it from any thread.
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};

CommonFunction::DeviceInfoHandler& deviceInfoHandler() {
    static CommonFunction::DeviceInfoHandler handler;
    return handler;
}

// Keeps a null pointer apart from an empty text; building a std::string from null is undefined.
std::optional<std::string> copyText(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

const char* yesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void CommonFunction::setMainThread() {
    mainThread = std::this_thread::get_id();
}

bool CommonFunction::isMainThread() {
    return std::this_thread::get_id() == mainThread.load();
}

// On the main thread the task has finished when this returns. From elsewhere it runs later, so it
// must own what it uses.
void CommonFunction::runOnMainThread(std::function<void()> task) {
    if (isMainThread()) {
        task();
    } else {
        engine::Director::getInstance()->post(std::move(task));
    }
}

void CommonFunction::SendBroadCastGameEvent(int id, const char* payload) {
    GameEventRecord record{static_cast<GAME_EVENT_ID>(id), copyText(payload)};
    if (isMainThread()) {
        sendOnMainThread(std::move(record));
        return;
    }
    // The shared pointer keeps the record alive until the posted task runs and lets a non-mutable
    // lambda move out of it. The task is good for one run, since the move empties the record.
    auto posted = std::make_shared<GameEventRecord>(std::move(record));
    engine::Director::getInstance()->post([posted] { sendOnMainThread(std::move(*posted)); });
}

void CommonFunction::sendOnMainThread(GameEventRecord record) {
    engine::log("_isPending : %s", yesNo(_isPending));
    // Events sent by a handler during a release are queued too; otherwise they would overtake
    // older ones still waiting.
    if (_isPending || _isReleasing) {
        _listPendingEvents.push_back(std::move(record));
        return;
    }
    deliverGameEvent(record);
}

void CommonFunction::SetEventReceiveState(bool pending) {
    _isPending = pending;
    engine::log("SetEventReceiveState : _isPending %s", yesNo(pending));
    // A release asked for inside a release (a handler adding a scene layer) is the outer one.
    if (pending || _isReleasing) return;
    _isReleasing = true;
    // Repeats because handlers may queue new events while a batch goes out, and stops once one of
    // them holds delivery again.
    while (!_isPending && !_listPendingEvents.empty()) {
        std::deque<GameEventRecord> batch;
        // Handlers add to the shared queue while this loop runs, so the loop works on a batch of
        // its own.
        batch.swap(_listPendingEvents);
        while (!batch.empty()) {
            if (_isPending) {
                // Held again by a handler: the rest of the batch goes back before anything
                // sent since, which is newer.
                while (!batch.empty()) {
                    // Taken from the back to keep the order. If A, B, C are waiting and A's
                    // handler sends D and then holds delivery, C and then B go in front of D,
                    // giving B, C, D.
                    _listPendingEvents.push_front(std::move(batch.back()));
                    batch.pop_back();
                }
                break;
            }
            GameEventRecord record = std::move(batch.front());
            batch.pop_front();
            deliverGameEvent(record);
        }
    }
    _isReleasing = false;
}

void CommonFunction::deliverGameEvent(GameEventRecord& record) {
    // The event points at the record, and the lambda captures it by reference, so neither may be
    // used after this delivery ends. A listener copies what it wants to keep.
    auto dispatch = [&record] {
        engine::EventCustom event(GLOBAL_GAME_EVENT);
        event.setUserData(&record);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    };
    if (record.id == EVENT_RECEIVED_GAME_DATA) {
        frame::deliverGameDataAnswer(record.text(), dispatch);
        return;
    }
    dispatch();
}

void CommonFunction::PushImageData(engine::Image* image, const char* url) {
    if (!url) {
        engine::log("CommonFunction::PushImageData: no url");
        return;
    }
    // From here on one event follows, success or failure, with the url as its payload to tell
    // listeners which image it concerns.
    if (!image) {
        SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, url);
        return;
    }
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    cache->removeTextureForKey(url);
    if (!cache->addImage(image, url)) {
        SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, url);
        return;
    }
    SendBroadCastGameEvent(EVENT_SUCCESS_LOAD_IMAGE, url);
}

void CommonFunction::updateDeviceInfo(const char* json) {
    // The text is copied now because the caller's pointer may be gone when the task runs. A null
    // stays null for the handler.
    runOnMainThread([record = copyText(json)] {
        const char* text = record ? record->c_str() : nullptr;
        // Looked up when the task runs, so the handler installed at that moment is used, and it
        // replaces installDeviceInfo entirely.
        if (DeviceInfoHandler& handler = deviceInfoHandler()) {
            handler(text);
        } else {
            installDeviceInfo(text);
        }
    });
}

void CommonFunction::installDeviceInfo(const char* json) {
    // The record carries the push token, so its text is never logged.
    Json::Value root;
    if (!json || !frame::json::parse(json, root) || !root.isObject()) {
        engine::log(
            "CommonFunction::updateDeviceInfo: not a device record; the previous one is kept");
        return;
    }
    // Starting from the previous record keeps its token when this one has none; every other
    // member is read afresh.
    auto info = GameBaseLayer::deviceInfo ? std::make_unique<DeviceInfo>(*GameBaseLayer::deviceInfo)
                                          : std::make_unique<DeviceInfo>();
    // The kept token is put in before Deserialize, so a token in the new record takes precedence
    // over it.
    if (!GameBaseLayer::deviceInfo && GameBaseLayer::_keptRemoteToken)
        info->updateRemotePushToken(GameBaseLayer::_keptRemoteToken->c_str());
    info->Deserialize(root);
    GameBaseLayer::setDeviceInfo(std::move(info));
}

void CommonFunction::setDeviceInfoHandler(DeviceInfoHandler handler) {
    // An empty handler brings back installDeviceInfo.
    deviceInfoHandler() = std::move(handler);
}
