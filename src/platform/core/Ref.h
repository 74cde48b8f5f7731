#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Lifetime.h"

namespace brackmoor {

[[noreturn]] void failOnEmptyHandle(const char* where);

enum class Hold { Strong, Weak };

/// What `Ref` and `Weak` share. Each converts to the other, and is made from `this` or from a reference.
/// Following an empty or dead handle throws.
template <class T, Hold HOLD>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class From>
    requires std::is_convertible_v<From*, T*> Handle(From* object)
        : Handle(object, object ? Lifetime::of(*object) : nullptr) {}

    template <class From>
    requires std::is_convertible_v<From*, T*> Handle(From& object) : Handle(&object) {}

    template <class From, Hold OTHER>
    requires std::is_convertible_v<From*, T*> Handle(const Handle<From, OTHER>& other)
        : Handle(other.get(), other.get() ? other.mLifetime : nullptr) {}

    Handle(const Handle& other) : Handle(other.mObject, other.mLifetime) {}
    Handle(Handle&& other) noexcept { swap(other); }

    Handle& operator=(Handle other) noexcept {
        swap(other);
        return *this;
    }

    ~Handle() {
        if (!mLifetime) return;
        HOLD == Hold::Strong ? mLifetime->release() : mLifetime->unwatch();
    }

    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* const object = get();
        if (!object) failOnEmptyHandle(__PRETTY_FUNCTION__);
        return object;
    }

    /// The address, for comparing and casting. Not for keeping.
    T* get() const { return HOLD == Hold::Strong || (mLifetime && mLifetime->isAlive()) ? mObject : nullptr; }

    void reset() { *this = nullptr; }

    template <class Other, Hold OTHER>
    bool operator==(const Handle<Other, OTHER>& other) const {
        return identity() == other.identity();
    }
    template <class Other>
    bool operator==(const Other* other) const {
        return identity() == (other ? Lifetime::of(*other) : nullptr);
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class, Hold>
    friend class Handle;

    Handle(T* object, Lifetime* lifetime) : mObject(object), mLifetime(lifetime) {
        if (!mLifetime) return;
        HOLD == Hold::Strong ? mLifetime->retain() : mLifetime->watch();
    }

    void swap(Handle& other) noexcept {
        std::swap(mObject, other.mObject);
        std::swap(mLifetime, other.mLifetime);
    }

    const Lifetime* identity() const { return get() ? mLifetime : nullptr; }

    T* mObject = nullptr;
    Lifetime* mLifetime = nullptr;
};

/// Keeps an `Object` alive: parent to child, owner to part, a pending request to its target.
template <class T>
using Ref = Handle<T, Hold::Strong>;

/// Knows an `Object` without keeping it alive: child to parent, and every other back or sideways reference.
template <class T>
using Weak = Handle<T, Hold::Weak>;

}  // namespace brackmoor

template <class T>
struct std::hash<brackmoor::Ref<T>> {
    std::size_t operator()(const brackmoor::Ref<T>& ref) const noexcept { return std::hash<T*>{}(ref.get()); }
};
