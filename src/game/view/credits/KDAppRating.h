#pragma once

#include "platform/core/Object.h"

namespace brackmoor {

/// Asks the player, in a system dialog, to rate the game in the store. Making one shows it; nobody need keep it.
class KDAppRating : public Object {
protected:
    void init() override;

private:
    void onAnswer(int button);
};

}  // namespace brackmoor
