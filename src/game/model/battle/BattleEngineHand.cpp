// The next hand and its pictures.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

constexpr double LOAD_RETRY_MS = 1000;

}  // namespace

// Draws the hand once and keeps it: while mNextHand holds cards, later calls get the same ones and
// their list is ignored. That is what lets the loading be retried without taking more cards from
// the deck.
BattleEngine::Hand BattleEngine::getNextHand(const std::optional<Hand>& skus) {
    if (!mNextHand.empty()) return mNextHand;

    if (skus) {
        mNextHand = *skus;
        std::erase(mNextHand, "");
        return mNextHand;
    }
    const auto side = getSideToMove();
    // A deck shorter than the level's hand size sets the limit: 3 cards left and a size of 5 make
    // 3 draws. A draw that yields nothing makes the hand shorter.
    for (int left = std::min(side->getDeckLength(), mLevelDef->getDeckCards()); left > 0; --left) {
        if (auto sku = side->getRandomCardSkuFromDeck(mNextHandDealTopCards, mNextHandIncreasesRank != NONE))
            mNextHand.push_back(std::move(*sku));
    }
    return mNextHand;
}

// Has to be set before the hand is drawn, since a hand that is already there is not drawn again.
// Switching it off shows no message.
void BattleEngine::setNextHandDealTopCards(bool best) {
    mNextHandDealTopCards = best;
    if (best) InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_BOOST_BEST_HAND"));
}

void BattleEngine::loadNextCardsHandResources(const Ref<Boost>& boost, const Callback<>& onLoaded,
                                              const std::optional<Hand>& skus) {
    // A null boost leaves the one remembered earlier in place.
    if (boost) mBoostWaitingForResources = boost;
    const Callback<> then = onLoaded ? onLoaded : Callback<>(this, &BattleEngine::onNextCardsHandResourcesLoaded);
    const Hand hand = getNextHand(skus);
    // Without pictures to wait for, the follow-up runs at once and no loading icon appears.
    if (hand.empty()) return then();

    for (const std::string& sku : hand)
        InstanceMng::getResourcesMng()->loadCardImagesByCardDef(InstanceMng::getCardsDefMng()->getDefBySku(sku));
    mBattleScreen->showLoadingIcon(true, /*resources=*/true);

    if (!Root::assets()->isLoading()) return mBattleScreen->loadAssets(then);
    // The loader is busy with something else, so the whole method runs again in a second with the
    // same arguments.
    mHandLoadRetry =
        Timers::setTimeout(LOAD_RETRY_MS, {this, &BattleEngine::loadNextCardsHandResources, boost, onLoaded, skus});
}

// The screen may be gone by the time loading ends. If the battle has ended meanwhile, the icon is
// still taken away but the turn does not advance.
void BattleEngine::onNextCardsHandResourcesLoaded() {
    if (!mBattleScreen) return;
    mBattleScreen->showLoadingIcon(false, /*resources=*/true);
    if (!mBattleOver) notifyPlayersAdvanceTurn();
}

// A picture may go when no zoomed card, no card of the next hand and neither side's board or
// playable cards need it. A null card blocks nothing and answers true.
bool BattleEngine::isBGImageUnloadable(const Ref<KDCard>& card) const {
    if (!card) return true;
    if (card->isZoomedIn()) return false;

    // The next hand's pictures are loaded before its cards exist.
    const auto sharesPicture = [&](const std::string& sku) {
        const auto def = InstanceMng::getCardsDefMng()->getDefBySku(sku);
        // Compared by picture name and not by card, because different cards can share one picture.
        return def && def->getBGImageName() == card->getCardDef()->getBGImageName();
    };
    if (std::ranges::any_of(mNextHand, sharesPicture)) return false;

    const auto isUnusedIn = [&](const CardMap& cards) {
        return InstanceMng::getCardsMng()->checkIfBGImageUnloadableByCardDef(card->getCardDef(), cards);
    };
    return std::ranges::all_of(getUserBattleInfoCatalog(), [&](const auto& side) {
        return isUnusedIn(side->getFightCards()) && isUnusedIn(side->getPlayableCardsCatalog());
    });
}

// Removes the texture without asking whether it is still in use; isBGImageUnloadable is there to
// answer that beforehand.
void BattleEngine::unloadCardBGResource(const std::string& imageName) {
    Root::assets()->removeTexture(imageName);
}

}  // namespace brackmoor
