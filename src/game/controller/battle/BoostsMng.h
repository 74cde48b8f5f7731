#pragma once

#include <map>
#include <string>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Boost;
class BoostDef;

/// Turns a boost record into the object that performs it: one for each key name, kept for the rest of the run.
class BoostsMng : public Object {
public:
    // Where a boost is offered: before a battle, during it, or after a defeat.
    static constexpr int PRE_BOOST = 0;
    static constexpr int BOOST = 1;
    static constexpr int POST_BOOST = 2;

    // Key names.
    static constexpr const char* BOOST_ID_PRE_HP = "PRE_HP";
    static constexpr const char* BOOST_ID_FILL_ACTION_POINTS = "FILL_AP";
    static constexpr const char* BOOST_ID_RESHUFFLE = "RESHUFFLE";
    static constexpr const char* BOOST_ID_BARRIER = "BARRIER";
    static constexpr const char* BOOST_ID_BEST_HAND = "PERFECT_HAND";
    static constexpr const char* BOOST_ID_MINOR_STRIKE = "MINOR_STRIKE";
    static constexpr const char* BOOST_ID_PROMOTE = "PROMOTE";
    static constexpr const char* POST_BOOST_ID_HP = "POST_HP";
    static constexpr const char* POST_BOOST_ID_EXTRA_TURNS = "POST_EXTRA_TURNS";
    static constexpr const char* POST_BOOST_ID_EXTRA_HP_TURNS = "POST_EXTRA_HP_TURNS";
    static constexpr const char* BOOST_ID_FILL_LIVES = "FILL_LIVES";
    static constexpr const char* BOOST_ID_PERMANENT_LIVES = "PERMANENT_LIVES";
    static constexpr const char* BOOST_ID_PERMANENT_FILL_ACTION_POINTS = "PERMANENT_FILL_AP";
    static constexpr const char* BOOST_ID_UNLOCK_MAP = "UNLOCK_MAP";

    /// None for a missing record or an unknown key name. The first record that asks for a key name fixes the object.
    Ref<Boost> getBoost(DefRef<BoostDef> def);

private:
    std::map<std::string, Ref<Boost>> mBoostsCatalog;
};

}  // namespace brackmoor
