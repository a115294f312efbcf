#pragma once
// Texts and labelled buttons of the saga's popups and bars: the menu font (it covers
// Vietnamese), light text on a dark outline so that it reads on every picture.
#include <string>

#include "engine/base/geometry.h"
#include "engine/text/text_layout.h"

namespace engine {
class Label;
}

class AnimationSprite;

namespace Buzzaria {

// A menu-font label of `size` design units; with a non-zero box the text aligns in it.
engine::Label* createMenuLabel(const std::string& text, float size,
                               const engine::Size& box = engine::Size::ZERO,
                               engine::TextHAlignment hAlign = engine::TextHAlignment::CENTER,
                               engine::TextVAlignment vAlign = engine::TextVAlignment::CENTER);

// Shrinks the label (never grows it) so that it fits in maxWidth x maxHeight; a side of 0 is
// not limited.
void fitLabel(engine::Label* label, float maxWidth, float maxHeight = 0);

// A plain button (AnimationSprite type 2) of a frame of the saga sheet at `baseScale`; null
// (logged by the sprite) when the frame is missing.
AnimationSprite* createSagaButton(const char* frameName, float baseScale);

// Lowers the button's base scale so that it is at most `maxWidth` wide (in its parent's units).
void limitButtonWidth(AnimationSprite* button, float maxWidth);

// The button's label: `text` at `size`, centred at half the width and `heightFraction` of the
// height. Returns the label.
engine::Label* addButtonLabel(AnimationSprite* button, const std::string& text, float size,
                              float heightFraction = 0.5f);

}  // namespace Buzzaria
