#pragma once

#include <string>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class HeroCharacterDef;
class KDImage;
class RankDef;

/// Who a battle portrait shows: a player, or one of the campaign's heroes.
struct Likeness {
    static constexpr const char* DEFAULT_RANK_FRAME_NAME = "rank_frame_02";

    // These read the kind of match from the battle on screen.
    static Likeness ofOwner();
    /// The hero, who may be none, counts in the campaign only.
    static Likeness ofOpponent(DefRef<HeroCharacterDef> hero);

    /// Where a player's picture is fetched at this size; empty without a social id or a session.
    static std::string getPictureUrl(const std::string& socialId);

    std::string name;
    std::string nameFont;
    Ref<KDImage> picture;
    std::string pictureUrl;  ///< of the player's own picture on the social network, if it is to be fetched
    std::string frameName;
    std::string rankFrameName;
    DefRef<RankDef> rank;
};

}  // namespace brackmoor
