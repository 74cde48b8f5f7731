#pragma once

#include <optional>
#include <vector>

#include "game/controller/social/SocialNotification.h"
#include "game/view/popups/social/PopupSocial.h"

namespace brackmoor {

class NotificationMessage;
class ScrollContainer;

/// A list of friends' gifts and requests with tick boxes. Accepting carries out the ticked rows and answers their
/// senders, with one request for each kind; the other rows stay for another time.
class PopupRequestList : public PopupSocial {
public:
    /// The rows are made once, whether this comes before or after the popup is built.
    void setNotificationsLogicVector(std::vector<SocialNotification> entries);

protected:
    PopupRequestList(const char* catalogKey, const char* titleId, const char* acceptId);

    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void onClose(Event& event) override;

    virtual void createRows();
    void tickAll(bool ticked);

    std::vector<Ref<NotificationMessage>> mNotificationsVec;

private:
    void createList();
    void requestPortraitPics();

    const char* mTitleId;
    const char* mAcceptId;
    std::optional<std::vector<SocialNotification>> mNotificationsLogic;
    Ref<ScrollContainer> mScrollContainer;
};

/// The inbox: what friends have sent, as the backend keeps it.
class PopupNotifications : public PopupRequestList {
public:
    PopupNotifications();

protected:
    void init() override;
    void createUI() override;
    void createRows() override;

private:
    void onNotificationsReceived();

    Ref<KDTextfield> mAmountTextfield;
};

/// Suggests friends to send a life to. Whoever opens it gives it the list.
class PopupSendLives : public PopupRequestList {
public:
    PopupSendLives();
};

/// Suggests some of the friends who do not play yet.
class PopupInviteFriends : public PopupRequestList {
public:
    PopupInviteFriends();
};

}  // namespace brackmoor
