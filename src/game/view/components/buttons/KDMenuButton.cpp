/*
 * Builds a button from three siblings: a KDButton without text, a text field and an optional icon.
 * The KDButton keeps the enabled state and answers the trigger, while this class makes the text
 * and icon follow its look. Whatever changes the icon calls placeText afterwards, as the text's
 * place depends on the icon's width.
 */
#include "game/view/components/buttons/KDMenuButton.h"

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

KDMenuButton::KDMenuButton(const std::string& upTextureName, const std::string& text,
                           const Callback<Event&>& onTriggered, const std::string& iconTextureName) {
    // Made before the rest because the text's width depends on it, but added last so that it lies
    // on top of the button.
    if (!iconTextureName.empty()) mExtraLeftImage = make<KDImage>(iconTextureName);

    mButton = addNew<KDButton>(Root::assets()->getTexture(upTextureName), "", nullptr, true);
    mButton->addEventListener(Event::TRIGGERED, onTriggered);
    // KDButton is placed by its centre, so half its size puts its top left corner at 0, 0.
    mButton->setPosition(mButton->getWidth() / 2, mButton->getHeight() / 2);

    // With a button 300 wide and an icon 60 wide, 240 is left and the field takes 85 percent of
    // it, 204.
    const double textWidth = mButton->getWidth() - (mExtraLeftImage ? mExtraLeftImage->getWidth() : 0);
    mTextfield = addNew<KDTextfield>(textWidth * 0.85, mButton->getHeight() / 1.8, text, WHITE,
                                     KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mTextfield->alignPivot();
    placeText();

    if (mExtraLeftImage) {
        mExtraLeftImage->setTouchable(false);
        mExtraLeftImage->alignPivot();
        mExtraLeftImage->setPosition(mExtraLeftImage->getWidth() / 2, getHeight() / 2);
        addChild(mExtraLeftImage);
    }
    // Comes after all children are added, because the size depends on them.
    setPivot(getWidth() / 2, getHeight() / 2);
    addEventListener(TouchEvent::TOUCH, this, &KDMenuButton::onTouch);
}

void KDMenuButton::dispose() {
    unload();
    Component::dispose();
}

// Also the first step of dispose. The shimmer and the spin have to end here, as both would
// otherwise go on by themselves.
void KDMenuButton::unload() {
    mButton->resetShimmerFX();
    Tweens::killTweensOf(mExtraLeftImage);
    removeFromParent();
}

// The text's centre moves right by half the icon: for a button 300 wide and an icon 60 wide, from
// 150 to 180.
void KDMenuButton::placeText() {
    mTextfield->setPosition(mButton->getX() + (mExtraLeftImage ? mExtraLeftImage->getWidth() / 2 : 0), mButton->getY());
}

void KDMenuButton::setEnabled(bool enabled) {
    mButton->setEnabled(enabled);
    mTextfield->setAlpha(enabledAlpha(enabled));
    if (mExtraLeftImage) mExtraLeftImage->setAlpha(enabledAlpha(enabled));
}

void KDMenuButton::updateText(const std::string& text) {
    mTextfield->setText(text);
}

// Called without arguments, this still turns the text white.
void KDMenuButton::setFontProperties(const std::string& fontName, double size, Rgb color) {
    if (!fontName.empty()) mTextfield->setFontName(fontName);
    if (size != 0) mTextfield->setFontSize(size);
    setFontColor(color);
}

void KDMenuButton::setFontColor(Rgb color) {
    mTextfield->setColor(color);
}

void KDMenuButton::changeExtraLeftImageTexture(const Ref<Texture>& texture) {
    if (!mExtraLeftImage) return;
    mExtraLeftImage->setTexture(texture);
    // Only the place is worked out again; the field keeps the width that the constructor gave it.
    placeText();
}

void KDMenuButton::removeExtraLeftImage() {
    // The spin has to stop before the icon it turns is disposed of.
    Tweens::killTweensOf(mExtraLeftImage);
    disposeAll(mExtraLeftImage);
    placeText();
}

void KDMenuButton::startLeftTextureRotation() {
    constexpr double SECONDS_PER_TURN = 5;
    // A spin that is already running is left alone, so repeated calls do not pile up tweens.
    if (!Tweens::isTweening(mExtraLeftImage)) SpecialFX::tweenRotate(mExtraLeftImage, SECONDS_PER_TURN);
}

void KDMenuButton::stopLeftTextureRotation() {
    if (!mExtraLeftImage) return;
    Tweens::killTweensOf(mExtraLeftImage);
    // The spin may stop at any angle, so the icon is set upright again.
    mExtraLeftImage->setRotation(0);
}

// The inner button swells through its own listener. The text and icon are not its children, so
// they are given the same scale here.
void KDMenuButton::onTouch(TouchEvent& event) {
    if (!mButton->isEnabled()) return;
    const double scale = hoverScale(event.isHovering(this));
    mTextfield->setScale(scale);
    if (mExtraLeftImage) mExtraLeftImage->setScale(scale);
}

}  // namespace brackmoor
