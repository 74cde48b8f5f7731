/*
 * Shows the friends' ranking and the league's in one scrolling list under two tabs. Choosing a tab
 * clears the list and fills it anew: friends come at once from local user data, the league comes
 * later from the server. A request counter ties each reply to the state that asked for it, so a
 * late one can't mix into another list. The login notice and connect button are separate from the
 * list and follow the selected tab and the social session.
 */
#include "game/screens/pvp/PvPRankingPanel.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/screens/pvp/PlayerPvPScorePortrait.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/ConnectButton.h"
#include "platform/controls/ScrollContainer.h"

namespace brackmoor {
namespace {

using Row = PlayerPvPScorePortrait;

// The last place that an owner's row still shows as a number; beyond it the owner counts as
// unranked.
constexpr int LEAGUE_SIZE = 50;

/// From the picture's edge to the inside of its frame.
constexpr double INSET = 16;
constexpr double FOOT = 22;
constexpr double HEADER_HEIGHT = 34;
constexpr Rgb RESTING_TAB_TINT = 0x808080;

bool isSocialSessionOpen() {
    return InstanceMng::getFacebookPlugin()->isSessionOpen();
}

// The sign belongs to the current screen, not to this panel, so it is switched off there.
void hideLoadingSign() {
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, /*resources=*/false);
}

/// The owner and the friends who have played a match, best first. Empty for an owner without playing friends.
UserDataMng::Friends rankFriends() {
    const auto userData = InstanceMng::getUserDataMng();
    auto players = userData->getFriends();
    if (players.empty()) return {};

    // Works on a local copy of the list, so the friends kept in the user data stay complete.
    std::erase_if(players, [](const auto& player) { return player->getMatchesPlayed() == 0; });
    // Added after the filter, so the owner is not subject to it.
    players.push_back(userData->getOwnerUserData());
    // The stable sort keeps equal ratings in their earlier order. The owner was added last and so
    // lands behind friends with the same rating: 1200, owner 1200, 1100.
    std::ranges::stable_sort(players, std::greater(), [](const auto& player) { return player->getElo(); });
    return players;
}

}  // namespace

// The order matters: the tabs are placed by the background's width, the headers and the list hang
// below the tabs, and requestRankingInfo needs the list to exist.
void PvPRankingPanel::init() {
    mBG = addNew<KDImage>("pvp_rank_panel");
    mFriendsTab = addTab(FB_RANKING, "facebook_ranking", "TID_PVP_FACEBOOK_FRIENDS");
    mLeagueTab = addTab(LEAGUE_RANKING, "league_ranking", "TID_PVP_LEAGUE_RANKING");
    markSelectedTab();

    const double underTabs = mFriendsTab->getBounds().bottom();
    createHeaders(underTabs);
    createList(underTabs + HEADER_HEIGHT);
    ServerConnection::isLoggedIn() && isSocialSessionOpen() ? requestRankingInfo() : createLoginElements();
}

void PvPRankingPanel::dispose() {
    disposeAll(mBG, mFriendsTab, mLeagueTab, mList, mLoginNotice, mFBButton);
    Component::dispose();
}

// Building

Ref<KDButton> PvPRankingPanel::addTab(Tab tab, const char* picture, const char* labelId) {
    auto button = addNew<KDButton>(Root::assets()->getTexture(picture), TextManager::getText(labelId), nullptr,
                                   /*shimmer=*/true);
    button->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    // The tabs meet at the panel's middle. With a panel 600 wide and tabs of 200, the centres are
    // at 200 and 400, so they span 100 to 300 and 300 to 500.
    const double side = tab == FB_RANKING ? -1 : 1;
    button->setPosition((mBG->getWidth() + side * button->getWidth()) / 2, INSET + button->getHeight() / 2);
    button->addEventListener(Event::TRIGGERED, {this, &PvPRankingPanel::selectTab, tab});
    return button;
}

void PvPRankingPanel::createHeaders(double top) {
    const double right = mBG->getWidth() - INSET;
    // Uses the rows' own column share on the list's width, so the headings stand above the
    // numbers. A panel 632 wide gives a list of 600 and columns of 114, at x = 388 and 502.
    const double width = (right - INSET) * Row::NUMBER_COLUMN_SHARE;
    for (const auto& [textId, x] :
         {std::pair{"TID_PVP_RATING", right - 2 * width}, {"TID_PVP_VICTORIES", right - width}}) {
        addNew<KDTextfield>(width, HEADER_HEIGHT, TextManager::getText(textId), WHITE,
                            KDResourceMng::FONT_STD_SEMI_SMALL_SIZE)
            ->setPosition(x, top);
    }
}

void PvPRankingPanel::createList(double top) {
    mList = addNew<ScrollContainer>();
    mList->setLayout({.kind = ItemLayout::Kind::Vertical});
    mList->setHorizontalScrollEnabled(false);
    // The list fills what is left between the headers and the foot, so taller tabs make it
    // shorter.
    mList->setSize(mBG->getWidth() - 2 * INSET, mBG->getHeight() - top - FOOT);
    mList->setPosition(INSET, top);
}

void PvPRankingPanel::createLoginElements() {
    mLoginNotice = addNew<KDTextfield>(mBG->getWidth() * 0.82, mBG->getHeight() * 0.3,
                                       TextManager::getText("TID_PVP_LOGIN_FACEBOOK_RANKING"));
    mLoginNotice->setFontName(KDResourceMng::FONT_STD_RED);
    mLoginNotice->setPosition(centred(mBG->getWidth(), mLoginNotice->getWidth()),
                              centred(mBG->getHeight(), mLoginNotice->getHeight()));

    // The button exists just on mobile and with no session open at this moment, so other code has
    // to expect a null mFBButton.
    if (Utils::isMobile() && !isSocialSessionOpen()) {
        mFBButton = addNew<ConnectButton>();
        mFBButton->setPosition(mBG->getWidth() / 2, mLoginNotice->getBounds().bottom() + mFBButton->getHeight() / 2);
        mFBButton->addEventListener(Event::TRIGGERED, this, &PvPRankingPanel::fbLogin);
    }
    refreshRankingFBUI();
}

// Tabs and login

void PvPRankingPanel::selectTab(Tab tab) {
    // Stores the new tab and compares the old one in a single step; pressing the tab already
    // selected doesn't reload the list.
    if (std::exchange(mSelectedTab, tab) == tab) return;
    // Shown before the request, because requestRankingInfo hides it again: at once for friends,
    // with the reply for the league.
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, /*resources=*/false, HAlign::Left, VAlign::Bottom, {}, this);
    markSelectedTab();
    refreshRankingFBUI();
    requestRankingInfo();
}

void PvPRankingPanel::markSelectedTab() {
    mFriendsTab->getBody()->setColor(mSelectedTab == FB_RANKING ? WHITE : RESTING_TAB_TINT);
    mLeagueTab->getBody()->setColor(mSelectedTab == LEAGUE_RANKING ? WHITE : RESTING_TAB_TINT);
}

void PvPRankingPanel::refreshRankingFBUI() {
    // The league needs no social session, so its tab never asks the player to connect.
    const bool asksToConnect = mSelectedTab == FB_RANKING && !isSocialSessionOpen();
    if (mLoginNotice) mLoginNotice->setVisible(asksToConnect);
    if (!mFBButton) return;
    mFBButton->setVisible(asksToConnect);
    mFBButton->setEnabled(Utils::smInternetAvailable);
}

void PvPRankingPanel::fbLogin() {
    // Stops a second press from starting another login; refreshRankingFBUI enables the button
    // again when there is internet access.
    mFBButton->setEnabled(false);
    if (isSocialSessionOpen()) return;
    const auto screen = InstanceMng::getCurrentScreen();
    screen->showLoadingIcon(true, /*resources=*/false);
    // The result goes to the screen, whose onFacebookLogin on the PvP hub refreshes this panel as
    // well as the play buttons.
    InstanceMng::getFacebookPlugin()->login({screen, &Screen::onFacebookLogin});
}

// The lists

void PvPRankingPanel::requestRankingInfo() {
    mList->removeItems(/*dispose=*/true);
    mList->scrollToPosition({});
    // Raised for both tabs, even when nothing is sent. If the league was asked for with number 5
    // and the player turns to the friends, the counter is 6 and the reply to 5 is dropped.
    ++mRequest;
    if (mSelectedTab == LEAGUE_RANKING && ServerConnection::isOnline()) {
        return InstanceMng::getServerConnection()->getRanking({this, &PvPRankingPanel::onRankingReceived, mRequest});
    }
    hideLoadingSign();
    // An offline league falls through to here and leaves the list empty, with the loading sign
    // gone.
    if (mSelectedTab == FB_RANKING) showFriends();
}

void PvPRankingPanel::showFriends() {
    for (const auto& player : rankFriends()) {
        const auto row = make<Row>(Row::Entry{.id = player->getExtId(),
                                              .position = mList->getNumItems() + 1,
                                              .name = player->getName(),
                                              .rating = player->getElo(),
                                              .victories = player->getMatchesWon(),
                                              .isOwner = player->getIsOwner()},
                                   /*isFacebookRanking=*/true);
        mList->addItem(row);
        // Only friends' rows are asked for a picture; in a league row this call would do nothing.
        row->loadProfilePicture();
    }
}

void PvPRankingPanel::onRankingReceived(int request, std::vector<RankingRow> players) {
    // Drops a reply when the list is gone or a newer request has been made. The loading sign is
    // left alone then, as it may belong to that newer request.
    if (!mList || request != mRequest) return;
    hideLoadingSign();

    // Places come from this order and not from the reply; players with equal ratings keep the
    // server's order.
    std::ranges::stable_sort(players, std::greater(), &RankingRow::elo);
    for (const auto& player : players) {
        const bool isOwner = player.accountId == ServerConnection::getAccountId();
        const int place = mList->getNumItems() + 1;
        mList->addItem(make<Row>(Row::Entry{.id = player.accountId,
                                            .position = isOwner && place > LEAGUE_SIZE ? Row::UNRANKED : place,
                                            .name = player.playerName,
                                            .rating = player.elo,
                                            .victories = player.matchesWon,
                                            .isOwner = isOwner},
                                 /*isFacebookRanking=*/false));
    }
}

}  // namespace brackmoor
