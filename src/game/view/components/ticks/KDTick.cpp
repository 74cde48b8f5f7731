/*
 * Builds a box and a label through virtual steps that subclasses replace, then switches the box's
 * texture as the state changes. The label exists only after init, so the text and font setters
 * must not be called before it.
 */
#include "game/view/components/ticks/KDTick.h"

#include "game/Main.h"
#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

const char* tickImageName(bool checked) {
    return checked ? "checkbox_on" : "checkbox_off";
}

}  // namespace

KDTick::KDTick(std::string label, bool interactive, bool checked, bool isInfo)
    : mLabel(std::move(label)), mChecked(checked), mIsInfo(isInfo) {
    setTouchable(interactive);
}

void KDTick::init() {
    // The order matters: the box and label may be placed by the background, and the label is also
    // sized by the box.
    createBG();
    createTickImage(mChecked);
    createLabel(mLabel);
    setChecked(mChecked);
    addEventListener(TouchEvent::TOUCH, this, &KDTick::onTouch);
}

void KDTick::createTickImage(bool checked) {
    mTickImage = addNew<KDImage>(tickImageName(checked));
}

void KDTick::createLabel(const std::string& text) {
    constexpr double GAP = 2;
    constexpr double USUAL_BOX_WIDTH = 30;
    const int fontSize = KDResourceMng::FONT_STD_SMALL_SIZE;
    // A subclass may make no box. The label's width then comes from a usual box width, its height
    // from the font size, and it stays at the left edge.
    const double boxWidth = mTickImage ? mTickImage->getWidth() : USUAL_BOX_WIDTH * Main::smScaleFactor;
    const double height = mTickImage ? mTickImage->getHeight() * 1.5 : fontSize * 1.05;

    mLabelTextfield = addNew<KDTextfield>(boxWidth * (mIsInfo ? 18 : 10), height, text, WHITE, fontSize);
    mLabelTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);
    mLabelTextfield->setHAlign(HAlign::Left);
    mLabelTextfield->setAutoSize(AutoSize::Horizontal);
    if (mTickImage) mLabelTextfield->setPosition(boxWidth + GAP, centred(mTickImage->getHeight(), height));
}

void KDTick::changeLabelFontName(const std::string& fontName, Rgb color) {
    mLabelTextfield->setFontName(fontName);
    mLabelTextfield->setColor(color);
}

void KDTick::setText(const std::string& text) {
    mLabelTextfield->setText(toUpperCase(text));
}

void KDTick::setChecked(bool checked) {
    // An info tick keeps the texture that createTickImage chose, since neither taps nor callers
    // get past this line.
    if (mIsInfo) return;
    mChecked = checked;
    if (mTickImage) mTickImage->setTexture(Root::assets()->getTexture(tickImageName(checked)));
}

void KDTick::onTouch(TouchEvent& event) {
    if (event.isSingleTap(this)) setChecked(!mChecked);
}

}  // namespace brackmoor
