#pragma once

#include <vector>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDAttachment;
class KDCardSocket;
class KDUnit;

/// The equipment slots of a zoomed unit. What it shows in them are the unit's real attachment cards, which it only
/// borrows: disposing the block leaves them unharmed.
class AttachmentsInfoBlock : public Component {
public:
    explicit AttachmentsInfoBlock(const Ref<KDUnit>& unit);

    /// Shows exactly the attachments that the unit has now.
    void updateCardsThumbnails();

    void dispose() override;

private:
    void releaseAttachments();

    Weak<KDUnit> mReferenceCard;
    std::vector<Ref<KDCardSocket>> mSocketsVector;
    std::vector<Weak<KDAttachment>> mUnitAttachments;
};

}  // namespace brackmoor
