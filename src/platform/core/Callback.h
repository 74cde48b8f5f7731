#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace brackmoor {

/// Names a function, or a member function of one object, so that a listener or a delayed call can be found again.
/// A lambda has no name: its key matches nothing.
class CallbackKey {
public:
    CallbackKey() = default;

    template <class Function>
    CallbackKey(const Object* owner, const Function& function) : mOwner(owner) {
        if constexpr (std::is_member_function_pointer_v<Function> || std::is_pointer_v<Function>) {
            static_assert(sizeof function <= sizeof mFunction);
            std::memcpy(mFunction.data(), &function, sizeof function);
        }
    }

    bool matches(const CallbackKey& other) const {
        return mFunction != Bytes{} && mFunction == other.mFunction && mOwner == other.mOwner;
    }
    const Weak<const Object>& getOwner() const { return mOwner; }

private:
    using Bytes = std::array<std::byte, 2 * sizeof(void*)>;

    Weak<const Object> mOwner;
    Bytes mFunction{};
};

/// Something to call later on behalf of an object:
///
///     {this, &Popup::onClosed}             a member function; it may leave out the callback's arguments
///     {this, &Screen::show, sku}           with leading arguments bound
///     {this, [this](int n) { ... }}        a lambda that uses its owner
///     &Manager::onAnswer, [sku] { ... }    with no owner: it must not capture `this` or a reference
///
/// The owner is held weakly. Calling a callback that is empty, or whose owner is gone, does nothing.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
    requires(!std::same_as<Function, Callback> && (std::invocable<Function&, Args...> || std::invocable<Function&>))
        Callback(Function function)
        : mKey(nullptr, function), mFunction(adapt(std::move(function))) {}

    template <class Owner, class Function, class... Bound>
    Callback(Owner* owner, Function function, Bound... bound)
        : mKey(owner, function), mOwner(owner), mOwned(owner != nullptr) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            mFunction = adapt(function, owner, std::move(bound)...);
        } else {
            mFunction = adapt(std::move(function), std::move(bound)...);
        }
    }

    template <class Owner, Hold HOLD, class Function, class... Bound>
    Callback(const Handle<Owner, HOLD>& owner, Function function, Bound... bound)
        : Callback(&*owner, std::move(function), std::move(bound)...) {}

    explicit operator bool() const { return mFunction && (!mOwned || mOwner); }

    void operator()(Args... args) const {
        if (!*this) return;
        const auto function = mFunction;  // the call may well replace this callback
        function(std::forward<Args>(args)...);
    }

    /// A copy that keeps its owner alive, as a tween, a delayed call or a pending request must.
    Callback retained() const {
        Callback copy = *this;
        copy.mRetainedOwner = mOwner;
        return copy;
    }

    const CallbackKey& getKey() const { return mKey; }

private:
    template <class Function, class... Bound>
    static auto adapt(Function function, Bound... bound) {
        return [function = std::move(function), ... bound = std::move(bound)]([[maybe_unused]] Args... args) mutable {
            if constexpr (std::invocable<Function&, Bound&..., Args...>) {
                std::invoke(function, bound..., std::forward<Args>(args)...);
            } else {
                std::invoke(function, bound...);
            }
        };
    }

    CallbackKey mKey;
    Weak<const Object> mOwner;
    Ref<const Object> mRetainedOwner;
    bool mOwned = false;
    std::function<void(Args...)> mFunction;
};

}  // namespace brackmoor
