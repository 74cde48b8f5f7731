/*
 * Refills the lives or ends the wait for a map, then leaves the booking of the use to
 * Boost::execute.
 */
#include "game/model/boosts/ShopBoosts.h"

#include "game/InstanceMng.h"
#include "game/userdata/UserDataMng.h"

namespace brackmoor {
namespace {

void fillLives() {
    const auto profiles = InstanceMng::getUserDataMng();
    // The count is set, not added to: with a default of 5, a player with 3 lives ends at 5.
    profiles->getOwnerUserData()->setLives(profiles->getDefaultLives());
    profiles->updateLives();
}

}  // namespace

void BoostExtraLifes::execute() {
    fillLives();
    announce("TID_BOOST_LIFE_INCREASE", getValue());
    Boost::execute();
}

void BoostFillLives::execute() {
    fillLives();
    announce("TID_BOOST_LIFE_INCREASE", InstanceMng::getUserDataMng()->getDefaultLives());
    Boost::execute();
}

void BoostUnlockMap::execute() {
    InstanceMng::getUserDataMng()->onMapUnlockedPerformOperations();
    Boost::execute();
}

}  // namespace brackmoor
