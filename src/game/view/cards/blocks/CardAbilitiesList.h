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
    /// `height` is that of the scrolling part.
    CardAbilitiesList(KDCard& card, double height);

    /// Shortens the list if it reaches further down the stage than `stageY`.
    void endAbove(double stageY);

    bool isScrolling() const;

private:
    Ref<ScrollContainer> mAbilitiesScrollContainer;
};

}  // namespace brackmoor
