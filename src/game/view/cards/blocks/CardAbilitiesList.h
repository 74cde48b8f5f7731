#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;
class ScrollContainer;

/// The scrolling list, under its heading, of all that a card can do: in the ranks that it has passed, in its own and in
/// those to come, and through its attachments. It lies to the left of its origin, and is empty for a card without
/// abilities.
class CardAbilitiesList : public Component {
public:
    /// `height` is the most that the scrolling part may have; it shows whole rows only.
    CardAbilitiesList(KDCard& card, double height);

    /// Lets the scrolling part reach down to `stageY` on the stage, longer or shorter than it was.
    void endAbove(double stageY);

    bool isScrolling() const;

private:
    void fitWindow(double room);

    Ref<ScrollContainer> mAbilitiesScrollContainer;
};

}  // namespace brackmoor
