/*
 * Shows the promotion cost as a line of crates with a button below it, and passes taps on to the
 * card. Two listeners share the button: onPromote() carries out the promotion, while
 * onButtonTouch() answers a tap when the card cannot be promoted. The promoting flag keeps the
 * second from answering a tap that the first has already used.
 */
#include "game/view/cards/blocks/PromoteCostBlock.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/board/card/KDCard.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

PromoteCostBlock::PromoteCostBlock(int costPoints, const Ref<KDCard>& card) : mParentCard(card) {
    constexpr double CRATE_PITCH = 1.05;
    const auto title = addNew<KDTextfield>(
        ZoomLayout::getColumnWidth() / 1.45, KDResourceMng::FONT_STD_SUBTITLE_SIZE * 1.55,
        TextManager::getText("TID_GEN_PROMOTE_COST") + ":", WHITE, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    title->setHAlign(HAlign::Right);

    for (int point = 0; point < costPoints; ++point) {
        const auto crate = addNew<KDImage>("ap_crate");
        // Crates start at the title's right edge. With a crate width of 40 they stand 0, 42 and 84
        // beyond it.
        crate->setPosition(title->getWidth() + point * crate->getWidth() * CRATE_PITCH,
                           centred(title->getHeight(), crate->getHeight()));
    }
    createPromoteButton();
}

void PromoteCostBlock::createPromoteButton() {
    // Measured before the button is added, so the bounds cover the title and crates alone. This is
    // why the constructor creates the button last.
    const Rectangle costLine = getBounds();
    const auto button = addNew<KDButton>(Root::assets()->getTexture(Constants::PROMOTE_CARD_BUTTON),
                                         TextManager::getText("TID_GEN_UPGRADE_UNIT"));
    button->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    button->setPosition(costLine.center().x, costLine.bottom() + button->getHeight() / 2);
    // The state is set once here, whereas onButtonTouch() asks the card again at each tap.
    button->setEnabled(mParentCard->canBePromoted());
    button->addEventListener(Event::TRIGGERED, this, &PromoteCostBlock::onPromote);
    button->addEventListener(TouchEvent::TOUCH, this, &PromoteCostBlock::onButtonTouch);
}

void PromoteCostBlock::onPromote() {
    // Set before the call, because after the promotion canBePromoted() may answer no, and the end
    // of the same tap would then be taken for a refused one. Nothing in this class clears the flag
    // again.
    mIsPromoting = true;
    mParentCard->promoteCard();
}

void PromoteCostBlock::onButtonTouch(TouchEvent& event) {
    if (event.getTouch(this, TouchPhase::Ended) && !mIsPromoting && !mParentCard->canBePromoted()) {
        mParentCard->refuseForLackOfPoints();
    }
}

}  // namespace brackmoor
