/*
 * Keeps a ticked state and shows it by hiding or showing a tick over the box. Taps and outside
 * callers both go through setToggled, which changes the state, runs the matching callback and then
 * updates the picture.
 */
#include "game/view/components/buttons/KDCheckBox.h"

#include "game/Constants.h"
#include "game/controller/SoundManager.h"
#include "game/view/components/KDImage.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

void KDCheckBox::init() {
    mCheckBoxImage = addNew<KDImage>(CHECKBOX_IMAGE_NAME);
    // Box and tick both get a central pivot, so giving them the same position lays the tick in the
    // middle of the box.
    mCheckBoxImage->alignPivot();
    mCheckBoxTickImage = addNew<KDImage>(CHECKBOX_TICK_IMAGE_NAME);
    mCheckBoxTickImage->alignPivot();
    mCheckBoxTickImage->setVisible(mToggled);
    addEventListener(TouchEvent::TOUCH, this, &KDCheckBox::onTouch);
}

void KDCheckBox::dispose() {
    mOnSelected = nullptr;
    mOnUnselected = nullptr;
    Component::dispose();
}

void KDCheckBox::setToggled(bool forceOn, bool forceOff) {
    const bool forced = forceOn || forceOff;
    // Without flags the state flips. A forced call sets it whatever it was, and forceOff wins if
    // both flags are given.
    mToggled = forced ? !forceOff : !mToggled;
    (mToggled ? mOnSelected : mOnUnselected)();
    mCheckBoxTickImage->setVisible(mToggled);
    if (!forced) SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);
}

void KDCheckBox::setEnabled(bool enabled) {
    mEnabled = enabled;
    setAlpha(enabledAlpha(enabled));
}

void KDCheckBox::onTouch(TouchEvent& event) {
    if (mEnabled && event.isSingleTap(this)) setToggled();
}

}  // namespace brackmoor
