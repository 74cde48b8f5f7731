#pragma once

#include <string>
#include <vector>

#include "game/controller/server/ServerRecords.h"
#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDMenuButton;
class LevelDef;
class PlayerScorePortrait;
class ScrollContainer;

/// The strip under a level's popup that ranks the owner and the friends who have come this far by their best score.
/// In their place it offers to connect to the social network, or to invite friends to a player who has none.
class SocialScoresBar : public Component {
public:
    static constexpr const char* SOCIAL_BOTTOM_BG_NAME = "social_popup_hs";
    static constexpr const char* ARROW_BG_NAME = "scroll_side_icon";
    static constexpr const char* SCORE_FIELD_BG_NAME = "hs_button";
    static constexpr const char* SEND_LIFE_BG_NAME = "send_life_button";
    static constexpr const char* LIFE_ALREADY_SENT_BG_NAME = "large_tick_box";

    explicit SocialScoresBar(DefRef<LevelDef> level) : mLevelDef(level) {}
    void dispose() override;

    /// Each answer replaces the rows.
    void requestFriendsScores();
    /// Answers that still arrive are dropped.
    void setParentPopupAsClosed() { mParentPopupClosed = true; }
    void cancelPortraitPicsRequest();
    /// Brings the send-life buttons up to date.
    void refreshPlayerScoresStatus();
    /// Follows the connection.
    void setFBButtonVisibility();

protected:
    void init() override;

private:
    void createTitle();
    void offer(std::string_view textId, const Callback<Event&>& onTriggered);
    void connect();
    void onConnected();

    std::vector<std::string> getAccountsThatCameThisFar() const;
    void onScores(const ScoreTable& scores);
    void createStrip(double rowHeight);
    void createJumpButtons();
    void addRow(const Ref<PlayerScorePortrait>& row);
    void goToOwner();

    DefRef<LevelDef> mLevelDef;
    bool mParentPopupClosed = false;
    Ref<KDImage> mBG;
    Ref<KDMenuButton> mOfferButton;
    Ref<ScrollContainer> mScrollContainer;
    std::vector<Ref<PlayerScorePortrait>> mPlayerScoresVector;
    Weak<PlayerScorePortrait> mOwnerPlayerScoreRef;
};

}  // namespace brackmoor
