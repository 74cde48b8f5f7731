/*
 * Checks a running battle against rules that no move may break, and throws at the first that
 * fails. The constructor counts the cards of both sides, and each later check counts them again
 * wherever they lie and compares. Further checks cover the links between cards and sockets, the
 * state of units and the action points. The expected counts in mCards can shrink during the
 * battle, when attachments may be destroyed, so one object must follow one battle from its start.
 */
#include "arena/Invariants.h"

#include <algorithm>
#include <ranges>

#include <fmt/format.h>

#include "drive/StageSearch.h"
#include "drive/player/Sketch.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/core/Error.h"
#include "platform/tween/Tweens.h"

namespace brackmoor::arena {
namespace {

/// How far a card at rest may lie from the middle of its socket, in stage units.
constexpr double SEATING_TOLERANCE = 2;

Ref<BattleEngine> engine() {
    return InstanceMng::getBattleEngine();
}

// countCards relies on getting null for a card that has no lower tier.
DefRef<CardDef> findCard(std::string_view sku) {
    return InstanceMng::getCardsDefMng()->getDefBySku(sku);
}

// Puts the sku in front, so the message tells which card broke the rule.
void require(bool holds, const KDCard& card, std::string_view fault) {
    if (!holds) fail(fmt::format("{} {}", card.getCardDef()->getSku(), fault));
}

// Adds up deck, hand, units and their attachments. A card that is in none of these counts as lost.
CardCatalog countCards(const UserBattleInfo& side) {
    CardCatalog cards;
    // Each card is counted as its lowest tier, so an upgrade during the battle leaves the totals
    // alone. The card is passed by value because the loop walks it down the tiers.
    const auto count = [&](DefRef<CardDef> card, int copies = 1) {
        while (const auto lower = findCard(card->getPreviousUpgradeSku())) card = lower;
        cards[card->getSku()] += copies;
    };
    for (const auto& [sku, copies] : side.getDeck()) count(findCard(sku), copies);
    for (const auto& [slot, card] : side.getPlayableCardsCatalog()) count(card->getCardDef());
    for (const auto& unit : side.getUnits()) {
        count(unit->getCardDef());
        for (const auto& attachment : unit->getAttachments()) count(attachment->getCardDef());
    }
    return cards;
}

// Follows the upgrades until there are none, so asking about the first tier answers for the higher
// ones too.
bool destroysAttachments(DefRef<CardDef> card) {
    const auto sabotages = [](const auto& ability) {
        return ability->getKeyName().ends_with(AbilitiesMng::SPECIAL_SABOTAGE);
    };
    return card &&
           (std::ranges::any_of(drive::getAbilitiesOf(*card), sabotages) || destroysAttachments(card->getUpgradeDef()));
}

// The link has to hold both ways: the card names its socket, the socket names the card, and the
// socket is the one with that index in the area given.
void checkSeating(const CardMap& cards, const SocketMap& sockets) {
    for (const auto& [key, card] : cards) {
        const auto socket = card->getAttachedToSocket();
        require(socket && socket->getParentCard() == card, *card, "is not held by its socket");
        require(sockets.at(socket->getSocketIndex()) == socket, *card, "is in a socket of another area");
    }
    const auto taken =
        std::ranges::count_if(sockets | std::views::values, [](const auto& each) { return !each->isEmpty(); });
    // Every card has a socket of its own by now, so a surplus can only come from sockets that were
    // not cleared. With three cards and four taken sockets, one still holds a card that has left.
    if (taken != std::ssize(cards)) fail("A socket holds a card that has gone");
}

void checkUnit(const KDUnit& unit) {
    require(unit.getDefense() > 0, unit, "stands without defense");
    require(unit.getAttachmentsAmount() <= KDAttachment::MAX_ATTACHMENTS_AMOUNT, unit, "carries too much");
    for (const auto& attachment : unit.getAttachments()) {
        require(attachment->getCardDef()->getTier() == unit.getCardDef()->getTier(), *attachment,
                "is not of its unit's tier");
        require(attachment->getAttachedToSocket() == unit.getAttachedToSocket(), *attachment, "is not with its unit");
    }
    // The loop above has found both to be of the unit's tier, so two copies of one card would
    // share a definition here.
    if (const auto& carried = unit.getAttachments(); carried.size() > 1)
        require(carried[0]->getCardDef() != carried[1]->getCardDef(), unit, "carries the same attachment twice");
}

// Reserves give a point only to a side that has no more than its allowance.
void checkPoints(const UserBattleInfo& side) {
    const auto level = side.getLevelDef();
    const int allowance =
        side.isOwnerBattleInfo() ? level->getActionPointsPerTurn() : level->getAIActionPointsPerTurn();
    // With an allowance of 3, anything from 0 to 4 passes and 5 fails.
    if (side.getActionPointsLeft() < 0 || side.getActionPointsLeft() > allowance + 1)
        fail(fmt::format("A side has {} action points of {}", side.getActionPointsLeft(), allowance));
}

}  // namespace

// The owner comes first and the computer second. check pairs them by position with the engine's
// catalog of sides, so both must keep this order.
Invariants::Invariants()
    : mCards{countCards(*engine()->getOwnerBattleInfo()), countCards(*engine()->getOpponentBattleInfo())} {
    // One such card on either side is enough to loosen the count of attachments for both.
    for (const auto& [sku, copies] : mCards | std::views::join)
        mAttachmentsMayBeLost |= destroysAttachments(findCard(sku));
}

void Invariants::check() {
    const auto screen = engine()->getBattleScreen();
    for (std::size_t index = 0; const auto& side : engine()->getUserBattleInfoCatalog()) {
        const bool owner = side->isOwnerBattleInfo();
        checkCards(*side, mCards[index++]);
        checkSeating(side->getFightCards(),
                     owner ? screen->getOwnerBFSocketCatalog() : screen->getOpponentBFSocketCatalog());
        // The hand is held to its sockets for the owner alone.
        if (owner) checkSeating(side->getPlayableCardsCatalog(), screen->getOwnerSideDeckSocketCatalog());
        for (const auto& unit : side->getUnits()) checkUnit(*unit);
        checkPoints(*side);
    }
}

void Invariants::checkAtStartOfMoves() {
    check();
    if (!std::ranges::all_of(engine()->getUserBattleInfoCatalog(), [](const auto& side) { return side->isAlive(); }))
        fail("A dead commander fights on");

    const auto& hand = engine()->getOwnerBattleInfo()->getPlayableCardsCatalog();
    const auto units = engine()->getAllFightCards();
    for (const auto& unit : units) {
        // Measured between the centres on the stage, so a card and a socket with different parents
        // can be compared.
        const Point offset = unit->getStageBounds().center() - unit->getAttachedToSocket()->getStageBounds().center();
        require(offset.length() < SEATING_TOLERANCE, *unit,
                fmt::format("lies {:.0f}, {:.0f} off its socket", offset.x, offset.y));
    }
    for (const auto& card : drive::findAll<KDCard>()) {
        const bool inPlay = std::ranges::count(units, card) + std::ranges::count(hand | std::views::values, card) > 0;
        // A card outside the board and the hand is accepted while a tween still moves it, since it
        // may be on its way out.
        require(inPlay || Tweens::isTweening(card), *card, "is left lying on the screen");
    }
}

// Changes `expected` in place, and so the entry in mCards that check passes in.
void Invariants::checkCards(const UserBattleInfo& side, CardCatalog& expected) const {
    const CardCatalog found = countCards(side);
    if (mAttachmentsMayBeLost) {
        for (auto& [sku, copies] : expected) {
            // The lower count becomes the new expectation. If 3 were expected and 2 are found, 2
            // are expected from then on, and a third that turns up later is reported. A surplus is
            // never accepted.
            if (findCard(sku)->getCategoryIndex() == KDCard::TYPE_ATTACHMENT)
                copies = std::min(copies, DictionaryUtils::getCardAmount(found, sku));
        }
        // A card that is gone altogether has no entry in `found`, so an entry of zero would make
        // the catalogs differ.
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    }
    if (found == expected) return;

    CardCatalog differences;
    // Needs both catalogs sorted. Entries match only if sku and number of copies agree, so a
    // changed count is listed as well as a missing card.
    std::ranges::set_symmetric_difference(expected, found, std::inserter(differences, differences.end()));
    fail(fmt::format("The {} has gained or lost cards: {}", side.isOwnerBattleInfo() ? "owner" : "computer",
                     DictionaryUtils::catalogToString(differences)));
}

}  // namespace brackmoor::arena
