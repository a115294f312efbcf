#pragma once
// The level map's Facebook button.
#include "frame/ui/animation_sprite.h"

namespace Buzzaria {

class FacebookSprite : public AnimationSprite {
public:
    // Autoreleased; null when the frame "menu_btn_facebook.png" is missing.
    static FacebookSprite* create();
    // The size of its bounding box.
    engine::Size getButtonSize() const override;
};

}  // namespace Buzzaria
