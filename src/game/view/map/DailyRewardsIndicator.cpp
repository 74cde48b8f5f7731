/*
 * Tells the player by a lit icon that a daily reward is due, and opens the rewards popup on a tap.
 * The server's time comes by callback; from then on a tick each second carries it forward and asks
 * the user data whether a reward is due. The tick can light the icon but not dim it: claim does
 * that, and holds the tick off for a while.
 */
#include "game/view/map/DailyRewardsIndicator.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/resources/KDAssetManager.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Date.h"

namespace brackmoor {
namespace {

constexpr double SECONDS_DIM_AFTER_TAP = 10;

void say(std::string_view textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

}  // namespace

DailyRewardsIndicator::DailyRewardsIndicator() {
    const auto icon = addNew<KDImage>("daily_reward_icon");
    mExclamationMark = addNew<KDImage>("daily_reward_exclamation");
    mExclamationMark->alignPivot();
    mExclamationMark->setPosition(icon->getWidth(), icon->getHeight());

    // setEnabled(false) would return early here, since mEnabled is false already, so the unlit
    // look is set directly.
    setAlpha(enabledAlpha(mEnabled));
    addEventListener(TouchEvent::TOUCH, this, &DailyRewardsIndicator::onTouch);
    refreshServerTime();
}

void DailyRewardsIndicator::dispose() {
    Tweens::killDelayedCallsOf(*this);
    Tweens::killTweensOf(std::exchange(mExclamationMark, nullptr));
    Component::dispose();
}

void DailyRewardsIndicator::refreshServerTime() {
    if (ServerClock::isAvailable()) ServerClock::request({this, &DailyRewardsIndicator::onServerTime});
}

void DailyRewardsIndicator::onServerTime(const Date& now) {
    if (!isOnStage()) return;
    mServerTimeMS = now.getTime();
    // Each tick books the next one. Without this, a second answer from the server would start a
    // second chain and the clock would run at double speed.
    killDelayedCallsTo(this, &DailyRewardsIndicator::tick);
    tick();
}

// The clock only ever lights the icon.
void DailyRewardsIndicator::tick() {
    mServerTimeMS += 1000;
    delayedCall(1, this, &DailyRewardsIndicator::tick);
    const bool due = InstanceMng::getUserDataMng()->hasToShowDailyRewards(mServerTimeMS);
    if (due && !mAlreadyClaimed && ServerClock::isAvailable()) setEnabled(true);
}

void DailyRewardsIndicator::setEnabled(bool lit) {
    if (std::exchange(mEnabled, lit) == lit) return;
    setAlpha(enabledAlpha(lit));
    Tweens::killTweensOf(mExclamationMark);
    if (!lit) return;
    // The pulse that was just stopped may have left the mark at some size in between.
    mExclamationMark->setScale(1);
    SpecialFX::createYoYoZoomTransition(mExclamationMark, 1.3, 2, SpecialFX::ENDLESS, {}, false);
}

void DailyRewardsIndicator::onTouch(TouchEvent& event) {
    if (event.getTouch(this, TouchPhase::Ended)) mEnabled ? claim() : say("TID_DAILYREWARDS_LATER");
    // Reads mEnabled again, because claim may have dimmed the icon a line earlier and hovering
    // must not brighten it.
    if (mEnabled) setAlpha(event.isHovering(this) ? HOVER_ALPHA : 1);
}

void DailyRewardsIndicator::claim() {
    if (!ServerClock::isAvailable() || Root::assets()->isLoading()) return say("TID_CONNECTION_REQUIRED");

    mAlreadyClaimed = true;
    // Until this runs, tick leaves the icon dim even if the user data still reports the reward as
    // due.
    delayedCall(SECONDS_DIM_AFTER_TAP, this, [this] { mAlreadyClaimed = false; });
    setEnabled(false);
    InstanceMng::getUserDataMng()->openDailyRewardsPopup(*this);
}

}  // namespace brackmoor
