#pragma once

#include "game/view/cards/KDCardXL.h"

namespace brackmoor {

/// The large view of an attachment in battle.
class AttachmentXL : public KDCardXL {
public:
    using KDCardXL::KDCardXL;

    /// Goes back to the view of the unit that carries the attachment, if one does.
    void onAttachmentXLTouched();

protected:
    void onTouch(TouchEvent& event) override;
    bool showsPromoteInfo() const override { return false; }

private:
    Ref<KDCard> getCarrier() const;
};

/// The large view of an order in battle.
class KDActionXL : public KDCardXL {
public:
    using KDCardXL::KDCardXL;

protected:
    DescriptionBox getDescriptionBox() const override { return {.heightPercent = 85}; }
    bool showsPromoteInfo() const override { return false; }
};

/// The large view of any card outside the board: in the collection, the shop or a reward.
class KDInfoCardXL : public KDCardXL {
public:
    using KDCardXL::KDCardXL;

protected:
    DescriptionBox getDescriptionBox() const override;
    bool showsAttachmentsBlock() const override { return false; }
    bool showsPromoteInfo() const override { return false; }
};

}  // namespace brackmoor
