/*
 * Greets a player on reaching a milestone, records that it was shown, and sends them to a matching
 * screen. The base class does the common work with three values from its subclass: the popup's
 * key, the setter of its flag, and the event to send. The flag is set when the opening transition
 * ends; accepting stores the screen change as the function to run on closing. The subclasses add
 * their look and the button's label, and the one for a full deck also loads and removes its own
 * pictures.
 */
#include "game/view/popups/milestones/PopupMilestone.h"

#include <array>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

constexpr const char* BAND = "socket_30_cards";
constexpr const char* PLATE = "plate_achievement";
constexpr const char* DECK_BUILDER_BADGE = "deckbuilder_icon_large";
constexpr const char* PVP_BADGE = "pvp_large_icon";
// One list serves both loading and removal, so a picture added here is covered by both.
constexpr std::array BAND_PICTURES{BAND, PLATE, DECK_BUILDER_BADGE, PVP_BADGE};

}  // namespace

void PopupMilestone::onPopupOpenTransitionOver() {
    // A popup closed before it has slid in does not count as shown, so the flag stays as it was.
    if (mClosed) return;
    const auto userData = InstanceMng::getUserDataMng();
    // mMarkShown is a pointer to a member function, so it has to be called on an object, here the
    // owner's data.
    std::invoke(mMarkShown, *userData->getOwnerUserData(), true);
    userData->updateFlags();
    PopupStandard::onPopupOpenTransitionOver();
}

void PopupMilestone::onAccept(Event& event) {
    PopupStandard::onAccept(event);
    // Stored after the base call, so this function replaces one the base may have set. The screen
    // change itself is left for later.
    mOnClosedFunction = {this, &PopupMilestone::goToDestination};
}

// The switch comes before a second milestone has had time to open; that one waits for the next visit to the map.
void PopupMilestone::goToDestination() {
    InstanceMng::getCurrentScreen()->dispatchEventWith(mDestination, true);
}

void PopupMilestone::removeFromStage() {
    // The key is held as a plain pointer and the destination as a string_view, so a subclass must
    // pass strings that outlive the popup.
    InstanceMng::getPopupMng()->removePopup(mCatalogKey);
    PopupStandard::removeFromStage();
}

// A full deck

Popup30CardsAchieved::Popup30CardsAchieved()
    : PopupMilestone(KDPopupMng::MIN_CARDS_ACHIEVED_POPUP_NAME, &UserData::set30CardsPopupShown,
                     Navigation::GO_TO_DECK_BUILDER) {}

void Popup30CardsAchieved::setResourcesToLoad() {
    for (const std::string name : BAND_PICTURES)
        InstanceMng::getCurrentScreen()->addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    PopupMilestone::setResourcesToLoad();
}

void Popup30CardsAchieved::createUI() {
    PopupMilestone::createUI();
    // addBand returns the lower edge of the first band, which is the top of the second. With a box
    // 600 high and bands of 250, they start at 15 and 265 and end at 515.
    const double middle =
        addBand(mBox->getHeight() * 0.025, DECK_BUILDER_BADGE, "TID_GEN_DECK_CREATION", "TID_GEN_DC_UNLOCKED");
    addBand(middle, PVP_BADGE, "TID_GEN_MENU_PVP", "TID_GEN_PVP_UNLOCKED");
    // Adding the button last puts it above the bands.
    addChild(mAcceptButton);
}

// The band's parts are not its children but are added beside it, so each position includes the
// band's own x or top. In a band 100 high the title covers 14 to 37 and the description 41 to 86.
// The texts start at 32% of the width and take 62%, which leaves 6% on the right.
double Popup30CardsAchieved::addBand(double top, const char* badgeName, const char* titleId,
                                     const char* descriptionId) {
    const auto band = addNew<KDImage>(BAND);
    const double height = band->getHeight();
    band->setPosition(centred(mBox->getWidth(), band->getWidth()), top);
    addPlate(band->getX() + mBox->getWidth() * 0.04, top + height / 2, badgeName);

    const double textLeft = band->getX() + band->getWidth() * 0.32;
    const double textWidth = band->getWidth() * 0.62;
    const auto title = addNew<KDTextfield>(textWidth, height * 0.23, TextManager::getText(titleId));
    title->setHAlign(HAlign::Left);
    title->setPosition(textLeft, top + height * 0.14);

    const auto description = addNew<KDTextfield>(textWidth, height * 0.45, TextManager::getText(descriptionId), WHITE,
                                                 KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    description->setHAlign(HAlign::Left);
    description->setPosition(textLeft, top + height * 0.41);
    return top + height;
}

void Popup30CardsAchieved::addPlate(double left, double centreY, const char* badgeName) {
    const auto plate = addNew<KDImage>(PLATE);
    const double width = plate->getWidth();
    const double height = plate->getHeight();
    // centreY is the middle of the band, so the plate moves up by half its height. A plate 100
    // high centred on 140 starts at 90, with its badge at 100 and its label at 160.
    plate->setPosition(left, centreY - height / 2);

    const auto badge = addNew<KDImage>(badgeName);
    badge->setPosition(left + centred(width, badge->getWidth()), plate->getY() + height * 0.1);

    const auto label = addNew<KDTextfield>(width * 0.76, height * 0.18, TextManager::getText("TID_GEN_LEVEL_UNLOCKED"),
                                           WHITE, KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    label->setPosition(left + centred(width, label->getWidth()), plate->getY() + height * 0.7);
}

// The arguments are ignored in favour of this popup's own label and large button pictures. The
// base call comes first, because the button is moved right after it.
void Popup30CardsAchieved::setupAcceptButton(const std::string&, const std::string&, const std::string&) {
    PopupMilestone::setupAcceptButton(TextManager::getText("TID_GEN_CREATE_DECK"), Constants::ACCEPT_BUTTON_XL_UP_NAME,
                                      Constants::ACCEPT_BUTTON_XL_DOWN_NAME);
    mAcceptButton->setY(mBox->getHeight());
}

void Popup30CardsAchieved::removeFromStage() {
    for (const char* name : BAND_PICTURES) Root::assets()->removeTexture(name);
    PopupMilestone::removeFromStage();
}

// Gold

Popup250GoldGained::Popup250GoldGained()
    : PopupMilestone(KDPopupMng::GOLD_250_ACHIEVED_POPUP_NAME, &UserData::set250GoldPopupShown,
                     Navigation::GO_TO_SHOP) {}

void Popup250GoldGained::setupAcceptButton(const std::string&, const std::string&, const std::string&) {
    // Only the label is given, so the button pictures stay at their defaults.
    PopupMilestone::setupAcceptButton(TextManager::getText("TID_GEN_MENU_SHOP"));
}

}  // namespace brackmoor
