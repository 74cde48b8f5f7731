/*
 * Sets up and paces an online match by working on the game's managers directly, not by touches.
 * The owner's data, the backend and, for awaitDeal(), the battle engine must already exist.
 */
#include "drive/Matches.h"

#include "drive/Driver.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/CardDef.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "platform/backend/Backend.h"

namespace brackmoor::drive {

void giveRandomDeck() {
    constexpr int FIRST_TIER = 1;
    auto pool = InstanceMng::getCardsDefMng()->getAllCardsDefs({}, FIRST_TIER);
    CardList deck;
    while (std::ssize(deck) < Config::getConfig()->getDeckCardsAmount()) {
        const auto card = Utils::getRandomItemFromArr(pool).value();
        deck.push_back(card->getSku() + ":1");
        // A drawn card leaves the pool, so it cannot come twice. The pool must hold at least as
        // many cards as a deck takes.
        std::erase(pool, card);
    }
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    owner->setCardCollection(deck);
    owner->setDeck(deck, owner->getSelectedDeckIndexPvP());
}

void ignorePushNotices() {
    // This also drops the listener of keepNoticesHeard(), which does not add it again for the same
    // client.
    Backend::get().removeEventListeners(Backend::PUSH_NOTICE);
}

void awaitDeal(Driver& driver, bool ofOwner) {
    constexpr double LONGEST_TURN_SECONDS = 120;
    const auto deal = ofOwner ? BattleEngine::STATE_OWNER_RECEIVING_CARDS_FROM_DECK
                              : BattleEngine::STATE_OPPONENT_RECEIVING_CARDS_FROM_DECK;
    const auto engine = InstanceMng::getBattleEngine();
    // A battle that ends before the deal would otherwise run into the timeout.
    driver.until([&] { return engine->isBattleOver() || engine->getPlayersStateId() == deal; }, "the deal",
                 LONGEST_TURN_SECONDS);
}

}  // namespace brackmoor::drive
