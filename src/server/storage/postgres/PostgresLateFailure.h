#pragma once

#include "server/storage/postgres/PostgresClash.h"

namespace brackmoor::server::postgres {

/// A write that was taken as done before it went out has failed, and so has everything sent after it: the transaction
/// runs again from the start, each write done at once, so that the one that fails undoes only itself.
class LateFailure : public Clash {
public:
    LateFailure() : Clash("a write sent later failed") {}
};

}  // namespace brackmoor::server::postgres
