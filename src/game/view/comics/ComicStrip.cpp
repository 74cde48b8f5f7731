/*
 * Runs one comic panel through its turn by chaining delayed calls and tweens. show() builds it and
 * leaves it dimmed; activate() starts the turn, which leads through onZoomedIn(), where the sound
 * plays, to moveOn(), which asks the comic manager for the next strip. A background panel skips
 * the zoom in, and a foreground panel with an effect skips the zoom back. reset() cuts the chain
 * and restores the resting look, so each new step has to be a delayed call or tween that it can
 * kill.
 */
#include "game/view/comics/ComicStrip.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/ComicMng.h"
#include "game/controller/SoundManager.h"
#include "game/model/rules/ComicStripDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr double WAITING_ALPHA = 0.2;
constexpr double PAUSE_SECONDS = 1;  // before a panel shows, and again before it starts its turn
constexpr double DIM_IN_SECONDS = 1;
constexpr double LIGHT_UP_SECONDS = 0.5;
constexpr double ZOOM_IN_SECONDS = 0.75;
constexpr double ZOOM_BACK_SECONDS = 0.5;

double percentOf(double whole, int percent) {
    return whole * percent / 100;
}

// Starts at full alpha and fades over three seconds, after which the image disposes itself.
void flashOnce(const Ref<KDImage>& image) {
    constexpr double FADE_SECONDS = 3;
    image->setAlpha(ALPHA_SHOWN);
    SpecialFX::tweenToAlpha(image, 0, FADE_SECONDS, SpecialFX::ONCE, {image, &KDImage::dispose});
}

}  // namespace

void ComicStrip::dispose() {
    // The pending calls hold the next steps of the turn, which must not run on a disposed panel.
    Tweens::killDelayedCallsOf(*this);
    Component::dispose();
}

bool ComicStrip::rotates() const {
    return mDef->getFX() == "rotate";
}

bool ComicStrip::hasEffect() const {
    return !mDef->getFX().empty();
}

std::string ComicStrip::getSoundName() const {
    // The sound is loaded by its path but played, stopped and removed by the last part:
    // "comic/door" gives "door".
    return split(mDef->getSound(), '/').back();
}

KDCoordinate ComicStrip::getPlaceOnPage() const {
    // A background is centred by its picture's size, so mBG must exist before this is called.
    // Other panels are placed by percentages of the stage.
    const Point corner =
        mDef->getIsBG() ? Point{centred(stageWidth(), mBG->getWidth()), centred(stageHeight(), mBG->getHeight())}
                        : Point{percentOf(stageWidth(), mDef->getPosX()), percentOf(stageHeight(), mDef->getPosY())};
    // The position refers to the pivot, not the corner. On a stage 1000 wide, a panel at 25
    // percent with a pivot of 80 gets x = 250 + 80 = 330. The pivot is added unscaled, so the
    // result fits a panel at scale 1.
    return {corner.x + getPivotX(), corner.y + getPivotY()};
}

void ComicStrip::queueResources(Screen& screen) const {
    if (hasEffect()) screen.addResourceToLoad("comic/" + mDef->getFX(), Screen::TYPE_TEXTURE_PNG);
    screen.addResourceToLoad(mDef->getSound(), Screen::TYPE_AUDIO);
}

void ComicStrip::releaseResources() const {
    Root::assets()->removeTexture(mDef->getFX());
    SoundManager::getInstance().removeSound(getSoundName());
}

void ComicStrip::show(Sprite& page) {
    mBG = addNew<KDImage>(mDef->getBGImageName());
    if (mDef->getHasText()) createCaption();
    addEventListener(TouchEvent::TOUCH, this, &ComicStrip::onTouch);

    // Comes after the children are added, since they give the panel its size, and before the
    // placement, which adds the pivot.
    if (rotates()) alignPivot();
    setPosition(getPlaceOnPage().getX(), getPlaceOnPage().getY());
    setAlpha(ALPHA_HIDDEN);
    page.addChild(this);
    // The panel stays hidden for one second, then takes another to reach its waiting alpha.
    delayedCall(PAUSE_SECONDS, this, &ComicStrip::fadeTo, WAITING_ALPHA, DIM_IN_SECONDS);
}

void ComicStrip::createCaption() {
    const double width = mBG->getWidth();
    const double height = mBG->getHeight();
    const auto caption =
        addNew<KDTextfield>(percentOf(width, mDef->getTextWidth()), percentOf(height, mDef->getTextHeight()),
                            toUpperCase(mDef->getDesc()), BLACK, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    caption->setFontName(KDResourceMng::FONT_STD_COMIC);
    caption->setPosition(percentOf(width, mDef->getTextPosX()), percentOf(height, mDef->getTextPosY()));
}

void ComicStrip::fadeTo(double alpha, double seconds) {
    SpecialFX::tweenToAlpha(this, alpha, seconds, SpecialFX::ONCE);
}

// The panel's turn

void ComicStrip::activate() {
    // Marks that there is a turn for reset() to undo.
    mIsActive = true;
    if (mDef->getIsBG()) {
        delayedCall(PAUSE_SECONDS, this, &ComicStrip::fadeTo, ALPHA_SHOWN, LIGHT_UP_SECONDS);
        // Without a zoom to wait for, the start time decides when the sound and effects begin. It
        // counts from activation, as does the pause before lighting up.
        delayedCall(mDef->getStartTime(), this, &ComicStrip::onZoomedIn);
        return;
    }
    getParent()->addChild(this);
    // A panel with an effect zooms at once; the others wait out the pause first.
    if (hasEffect()) return zoomIn();
    delayedCall(PAUSE_SECONDS, this, &ComicStrip::zoomIn);
}

void ComicStrip::zoomIn() {
    mZoom = SpecialFX::createComicStripZoomTransition(this, mDef->getZoomAmount(), ZOOM_IN_SECONDS, 1,
                                                      {this, &ComicStrip::onZoomedIn});
}

void ComicStrip::onZoomedIn() {
    if (!mDef->getSound().empty()) SoundManager::getInstance().playSound(getSoundName(), SoundManager::TYPE_SFX, 1);
    // Flashes belong to a background whose effect names a picture; "rotate" is a kind of movement
    // instead.
    if (mDef->getIsBG() && hasEffect() && !rotates()) scatterEffectImages();

    // A foreground panel with an effect hands over while still zoomed, and returns to its place
    // only through reset(). A background takes the zoomBack() route like a plain panel.
    const bool staysZoomed = !mDef->getIsBG() && hasEffect();
    delayedCall(mDef->getFadeTime(), this, staysZoomed ? &ComicStrip::moveOn : &ComicStrip::zoomBack);
}

void ComicStrip::zoomBack() {
    mZoom = SpecialFX::createComicStripZoomTransition(this, 1, ZOOM_BACK_SECONDS, 1, {this, &ComicStrip::moveOn});
}

// Gunfire on the horizon: about one flash a second.
void ComicStrip::scatterEffectImages() {
    constexpr int FLASHES = 3;
    const int spread = static_cast<int>(stageWidth() / 4);
    for (int flash = 0; flash < FLASHES; ++flash) {
        const auto image = make<KDImage>(mDef->getFX());
        // Shifts each picture sideways by up to a quarter of the stage width either way.
        image->setX(Utils::randomInt(-spread, spread));
        // Invisible until flashOnce() raises the alpha, though already on the page.
        image->setAlpha(0);
        image->setTouchable(false);
        getParent()->addChild(image);
        // The loop index spaces the flashes out: their delays start from 0, 1 and 2 seconds, each
        // with a random part added.
        delayedCall(flash + Utils::randomNumber(), image, &flashOnce, image);
        mLastEffectImage = image;
    }
}

void ComicStrip::moveOn() {
    InstanceMng::getComicsMng()->activateNextStrip();
}

void ComicStrip::reset() {
    // Only an activated panel is reset, and only once per turn; further calls return here and
    // leave the panel as it is.
    if (!std::exchange(mIsActive, false)) return;

    Tweens::killDelayedCallsOf(*this);
    // The zoom must end before scale and position are restored, or it would go on changing them.
    if (mZoom) mZoom->kill();
    if (mLastEffectImage) mLastEffectImage->dispose();
    Tweens::to(this, 0, {{Prop::ALPHA, ALPHA_SHOWN}});  // takes over from a fade, and lets a spin finish
    // Back to scale 1 first, the scale for which getPlaceOnPage() is right.
    setScale(1);
    setPosition(getPlaceOnPage().getX(), getPlaceOnPage().getY());
}

void ComicStrip::fade(double seconds) {
    SoundManager::getInstance().stopSound(getSoundName());
    fadeTo(ALPHA_HIDDEN, seconds);
}

void ComicStrip::onTouch(TouchEvent& event) {
    // A tap takes the same way out as the end of the turn, provided the manager allows skipping.
    if (event.isSingleTap(this) && InstanceMng::getComicsMng()->isComicSkippable()) moveOn();
}

}  // namespace brackmoor
