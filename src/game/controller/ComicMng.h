#pragma once

#include <map>
#include <string>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class ComicStrip;
class ComicStripDef;
class Component;

/// Plays a map's comic over the hidden map: every panel waits dimmed until its turn, and a tap cuts a turn short.
/// A first showing ends in the announcement of the map, a replay back in the viewer.
class ComicMng : public Object {
public:
    /// The first showing, for which the map screen has already hidden itself. The comic counts as read from now on.
    void onMapUnlocked(const std::string& mapSku);

    /// Whether the map's comic has any panels. One that has none cannot be played.
    static bool hasPanels(std::string_view mapSku);
    void startReproduction(const std::string& mapSku);

    /// Ends the turn of the present panel. After the last one it asks for a tap, and after that ends the comic.
    void activateNextStrip();
    bool isComicSkippable() const { return mComicSkippable; }

    /// The flicker of an old projector.
    void onEnterFrame();

    /// Forgets the comic, wherever it had got to.
    void unload();

private:
    void load(const std::string& mapSku, bool isReplay);
    std::string getComicFolder() const;
    void onResourcesLoaded();
    Ref<ComicStrip> findStripOfPresentTurn() const;
    void startTurn();
    void fadeComic();
    void onComicFaded();
    void releasePage();
    void announceMap();
    void returnToViewer();
    void onReplayOver();

    std::string mMapUnlockedSku;
    bool mIsComicViewerReproduction = false;
    DefList<ComicStripDef> mComicStripsDefs;
    /// By the panel's index as a text, which is the order in which they are stacked.
    std::map<std::string, Ref<ComicStrip>> mComicStripsCatalog;
    Ref<Component> mComicContainer;

    int mCurrentComicStripShowOrderIndex = 0;
    Ref<ComicStrip> mActiveComicStrip;
    bool mComicSkippable = false;
    bool mExitRequested = false;
};

}  // namespace brackmoor
