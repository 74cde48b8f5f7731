#pragma once

#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

/// The button that offers to connect to the social network. Whoever shows it starts the login.
class ConnectButton : public KDButton {
public:
    ConnectButton();
};

}  // namespace brackmoor
