/*
 * Draws one selectable level of an order and plays it when tapped. init() replaces the base
 * layout: it draws the plate, icon, cost marks and description, and decides once whether the level
 * can be played. An unplayable level is dimmed and takes no touches, so onTouch() does not repeat
 * those checks. A tap passes the cost to the engine, works out the targets, records the move if it
 * has to be stored and then lets the ability act.
 */
#include "game/view/cards/chooser/ActionAbilityInfoBlock.h"

#include "game/InstanceMng.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/rules/ActionDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/Layout.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

constexpr int COST_MARKS = 3;
/// How an ability that cannot be played now looks.
constexpr double UNPLAYABLE_ALPHA = 0.6;
constexpr Rgb UNPLAYABLE_TEXT_COLOR = 0xC0C0C0;

}  // namespace

ActionAbilityInfoBlock::ActionAbilityInfoBlock(DefRef<AbilityDef> level, const Ref<AbilitiesPanel>& panel)
    : AbilityInfoBlock(level, 1, level->getTierIndex(), panel->getParentCard()),
      mPanel(panel),
      mUpgradeCost(mParentCard->getCardDef().as<ActionDef>()->getUpgradeCostByAbilitySku(level->getSku())) {}

void ActionAbilityInfoBlock::init() {
    constexpr double RIGHT_MARGIN_SHARE = 0.045;
    const auto plate = addNew<Sprite>();
    const auto plateImage = make<KDImage>("ability_socket");
    // The socket is added after the plate and covers its left end, as the plate begins at half the
    // socket's width.
    const Rectangle socket = addNew<KDImage>("ability_socket_icon")->getBounds();
    plate->addChild(plateImage);
    plate->setPosition(socket.width / 2, centred(socket.height, plateImage->getHeight()));
    const double markHeight = createCostMarks(*plate);

    const auto icon = createImage();
    icon->setPosition(centred(socket.width, icon->getWidth()), centred(socket.height, icon->getHeight()));
    addChild(icon);

    const bool playable = isPlayable();
    // With a plate 400 wide and a socket 80 wide the text is 382 - 40 = 342 wide. It starts at the
    // socket's right edge and stops 18 before the plate's end.
    const auto description = make<KDTextfield>(plateImage->getWidth() * (1 - RIGHT_MARGIN_SHARE) - socket.width / 2,
                                               plateImage->getHeight() - markHeight, mAbilityDef->getDesc(),
                                               playable ? WHITE : UNPLAYABLE_TEXT_COLOR,
                                               KDResourceMng::FONT_STD_SMALL_SIZE * Layout::getFontMultiplier());
    description->setFontName(KDResourceMng::FONT_STD_DESC);
    // The marks reach half their height into the plate. The text starts below that and leaves as
    // much free at the bottom.
    description->setPosition(socket.width / 2, markHeight / 2);
    plate->addChild(description);

    setTouchable(playable);
    setAlpha(playable ? 1 : UNPLAYABLE_ALPHA);
    addEventListener(TouchEvent::TOUCH, this, &ActionAbilityInfoBlock::onTouch);
}

// The marks straddle the plate's top edge. The first is lit even for a level that is free.
double ActionAbilityInfoBlock::createCostMarks(Sprite& plate) const {
    double height = 0;
    for (int index = 0; index < COST_MARKS; ++index) {
        // A cost of 2 lights two marks of three. Costs of 0 and 1 look alike, and a cost above 3
        // lights them all.
        const auto mark = make<KDImage>(index == 0 || index < mUpgradeCost ? "ability_point_on" : "ability_point_off");
        height = mark->getHeight();
        mark->setPosition((index + 0.5) * mark->getWidth(), -height / 2);
        plate.addChild(mark);
    }
    return height;
}

bool ActionAbilityInfoBlock::isPlayable() const {
    const int pointsLeft = InstanceMng::getBattleEngine()->getSideToMove()->getActionPointsLeft();
    // A negative cost rules the level out, as does one above the points left: with 2 points a cost
    // of 2 passes and 3 does not.
    if (mUpgradeCost < 0 || mUpgradeCost > pointsLeft) return false;

    const auto ability = mParentCard->getAbilityByAbSku(mAbilityDef->getSku());
    if (ability && !ability->highlightPossibleTargetsForAbility(true)) return false;

    const auto unit = mPanel->getSelectedCard();
    const int tier = mAbilityDef->getTierIndex();
    // When the order was dropped on a player, tiers do not matter. On a unit, a level with tier
    // index 0 fits any rank, while one with tier index 2 needs a unit of tier 2.
    return !unit || tier == 0 || tier == unit->getCardDef()->getTier();
}

AbilityTarget ActionAbilityInfoBlock::getDropTarget() const {
    const Ref<KDCard> unit = mPanel->getSelectedCard();
    // The target holds either a card or a side, and getTargetCode() relies on that to tell them
    // apart.
    return unit ? AbilityTarget(unit) : AbilityTarget(mPanel->getSelectedUserInfo());
}

void ActionAbilityInfoBlock::onTouch(TouchEvent& event) {
    const auto engine = InstanceMng::getBattleEngine();
    if (!event.isSingleTap(this) || !engine) return;
    // The cost is handed over before the ability runs, so that the engine already has it when the
    // effect starts.
    engine->setActionUpgradeCostSelected(mUpgradeCost);

    // The member is a weak reference. This one keeps the order alive until the end of the method,
    // even if playing it closes the panel.
    const Ref<KDCard> order = mParentCard;
    const auto ability = order->getAbilityByAbSku(mAbilityDef->getSku());
    // An ability that asks for a target takes what the order was dropped on; for others the target
    // index of the definition yields the eligible ones.
    const OptionalTargets targets =
        AbilitiesMng::isTargetSelectionAbility(ability)
            ? AbilityTargets{getDropTarget()}
            : InstanceMng::getAbilitiesMng()->getEligibleTargetsByTargetIndex(mAbilityDef->getTargetIndex(), order);

    // The move is recorded before the effect, while the cards still stand in the sockets that the
    // codes describe.
    if (order->checkIfNeedsToBeStoredInSaveObj()) {
        PvPConnectionMng::storeBFAction(*order, order->getOldSocketIndexCode(),
                                        getTargetCode(targets.value_or(AbilityTargets{}), getDropTarget()),
                                        mAbilityDef->getSku());
    }
    ability->onTargetSelected(targets);
}

std::string ActionAbilityInfoBlock::getTargetCode(const AbilityTargets& targets, const AbilityTarget& droppedOn) {
    // Several targets have no single code, so the result is empty. One target is coded itself, and
    // with none the code names what the order was dropped on.
    if (targets.size() > 1) return "";
    const auto& [card, side] = targets.empty() ? droppedOn : targets.front();
    if (side) return BoardCodes::portraitTarget(side->isOwnerBattleInfo());
    // The test also guards the lines below, which need a card in a socket to read its index.
    if (!card || !card->isOnBF()) return "";
    return BoardCodes::cardTarget(card->getParentUserBattleInfo()->isOwnerBattleInfo(),
                                  card->getAttachedToSocket()->getSocketIndex());
}

}  // namespace brackmoor
