/*
 * Shows one inbox entry as a row and carries out its server side on request. The entry's type
 * picks a RowKind from a table, from which init and createTexts take the background, colours,
 * texts and icon. Taps on the background flip the tick box, which is read through isToggled.
 * execute deletes the stored record, and for a life it reports the outcome to the shared
 * InboxLives.
 */
#include "game/view/social/NotificationMessage.h"

#include <algorithm>
#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDCheckBox.h"
#include "game/view/social/InboxLives.h"
#include "game/view/social/PlayerPortrait.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

constexpr double CHECKBOX_X = 42;
constexpr double PORTRAIT_X = 76;
constexpr double TEXTS_X = 156;
// Width kept free at the right edge: the icon starts this far from it, and the texts end there.
constexpr double ICON_ROOM = 84;
constexpr Rgb GIFT_COLOR = 0x00FF00;
constexpr Rgb REQUEST_COLOR = 0xFF0000;

/// How a row of one type looks. What is empty is left out.
struct RowKind {
    int type;
    bool isGift = false;
    std::string_view titleId{};
    std::string_view subtitleId{};
    std::string_view icon{};
};

constexpr auto LIFE = NotificationMessage::LIFE_ICON_SMALL;
constexpr auto UNLOCK = NotificationMessage::UNLOCK_ICON_SMALL;
constexpr auto LOGO = NotificationMessage::INVITE_ICON_SMALL;

// Looked up by type, not by position, so the order of the entries is free. isGift decides between
// the green and the red look; only a received life, help or item has it set.
constexpr auto KINDS = std::to_array<RowKind>({
    {NOTIFICATION_TYPE_LIFE_RECEIVED, true, "TID_SOCIAL_GIFT_CLAIM", "TID_SOCIAL_RECEIVE_LIFE", LIFE},
    {NOTIFICATION_TYPE_LIFE_REQUESTED, false, "TID_SOCIAL_GIFT_SEND", "TID_SOCIAL_SEND_LIFE", LIFE},
    {NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED, true, "TID_SOCIAL_HELPED_FRIEND", "TID_SOCIAL_RECEIVE_UNLOCK", UNLOCK},
    {NOTIFICATION_TYPE_UNLOCK_HELP_REQUESTED, false, "TID_SOCIAL_HELP_FRIEND", "TID_SOCIAL_SEND_UNLOCK", UNLOCK},
    {NOTIFICATION_TYPE_ITEM_RECEIVED, true, "TID_SOCIAL_GIFT_CLAIM", "TID_SOCIAL_RECEIVE_BOOST", LIFE},
    {NOTIFICATION_TYPE_ITEM_REQUESTED, false, "TID_SOCIAL_GIFT_SEND", "TID_SOCIAL_SEND_BOOST", LIFE},
    {NOTIFICATION_TYPE_MESSAGE_RECEIVED, false, "", "", LIFE},
    {NOTIFICATION_TYPE_SEND_LIFE, false, "TID_SOCIAL_GIFT_SEND", "TID_LIFE_SEND_TO", LIFE},
    {NOTIFICATION_TYPE_INVITE, false, "TID_GEN_BUTTON_INVITE", "TID_GEN_INVITE_FRIEND_AWESOME", LOGO},
});

// A type that is not in the table still gets a row: a request background, no texts, and an empty
// icon name.
RowKind kindOf(int type) {
    const auto found = std::ranges::find(KINDS, type, &RowKind::type);
    return found == KINDS.end() ? RowKind{type} : *found;
}

}  // namespace

void NotificationMessage::init() {
    const RowKind kind = kindOf(mEntry.type);
    const auto background = addNew<KDImage>(kind.isGift ? NOTIFICATION_GIFT_BG_NAME : NOTIFICATION_REQUEST_BG_NAME);
    background->addEventListener(TouchEvent::TOUCH, this, &NotificationMessage::onTouch);
    const double width = background->getWidth();
    const double height = background->getHeight();

    mCheckBox = addNew<KDCheckBox>();
    mCheckBox->setPosition(CHECKBOX_X, height / 2);
    toggleCheckBox(/*on=*/true);

    mPortrait = addNew<PlayerPortrait>(mEntry.senderFBId);
    mPortrait->setPosition(PORTRAIT_X, centred(height, mPortrait->getHeight()));

    // A received message has no title id, so its row goes without title and subtitle.
    if (!kind.titleId.empty()) createTexts({TEXTS_X, 0, width - TEXTS_X - ICON_ROOM, height});

    if (const auto texture = Root::assets()->findTexture(kind.icon)) {
        const auto icon = addNew<KDImage>(texture);
        icon->setPosition(width - ICON_ROOM, centred(height, icon->getHeight()));
        // The icon lies over the background, which holds the touch listener, so it must not take
        // the tap itself.
        icon->setTouchable(false);
    }
}

// Title and subtitle share the height: in a row 100 high the title takes 8 to 43 and stands on its
// lower edge, while the subtitle takes 43 to 93 and hangs from its upper edge, so the two lines
// meet.
void NotificationMessage::createTexts(const Rectangle& box) {
    using namespace TextManager;
    const RowKind kind = kindOf(mEntry.type);
    const auto title =
        addNew<KDTextfield>(box.width, box.height * 0.35, getText(kind.titleId, RAW),
                            kind.isGift ? GIFT_COLOR : REQUEST_COLOR, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    title->setHAlign(HAlign::Left);
    title->setVAlign(VAlign::Bottom);
    title->setPosition(box.x, box.height * 0.08);

    std::string text = replaceParameters(getText(kind.subtitleId, RAW), {mEntry.senderName});
    if (!mEntry.extra.empty()) text += ". " + mEntry.extra;
    const auto subtitle =
        addNew<KDTextfield>(box.width, box.height * 0.5, text, WHITE, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    subtitle->setHAlign(HAlign::Left);
    subtitle->setVAlign(VAlign::Top);
    subtitle->setPosition(box.x, title->getY() + title->getHeight());
}

void NotificationMessage::onTouch(TouchEvent& event) {
    // A tap that comes while the list scrolls must not change the tick.
    if (event.isSingleTap(this) && !mList->isScrolling()) toggleCheckBox();
}

bool NotificationMessage::isToggled() const {
    return mCheckBox->isToggled();
}

void NotificationMessage::toggleCheckBox(bool on, bool off) {
    mCheckBox->setToggled(on, off);
}

void NotificationMessage::requestPortraitPics() {
    mPortrait->loadProfilePicture();
}

void NotificationMessage::cancelPortraitPicsLoading() {
    mPortrait->cancelProfilePicsLoading();
}

// A life is taken only once its record is gone: a record that outlived a lost connection would come back at the next
// opening and give it again. The helps are kept one to a friend by the backend itself.
void NotificationMessage::execute(const Ref<InboxLives>& lives) {
    const auto server = InstanceMng::getServerConnection();
    // Runs before the isStored test, so a received help is handled even when the entry has no
    // record to delete.
    if (mEntry.type == NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED) {
        server->checkIfMapHelpNotifExists(mEntry.senderFBId,
                                          {server, &ServerConnection::addMapUnlockHelpInstanceToDB, mEntry});
    }
    if (!mEntry.isStored()) return;
    InstanceMng::getFacebookPlugin()->removeNotification(mEntry.id);
    // Only a life waits for the answer; the other types are deleted without a callback.
    if (mEntry.type != NOTIFICATION_TYPE_LIFE_RECEIVED) return server->removeRequestInstance(mEntry.id);
    // Counted before the request is sent, so that the answer finds its life among the pending
    // ones.
    lives->expect();
    server->removeRequestInstance(mEntry.id, {lives, &InboxLives::onLifeCame}, {lives, &InboxLives::onLifeLost});
}

}  // namespace brackmoor
