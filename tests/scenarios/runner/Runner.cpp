/*
 * Carries out a scenario in two passes. The first sorts the lines into declarations, options,
 * decks, boosts and steps, with no game running; the second starts the game, installs the rules,
 * enters the battle and performs the steps in order. mCurrentLine names the line at work, so that
 * a problem is reported beside it, and mWaits tells a step whether to let its effects play out.
 * Steps send touches through the driver or call the game directly. A failure is thrown up to run,
 * which turns it into a report.
 */
#include "scenarios/runner/Runner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/boosts/Boost.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "scenarios/runner/Subject.h"

namespace brackmoor::scenario {
namespace {

/// Longer than any one move takes to play out, and than the end of a battle takes to show its outcome.
constexpr double EFFECTS_SECONDS = 8;
// For waits that may span whole turns, the opponent's included.
constexpr double TURNS_TIMEOUT_SECONDS = 180;

Ref<BattleEngine> engine() {
    return InstanceMng::getBattleEngine();
}

Ref<UserData> profile() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

// Stays false once the battle is over, so waits for it go through playUntil, which also stops at
// the end of the battle.
bool ownerMayMove() {
    return engine()->canPerformUIActions() && !engine()->isBattleOver();
}

bool isOpponentsTurn() {
    return !engine()->isOwnerTurn();
}

// Scenarios name a boost by its key name, while the profile takes a sku for a preboost, so the
// definitions are searched.
DefRef<BoostDef> findBoost(const std::string& keyName) {
    for (const auto& boost : InstanceMng::getBoostsDefMng()->getAllDefs()) {
        if (boost.getKeyName() == keyName) return boost;
    }
    fail("There is no such boost: " + keyName);
}

DefRef<CardDef> findCard(const std::string& sku) {
    const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku);
    if (!card) fail("There is no such card: " + sku);
    return card;
}

// With several copies in the hand, the first in the catalog's order is taken.
Ref<KDCard> findInHand(const std::string& sku) {
    for (const auto& [slot, card] : engine()->getOwnerBattleInfo()->getPlayableCardsCatalog()) {
        if (card->getCardDef()->getSku() == sku) return card;
    }
    fail(sku + " is not in the hand");
}

// The centre is relative to the battle screen; these are the points that go to the driver's tap
// and drag.
Point centreOf(const DisplayObject& object) {
    return object.getBounds(*engine()->getBattleScreen()).center();
}

bool isSide(std::string_view word) {
    return word == "owner" || word == "opponent";
}

}  // namespace

// An empty answer means that nothing went wrong. Nothing is cleared at the start, so a Runner
// serves for one scenario only.
std::vector<std::string> Runner::run(const Script& script, const std::filesystem::path& fixture, bool verbose) {
    mOptions.verbose = verbose;
    try {
        // All lines are read before the game starts, because install needs the complete records
        // and the seed must be in mOptions when the driver is made.
        for (const Line& line : script.lines) read(line);
        startBattle(fixture);
        for (const Line& step : mSteps) perform(step);
    } catch (const std::exception& error) {
        report(error.what());
    }
    // There is no game yet if reading a line failed. Otherwise the problems raised since the last
    // collection are added, even after a step that failed.
    if (mGame) {
        for (const auto& problem : mGame->takeProblems()) report(problem);
    }
    return mProblems;
}

void Runner::report(const std::string& problem) {
    mProblems.push_back(fmt::format("{}\n    {}", mCurrentLine, problem));
}

// Set-up

void Runner::read(Line line) {
    mCurrentLine = line.describe();
    if (mRulebook.declare(line)) return;
    if (line.takeIf("deck")) return mDecks.push_back(line);
    if (line.takeIf("preboost")) return mPreBoosts.push_back(line.take());
    if (line.takeIf("seed")) {
        mOptions.seed = static_cast<std::uint64_t>(line.takeInteger());
        return;
    }
    // Stored before the words below are taken, so that perform gets the whole line.
    mSteps.push_back(line);
    if (!isSide(line.peek())) return;

    // Units that are made up on the spot need their records before the battle starts, too.
    const Subject place(line);
    // Only stats in place of a name call for a record: owner attack 1 2/3 guard + shield declares
    // the unit 2/3 guard, which put later looks up by that sku.
    if (isStats(line.peek())) mRulebook.declareUnit(line.takeUntil("+"));
}

// The order matters: the rules go in once the menu is up and loading has ended, and the deck lines
// wait for the battle, since getSide asks the battle engine for its sides.
void Runner::startBattle(const std::filesystem::path& fixture) {
    mCurrentLine = "at the start";
    mGame.emplace(mOptions).until("menuScreen");
    mGame->until([] { return !Root::assets()->isLoading(); });
    mRulebook.install(fixture);
    profile()->setCurrentLevelSku(Rulebook::LEVEL_SKU);
    profile()->importDeck({}, profile()->getSelectedDeckIndex());
    for (const auto& keyName : mPreBoosts) profile()->addPreBoost(findBoost(keyName)->getSku());

    InstanceMng::getCurrentScreen()->startBattle(Rulebook::LEVEL_SKU, false);
    mGame->until("battleScreen");
    for (Line& deck : mDecks) {
        const auto side = Subject(deck).getSide();
        // Each word adds one copy, so a sku written twice is added twice. An unknown sku ends the
        // scenario.
        for (const auto& sku : deck.takeRest()) side->addCardSkuToCatalogs(findCard(sku)->getSku(), 1);
    }
    playUntil(ownerMayMove, "the owner's first moves");
}

// Steps

void Runner::perform(Line line) {
    static const std::map<std::string, void (Runner::*)(Line&)> STEPS = {
        {"play", &Runner::play},       {"pick", &Runner::pick},     {"move", &Runner::move},
        {"promote", &Runner::promote}, {"boost", &Runner::boost},   {"postboost", &Runner::postBoost},
        {"attack", &Runner::attack},   {"next", &Runner::nextTurn}, {"wait", &Runner::wait},
        {"until", &Runner::until},     {"set", &Runner::set},       {"expect", &Runner::expect},
        {"shot", &Runner::shot},       {"state", &Runner::state},
    };
    // Collected before mCurrentLine moves on, so that these problems are reported under the line
    // before this one.
    for (const auto& problem : mGame->takeProblems()) report(problem);
    mCurrentLine = line.describe();
    // The word begin in front of a step starts it without waiting for its effects. The flag is set
    // anew for each step.
    mWaits = !line.takeIf("begin");

    if (!isSide(line.peek()) && !STEPS.contains(line.peek())) fail("There is no such step");
    // A side stays on the line, because put reads it as part of the place; a keyword is taken.
    const auto step = isSide(line.peek()) ? &Runner::put : STEPS.at(line.take());
    (this->*step)(line);
    // The step has already run by now, but words that it did not take still end the scenario.
    if (!line.isEmpty()) fail("Not understood: " + line.peek());
}

// Puts a unit on the board directly instead of dragging it from the hand. For owner attack 1 2/3
// guard + shield, it creates the unit 2/3 guard and then attaches shield to it.
void Runner::put(Line& line) {
    const Subject place(line);
    const auto socket = place.getSocket();
    if (!socket->isEmpty()) fail("The place is taken");

    const auto unit = as<KDUnit>(createCard(join(line.takeUntil("+"), " "), place));
    engine()->getBattleScreen()->addChild(unit);
    unit->setAttachedToSocket(socket, {.reseat = true});
    unit->setWidth(socket->getWidth());
    unit->setHeight(socket->getHeight());
    unit->setX(socket->getX());
    unit->setY(socket->getY());
    // anyUnit gives a summonCooldown of 1, so the cooldown is cleared and the unit counts as one
    // turn alive, not as newly summoned.
    unit->updateSummonCooldown(0);
    unit->setTurnsAlive(1);

    while (!line.isEmpty()) {
        const auto attachment = as<KDAttachment>(createCard(line.take(), place));
        attachment->changeCardDefTemporarily(unit->getCardDef()->getTier());
        attachment->setAttachedToSocket(socket, {.reseat = true});
        unit->addAttachment(attachment);
        // takeUntil took the first plus sign; this takes the ones between attachments.
        line.takeIf("+");
    }
}

// The images are requested and awaited before the card is made. findCard runs first, so an unknown
// sku fails with its name.
Ref<KDCard> Runner::createCard(const std::string& sku, const Subject& place) {
    const auto screen = engine()->getBattleScreen();
    InstanceMng::getResourcesMng()->loadCardImagesByCardDef(findCard(sku));
    screen->loadAssets({});
    mGame->until([] { return !Root::assets()->isLoading(); });

    auto card = InstanceMng::getCardsMng()->createCard(sku);
    card->setParentUserBattleInfo(place.getSide());
    card->setBattleSceneParent(screen);
    return card;
}

// The level is optional. play bombard 2 on opponent attack 1 drags the card to the target and then
// taps block 2; without a number, level is 0 and nothing is tapped.
void Runner::play(Line& line) {
    const auto card = findInHand(line.take());
    const int level = line.peek() == "on" ? 0 : line.takeInteger();
    if (!line.takeIf("on")) fail("Played on what?");
    drag(card, Subject(line));
    if (level > 0) mGame->tap(fmt::format("ActionAbilityInfoBlock#{}", level));
    awaitEffects();
}

void Runner::move(Line& line) {
    const auto unit = Subject(line).getUnit();
    if (!line.takeIf("to")) fail("Moved to where?");
    drag(unit, Subject(line));
    awaitEffects();
}

void Runner::drag(const Ref<KDCard>& card, const Subject& target) {
    mGame->drag(mGame->locate(card), centreOf(*target.getView()));
}

void Runner::pick(Line& line) {
    mGame->tap(centreOf(*Subject(line).getView()));
    awaitEffects();
}

// Calls the unit itself; no touch is sent.
void Runner::promote(Line& line) {
    Subject(line).getUnit()->promoteCard();
    awaitEffects();
}

void Runner::boost(Line& line) {
    InstanceMng::getBoostsMng()->getBoost(findBoost(line.take()))->execute();
    awaitEffects();
}

void Runner::postBoost(Line& line) {
    if (!engine()->isBattleOver()) fail("The battle is not over");
    InstanceMng::getPopupMng()->closePopupShown();
    // The boost has to be on the profile before the engine is told that it was used.
    profile()->setPostBoost(InstanceMng::getBoostsMng()->getBoost(findBoost(line.take())));
    engine()->onUsePostBoostUsedOnBattleOver();
    if (!mWaits) return;
    playUntil([] { return engine()->getBattleStateId() != BattleEngine::BATTLE_STATE_BATTLE_OVER; }, "the boost");
    playUntil(ownerMayMove, "the owner's moves");
}

// Waits only for the opponent's turn to begin, whereas nextTurn waits until the owner can move
// again.
void Runner::attack(Line& /*line*/) {
    endMoves();
    if (mWaits) playUntil(isOpponentsTurn, "the end of the owner's turn");
}

void Runner::nextTurn(Line& line) {
    line.takeIf("turn");
    // After an attack step the owner's moves are already over, and only the wait below remains.
    if (ownerMayMove()) endMoves();
    if (mWaits) playUntil(ownerMayMove, "the owner's next moves");
}

void Runner::endMoves() {
    const auto button = engine()->getBattleScreen()->getAttackButton();
    if (!button->isEnabled()) fail("The attack button is disabled");
    button->performCommonOpsBeforeAttacking();
    // This wait happens even after begin. Until the owner's moves are over, a following wait for
    // ownerMayMove would succeed at once on the turn that is just ending.
    mGame->until([] { return !ownerMayMove(); }, "the attack");
}

void Runner::awaitEffects() {
    if (mWaits) mGame->wait(EFFECTS_SECONDS);
}

// condition is a plain function pointer, so a lambda passed here cannot capture. The end of the
// battle ends the wait too, so returning does not prove that condition holds.
void Runner::playUntil(bool (*condition)(), std::string_view what) {
    mGame->until([condition] { return condition() || engine()->isBattleOver(); }, what, TURNS_TIMEOUT_SECONDS);
    if (engine()->isBattleOver()) mGame->wait(EFFECTS_SECONDS);
}

void Runner::wait(Line& line) {
    mGame->wait(line.takeNumber());
}

// The facts are read afresh at each check, and findMismatch gets its own copy of the words. Unlike
// playUntil, this does not stop when the battle ends, so an outcome can be waited for.
void Runner::until(Line& line) {
    const Subject subject(line);
    const Words facts = line.takeRest();
    mGame->until([&] { return !subject.findMismatch(facts); }, "that", TURNS_TIMEOUT_SECONDS);
}

// Values are set from left to right, as in hp=5 ap=2; when one fails, those before it stay set.
void Runner::set(Line& line) {
    const Subject subject(line);
    while (!line.isEmpty()) {
        const auto assignment = split(line.take(), '=');
        const auto value = parseInteger(assignment.back());
        if (!value) fail("Only numbers can be set");
        subject.set(assignment.front(), static_cast<int>(*value));
    }
}

// A mismatch is reported, not thrown, so later steps still run. An unknown fact is thrown and ends
// the scenario.
void Runner::expect(Line& line) {
    const Subject subject(line);
    if (line.isEmpty()) fail("Expected what?");
    if (const auto mismatch = subject.findMismatch(line.takeRest())) report("but " + *mismatch);
}

void Runner::shot(Line& line) {
    mGame->shot(line.take());
}

// A line is made up to get the subject battle, whose facts go to standard output as JSON.
void Runner::state(Line& /*line*/) {
    Line battle("battle", 0);
    fmt::print("{}\n", Subject(battle).getFacts().dump());
}

}  // namespace brackmoor::scenario
