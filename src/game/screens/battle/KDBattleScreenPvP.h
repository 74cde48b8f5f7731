#pragma once

#include "game/screens/battle/KDBattleScreen.h"

namespace brackmoor {

class BattleEnginePvP;
class TimeLeftCounter;
class TurnReplay;

/// The screen of a battle between two people. Both hands lie open, where the campaign has its boosts and objectives.
/// Online it also has the chat and the two countdowns, of the owner's turn and of the wait for the opponent's.
class KDBattleScreenPvP : public KDBattleScreen {
public:
    std::string getPageName() const override;

    void notifyAssetsLoaded() override;
    void createUI() override;
    void onEnterFrame() override;
    void unload() override;

    /// Sweeps the board and goes to the PvP hub.
    void leaveForHub();

    // Hands

    void dealOwnerCardsToDeck(const Ref<Boost>& boost = {}) override;
    /// Online this starts the wait, unless the opponent's round is there.
    void dealOpponentCardsToDeck() override;
    void returnOpponentCardsToDeck() override;

    /// Of the opponent's latest round.
    const Ref<TurnReplay>& getReplay() const { return mReplay; }

    // The countdowns, which never run together

    void requestPvPTimer(bool on);
    void requestOpponentPvPTimer(bool on);

    /// Ends the owner's moves in an online turn, whether the attack or the clock has ended them.
    void closeOwnerMoves();
    void onNewPvPRoundReceivedPerformCommonOps();

    /// Puts away the zoomed card, the chooser of an order's level and the popup on show.
    void closeOverlays();

    // The HUD

    Ref<ActionPointsCounter> getActionPointsCounter(bool isOwner) const override;
    void updateCurrentTurnsTextfield() override {}
    void updateObjectivesProgress() override {}
    void enableBoostsPanel(bool /*enabled*/) override {}

protected:
    void setResourcesToLoad() override;
    Ref<BattleEngine> createBattleEngine() override;
    std::string chooseBGName() const override;

    void createBoostItems() override {}
    void createObjectivesPanel() override {}
    void createSockets() override;
    void createOwnerDeckAreaSockets() override;

private:
    Ref<BattleEnginePvP> getEngine() const;

    Cards takeHandOfSideToMove();
    void dealReceivedHand();

    void runTurnCountdown();
    void runWaitCountdown();
    void endWait();
    void onTurnTimeUp();
    void onPvPTurnTimeout();
    void takeBackPendingPick();
    void zoomOutSelectedCard();

    Ref<TimeLeftCounter> mTimeLeftCounter;
    Ref<TurnReplay> mReplay;
    bool mRequestPvPTimer = false;
    bool mRequestOpponentPvPTimer = false;
};

}  // namespace brackmoor
