#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;

/// The turns left of a level with a turn limit. The number turns red and throbs when it runs low.
class KDTurnsCounter : public Component {
public:
    /// Shown while nothing is being counted; never alarming.
    static constexpr const char* NO_AMOUNT = "--";

    KDTurnsCounter();
    void dispose() override;

    void updateCounterAmount(const std::string& amount);

protected:
    struct Style {
        const char* titleId;
        int alertBelow;
        double alertScale;
    };

    explicit KDTurnsCounter(const Style& style);

    Ref<KDTextfield> mAmountTextfield;

private:
    Style mStyle;
};

/// The seconds left of the owner's turn in an online match.
class TimeLeftCounter : public KDTurnsCounter {
public:
    TimeLeftCounter();
};

}  // namespace brackmoor
