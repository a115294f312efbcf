/*
 * Turns a frame size and density into the layout numbers of the launch, and lists the folders in
 * which resources are looked up. computeScreenMetrics only calculates and returns a ScreenMetrics;
 * applyScreenConstants then copies the ratios and scales into the globals. The design size and
 * banner height are left for the caller to apply.
 */
#include "app/screen_metrics.h"

#include <algorithm>
#include <cstdio>

#include "app/global_constant.h"
#include "app/resource_template.h"
#include "app/screen_constant.h"
#include "app/screen_utils.h"

namespace {

constexpr float TALL_PHONE_RATIO = 1.55f;
constexpr int DEVICE_TYPE_PHONE = 2;
constexpr int DEVICE_TYPE_TALL_PHONE = 4;
constexpr int TEMPLATE_TYPE_PHONE = 2;
constexpr float CLASSIC_DESIGN_HEIGHT = 480;
constexpr float FULL_SCALE_THRESHOLD = 0.99f;

constexpr const char* SAGA_PICTURES = "Buzzaria/iPhonehd";
constexpr const char* SAGA_PICTURE_FOLDERS[] = {
    "Option",   "Play",    "LevelInfo", "MainMenu",   "LevelMap",
    "Purchase", "Message", "Setting",   "Grid.atlas", "LevelMapConfig",
};
constexpr const char* CLASSIC_PICTURE_FOLDERS[] = {
    "loading",      "play",   "main_menu", "setting",     "common",
    "choose_boots", "result", "shop",      "resume_game", "fonts",
};

// The result is cut at 255 characters, so folder names must stay well below that.
std::string joinPath(const char* folder, const char* child) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s/%s", folder, child);
    return buffer;
}

}  // namespace

// The width is fixed at 320 units and the height follows the aspect. 640 x 960 gives aspect 1.5,
// height 480 and device type 2; 640 x 1136 gives 1.775, height 568 and type 4.
ScreenMetrics computeScreenMetrics(float w, float h, float dpi) {
    ScreenMetrics m;
    const float aspect = h / w;
    // Taller frames stop at 568: 1080 x 2340 would come to about 693 units.
    m.designSize = engine::Size(DESIGN_WIDTH, std::min(DESIGN_WIDTH * aspect, MAX_DESIGN_HEIGHT));
    m.targetDeviceType = aspect <= TALL_PHONE_RATIO ? DEVICE_TYPE_PHONE : DEVICE_TYPE_TALL_PHONE;
    m.templateType = TEMPLATE_TYPE_PHONE;
    m.imageScaleRatio = m.designSize.width / RESOURCE_IPAD.size.width;
    m.fontScaleRatio = m.imageScaleRatio;
    m.fontMenuScaleRatio = 0.5f;
    m.shoppingScaleRatio = 0.65f;
    m.messageScaleRatio = 0.6f;
    m.absoluteContentScale = m.designSize.height / CLASSIC_DESIGN_HEIGHT;
    // Snaps to 1 from a design height of about 475 up, so the scale never exceeds 1. At height 568
    // the quotient 1.18 becomes 1, while a 768 x 1024 frame has height 426.7 and keeps 0.89.
    if (m.absoluteContentScale >= FULL_SCALE_THRESHOLD) m.absoluteContentScale = 1.0f;
    m.maxContentScale = m.designSize.height / MAX_DESIGN_HEIGHT;
    // Converts pixels to design units: 100 pixels on a frame 640 wide become 50.
    m.bannerHeight = ScreenUtils::calculateBannerHeight(dpi, w, h) * DESIGN_WIDTH / w;
    return m;
}

// Order matters, since a file name present in several folders resolves to the first. The
// tall-phone subfolder therefore leads, ahead of its parent folder, and the saga folders come
// before the classic picture folders.
std::vector<std::string> launchSearchPaths() {
    std::vector<std::string> paths;
    paths.push_back(joinPath(RESOURCE_IPHONEHD.directory, RESOURCE_IPHONE5.directory));
    paths.push_back("helphd");
    paths.push_back("sharehd");
    paths.push_back(RESOURCE_IPHONEHD.directory);
    for (const char* folder : SAGA_PICTURE_FOLDERS)
        paths.push_back(joinPath(SAGA_PICTURES, folder));
    for (const char* path :
         {"Buzzaria", "Buzzaria/fonts", "Buzzaria/sound", "Buzzaria/Strings",
          "Buzzaria/BZParticles", "Buzzaria/Animation", "Buzzaria/AnimationInsect"}) {
        paths.push_back(path);
    }
    paths.push_back(RESOURCE_IPHONEHD.directory);
    paths.push_back("sound");
    paths.push_back("string");
    paths.push_back("Particles");
    for (const char* folder : CLASSIC_PICTURE_FOLDERS) {
        paths.push_back(joinPath(RESOURCE_IPHONEHD.directory, folder));
    }
    return paths;
}

void applyScreenConstants(const ScreenMetrics& m) {
    using Buzzaria::ScreenConstant;
    ScreenConstant::targetDeviceType = m.targetDeviceType;
    ScreenConstant::templateType = m.templateType;
    ScreenConstant::IMAGE_SCALE_RATIO = m.imageScaleRatio;
    ScreenConstant::FONT_SCALE_RATIO = m.fontScaleRatio;
    ScreenConstant::FONT_MENU_SCALE_RATIO = m.fontMenuScaleRatio;
    ScreenConstant::SHOPPING_SCALE_RATIO = m.shoppingScaleRatio;
    ScreenConstant::MESSAGE_SCALE_RATIO = m.messageScaleRatio;
    GlobalConstant::ABSOLUTE_CONTENT_SCALE = m.absoluteContentScale;
    GlobalConstant::MAX_CONTENT_SCALE = m.maxContentScale;
}
