/*
 * Runs the side panel in which a level of an order is picked. setupPanel() clears what an earlier
 * order left, stores the order and its target, locks the board and slides the panel in; once it
 * has arrived, onSlidIn() adds the ability blocks and the cancel button. The blocks read the order
 * and the target back from the panel, so both must be set before any block is made. Closing has
 * two levels: cleanAndClose() empties the panel, and forceClose() first undoes the highlights, the
 * lock and the chosen cost.
 */
#include "game/view/cards/chooser/AbilitiesPanel.h"

#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/cards/chooser/ActionAbilityInfoBlock.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

constexpr double PANEL_SLIDE_SECONDS = 0.5;
constexpr double BLOCK_SLIDE_SECONDS = 0.2;
// The blocks follow one another: the third starts two thirds of a second after the first.
constexpr double SECONDS_BETWEEN_BLOCKS = 1.0 / 3;
constexpr Rgb PICTURE_SHADE = 0x707070;  // a disabled level must still be legible over it
constexpr double ROOM_FOR_COST_MARKS = 20;

double panelWidth() {
    return std::trunc(stageWidth() * 0.4);
}

}  // namespace

void AbilitiesPanel::setupPanel(const Ref<KDAction>& order, const Ref<Object>& target) {
    // The same panel is used again, so old children, references and a slide still running must go
    // before the new order is stored.
    cleanAndClose();
    mParentCard = order;
    // The cast that does not match the target's type gives none, so one of these two members is
    // set and the other stays empty. The rest of the class tells a unit from a player by that.
    mSelectedCard = as<KDUnit>(target);
    mSelectedUserInfo = as<UserBattleInfo>(target);
    createBackground();
    highlightTarget();
    InstanceMng::getBattleEngine()->abilityPickingLockUI();

    // The panel starts just beyond the left edge of the stage and ends at 0.
    setPosition(-panelWidth(), 0);
    SpecialFX::createTransition(this, {0, 0}, PANEL_SLIDE_SECONDS, 0, {this, &AbilitiesPanel::onSlidIn});
}

void AbilitiesPanel::createBackground() {
    addNew<Quad>(panelWidth(), stageHeight(), BLACK);

    const auto picture = addNew<KDImage>(mParentCard->getCardDef()->getBGImageName());
    // The picture keeps its proportions, so its height varies and it is aligned with the bottom.
    // Its transparent top corners let it fade into the black behind it.
    picture->setScale(panelWidth() / picture->getWidth());
    picture->setY(stageHeight() - picture->getHeight());
    picture->setColor(PICTURE_SHADE);
    picture->setCornerAlpha(Corner::TopLeft, 0);
    picture->setCornerAlpha(Corner::TopRight, 0);

    // The title stays blank during the slide, but it must exist by now because the blocks are
    // placed below its bounds.
    mTitleTextfield = addNew<KDTextfield>(panelWidth() * 0.8, stageHeight() * 0.1);
    mTitleTextfield->setFontName(KDResourceMng::FONT_STD_ORANGE);
    mTitleTextfield->setPosition(centred(panelWidth(), mTitleTextfield->getWidth()), mTitleTextfield->getHeight() / 2);
}

void AbilitiesPanel::highlightTarget() const {
    if (!mSelectedCard) return mParentCard->highlightPlayablePortraitsVector({mSelectedUserInfo});
    // A chosen unit has to be in a socket at this point, as the result is used directly.
    const auto socket = mSelectedCard->getAttachedToSocket();
    mParentCard->addCardSocketToPlayableSocketsVector(socket);
    socket->activateHighlightTween();
}

void AbilitiesPanel::onSlidIn() {
    createAbilityBlocks();
    SpecialFX::typeWriterEffect(mTitleTextfield, TextManager::getText("TID_GEN_SELECT_ABILITY"));
    showCancelButton();
}

// The levels share the room between the title and the cancel button.
void AbilitiesPanel::createAbilityBlocks() {
    const auto& levels = mParentCard->getAbilities();
    const int rows = static_cast<int>(levels.size());
    for (int row = 0; row < rows; ++row) {
        const auto block = addNew<ActionAbilityInfoBlock>(levels[row]->getAbilityDef(), this);
        const Rectangle size = block->getBounds();
        const auto cell = Utils::getXYPositionInContainer(row, size.width, size.height, panelWidth(),
                                                          stageHeight() * 0.7, 1, rows, true);
        // Each block waits outside the panel's left edge at its final height, so the transition
        // moves it sideways only.
        block->setPosition(-size.width, mTitleTextfield->getBounds().bottom() + ROOM_FOR_COST_MARKS + cell.getY());
        SpecialFX::createTransition(block, {centred(panelWidth(), size.width), block->getY()}, BLOCK_SLIDE_SECONDS,
                                    row * SECONDS_BETWEEN_BLOCKS);
    }
}

void AbilitiesPanel::showCancelButton() {
    const auto button = addNew<KDButton>(Root::assets()->getTexture(Constants::ACCEPT_BUTTON_UP_NAME),
                                         TextManager::getText("TID_GEN_BUTTON_CANCEL"),
                                         Root::assets()->getTexture(Constants::ACCEPT_BUTTON_DOWN_NAME));
    button->setFont(KDResourceMng::FONT_STD_GOLD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    button->setPosition(panelWidth() / 2, stageHeight() - button->getHeight());
    button->addEventListener(Event::TRIGGERED, this, &AbilitiesPanel::forceClose);
}

void AbilitiesPanel::forceClose() {
    // This must precede cleanAndClose(), which drops the order. When the panel is already closed
    // there is no order, and this step is skipped.
    if (mParentCard) mParentCard->unHighlightAllPlayableItems();
    if (const auto engine = InstanceMng::getBattleEngine()) {
        engine->resetUILock();
        // The cost of a level belongs to one choice, so a cancelled order must not leave it behind
        // for the next.
        engine->setActionUpgradeCostSelected(BattleEngine::NONE);
    }
    cleanAndClose();
}

void AbilitiesPanel::cleanAndClose() {
    // The slide is stopped first. If it ran on, onSlidIn() would build blocks for an order that
    // has been released.
    Tweens::killTweensOf(this);
    mParentCard.reset();
    mSelectedCard.reset();
    mSelectedUserInfo.reset();
    mTitleTextfield.reset();
    removeChildren(true);
    removeFromParent();
}

void AbilitiesPanel::dispose() {
    cleanAndClose();
    Component::dispose();
}

}  // namespace brackmoor
