/*
 * Answers price, icon and description queries for one boost type, using the type as a one-based
 * index into the catalogue arrays.
 */
#include "classic/board/boost_info.h"

#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

BoostInfo::BoostInfo(BOOST_TYPE type) : _type(type) {}

int BoostInfo::getBoostPrice() const {
    // Type 2 reads index 1, a price of 7500. The range test keeps a type of 0 from indexing far
    // outside the array.
    return inCatalogue() ? _listBoostPrice[static_cast<std::size_t>(_type - 1)] : 0;
}

std::string BoostInfo::getBoostImageName() const {
    return inCatalogue() ? _listBoostIconName[static_cast<std::size_t>(_type - 1)] : "";
}

std::string BoostInfo::getBoostDescription() const {
    // The type is not range-checked here: type 0 looks up "BOOST_DESCRIPTION_0".
    return LocalizedString::localizedString(
        GameUtils::format(_formatBoostDescriptionKey, static_cast<int>(_type)).c_str(),
        "description of boost");
}

}  // namespace Corundex
