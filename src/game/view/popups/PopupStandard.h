#pragma once

#include <string>

#include "game/view/popups/Popup.h"

namespace brackmoor {

class KDButton;
class KDTextfield;

/// The base of every concrete popup: an accept button, an optional close button and one centred text. Both buttons
/// close the popup; subclasses override their handlers to act first.
class PopupStandard : public Popup {
public:
    explicit PopupStandard(bool closeButtonActive = true) : mCloseButtonActive(closeButtonActive) {}
    void dispose() override;

    /// A text set before the popup is built is shown when it is.
    void setMainFieldText(const std::string& text = "");

    void enableCloseButton(bool enabled);
    void enableAcceptButton(bool enabled);

    bool hasCloseButton() const override { return true; }
    bool hasAcceptButton() const override { return true; }

protected:
    void setResourcesToLoad() override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void removeFromStage() override;
    void addButtonsEventListeners() override;
    void removeButtonsEventListeners() override;

    /// Empty texture names mean the standard button.
    virtual void setupAcceptButton(const std::string& label, const std::string& upTextureName = "",
                                   const std::string& downTextureName = "");
    virtual void setupCloseButton();
    virtual void createFields();

    virtual void onAccept(Event& event);
    virtual void onClose(Event& event);

    Ref<KDButton> mAcceptButton;
    Ref<KDButton> mCloseButton;
    Ref<KDTextfield> mInfoTextfield;
    std::string mText;
    bool mCloseButtonActive;
};

}  // namespace brackmoor
