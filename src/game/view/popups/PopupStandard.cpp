/*
 * Furnishes the panel with an accept button, an optional close button and one text, and turns a
 * press on either button into closePopup(). createUI() builds them in a fixed order, since the
 * text field takes its height from the accept button. A text may come before or after the
 * building, as mText keeps it until there is a field. Closing disposes these parts and clears the
 * text, so the next opening builds them anew.
 */
#include "game/view/popups/PopupStandard.h"

#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

constexpr double TEXT_WIDTH_SHARE = 0.8;
constexpr double TEXT_TOP_SHARE = 0.085;
/// What the text leaves free of the panel's height, in heights of the accept button.
constexpr double ACCEPT_BUTTON_ROOM = 1.3;

}  // namespace

void PopupStandard::dispose() {
    disposeAll(mAcceptButton, mCloseButton, mInfoTextfield, mBox);
    Popup::dispose();
}

void PopupStandard::setResourcesToLoad() {
    // The standard panel skips the screen's loader and its loading icon, so the popup is built
    // before this call returns.
    if (mBGName == Constants::STD_POPUP_BG_NAME) return notifyAssetsLoaded();
    Popup::setResourcesToLoad();
}

void PopupStandard::createUI() {
    Popup::createUI();
    setupAcceptButton(TextManager::getText("TID_GEN_BUTTON_OK"));
    setupCloseButton();
    // Comes last because setMainFieldText() makes no field until the accept button exists.
    if (!mText.empty()) setMainFieldText(mText);
}

void PopupStandard::setupAcceptButton(const std::string& label, const std::string& upTextureName,
                                      const std::string& downTextureName) {
    // A button that is already there keeps its label and pictures; a subclass that wants another
    // label changes it afterwards.
    if (mAcceptButton) return;
    const auto texture = [](const std::string& name, const char* standard) {
        return Root::assets()->getTexture(name.empty() ? standard : name);
    };
    mAcceptButton = addNew<KDButton>(texture(upTextureName, Constants::ACCEPT_BUTTON_UP_NAME), label,
                                     texture(downTextureName, Constants::ACCEPT_BUTTON_DOWN_NAME));
    // Placed by its centre: on a panel 400 high a button 60 high gets y = 370, so its lower edge
    // meets the panel's.
    mAcceptButton->setPosition(mBox->getWidth() / 2, mBox->getHeight() - mAcceptButton->getHeight() / 2);
    mAcceptButton->setFont(KDResourceMng::FONT_STD_GOLD, KDResourceMng::FONT_STD_TITLE_SIZE);
}

void PopupStandard::setupCloseButton() {
    if (!mCloseButtonActive) return;
    mCloseButton = make<KDButton>(Root::assets()->getTexture(Constants::CLOSE_BUTTON_UP_NAME), "",
                                  Root::assets()->getTexture(Constants::CLOSE_BUTTON_DOWN_NAME));
    // The popup's width is read before the button is added, so the button cannot affect the width
    // it is placed by.
    mCloseButton->setPosition(getWidth() - mCloseButton->getWidth() / 2, mCloseButton->getHeight() / 2);
    addChild(mCloseButton);
}

void PopupStandard::createFields() {
    if (mInfoTextfield) return;
    // With a panel 400 high and an accept button 60 high the field gets 400 - 60 * 1.3 = 322;
    // without the button it gets half the panel, 200.
    const double height =
        mAcceptButton ? mBox->getHeight() - mAcceptButton->getHeight() * ACCEPT_BUTTON_ROOM : mBox->getHeight() / 2;
    mInfoTextfield = addNew<KDTextfield>(std::floor(mBox->getWidth() * TEXT_WIDTH_SHARE), std::floor(height), "", WHITE,
                                         KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mInfoTextfield->setPosition(centred(mBox->getWidth(), mInfoTextfield->getWidth()),
                                mBox->getHeight() * TEXT_TOP_SHARE);
}

void PopupStandard::setMainFieldText(const std::string& text) {
    mText = text;
    // If any of these conditions fails, the text is only remembered. Once the field exists, an
    // empty text clears it.
    if (!mInfoTextfield && mFullyLoaded && !mText.empty() && mAcceptButton) createFields();
    if (mInfoTextfield) mInfoTextfield->setText(mText);
}

void PopupStandard::addButtonsEventListeners() {
    // The pointer names this class, but the handler is virtual, so a subclass's override is the
    // one that runs. Removal must name the same pointer.
    if (mAcceptButton) mAcceptButton->addEventListener(Event::TRIGGERED, this, &PopupStandard::onAccept);
    if (mCloseButton) mCloseButton->addEventListener(Event::TRIGGERED, this, &PopupStandard::onClose);
}

void PopupStandard::removeButtonsEventListeners() {
    if (mAcceptButton) mAcceptButton->removeEventListener(Event::TRIGGERED, this, &PopupStandard::onAccept);
    if (mCloseButton) mCloseButton->removeEventListener(Event::TRIGGERED, this, &PopupStandard::onClose);
}

void PopupStandard::onAccept(Event& event) {
    event.stopImmediatePropagation();
    closePopup();
}

void PopupStandard::onClose(Event& event) {
    event.stopImmediatePropagation();
    closePopup();
}

// Brings the close button in front of whatever a subclass has added since.
void PopupStandard::onPopupOpenTransitionOver() {
    if (!mClosed && mCloseButton) addChild(mCloseButton);
}

void PopupStandard::removeFromStage() {
    disposeAll(mAcceptButton, mCloseButton, mInfoTextfield);
    mText.clear();
    // The key goes before the base step, which may bring up the next popup and could otherwise
    // meet this one under the same name.
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::STANDARD_POPUP_NAME);
    Popup::removeFromStage();
}

// Does nothing before the button is built, and the wish is not remembered for a button built
// later.
void PopupStandard::enableCloseButton(bool enabled) {
    if (mCloseButton) mCloseButton->setEnabled(enabled);
}

void PopupStandard::enableAcceptButton(bool enabled) {
    if (mAcceptButton) mAcceptButton->setEnabled(enabled);
}

}  // namespace brackmoor
