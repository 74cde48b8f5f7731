/*
 * Reads the battle on screen into JSON and finds sockets by their place on the board.
 * describeBattle takes the facts of the whole battle, then describes each side with its two lanes
 * and the units in them, and a lane finds its columns through findSocket. Nothing is changed or
 * kept between calls, so each result shows the moment it was asked for.
 */
#include "drive/BattleState.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"

namespace brackmoor::drive {
namespace {

// Folds the owner's and the opponent's state for a step into one name, since toMove already tells
// whose turn it is. A state that is missing from the table is reported as handOver, so a new step
// needs its pair here.
const char* nameOfStep(BattleStates::PlayersState state) {
    using enum BattleStates::PlayersState;
    struct Step {
        BattleStates::PlayersState owner;
        BattleStates::PlayersState opponent;
        const char* name;
    };
    static constexpr auto STEPS = std::to_array<Step>({
        {STATE_OWNER_BEGIN_BATTLE, STATE_OPPONENT_BEGIN_BATTLE, "begin"},
        {STATE_OWNER_RECEIVING_CARDS_FROM_DECK, STATE_OPPONENT_RECEIVING_CARDS_FROM_DECK, "deal"},
        {STATE_OWNER_MOVING_UP_FROM_SUPPORT, STATE_OPPONENT_MOVING_UP_FROM_SUPPORT, "moveUp"},
        {STATE_OWNER_TRIGGERING_CURSES, STATE_OPPONENT_TRIGGERING_CURSES, "poison"},
        {STATE_OWNER_TRIGGER_ON_START_ABILITIES, STATE_OPPONENT_TRIGGER_ON_START_ABILITIES, "startAbilities"},
        {STATE_OWNER_MOVING_CARDS, STATE_OPPONENT_MOVING_CARDS, "moves"},
        {STATE_OWNER_PRE_ATTACK, STATE_OPPONENT_PRE_ATTACK, "takeAim"},
        {STATE_OWNER_ATTACKING, STATE_OPPONENT_ATTACKING, "attack"},
        {STATE_OWNER_RETURNING_CARDS, STATE_OPPONENT_RETURNING_CARDS, "returnHand"},
        {STATE_OWNER_TRIGGER_ON_END_ABILITIES, STATE_OPPONENT_TRIGGER_ON_END_ABILITIES, "endAbilities"},
    });
    const auto step = std::ranges::find_if(
        STEPS, [state](const Step& each) { return each.owner == state || each.opponent == state; });
    return step == STEPS.end() ? "handOver" : step->name;
}

Json describeUnit(const Ref<KDUnit>& unit) {
    // An empty socket becomes a null in its lane, which keeps the units after it at their own
    // columns.
    if (!unit) return nullptr;
    Json attachments = Json::array();
    for (const auto& attachment : unit->getAttachments()) attachments.push_back(attachment->getCardDef()->getSku());
    return {{"sku", unit->getCardDef()->getSku()},
            {"tier", unit->getCardDef()->getTier()},
            {"damage", unit->getDamage()},
            {"defense", unit->getDefense()},
            {"attachments", attachments},
            {"cooldown", unit->getSummonCooldownTurnsLeft()},
            {"turnsAlive", unit->getTurnsAlive()},
            {"captured", unit->getTurnsToBeAbleToAttack()},
            {"invulnerable", unit->getInvulnerableTurns()},
            {"unblockable", unit->getUnblockableTurns()},
            {"keptBack", unit->getTurnsAmountWithoutMovingToAttackLane()},
            {"poison", unit->getPoisonTurns()},
            {"poisonDamage", unit->getPoisonDamage()}};
}

Json describeLane(const KDBattleScreen& screen, bool ofOwner, bool support) {
    Json lane = Json::array();
    // The length so far is the next column to ask for, and the first column without a socket ends
    // the lane. With a unit only in the middle one of three sockets, the lane reads null, unit,
    // null. A lane that the board does not have gives an empty array.
    while (const auto socket = findSocket(screen, ofOwner, support, static_cast<int>(lane.size())))
        lane.push_back(describeUnit(as<KDUnit>(socket->getParentCard())));
    return lane;
}

Json describeSide(const KDBattleScreen& screen, const UserBattleInfo& side) {
    std::vector<std::string> hand;
    for (const auto& [slot, card] : side.getPlayableCardsCatalog()) hand.push_back(card->getCardDef()->getSku());
    // Slots are not reported, and sorting makes equal hands read alike whatever slots the cards
    // lie in.
    std::ranges::sort(hand);
    std::vector<std::string> pile;
    // The deck maps a card to its number of copies, and the pile spells them out: two of a and one
    // of b become a, a, b.
    for (const auto& [sku, copies] : side.getDeck()) pile.insert(pile.end(), static_cast<std::size_t>(copies), sku);

    // The side itself tells which sockets are its own, so the screen has to be that of the same
    // battle.
    return {{"hp", side.getHP()},
            {"ap", side.getActionPointsLeft()},
            {"poison", side.getPoisonTurns()},
            {"poisonDamage", side.getPoisonDamage()},
            {"invulnerable", side.getInvulnerableTurns()},
            {"hand", hand},
            {"pile", pile},
            {"attack", describeLane(screen, side.isOwnerBattleInfo(), false)},
            {"support", describeLane(screen, side.isOwnerBattleInfo(), true)}};
}

}  // namespace

Json describeBattle() {
    const auto engine = InstanceMng::getBattleEngine();
    // Each check guards the next: without an engine no screen is asked for, and a screen that is
    // still loading counts as no battle.
    const auto screen = engine ? engine->getBattleScreen() : nullptr;
    if (!screen || !screen->isFullyLoaded()) return nullptr;

    // Here locked follows the card animations and picking means that an ability waits for a
    // target, so a reader can tell a busy board from one that needs an answer.
    return {{"level", engine->getLevelDef()->getSku()},
            {"turn", engine->getCurrentTurnId()},
            {"toMove", engine->isOwnerTurn() ? "owner" : "opponent"},
            {"step", nameOfStep(engine->getPlayersStateId())},
            {"picking", engine->getAbilityWaitingForTarget() != nullptr},
            {"locked", screen->areCardAnimsON()},
            {"over", engine->isBattleOver()},
            {"shield", engine->getTurnsWithoutTakingDamage()},
            {"score", InstanceMng::getScoreMng()->getBattleScore()},
            {"owner", describeSide(*screen, *engine->getOwnerBattleInfo())},
            {"opponent", describeSide(*screen, *engine->getOpponentBattleInfo())}};
}

Ref<KDCardSocket> findSocket(const KDBattleScreen& screen, bool ofOwner, bool inSupportLane, int column) {
    for (const auto& [index, socket] :
         ofOwner ? screen.getOwnerBFSocketCatalog() : screen.getOpponentBFSocketCatalog()) {
        // Lane and column together identify a socket, as the same column number may occur in both
        // lanes. The catalogue's own index plays no part.
        if (socket->isSupportSocket() == inSupportLane && socket->getColumnIndex() == column) return socket;
    }
    return nullptr;
}

}  // namespace brackmoor::drive
