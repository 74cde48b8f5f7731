/*
 * Builds cards and their zoomed views, choosing the class from the record's category or from the
 * card's own type. It also lays out ability icons on a card's face and tells whether a card
 * picture is still on show among a given set of cards. Nothing is stored here between calls: the
 * methods work from their arguments and the definition records.
 */
#include "game/controller/battle/KDCardsMng.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/Utils.h"
#include "game/view/cards/KDCardXLVariants.h"
#include "game/view/components/KDImage.h"
#include "platform/core/Error.h"

namespace brackmoor {
namespace {

constexpr double FOREIGN_ICON_ALPHA = 0.35;  // an ability that only works for another faction
constexpr Rgb ATTACHMENT_ICON_TINT = 0x00F000;
constexpr double PHONE_ICON_SCALE = 1.4;
constexpr double ICON_INDENT = 8;
constexpr double ZOOMED_ICON_INDENT = 20;
constexpr double ORDER_ICON_MARGIN = 15;

// The room that the column of ability icons leaves below itself.
double getIconBase(const KDCard& card) {
    if (card.getDamageImage()) return card.getDamageImage()->getHeight();
    return ORDER_ICON_MARGIN * (card.isZoomedView() ? 2 : 1);
}

// Calls itself for each attachment of a unit, so a picture counts as shown even when only an
// attachment uses it. Attachments go through the same check and must have a CardDef too.
bool showsPicture(const Ref<KDCard>& card, const std::string& picture) {
    if (!card->getCardDef()) fail("[KD] Attention - A catalog card without CardDef has been found");
    if (card->getCardDef()->getBGImageName() == picture) return true;

    const auto unit = as<KDUnit>(card);
    return unit && std::ranges::any_of(unit->getAttachments(),
                                       [&](const auto& attachment) { return showsPicture(attachment, picture); });
}

}  // namespace

Ref<KDCard> KDCardsMng::createCard(std::string_view sku) const {
    // The sku must name an existing record, because the category is read straight from it.
    switch (InstanceMng::getCardsDefMng()->getDefBySku(sku)->getCategoryIndex()) {
        case KDCard::TYPE_UNIT: return make<KDUnit>(sku);
        case KDCard::TYPE_ATTACHMENT: return make<KDAttachment>(sku);
        case KDCard::TYPE_ACTION: return make<KDAction>(sku);
        default: return nullptr;
    }
}

Ref<KDCardXL> KDCardsMng::createZoomedCard(const Ref<KDCard>& card) const {
    // Tested first, so an info card gets the info view even if it is also an attachment or an
    // action.
    if (card->isInfoCard()) return make<KDInfoCardXL>(card);
    if (is<KDAttachment>(*card)) return make<AttachmentXL>(card);
    if (is<KDAction>(*card)) return make<KDActionXL>(card);
    return make<KDCardXL>(card);
}

void KDCardsMng::createAbilityIcon(const Ref<KDCard>& card, const Ref<Ability>& ability, int slot,
                                   bool fromAttachment) const {
    const auto def = ability->getAbilityDef();
    if (def->getBGImageName().empty()) return;

    const auto icon = make<KDImage>(def->getBGImageName());
    const auto& faction = def->getFactionSku();
    // The faction test wins over the tint: an attachment's ability for another faction is faded
    // but not tinted.
    if (!faction.empty() && faction != card->getCardDef()->getFactionSku()) {
        icon->setAlpha(FOREIGN_ICON_ALPHA);
    } else if (fromAttachment) {
        icon->setColor(ATTACHMENT_ICON_TINT);
    }
    if (!Utils::isTablet()) icon->setScale(PHONE_ICON_SCALE);

    const auto face = card->getFaceArea();
    const double base = getIconBase(*card);
    // Icons that would rise above the card start another column.
    const int perColumn = std::max(1, static_cast<int>((face.height - base) / icon->getHeight()));
    // Slots count from 1. With a face 200 high, a base of 40 and icons 50 high, 160 / 50 gives 3
    // per column, so slot 3 is column 0, row 2 and slot 4 starts column 1 at row 0. The minimum of
    // 1 above keeps this division valid when no icon fits.
    const int column = (slot - 1) / perColumn;
    const int row = (slot - 1) % perColumn;
    icon->setPosition(face.x + (card->isZoomedView() ? ZOOMED_ICON_INDENT : ICON_INDENT) + icon->getWidth() * column,
                      face.bottom() - base - icon->getHeight() * (row + 1));
    card->addChild(icon);
    card->addAbilityIconImage(icon, ability);
}

bool KDCardsMng::checkIfBGImageUnloadableByCardDef(DefRef<CardDef> def, const std::map<int, Ref<KDCard>>& cards) const {
    // True at once without a record, and also true for an empty map.
    return !def || std::ranges::none_of(
                       cards, [def](const auto& entry) { return showsPicture(entry.second, def->getBGImageName()); });
}

}  // namespace brackmoor
