/*
 * Plays the side to move: it sketches the board, asks the planner for a move, carries it out by
 * touch and lets the board settle before it looks again. A Turn fixes its engine, screen and side
 * when it is built, so one is built only after awaitOwnerMoves has returned. Its waits also end
 * when the turn or the battle does, which is why isOver is asked again between a wait and a touch.
 * The free functions put the wait for the turn in front, and autoplay repeats whole turns until
 * the battle ends.
 */
#include "drive/Autoplay.h"

#include <algorithm>

#include "drive/BattleState.h"
#include "drive/Battles.h"
#include "drive/Driver.h"
#include "drive/StageSearch.h"
#include "drive/player/Planner.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/cards/blocks/PromoteCostBlock.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"
#include "game/view/cards/chooser/ActionAbilityInfoBlock.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/popups/battle/PopupActionPointsLeft.h"
#include "platform/core/Error.h"
#include "platform/tween/Tweens.h"

namespace brackmoor::drive {
namespace {

constexpr int MOST_TURNS = 200;
constexpr int ZOOM_TAPS = 3;
constexpr int CARRY_FRAMES = 8;

/// One turn of the side to move.
class Turn {
public:
    explicit Turn(Driver& driver) : mDriver(driver) {}

    void awaitBoardAtRest();
    void makeMoves();
    void attack();

private:
    // True as well when the move has passed to a side that is not played at this device.
    bool isOver() const { return mEngine->isBattleOver() || !mScreen->isLocalPlayerMoving(); }
    bool isBoardAtRest() const;
    void await(const std::function<bool()>& condition, std::string_view what);
    void tap(const Ref<DisplayObject>& object);

    void play(const Move& move);
    void carry(const Ref<KDCard>& card, Spot spot);
    void chooseLevel(const KDCard& order, int level);
    void promote(const Ref<KDCard>& unit);
    void pickTarget(const Ability& ability);

    HandDefs readHand() const;
    Ref<DisplayObject> findView(Spot spot) const;
    Ref<KDCard> findUnit(Spot spot) const { return as<KDCardSocket>(findView(spot))->getParentCard(); }

    Driver& mDriver;
    // Members are initialised in the order of declaration. The screen and the side are taken from
    // mEngine, so it has to stay first.
    const Ref<BattleEngine> mEngine = InstanceMng::getBattleEngine();
    const Ref<KDBattleScreen> mScreen = mEngine->getBattleScreen();
    const Ref<UserBattleInfo> mSide = mEngine->getSideToMove();
};

void Turn::makeMoves() {
    // The hand and the board are read anew for each move, as the last one may have changed both.
    // When the planner has no move left, the loop ends.
    for (awaitBoardAtRest(); !isOver(); awaitBoardAtRest()) {
        const auto move = chooseMove(Sketch::of(*mEngine), readHand());
        if (!move) return;
        play(*move);
    }
}

void Turn::attack() {
    const auto isAsked = [] { return as<PopupActionPointsLeft>(InstanceMng::getPopupMng()->getPopupShown()); };
    tap(mScreen->getAttackButton());
    // If the popup never shows, this wait ends with the turn, and there is nothing to confirm.
    await([&] { return isAsked() != nullptr; }, "the attack");
    if (isOver()) return;
    mDriver.tap("PopupActionPointsLeft>accept_button_up");
    // The condition never holds, so only isOver ends this wait: the attack counts as begun once
    // the local player is no longer moving.
    await([] { return false; }, "the confirmed attack");
}

// Waiting. In PvP the turn may run out at any moment.

// Locks do not nest: a speech that ends opens the board while a promotion or an attachment is still under way.
bool Turn::isBoardAtRest() const {
    const auto isAtRest = [](const Ref<KDCard>& card) {
        // A unit whose present definition is still listed among its previous ones counts as
        // waiting for its promotion.
        const bool awaitsPromotion = std::ranges::count(card->getPreviousCardsDefs(), card->getCardDef()) > 0;
        return card->isAlive() && !awaitsPromotion && !Tweens::isTweening(card);
    };
    const auto isJoining = [](const Ref<DisplayObject>& child) {
        const auto attachment = as<KDAttachment>(child);
        const auto socket = attachment ? attachment->getAttachedToSocket() : nullptr;
        return socket && socket->isBattlefieldSocket();
    };
    return !mScreen->areCardAnimsON() && mScreen->getAttackButton()->isEnabled() && !mEngine->getAbilityLockedUI() &&
           !Tweens::hasDelayedCallTo({mEngine.get(), &BattleEngine::checkIfBattleOver}) &&
           std::ranges::all_of(mEngine->getAllFightCards(), isAtRest) &&
           std::ranges::none_of(mScreen->getChildren(), isJoining);
}

void Turn::awaitBoardAtRest() {
    while (true) {
        // An ability that waits for a target ends the wait too, because the board cannot settle
        // until it is answered. The loop then goes round again, as one pick may lead to another.
        await([this] { return isBoardAtRest() || mEngine->getAbilityWaitingForTarget(); }, "the board to come to rest");
        const auto ability = mEngine->getAbilityWaitingForTarget();
        if (!ability || isOver()) return;
        pickTarget(*ability);
    }
}

void Turn::await(const std::function<bool()>& condition, std::string_view what) {
    mDriver.until([&] { return isOver() || condition(); }, what);
}

void Turn::tap(const Ref<DisplayObject>& object) {
    if (isOver()) return;
    await([&] { return !Tweens::isTweening(object) && findTouchPoint(object); }, object->getClassName());
    // The wait may have ended through isOver without a touch point, so the point is used only if
    // the turn still runs.
    if (!isOver()) mDriver.tap(*findTouchPoint(object));
}

// Moves

void Turn::play(const Move& move) {
    // A promotion acts on a unit that is already on the board, so it has no hand slot to look up.
    if (move.kind == Move::Kind::Promote) return promote(findUnit(move.spot));

    const auto card = mSide->getPlayableCardsCatalog().at(move.handSlot);
    carry(card, move.spot);
    if (move.kind == Move::Kind::Order) chooseLevel(*card, move.orderLevel);
    // The slot leaving the hand shows that the game took the card. A refused card stays, and the
    // wait runs out.
    await([&] { return !mSide->getPlayableCardsCatalog().contains(move.handSlot); },
          card->getCardDef()->getSku() + " to leave the hand");
}

// A card changes its size as it is lifted, so the hand steers by where the card is.
void Turn::carry(const Ref<KDCard>& card, Spot spot) {
    await([&] { return !Tweens::isTweening(card) && findTouchPoint(card); }, "a card of the hand");
    if (isOver()) return;

    Point finger = *findTouchPoint(card);
    const Point goal = findView(spot)->getStageBounds().center();
    mDriver.move(finger);
    mDriver.press(finger);
    // Each frame closes an even part of the gap left between card and goal, measured afresh. A gap
    // of 80 with 8 frames left moves the finger by 10, a gap of 70 with 7 left by 10 again, and
    // the last frame takes whatever remains.
    for (int framesLeft = CARRY_FRAMES; framesLeft > 0; --framesLeft)
        mDriver.move(finger = finger + (goal - card->getStageBounds().center()) * (1.0 / framesLeft));
    mDriver.release();
}

void Turn::chooseLevel(const KDCard& order, int level) {
    const auto findBlocks = [&] {
        std::vector<Ref<DisplayObject>> blocks;
        if (const auto& panel = mScreen->getAbilitiesChooserPanel())
            std::ranges::copy_if(panel->getChildren(), std::back_inserter(blocks),
                                 [](const auto& child) { return is<ActionAbilityInfoBlock>(*child); });
        return blocks;
    };
    // Levels count from zero in the order of the panel's children, so level 2 needs three blocks
    // to be there.
    await([&] { return std::ssize(findBlocks()) > level; }, "the levels of " + order.getCardDef()->getSku());
    if (!isOver()) tap(findBlocks()[static_cast<std::size_t>(level)]);
}

void Turn::promote(const Ref<KDCard>& unit) {
    const auto before = unit->getCardDef();
    // The game ignores the tap while it loads anything, such as the next piece of music.
    for (int taps = 0; taps < ZOOM_TAPS && !unit->isZoomedIn(); ++taps) tap(unit);
    await([] { return !findAll<PromoteCostBlock>().empty(); }, "the zoomed card");
    if (isOver()) return;
    for (const auto& child : findAll<PromoteCostBlock>().front()->getChildren()) {
        if (!is<KDButton>(*child)) continue;
        mDriver.tap(Ref<DisplayObject>(child));
        break;
    }
    // A unit that dies meanwhile will not change its definition any more, so its death ends the
    // wait as well.
    await([&] { return unit->getCardDef() != before || !unit->isAlive(); }, "the promotion");
}

void Turn::pickTarget(const Ability& ability) {
    std::vector<Spot> candidates;
    const auto picker = ability.getParentCard();
    for (const auto& socket : picker->getPlayableSockets()) {
        // The pick is made by tapping the card in a socket, so an empty socket is no candidate.
        if (socket->isEmpty()) continue;
        const bool mine = socket->getParentCard()->getParentUserBattleInfo() == mSide;
        candidates.push_back({mine, socket->getColumnIndex(), socket->isSupportSocket()});
    }
    for (const auto& portrait : picker->getPlayablePortraits())
        candidates.push_back({.mine = portrait == mSide->getUserBattlePortrait()});
    if (candidates.empty()) fail(ability.getAbilityDef()->getSku() + " waits for a pick, and there is nothing to pick");

    const Spot target = chooseTarget(Sketch::of(*mEngine), *ability.getAbilityDef(), candidates);
    tap(target.isCommander() ? findView(target) : Ref<DisplayObject>(findUnit(target)));
    // Compares addresses, so this pick also counts as made when another ability has begun to wait.
    await([&] { return mEngine->getAbilityWaitingForTarget() != &ability; }, "the pick");
}

// Looking

HandDefs Turn::readHand() const {
    HandDefs hand;
    // Keyed by slot, because play looks the chosen card up by the same slot.
    for (const auto& [slot, card] : mSide->getPlayableCardsCatalog()) hand[slot] = card->getCardDef();
    return hand;
}

Ref<DisplayObject> Turn::findView(Spot spot) const {
    // A spot says mine or not, while sockets are catalogued by owner and opponent. When the
    // opponent moves at this device, mine therefore leads to the opponent's sockets.
    const auto side = spot.mine ? mSide : mEngine->getWaitingSide();
    if (spot.isCommander()) return side->getUserBattlePortrait();
    return findSocket(*mScreen, side->isOwnerBattleInfo(), spot.inSupport, spot.column);
}

}  // namespace

void awaitBoardAtRest(Driver& driver) {
    // Has to come before the Turn, whose construction reads the side to move.
    awaitOwnerMoves(driver);
    Turn(driver).awaitBoardAtRest();
}

void autoplayMoves(Driver& driver) {
    awaitOwnerMoves(driver);
    Turn(driver).makeMoves();
}

void autoplayTurn(Driver& driver) {
    autoplayMoves(driver);
    Turn(driver).attack();
}

bool autoplay(Driver& driver) {
    const auto engine = InstanceMng::getBattleEngine();
    if (!engine || engine->isBattleOver()) fail("No battle is being fought");
    for (int turns = 0; !engine->isBattleOver(); ++turns) {
        // Reached only if the battle is still on after 200 turns; one that ends during the 200th
        // leaves the loop first.
        if (turns == MOST_TURNS) fail("The battle does not end");
        autoplayTurn(driver);
    }
    return engine->getOwnerBattleInfo()->isAlive() && InstanceMng::getTargetMng()->playerWon();
}

}  // namespace brackmoor::drive
