/*
 * Gives a promotion button its icon and keeps it at one size whichever picture is shown. init()
 * measures the placeholder, tries the texture cache, and only on a miss shows the placeholder and
 * requests the download. onSuccessLoadImage() later repeats the cache lookup under the same image
 * name, this time forcing a new sprite frame.
 */
#include "frame/ui/button_app_info.h"

#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/cloud/promotion_layout.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"

namespace {

engine::TextureCache* textureCache() {
    return engine::Director::getInstance()->getTextureCache();
}

}  // namespace

ButtonAppInfo* ButtonAppInfo::create(AppInfo* app) {
    return engine::createAutoreleased<ButtonAppInfo>(app);
}

bool ButtonAppInfo::init(AppInfo* app) {
    if (!app || !Button::init()) return false;
    _appInfo = app;
    const std::string link = app->getImageLink();
    _imageName = GameUtils::getImageNameFromUrl(link.c_str());
    // Loaded even when the real icon is cached, because its size is what showCachedIcon() scales
    // to.
    engine::Texture2D* placeholder = textureCache()->addImage(frame::cloud::PROMOTION_ICON_IMAGE);
    if (!placeholder) return false;
    _iconSize = placeholder->getContentSize();
    if (showCachedIcon(false)) return true;
    if (!loadTextureNormal(frame::cloud::PROMOTION_ICON_IMAGE)) return false;
    NativeHelper::loadImageFromUrl(link.c_str());
    return true;
}

bool ButtonAppInfo::showCachedIcon(bool refreshFrame) {
    if (_imageName.empty()) return false;
    engine::Texture2D* texture = textureCache()->getTextureForKey(_imageName);
    // A texture without pixels counts as missing; its size would otherwise become a divisor below.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return false;

    // The frame is the whole texture; one made from a texture since replaced is made again.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The order matters: the frame is fetched and dereferenced only once hasSpriteFrame() has
    // confirmed it.
    if (refreshFrame || !frames->hasSpriteFrame(_imageName) ||
        frames->getSpriteFrameByName(_imageName)->getTexture() != texture) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(
            texture, engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                  static_cast<float>(texture->getPixelsHigh())));
        if (!frame) return false;
        frames->addSpriteFrame(frame, _imageName);
    }
    if (!loadTextureNormal(_imageName, TextureResType::PLIST)) return false;

    const engine::Size size = texture->getContentSize();
    // Each axis is scaled separately: a 200 x 100 icon over a 100 x 100 placeholder gets 0.5 and
    // 1, so it fills the square without keeping its proportions.
    setScaleX(_iconSize.width / size.width);
    setScaleY(_iconSize.height / size.height);
    return true;
}

void ButtonAppInfo::onSuccessLoadImage() {
    showCachedIcon(true);
}

void ButtonAppInfo::onFailLoadImage() {}
