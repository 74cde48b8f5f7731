#pragma once

#include <string>

#include "support/DrivenProcess.h"
#include "support/TestServer.h"

namespace brackmoor {

/// Two games, each in a process of its own, and the real server between them. Only the game that is being given a
/// command moves, so nobody's time runs out unless the test lets it.
struct TwoPlayers {
    explicit TwoPlayers(int seed = 1) : first(optionsFor(2 * seed)), second(optionsFor(2 * seed + 1)) {}

    /// Both queue from the hub with random decks and accept. `first` queues first, and so moves first.
    void startMatch(bool push = true) {
        for (auto* player : {&first, &second}) {
            for (const char* command :
                 {"hub", "randomdeck", "tap pvp_online_button", "tap PopupPlayPvPOnline>accept_button_up", "wait 1"}) {
                player->run(command);
            }
            if (!push) player->run("nopush");
        }
        for (auto* player : {&first, &second}) {
            player->run("tap PopupOpponentFound>accept_button_up");
            player->run("until PopupWaitingForOpponent");
        }
        for (auto* player : {&first, &second}) player->run("until battleScreenPvP");
    }

    TestServer server;
    DrivenProcess first;
    DrivenProcess second;

private:
    std::vector<std::string> optionsFor(int seed) const {
        return {"--server", server.getUrl(), "--seed", std::to_string(seed)};
    }
};

}  // namespace brackmoor
