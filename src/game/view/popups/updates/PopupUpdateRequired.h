#pragma once

#include "game/view/components/buttons/KDButton.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Stops an outdated game for good: it has no button, and while it is shown no other popup opens.
class PopupUpdateRequired : public PopupStandard {
public:
    PopupUpdateRequired() : PopupStandard(false) {}

protected:
    // The text is laid out around the accept button, so there has to be one.
    void createUI() override {
        PopupStandard::createUI();
        mAcceptButton->setVisible(false);
    }
};

}  // namespace brackmoor
