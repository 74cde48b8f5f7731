/*
 * Presents the daily reward and pays it out. The opening is a chain: the info panel lands, then
 * the reward panel, then the day tiles one by one. A claim first asks for the server's time; the
 * answer closes the popup, and if the reward is due it moves the streak on and grants gold or
 * opens a pack. closePopup sets mLeaving, which makes a later answer do nothing, so one popup pays
 * at most once. setupPopup has to come before the UI is built, since that reads the reward.
 */
#include "game/view/popups/daily/PopupDailyRewards.h"

#include <array>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/TimerUtil.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/indicators/KDGoldVisor.h"
#include "game/view/popups/daily/DailyReward.h"
#include "platform/core/Error.h"

namespace brackmoor {
namespace {

using TextManager::getText;

constexpr const char* FOLDER = "popups/dailyPopup";
constexpr std::array SOUNDS{Constants::SOUND_UNFOLD_EPIC_CARD, Constants::SOUND_UNFOLD_CARD};
constexpr int DAYS = UserDataMng::DAYS_IN_STREAK;
constexpr Rgb GAIN_COLOR = 0x00FF00;

// Shares of the box.
constexpr double ROW_WIDTH = 0.85;
constexpr double ROW_HEIGHT = 0.5;
constexpr double ROW_TOP = 0.1;
constexpr double PANELS_MIDDLE = 0.74;

constexpr double PANEL_SECONDS = 0.5;
constexpr double PAUSE_SECONDS = 0.25;
// Shorter than a tile's own 0.7 seconds, so several tiles are in flight at once.
constexpr double TILE_INTERVAL_SECONDS = 0.2;
constexpr double TILE_SECONDS = 0.7;

/// A failed request is never answered; by this time the backend has given up on it.
constexpr double CLAIM_PATIENCE_SECONDS = 10;

void say(std::string_view textId) {
    InstanceMng::getLogPanel()->setLogText(getText(textId));
}

void play(const char* sound) {
    SoundManager::getInstance().playSound(sound, SoundManager::TYPE_SFX);
}

/// Lands the panel like a rubber stamp.
void stamp(const Ref<Component>& panel, const Callback<>& onLanded) {
    // Made transparent before it becomes visible, so the panel does not flash at full strength. It
    // then shrinks from double to normal size while it fades in, and onLanded carries the opening
    // on to its next stage.
    panel->setAlpha(ALPHA_HIDDEN);
    panel->setVisible(true);
    SpecialFX::createZoomAlphaTween(panel, PANEL_SECONDS, ALPHA_HIDDEN, ALPHA_SHOWN, 2, 1, SpecialFX::ZoomPace::Steady,
                                    onLanded);
}

}  // namespace

// Building

void PopupDailyRewards::setupPopup(DefRef<DailyRewardDef> reward) {
    mReward = reward;
    // The reward is stored first, because setResourcesToLoad does nothing without one.
    setResourcesToLoad();
}

void PopupDailyRewards::setResourcesToLoad() {
    if (!mReward) return;
    Screen::addResourcesFolderByName(FOLDER);
    for (const std::string sound : SOUNDS)
        InstanceMng::getCurrentScreen()->addResourceToLoad("misc/" + sound, Screen::TYPE_AUDIO);
    PopupStandard::setResourcesToLoad();
}

void PopupDailyRewards::createUI() {
    PopupStandard::createUI();
    const auto title = addNew<KDTextfield>(mBox->getWidth() * 0.8, mBox->getHeight() * 0.15,
                                           getText("TID_DAILYREWARDS"), WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    title->setX(centred(mBox->getWidth(), title->getWidth()));
    createTiles();
    createInfoPanel();
    createRewardPanel();
    // With the server's clock at hand the player is led to the claim button. Without it no claim
    // is possible, so the close button has to be there as the way out.
    mCloseButton->setVisible(!ServerClock::isAvailable());
}

void PopupDailyRewards::createTiles() {
    // Days count from 1 but mTiles from 0, so day 1 is at index 0. Each day up to DAYS needs a
    // definition, because the result is dereferenced here.
    for (int day = 1; day <= DAYS; ++day) {
        const auto reward = InstanceMng::getDailyRewardsDefMng()->getDefByDay(day);
        mTiles.push_back(addNew<DailyReward>(*reward, day == mReward->getDay()));
        // Hidden until dealTile gives the tile its place.
        mTiles.back()->setVisible(false);
    }
}

// Builds a hidden panel with a picture and a gold title, and leaves the content to the caller.
Ref<Component> PopupDailyRewards::addPanel(int column, const char* titleId) {
    const auto picture = make<KDImage>("daily_info_panel");
    const double width = picture->getWidth();
    const auto title = make<KDTextfield>(width * 0.84, picture->getHeight() * 0.2, getText(titleId), WHITE,
                                         KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    title->setPosition(centred(width, title->getWidth()), picture->getHeight() * 0.04);

    auto panel = addNew<Component>();
    panel->addChild(picture);
    panel->addChild(title);
    panel->alignPivot();
    // Columns 0 and 1 lie left and right of the middle and touch there: in a box 800 wide, panels
    // of 300 are centred on 250 and 550. The centred pivot also makes stamp zoom about the panel's
    // middle.
    panel->setPosition(mBox->getWidth() / 2 + width * (column - 0.5), mBox->getHeight() * PANELS_MIDDLE);
    panel->setVisible(false);
    return panel;
}

void PopupDailyRewards::createInfoPanel() {
    mInfoPanel = addPanel(0, "TID_DAILYREWARDS_THANKS");
    const double width = mInfoPanel->getWidth();
    const double height = mInfoPanel->getHeight();
    const auto body = make<KDTextfield>(width * 0.74, height * 0.5, getText("TID_DAILYREWARDS_INFO"), WHITE,
                                        KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    // The text sits on the lower edge of its field, which reaches from 0.28 to 0.78 of the panel's
    // height.
    body->setVAlign(VAlign::Bottom);
    body->setPosition(centred(width, body->getWidth()), height * 0.28);
    mInfoPanel->addChild(body);
}

void PopupDailyRewards::createRewardPanel() {
    mRewardPanel = addPanel(1, "TID_DAILYREWARDS_REWARDS");
    const double width = mRewardPanel->getWidth();
    const double height = mRewardPanel->getHeight();
    const auto look = DailyReward::getLook(*mReward);

    const auto picture = make<KDImage>(look.picture);
    picture->alignPivot();
    picture->setPosition(width * 0.23, height * 0.59);

    const double column = width * 0.65;
    const auto summary =
        make<KDTextfield>(width * 0.5, height * 0.3, look.summary, WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    // The summary is centred on the column that the claim button also uses, to the right of the
    // picture.
    summary->setPosition(column - summary->getWidth() / 2, height * 0.29);

    mClaimButton = make<KDButton>(Root::assets()->getTexture(Constants::ACCEPT_GREEN_BUTTON_UP_NAME),
                                  getText("TID_GEN_BUTTON_OK"));
    mClaimButton->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mClaimButton->setPosition(column, height * 0.89 - mClaimButton->getHeight() / 2);
    mClaimButton->addEventListener(Event::TRIGGERED, this, &PopupDailyRewards::onClaim);

    mRewardPanel->addChild(picture);
    mRewardPanel->addChild(summary);
    mRewardPanel->addChild(mClaimButton);
}

// The opening: two panels, then the week

void PopupDailyRewards::onPopupOpenTransitionOver() {
    // A popup closed while it was still opening must not start its panels and sounds.
    if (mClosed) return;
    PopupStandard::onPopupOpenTransitionOver();
    play(Constants::SOUND_UNFOLD_EPIC_CARD);
    // The pause begins when the panel has landed, not when it starts to fall.
    stamp(mInfoPanel, {this, [this] { delayedCall(PAUSE_SECONDS, this, &PopupDailyRewards::showRewardPanel); }});
}

void PopupDailyRewards::showRewardPanel() {
    stamp(mRewardPanel, {this, &PopupDailyRewards::dealTiles});
}

void PopupDailyRewards::dealTiles() {
    // The tiles start after 0.25, 0.45, 0.65 seconds and so on. Each call is bound to the popup,
    // so that closing can cancel those still to come.
    for (int index = 0; index < DAYS; ++index)
        delayedCall(PAUSE_SECONDS + index * TILE_INTERVAL_SECONDS, this, &PopupDailyRewards::dealTile, index);
}

void PopupDailyRewards::dealTile(int index) {
    const auto& tile = mTiles.at(static_cast<std::size_t>(index));
    const double width = mBox->getWidth();
    const double height = mBox->getHeight();
    const auto inRow = Utils::getXYPositionInContainer(index, tile->getWidth(), tile->getHeight(), width * ROW_WIDTH,
                                                       height * ROW_HEIGHT, DAYS, 1, true);
    // The row takes 0.85 of the box's width and is centred, which leaves 0.075 on either side: in
    // a box 800 wide, x starts at 60 plus the tile's place in the row.
    const KDCoordinate slot{centred(width, width * ROW_WIDTH) + inRow.getX(), height * ROW_TOP + inRow.getY()};

    // The tile enters from the right edge of the box, already at its final height, so it moves
    // only sideways.
    tile->setPosition(width, slot.getY());
    tile->setAlpha(ALPHA_HIDDEN);
    tile->setVisible(true);
    SpecialFX::tweenToAlpha(tile, ALPHA_SHOWN, TILE_SECONDS, SpecialFX::ONCE);
    SpecialFX::createTransition(tile, slot, TILE_SECONDS);
    play(Constants::SOUND_UNFOLD_CARD);
}

// The claim

void PopupDailyRewards::onConnectionChange() {
    // Before the UI exists there is no button to update. Once the popup is leaving, a returning
    // connection must not enable the claim that closePopup has disabled.
    if (!mClaimButton || mLeaving) return;
    mCloseButton->setVisible(!ServerClock::isAvailable());
    mClaimButton->setEnabled(ServerClock::isAvailable());
}

void PopupDailyRewards::onClaim() {
    if (!ServerClock::isAvailable()) return say("TID_GEN_LOG_NEEDED");
    // Disabled so that a second press cannot send another request while this one is open. The
    // delayed call gives the button back if no answer comes.
    mClaimButton->setEnabled(false);
    delayedCall(CLAIM_PATIENCE_SECONDS, this, &PopupDailyRewards::onClaimUnanswered);
    ServerClock::request({this, &PopupDailyRewards::onServerTime});
}

// The player may try again, or leave.
void PopupDailyRewards::onClaimUnanswered() {
    mClaimButton->setEnabled(ServerClock::isAvailable());
    mCloseButton->setVisible(true);
}

void PopupDailyRewards::onServerTime(const Date& now) {
    // An answer can arrive after the player has left, or as the second one when the claim was
    // tried again after a long wait. Either way nothing more is paid.
    if (mLeaving) return;
    // Closes whatever the outcome, and before anything is granted: this sets mLeaving and cancels
    // the call to onClaimUnanswered.
    closePopup();
    // Whether the reward is due is judged by the time that came with the answer.
    if (!InstanceMng::getUserDataMng()->hasToShowDailyRewards(now.getTime())) return say("TID_DAILYREWARDS_LATER");

    const bool isGold = mReward->getType() == DailyReward::TYPE_GOLD;
    const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(mReward->getPackSku());
    // Card and pack rewards both come out of a pack. Checking for it before advanceStreak means
    // that a reward without one throws while the streak is still unchanged.
    if (!isGold && !pack) fail("The daily reward " + mReward->getSku() + " names no pack");

    // The pack's popup saves the streak together with the cards.
    advanceStreak(now);
    isGold ? grantGold() : InstanceMng::getPopupMng()->openUnfoldDailyRewardPackPopup(pack);
    announceClaim(now);
}

void PopupDailyRewards::advanceStreak(const Date& now) {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    owner->setLastDailyRewardClaimedIndex(mReward->getDay());
    // Only day 1 sets the time, so it marks the start of the streak, and claims on later days
    // leave it alone. If the server's time is zero or negative, TimerUtil's clock stands in.
    if (mReward->getDay() == 1)
        owner->setDailyRewardTimeMS(now.getTime() > 0 ? now.getTime() : TimerUtil::currentTimeMillis());
}

void PopupDailyRewards::grantGold() {
    const auto userData = InstanceMng::getUserDataMng();
    userData->getOwnerUserData()->addGold(mReward->getGold());
    // This save also covers the streak, which advanceStreak has changed but not saved.
    userData->persistenceSaveData();
    play(Constants::SOUND_GOLD_SPENT);

    const auto map = KDMapScreen::current();
    // Away from the map there is no gold display to update. The gold has been added and saved by
    // then, so only the effect is skipped.
    if (const auto visor = map ? map->getGoldVisor() : nullptr) {
        InstanceMng::getTextParticlesMng()->showTextParticle("+ " + std::to_string(mReward->getGold()), GAIN_COLOR,
                                                             visor);
        visor->updateGoldAmount();
    }
}

void PopupDailyRewards::announceClaim(const Date& now) {
    if (const auto map = KDMapScreen::current()) map->disableDailyRewardsIndicator();
    say("TID_DAILYREWARDS_SUCCESS");
    KDTracker::trackEvent(KDTracker::CATEGORY_DAILY_REWARD, KDTracker::ACTION_CLAIMED,
                          std::to_string(mReward->getType()));
    KDTracker::trackDailyRewardClaimed(*mReward, now);
}

// Closing

void PopupDailyRewards::closePopup(Callback<> onClosed) {
    // Set before the base class starts closing, so that a server answer or a connection change
    // during the closing is ignored.
    mLeaving = true;
    if (mClaimButton) mClaimButton->setEnabled(false);
    // Otherwise the call could enable the claim button again and show the close button on a popup
    // that is leaving.
    killDelayedCallsTo(this, &PopupDailyRewards::onClaimUnanswered);
    PopupStandard::closePopup(std::move(onClosed));
}

void PopupDailyRewards::removeFromStage() {
    // Has to come before the tiles are cleared: a dealTile still pending would look up its index
    // in an empty list, and `at` would throw.
    Tweens::killDelayedCallsOf(*this);
    mTiles.clear();
    disposeAll(mClaimButton, mInfoPanel, mRewardPanel);
    Screen::removeResourcesFromSpecificFolder(FOLDER);
    // The sounds were loaded one by one and not with the folder, so they are removed one by one
    // too.
    for (const char* sound : SOUNDS) SoundManager::getInstance().removeSound(sound);
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::DAILY_REWARDS_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
