/*
 * Maps the index of a rarity to a font name.
 */
#include "game/controller/rules/RaritiesDefMng.h"

#include "game/resources/KDResourceMng.h"

namespace brackmoor {

std::string RaritiesDefMng::getFontNameByIndex(int index) {
    constexpr int RARE = 2;
    constexpr int EPIC = 3;
    switch (index) {
        case RARE: return KDResourceMng::FONT_STD_GOLD;
        case EPIC: return KDResourceMng::FONT_STD_BLUE;
        // Every other index, even one that no rarity has, gets the standard font.
        default: return KDResourceMng::FONT_STD;
    }
}

}  // namespace brackmoor
