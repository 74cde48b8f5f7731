/*
 * Names the kinds of mission in one place, beside the inherited lookup by sku.
 */
#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/GameModeDef.h"

namespace brackmoor {

/// The five kinds of mission.
class GameModesDefMng : public DefMng<GameModeDef> {
public:
    using DefMng::DefMng;

    // These are C strings: `==` between two pointers compares addresses, so let one side be a
    // `std::string` or `std::string_view`.
    static constexpr const char* DESTROY_GAMEMODE = "destroy";
    static constexpr const char* SABOTAGE_GAMEMODE = "sabotage";
    static constexpr const char* CAPTURE_GAMEMODE = "capture";
    static constexpr const char* SURVIVE_GAMEMODE = "survive";
    static constexpr const char* SUPREMACY_GAMEMODE = "supremacy";
};

}  // namespace brackmoor
