/*
 * Shows a scrolling grid with a thumbnail for each map. It also looks after the popup that was
 * waiting in the background when the viewer came up: a replay gives that place to the viewer
 * itself, so hideTemporarily remembers the earlier occupant and removeFromStage puts it back.
 */
#include "game/view/popups/comics/PopupComicsViewer.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/view/comics/ComicThumbnail.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "platform/controls/ScrollContainer.h"

namespace brackmoor {

namespace {

constexpr const char* TITLE_PLATE = "comic_plate";
constexpr const char* THUMBNAILS_FOLDER = "comic/comic_thumbnail";
constexpr std::array POPUP_TEXTURES{TITLE_PLATE, ComicThumbnail::MINI_SQUARE_SOCKET_IMAGE};

}  // namespace

void PopupComicsViewer::setResourcesToLoad() {
    for (const std::string name : POPUP_TEXTURES) {
        InstanceMng::getCurrentScreen()->addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    }
    // The folder named here is released again in removeFromStage, as are the textures above.
    Screen::addResourcesFolderByName(THUMBNAILS_FOLDER);
    PopupStandard::setResourcesToLoad();
}

void PopupComicsViewer::createUI() {
    PopupStandard::createUI();

    const auto plate = addNew<KDImage>(TITLE_PLATE);
    plate->setX(centred(mBox->getWidth(), plate->getWidth()));
    const auto title =
        addNew<KDTextfield>(plate->getWidth() * 0.8, plate->getHeight() * 0.9, TextManager::getText("TID_COMIC"));
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    title->setX(centred(mBox->getWidth(), title->getWidth()));
    createGrid(plate->getHeight());
}

// The grid starts at `top`, the height of the title plate, and ends at 0.91 of the box. With a box
// 500 high and a plate of 60 it is 455 - 60 = 395 high.
void PopupComicsViewer::createGrid(double top) {
    constexpr double GAP = 5;
    mGrid = addNew<ScrollContainer>();
    mGrid->setLayout(
        {.kind = ItemLayout::Kind::TiledRows, .horizontalGap = GAP, .verticalGap = GAP, .hAlign = HAlign::Center});
    mGrid->setHorizontalScrollEnabled(false);
    mGrid->setSize(mBox->getWidth() * 0.8, mBox->getHeight() * 0.91 - top);
    mGrid->setPosition(mBox->getWidth() * 0.1, top);
    // Map numbers start at 1, and the last index is included.
    for (int map = 1; map <= InstanceMng::getMapsDefMng()->getLastMapIndex(); ++map) {
        mGrid->addItem(make<ComicThumbnail>(map));
    }
}

void PopupComicsViewer::hideTemporarily(Callback<> then) {
    // On a second replay the background popup can be the viewer itself. Storing that would lose
    // the real opener, so the earlier value is kept.
    if (const auto waiting = InstanceMng::getPopupMng()->getPopupInBackground(); waiting != this) mOpener = waiting;
    PopupStandard::hideTemporarily(std::move(then));
}

bool PopupComicsViewer::canShowComic() const {
    // The grid is null before createUI and after removeFromStage, so the answer is then no.
    return mGrid && !mGrid->isScrolling() && KDMapScreen::current();
}

void PopupComicsViewer::refreshThumbnailsAvailability() {
    if (!mGrid) return;
    for (const auto& thumbnail : mGrid->getItems()) thumbnail->setTouchable(true);
}

void PopupComicsViewer::removeFromStage() {
    mGrid.reset();
    // The reference is weak: if the opener has gone meanwhile, the background place is left as it
    // is.
    if (mOpener) InstanceMng::getPopupMng()->setPopupInBackground(mOpener);
    for (const char* name : POPUP_TEXTURES) Root::assets()->removeTexture(name);
    Screen::removeResourcesFromSpecificFolder(THUMBNAILS_FOLDER);
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::COMICS_VIEWER_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
