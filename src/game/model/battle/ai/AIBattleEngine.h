#pragma once

#include <map>
#include <vector>

#include "game/model/battle/ai/AIChoices.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Ability;
class BattleEngine;
class KDAction;
class KDAttachment;
class KDCard;
class KDCardSocket;
class KDUnit;
class UserBattleInfo;

/// The computer's side of a campaign battle. It draws the kind of each move from a table of chances, plays its most
/// valuable card of that kind, and chains one move to the next by the time that the screen needs to show it.
class AIBattleEngine : public Object {
public:
    /// The most moves of one kind in a turn, and the most steps, those that found nothing to play included.
    static constexpr int MAX_STEP_ATTEMPTS = 10;
    static constexpr int MAX_GLOBAL_STEP_ATTEMPTS = 40;

    /// The engine must have made both sides.
    void setupAI(const Ref<BattleEngine>& engine);
    void unload();

    /// Makes the next move. The moves go on by themselves until the turn is handed back, never within this call.
    void performNextStep();

    /// Picks among the candidates and runs the ability at once. Does nothing without an ability.
    void setAbilityWaitingForTarget(const Ref<Ability>& ability, const std::vector<Ref<KDCardSocket>>& sockets,
                                    const std::vector<Ref<UserBattleInfo>>& sides);

    /// Hands the turn back to the engine.
    void notifyAIAnimationsOver();

private:
    AIMove getNextAIMovement(bool afterFailedMove) const;
    /// Counts the move against the limit of its kind.
    bool tryToStart(AIMove move);

    // Each answers whether it found something to play.
    bool play(AIMove move);
    bool moveUnitToSocket();
    bool moveAttachment();
    bool moveAction();
    bool moveUpgrade();

    std::vector<Ref<KDCard>> getHandCards(int type) const;
    Ref<KDCardSocket> getBestEmptySocketForCard(const KDCard& unit) const;
    Ref<KDUnit> getUnitToEquip(KDAttachment& attachment) const;

    void place(const Ref<KDCard>& card, const Ref<KDCardSocket>& socket);
    void presentOrder(const Ref<KDAction>& order);

    void continueAfter(double seconds);
    void handBackAfter(double seconds);
    /// The one or the other, by the action points left.
    void goOnAfter(double seconds);

    Weak<BattleEngine> mBattleEngine;
    Weak<UserBattleInfo> mOwnerBattleInfo;
    Weak<UserBattleInfo> mAIBattleInfo;

    // In this turn.
    int mGlobalMovementsDone = 0;
    std::map<AIMove, int> mMovesDrawn;
};

}  // namespace brackmoor
