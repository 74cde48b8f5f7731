/*
 * Looks up a boost's class by its record's key name, builds the object on first demand and hands
 * out that same object afterwards. A new kind of boost needs a key name in the header and a row in
 * the table here; without the row, getBoost returns null for it.
 */
#include "game/controller/battle/BoostsMng.h"

#include <string_view>

#include "game/model/boosts/BattleBoosts.h"
#include "game/model/boosts/PostBoosts.h"
#include "game/model/boosts/ShopBoosts.h"

namespace brackmoor {
namespace {

// Gives all the classes one function signature, so that they fit in the same table.
template <class Kind>
Ref<Boost> makeBoost(DefRef<BoostDef> def) {
    return make<Kind>(def);
}

// Two keys may share a class: both action point boosts make a BoostFillAP, yet each gets its own
// object, since the catalog goes by key name.
const std::map<std::string_view, Ref<Boost> (*)(DefRef<BoostDef>)> MAKERS = {
    {BoostsMng::BOOST_ID_PRE_HP, makeBoost<BoostHP>},
    {BoostsMng::BOOST_ID_MINOR_STRIKE, makeBoost<BoostDecreaseHP>},
    {BoostsMng::BOOST_ID_BEST_HAND, makeBoost<BoostBestHand>},
    {BoostsMng::BOOST_ID_PROMOTE, makeBoost<BoostIncreaseRank>},
    {BoostsMng::BOOST_ID_FILL_ACTION_POINTS, makeBoost<BoostFillAP>},
    {BoostsMng::BOOST_ID_PERMANENT_FILL_ACTION_POINTS, makeBoost<BoostFillAP>},
    {BoostsMng::BOOST_ID_RESHUFFLE, makeBoost<BoostReshuffle>},
    {BoostsMng::BOOST_ID_BARRIER, makeBoost<BoostInvulnerable>},
    {BoostsMng::POST_BOOST_ID_HP, makeBoost<PostBoostHP>},
    {BoostsMng::POST_BOOST_ID_EXTRA_TURNS, makeBoost<PostBoostExtraTurns>},
    {BoostsMng::POST_BOOST_ID_EXTRA_HP_TURNS, makeBoost<PostBoostExtraHPAndTurns>},
    {BoostsMng::BOOST_ID_FILL_LIVES, makeBoost<BoostFillLives>},
    {BoostsMng::BOOST_ID_PERMANENT_LIVES, makeBoost<BoostExtraLifes>},
    {BoostsMng::BOOST_ID_UNLOCK_MAP, makeBoost<BoostUnlockMap>},
};

}  // namespace

Ref<Boost> BoostsMng::getBoost(DefRef<BoostDef> def) {
    if (!def) return nullptr;
    const auto maker = MAKERS.find(def->getKeyName());
    if (maker == MAKERS.end()) return nullptr;

    // The subscript inserts an empty entry for a new key. It comes after the table lookup, so
    // unknown keys leave nothing behind.
    Ref<Boost>& boost = mBoostsCatalog[def->getKeyName()];
    if (!boost) boost = maker->second(def);
    return boost;
}

}  // namespace brackmoor
