/*
 * Builds a strip and its text just above the visible height, then moves the whole layer down and
 * back with one sequence that ends in its removal. The sequence is set up in init and starts once
 * the layer is in a running scene, so the caller only has to add it.
 */
#include "frame/ui/push_message_layer.h"

#include "app/global_constant.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_by.h"
#include "engine/actions/sequence.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/events/push_info.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"

namespace {
constexpr unsigned char STRIP_OPACITY = 200;
constexpr float TEXT_MARGIN = 10;
}  // namespace

PushMessageLayer* PushMessageLayer::create(PushInfo* info) {
    return engine::createAutoreleased<PushMessageLayer>(info);
}

bool PushMessageLayer::init(PushInfo* info) {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // Twice the visible width, starting half a width to the left: on a width of 320 it runs from
    // -160 to 480.
    GraySprite* strip = GraySprite::create(2 * visible.width, STRIP_HEIGHT, STRIP_OPACITY);
    if (!strip) return false;
    strip->setAnchorPoint(engine::Vec2::ZERO);
    strip->setPosition(-0.5f * visible.width, visible.height);
    addChild(strip);

    // The margin is shared by both sides: a width of 320 leaves 310 for the text, 5 free at each
    // end.
    _message = engine::Label::createWithSystemFont(info ? info->getBody() : std::string(), "Arial", 14,
                                                   engine::Size(visible.width - TEXT_MARGIN, STRIP_HEIGHT),
                                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    // A label is placed by its centre, hence half the strip's height above the strip's lower edge.
    _message->setPosition(0.5f * visible.width, visible.height + STRIP_HEIGHT / 2);
    addChild(_message);

    // STRIP_HEIGHT alone would bring the strip just into view; bannerHeight lowers it further.
    // With a bannerHeight of 60 the drop is 110, and the strip rests between 60 and 110 below the
    // top.
    const float drop = STRIP_HEIGHT + GlobalConstant::bannerHeight;
    // The moves are relative and equal, so the layer ends where it began before it is removed, 4.6
    // seconds after the start.
    runAction(engine::Sequence::create({engine::MoveBy::create(SLIDE_SECONDS, engine::Vec2(0, -drop)),
                                        engine::DelayTime::create(SHOW_SECONDS),
                                        engine::MoveBy::create(SLIDE_SECONDS, engine::Vec2(0, drop)),
                                        engine::RemoveSelf::create()}));
    GameUtils::playSoundEffect(SOUND_EFFECT_PUSH_2);
    return true;
}
