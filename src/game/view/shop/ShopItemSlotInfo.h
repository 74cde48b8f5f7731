#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class PackDef;
class ScrollContainer;
struct PackInfoRow;

/// One line of what a pack holds: a rarity's picture and a count, in the rarity's font.
class ShopItemSlotInfo : public Component {
public:
    /// Without a background the count stands to the left of the picture.
    ShopItemSlotInfo(const PackInfoRow& row, bool withBackground);

    /// Compact lines, for tiles, have no background and no names.
    static void fillPackInfoContainer(const PackDef& pack, ScrollContainer& list, bool compact);
};

}  // namespace brackmoor
