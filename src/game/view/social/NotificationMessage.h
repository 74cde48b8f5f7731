#pragma once

#include <string>

#include "game/controller/social/SocialNotification.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class InboxLives;
class KDCheckBox;
class PlayerPortrait;
class ScrollContainer;
class TouchEvent;

/// One row of the inbox: a friend's gift or request, with a tick box that starts ticked. Its popup loads the pictures.
class NotificationMessage : public Component {
public:
    static constexpr const char* NOTIFICATION_GIFT_BG_NAME = "social_message_panel_green";
    static constexpr const char* NOTIFICATION_REQUEST_BG_NAME = "social_message_panel_red";
    static constexpr const char* LIFE_ICON_SMALL = "life_icon_small";
    static constexpr const char* UNLOCK_ICON_SMALL = "unlock_icon_small";
    static constexpr const char* INVITE_ICON_SMALL = "logo_small";

    NotificationMessage(SocialNotification entry, const Ref<ScrollContainer>& list)
        : mEntry(std::move(entry)), mList(list) {}

    int getType() const { return mEntry.type; }
    const std::string& getExtId() const { return mEntry.senderFBId; }

    bool isToggled() const;
    /// Flips the box with a click, or forces it silently.
    void toggleCheckBox(bool on = false, bool off = false);

    void requestPortraitPics();
    void cancelPortraitPicsLoading();

    /// Deletes the record and takes the gift, if it is one; a life comes to `lives` once the record is gone. Replying
    /// is left to the popup.
    void execute(const Ref<InboxLives>& lives);

protected:
    void init() override;

private:
    void createTexts(const Rectangle& box);
    void onTouch(TouchEvent& event);

    SocialNotification mEntry;
    Weak<ScrollContainer> mList;
    Ref<KDCheckBox> mCheckBox;
    Ref<PlayerPortrait> mPortrait;
};

}  // namespace brackmoor
