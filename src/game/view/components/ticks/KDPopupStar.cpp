/*
 * Draws the unlit star and, on the first call to turnOnStar, centres a lit one of the same scale
 * over it and plays the sound. The lit image doubles as the flag that makes later calls do
 * nothing.
 */
#include "game/view/components/ticks/KDPopupStar.h"

#include "game/Constants.h"
#include "game/controller/SoundManager.h"
#include "game/view/components/KDImage.h"

namespace brackmoor {

KDPopupStar::KDPopupStar(double scale) : mBGImage(addNew<KDImage>("star_XL_off")) {
    mBGImage->setScale(scale);
}

void KDPopupStar::turnOnStar() {
    if (mCompletedImage) return;
    mCompletedImage = addNew<KDImage>("star_XL_on");
    mCompletedImage->setScale(mBGImage->getScaleX());
    mCompletedImage->setPosition(centred(mBGImage->getWidth(), mCompletedImage->getWidth()),
                                 centred(mBGImage->getHeight(), mCompletedImage->getHeight()));
    SoundManager::getInstance().playSound(Constants::SOUND_STAR_UNLOCKED, SoundManager::TYPE_SFX);
}

}  // namespace brackmoor
