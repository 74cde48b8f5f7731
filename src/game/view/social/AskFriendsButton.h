#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDMenuButton;

/// Asks friends for something, or first logs in to the social network. It is placed by its centre.
class AskFriendsButton : public Component {
public:
    /// The icon is the one shown once there is a session.
    AskFriendsButton(std::string iconName, Callback<> ask) : mIconName(std::move(iconName)), mAsk(std::move(ask)) {}
    void dispose() override;

    void trigger();
    void setEnabled(bool enabled);

protected:
    void init() override;

private:
    void showSession();

    std::string mIconName;
    Callback<> mAsk;
    Ref<KDMenuButton> mButton;
};

}  // namespace brackmoor
