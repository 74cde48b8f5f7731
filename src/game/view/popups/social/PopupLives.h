#pragma once

#include "game/view/popups/social/PopupSocial.h"

namespace brackmoor {

class AskFriendsButton;

/// The time until the next life, and the ways to get more: the refill, the permanent boost, and asking friends.
/// The heading and the buttons are those of the state that it opened in; the texts follow the lives.
class PopupLives : public PopupSocial {
public:
    PopupLives();

    /// Reads the state from the owner's lives.
    void setupPopup();
    void onConnectionChange() override;

protected:
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    /// Over a battle, which cannot be retried without a life, this leads back to the map.
    void onClose(Event& event) override;

private:
    enum State { NO_LIFES, SOME_LIFES, FULL_LIFES };

    /// Answers where the stack of buttons ends at the top.
    double createButtons();
    void createTimer(double middle);
    void onEnterFrame();

    State mState = NO_LIFES;
    Ref<KDTextfield> mTimerDescription;
    Ref<KDTextfield> mTimer;
    Ref<AskFriendsButton> mSocialButton;
};

}  // namespace brackmoor
