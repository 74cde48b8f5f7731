#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class ScrollContainer;

/// The comics of all the maps, for watching again.
class PopupComicsViewer : public PopupStandard {
public:
    void hideTemporarily(Callback<> then) override;

    /// On the map, while the grid is at rest.
    bool canShowComic() const;
    /// Lets every thumbnail take touches again after a replay.
    void refreshThumbnailsAvailability();

protected:
    std::string getBackgroundName() const override { return "bg_player_settings"; }
    void setResourcesToLoad() override;
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    void removeFromStage() override;

private:
    void createGrid(double top);

    Ref<ScrollContainer> mGrid;
    /// The popup that stepped aside for the viewer, once a replay has given the viewer its place in the background.
    Weak<Popup> mOpener;
};

}  // namespace brackmoor
