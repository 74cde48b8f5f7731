/*
 * Builds the profile editor as a column of sections and holds a picked portrait back until OK.
 * createUI passes a running top edge from section to section; a tap on an unlocked tile then
 * changes the large view and fills mFuturePortraitSku, without touching the owner's data. OK
 * closes the popup and savePortrait writes the pick, whereas onClose merely reports that it was
 * dropped. The name goes its own way through PlayerNameField, but a name that is too short holds
 * OK back.
 */
#include "game/view/popups/profile/PopupEditProfile.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/popups/profile/PlayerNameField.h"
#include "game/view/popups/profile/PortraitViewer.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

// Neither queued in setResourcesToLoad nor removed in removeFromStage, so the texture has to be
// there before the popup opens.
constexpr const char* SELECTED_PORTRAIT_BG_ASSET_NAME = "portrait_selected";
constexpr double SECTION_GAP = 14;
/// Four tiles then fill a row of the grid.
constexpr double TILE_SCALE = 0.94;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

const std::vector<PortraitDef>& allPortraits() {
    return InstanceMng::getPortraitsDefMng()->getAllDefs();
}

void say(const char* textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

}  // namespace

// Textures are queued by path, such as "portraits/" plus the image name, but removeFromStage drops
// them by the bare name. A texture added here needs its counterpart there.
void PopupEditProfile::setResourcesToLoad() {
    const auto screen = InstanceMng::getCurrentScreen();
    screen->addResourceToLoad(std::string("popups/") + PortraitViewer::BG_NAME, Screen::TYPE_TEXTURE_PNG);
    for (const auto& portrait : allPortraits()) {
        screen->addResourceToLoad("portraits/" + portrait.getBGImageName(), Screen::TYPE_TEXTURE_PNG);
    }
    PopupStandard::setResourcesToLoad();
}

void PopupEditProfile::createUI() {
    PopupStandard::createUI();
    double top = createTitle();
    top = createLargeView(top);
    top = createGrid(top);
    createNameSection(top);
}

// Answers the bottom edge of the part, without a gap: a part 60 high placed at 100 gives 160, and
// a caller that adds SECTION_GAP hands on 174.
double PopupEditProfile::placeCentred(DisplayObject& part, double top) const {
    part.setPosition(centred(mBox->getWidth(), part.getWidth()), top);
    return top + part.getHeight();
}

// The plate is added before the text so that the text is drawn over it. Both start at 0, and the
// plate, being the taller, decides where the next section begins.
double PopupEditProfile::createTitle() {
    const auto plate = addNew<KDImage>("profile_title_plate");
    const auto title = addNew<KDTextfield>(plate->getWidth() * 0.8, plate->getHeight() * 0.9,
                                           TextManager::getText("TID_GEN_PLAYER_OPTIONS"));
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    placeCentred(*title, 0);
    return placeCentred(*plate, 0);
}

double PopupEditProfile::createLargeView(double top) {
    mSelectedPortraitViewer = addNew<PortraitViewer>(owner()->getCurrentPortraitDef(), SELECTED_PORTRAIT_BG_ASSET_NAME);
    return placeCentred(*mSelectedPortraitViewer, top) + SECTION_GAP;
}

double PopupEditProfile::createGrid(double top) {
    // A sorted copy, since the manager's own list is const. Skus compare as text, so one ending in
    // "10" comes before the same one ending in "2".
    DefList<PortraitDef> portraits(allPortraits().begin(), allPortraits().end());
    std::ranges::sort(portraits, {}, [](const auto& portrait) { return portrait->getSku(); });

    const auto grid = mMiniPortraitsScrollContainer = addNew<ScrollContainer>();
    grid->setLayout({.kind = ItemLayout::Kind::TiledColumns,
                     .hAlign = HAlign::Center,
                     .vAlign = VAlign::Center,
                     .paging = ItemLayout::Paging::Vertical});
    grid->setSize(mBox->getWidth() * 0.7, mBox->getHeight() * 0.24);
    for (const auto& portrait : portraits) {
        const auto tile = make<PortraitViewer>(portrait);
        tile->setScale(TILE_SCALE);
        // A viewer starts out unavailable, so without this call even an unlocked tile would refuse
        // its tap. Locked tiles get the listener too, which lets a tap on them explain why nothing
        // is picked.
        tile->setAvailable(owner()->isPortraitAvailable(portrait->getSku()));
        tile->addEventListener(TouchEvent::TOUCH, this, &PopupEditProfile::onMiniPortraitClicked);
        grid->addItem(tile);
    }
    return placeCentred(*grid, top) + SECTION_GAP;
}

void PopupEditProfile::createNameSection(double top) {
    const auto heading =
        addNew<KDTextfield>(mBox->getWidth() * 0.7, mBox->getHeight() * 0.06,
                            TextManager::getText("TID_GEN_NAME_CHANGE"), WHITE, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mNameField = addNew<PlayerNameField>();
    // The inner call runs first: it places the heading, and its bottom edge becomes the top of the
    // name field.
    placeCentred(*mNameField, placeCentred(*heading, top));
}

void PopupEditProfile::onPopupOpenTransitionOver() {
    PopupStandard::onPopupOpenTransitionOver();
    // The popup may have been closed while it was still opening, and then no picture should be
    // fetched for it.
    if (!mClosed) mSelectedPortraitViewer->createUserPortrait();
}

void PopupEditProfile::onMiniPortraitClicked(TouchEvent& event) {
    const auto tile = as<PortraitViewer>(event.getCurrentTarget());
    // The listener sits on the tile, so the current target is the tile itself. A touch that moves
    // the list must not pick a portrait.
    if (!event.isSingleTap(tile) || mMiniPortraitsScrollContainer->isScrolling()) return;
    if (!tile->isAvailable()) return say("TID_PORTRAIT_UNLOCK_REQUIRED");

    mFuturePortraitSku = tile->getPortraitDef()->getSku();
    mSelectedPortraitViewer->updatePortraitDef(tile->getPortraitDef());
}

// Offline, neither the name nor OK can be used, as both save through the backend. Portraits can
// still be tried out in the large view.
void PopupEditProfile::onConnectionChange() {
    mNameField->setTouchable(ServerConnection::isOnline());
    enableAcceptButton(ServerConnection::isOnline());
}

void PopupEditProfile::onAccept(Event& event) {
    event.stopImmediatePropagation();
    // Returning before closePopup keeps the popup open, so the player can correct the name.
    if (mNameField->isEmpty()) return PlayerNameField::sayNameTooShort();
    closePopup({this, &PopupEditProfile::savePortrait});
}

void PopupEditProfile::savePortrait() {
    // Without a pick the owner's portrait stays as it is, though the update below is sent all the
    // same.
    if (!mFuturePortraitSku.empty()) owner()->setCurrentPortraitSku(mFuturePortraitSku);
    InstanceMng::getUserDataMng()->updateCurrentPortraitSku();
    // A name that was refused as the popup closed must not pass for saved.
    if (InstanceMng::getLogPanel()->getCurrentText() != TextManager::getText("TID_NAME_NOT_AVAILABLE")) {
        say("TID_DATA_SAVED");
    }
}

void PopupEditProfile::onClose(Event& event) {
    if (!mFuturePortraitSku.empty()) say("TID_DATA_NOT_SAVED");
    PopupStandard::onClose(event);
}

void PopupEditProfile::removeFromStage() {
    // The views go before the textures they draw with.
    disposeAll(mSelectedPortraitViewer, mMiniPortraitsScrollContainer, mNameField);
    Root::assets()->removeTexture(PortraitViewer::BG_NAME);
    for (const auto& portrait : allPortraits()) Root::assets()->removeTexture(portrait.getBGImageName());
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::EDIT_PROFILE_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
