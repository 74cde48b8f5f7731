#pragma once

#include "game/view/cards/KDCardXL.h"

namespace brackmoor {

/// The large view of an attachment in battle.
class AttachmentXL : public KDCardXL {
public:
    using KDCardXL::KDCardXL;

    /// Goes back to the unit's view, if this one was opened from there.
    void onAttachmentXLTouched();
};

/// The large view of an order in battle.
class KDActionXL : public KDCardXL {
public:
    using KDCardXL::KDCardXL;
};

/// The large view of any card outside the board: in the collection, the shop or a reward.
class KDInfoCardXL : public KDCardXL {
public:
    using KDCardXL::KDCardXL;
};

}  // namespace brackmoor
