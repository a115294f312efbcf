#pragma once
// The push-notification banner: a dark strip with the notification's body that slides down
// from the top edge, stays four seconds, slides back and removes itself. It blocks no touch.
#include "engine/scene/layer.h"

class PushInfo;

namespace engine {
class Label;
}

class PushMessageLayer : public engine::Layer {
public:
    static constexpr float STRIP_HEIGHT = 50;
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float SHOW_SECONDS = 4;

    // A null notification shows an empty text. Null (one log line naming the picture) when
    // the strip's picture is missing.
    static PushMessageLayer* create(PushInfo* info);
    using engine::Layer::init;
    bool init(PushInfo* info);

    engine::Label* getMessageLabel() const { return _message; }

private:
    engine::Label* _message = nullptr;  // a child
};
