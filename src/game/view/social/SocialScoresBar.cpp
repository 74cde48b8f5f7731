/*
 * Fills a bar with the ranking of the owner and the friends who came as far as its level, or with
 * a button in its place. Without a session init offers a login; connect and onConnected lead on to
 * requestFriendsScores, which asks for the scores of the accounts that getAccountsThatCameThisFar
 * collects. onScores sorts the answer and builds the rows, and addRow makes the scrolling strip
 * with the first of them. Answers may come after the popup has closed, so mParentPopupClosed is
 * tested first.
 */
#include "game/view/social/SocialScoresBar.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/buttons/KDMenuButton.h"
#include "game/view/social/PlayerScorePortrait.h"
#include "platform/controls/ScrollContainer.h"

namespace brackmoor {
namespace {

using TextManager::getText;

/// The top third of the bar holds the title and the jump buttons, the rest the rows.
constexpr double HEADER_SHARE = 1.0 / 3;
constexpr double MARGIN = 24;
constexpr double ROW_GAP = 50;
constexpr double JUMP_SECONDS = 0.5;

bool isSessionOpen() {
    return InstanceMng::getFacebookPlugin()->isSessionOpen();
}

void hideSpinner() {
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, false);
}

}  // namespace

void SocialScoresBar::init() {
    mBG = addNew<KDImage>(SOCIAL_BOTTOM_BG_NAME);
    createTitle();
    if (!isSessionOpen()) offer("TID_GEN_CONNECT", {this, &SocialScoresBar::connect});
}

void SocialScoresBar::dispose() {
    // Comes first, so that an answer still on its way finds the popup closed and leaves the
    // disposed parts alone.
    setParentPopupAsClosed();
    mPlayerScoresVector.clear();
    disposeAll(mOfferButton, mScrollContainer, mBG);
    Component::dispose();
}

void SocialScoresBar::createTitle() {
    const auto title =
        addNew<KDTextfield>(mBG->getWidth() / 2, mBG->getHeight() * HEADER_SHARE, getText("TID_SOCIAL_HIGHSCORE"),
                            WHITE, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    title->setHAlign(HAlign::Left);
    title->setPosition(MARGIN, 2);
}

// In place of the rows

void SocialScoresBar::offer(std::string_view textId, const Callback<Event&>& onTriggered) {
    disposeAll(mOfferButton);
    mOfferButton = addNew<KDMenuButton>("social_blue_button", getText(textId), onTriggered, "facebook_icon_small");
    mOfferButton->setScale(0.75);
    // The middle of the part below the header: in a bar 150 high the header ends at 50 and the
    // button sits at 100.
    mOfferButton->setPosition(mBG->getWidth() / 2, mBG->getHeight() * (1 + HEADER_SHARE) / 2);
    setFBButtonVisibility();
}

// Switches the button between enabled and disabled and does not hide it; off a mobile device it
// stays disabled.
void SocialScoresBar::setFBButtonVisibility() {
    if (mOfferButton) mOfferButton->setEnabled(Utils::isMobile() && Utils::smInternetAvailable);
}

void SocialScoresBar::connect() {
    disposeAll(mOfferButton);
    if (isSessionOpen()) return requestFriendsScores();
    InstanceMng::getFacebookPlugin()->login({this, &SocialScoresBar::onConnected});
}

void SocialScoresBar::onConnected() {
    InstanceMng::getLogPanel()->setLogText(getText("TID_FACEBOOK_SYNC"));
    // The callback alone does not count as a login, so the session is asked again.
    if (isSessionOpen()) requestFriendsScores();
}

// The scores

std::vector<std::string> SocialScoresBar::getAccountsThatCameThisFar() const {
    // A friend who has won the whole campaign stands one beyond its last level.
    const int lastFrontier = InstanceMng::getLevelsDefMng()->getDefsAmount() + 1;
    std::vector<std::string> accountIds;
    // Friends are looked up by the level they stand at, so each level from this one up is asked.
    // With 20 levels and this one being 18, that is 18, 19, 20 and 21.
    for (int level = mLevelDef->getLevelIndex(); level <= lastFrontier; ++level) {
        for (const auto& player : InstanceMng::getUserDataMng()->getAllFriendsUserDataByLevel(level)) {
            accountIds.push_back(player->getAccountId());
        }
    }
    return accountIds;
}

void SocialScoresBar::requestFriendsScores() {
    if (mParentPopupClosed) return;
    const auto userData = InstanceMng::getUserDataMng();
    if (isSessionOpen()) {
        disposeAll(mOfferButton);
        if (userData->getFriends().empty()) {
            offer("TID_GEN_BUTTON_INVITEFRIENDS", [] { InstanceMng::getFacebookPlugin()->sendInvitation(""); });
        }
    }

    const auto accountIds = getAccountsThatCameThisFar();
    // With no friend this far no request is made, not even for the owner's own score.
    if (accountIds.empty()) return hideSpinner();
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false, HAlign::Right, VAlign::Center, {}, this);
    userData->getFriendsTopScoreByLevelSku(mLevelDef->getSku(), {this, &SocialScoresBar::onScores}, accountIds,
                                           /*includeOwner=*/true);
}

void SocialScoresBar::onScores(const ScoreTable& scores) {
    if (mParentPopupClosed) return;
    hideSpinner();
    if (scores.empty()) return;

    std::vector<std::pair<std::string, int>> ranking(scores.begin(), scores.end());
    // Highest first. Equal scores keep the table's order and still get different positions: 500,
    // 300, 300 become 1, 2 and 3.
    std::ranges::stable_sort(ranking, std::greater(), [](const auto& entry) { return entry.second; });
    if (mScrollContainer) mScrollContainer->removeItems(/*dispose=*/true);
    // removeItems has disposed the rows, so the other references to them must go too.
    mPlayerScoresVector.clear();
    mOwnerPlayerScoreRef.reset();

    const auto userData = InstanceMng::getUserDataMng();
    const auto owner = userData->getOwnerUserData();
    const auto served = userData->getExtIdsThatReceivedLives();
    int position = 0;
    for (const auto& [accountId, score] : ranking) {
        // Counted for every entry, even one whose account is neither the owner nor a known friend
        // and gets no row: if that is the second of three, the rows read 1 and 3.
        ++position;
        if (accountId == owner->getAccountId()) {
            addRow(make<PlayerScorePortrait>(owner->getExtId(), position, getText("TID_SOCIAL_ME"), score, true));
            mOwnerPlayerScoreRef = mPlayerScoresVector.back();
        } else if (const auto player = userData->getFriendUserDataByAccId(accountId)) {
            const std::string name = player->getName().empty() ? "Unknown" : player->getName();
            addRow(make<PlayerScorePortrait>(player->getExtId(), position, name, score, false,
                                             served.contains(player->getExtId())));
        }
    }
}

void SocialScoresBar::addRow(const Ref<PlayerScorePortrait>& row) {
    // The strip waits for the first row because it takes its height from it, and without rows
    // there is nothing to jump to.
    if (!mScrollContainer) {
        createStrip(row->getHeight());
        createJumpButtons();
    }
    mScrollContainer->addItem(row);
    mPlayerScoresVector.push_back(row);
    row->loadProfilePicture();
}

void SocialScoresBar::createStrip(double rowHeight) {
    const double middle = mBG->getHeight() * (1 + HEADER_SHARE) / 2;
    const double arrowWidth = Root::assets()->getTexture(ARROW_BG_NAME)->getWidth();
    for (const bool isLeft : {true, false}) {
        const auto arrow = addNew<KDImage>(ARROW_BG_NAME);
        arrow->alignPivot();
        arrow->setScaleX(isLeft ? -1 : 1);
        arrow->setPosition(isLeft ? arrowWidth * 0.9 : mBG->getWidth() - arrowWidth * 0.9, middle);
        arrow->setTouchable(false);
    }

    mScrollContainer = addNew<ScrollContainer>();
    mScrollContainer->setLayout({.kind = ItemLayout::Kind::Horizontal, .horizontalGap = ROW_GAP});
    mScrollContainer->setSnapToPages(true);
    mScrollContainer->setScrollBar(ScrollContainer::ScrollBar::None);
    mScrollContainer->setVerticalScrollEnabled(false);
    // With arrows 40 wide in a bar of 600, the left one spans 16 to 56 and the strip 60 to 540, so
    // they do not overlap.
    mScrollContainer->setSize(mBG->getWidth() - 3 * arrowWidth, rowHeight);
    mScrollContainer->setPosition(1.5 * arrowWidth, middle - rowHeight / 2);
}

void SocialScoresBar::createJumpButtons() {
    // Moves left with each button added, so the first one is the rightmost: with two of 80 in a
    // bar of 600, the centres are at 536 and 456.
    double right = mBG->getWidth() - MARGIN;
    const auto add = [&](std::string_view textId, const std::string& font, const Callback<Event&>& jump) {
        const auto button = addNew<KDButton>(Root::assets()->getTexture(SCORE_FIELD_BG_NAME), getText(textId));
        button->setFont(font, KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
        button->setPosition(right - button->getWidth() / 2, mBG->getHeight() * HEADER_SHARE / 2 + 2);
        button->addEventListener(Event::TRIGGERED, jump);
        right -= button->getWidth();
    };
    add("TID_SOCIAL_ME", KDResourceMng::FONT_STD_GREEN, {this, &SocialScoresBar::goToOwner});
    add("TID_SOCIAL_FIRST", KDResourceMng::FONT_STD_BLUE,
        {this, [this] { mScrollContainer->scrollToPage(0, 0, JUMP_SECONDS); }});
}

void SocialScoresBar::goToOwner() {
    // The reference is set only after addRow has made the strip, so the strip needs no test of its
    // own.
    if (!mOwnerPlayerScoreRef) return;
    // The page that holds the row's left edge: x 1300 in a strip 480 wide gives 2.7, so page 2,
    // counted from 0.
    const auto page = static_cast<int>(mOwnerPlayerScoreRef->getX() / mScrollContainer->getWidth());
    if (page < mScrollContainer->getHorizontalPageCount()) mScrollContainer->scrollToPage(page, 0, JUMP_SECONDS);
}

void SocialScoresBar::refreshPlayerScoresStatus() {
    const auto served = InstanceMng::getUserDataMng()->getExtIdsThatReceivedLives();
    for (const auto& row : mPlayerScoresVector) {
        // Rows whose state has not changed are left as they are, and the owner's row gets no
        // button either way.
        row->updateSendLifeButtonState(served.contains(row->getExtIdAssociated()));
    }
}

void SocialScoresBar::cancelPortraitPicsRequest() {
    for (const auto& row : mPlayerScoresVector) row->cancelProfilePicsLoading();
}

}  // namespace brackmoor
