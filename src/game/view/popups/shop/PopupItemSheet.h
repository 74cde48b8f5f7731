#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// The upright panel on which an item is shown large: its picture above, and a heading over what it holds or does.
class PopupItemSheet : public PopupStandard {
protected:
    /// `key` is the popup's own in the manager's catalogue.
    explicit PopupItemSheet(const char* key) : mKey(key) {}

    std::string getBackgroundName() const override;
    void removeFromStage() override;

    /// Both answer the lower edge of what they add.
    double addHeading(std::string_view textId);
    double addCentred(const Ref<DisplayObject>& part, double top);
    void addDescription(const std::string& text, double top);

private:
    const char* mKey;
};

}  // namespace brackmoor
