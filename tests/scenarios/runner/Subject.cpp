/*
 * Resolves the words battle, owner or opponent, with an optional lane and column, to objects of
 * the running battle, and reads or sets facts on them. The constructor only stores the words; the
 * getters look the object up anew on each call, so a Subject stays usable while cards come and go.
 * Reading goes through a JSON description of the battle, which findMismatch compares as text.
 * Setting goes through tables that lead from a word to a setter.
 */
#include "scenarios/runner/Subject.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "drive/BattleState.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/LogPanel.h"
#include "game/view/popups/Popup.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "scenarios/runner/Rulebook.h"

namespace brackmoor::scenario {
namespace {

using drive::Json;

// A member function fits such a table only if it takes one int and returns nothing.
template <class T>
using Setters = std::map<std::string, void (T::*)(int)>;

const Setters<BattleEngine> BATTLE_SETTERS = {{"shield", &BattleEngine::setTurnsWithoutTakingDamage}};

const Setters<UserBattleInfo> SIDE_SETTERS = {{"hp", &UserBattleInfo::setHP},
                                              {"ap", &UserBattleInfo::setActionPointsLeft},
                                              {"poison", &UserBattleInfo::setPoisonTurns},
                                              {"poisonDamage", &UserBattleInfo::setPoisonDamage},
                                              {"invulnerable", &UserBattleInfo::setInvulnerableTurns}};

// defense goes through updateStatsAfterAttack, not a plain setter. cooldown is not listed because
// Subject::set handles it before it comes here.
const Setters<KDUnit> UNIT_SETTERS = {{"damage", &KDUnit::setDamage},
                                      {"defense", &KDUnit::updateStatsAfterAttack},
                                      {"turnsAlive", &KDUnit::setTurnsAlive},
                                      {"captured", &KDUnit::setTurnsToBeAbleToAttack},
                                      {"invulnerable", &KDUnit::setInvulnerableTurns},
                                      {"unblockable", &KDUnit::setUnblockableTurns},
                                      {"keptBack", &KDUnit::setTurnsAmountWithoutMovingToAttackLane},
                                      {"poison", &KDUnit::setPoisonTurns},
                                      {"poisonDamage", &KDUnit::setPoisonDamage}};

template <class T>
void setOn(T& target, const Setters<T>& setters, const std::string& key, int value) {
    // Checked first, so that an unknown word fails with its name and not with the map's own
    // exception.
    if (!setters.contains(key)) fail("Cannot set " + key);
    std::invoke(setters.at(key), target, value);
}

// Runner::startBattle puts the profile on LEVEL_SKU, so another level there is read as a win. This
// is asked before the popup, so a win counts whichever popup is showing. With no popup, the answer
// is none.
std::string getOutcome(const UserData& owner) {
    if (owner.getCurrentLevelSku() != Rulebook::LEVEL_SKU) return "won";
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    const std::string shown = popup ? popup->getClassName() : "";
    if (contains(shown, "PostBoost")) return "offered";
    return contains(shown, "LevelFailed") ? "lost" : "none";
}

/// A fact as a scenario writes it.
std::string toWord(const Json& value) {
    // Strings lose their JSON quotes, while numbers and booleans keep their JSON form, such as 3
    // or true. An array of a and b becomes a,b; its items must be strings, or the conversion
    // throws.
    if (value.is_string()) return value;
    if (!value.is_array()) return value.dump();
    return join(value.get<Words>(), ",");
}

// Only message is compared loosely. The expected word is looked up as a text, and the message has
// to begin with that text up to its first percent sign: Deal %d damage accepts whatever begins
// with Deal and a space. An empty expectation wants no message at all.
bool holds(const std::string& key, const std::string& expected, const std::string& actual) {
    if (key != "message") return actual == expected;
    if (expected.empty()) return actual.empty();
    const std::string text = TextManager::getText(expected);
    // A text that begins with a percent sign leaves an empty prefix, which fits any string; the
    // first check still demands a message.
    return !actual.empty() && actual.starts_with(text.substr(0, text.find('%')));
}

}  // namespace

Subject::Subject(Line& line) : mSide(line.take()) {
    if (mSide != "battle" && mSide != "owner" && mSide != "opponent") fail("Not a subject: " + mSide);
    // Without a lane, the subject is the whole side or battle; the other methods recognise this by
    // the empty mLane.
    if (line.peek() != "attack" && line.peek() != "support") return;
    mLane = line.take();
    mColumn = line.takeInteger();
}

Ref<UserBattleInfo> Subject::getSide() const {
    if (mSide == "battle") fail("A side is wanted");
    const auto engine = InstanceMng::getBattleEngine();
    return mSide == "owner" ? engine->getOwnerBattleInfo() : engine->getOpponentBattleInfo();
}

Ref<KDCardSocket> Subject::getSocket() const {
    const auto screen = InstanceMng::getBattleEngine()->getBattleScreen();
    auto socket = drive::findSocket(*screen, mSide == "owner", mLane == "support", mColumn);
    if (mLane.empty() || !socket) fail("There is no such place");
    return socket;
}

Ref<KDUnit> Subject::getUnit() const {
    auto unit = as<KDUnit>(getSocket()->getParentCard());
    if (!unit) fail("The place is empty");
    return unit;
}

// A touch aims at the unit if there is one, at the socket if it is empty, and at the player's
// portrait if no lane was given.
Ref<DisplayObject> Subject::getView() const {
    if (mLane.empty()) return getSide()->getUserBattlePortrait()->getFrameContainer();
    if (getSocket()->isEmpty()) return getSocket();
    return getUnit();
}

Json Subject::getFacts() const {
    Json battle = drive::describeBattle();
    // Columns count from 0, and at throws for one that is out of range.
    if (!mLane.empty()) return battle.at(mSide).at(mLane).at(static_cast<std::size_t>(mColumn));
    if (mSide != "battle") return battle.at(mSide);

    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    battle["outcome"] = getOutcome(*owner);
    // Reads the outcome stored just above, so these two lines must keep their order.
    battle["finalScore"] = InstanceMng::getScoreMng()->calculateFinalScore(battle["outcome"] == "won");
    battle["lives"] = owner->getLives();
    battle["message"] = InstanceMng::getLogPanel()->getCurrentText();
    const auto& layers = InstanceMng::getBattleEngine()->getBattleScreen()->getChildren();
    battle["bleeding"] = std::ranges::any_of(
        layers, [](const auto& layer) { return layer->getClassName() == "BloodScreen" && layer->isVisible(); });
    return battle;
}

std::optional<std::string> Subject::findMismatch(Words facts) const {
    const Json actual = getFacts();
    // Null stands for an empty place and matches only the single word empty. On an occupied place,
    // that word is compared with the sku and the stats below.
    if (actual.is_null()) return facts == Words{"empty"} ? std::nullopt : std::optional("it is empty");

    // This also removes the key=value words from facts and leaves the bare words for the second
    // loop. Only the first difference is returned.
    for (const auto& [key, expected] : extractAttributes(facts)) {
        // Has to precede the lookup, because the index operator of a const Json requires the key
        // to exist.
        if (!actual.contains(key)) fail("There is no such fact: " + key);
        if (const auto value = toWord(actual[key]); !holds(key, expected, value))
            return fmt::format("{}={}", key, value);
    }
    // Each bare word may be the sku or the stats: Tank 2/3 holds for a card Tank with damage 2 and
    // defense 3.
    for (const std::string& word : facts) {
        const std::string sku = actual.at("sku");
        const auto stats = toWord(actual.at("damage")) + "/" + toWord(actual.at("defense"));
        if (word != sku && word != stats) return fmt::format("it is {} {}", sku, stats);
    }
    return std::nullopt;
}

// A word is looked up only in the table of its subject, so poison reaches one setter for a side
// and another for a unit.
void Subject::set(const std::string& key, int value) const {
    if (mSide == "battle") return setOn(*InstanceMng::getBattleEngine(), BATTLE_SETTERS, key, value);
    if (mLane.empty()) return setOn(*getSide(), SIDE_SETTERS, key, value);
    if (key == "cooldown") return getUnit()->updateSummonCooldown(value);
    setOn(*getUnit(), UNIT_SETTERS, key, value);
}

}  // namespace brackmoor::scenario
