// KDBattleScreen: the pictures that a battle loads beforehand and frees afterwards.

#include "game/InstanceMng.h"
#include "game/controller/rules/ConversationsDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/battle/ConversationBlock.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/battle/portrait/Likeness.h"

namespace brackmoor {
namespace {

using Names = std::vector<std::string>;

// The owner flag goes to both frame and portrait getters, so the two names always describe the
// same kind of player. A player without a rank definition just lacks the rank picture; the other
// two names are listed regardless.
void listPlayerPictures(UserData& player, Names& names) {
    const bool save = player.getIsOwner();
    if (const auto rank = player.getRankDef()) names.push_back(rank->getBGImageName());
    names.push_back(player.getCurrentRankFrameBGImageName(save));
    names.push_back(player.getCurrentPortraitBGImageName(save));
}

// An unknown hero adds nothing. For a known one the portrait and the rank are looked up
// separately, so a missing rank still leaves the hero's own picture and the two of the portrait.
void listHeroPictures(const std::string& heroSku, Names& names) {
    const auto hero = InstanceMng::getHeroCharactersDefMng()->getDefBySku(heroSku);
    if (!hero) return;

    names.push_back(hero->getBGImageName());
    if (const auto portrait = InstanceMng::getPortraitsDefMng()->getDefBySku(hero->getPortraitSku())) {
        names.push_back(portrait->getBGImageName());
        names.push_back(portrait->getRankFrameBG());
    }
    if (const auto rank = InstanceMng::getRanksDefMng()->getDefBySku(hero->getRankSku())) {
        names.push_back(rank->getBGImageName());
    }
}

// A hero who speaks three lines is listed three times, since names are not made unique here. The
// block's background is added once, and only for a level that has lines.
void listConversationPictures(const LevelDef& level, Names& names) {
    const auto lines = InstanceMng::getConversationsDefMng()->getConversationsDefsByLevelSku(level.getSku());
    for (const auto line : lines) listHeroPictures(line->getHeroSku(), names);
    if (!lines.empty()) names.emplace_back(ConversationBlock::BG_NAME);
}

// These are bare names; setResourcesToLoad() puts the "portraits/" folder in front of each, so a
// picture from another folder cannot be added here.
Names listPortraitPictures(const BattleEngine& engine) {
    Names names{KDBattlefieldUserPortrait::FRAME_BG_NAME, KDBattlefieldUserPortrait::NAME_FRAME_BG_NAME,
                Likeness::DEFAULT_RANK_FRAME_NAME, KDResourceMng::DEFAULT_AI_PORTRAIT_FRAME_NAME};
    const auto profiles = InstanceMng::getUserDataMng();
    listPlayerPictures(*profiles->getOwnerUserData(), names);

    if (!engine.isPvPMatch()) {
        listHeroPictures(engine.getLevelDef()->getHeroSku(), names);
        // When a PvP opponent has no data, the list ends with the four fixed frames and the
        // owner's pictures.
        listConversationPictures(*engine.getLevelDef(), names);
    } else if (const auto opponent = profiles->getOpponentUserData(engine.isOnlineMatch())) {
        listPlayerPictures(*opponent, names);
    }
    return names;
}

}  // namespace

// Reads both mBattleEngine and mBGName, so init() has to fill them before it hands over to
// Screen::init().
void KDBattleScreen::setResourcesToLoad() {
    Screen::setResourcesToLoad();
    for (const auto* folder : {"framesRarities", "framesFactionsRarities", "animIcons"}) {
        addResourcesFolderByName(folder);
    }
    for (const auto& name : listPortraitPictures(*mBattleEngine)) {
        addResourceToLoad("portraits/" + name, TYPE_TEXTURE_PNG);
    }
    addSpecialResourceToLoad(mBGName, "battlegrounds", TYPE_TEXTURE_JPG);
    loadAssets({this, &KDBattleScreen::onOpeningLoadDone});
}

// The level is reached through the engine, so reset() must call this before it lets the engine go.
void KDBattleScreen::removeLevelCardTextures() const {
    const auto level = mBattleEngine->getLevelDef();
    if (const auto reward = InstanceMng::getRewardsDefMng()->getDefBySku(level->getRewardSku())) {
        DictionaryUtils::disposeCatalogCards(reward->getCards());
    }
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    // The list holds addresses, not copies, of catalogs reached through `level` and `owner`; both
    // locals have to stay in place until the loop is done.
    for (const auto* cards :
         {&level->getIAUnits(), &level->getIAAttachments(), &level->getIAActions(), &owner->getSelectedDeck()}) {
        DictionaryUtils::disposeCatalogCards(*cards);
    }
}

}  // namespace brackmoor
