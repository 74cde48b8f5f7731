#pragma once

#include <optional>

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class DeckSelectorPvP;

/// The set-up of a match of two players on one device: each chooses one of the owner's decks, and OK starts the battle.
class PopupPlayPvPOffline : public PopupStandard {
protected:
    std::string getBackgroundName() const override { return "pvp_vs_panel"; }
    void setResourcesToLoad() override;
    void createUI() override;
    void performOpeningTransition(std::optional<KDCoordinate> destination) override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void removeFromStage() override;

    virtual const char* getCatalogKey() const;
    virtual bool hasSecondPlayer() const { return true; }

    /// Runs once the popup has closed on a deck that may be played.
    virtual void onAcceptPerformActions();

private:
    void seatSecondPlayer();
    Ref<DeckSelectorPvP> addSelector(bool isOpponent, double x);

    /// Kept here because an online match replaces the opponent's profile.
    static inline std::optional<int> smSecondPlayerDeckIndex;

    Ref<DeckSelectorPvP> mDeckSelectorOwner;
    Ref<DeckSelectorPvP> mDeckSelectorOpponent;
};

}  // namespace brackmoor
