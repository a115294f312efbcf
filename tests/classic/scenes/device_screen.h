#pragma once
// The phones and tablets the screens are checked on, and the launch's screen globals set for
// one of them while a stage lives.
#include <optional>

#include "app/global_constant.h"
#include "app/screen_constant.h"
#include "app/screen_metrics.h"
#include "engine/base/geometry.h"

namespace displaytest {

struct DeviceScreen {
    const char* name;
    int width, height, dpi;
};

// A tall phone, a 3:2 phone and a 4:3 tablet.
inline constexpr DeviceScreen DEVICE_SCREENS[] = {
    {"1080x1920@480", 1080, 1920, 480},
    {"640x960@326", 640, 960, 326},
    {"1536x2048@264", 1536, 2048, 264},
};

// Installs the globals the launch computes for `device`; the destructor puts the old ones back.
class DeviceGlobals {
public:
    explicit DeviceGlobals(const DeviceScreen& device)
        : metrics(computeScreenMetrics(static_cast<float>(device.width),
                                       static_cast<float>(device.height),
                                       static_cast<float>(device.dpi))) {
        GlobalConstant::ABSOLUTE_CONTENT_SCALE = metrics.absoluteContentScale;
        GlobalConstant::MAX_CONTENT_SCALE = metrics.maxContentScale;
        GlobalConstant::bannerHeight = metrics.bannerHeight;
        Buzzaria::ScreenConstant::targetDeviceType = metrics.targetDeviceType;
        Buzzaria::ScreenConstant::templateType = metrics.templateType;
    }
    ~DeviceGlobals() {
        GlobalConstant::ABSOLUTE_CONTENT_SCALE = _absolute;
        GlobalConstant::MAX_CONTENT_SCALE = _max;
        GlobalConstant::bannerHeight = _banner;
        Buzzaria::ScreenConstant::targetDeviceType = _deviceType;
        Buzzaria::ScreenConstant::templateType = _templateType;
    }
    DeviceGlobals(const DeviceGlobals&) = delete;
    DeviceGlobals& operator=(const DeviceGlobals&) = delete;

    const ScreenMetrics metrics;

private:
    float _absolute = GlobalConstant::ABSOLUTE_CONTENT_SCALE;
    float _max = GlobalConstant::MAX_CONTENT_SCALE;
    float _banner = GlobalConstant::bannerHeight;
    int _deviceType = Buzzaria::ScreenConstant::targetDeviceType;
    int _templateType = Buzzaria::ScreenConstant::templateType;
};

}  // namespace displaytest
