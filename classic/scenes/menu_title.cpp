/*
 * Adds the pictures to the caller's layer from top to bottom and returns what is needed to
 * continue the layout below them. The results are in the layer's space with the visible origin
 * included, so a caller that counts from the visible area has to subtract it.
 */
#include "classic/scenes/menu_title.h"

#include "app/global_constant.h"
#include "classic/scenes/classic_pictures.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

MenuTitle addMenuTitle(engine::Node* layer) {
    MenuTitle top;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    float scale = GlobalConstant::ABSOLUTE_CONTENT_SCALE;
    if (engine::Sprite* background = createPicture("MENU_SCREEN_BGR.png")) {
        background->setPosition(origin + engine::Vec2(w / 2, h / 2));
        layer->addChild(background);
    }
    float titleTop = origin.y + h - GlobalConstant::bannerHeight;
    // The default for a missing title: the emblem then moves up to the title's place. The value is
    // set even when the emblem itself is missing.
    top.emblemTop = titleTop;
    top.title =
        createPicture(LocalizedString::localizedString("IMG_CORUNDEX_TEXT", "CORUNDEX_TEXT.png"));
    if (top.title) {
        top.title->setScale(scale);
        // Anchored at the middle of the top edge, so y is where the picture starts, whatever its
        // height.
        top.title->setAnchorPoint({0.5f, 1});
        top.title->setPosition(origin.x + w / 2, titleTop);
        layer->addChild(top.title);
        top.emblemTop = titleTop - 0.2f * top.title->getBoundingBox().size.height * scale;
    }
    top.emblem = createPicture("5LUMINA.png");
    if (top.emblem) {
        top.emblem->setScale(scale);
        top.emblem->setAnchorPoint({0.5f, 1});
        top.emblem->setPosition(origin.x + w / 2, top.emblemTop);
        layer->addChild(top.emblem);
    }
    return top;
}

}  // namespace Corundex
