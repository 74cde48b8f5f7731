/*
 * Shows the owner's lives on an icon, with the time until the next life beside them, and opens the
 * lives popup on a tap. Both texts are pulled from the user data when an update method is called.
 * updateTimeLeftTextfield is the one to call again and again, as it also refreshes the number when
 * the lives have changed.
 */
#include "game/view/components/indicators/KDLivesVisor.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double ICON_LEFT = 2;
// The two texts, as shares of the background. The number lies on the icon, and the time takes the rest.
constexpr double LIVES_LEFT_SHARE = 0.07;
constexpr double LIVES_WIDTH_SHARE = 1 / 2.65;
// The width is shared by both texts, while the height is for the time alone.
constexpr Point TEXTS_SHARE = {0.95, 0.7};
/// From the number's left edge to the time's, in widths of the number.
constexpr double TIME_OFFSET = 1.04;
constexpr double TIME_DROP = 3;

// No value means that the owner is not known, which the callers must tell apart from an owner with
// 0 lives.
std::optional<int> ownerLives() {
    const auto manager = InstanceMng::getUserDataMng();
    if (!manager || !manager->getOwnerUserData()) return std::nullopt;
    return manager->getOwnerUserData()->getLives();
}

// While assets are loading, the popup is put off by a tenth of a second.
void openLivesPopup() {
    constexpr double WAIT_FOR_ASSETS_SECONDS = 0.1;
    if (!Root::assets()->isLoading()) return InstanceMng::getPopupMng()->openLivesPopup();
    delayedCall(WAIT_FOR_ASSETS_SECONDS, InstanceMng::getPopupMng(), &KDPopupMng::openLivesPopup);
}

}  // namespace

KDLivesVisor::KDLivesVisor(Rgb fontColor) {
    const auto background = addNew<KDImage>(BG_NAME);
    const double width = background->getWidth();
    const double height = background->getHeight();

    const auto icon = addNew<KDImage>(LIVES_IMG_NAME);
    icon->setPosition(ICON_LEFT, centred(height, icon->getHeight()));

    mLivesTextfield = addNew<KDTextfield>(width * LIVES_WIDTH_SHARE, height, "", fontColor);
    mLivesTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
    mLivesTextfield->setX(width * LIVES_LEFT_SHARE);
    updateLivesAmount();

    const double livesWidth = mLivesTextfield->getWidth();
    // On a background 265 wide the number takes 100, and the time gets 265 * 0.95 - 100 = 151.75.
    mTimeLeftTextfield = addNew<KDTextfield>(width * TEXTS_SHARE.x - livesWidth, height * TEXTS_SHARE.y, "", fontColor,
                                             KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mTimeLeftTextfield->setAutoScale(false);
    mTimeLeftTextfield->setHAlign(HAlign::Left);
    // In the same example the number starts at 18.55 and the time at 18.55 + 104 = 122.55, a
    // little past the number's right edge.
    mTimeLeftTextfield->setPosition(mLivesTextfield->getX() + livesWidth * TIME_OFFSET,
                                    centred(height, mTimeLeftTextfield->getHeight()) + TIME_DROP);

    // Both texts and the icon must be in place first, as the pivot comes from the whole size.
    alignPivot();
    addEventListener(TouchEvent::TOUCH, this, &KDLivesVisor::onTouch);
}

void KDLivesVisor::updateLivesAmount() {
    const auto lives = ownerLives();
    mLivesTextfield->setText(lives ? std::to_string(*lives) : "?");
}

// Below the default number of lives the time is written on every call, since it runs on. At or
// above it the text for full lives is written only when the number has just changed: with a
// default of 5, going from 4 to 5 writes it once, and later calls at 5 leave it alone.
void KDLivesVisor::updateTimeLeftTextfield() {
    const auto manager = InstanceMng::getUserDataMng();
    // An unknown owner counts as 0 lives here, though updateLivesAmount still shows a question
    // mark.
    const int lives = ownerLives().value_or(0);
    // Stores the new number and compares it with the old one in a single step, so a change is
    // reported only once.
    const bool changed = std::exchange(mOldLivesAmount, lives) != lives;

    if (manager && lives < manager->getDefaultLives()) {
        mTimeLeftTextfield->setText(manager->getTimeLeftToGainLifeText());
    } else if (changed) {
        mTimeLeftTextfield->setText(TextManager::getText("TID_LIFE_FULL"));
    }
    if (changed) updateLivesAmount();
}

void KDLivesVisor::onTouch(TouchEvent& event) {
    if (event.isSingleTap(this)) openLivesPopup();
    setScale(hoverScale(event.isHovering(this)));
}

}  // namespace brackmoor
