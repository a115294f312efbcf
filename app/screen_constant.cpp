/*
 * Defines the screen globals with start values that agree with computeScreenMetrics: a 640 x 1136
 * frame has aspect 1.775, above 1.55, hence device type 4.
 */
#include "app/screen_constant.h"

namespace Buzzaria {

int ScreenConstant::targetDeviceType = 4;
int ScreenConstant::templateType = 2;
float ScreenConstant::IMAGE_SCALE_RATIO = 320.0f / 768.0f;
float ScreenConstant::FONT_SCALE_RATIO = 320.0f / 768.0f;
float ScreenConstant::FONT_MENU_SCALE_RATIO = 0.5f;
float ScreenConstant::SHOPPING_SCALE_RATIO = 0.65f;
float ScreenConstant::MESSAGE_SCALE_RATIO = 0.6f;

}  // namespace Buzzaria
