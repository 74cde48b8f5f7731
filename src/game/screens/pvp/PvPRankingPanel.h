#pragma once

#include <vector>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class KDImage;
class KDTextfield;
class ScrollContainer;
struct RankingRow;

/// The right half of the PvP hub: the player's standing among their friends, or in the league of the fifty best.
class PvPRankingPanel : public Component {
public:
    void dispose() override;

    /// Rebuilds the list of the selected tab.
    void requestRankingInfo();

    /// Without a social session, the friends' tab shows a notice and a button to connect.
    void refreshRankingFBUI();

protected:
    void init() override;

private:
    enum Tab { FB_RANKING, LEAGUE_RANKING };

    Ref<KDButton> addTab(Tab tab, const char* picture, const char* labelId);
    void createHeaders(double top);
    void createList(double top);
    void createLoginElements();

    void selectTab(Tab tab);
    void markSelectedTab();
    void fbLogin();

    void showFriends();
    void onRankingReceived(int request, std::vector<RankingRow> players);

    Tab mSelectedTab = FB_RANKING;
    /// Counts the rebuilds, so that the answer to an earlier one is known for late.
    int mRequest = 0;

    Ref<KDImage> mBG;
    Ref<KDButton> mFriendsTab;
    Ref<KDButton> mLeagueTab;
    Ref<ScrollContainer> mList;
    Ref<KDTextfield> mLoginNotice;
    Ref<KDButton> mFBButton;
};

}  // namespace brackmoor
