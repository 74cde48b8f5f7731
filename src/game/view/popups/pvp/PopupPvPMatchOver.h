#pragma once

#include <string>

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class UserBattleInfo;

/// The result of a PvP match: online the gold and the rating, on one device the winner. OK leads to the hub.
class PopupPvPMatchOver : public PopupStandard {
public:
    PopupPvPMatchOver() : PopupStandard(/*closeButtonActive=*/false) {}

    /// Comes before `openPopup`. There is no winner in a draw, or when two players on one device break off.
    void setupPopup(const Ref<UserBattleInfo>& winner = {}, int ratingChange = 0, const std::string& extraMessage = "",
                    bool wasFriend = false);

protected:
    void init() override;
    void setResourcesToLoad() override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void removeFromStage() override;

    virtual const char* getCatalogKey() const;
    virtual std::string getTitle() const;
    /// The gold to show. That of a defeat is paid here; all other gold has been booked already.
    virtual int settleGold();

private:
    bool hasOwnerWon() const;
    void createWinnerText();
    Ref<Sprite> addSection(const char* textureName, double top);
    void fillReward(Sprite& section);
    void fillRating(Sprite& section) const;

    Ref<UserBattleInfo> mWinnerBattleInfo;
    std::string mExtraMsg;
    int mEloGained = 0;
    bool mWasFBFriend = false;
    bool mOnline = false;
};

class PopupPvPMatchDraw : public PopupPvPMatchOver {
protected:
    const char* getCatalogKey() const override;
    std::string getTitle() const override;
    int settleGold() override;
};

/// A match that was called off: it is shown as a draw, and pays nothing.
class PopupPvPMatchDesynchronized : public PopupPvPMatchDraw {
protected:
    const char* getCatalogKey() const override;
    int settleGold() override { return 0; }
};

}  // namespace brackmoor
