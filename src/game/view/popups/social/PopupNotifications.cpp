/*
 * Lists social entries as rows with tick boxes and, on accept, runs the ticked ones and answers
 * their senders grouped by type. The entries and the interface can become ready in either order:
 * setNotificationsLogicVector stores the list, createUI builds the popup, and the later of the two
 * makes the rows. The inbox asks the server for its entries, the invitations are picked in the
 * constructor, and the life suggestions come from the caller.
 */
#include "game/view/popups/social/PopupNotifications.h"

#include <ranges>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/buttons/KDTextToggleButton.h"
#include "game/view/social/InboxLives.h"
#include "game/view/social/NotificationMessage.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr const char* AMOUNT_ICON_NAME = "amount_message_icon";
constexpr const char* LIST_PANEL_NAME = "scrollable_message_panel";

constexpr Point AMOUNT_CENTRE = {98, 76};
constexpr double LIST_Y = 110;
constexpr double ROW_GAP = 5;
constexpr double FOOT_MARGIN = 56;
constexpr double PORTRAIT_DELAY_SECONDS = 0.5;
constexpr int MAX_INVITATIONS = 25;

/// What answers the ticked rows of one type.
struct Reply {
    int type;
    void (KDFacebookPlugin::*send)(const std::string& recipients);
    const char* userAction;
};

// Senders are grouped by type, so two types with the same send function still give two calls. A
// row whose type is not listed here is executed but gets no answer.
constexpr Reply REPLIES[] = {
    {NOTIFICATION_TYPE_LIFE_REQUESTED, &KDFacebookPlugin::sendLife, KDTracker::ACTION_SENT_LIVES},
    {NOTIFICATION_TYPE_SEND_LIFE, &KDFacebookPlugin::sendLife, KDTracker::ACTION_SENT_LIVES},
    {NOTIFICATION_TYPE_INVITE, &KDFacebookPlugin::sendInvitation, KDTracker::ACTION_SENT_INVITES},
    {NOTIFICATION_TYPE_UNLOCK_HELP_REQUESTED, &KDFacebookPlugin::sendMapUnlockHelp, KDTracker::ACTION_SENT_UNLOCKS},
};

}  // namespace

// The list

PopupRequestList::PopupRequestList(const char* catalogKey, const char* titleId, const char* acceptId)
    : PopupSocial(catalogKey, {AMOUNT_ICON_NAME, LIST_PANEL_NAME, NotificationMessage::NOTIFICATION_GIFT_BG_NAME,
                               NotificationMessage::NOTIFICATION_REQUEST_BG_NAME, LIFE_ICON_SMALL, UNLOCK_ICON_SMALL,
                               NotificationMessage::INVITE_ICON_SMALL}),
      mTitleId(titleId),
      mAcceptId(acceptId) {}

void PopupRequestList::setNotificationsLogicVector(std::vector<SocialNotification> entries) {
    // The first list wins, even an empty one: the optional is set from then on, and later calls
    // change nothing.
    if (mNotificationsLogic) return;
    mNotificationsLogic = std::move(entries);
    if (mFullyLoaded) createRows();
}

void PopupRequestList::createUI() {
    PopupSocial::createUI();
    addHeading(TextManager::getText(mTitleId));
    createList();
    createRows();
}

void PopupRequestList::setupAcceptButton(const std::string&, const std::string&, const std::string&) {
    PopupSocial::setupAcceptButton(TextManager::getText(mAcceptId), Constants::ACCEPT_GREEN_BUTTON_UP_NAME,
                                   Constants::ACCEPT_GREEN_BUTTON_UP_NAME);
    mAcceptButton->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
}

void PopupRequestList::createList() {
    constexpr double HEIGHT_SHARE = 0.96;
    const auto panel = addNew<KDImage>(LIST_PANEL_NAME);
    panel->setPosition(centred(mBox->getWidth(), panel->getWidth()), LIST_Y);

    mScrollContainer = addNew<ScrollContainer>();
    mScrollContainer->setLayout({.kind = ItemLayout::Kind::Vertical, .verticalGap = ROW_GAP, .hAlign = HAlign::Center});
    mScrollContainer->setHorizontalScrollEnabled(false);
    // For a panel 400 high, the container is 384 high and starts 8 below the panel's top.
    mScrollContainer->setSize(panel->getWidth(), panel->getHeight() * HEIGHT_SHARE);
    mScrollContainer->setPosition(panel->getX(), LIST_Y + centred(panel->getHeight(), mScrollContainer->getHeight()));
}

void PopupRequestList::createRows() {
    const auto screen = InstanceMng::getCurrentScreen();
    screen->showLoadingIcon(false, false);
    // No list yet is not the same as an empty list: without one the call stops here, and
    // setNotificationsLogicVector calls it again when the entries arrive.
    if (!mNotificationsLogic) return;
    for (const auto& entry : *mNotificationsLogic) {
        mNotificationsVec.push_back(make<NotificationMessage>(entry, mScrollContainer));
        mScrollContainer->addItem(mNotificationsVec.back());
    }
    screen->updateNotificationsButtonAmount();
}

void PopupRequestList::tickAll(bool ticked) {
    // Goes through the rows themselves, so those scrolled out of sight change too.
    for (const auto& row : mNotificationsVec) row->toggleCheckBox(ticked, !ticked);
}

void PopupRequestList::onPopupOpenTransitionOver() {
    PopupSocial::onPopupOpenTransitionOver();
    delayedCall(PORTRAIT_DELAY_SECONDS, this, &PopupRequestList::requestPortraitPics);
}

void PopupRequestList::requestPortraitPics() {
    for (const auto& row : mNotificationsVec) row->requestPortraitPics();
}

void PopupRequestList::onAccept(Event& event) {
    PopupSocial::onAccept(event);

    // Two ticked rows of NOTIFICATION_TYPE_LIFE_REQUESTED from a and b and one of
    // NOTIFICATION_TYPE_SEND_LIFE from c call sendLife with "a,b" and then with "c", in the order
    // of REPLIES. With nothing ticked, no request goes out.
    std::map<int, std::vector<std::string>> sendersByType;
    // One InboxLives is shared by the ticked rows and closed once, after the replies have been
    // handed to the plugin.
    const auto lives = make<InboxLives>();
    for (const auto& row : mNotificationsVec) {
        if (!row->isToggled()) continue;
        sendersByType[row->getType()].push_back(row->getExtId());
        row->execute(lives);
    }
    for (const auto& [type, send, userAction] : REPLIES) {
        if (!sendersByType.contains(type)) continue;
        std::invoke(send, *InstanceMng::getFacebookPlugin(), join(sendersByType.at(type), ","));
        KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, userAction);
    }
    lives->close();
    InstanceMng::getCurrentScreen()->updateNotificationsButtonAmount();
}

void PopupRequestList::onClose(Event& event) {
    // The waiting request is dropped before the running loads are cancelled, as it could otherwise
    // start new ones afterwards.
    killDelayedCallsTo(this, &PopupRequestList::requestPortraitPics);
    for (const auto& row : mNotificationsVec) row->cancelPortraitPicsLoading();
    PopupSocial::onClose(event);
}

// The inbox

PopupNotifications::PopupNotifications()
    : PopupRequestList(KDPopupMng::NOTIFICATIONS_POPUP_NAME, "TID_SOCIAL_MESSAGES", "TID_GEN_BUTTON_ACCEPT") {}

void PopupNotifications::init() {
    PopupRequestList::init();
    // Without a login or an open session nothing is fetched, so no list is set here and the count
    // stays at 0.
    if (!ServerConnection::isLoggedIn() || !InstanceMng::getFacebookPlugin()->isSessionOpen()) return;
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false);
    InstanceMng::getServerConnection()->getNotifications({this, &PopupNotifications::onNotificationsReceived});
}

void PopupNotifications::onNotificationsReceived() {
    setNotificationsLogicVector(InstanceMng::getFacebookPlugin()->getNotificationsReceived());
}

void PopupNotifications::createUI() {
    constexpr double AMOUNT_SIZE = 36;
    PopupRequestList::createUI();
    addPulsingIcon(AMOUNT_ICON_NAME, AMOUNT_CENTRE, 2);
    // Made after the base createUI, which has already called createRows, so the count starts with
    // the rows made there.
    mAmountTextfield = addText(
        {AMOUNT_CENTRE.x - AMOUNT_SIZE / 2, AMOUNT_CENTRE.y - AMOUNT_SIZE / 2, AMOUNT_SIZE, AMOUNT_SIZE},
        std::to_string(mNotificationsVec.size()), KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_DEFAULT_SIZE);

    // The button is placed by its centre: with a box 700 wide and a button 200 wide it goes to
    // 544, which leaves the margin of 56 on the right.
    mAcceptButton->setX(mBox->getWidth() - FOOT_MARGIN - mAcceptButton->getWidth() / 2);
    const auto checkAll = addNew<KDTextToggleButton>(TextManager::getText("TID_SOCIAL_CHECKALL"));
    checkAll->setPosition(FOOT_MARGIN, mAcceptButton->getY() - checkAll->getHeight() / 2);
    // Switched on before the functions are attached, so this first switch cannot run tickAll.
    checkAll->setToggled(/*forceOn=*/true);
    checkAll->setOnToggledFunction({this, &PopupNotifications::tickAll, true});
    checkAll->setOnUntoggledFunction({this, &PopupNotifications::tickAll, false});
}

void PopupNotifications::createRows() {
    PopupRequestList::createRows();
    // The base createUI calls this before the count exists. When the list arrives later, the count
    // is brought up to date here.
    if (mAmountTextfield) mAmountTextfield->setText(std::to_string(mNotificationsVec.size()));
}

// The game's own suggestions

PopupSendLives::PopupSendLives()
    : PopupRequestList(KDPopupMng::RANDOM_LIVES_NOTIFICATIONS_POPUP_NAME, "TID_LIFE_SEND", "TID_GEN_SEND") {}

PopupInviteFriends::PopupInviteFriends()
    : PopupRequestList(KDPopupMng::INVITE_FRIENDS_POPUP_NAME, "TID_GEN_BUTTON_INVITEFRIENDS", "TID_GEN_BUTTON_INVITE") {
    auto friends = InstanceMng::getUserDataMng()->getFriends(UserDataMng::FRIEND_NOT_PLAYING);
    // Shuffled before the cut to 25, so that a long list does not offer the same first friends
    // each time. With fewer friends all of them are offered, and with none the list is set but
    // empty.
    Utils::shuffle(friends);
    std::vector<SocialNotification> entries;
    for (const auto& person : friends | std::views::take(MAX_INVITATIONS)) {
        entries.push_back(
            SocialNotification::suggestion(NOTIFICATION_TYPE_INVITE, person->getExtId(), person->getName()));
    }
    setNotificationsLogicVector(std::move(entries));
}

}  // namespace brackmoor
