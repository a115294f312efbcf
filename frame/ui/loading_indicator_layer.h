#pragma once
// The modal "please wait" popup: a dimmed screen with a spinning icon that swallows every
// touch. It never traps the player: after a time-out it closes itself and tells its owner.
#include <functional>

#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}

class LoadingIndicatorLayer : public engine::Layer {
public:
    static constexpr const char* ICON = "icon_loading.png";
    static constexpr float DEFAULT_TIMEOUT = 30;
    static constexpr const char* TIMEOUT_KEY = "LoadingIndicatorLayer::timeOut";

    // Closes after DEFAULT_TIMEOUT seconds. Null (one log line naming the picture) when a
    // picture is missing.
    static LoadingIndicatorLayer* create();
    // Closes after `timeoutSeconds` (DEFAULT_TIMEOUT when not positive), then calls `onTimeOut`.
    static LoadingIndicatorLayer* create(float timeoutSeconds, std::function<void()> onTimeOut);
    bool init() override;
    bool init(float timeoutSeconds, std::function<void()> onTimeOut);

    // Replaces what runs after the time-out.
    void setTimeOutCallback(std::function<void()> onTimeOut) { _onTimeOut = std::move(onTimeOut); }
    float getTimeOut() const { return _timeout; }
    engine::Sprite* getIcon() const { return _icon; }

private:
    void timeOut();

    engine::Sprite* _icon = nullptr;  // a child
    float _timeout = DEFAULT_TIMEOUT;
    std::function<void()> _onTimeOut;
};
