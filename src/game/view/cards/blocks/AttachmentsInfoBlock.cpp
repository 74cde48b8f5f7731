/*
 * Lays out a row of empty slots under a heading and places a unit's attachment cards over them.
 * The constructor builds the slots once, and updateCardsThumbnails() then fills them from the left
 * and may be called again whenever the attachments change. The slots stay in place below the
 * cards, so a card that is taken away uncovers its empty label. The list of borrowed cards must
 * match what has been added as children, because releaseAttachments() works from it alone.
 */
#include "game/view/cards/blocks/AttachmentsInfoBlock.h"

#include <numbers>

#include "game/Constants.h"
#include "game/controller/TextManager.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/Utils.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {
namespace {

constexpr double SLOT_SHARE_OF_FRAME = 0.35;
constexpr double TITLE_TOP = 5;
constexpr int SLOTS = KDAttachment::MAX_ATTACHMENTS_AMOUNT;

/// A slot that says that it is empty, until an attachment covers it.
class AttachmentSocket : public KDCardSocket {
protected:
    void createBG() override {
        constexpr Rgb GREY = 0x808080;
        mBGImage = make<KDImage>(Constants::SOCKET_CARD_ATTACHMENTS);
        mBGImage->setColor(GREY);

        const double height = mBGImage->getHeight();
        const auto label = addNew<KDTextfield>(height / 1.5, height / 4, TextManager::getText("TID_GEN_EMPTY"));
        label->setFontName(KDResourceMng::FONT_STD_RED);
        label->alignPivot();
        label->setRotation(-std::numbers::pi / 4);
        label->setPosition(mBGImage->getWidth() / 2, height / 2);
    }

    // The scale factor stays 1 because the block gives the slot its size itself.
    void setupScale() override { mScaleFactor = 1; }
};

}  // namespace

AttachmentsInfoBlock::AttachmentsInfoBlock(const Ref<KDUnit>& unit) : mReferenceCard(unit) {
    const double width = addNew<KDImage>("items_panel")->getWidth();
    const auto heading = ZoomLayout::createHeading(width, TextManager::getText("TID_GEN_ITEMS"));
    heading->setY(TITLE_TOP);
    addChild(heading);

    // A frame of 300 by 400 gives slots of 105 by 140.
    const Point size = ZoomLayout::getFrameSize() * SLOT_SHARE_OF_FRAME;
    const double rowHeight = size.y - heading->getHeight();
    for (int index = 0; index < SLOTS; ++index) {
        const auto cell = Utils::getXYPositionInContainer(index, size.x, size.y, width, rowHeight, SLOTS, 1, true);
        const auto slot = addNew<AttachmentSocket>();
        slot->setupSocket(false, false, 0, index, 1, index);
        slot->setSize(size.x, size.y);
        slot->setPosition(cell.getX(), heading->getHeight() * 1.75 + cell.getY());
        // The order matters: attachment n is later placed over slot n.
        mSocketsVector.push_back(slot);
    }
}

void AttachmentsInfoBlock::updateCardsThumbnails() {
    // Cards from an earlier call go first; otherwise the count used below as the slot index would
    // start too high.
    releaseAttachments();
    for (const auto& attachment : mReferenceCard->getAttachments()) {
        // The list grows by one in each pass, so its size is the index of the next free slot: 0
        // for the first card, 1 for the second. With more attachments than slots, at() throws.
        const Rectangle slot = mSocketsVector.at(mUnitAttachments.size())->getBounds();
        attachment->setTouchable(true);
        attachment->addEventListeners();
        attachment->setPosition(slot.x, slot.y);
        attachment->setSize(slot.width, slot.height);
        attachment->setAlpha(ALPHA_SHOWN);
        addChild(attachment);
        mUnitAttachments.emplace_back(attachment);
    }
}

void AttachmentsInfoBlock::releaseAttachments() {
    // The member is emptied before the first removal, so it no longer names cards that are
    // leaving.
    for (const auto& attachment : std::exchange(mUnitAttachments, {})) removeChild(attachment);
}

void AttachmentsInfoBlock::dispose() {
    // The cards must stop being children before the base class disposes the block.
    releaseAttachments();
    mSocketsVector.clear();
    Component::dispose();
}

}  // namespace brackmoor
