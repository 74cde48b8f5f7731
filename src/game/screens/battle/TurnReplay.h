#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/model/battle/BattleCatalogs.h"
#include "game/model/board/ability/AbilityTarget.h"
#include "game/model/pvp/TurnRecord.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Ability;
class KDAction;
class KDBattleScreen;

/// Plays an online opponent's recorded moves on this device's board, one at a time and slowly enough to follow.
/// The rules work out everything else, as they did on the other device.
///
/// The record is the peer's word and nothing more: an entry that names an unknown card or ability, or a socket that
/// cannot take the move, is skipped.
class TurnReplay : public Object {
public:
    TurnReplay(const Ref<KDBattleScreen>& screen, TurnRecord turn);

    /// By hand slot.
    const std::map<int, HandEntry>& getHand() const { return mTurn.hand; }
    /// The cards whose pictures the replay needs.
    std::vector<std::string> getSkus() const;

    /// Moves the engine on after the last one.
    void playMoves();

    /// Gives an ability of the move in play its recorded target. `sockets` and `sides` are its candidates.
    void aim(const Ref<Ability>& ability, const Sockets& sockets, const Sides& sides) const;

private:
    void playNextMove();
    bool hasCasualtiesOnBoard() const;

    // Each answers the seconds that the move takes, or none for a move that is skipped.
    std::optional<double> play(const TurnMove& move);
    std::optional<double> playFromBattlefield(const TurnMove& move, const Ref<KDCard>& unit);
    std::optional<double> playFromHand(const TurnMove& move, const Ref<KDCard>& card);
    std::optional<double> playOrder(const TurnMove& move, const Ref<KDAction>& order);

    Ref<KDCard> createCard(const std::string& sku) const;
    Ref<KDCardSocket> getDestination(const TurnMove& move) const;
    void presentOrder(const Ref<KDAction>& order) const;
    OptionalTargets findTargets(const Ref<Ability>& ability, const Sockets& sockets, const Sides& sides) const;
    OptionalTargets findNamedTarget(const std::string& code) const;

    Weak<KDBattleScreen> mScreen;
    TurnRecord mTurn;
    int mCurrentMoveId = 0;
};

}  // namespace brackmoor
