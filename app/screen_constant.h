#pragma once
// Screen globals of the saga game, written by the launch and read by layout code of both
// games. The saga's constant holder Buzzaria::CommonConstant derives from ScreenConstant, so
// Buzzaria::CommonConstant::IMAGE_SCALE_RATIO and the others name these members.
// Until the launch writes them they hold the values of a 640 x 1136 frame.

namespace Buzzaria {

class ScreenConstant {
public:
    ScreenConstant() = delete;

    // Device family: 1, 2 the 3:2 phones; 4 the tall phones; 3, 5 the tablets.
    static int targetDeviceType;
    // Layout template: 1, 2 phone; 3, 4 tablet; 5 small screen.
    static int templateType;
    static float IMAGE_SCALE_RATIO;
    static float FONT_SCALE_RATIO;
    static float FONT_MENU_SCALE_RATIO;
    static float SHOPPING_SCALE_RATIO;
    static float MESSAGE_SCALE_RATIO;
};

}  // namespace Buzzaria
