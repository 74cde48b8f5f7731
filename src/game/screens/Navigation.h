#pragma once

#include <string>
#include <string_view>

namespace brackmoor {

/// The events that switch screens. Dispatch them, bubbling, from the current screen; `Root` listens.
namespace Navigation {

inline constexpr std::string_view GO_TO_MENU = "goToMenu";
inline constexpr std::string_view GO_TO_MAP = "goToMap";
inline constexpr std::string_view GO_TO_DECK_BUILDER = "goToDeckBuilder";
inline constexpr std::string_view GO_TO_SHOP = "goToShop";
inline constexpr std::string_view GO_TO_PVP = "goToPVP";
inline constexpr std::string_view START_BATTLE = "startBattle";
inline constexpr std::string_view SCREEN_UNLOADED = "screenUnloaded";

/// The data of `START_BATTLE`.
struct BattleRequest {
    std::string levelSku;
    bool isPvP = false;
};

}  // namespace Navigation
}  // namespace brackmoor
