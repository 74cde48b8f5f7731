#pragma once

#include <string>
#include <vector>

#include "game/model/board/card/KDCard.h"

namespace brackmoor {

class AbilitiesInfoList;
class AttachmentsInfoBlock;

/// The large view of a card, with its abilities, description, next ranks and equipment laid out around it. It shows the
/// card as it was when the view opened. As it stands it serves a unit in battle.
///
/// Making one starts the load of its pictures, after which it hands itself to the shown card's `onXLCardImageLoaded`.
class KDCardXL : public KDCard {
public:
    explicit KDCardXL(const Ref<KDCard>& card);

    /// The card that is shown.
    Ref<KDCard> getParentCard() const { return mParentCard; }

    // For the shown card, once it has placed the view. Each builds only once.
    void createExtraInfoBlocks();
    void createCardBack();

    /// Takes the view apart. The shown card and its attachments are left as they are.
    void safeXLDisposal();
    void dispose() override;
};

}  // namespace brackmoor
