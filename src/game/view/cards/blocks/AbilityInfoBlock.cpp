/*
 * Builds one row of the ability list: an icon at the left, the title beside it and the description
 * under the title. The constructor just stores its arguments, and init() creates the children from
 * them. Comparing the card's tier with the tier that brings the ability decides both how strongly
 * the title shows and whether it names a rank. createImage() is kept apart from init() so that a
 * subclass can lay the icon out in its own way.
 */
#include "game/view/cards/blocks/AbilityInfoBlock.h"

#include <fmt/format.h>

#include "game/controller/TextManager.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/Layout.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr double ICON_SIZE = 56;
constexpr double ICON_GAP = 5;
constexpr double OTHER_FACTION_ALPHA = 0.35;
constexpr double NOT_GAINED_ALPHA = 0.4;
constexpr Rgb ATTACHMENT_TINT = 0x00FF00;

/// A text that wraps to its width and is as high as it needs to be.
Ref<KDTextfield> createParagraph(double width, const std::string& text, const std::string& font, int size) {
    auto field = make<KDTextfield>(width, size, text, WHITE, size * Layout::getFontMultiplier());
    field->setFontName(font);
    field->setAutoSize(AutoSize::Vertical);
    field->setHAlign(HAlign::Left);
    return field;
}

}  // namespace

AbilityInfoBlock::AbilityInfoBlock(DefRef<AbilityDef> ability, int currentTier, int belongsToTier,
                                   const Ref<KDCard>& card, bool belongsToAttachment)
    : mAbilityDef(ability),
      mParentCard(card),
      mCurrentTier(currentTier),
      mBelongsToTier(belongsToTier),
      mBelongsToAttachment(belongsToAttachment) {}

void AbilityInfoBlock::init() {
    // Without a definition the block stays empty, and the methods called below may rely on having
    // one.
    if (!mAbilityDef) return;
    const auto icon = createImage();
    const auto title = createParagraph(stageWidth() / 5, getTitle(), KDResourceMng::FONT_STD_ORANGE,
                                       KDResourceMng::FONT_STD_DEFAULT_SIZE);
    const auto description = createParagraph(ZoomLayout::getColumnWidth() * 0.9, mAbilityDef->getDesc(),
                                             KDResourceMng::FONT_STD_DESC, KDResourceMng::FONT_STD_SMALL_SIZE);
    title->setX(icon->getWidth() + ICON_GAP);
    title->setAlpha(isYetToBeGained() ? NOT_GAINED_ALPHA : ALPHA_SHOWN);
    // The title can wrap to several lines, so the description starts at its measured height.
    description->setPosition(title->getX(), title->getHeight());

    const double usualHeight = KDResourceMng::FONT_STD_SUBTITLE_SIZE * 3.5 * Layout::getFontMultiplier();
    // The icon is centred in the usual row height or in the actual text height, whichever is less.
    // A long description therefore does not pull the icon down, and a short one keeps it level
    // with its text.
    icon->setY(centred(std::min(usualHeight, description->getBounds().bottom()), icon->getHeight()));
    addChild(icon);
    addChild(title);
    addChild(description);
}

Ref<KDImage> AbilityInfoBlock::createImage() const {
    auto icon = make<KDImage>(mAbilityDef->getBGXLImageName());
    icon->setSize(ICON_SIZE, ICON_SIZE);
    const std::string& faction = mAbilityDef->getFactionSku();
    // An ability with an empty faction suits any card and is never faint. The faction is tested
    // first, so a foreign ability lent by an attachment is faint and not tinted.
    if (!faction.empty() && faction != mParentCard->getCardDef()->getFactionSku()) {
        icon->setAlpha(OTHER_FACTION_ALPHA);
    } else if (mBelongsToAttachment) {
        icon->setColor(ATTACHMENT_TINT);
    }
    return icon;
}

std::string AbilityInfoBlock::getTitle() const {
    // With current tier 1 and a belonging tier of 2 the rank is appended. A belonging tier below
    // the current one, such as the -1 used for no rank, gives the plain name.
    if (!isYetToBeGained()) return toUpperCase(mAbilityDef->getName());
    const std::string rank = TextManager::replaceParameters("TID_GEN_RANK", {mBelongsToTier});
    return toUpperCase(fmt::format("{} ({})", mAbilityDef->getName(), rank));
}

}  // namespace brackmoor
