/*
 * Carries out one script line: its first word picks a handler from a table, and the handler takes
 * its own arguments from what is left of the line, in order. Handlers act through the Driver and
 * the helpers for battles, campaigns and matches, and those with something to tell write it into
 * the shared answer. A handler reports failure by throwing, so a returned answer means that the
 * command ran to its end.
 */
#include "drive/Commands.h"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "drive/Arguments.h"
#include "drive/Autoplay.h"
#include "drive/Battles.h"
#include "drive/Campaign.h"
#include "drive/Driver.h"
#include "drive/GameState.h"
#include "drive/Matches.h"
#include "drive/Monkey.h"
#include "drive/StageSearch.h"
#include "game/debug/CheatConsole.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/display/Stage.h"
#include "platform/net/Http.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::drive {
namespace {

/// One command being carried out.
struct Call {
    Driver& driver;
    // What is left of the line. Taking an argument uses it up, so a handler has to take them in
    // the order in which they are written.
    Arguments arguments;
    // Stays an empty object unless a handler fills it, so a command with nothing to tell still
    // answers an object.
    Json answer = Json::object();

    Point takePlace() { return arguments.takePlace(driver); }
};

void until(Call& call) {
    const auto name = call.arguments.takeWord();
    call.driver.until(name, call.arguments.takeNumberOr(Driver::TIMEOUT_SECONDS));
}

// The clock jumps in one go and the game then gets a single step to react to it.
void skip(Call& call) {
    Clock::advance(call.arguments.takeNumber());
    call.driver.step();
}

void drag(Call& call) {
    // The start is taken in a statement of its own: C++ does not fix the order in which the
    // arguments of a call are evaluated, so two takes in one call could swap the ends.
    const Point from = call.takePlace();
    call.driver.drag(from, call.takePlace());
}

void key(Call& call) {
    static const std::map<std::string, EditKey> EDIT_KEYS = {
        {"enter", EditKey::Enter}, {"backspace", EditKey::Backspace}, {"select-all", EditKey::SelectAll}};
    const auto name = call.arguments.takeWord();
    // The back key is no EditKey and has its own call, so it is dealt with before the table lookup
    // would reject it.
    if (name == "back") return call.driver.pressBackKey();
    if (!EDIT_KEYS.contains(name)) fail("Unknown key: " + name);
    call.driver.pressKey(EDIT_KEYS.at(name));
}

void console(Call& call) {
    CheatConsole::doAction(call.arguments.takeRest());
    call.driver.step();
}

void tree(Call& call) {
    // Without an argument the roots are the stage's children. A name may match several objects,
    // and each match becomes a tree of its own.
    const auto roots = call.arguments.isEmpty() ? Stage::current()->getChildren() : findAll(call.arguments.takeWord());
    Json& nodes = call.answer["tree"] = Json::array();
    for (const auto& root : roots) nodes.push_back(describeTree(root));
}

void expect(Call& call) {
    const auto path = call.arguments.takeWord();
    const auto expected = call.arguments.takeRest();
    // A dotted path becomes a JSON pointer: "a.b" turns into "/a/b". A path that the state lacks
    // throws here, before anything is compared.
    const Json value = describeState().at(Json::json_pointer("/" + replaceAll(path, ".", "/")));
    // The comparison is between texts. Strings lose their quotes, while other values are written
    // as JSON, so a number 3 matches "3" but not "3.0".
    const auto actual = value.is_string() ? value.get<std::string>() : value.dump();
    if (actual != expected) fail(fmt::format("Expected {} to be {}, but it is {}", path, expected, actual));
}

void autoplay(Call& call) {
    const auto extent = call.arguments.isEmpty() ? "battle" : call.arguments.takeWord();
    if (extent == "turn") return autoplayTurn(call.driver);
    if (extent == "moves") return autoplayMoves(call.driver);
    if (extent != "battle") fail("Autoplay plays a battle, a turn or its moves, not: " + extent);
    // This reaches the function that takes a Driver, found through the namespace of its argument.
    // The one defined here takes a Call. Only a whole battle has a result to answer.
    call.answer["won"] = autoplay(call.driver);
}

void campaign(Call& call) {
    call.answer.update(playCampaign(call.driver, call.arguments.isEmpty() ? "" : call.arguments.takeWord()));
}

void deal(Call& call) {
    const auto side = call.arguments.takeWord();
    if (side != "owner" && side != "opponent") fail("A hand is dealt to the owner or the opponent, not: " + side);
    awaitDeal(call.driver, side == "owner");
}

const std::map<std::string, void (*)(Call&)> COMMANDS = {
    {"wait", [](Call& call) { call.driver.wait(call.arguments.takeNumber()); }},
    {"until", until},
    {"skip", skip},

    {"tap", [](Call& call) { call.driver.tap(call.takePlace()); }},
    {"doubletap", [](Call& call) { call.driver.doubleTap(call.takePlace()); }},
    {"drag", drag},
    {"move", [](Call& call) { call.driver.move(call.takePlace()); }},
    {"press", [](Call& call) { call.driver.press(call.takePlace()); }},
    {"release", [](Call& call) { call.driver.release(); }},
    {"wheel", [](Call& call) { call.driver.turnWheel(call.arguments.takeNumber()); }},
    {"type", [](Call& call) { call.driver.type(call.arguments.takeRest()); }},
    {"key", key},
    {"minimise", [](Call& call) { call.driver.getRuntime().setActive(false); }},
    {"restore", [](Call& call) { call.driver.getRuntime().setActive(true); }},
    {"link", [](Call& call) { call.driver.getRuntime().invoke(call.arguments.takeRest()); }},
    {"monkey", [](Call& call) { runMonkey(call.driver, static_cast<int>(call.arguments.takeNumber())); }},

    {"battle", [](Call& call) { enterBattle(call.driver, call.arguments.takeWord()); }},
    {"hub", [](Call& call) { enterPvPHub(call.driver); }},
    {"myturn", [](Call& call) { awaitOwnerMoves(call.driver); }},
    {"console", console},
    {"autoplay", autoplay},
    {"campaign", campaign},
    {"randomdeck", [](Call&) { giveRandomDeck(); }},
    {"nopush", [](Call&) { ignorePushNotices(); }},
    {"patience", [](Call& call) { Http::setDefaultIdleTimeout(static_cast<int>(call.arguments.takeNumber())); }},
    {"deal", deal},

    {"shot", [](Call& call) { call.driver.shot(call.arguments.takeRest()); }},
    {"tree", tree},
    {"state", [](Call& call) { call.answer = describeState(); }},
    {"expect", expect},
};

}  // namespace

Json runCommand(Driver& driver, std::string_view line) {
    Call call{driver, Arguments(line)};
    const auto name = call.arguments.takeWord();
    if (!COMMANDS.contains(name)) fail("Unknown command: " + name);
    COMMANDS.at(name)(call);
    // The table does not say how many arguments a command takes, so leftovers show only after the
    // handler has run. When this throws, the command has already had its effect.
    if (!call.arguments.isEmpty()) fail("Too many arguments: " + call.arguments.takeRest());
    return call.answer;
}

}  // namespace brackmoor::drive
