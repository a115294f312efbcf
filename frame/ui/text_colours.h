#pragma once
// Colours that keep texts readable on the games' pictures.
#include "engine/base/color.h"

// Texts on the cream panels and dialogs, where no colour is given: a dark brown like the
// message font's.
inline constexpr engine::Color4B PANEL_TEXT_COLOUR{80, 40, 16, 255};
// Texts on the light orange and gold buttons: the darker brown of the message font's foot.
inline constexpr engine::Color4B BUTTON_TEXT_COLOUR{58, 26, 12, 255};
// The outline that keeps a light text readable on light and dark pictures alike.
inline constexpr engine::Color4B DARK_OUTLINE_COLOUR{58, 26, 12, 255};
// The outline that keeps a dark text readable on dark and saturated pictures.
inline constexpr engine::Color4B LIGHT_OUTLINE_COLOUR{255, 255, 255, 255};
