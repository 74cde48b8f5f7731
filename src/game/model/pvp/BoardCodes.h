#pragma once

#include <optional>
#include <string>
#include <string_view>

/// How a turn record names sockets and targets. The other device sees the sides and the two rows swapped, so the
/// writer converts every code to the receiver's view.
namespace brackmoor::BoardCodes {

inline constexpr int BATTLEFIELD_SOCKETS = 6;

/// The same socket of a battlefield as the other device numbers it.
int mirrorSocket(int index);

// Sockets: "side_2" in a hand, "bf_4" on a battlefield.

struct Socket {
    bool onBattlefield = false;
    int index = 0;
};

std::string handSocket(int index);
std::string battlefieldSocket(int index);
/// None for any other text, and for a socket that no battlefield has.
std::optional<Socket> parseSocket(std::string_view code);
std::string socketForReceiver(std::string_view code);

// Targets: "owner_card_2", "opponent_portrait". The empty code stands for every target that the ability has.

struct Target {
    bool ownerSide = false;
    std::optional<int> socket;  // none for the player
};

std::string cardTarget(bool ownerSide, int socket);
std::string portraitTarget(bool ownerSide);
/// None for the empty code and for any other text.
std::optional<Target> parseTarget(std::string_view code);
std::string targetForReceiver(std::string_view code);

}  // namespace brackmoor::BoardCodes
