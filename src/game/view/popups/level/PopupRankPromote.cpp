/*
 * Plays a promotion as a chain of animations and then leads on to the level results. setupPopup
 * stores the rank and queues its pictures; createUI builds the parts, hidden or not yet on stage.
 * Each step of the reveal starts the next from its end callback: the panel rises, then come halo,
 * insignia, ribbon and message. Taps count only from the last step on, and a tap closes the popup
 * and opens the results.
 */
#include "game/view/popups/level/PopupRankPromote.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/RankDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

constexpr const char* HALO = "portrait_promotion";
constexpr const char* RIBBON = "ribbon_plate";
constexpr std::array POPUP_TEXTURES{HALO, RIBBON};

// At 60 frames a second this makes 0.6 radians a second, so a full turn takes about 10.5 seconds.
constexpr double HALO_RADIANS_PER_FRAME = 0.01;
constexpr double RISE_SECONDS = 0.5;
constexpr double HALO_SECONDS = 0.5;
constexpr double INSIGNIA_SECONDS = 1;
constexpr double RIBBON_SECONDS = 0.5;
constexpr double MESSAGE_SECONDS = 1;

}  // namespace

void PopupRankPromote::setupPopup(const RankDef& rank, DefRef<LevelDef> levelWon) {
    // Both are stored before the load starts, because setResourcesToLoad reads the image name from
    // the rank and returns at once without one.
    mRankDef = rank;
    mLevelDef = levelWon;
    setResourcesToLoad();
}

void PopupRankPromote::setResourcesToLoad() {
    if (!mRankDef) return;
    const auto screen = InstanceMng::getCurrentScreen();
    // The loop variable is a std::string so that the folder can be joined to it with +, which two
    // C strings don't allow.
    for (const std::string name : POPUP_TEXTURES) screen->addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    screen->addResourceToLoad("portraits/" + mRankDef->getBGXLImageName(), Screen::TYPE_TEXTURE_PNG);
    PopupStandard::setResourcesToLoad();
}

// Building

void PopupRankPromote::createUI() {
    PopupStandard::createUI();
    mHalo = addAtCentre(HALO);
    mInsignia = addAtCentre(mRankDef->getBGXLImageName());
    // The ribbon lies 60% down the halo. A halo 300 high in the middle of a box 400 high has its
    // top at 50, so the ribbon goes to 50 + 180 = 230.
    mRibbonY = mHalo->getBounds().y + mHalo->getHeight() * 0.6;
    createRibbon();
    createMessage();

    mBox->addEventListener(TouchEvent::TOUCH, this, &PopupRankPromote::onPanelTouch);
    addEventListener(Event::ENTER_FRAME, this, &PopupRankPromote::turnHalo);
}

// With the pivot in the middle, the position is the picture's centre, and scaling and turning keep
// it in place. The picture starts transparent, and it ignores touches so that taps reach the
// panel.
Ref<KDImage> PopupRankPromote::addAtCentre(std::string_view textureName) {
    auto image = addNew<KDImage>(textureName);
    image->alignPivot();
    image->setPosition(mBox->getWidth() / 2, mBox->getHeight() / 2);
    image->setAlpha(0);
    image->setTouchable(false);
    return image;
}

void PopupRankPromote::createRibbon() {
    const auto cloth = make<KDImage>(RIBBON);
    const auto name = make<KDTextfield>(cloth->getWidth() / 2.5, cloth->getHeight() * 0.6, mRankDef->getName(), WHITE,
                                        KDResourceMng::FONT_STD_TITLE_SIZE * 2);
    name->setPosition(centred(cloth->getWidth(), name->getWidth()), cloth->getHeight() * 0.3);

    // The ribbon is only made here and joins the stage in showRibbon. Its width and height are
    // needed earlier, by createMessage, so it must be built first.
    mRibbon = make<Component>();
    mRibbon->addChild(cloth);
    mRibbon->addChild(name);
    mRibbon->setTouchable(false);
    mRibbon->setX(centred(mBox->getWidth(), cloth->getWidth()));
}

void PopupRankPromote::createMessage() {
    mInfoTextfield = addNew<KDTextfield>(mRibbon->getWidth(), mRibbon->getHeight() * 1.5,
                                         TextManager::replaceParameters("TID_RANK_PROMOTED", {mRankDef->getName()}),
                                         WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mInfoTextfield->setPosition(mRibbon->getX(), mRibbonY + mRibbon->getHeight());
    mInfoTextfield->setAlpha(0);
}

void PopupRankPromote::turnHalo() {
    // Runs from createUI on, so the halo is already turning when it fades in.
    mHalo->setRotation(mHalo->getRotation() + HALO_RADIANS_PER_FRAME);
}

// The reveal

void PopupRankPromote::performOpeningTransition(std::optional<KDCoordinate>) {
    // The panel starts just below the stage and rises by its own height: with a stage 800 high and
    // a box of 300, y goes from 800 to 500. The destination passed in is ignored.
    setPosition(centred(stageWidth(), mBox->getWidth()), stageHeight());
    SpecialFX::createTransition(this, {getX(), stageHeight() - mBox->getHeight()}, RISE_SECONDS, 0,
                                {this, &PopupRankPromote::onPopupOpenTransitionOver}, Ease::BackOut);
}

void PopupRankPromote::onPopupOpenTransitionOver() {
    SpecialFX::tweenToAlpha(mHalo, ALPHA_SHOWN, HALO_SECONDS, SpecialFX::ONCE, {this, &PopupRankPromote::showInsignia});
}

void PopupRankPromote::showInsignia() {
    // The insignia shrinks from double size while it fades in. Both take the same time, and only
    // the fade carries the callback to the next step.
    mInsignia->setScale(2);
    SpecialFX::createZoomTransition(mInsignia, 1, INSIGNIA_SECONDS);
    SpecialFX::tweenToAlpha(mInsignia, ALPHA_SHOWN, INSIGNIA_SECONDS, SpecialFX::ONCE,
                            {this, &PopupRankPromote::showRibbon});
}

void PopupRankPromote::showRibbon() {
    // This y is relative to the popup, which itself sits lower on the stage, so the ribbon starts
    // well out of sight.
    mRibbon->setY(stageHeight());
    addChild(mRibbon);
    SpecialFX::createTransition(mRibbon, {mRibbon->getX(), mRibbonY}, RIBBON_SECONDS, 0,
                                {this, &PopupRankPromote::showMessage}, Ease::BackInOut);
}

void PopupRankPromote::showMessage() {
    addChild(mInfoTextfield);
    SpecialFX::tweenToAlpha(mInfoTextfield, ALPHA_SHOWN, MESSAGE_SECONDS, SpecialFX::ONCE);
    // Set when the message begins to fade in, so a tap can close the popup before the text is
    // fully visible.
    mIntroAnimsOver = true;
}

// Leaving

void PopupRankPromote::onPanelTouch(TouchEvent& event) {
    if (!mIntroAnimsOver || !event.getTouch(mBox, TouchPhase::Ended)) return;
    // The listeners go before the closing starts, so a second tap can't close the popup twice.
    mBox->removeEventListeners();
    closePopup({this, &PopupRankPromote::showResults});
}

KDCoordinate PopupRankPromote::getClosingPopupCoords() const {
    // The popup leaves the way it came, down past the foot of the stage.
    return {getX(), stageHeight()};
}

void PopupRankPromote::showResults() {
    // No results are opened if the battle engine is gone by the time the popup has closed.
    if (const auto engine = InstanceMng::getBattleEngine()) {
        InstanceMng::getPopupMng()->openLevelCompletedPopup(mLevelDef, engine->getCurrentTurnId(), /*isNewLevel=*/true);
    }
}

void PopupRankPromote::removeFromStage() {
    disposeAll(mHalo, mInsignia, mRibbon);
    for (const char* name : POPUP_TEXTURES) Root::assets()->removeTexture(name);
    Root::assets()->removeTexture(mRankDef->getBGXLImageName());
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::RANK_PROMOTE_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
