/*
 * Builds the popup of a locked map and turns it into a congratulation once the map is open.
 * createUI lays out the header, a row of portraits and the parts that matter only during the wait,
 * then asks the server who has helped and starts a listener that runs on each frame. Enough helps
 * lead to onMapUnlockedPerformOps, which is public so that other code can open the gate as well.
 * mNextMapUnlocked ties it together: it ends the work per frame, lets the accept button appear and
 * decides whether the map is told on closing.
 */
#include "game/view/popups/social/PopupUnlockMap.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/TimerUtil.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/buttons/KDMenuButton.h"
#include "game/view/social/AskFriendsButton.h"
#include "game/view/social/PlayerPortrait.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

using TextManager::getText;

constexpr const char* UNLOCK_ICON_LARGE = "unlock_icon_large";
constexpr const char* UNLOCK_ICON_FRIEND = "unlock_icon_friend";

constexpr Point LOCK_POSITION = {52, 46};
constexpr Rectangle TITLE_BOX = {190, 50, 490, 54};
constexpr Rectangle SUBTITLE_BOX = {190, 104, 490, 66};
constexpr Rectangle TIME_LABEL_BOX = {70, 180, 310, 52};
constexpr Rectangle TIME_BOX = {384, 180, 310, 52};
constexpr Rectangle BETTER_BOX = {70, 346, 620, 40};
constexpr Rectangle FRIENDS_BOX = {70, 384, 620, 58};
constexpr double PORTRAITS_Y = 246;
constexpr double PORTRAIT_SCALE = 1.4;
constexpr double PORTRAIT_STEP = 120;
constexpr double BUTTONS_Y = 484;
constexpr double BUTTON_STEP = 310;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

// The screen is told to keep its own message back, because the text goes to the log panel here.
void showConnectionRequired() {
    InstanceMng::getCurrentScreen()->onConnectionLost(/*showMessage=*/false);
    InstanceMng::getLogPanel()->setLogText(getText("TID_CONNECTION_REQUIRED"));
}

}  // namespace

// The map is looked up once, from the owner's current map index, so the owner's data must be
// loaded before this popup is constructed.
PopupUnlockMap::PopupUnlockMap()
    : PopupSocial(KDPopupMng::UNLOCK_MAP_POPUP_NAME,
                  {UNLOCK_ICON_SMALL, UNLOCK_ICON_FRIEND, UNLOCK_ICON_LARGE, GREEN_BUTTON_NAME}),
      mMapDef(InstanceMng::getMapsDefMng()->getMapDefByIndex(owner()->getCurrentMapIndex())) {}

// Building

void PopupUnlockMap::createUI() {
    PopupSocial::createUI();
    createHeader();
    createPortraits();
    createLockedParts();

    // The icon stays until onHelps takes it off. The request comes after the portraits and locked
    // parts are built, because its answer fills the former and may hide the latter.
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false, HAlign::Center, VAlign::Center, {}, this);
    InstanceMng::getServerConnection()->getMapUnlockHelps({this, &PopupUnlockMap::onHelps});
    startWait();
}

void PopupUnlockMap::createHeader() {
    addNew<KDImage>(UNLOCK_ICON_LARGE)->setPosition(LOCK_POSITION.x, LOCK_POSITION.y);
    addText(TITLE_BOX, getText("TID_SOCIAL_UNLOCK_MAP"), KDResourceMng::FONT_STD_GOLD,
            KDResourceMng::FONT_STD_TITLE_SIZE)
        ->setHAlign(HAlign::Left);
    const auto subtitle =
        addText(SUBTITLE_BOX, mMapDef->getDesc(), KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    subtitle->setHAlign(HAlign::Left);
    subtitle->setVAlign(VAlign::Top);
}

void PopupUnlockMap::createPortraits() {
    const int count = Config::getConfig()->getUnlockMapFriendsAmountNeeded();
    for (int slot = 0; slot < count; ++slot) {
        const auto portrait = addNew<PlayerPortrait>();
        portrait->setScale(PORTRAIT_SCALE);
        // Spreads the row evenly about the middle: three slots get offsets of -120, 0 and 120, two
        // get -60 and 60. Dividing by 2.0 keeps the half that an even count needs.
        const double offset = (slot - (count - 1) / 2.0) * PORTRAIT_STEP;
        portrait->setPosition(centred(mBox->getWidth(), portrait->getWidth()) + offset, PORTRAITS_Y);
        portrait->setTouchable(true);
        portrait->addEventListener(TouchEvent::TOUCH, this, &PopupUnlockMap::onPortraitTouch);
        mPortraits.push_back(portrait);
    }
}

void PopupUnlockMap::createLockedParts() {
    using Fonts = KDResourceMng;
    mSocialButton =
        addNew<AskFriendsButton>(UNLOCK_ICON_FRIEND, [] { InstanceMng::getFacebookPlugin()->requestUnlock(); });
    // The two buttons stand BUTTON_STEP apart, at equal distances from the middle: in a box 760
    // wide they get x 225 and 535.
    mSocialButton->setPosition((mBox->getWidth() - BUTTON_STEP) / 2, BUTTONS_Y);

    const auto accessButton = addNew<KDMenuButton>(
        GREEN_BUTTON_NAME, getText("TID_GEN_GET_ACCESS"), [] { takeItem("UNLOCK_MAP"); }, UNLOCK_ICON_SMALL);
    accessButton->setPosition((mBox->getWidth() + BUTTON_STEP) / 2, BUTTONS_Y);
    accessButton->setEnabled(Utils::smInternetAvailable);

    const auto timeLabel =
        addText(TIME_LABEL_BOX, getText("TID_SOCIAL_UNLOCK_TIME"), Fonts::FONT_STD, Fonts::FONT_STD_SUBTITLE_SIZE);
    timeLabel->setHAlign(HAlign::Right);
    // A placeholder until the first updateTimeLeft.
    mTimeLeftTextfield = addText(TIME_BOX, " ???", Fonts::FONT_STD_GOLD, Fonts::FONT_STD_TITLE_SIZE);
    mTimeLeftTextfield->setHAlign(HAlign::Left);

    // The portraits, lock picture, title and subtitle are left out, so they stay on view beside
    // the congratulation. A new part that makes sense only during the wait belongs in this list.
    mLockedParts = {
        mSocialButton,
        accessButton,
        timeLabel,
        mTimeLeftTextfield,
        addText(BETTER_BOX, getText("TID_GEN_GAME_BETTER"), Fonts::FONT_STD_GOLD, Fonts::FONT_STD_SUBTITLE_SIZE),
        addText(FRIENDS_BOX, getText("TID_SOCIAL_UNLOCK_FRIENDS"), Fonts::FONT_STD, Fonts::FONT_STD_DEFAULT_SIZE)};
}

void PopupUnlockMap::setupAcceptButton(const std::string& label, const std::string& upTextureName,
                                       const std::string& downTextureName) {
    // While the map is locked a call does nothing, so there is no accept button to press.
    // onMapUnlockedPerformOps calls again after raising the flag.
    if (mNextMapUnlocked) PopupSocial::setupAcceptButton(label, upTextureName, downTextureName);
}

// While the map is locked

void PopupUnlockMap::startWait() {
    // Being offline only brings up the message; the listener is added all the same.
    if (!ServerConnection::isOnline()) showConnectionRequired();
    addEventListener(Event::ENTER_FRAME, this, &PopupUnlockMap::onEnterFrame);
}

// A wait that has not begun yet is begun by the player data, in this same step.
void PopupUnlockMap::onEnterFrame() {
    if (!mNextMapUnlocked) InstanceMng::getUserDataMng()->manageMapUnlockSystem(mMapDef->getUnlockTime());
}

// The time is brought to whole seconds first, and then each unit takes what the larger ones leave.
// With 104829000 ms, one day leaves 18429000, five hours leave 429000, and that splits into 7
// minutes and 9 seconds.
std::string PopupUnlockMap::formatTimeLeft(std::int64_t ms) {
    using namespace TimerUtil;
    const std::int64_t left = secondToMs(std::round(msToSec(ms)));
    std::string text = " ";
    if (left >= DAY_TO_MS) text += fmt::format("{:02}{} ", msToDays(left), getText("TID_GEN_TIME_DAYS_ABR"));
    // Tests the whole remaining time, not the part below a day, so a zero hour still shows after a
    // day: 86700000 ms gives 01 day, 00 hours, 05' 00".
    if (left >= HOUR_TO_MS) {
        text += fmt::format("{:02}{} ", msToHour(left % DAY_TO_MS), getText("TID_GEN_TIME_HOURS_ABR"));
    }
    return text + fmt::format("{:02}' {:02}\"", left % HOUR_TO_MS / MIN_TO_MS, left % MIN_TO_MS / SECOND_TO_MS);
}

void PopupUnlockMap::updateTimeLeft(std::int64_t ms) {
    mTimeLeftTextfield->setText(formatTimeLeft(ms));
}

void PopupUnlockMap::onHelps(const std::vector<MapUnlockHelp>& helps) {
    // Comes before the check below, so that the icon also goes when the popup was closed during
    // the request.
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, false);
    if (!mFullyLoaded) return;  // closed meanwhile
    // The lists may differ in length: five helps for three portraits fill three, and two helps
    // fill two and leave the last as it was.
    for (std::size_t slot = 0; slot < std::min(helps.size(), mPortraits.size()); ++slot) {
        mPortraits[slot]->updateInfo(helps[slot].senderFBId);
    }
    // If the configuration asks for no friends there are no portraits, and any answer, even an
    // empty one, opens the map.
    if (helps.size() >= mPortraits.size()) onMapUnlockedPerformOps();
}

void PopupUnlockMap::onPortraitTouch(TouchEvent& event) {
    if (!event.isSingleTap(as<DisplayObject>(event.getCurrentTarget()))) return;
    // A tap on a portrait does the same as the button that asks friends, so the request is defined
    // in one place.
    ServerConnection::isOnline() ? mSocialButton->trigger() : showConnectionRequired();
}

// Once it is open

void PopupUnlockMap::onMapUnlockedPerformOps() {
    // Raises the flag and reads its old value in one step, so a second way of opening the map ends
    // here. It must come before setupAcceptButton, whose override tests the flag.
    if (std::exchange(mNextMapUnlocked, true)) return;
    InstanceMng::getUserDataMng()->onMapUnlockedPerformOperations();

    for (const auto& portrait : mPortraits) portrait->setTouchable(false);
    for (const auto& part : mLockedParts) part->setVisible(false);
    // Takes the room of the two hidden texts: from y 362 for 120 down to 482, just above the
    // buttons' line at 484.
    addText({FRIENDS_BOX.x, BETTER_BOX.y + 16, FRIENDS_BOX.width, 120}, getText("TID_MAP_UNLOCK_CONGRATULATIONS"),
            KDResourceMng::FONT_STD_GREEN, KDResourceMng::FONT_STD_TITLE_SIZE);
    setupAcceptButton(getText("TID_GEN_BUTTON_OK"));
    // The button exists only after the call above, so the listener is added last.
    mAcceptButton->addEventListener(Event::TRIGGERED, this, &PopupUnlockMap::onAccept);
}

void PopupUnlockMap::closePopup(Callback<> onClosed) {
    // The caller's callback travels along as an argument of onClosed, which runs it after the map
    // has had its turn.
    PopupSocial::closePopup({this, &PopupUnlockMap::onClosed, onClosed});
}

void PopupUnlockMap::onClosed(const Callback<>& then) const {
    // The popup may close away from the map screen, or with the map still locked; then only the
    // caller's callback runs.
    if (const auto map = KDMapScreen::current(); map && mNextMapUnlocked) map->checkIfFirstLevelOfMap();
    then();
}

}  // namespace brackmoor
