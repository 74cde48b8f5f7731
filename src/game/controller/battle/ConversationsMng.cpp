/*
 * Plays a level's spoken lines over a battle. onEnterFrame, called over and over, fetches the
 * lines once, waits for a step in which cards are moved, and schedules those of the current turn;
 * openConversation later shows each as a bubble. Call unload between battles, or the old level's
 * lines stay in use.
 */
#include "game/controller/battle/ConversationsMng.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/ConversationsDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/view/battle/ConversationBlock.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

DefRef<HeroCharacterDef> getSpeaker(const ConversationDef& line) {
    return InstanceMng::getHeroCharactersDefMng()->getDefBySku(line.getHeroSku());
}

bool isMovingCards(const BattleEngine& engine) {
    const auto state = engine.getPlayersStateId();
    return state == BattleEngine::STATE_OWNER_MOVING_CARDS || state == BattleEngine::STATE_OPPONENT_MOVING_CARDS;
}

}  // namespace

void ConversationsMng::onEnterFrame(KDBattleScreen& screen) {
    const auto engine = screen.getBattleEngine();
    // The end of a battle cancels the calls that would have taken the bubbles away.
    if (engine->isBattleOver()) return removeBlocks();

    // Tests for "not fetched", not for "empty": a level without lines is not fetched again on each
    // frame.
    if (!mPendingLines) {
        mPendingLines =
            InstanceMng::getConversationsDefMng()->getConversationsDefsByLevelSku(engine->getLevelDef()->getSku());
        // openConversation dereferences the speaker untested, so lines without one must go here.
        std::erase_if(*mPendingLines, [](const auto& line) { return !getSpeaker(*line); });
    }
    if (!isMovingCards(*engine)) return;

    const auto isDue = [&](const auto& line) { return line->getTurn() == engine->getCurrentTurnId(); };
    for (const auto line : *mPendingLines) {
        if (!isDue(line)) continue;
        // The lock starts now, not when the bubble opens after its start time.
        if (!line->isEnemy()) screen.lockUI(true);
        delayedCall(line->getStartTime(), this, &ConversationsMng::openConversation, line);
    }
    // Without this, the next frame would schedule the same lines again. It waits until the loop is
    // done because erasing would invalidate the loop's iterators.
    std::erase_if(*mPendingLines, isDue);
}

void ConversationsMng::openConversation(DefRef<ConversationDef> line) {
    const auto block = make<ConversationBlock>(*line, *getSpeaker(*line));
    block->show(line->getFadeTime());
    mBlocks.emplace_back(block);
}

void ConversationsMng::removeBlocks() {
    // The list is emptied before the bubbles are told to go, so a call back into this object
    // cannot disturb the loop.
    for (const auto& block : std::exchange(mBlocks, {})) {
        if (block) block->removeConversationChat();
    }
}

void ConversationsMng::unload() {
    // Comes first, so that no scheduled line opens a bubble after the clean-up.
    killDelayedCallsTo(this, &ConversationsMng::openConversation);
    removeBlocks();
    mPendingLines.reset();
}

}  // namespace brackmoor
