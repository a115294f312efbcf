// THROW-AWAY: lets this worktree link before the text helpers arrive. Delete at integration;
// the real GameUtils::convertNumberToString lives in game_utils_text.cpp.
#include <cstdlib>
#include <string>

#include "frame/ui/game_utils.h"

std::string GameUtils::convertNumberToString(long number) {
    std::string digits = std::to_string(std::labs(number));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return number < 0 ? "-" + grouped : grouped;
}
