// The toast: a short message on a rounded dark background that removes itself.
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/draw_node.h"
#include "engine/scene/layer.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"

namespace {
constexpr int TOAST_Z_ORDER = 6;
constexpr float TOAST_SECONDS = 2;
constexpr float TOAST_PADDING = 10;
constexpr float TOAST_RADIUS = 5;
constexpr int TOAST_CORNER_POINTS = 10;
constexpr engine::Color4F TOAST_BACKGROUND{0, 0, 0, 0.703125f};
}  // namespace

// Everything hangs on the label: the background is its child and the timed removal runs on it, so
// taking the label away takes the whole toast. A null layer shows nothing and leaves
// `removeAction` unused.
void GameUtils::showToasMessage(engine::Layer* layer, engine::FiniteTimeAction* removeAction, const char* text,
                                const engine::Vec2& position) {
    if (!layer) return;
    engine::Label* label = engine::Label::createWithSystemFont(text ? text : "", "Arial", 14);
    label->setPosition(position);
    const engine::Size size = label->getContentSize();
    // The padding counts twice on each axis because it lies on both sides: a 100 x 16 text gets a
    // 120 x 36 background, shifted by -10 both ways.
    engine::DrawNode* background = createRoundedRectMaskNode(
        engine::Size(size.width + 2 * TOAST_PADDING, size.height + 2 * TOAST_PADDING), TOAST_RADIUS, 0,
        TOAST_CORNER_POINTS, TOAST_BACKGROUND);
    background->setPosition(-TOAST_PADDING, -TOAST_PADDING);
    // A negative z-order draws the child before the label's own text, so behind it.
    label->addChild(background, -1);
    layer->addChild(label, TOAST_Z_ORDER);
    // Without a remove action the toast still goes.
    engine::FiniteTimeAction* remove = removeAction ? removeAction : engine::RemoveSelf::create();
    // A caller's action takes the place of RemoveSelf, so it has to take the label out itself.
    label->runAction(engine::Sequence::create({engine::DelayTime::create(TOAST_SECONDS), remove}));
}
