/*
 * Plays a comic as a chain of callbacks: load fills a catalogue of panels and queues their
 * pictures, onResourcesLoaded lays them out on a hidden container, and startTurn and
 * activateNextStrip walk through the show order. After the last turn fadeComic and onComicFaded
 * take the page down and branch to the map's announcement or back to the viewer. The replay flag
 * and the map's sku must outlive the page, as that branch still reads them. Delayed calls link
 * several steps, so unload cancels them first.
 */
#include "game/controller/ComicMng.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/ComicStripsDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/comics/ComicStrip.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "game/view/map/MapUnlockedEffect.h"
#include "game/view/popups/comics/PopupComicsViewer.h"
#include "platform/core/Error.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr double BACKDROP_IN_SECONDS = 1.5;
constexpr double FIRST_TURN_DELAY_SECONDS = 1;
constexpr double PAGE_OUT_SECONDS = 1;
constexpr double BACKDROP_OUT_SECONDS = 2;
constexpr double REPLAY_REST_SECONDS = 1;

void showMap(KDMapScreen& screen, bool visible) {
    screen.setMapsVisible(visible);
    screen.setMapComponentsVisible(visible);
}

}  // namespace

bool ComicMng::hasPanels(std::string_view mapSku) {
    return !InstanceMng::getComicStripsDefMng()->getComicStripsDefsByMapSku(mapSku).empty();
}

void ComicMng::onMapUnlocked(const std::string& mapSku) {
    // Marked as read before the check, so a map without panels is marked too and simply shows
    // nothing.
    InstanceMng::getUserDataMng()->getOwnerUserData()->addComicRead(mapSku);
    if (hasPanels(mapSku)) load(mapSku, /*isReplay=*/false);
}

void ComicMng::startReproduction(const std::string& mapSku) {
    const auto screen = KDMapScreen::current();
    // Checked before anything is hidden: the map is shown again at the end of a replay, in
    // returnToViewer, so a comic that cannot play must not hide it.
    if (!screen || !hasPanels(mapSku)) return;

    screen->setIsShowingComic(true);
    showMap(*screen, false);
    load(mapSku, /*isReplay=*/true);
}

void ComicMng::unload() {
    // Has to come first: a pending startTurn would otherwise run on a container that releasePage
    // has disposed of.
    Tweens::killDelayedCallsOf(*this);
    releasePage();
    mMapUnlockedSku.clear();
    mComicStripsDefs.clear();
    mCurrentComicStripShowOrderIndex = 0;
    mIsComicViewerReproduction = mComicSkippable = mExitRequested = false;
}

// Loading

void ComicMng::load(const std::string& mapSku, bool isReplay) {
    unload();
    mMapUnlockedSku = mapSku;
    mIsComicViewerReproduction = isReplay;
    mComicStripsDefs = InstanceMng::getComicStripsDefMng()->getComicStripsDefsByMapSku(mapSku);

    const auto screen = InstanceMng::getCurrentScreen();
    screen->showLoadingIcon(true, true);
    Screen::addResourcesFolderByName(getComicFolder());
    for (const auto& def : mComicStripsDefs) {
        const auto [entry, isNew] = mComicStripsCatalog.emplace(std::to_string(def->getIndex()), make<ComicStrip>(def));
        // Two definitions with the same index would share a key, and emplace would keep the first
        // and drop the second unseen.
        if (!isNew) fail("Comic strip already stored at that position.");
        entry->second->queueResources(*screen);
    }
    screen->loadAssets({this, &ComicMng::onResourcesLoaded});
}

std::string ComicMng::getComicFolder() const {
    // Takes what follows the first underscore: map_3 gives comic/comic_3. Without an underscore
    // find returns npos, which plus one wraps to 0, so the whole sku is used.
    return "comic/comic_" + mMapUnlockedSku.substr(mMapUnlockedSku.find('_') + 1);
}

void ComicMng::onResourcesLoaded() {
    if (mComicStripsCatalog.empty()) return;  // unloaded meanwhile

    const auto screen = InstanceMng::getCurrentScreen();
    screen->showLoadingIcon(false, true);
    screen->createTranslucentBG(true, ALPHA_SHOWN, BACKDROP_IN_SECONDS);

    mComicContainer = make<Component>();
    mComicContainer->setAlpha(ALPHA_HIDDEN);
    screen->addChild(mComicContainer);
    screen->setComicContainer(mComicContainer);
    // The catalogue goes by text order, so a panel 10 is added after 1 and before 2.
    for (const auto& [index, strip] : mComicStripsCatalog) strip->show(*mComicContainer);
    delayedCall(FIRST_TURN_DELAY_SECONDS, this, &ComicMng::startTurn);
}

// Turns

Ref<ComicStrip> ComicMng::findStripOfPresentTurn() const {
    // The turn is matched with the show order, not with the place in the list; of two panels with
    // the same order the first wins.
    const auto def = std::ranges::find(mComicStripsDefs, mCurrentComicStripShowOrderIndex,
                                       [](DefRef<ComicStripDef> each) { return each->getShowOrder(); });
    return def != mComicStripsDefs.end() ? mComicStripsCatalog.at(std::to_string((*def)->getIndex())) : nullptr;
}

// A turn that no panel has waits for a tap.
void ComicMng::startTurn() {
    mComicSkippable = true;
    if (mComicContainer->getAlpha() == ALPHA_HIDDEN) mComicContainer->setAlpha(ALPHA_SHOWN);
    if (const auto strip = findStripOfPresentTurn()) {
        mActiveComicStrip = strip;
        strip->activate();
    }
}

void ComicMng::activateNextStrip() {
    if (const auto strip = findStripOfPresentTurn()) strip->reset();
    // With three panels the index goes from 0 to 3. Reaching 3 shows the prompt and sets
    // mExitRequested; the next call makes it 4, finds the flag set and fades the comic.
    if (++mCurrentComicStripShowOrderIndex < std::ssize(mComicStripsDefs)) return startTurn();

    const auto messageLine = InstanceMng::getLogPanel();
    if (!std::exchange(mExitRequested, true)) {
        return messageLine->setLogText(TextManager::getText("TID_COMIC_CONTINUE"), /*persistent=*/true);
    }
    messageLine->removeLog();
    fadeComic();
}

void ComicMng::onEnterFrame() {
    constexpr double DIMMEST = 0.96;
    constexpr double JITTER = 0.2;
    // An active strip implies a container, since releasePage drops both.
    if (!mActiveComicStrip || Utils::randomInt(0, 1) != 0) return;

    mComicContainer->setAlpha(Utils::randomNumber(DIMMEST, 1));
    // Each shift starts from the present position, so the panel drifts in steps of up to 0.2
    // rather than shaking about a fixed point.
    mActiveComicStrip->setX(mActiveComicStrip->getX() + Utils::randomNumber(-JITTER, JITTER));
    mActiveComicStrip->setY(mActiveComicStrip->getY() + Utils::randomNumber(-JITTER, JITTER));
}

// The end

void ComicMng::fadeComic() {
    mComicSkippable = false;
    for (const auto& [index, strip] : mComicStripsCatalog) strip->fade(PAGE_OUT_SECONDS);
    delayedCall(PAGE_OUT_SECONDS, this, &ComicMng::onComicFaded);
}

void ComicMng::onComicFaded() {
    const auto screen = KDMapScreen::current();
    screen->createTranslucentBG(false, ALPHA_HIDDEN, BACKDROP_OUT_SECONDS);
    screen->setIsShowingComic(false);
    screen->setComicContainer(nullptr);
    // Needs the catalogue, so it comes before releasePage, which empties it.
    for (const auto& [index, strip] : mComicStripsCatalog) strip->releaseResources();
    releasePage();
    Utils::callGC();
    mIsComicViewerReproduction ? returnToViewer() : announceMap();
}

void ComicMng::releasePage() {
    for (auto& [index, strip] : mComicStripsCatalog) strip->dispose();
    mComicStripsCatalog.clear();
    mActiveComicStrip.reset();
    disposeAll(mComicContainer);
}

void ComicMng::announceMap() {
    Screen::removeResourcesFromSpecificFolder("comic");
    const auto map = InstanceMng::getMapsDefMng()->getDefBySku(mMapUnlockedSku);
    InstanceMng::getCurrentScreen()->addChild(make<MapUnlockedEffect>(map));
}

void ComicMng::returnToViewer() {
    Screen::removeResourcesFromSpecificFolder(getComicFolder());
    const auto screen = KDMapScreen::current();
    screen->createCloudsBG();
    showMap(*screen, true);
    delayedCall(REPLAY_REST_SECONDS, this, &ComicMng::onReplayOver);
    InstanceMng::getPopupMng()->resumePopupInBackground();
}

void ComicMng::onReplayOver() {
    unload();
    if (const auto viewer = as<PopupComicsViewer>(InstanceMng::getPopupMng()->getPopupInBackground())) {
        viewer->refreshThumbnailsAvailability();
    }
}

}  // namespace brackmoor
