/*
 * Builds the inbox button and lays a text child on its picture that mirrors how many messages
 * GameData holds. The number is read from the list each time updateMessageCount runs, so a change
 * to the list shows only after another call.
 */
#include "saga/social/inbox_sprite.h"

#include <string>

#include "app/screen_constant.h"
#include "engine/text/label.h"
#include "saga/board/common_constant.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr float COUNTER_TEXT_SIZE = 26;
}  // namespace

InboxSprite* InboxSprite::create() {
    auto* sprite = new InboxSprite();
    if (!sprite->initInbox()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool InboxSprite::initInbox() {
    // Comes before the counter, whose position is worked out from the frame's size.
    if (!initFrame("menu_btn_message.png", ANIMATION_SPRITE_TYPE_BUTTON)) return false;
    _counter = engine::Label::createWithTTF("0", CommonConstant::FILE_FONT_NAME,
                                            ScreenConstant::FONT_SCALE_RATIO * COUNTER_TEXT_SIZE);
    const engine::Size size = getContentSize();
    // A 100 x 100 frame gets its counter at (80, 80).
    _counter->setPosition(size.width * 0.8f, size.height * 0.8f);
    _counter->enableOutline(engine::Color4B{150, 20, 20, 255}, 2);
    addChild(_counter, 1);
    updateMessageCount();
    return true;
}

void InboxSprite::updateMessageCount() {
    const auto count = GameData::getInstance()->getListInboxMessages().size();
    _counter->setString(std::to_string(count));
    _counter->setVisible(count > 0);
}

}  // namespace Buzzaria
