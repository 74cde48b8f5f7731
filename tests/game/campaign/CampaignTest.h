#pragma once

#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/userdata/UserDataMng.h"
#include "support/GameTest.h"

namespace brackmoor {

/// The real game, with a way to put the player anywhere in the campaign.
class CampaignTest : public GameTest {
protected:
    static Ref<UserData> owner() { return InstanceMng::getUserDataMng()->getOwnerUserData(); }

    /// Opens the map as a player who is up to that level, and whom no comic or milestone interrupts.
    void showMapAt(const std::string& levelSku) {
        game();
        owner()->setCurrentLevelSku(levelSku);
        owner()->setHighestMapUnlockedIndex(owner()->getCurrentMapIndex());
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
            if (owner()->isMapUnlocked(map.getIndex())) owner()->addComicRead(map.getSku(), false);
        }
        owner()->set30CardsPopupShown(true);
        owner()->set250GoldPopupShown(true);
        game().tap("TID_GEN_PLAY");
        game().until("mapScreen");
    }

    /// Gives the owner that many copies of each of that many cards, of those that a deck may hold two of.
    static void collect(int cards, int copies) {
        for (const auto& card : InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1)) {
            if (card->getMaxAmountOndeck() != 2 || owner()->getCardCollection().contains(card->getSku())) continue;
            if (cards-- == 0) return;
            owner()->addCardToCollection(card->getSku() + ":" + std::to_string(copies));
        }
    }

    void openLevel(const std::string& levelSku) {
        InstanceMng::getPopupMng()->openPlayLevelPopup(levelSku);
        game().locate("KDPopupPlayLevel>TID_GEN_BUTTON_OK");
    }

    void startBattle(const std::string& levelSku) {
        openLevel(levelSku);
        game().tap("TID_GEN_BUTTON_OK");
        game().until("battleScreen");
    }
};

}  // namespace brackmoor
