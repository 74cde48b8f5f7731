/*
 * Lays out the check box on a background and adds the label to its right.
 */
#include "game/view/components/buttons/KDTextToggleButton.h"

#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

void KDTextToggleButton::init() {
    // Added before the base class adds box and tick, so that it lies beneath them.
    const auto background = addNew<KDImage>(BG_IMAGE_NAME);
    KDCheckBox::init();

    const double boxX = mCheckBoxImage->getWidth();
    mCheckBoxImage->setPosition(boxX, background->getHeight() / 2);
    mCheckBoxTickImage->setPosition(boxX, background->getHeight() / 2);

    // With a background 300, a box 40 and a tick 30 wide, the label starts at 55 and is 230 wide.
    const double tickWidth = mCheckBoxTickImage->getWidth();
    addNew<KDTextfield>(background->getWidth() - boxX - tickWidth, background->getHeight(), mText)
        ->setX(boxX + tickWidth / 2);
}

}  // namespace brackmoor
