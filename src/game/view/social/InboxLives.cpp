/*
 * Counts the lives still awaited and saves the total once, when close has been called and no
 * answer is outstanding.
 */
#include "game/view/social/InboxLives.h"

#include <utility>

#include "game/InstanceMng.h"
#include "game/userdata/UserDataMng.h"

namespace brackmoor {

void InboxLives::onLifeCame() {
    InstanceMng::getUserDataMng()->getOwnerUserData()->playerGainLife(1, /*persist=*/false);
    settle();
}

void InboxLives::onLifeLost() {
    settle();
}

void InboxLives::close() {
    mClosed = true;
    saveWhenSettled();
}

void InboxLives::settle() {
    --mPending;
    saveWhenSettled();
}

void InboxLives::saveWhenSettled() {
    // The flag is exchanged last, so mSaved turns true only when the save really runs.
    if (mClosed && mPending <= 0 && !std::exchange(mSaved, true)) InstanceMng::getUserDataMng()->updateLives();
}

}  // namespace brackmoor
