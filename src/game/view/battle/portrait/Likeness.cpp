/*
 * Works out what a battle portrait is to show, from the kind of match and the profiles, heroes and
 * defaults that the managers hold. Both public builders fill a likeness through a shared helper
 * and then put in the name and font that suit the match. Nothing is kept between calls, so the
 * battle engine must already know its kind of match when they run.
 */
#include "game/view/battle/portrait/Likeness.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/HeroCharacterDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

// Rank, font and picture address stay empty here; the heroes build on these defaults, and the font
// comes from the public builders.
Likeness ofStranger() {
    Likeness stranger;
    stranger.name = TextManager::getText("TID_PVP_PLAYER_2");
    stranger.picture = make<KDImage>(KDResourceMng::DEFAULT_PHOTO_AI_NAME);
    stranger.frameName = KDResourceMng::DEFAULT_AI_PORTRAIT_FRAME_NAME;
    stranger.rankFrameName = Likeness::DEFAULT_RANK_FRAME_NAME;
    return stranger;
}

Likeness ofPlayer(UserData& profile, bool isOwner) {
    Likeness player;
    player.name = profile.getName();
    player.picture = profile.getPhoto();
    player.pictureUrl = Likeness::getPictureUrl(profile.getExtId());
    player.frameName = profile.getCurrentPortraitBGImageName(isOwner);
    player.rankFrameName = profile.getCurrentRankFrameBGImageName(isOwner);
    player.rank = profile.getRankDef();
    return player;
}

Likeness ofHero(const HeroCharacterDef& def) {
    Likeness hero = ofStranger();
    hero.name = def.getName();
    hero.picture = make<KDImage>(def.getBGImageName());
    hero.rank = InstanceMng::getRanksDefMng()->getDefBySku(def.getRankSku());
    if (const auto portrait = InstanceMng::getPortraitsDefMng()->getDefBySku(def.getPortraitSku())) {
        // Each frame is replaced on its own: a portrait with a background but no rank frame keeps
        // `DEFAULT_RANK_FRAME_NAME`.
        if (!portrait->getBGImageName().empty()) hero.frameName = portrait->getBGImageName();
        if (!portrait->getRankFrameBG().empty()) hero.rankFrameName = portrait->getRankFrameBG();
    }
    return hero;
}

Likeness ofOtherPlayer(bool isOnline) {
    // An online profile that came too late for the side came too late for its pictures to be loaded.
    const auto profile = InstanceMng::getBattleEngine()->getOpponentBattleInfo()->getUserData();
    Likeness player = profile ? ofPlayer(*profile, false) : ofStranger();
    // Either way the profile's own name is dropped, so an online opponent is named even when the
    // profile is missing.
    if (isOnline) {
        player.name = ServerConnection::smOpponentName;
    } else {
        player.name = TextManager::getText("TID_PVP_PLAYER_2");
        // With no address there is nothing to fetch, and the second player at the same device
        // keeps the photo set above.
        player.pictureUrl.clear();
    }
    return player;
}

}  // namespace

std::string Likeness::getPictureUrl(const std::string& socialId) {
    constexpr double PICTURE_SIZE = 78;
    // The sample id counts as no id at all.
    const bool hasSocialId = !socialId.empty() && socialId != UserData::SAMPLE_EXT_ID;
    if (!hasSocialId || !InstanceMng::getFacebookPlugin()->isSessionOpen()) return {};
    // Argument 2 serves as both width and height: a scale factor of 2 asks for 156 by 156. The id
    // is encoded so that no character in it can change the path.
    return fmt::format("{0}{1}/picture?width={2}&height={2}", KDFacebookPlugin::getGraphPrefix(),
                       percentEncode(socialId), PICTURE_SIZE * Main::smScaleFactor);
}

Likeness Likeness::ofOwner() {
    const auto engine = InstanceMng::getBattleEngine();
    const auto social = InstanceMng::getFacebookPlugin();
    Likeness owner = ofPlayer(*InstanceMng::getUserDataMng()->getOwnerUserData(), true);
    owner.nameFont = engine->isPvPMatch() ? KDResourceMng::FONT_STD_BLUE : KDResourceMng::FONT_STD_GOLD;

    // An online match keeps the profile's name. The social name replaces it in the campaign only,
    // and only when it is not empty.
    if (engine->isPvPMatch()) {
        if (!engine->isOnlineMatch()) owner.name = TextManager::getText("TID_PVP_PLAYER_1");
    } else if (social->isSessionOpen() && !social->getFBName().empty()) {
        owner.name = social->getFBName();
    }
    return owner;
}

Likeness Likeness::ofOpponent(DefRef<HeroCharacterDef> hero) {
    const auto engine = InstanceMng::getBattleEngine();
    const bool isPvP = engine->isPvPMatch();
    Likeness opponent = isPvP ? ofOtherPlayer(engine->isOnlineMatch()) : hero ? ofHero(*hero) : ofStranger();
    opponent.nameFont = isPvP ? KDResourceMng::FONT_STD_RED : KDResourceMng::FONT_STD_GOLD;
    return opponent;
}

}  // namespace brackmoor
