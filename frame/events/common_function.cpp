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

namespace {

std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};

CommonFunction::DeviceInfoHandler& deviceInfoHandler() {
    static CommonFunction::DeviceInfoHandler handler;
    return handler;
}

std::optional<std::string> copyText(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

}  // namespace

void CommonFunction::setMainThread() {
    mainThread = std::this_thread::get_id();
}

bool CommonFunction::isMainThread() {
    return std::this_thread::get_id() == mainThread.load();
}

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
        deliverGameEvent(record);
        return;
    }
    auto posted = std::make_shared<GameEventRecord>(std::move(record));
    engine::Director::getInstance()->post([posted] { deliverGameEvent(*posted); });
}

void CommonFunction::deliverGameEvent(GameEventRecord& record) {
    engine::EventCustom event(GLOBAL_GAME_EVENT);
    event.setUserData(&record);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void CommonFunction::PushImageData(engine::Image* image, const char* url) {
    if (!url) {
        engine::log("CommonFunction::PushImageData: no url");
        return;
    }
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
    runOnMainThread([record = copyText(json)] {
        DeviceInfoHandler& handler = deviceInfoHandler();
        if (!handler) {
            // The record carries the push token, so its text is not logged.
            engine::log("CommonFunction::updateDeviceInfo: no device-record handler yet; dropped");
            return;
        }
        handler(record ? record->c_str() : nullptr);
    });
}

void CommonFunction::setDeviceInfoHandler(DeviceInfoHandler handler) {
    deviceInfoHandler() = std::move(handler);
}
