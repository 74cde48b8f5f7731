/*
 * Builds and reads the text codes for sockets and targets, and turns them into the other device's
 * view. A receiver's code is made by parsing the sender's, mirroring the battlefield socket,
 * swapping the side of a target, and building the text again. Nothing here keeps state.
 */
#include "game/model/pvp/BoardCodes.h"

#include <limits>

#include <fmt/format.h>

#include "platform/core/Strings.h"

namespace brackmoor::BoardCodes {
namespace {

constexpr int SOCKETS_IN_A_ROW = BATTLEFIELD_SOCKETS / 2;

const char* sideWord(bool ownerSide) {
    return ownerSide ? "owner" : "opponent";
}

// Takes 0 up to but not including `limit`. The range test comes before the cast, so the cast can't
// change the number.
std::optional<int> parseIndex(std::string_view text, int limit) {
    const auto index = parseInteger(text);
    if (!index || *index < 0 || *index >= limit) return std::nullopt;
    return static_cast<int>(*index);
}

}  // namespace

int mirrorSocket(int index) {
    // Moves a socket to the other row: 1 becomes 4, and 4 becomes (4 + 3) % 6 = 1, so mirroring
    // twice gives the start again. The index must be 0 to 5.
    return (index + SOCKETS_IN_A_ROW) % BATTLEFIELD_SOCKETS;
}

std::string handSocket(int index) {
    return fmt::format("side_{}", index);
}

std::string battlefieldSocket(int index) {
    return fmt::format("bf_{}", index);
}

std::optional<Socket> parseSocket(std::string_view code) {
    const auto words = split(code, '_');
    if (words.size() != 2 || (words[0] != "side" && words[0] != "bf")) return std::nullopt;

    const bool onBattlefield = words[0] == "bf";
    // The size of a hand isn't fixed here, so only a battlefield index is held below 6.
    const auto index = parseIndex(words[1], onBattlefield ? BATTLEFIELD_SOCKETS : std::numeric_limits<int>::max());
    if (!index) return std::nullopt;
    return Socket{onBattlefield, *index};
}

std::string socketForReceiver(std::string_view code) {
    const auto socket = parseSocket(code);
    // "bf_1" becomes "bf_4"; hand sockets and unreadable text pass through unchanged.
    return socket && socket->onBattlefield ? battlefieldSocket(mirrorSocket(socket->index)) : std::string(code);
}

std::string cardTarget(bool ownerSide, int socket) {
    return fmt::format("{}_card_{}", sideWord(ownerSide), socket);
}

std::string portraitTarget(bool ownerSide) {
    return fmt::format("{}_portrait", sideWord(ownerSide));
}

std::optional<Target> parseTarget(std::string_view code) {
    // Comparing with the 14 codes that can be built, two portraits and twelve cards, accepts exact
    // spellings only: "owner_card_02" and "owner_card_6" give none.
    for (const bool ownerSide : {true, false}) {
        if (code == portraitTarget(ownerSide)) return Target{ownerSide, std::nullopt};
        for (int socket = 0; socket < BATTLEFIELD_SOCKETS; ++socket) {
            if (code == cardTarget(ownerSide, socket)) return Target{ownerSide, socket};
        }
    }
    return std::nullopt;
}

std::string targetForReceiver(std::string_view code) {
    const auto target = parseTarget(code);
    // The empty code parses to none and so stays empty, while "owner_card_2" goes on to become
    // "opponent_card_5".
    if (!target) return "";
    const bool ownerSide = !target->ownerSide;
    return target->socket ? cardTarget(ownerSide, mirrorSocket(*target->socket)) : portraitTarget(ownerSide);
}

}  // namespace brackmoor::BoardCodes
