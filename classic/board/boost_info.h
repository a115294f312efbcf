#pragma once
// The boost catalogue: price, icon and description of each boost type.
#include <array>
#include <string>

#include "classic/board/diamond_types.h"
#include "engine/base/ref.h"

namespace Corundex {

class BoostInfo : public engine::Ref {
public:
    static constexpr int BOOST_COUNT = 5;
    static constexpr std::array<int, BOOST_COUNT> _listBoostPrice = {5000, 7500, 10000, 9500, 5000};
    static constexpr std::array<const char*, BOOST_COUNT> _listBoostIconName = {
        "CHUYENBANDO_IN5BOOTS.png", "BOMB_IN5BOOTS.png", "HYPERCUPE_IN5BOOTS.png",
        "STAR_GEM_IN5BOOTS.png",    "TIME_IN5BOOTS.png",
    };
    static constexpr const char* _formatBoostDescriptionKey = "BOOST_DESCRIPTION_%i";

    // `type` 1..5; any other value gives a boost of no type with price 0 and no picture.
    explicit BoostInfo(BOOST_TYPE type);

    BOOST_TYPE getBoostType() const { return _type; }
    int getBoostPrice() const;
    std::string getBoostImageName() const;
    std::string getBoostDescription() const;

private:
    bool inCatalogue() const { return _type >= BOOST_RESET_MAP && _type <= BOOST_TIMER; }

    BOOST_TYPE _type;
};

}  // namespace Corundex
