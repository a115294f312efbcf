#pragma once
// The level map's inbox button, with the number of waiting messages.
#include "frame/ui/animation_sprite.h"

namespace engine {
class Label;
}

namespace Buzzaria {

class InboxSprite : public AnimationSprite {
public:
    // Autoreleased; null when the frame "menu_btn_message.png" is missing.
    static InboxSprite* create();
    // The counter shows the inbox's message count, only when above 0.
    void updateMessageCount();
    engine::Label* getCounterLabel() const { return _counter; }

private:
    bool initInbox();

    engine::Label* _counter = nullptr;
};

}  // namespace Buzzaria
