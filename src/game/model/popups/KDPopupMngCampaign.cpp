#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/comics/PopupComicsViewer.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openPlayLevelPopup(const std::string&) {
    notBuiltYet("KDPopupMng::openPlayLevelPopup");
}

void KDPopupMng::openLevelCompletedPopup(DefRef<LevelDef>, int, bool) {
    notBuiltYet("KDPopupMng::openLevelCompletedPopup");
}

void KDPopupMng::openLevelFailedPopup(DefRef<LevelDef>, int) {
    notBuiltYet("KDPopupMng::openLevelFailedPopup");
}

void KDPopupMng::openRankPromotePopup(DefRef<LevelDef>) {
    notBuiltYet("KDPopupMng::openRankPromotePopup");
}

void KDPopupMng::openPostBoostPopup() {
    notBuiltYet("KDPopupMng::openPostBoostPopup");
}

void KDPopupMng::openComicsViewerPopup() {
    if (const auto popup =
            getPopup<PopupComicsViewer>(COMICS_VIEWER_POPUP_NAME, {this, &KDPopupMng::openComicsViewerPopup})) {
        popup->openPopup();
    }
}

}  // namespace brackmoor
