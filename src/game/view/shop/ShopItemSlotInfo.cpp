/*
 * Builds the lines that tell what a pack holds. fillPackInfoContainer makes one line for each row
 * that PacksDefMng gives, and the constructor lays out its picture and text in one of two ways, by
 * whether there is a background.
 */
#include "game/view/shop/ShopItemSlotInfo.h"

#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RaritiesDefMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/shop/KDShopItem.h"
#include "platform/controls/ScrollContainer.h"

namespace brackmoor {

ShopItemSlotInfo::ShopItemSlotInfo(const PackInfoRow& row, bool withBackground) {
    const auto background = withBackground ? addNew<KDImage>(KDShopItem::ITEM_TITLE_ZOOMED_NAME) : nullptr;
    const auto picture = addNew<KDImage>(row.imageName);
    picture->setPosition(10, 5);

    const Rectangle icon = picture->getBounds();
    // With a background the text fills the room right of the picture; without one it gets the
    // middle half of the picture's height, from x 0.
    const Rectangle box = background
                              ? Rectangle::fromEdges(icon.right(), 0, background->getWidth(), background->getHeight())
                              : Rectangle{0, icon.y + icon.height / 4, icon.width, icon.height / 2};
    const auto text =
        addNew<KDTextfield>(box.width, box.height, row.label, WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    // A row without a rarity takes the font of index 0.
    text->setFontName(RaritiesDefMng::getFontNameByIndex(row.rarity ? row.rarity->getIndex() : 0));
    text->setPosition(box.x, box.y);
    // Moves the picture clear of most of the text: with a text 40 wide it goes from x 10 to 36.
    if (!background) picture->setX(icon.x + text->getWidth() * 0.65);
}

void ShopItemSlotInfo::fillPackInfoContainer(const PackDef& pack, ScrollContainer& list, bool compact) {
    for (const auto& row : PacksDefMng::getPackInfoRows(pack, compact)) {
        list.addItem(make<ShopItemSlotInfo>(row, !compact));
    }
}

}  // namespace brackmoor
