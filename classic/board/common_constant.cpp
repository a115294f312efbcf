/*
 * Holds the process-wide counters and settings of the classic game with their start values, and
 * fetches the verification text from the app settings at each call.
 */
#include "classic/board/common_constant.h"

#include "frame/storage/app_settings.h"

namespace Corundex {

const std::string& CommonConstant::VERIFY_KEY() {
    return AppSettings::current().getVerifyKey();
}

int CommonConstant::totalCoin = 0;
bool CommonConstant::isAutoHint = true;
int CommonConstant::brightnessValue = 100;

float CommonConstant::CELL_WIDTH = 0;

int CommonConstant::totalScore = 0;
int CommonConstant::totalCoinInGame = 0;
int CommonConstant::creditedCoinInGame = 0;
int CommonConstant::totalDiamond = 0;
int CommonConstant::totalFlameGem = 0;
int CommonConstant::totalStarGem = 0;
int CommonConstant::totalHyperCube = 0;
// Levels count from 1, as in resetClassicData and in the default for a record without a level.
int CommonConstant::classicLevel = 1;
float CommonConstant::classicTime = 0;
int CommonConstant::saveLifeTimeCounter = 0;

}  // namespace Corundex
