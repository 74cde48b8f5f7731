#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;

/// The banner that tells whose turn begins. It is placed by its centre.
class TurnPanel : public Component {
public:
    static constexpr double FADE_SECONDS = 0.5;

    TurnPanel();

    void performFadeIn(const std::string& text, const std::string& fontName);

    /// Ends with the banner off its parent.
    void performFadeOut();

    /// False from the moment it begins to fade out.
    bool isShown() const { return mShown; }

private:
    void unload();

    Ref<KDTextfield> mTextfield;
    bool mShown = false;
};

}  // namespace brackmoor
