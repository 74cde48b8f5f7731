#pragma once

#include "game/model/battle/BattleEngine.h"

namespace brackmoor {

class KDBattleScreenPvP;
struct MatchRecord;

/// Runs a battle between two people, on one device or online.
///
/// Online, each device runs the whole battle. The owner's moves are recorded (PvPConnectionMng) and sent as a round
/// when the attack starts; the opponent's arrive as one and are replayed (TurnReplay). A push notice, the engine's own
/// poll and the last read at the end of the wait may all bring the same round: the first one counts.
class BattleEnginePvP : public BattleEngine {
public:
    using BattleEngine::BattleEngine;

    /// The engine of the current screen, if that has loaded and plays an online match that is not over.
    static Ref<BattleEnginePvP> getRunningOnlineMatch();

    bool isPvPMatch() const override { return true; }
    void startBattle() override;

    // The owner's online turn

    /// Begins the record of the turn.
    void onOwnerCardsDealed();
    /// Switched off, for the rest of the turn, by the attack and by the end of the owner's time.
    void enableAttack(bool enabled) { mAttackEnabled = enabled; }

    // The opponent's round

    /// Whether one has arrived and the owner's next turn has not begun.
    bool checkSavedCardsForResume() const;
    /// Reads the match every five seconds, until a round has arrived or a read fails.
    void checkIfMatchExists();
    void onNewRoundAnnounced();
    /// One last read decides between a late round, an opponent who is away and a match that has gone astray.
    void onWaitExpired();

    // The end

    /// `won` means that the opponent stayed away. Without a flag the hit points decide. Only the first call counts.
    void onBattleOver(bool won = false, bool lost = false, bool desynchronized = false) override;
    void onBattleOverCommonOps() override;
    void onMatchDesynchronizedPerformOps(bool asLoss = false);

    // Input

    bool canPerformUIActions() const override;
    /// Without sockets, both hands.
    void enableSideDeck(bool enable, const std::optional<SocketMap>& sockets = {}) override;
    void resetUILock() override;
    void setAbilityWaitingForTarget(const Ref<Ability>& ability, const Sockets& sockets = {},
                                    const Sides& sides = {}) override;

protected:
    void setupUserInfos() override;
    bool getOwnerMovesFirst() const override;

    void onStateOwnerAdvanceTurn() override;
    void onStateOpponentAdvanceTurn() override;
    void onStateMovingCards() override;
    void onAttackingState() override;

private:
    Ref<KDBattleScreenPvP> getScreen() const;

    bool isRunning() const { return getBattleScreen() && !isBattleOver(); }
    void onPollAnswer(const std::optional<MatchRecord>& match);
    void onLastMatchDBCheckACK(const std::optional<MatchRecord>& match);
    /// Acts on a round, a surrender or a cancellation, and answers whether there was one.
    bool takeNews(const MatchRecord& match);
    bool takeRound(const MatchRecord& match);

    void endByHitPoints();
    void endInVictory();
    void endInDefeat();
    void endInDraw();

    bool mAttackEnabled = true;
};

}  // namespace brackmoor
