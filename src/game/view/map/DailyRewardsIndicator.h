#pragma once

#include <cstdint>

#include "game/view/components/Component.h"

namespace brackmoor {

class Date;
class TouchEvent;

/// The map's daily-rewards icon: lit, with a pulsing mark, while a reward is due by the server's clock.
class DailyRewardsIndicator : public Component {
public:
    DailyRewardsIndicator();
    void dispose() override;

    /// Sets the icon's own clock by the server's, if that can be reached.
    void refreshServerTime();

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool lit);

private:
    void onServerTime(const Date& now);
    void tick();
    void onTouch(TouchEvent& event);
    void claim();

    Ref<DisplayObject> mExclamationMark;
    std::int64_t mServerTimeMS = -1;
    bool mEnabled = false;
    bool mAlreadyClaimed = false;
};

}  // namespace brackmoor
