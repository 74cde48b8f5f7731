#pragma once

#include <memory>

namespace brackmoor::bake {

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// A handle of a C library, together with the function that gives it back.
template <typename T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

}  // namespace brackmoor::bake
