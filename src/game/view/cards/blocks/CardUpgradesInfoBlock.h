#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;

/// Previews of the ranks that a card can still reach. The next one sparkles while its player could promote the card.
class CardUpgradesInfoBlock : public Component {
public:
    explicit CardUpgradesInfoBlock(const KDCard& card);
};

}  // namespace brackmoor
