#pragma once
// The screen dimmer under popups: "1px_black.png" stretched to a size, translucent.
#include <cstdint>

#include "engine/graphics/scale9_sprite.h"

class GraySprite : public engine::Scale9Sprite {
public:
    static constexpr const char* IMAGE = "1px_black.png";

    // Null (one log line naming the picture) when the picture cannot be loaded.
    static GraySprite* create(float width, float height, unsigned char opacity);
    // A dimmer over the whole visible screen, lower-left corner at the visible origin, added
    // to `parent` behind everything (z-order -1); null when the picture cannot be loaded.
    static GraySprite* addScreenDimmer(engine::Node* parent, unsigned char opacity);
    using engine::Scale9Sprite::init;
    bool init(float width, float height, unsigned char opacity);
};
