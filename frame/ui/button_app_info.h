#pragma once
// A promotion-row button showing one app's icon: the downloaded picture when the texture cache
// holds it (under the image link), else the placeholder PROMOTION_ICON_IMAGE while the host is
// asked to download it. Either way the icon is drawn at the placeholder's size.
#include <string>

#include "engine/ui/button.h"
#include "frame/cloud/app_info.h"

class ButtonAppInfo : public engine::ui::Button {
public:
    // Null for a null app, or when neither the cached icon nor the placeholder can be shown
    // (one log line names the picture).
    static ButtonAppInfo* create(AppInfo* app);
    using engine::ui::Button::init;
    bool init(AppInfo* app);

    // Not owned: the layer's shuffled list keeps it alive as long as the row.
    AppInfo* getAppInfo() const { return _appInfo; }
    // The picture of the app's image link has arrived in the texture cache: show it.
    void onSuccessLoadImage();
    // The download failed: the placeholder stays.
    void onFailLoadImage();

private:
    // Shows the texture cached under the image name at the placeholder's size; false when the
    // cache has none.
    bool showCachedIcon(bool refreshFrame);

    AppInfo* _appInfo = nullptr;
    std::string _imageName;  // the texture-cache key of the app's icon
    engine::Size _iconSize;  // of the placeholder, design units
};
