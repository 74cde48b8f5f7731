#pragma once

#include "game/view/components/buttons/KDToggleButton.h"

namespace brackmoor {

class KDImage;

/// A switch of the collection browser, lit while toggled. A tap that flips it dispatches `Event::CHANGE`. It does not
/// flip while assets load, when the browser could not follow.
class FilterToggleButton : public KDToggleButton {
public:
    using KDToggleButton::KDToggleButton;

protected:
    /// Its top left corner lies at the origin.
    void setButtonPos() override;
    void onTouch(TouchEvent& event) override;
};

class SubcategoryToggleButton : public FilterToggleButton {
public:
    using FilterToggleButton::FilterToggleButton;
};

class ViewAllCardsToggleButton : public FilterToggleButton {
public:
    using FilterToggleButton::FilterToggleButton;
};

/// A faction's emblem on a tab. The emblem never changes: a lamp shows the state.
class FactionToggleButton : public FilterToggleButton {
public:
    static constexpr const char* BG_IMG_NAME = "tab_faction";
    static constexpr const char* TOGGLED_IMG_NAME = "faction_light";

    using FilterToggleButton::FilterToggleButton;
    void dispose() override;

protected:
    void init() override;
    void setButtonPos() override;
    void updateState() override;

private:
    Ref<KDImage> mBGImage;
    Ref<KDImage> mToggledImage;
};

}  // namespace brackmoor
