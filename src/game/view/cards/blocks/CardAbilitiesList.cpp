/*
 * Gathers a card's abilities into rows and shows them in a scrolling window cut to whole rows. The
 * constructor collects the ranks, makes the rows, adds them to the container and then fits the
 * window; endAbove() fits it again when the space below changes. A card without abilities gets no
 * heading and no container, so the public methods check the container before using it.
 */
#include "game/view/cards/blocks/CardAbilitiesList.h"

#include <algorithm>
#include <set>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/CardDef.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/cards/blocks/AbilityInfoBlock.h"
#include "game/view/components/KDTextfield.h"
#include "platform/controls/ScrollContainer.h"

namespace brackmoor {
namespace {

constexpr double GAP = 10;
constexpr int NO_RANK = -1;

/// What the card has been in this battle, what it is, and what it can become.
DefList<CardDef> getCareer(const KDCard& card) {
    DefList<CardDef> career = card.getPreviousCardsDefs();
    // The walk starts at the card's present rank and ends at the one that has no upgrade.
    for (auto rank = card.getCardDef(); rank; rank = rank->getUpgradeDef()) career.push_back(rank);
    return career;
}

// Gives -1 when no rank of the career has the ability. AbilityInfoBlock then treats it as gained,
// since no current tier of 1 or more lies below -1.
int getFirstTierWith(const std::string& abilitySku, const DefList<CardDef>& career) {
    const auto first = std::ranges::find_if(
        career, [&](auto rank) { return std::ranges::count(rank->getAbilities(), abilitySku) > 0; });
    return first == career.end() ? NO_RANK : (*first)->getTier();
}

std::vector<Ref<AbilityInfoBlock>> createRows(KDCard& card) {
    const auto career = getCareer(card);
    std::vector<Ref<AbilityInfoBlock>> rows;
    std::set<std::string> listed;
    for (const auto rank : career) {
        for (const std::string& sku : rank->getAbilities()) {
            // An ability that recurs in later ranks keeps the row of the first rank that has it.
            // If tier 1 has A and tier 2 has A and B, a tier 1 card lists A as gained and B as
            // coming with rank 2.
            if (!listed.insert(sku).second) continue;
            rows.push_back(make<AbilityInfoBlock>(InstanceMng::getAbilitiesDefMng()->getDefBySku(sku),
                                                  card.getCardDef()->getTier(), rank->getTier(), card));
        }
    }
    if (const auto unit = as<KDUnit>(card)) {
        // These rows bypass the set above, so an ability that comes both from a rank and from an
        // attachment is listed twice.
        for (const auto& ability : unit->getUsableAbilitiesFromAttachments()) {
            const auto def = ability->getAbilityDef();
            rows.push_back(make<AbilityInfoBlock>(def, 1, getFirstTierWith(def->getSku(), career), card, true));
        }
    }
    return rows;
}

}  // namespace

CardAbilitiesList::CardAbilitiesList(KDCard& card, double height) {
    const auto rows = createRows(card);
    if (rows.empty()) return;

    const auto heading = ZoomLayout::createHeading(stageWidth() / 3.7, TextManager::getText("TID_GEN_ABILITIES"));
    // The heading spans from -1.25 to -0.25 of its width, which leaves a gap before the origin.
    heading->setX(-1.25 * heading->getWidth());
    addChild(heading);

    mAbilitiesScrollContainer = addNew<ScrollContainer>();
    mAbilitiesScrollContainer->setLayout({.kind = ItemLayout::Kind::Vertical, .verticalGap = GAP});
    mAbilitiesScrollContainer->setPosition(-1.2 * rows.front()->getWidth(), heading->getHeight() + GAP);
    // What does not fit is one drag away, and the bar says so.
    mAbilitiesScrollContainer->setScrollBar(ScrollContainer::ScrollBar::Fixed);
    for (const auto& row : rows) mAbilitiesScrollContainer->addItem(row);
    fitWindow(height);
}

void CardAbilitiesList::endAbove(double stageY) {
    if (!mAbilitiesScrollContainer) return;
    // The room is measured from the container's top edge on the stage, not from that of this
    // block.
    fitWindow(stageY - mAbilitiesScrollContainer->getStageBounds().y);
}

// The window ends under the last row that it shows whole, so that no ability is cut through its text. A first row
// taller than the room is still shown, cut, rather than nothing.
void CardAbilitiesList::fitWindow(double room) {
    mAbilitiesScrollContainer->setHeight(room);
    // The rows must be laid out before their bounds are read. With a room of 300 and row bottoms
    // at 90, 190 and 310, the window ends at 190.
    mAbilitiesScrollContainer->validate();
    double fitted = 0;
    for (const auto& row : mAbilitiesScrollContainer->getItems()) {
        const double bottom = row->getBounds().bottom();
        // The rows run downwards, so none after this one can fit either.
        if (bottom > room) break;
        fitted = bottom;
    }
    mAbilitiesScrollContainer->setHeight(fitted > 0 ? fitted : room);
}

bool CardAbilitiesList::isScrolling() const {
    return mAbilitiesScrollContainer && mAbilitiesScrollContainer->isScrolling();
}

}  // namespace brackmoor
