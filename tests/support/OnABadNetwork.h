#pragma once

#include "support/FaultProxy.h"

namespace brackmoor {

/// An online game test whose game reaches its server through a fault proxy, calm until a test spoils or drops a
/// chosen request (`mProxy.spoilNext`, `mProxy.dropNext`) or lets it loose.
template <class GameFixture>
class OnABadNetwork : public GameFixture {
protected:
    OnABadNetwork() {
        mProxy.setCalm(true);
        this->mGameServerUrl = mProxy.getUrl();
    }

    FaultProxy mProxy{this->mServer, {}};
};

}  // namespace brackmoor
