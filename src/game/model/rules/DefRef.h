#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

namespace brackmoor {

[[noreturn]] void failOnMissingDef(const char* where);

/// A rule record, or none. Records live as long as the game, so this owns nothing: copy it and keep it freely.
/// Following none throws. It works with a forward-declared record.
template <class T>
class DefRef {
public:
    DefRef() = default;
    DefRef(std::nullptr_t) {}
    DefRef(const T& def) : mDef(&def) {}
    DefRef(const T&&) = delete;

    template <class Derived>
    requires std::convertible_to<const Derived*, const T*> DefRef(DefRef<Derived> other)
        : mDef(other ? &*other : nullptr) {}

    explicit operator bool() const { return mDef != nullptr; }
    bool operator==(const DefRef&) const = default;

    const T* operator->() const { return &**this; }
    const T& operator*() const {
        if (mDef == nullptr) failOnMissingDef(__PRETTY_FUNCTION__);
        return *mDef;
    }

    /// The same record as a more special kind, or none when it is of another: `card.as<UnitDef>()`.
    template <class Derived>
    DefRef<Derived> as() const {
        const auto* derived = dynamic_cast<const Derived*>(mDef);
        return derived != nullptr ? DefRef<Derived>(*derived) : DefRef<Derived>();
    }

private:
    const T* mDef = nullptr;
};

template <class T>
using DefList = std::vector<DefRef<T>>;

}  // namespace brackmoor
