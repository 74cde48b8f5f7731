#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class PlayerNameField;
class PortraitViewer;
class ScrollContainer;
class TouchEvent;

/// The profile editor: the frame round the player's picture, which OK applies, and the name, which is saved as soon as
/// the backend allows it. It borrows pictures of the PvP hub, so it opens only there.
class PopupEditProfile : public PopupStandard {
public:
    void onConnectionChange() override;

protected:
    std::string getBackgroundName() const override { return "bg_player_settings"; }
    void setResourcesToLoad() override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void onClose(Event& event) override;
    void removeFromStage() override;

private:
    // The sections, from the top down. Each answers where the next begins.
    double createTitle();
    double createLargeView(double top);
    double createGrid(double top);
    void createNameSection(double top);
    double placeCentred(DisplayObject& part, double top) const;

    void onMiniPortraitClicked(TouchEvent& event);
    void savePortrait();

    Ref<PortraitViewer> mSelectedPortraitViewer;
    Ref<ScrollContainer> mMiniPortraitsScrollContainer;
    Ref<PlayerNameField> mNameField;

    /// Empty until a portrait is picked.
    std::string mFuturePortraitSku;
};

}  // namespace brackmoor
