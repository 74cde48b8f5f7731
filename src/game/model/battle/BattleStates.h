#pragma once

namespace brackmoor {

/// The states of a BattleEngine, which inherits these names.
struct BattleStates {
    /// What the battle as a whole is doing.
    enum BattleState {
        BATTLE_STATE_NONE = -1,
        BATTLE_STATE_NOT_BEGUN = 0,
        BATTLE_STATE_DEALING_CARDS = 1,  ///< a hand is dealt or returned
        BATTLE_STATE_PLAYER_MOVING_CARDS = 2,
        BATTLE_STATE_ATTACKING = 3,
        BATTLE_STATE_BATTLE_OVER = 4,
        BATTLE_STATE_BATTLE_IDLE = 6,  ///< between two turns
        BATTLE_STATE_TRIGGERING_ABILITIES = 7,
        BATTLE_STATE_TRIGGERING_CURSES = 8,
    };

    /// Whose turn it is and how far it has come, each side's steps in the order in which they are taken.
    enum PlayersState {
        STATE_OWNER_BEGIN_BATTLE = -1,
        STATE_OWNER_ADVANCE_TURN = 8,
        STATE_OWNER_RECEIVING_CARDS_FROM_DECK = 1,
        STATE_OWNER_MOVING_UP_FROM_SUPPORT = 6,
        STATE_OWNER_TRIGGERING_CURSES = 21,
        STATE_OWNER_TRIGGER_ON_START_ABILITIES = 4,
        STATE_OWNER_MOVING_CARDS = 2,
        STATE_OWNER_PRE_ATTACK = 19,
        STATE_OWNER_ATTACKING = 3,
        STATE_OWNER_RETURNING_CARDS = 5,
        STATE_OWNER_TRIGGER_ON_END_ABILITIES = 7,
        STATE_OWNER_IDLE = 0,

        STATE_OPPONENT_BEGIN_BATTLE = 9,
        STATE_OPPONENT_ADVANCE_TURN = 18,
        STATE_OPPONENT_RECEIVING_CARDS_FROM_DECK = 11,
        STATE_OPPONENT_MOVING_UP_FROM_SUPPORT = 16,
        STATE_OPPONENT_TRIGGERING_CURSES = 22,
        STATE_OPPONENT_TRIGGER_ON_START_ABILITIES = 14,
        STATE_OPPONENT_MOVING_CARDS = 12,
        STATE_OPPONENT_PRE_ATTACK = 20,
        STATE_OPPONENT_ATTACKING = 13,
        STATE_OPPONENT_RETURNING_CARDS = 15,
        STATE_OPPONENT_TRIGGER_ON_END_ABILITIES = 17,
        STATE_OPPONENT_IDLE = 10,
    };
};

}  // namespace brackmoor
