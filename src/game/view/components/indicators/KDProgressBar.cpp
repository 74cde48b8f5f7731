/*
 * Turns a value into a frame of a clip and, if a number is wanted, into text over it. The clip's
 * frame count decides how finely the value is shown.
 */
#include "game/view/components/indicators/KDProgressBar.h"

#include <algorithm>

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDTextfield.h"
#include "platform/display/Clip.h"

namespace brackmoor {

KDProgressBar::KDProgressBar(int maximum, std::string_view framePrefix, bool showNumber)
    : mAnimMC(addNew<Clip>(Root::assets()->getTextures(framePrefix))), mMax(maximum) {
    if (!showNumber) return;
    mBarTextfield = addNew<KDTextfield>(mAnimMC->getWidth(), mAnimMC->getHeight() * 0.95, "0");
    mBarTextfield->setY(centred(mAnimMC->getHeight(), mBarTextfield->getHeight()));
}

void KDProgressBar::dispose() {
    mAnimMC.reset();
    mBarTextfield.reset();
    Component::dispose();
}

void KDProgressBar::setValue(int value) {
    // After dispose the clip is gone, so a late call changes nothing.
    if (!mAnimMC) return;
    mCurrentRealValue = value;

    const int percent = mMax > 0 ? static_cast<int>(std::clamp(value, 0, mMax) * 100.0 / mMax) : 0;
    // With a maximum of 40, a value of 30 is 75 percent: index 74 of 100 frames, or 37 - 1 = 36 of
    // 50. The lower bound in the next line keeps 0 from giving index -1.
    const int framesFilled = mAnimMC->getNumFrames() == 100 ? percent : percent / 2;
    mAnimMC->setCurrentFrame(std::max(framesFilled - 1, 0));
    if (mBarTextfield) mBarTextfield->setText(std::to_string(value));
}

void KDProgressBar::setValueAnimated(int value, double duration, Callback<> onComplete, Callback<int> onUpdate) {
    SpecialFX::createKDProgressBarTransition(this, value, duration, std::move(onComplete), std::move(onUpdate));
}

}  // namespace brackmoor
