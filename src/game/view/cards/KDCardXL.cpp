/*
 * Loads the large pictures of a card, builds an enlarged body from them and lays information
 * blocks around it. The work comes in stages: the load starts in `performExtraChecks`,
 * `notifyResourceLoaded` builds the body and reports to the shown card, and that card then asks
 * for the blocks and the back. The shown card is held weakly and may vanish during the load, so it
 * is checked again when the load ends. Positions are measured from the frame's top left corner,
 * which makes the left column and the title negative.
 */
#include "game/view/cards/KDCardXL.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/SubCategoriesMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/AttachmentDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/CardDisposal.h"
#include "game/utils/Filters.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/cards/blocks/AttachmentsInfoBlock.h"
#include "game/view/cards/blocks/CardAbilitiesList.h"
#include "game/view/cards/blocks/CardDescInfoBlock.h"
#include "game/view/cards/blocks/CardUpgradesInfoBlock.h"
#include "game/view/cards/blocks/PromoteCostBlock.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/render/FilterStore.h"

namespace brackmoor {
namespace {

// A card of this tier has no next ranks and no promotion to show.
constexpr int TOP_TIER = 3;
constexpr bool LARGE = true;

// Names both the file to load and the picture made from it in `createCardBack`, so the two cannot
// drift apart.
std::string cardBackName(const CardDef& card) {
    return "back_zoom_" + card.getFactionSku();
}

void showLoadingIcon(bool show) {
    InstanceMng::getCurrentScreen()->showLoadingIcon(show, true);
}

}  // namespace

KDCardXL::KDCardXL(const Ref<KDCard>& card) : KDCard(card->getCardDef()->getSku()), mParentCard(card) {
    mZoomedIn = true;
}

bool KDCardXL::isEnemyCard() const {
    return mParentCard && mParentCard->isEnemyCard();
}

void KDCardXL::performExtraChecks() {
    const auto screen = InstanceMng::getCurrentScreen();
    const CardDef& def = *getCardDef();
    showLoadingIcon(true);
    screen->addResourceToLoad("cards/" + def.getBGXLImageName(), Screen::TYPE_TEXTURE_JPG);
    // Action cards do without a tier frame, so none is loaded for them.
    if (getType() != TYPE_ACTION) {
        screen->addResourceToLoad("framesXL/" + def.getCompositeTierFrameName(LARGE), Screen::TYPE_TEXTURE_PNG);
    }
    screen->addResourceToLoad("backsXL/" + cardBackName(def), Screen::TYPE_TEXTURE_PNG);
    screen->loadAssets({this, &KDCardXL::notifyResourceLoaded});
}

void KDCardXL::notifyResourceLoaded() {
    showLoadingIcon(false);
    const Ref<KDCard> card = mParentCard;
    // The load takes time: by now the card may be gone or no longer zoomed. An info card is let
    // through without being zoomed.
    if (!card || !(card->isZoomedIn() || card->isInfoCard())) return DictionaryUtils::disposeCardXL(this);

    // The layers can be built only now that their pictures are loaded. The body is fitted before
    // the card is told, so the blocks added later stay outside it and are not scaled.
    initializeCard(getCardDef());
    fitBodyToStage();
    // Two quick taps ask for two views: the later one stands.
    if (const auto earlier = card->getTempCardXL()) earlier->dispose();
    card->setTempCardXL(this);
    card->onXLCardImageLoaded();
}

void KDCardXL::createFactionFrameBG() {
    KDCard::createFactionFrameBG();
    if (mFactionFrameBG && !Utils::isLowPerformanceDevice()) {
        mFactionFrameBG->setFilter(Filters::requestFilter(Constants::FILTER_DROPSHADOW_CARD_BACK));
    }
}

// The frame is drawn at the body's scale, which fits the face to the zoom's width; the faction's frame is the face.
void KDCardXL::makeShadowsAhead(FilterStore& store, Painter& painter, double pixelsPerUnit) {
    const auto factions = InstanceMng::getFactionsDefMng();
    // The same test as in `createFactionFrameBG`: where the frame gets no filter, there is no
    // shadow to prepare.
    if (!factions || Utils::isLowPerformanceDevice()) return;
    for (const auto& faction : factions->getAllDefs()) {
        if (faction.getBGXLImageName().empty()) continue;
        const auto frame = make<KDImage>(faction.getBGXLImageName());
        frame->setFilter(Filters::requestFilter(Constants::FILTER_DROPSHADOW_CARD_BACK));
        if (frame->getFilter() && frame->getWidth() > 0) {
            // With a zoom 400 wide, a picture 500 wide and 2 pixels per unit, the shadow is drawn
            // at 1.6.
            store.make(*frame, painter, pixelsPerUnit * ZoomLayout::getFrameSize().x / frame->getWidth());
        }
        frame->dispose();
    }
}

void KDCardXL::fitBodyToStage() {
    // A copy of the list, taken before the body joins it: the loop moves children out of the view,
    // and the body must not be added to itself.
    const auto layers = getChildren();
    const auto body = addNew<Sprite>();
    for (const auto& layer : layers) body->addChild(layer);
    body->setScale(ZoomLayout::getFrameSize().x / getFaceArea().width);
}

void KDCardXL::createExtraInfoBlocks() {
    if (showsAttachmentsBlock()) createAttachmentsBlock();
    createAbilitiesList();
    createDescriptionAndNextRanks();
    if (showsPromoteInfo()) createPromoteInfo();
    createWindowTitle();
}

void KDCardXL::createAttachmentsBlock() {
    const auto block = addNew<AttachmentsInfoBlock>(as<KDUnit>(mParentCard));
    // A block 200 wide starts at -260, which leaves a gap of 60 to the card.
    block->setX(-1.3 * block->getWidth());
    block->updateCardsThumbnails();
}

// The list has the whole left column, or the lower part of it beneath the attachments.
void KDCardXL::createAbilitiesList() {
    constexpr double SHARE_BENEATH_ATTACHMENTS = 0.6;
    const double frameHeight = ZoomLayout::getFrameSize().y;
    const double share = showsAttachmentsBlock() ? SHARE_BENEATH_ATTACHMENTS : 1;
    const int titleHeight = KDResourceMng::FONT_STD_TITLE_SIZE;

    // For a frame 500 high the list gets 650 less the title when alone, or 390 less the title
    // beneath the attachments. In the second case it starts 210 down, plus the title and the
    // separator.
    mAbilitiesList = addNew<CardAbilitiesList>(*mParentCard, frameHeight * 1.3 * share - titleHeight);
    if (showsAttachmentsBlock()) {
        mAbilitiesList->setY(titleHeight + VERTICAL_SEPARATORS_HEIGHT + frameHeight * 1.05 * (1 - share));
        mAbilitiesList->endAbove(stageHeight() - VERTICAL_SEPARATORS_HEIGHT);
    }
}

void KDCardXL::createDescriptionAndNextRanks() {
    constexpr double GAP_TO_CARD = 15;
    const Point frame = ZoomLayout::getFrameSize();
    const DescriptionBox box = getDescriptionBox();
    const auto description = addNew<CardDescInfoBlock>(TextManager::getText("TID_GEN_DESCRIPTION"),
                                                       getCardDef()->getDesc(), frame.y * box.heightPercent / 100);
    description->setPosition(frame.x + GAP_TO_CARD, box.top);
    if (getCardDef()->getTier() >= TOP_TIER) return;

    const auto nextRanks = addNew<CardUpgradesInfoBlock>(*mParentCard);
    // The lowest top edge that keeps the block on the stage, in the view's own coordinates; the
    // view must therefore be in place already. On a stage 768 high, with the view at 100 and a
    // block of 200, it is 453.
    const double lowest = stageHeight() - VERTICAL_SEPARATORS_HEIGHT - getY() - nextRanks->getHeight();
    nextRanks->setPosition(description->getX(), std::min(box.top + description->getHeight() * 1.05, lowest));
}

bool KDCardXL::showsPromoteInfo() const {
    const auto engine = InstanceMng::getBattleEngine();
    // Without a battle the answer is no. Online the promotion shows only on the owner's turn,
    // while offline the turn does not matter.
    return engine && getCardDef()->getTier() < TOP_TIER && !isEnemyCard() && mParentCard->isOnBF() &&
           engine->getLevelDef()->isUpgradeAllowed() && (!engine->isOnlineMatch() || engine->isOwnerTurn());
}

void KDCardXL::createPromoteInfo() {
    const Point frame = ZoomLayout::getFrameSize();
    const auto block = addNew<PromoteCostBlock>(getCardDef()->getUpgradeCost(), mParentCard);
    block->setPosition(centred(frame.x, block->getWidth()), frame.y + block->getHeight() / 2);
    // A card that cannot be promoted at the moment still shows its cost, only without the
    // highlight.
    if (mParentCard->canBePromoted()) ZoomLayout::highlightAsPromotable(*block);
}

void KDCardXL::createWindowTitle() {
    constexpr double BANNER_ENDS = 36;
    const auto banner = addNew<KDImage>("xl_name_panel");
    // A banner 50 high sits at -80, so 30 stay free between it and the frame.
    banner->setPosition(centred(ZoomLayout::getFrameSize().x, banner->getWidth()), -1.6 * banner->getHeight());
    const auto title =
        addNew<KDTextfield>(banner->getWidth() - 2 * BANNER_ENDS, banner->getHeight(), getMainTitleText());
    title->setPosition(banner->getX() + BANNER_ENDS, banner->getY());
}

// A unit is named with its arm of service, an attachment with the arms that it fits.
std::string KDCardXL::getMainTitleText() const {
    const auto def = getCardDef();
    if (getType() == TYPE_ACTION) return def->getName();

    const auto attachment = def.as<AttachmentDef>();
    std::string arms = InstanceMng::getSubCategoriesMng()->getSubcategoriesNamesByDefSku(
        attachment ? attachment->getAttachedToSubcategorySku() : def->getSubCategorySku());
    // An attachment without a named arm fits them all, and the title says so.
    if (attachment && arms.empty()) arms = TextManager::getText("TID_GEN_ALL_UNITS");
    return fmt::format("{} ({})", def->getName(), toUpperCase(arms));
}

void KDCardXL::createCardBack() {
    constexpr double SECONDS = 1;
    constexpr double TILT_DEGREES = -10;
    constexpr double SHARE_OF_FRAME = 0.88;  // keeps its corner clear of the abilities
    const Point frame = ZoomLayout::getFrameSize();
    const auto back = make<KDImage>(cardBackName(*getCardDef()));
    // The position set below is the frame's middle, so the pivot has to be the back's own centre;
    // the tilt then turns about it too.
    back->alignPivot();
    back->setSize(frame.x * SHARE_OF_FRAME, frame.y * SHARE_OF_FRAME);
    back->setPosition(frame.x / 2, frame.y / 2);
    // Index 0 puts the back behind the body and all the blocks.
    addChildAt(back, 0);
    SpecialFX::tweenRotate(back, SECONDS, SpecialFX::ONCE, Ease::SineOut, TILT_DEGREES);
    // The back slides out to the left and down while it tilts: in a frame of 400 by 500 its centre
    // goes from (200, 250) to about (145, 286).
    SpecialFX::createTransition(back, {frame.x / 2.75, frame.y / 1.75}, SECONDS, 0, {}, Ease::SineOut);
}

void KDCardXL::onTouch(TouchEvent& event) {
    // The end of a touch closes the view, unless it ends a scroll of the abilities. The list is
    // tested first because it is missing until the blocks are made and again after
    // `safeXLDisposal`.
    if (!event.getTouch(this, TouchPhase::Ended) || (mAbilitiesList && mAbilitiesList->isScrolling())) return;
    InstanceMng::getCurrentScreen()->removeTranslucentBG(true);
}

void KDCardXL::safeXLDisposal() {
    mAbilitiesList.reset();
    removeCardElemsFromDisplayList(true);
    removeEventListeners();
}

void KDCardXL::dispose() {
    // The view's own parts go first, before the base class disposes of the rest.
    safeXLDisposal();
    KDCard::dispose();
}

}  // namespace brackmoor
