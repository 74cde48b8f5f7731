/*
 * Draws a map's comic as a small picture in a socket under a title, and replays the comic on a tap
 * if the owner has read it. The constructor asks isRead() once to choose title and brightness,
 * while each tap asks again, so the look is that of the moment of building but the tap follows the
 * current user data. A replay passes from the tap to the comics viewer, which receives the call
 * that starts the comic.
 */
#include "game/view/comics/ComicThumbnail.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/ComicMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/comics/PopupComicsViewer.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

ComicThumbnail::ComicThumbnail(int mapIndex) : mMapDef(InstanceMng::getMapsDefMng()->getMapDefByIndex(mapIndex)) {
    constexpr double UNREAD_ALPHA = 0.25;
    const auto socket = addNew<KDImage>(MINI_SQUARE_SOCKET_IMAGE);
    const auto title = addNew<KDTextfield>(socket->getWidth(), socket->getHeight() / 3.5,
                                           isRead() ? TextManager::getText(mMapDef->getComicThumbnailTitle()) : "???",
                                           WHITE, KDResourceMng::FONT_STD_SMALL_SIZE);
    // The title stays at the top and the socket moves below it. A socket 70 high gets a title box
    // of 70 / 3.5 = 20, and so lies at y 20.
    socket->setY(title->getHeight());

    const auto picture = addNew<KDImage>(mMapDef->getComicThumbnailImageName());
    // The socket has already moved down, so its y is added to centre the picture inside it.
    picture->setPosition(centred(socket->getWidth(), picture->getWidth()),
                         socket->getY() + centred(socket->getHeight(), picture->getHeight()));
    picture->setAlpha(isRead() ? ALPHA_SHOWN : UNREAD_ALPHA);
    addEventListener(TouchEvent::TOUCH, this, &ComicThumbnail::onTouch);
}

bool ComicThumbnail::isRead() const {
    return InstanceMng::getUserDataMng()->getOwnerUserData()->isComicRead(mMapDef->getSku());
}

void ComicThumbnail::onTouch(TouchEvent& event) {
    // Acts on release only, and ignores taps while assets load.
    if (!event.getTouch(this, TouchPhase::Ended) || Root::assets()->isLoading()) return;
    if (isRead()) return replay();
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_COMIC_LOCKED"));
}

// The viewer only comes back when a comic ends, so it must not step aside for one that cannot start.
void ComicThumbnail::replay() {
    // Gives nothing when the popup on show is not the comics viewer, and the tap then has no
    // effect.
    const auto viewer = as<PopupComicsViewer>(InstanceMng::getPopupMng()->getPopupShown());
    if (!viewer || !viewer->canShowComic() || !ComicMng::hasPanels(mMapDef->getSku())) return;

    // The start is handed over as a callback with the map's sku, not called here.
    viewer->hideTemporarily({InstanceMng::getComicsMng(), &ComicMng::startReproduction, mMapDef->getSku()});
    InstanceMng::getCurrentScreen()->getOptionsPanel()->showPanel(false);
    // Keeps a second tap from asking for the same comic again.
    setTouchable(false);
}

}  // namespace brackmoor
