#pragma once

#include <optional>
#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;

/// The life of every popup: its panel is loaded and built, slides in from the left over the dimmed screen, may step
/// aside for another popup, and slides out to the right. Only `KDPopupMng` makes popups. A closed popup that stays in
/// the manager's catalogue loads and builds anew when it is opened again.
class Popup : public Component {
public:
    /// Opens the popup, after loading it if need be. The slide ends at `destination`, or in the centre.
    void openPopup(std::optional<KDCoordinate> destination = {});

    /// `onClosed` runs shortly after the popup has left the stage.
    virtual void closePopup(Callback<> onClosed = {});

    /// Slides up out of view and then calls `then`. The popup comes back when the one opened in its place closes.
    virtual void hideTemporarily(Callback<> then);

    /// Builds the popup and opens it. The screen's loader calls this.
    virtual void notifyAssetsLoaded();

    virtual bool hasCloseButton() const { return false; }
    virtual bool hasAcceptButton() const { return false; }

    /// Runs when the connection comes or goes while the popup is shown.
    virtual void onConnectionChange() {}

    /// True while the popup is off the stage.
    bool isClosed() const { return mClosed; }

protected:
    static constexpr double DEFAULT_DIMMING = 0.6;

    /// Starts the load. With the resident panel that builds the popup there and then, before any set-up call.
    void init() override;

    /// The panel's texture, asked once at the start. A popup that learns it later sets `mBGName` before it loads.
    virtual std::string getBackgroundName() const;
    virtual void setResourcesToLoad();
    virtual void createUI();
    virtual void createBackground(const std::string& name);

    virtual void performOnOpenDefaultOps(std::optional<KDCoordinate> destination, double dimming);
    virtual void performOpeningTransition(std::optional<KDCoordinate> destination);
    virtual void onPopupOpenTransitionOver() {}

    virtual KDCoordinate getClosingPopupCoords() const;

    /// The closing step. An override does its own clean-up, drops its catalogue key, and then calls this one, which
    /// disposes all children.
    virtual void removeFromStage();

    virtual void addButtonsEventListeners() {}
    virtual void removeButtonsEventListeners() {}

    /// Read when the slide out ends, so it may still be set after `closePopup`.
    Callback<> mOnClosedFunction;
    std::string mBGName;
    Ref<KDImage> mBox;
    bool mClosed = true;
    bool mFullyLoaded = false;
    bool mLoadingResources = false;

private:
    void giveUpOpening();

    std::optional<KDCoordinate> mCoordToOpen;
};

}  // namespace brackmoor
