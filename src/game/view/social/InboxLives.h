#pragma once

#include "platform/core/Object.h"

namespace brackmoor {

/// The lives that one accept of the inbox takes. Each comes only once its request is gone from the server, so that a
/// lost connection cannot give it twice; the count is saved once, when every one of them has come or failed.
class InboxLives : public Object {
public:
    /// A life whose request is being deleted.
    void expect() { ++mPending; }
    void onLifeCame();
    void onLifeLost();

    /// Every row has been carried out: the count is saved now, or after the last answer.
    void close();

private:
    void settle();
    void saveWhenSettled();

    int mPending = 0;
    bool mClosed = false;
    bool mSaved = false;
};

}  // namespace brackmoor
