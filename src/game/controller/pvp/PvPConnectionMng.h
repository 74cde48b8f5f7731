#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/model/pvp/TurnRecord.h"

namespace brackmoor {

class KDCard;

/// The turn that is in hand: the owner's while it is recorded, the opponent's once it has arrived, none in between.
struct PvPBattleData {
    std::optional<TurnRecord> save{};
    bool dataReady = false;  // the turn is complete
    std::string ua{};        // the account of the player whose turn it is, once it is complete
};

/// What the PvP flow remembers from screen to screen, and the recorder of the owner's moves in an online match.
/// Deadlines are milliseconds by the device's clock.
class PvPConnectionMng {
public:
    PvPConnectionMng() = delete;

    // Where the player stands.
    static inline bool smUserInPvPQueue = false;
    static inline bool smUserSettingUpForMatch = false;
    static inline bool smOpponentReadyToPlay = false;
    static inline bool smUserInPvPBattle = false;
    static inline bool smPlayingAgainstFBFriend = false;

    /// The id of the player's own next round. The first mover starts at 0, the other at -1.
    static inline int smNotificationTurnId = -1;
    static inline PvPBattleData smPvPBattleData;

    /// Clears all of the above but the battle data, and stops the widening timer.
    static void resetQueueState();

    // The rating window of the search for an opponent: its half-width, its growth at each step, and where it gives up.
    static inline int smEloOffset = 0;
    static inline int smEloIncreasingOffset = 0;
    static inline int smEloMaxOffset = 0;
    /// Whether the timer that widens it runs, and when it falls due.
    static inline bool smRequestPvPTime = false;
    static inline std::int64_t smELOExpirationTime = 0;

    /// Takes the three values of the window from the configuration.
    static void loadRatingWindow();
    static std::int64_t getPvPEloTimeLeft();

    // The one countdown that is running: to accept a match, to move, or for the opponent's round.
    static inline std::int64_t smExpirationTime = 0;
    static inline std::int64_t smExpirationTimeLeft = 0;

    /// "01:05", or "05". Refreshes `smExpirationTimeLeft`.
    static std::string getTimeTextLeft(bool secondsOnly = false, std::int64_t extraMs = 0);

    // The recorder. It takes sockets and targets (BoardCodes) as this device sees them, and numbers the moves itself.
    // Cards of the opponent are not recorded. Without a turn, `storeBFCard` fails and the others do nothing.

    static void prepareSaveObj(int turnId = 1, bool ownerMovesFirst = true);
    static void storePlayableCard(const KDCard& card);

    static void storeBFCard(const KDCard& card, const std::string& sourceSocket, int endSocket, bool promote = false,
                            bool usedFast = false);
    static void storeBFAction(const KDCard& order, const std::string& sourceSocket, const std::string& target,
                              const std::string& abilitySku);

    /// A unit placed this turn is replayed as if it had gone to its new socket at once. A fast unit, and any unit
    /// after a fast one has moved, gets a move of its own.
    static void updateStoredBFCardWithNewPosition(const KDCard& card, int newSocket, int oldSocket = -1);
    static void updateStoredBFCardWithAbilityLockTargetInfo(const KDCard& card, const std::string& target);
    static void revertLastMovement();
    /// For when the rules free or fill sockets: a unit's new socket may not have been free when it was placed, so for
    /// the rest of the turn every reseat gets a move of its own.
    static void freezePlacements();

    /// Hands the turn to the backend connection, at most once.
    static void packageSaveObjForSending();

private:
    static void printCurrentSaveData();
};

}  // namespace brackmoor
