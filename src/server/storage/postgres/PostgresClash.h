#pragma once

#include <stdexcept>

namespace brackmoor::server::postgres {

/// Another server's transaction got in the way of this one, which may run again from the start.
class Clash : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brackmoor::server::postgres
