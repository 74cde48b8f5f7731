#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;

/// The message line: a banner at the top of the current screen. There is no queue; a new message replaces the old.
class LogPanel : public Component {
public:
    LogPanel();
    void dispose() override;

    /// A persistent message appears at once and stays until it is removed or replaced; any other fades by itself.
    void setLogText(const std::string& text, bool persistent = false, bool typed = true, bool withSound = true);

    /// Also hides the screen's network loading icon, which sits on the banner.
    void removeLog();

    /// Empty once the message has gone.
    const std::string& getCurrentText() const { return mLogText; }

private:
    void holdThenFade();
    void fade();
    void clear();

    Ref<KDTextfield> mLogTextfield;
    std::string mLogText;
};

}  // namespace brackmoor
