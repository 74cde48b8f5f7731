#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Ref.h"

namespace brackmoor {

/// Base of everything that has an identity: views, managers, requests. Made with `make`, kept alive by `Ref`s.
///
/// An object whose last `Ref` goes is only queued, and destroyed when the frame ends. So `this`, and any reference on
/// the stack, stays good for the whole frame, whatever a handler removes or disposes. For the frame thread only.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Lets go of children, textures, tweens, listeners and `Ref` members. May run twice; frees no memory.
    virtual void dispose() {}

    /// The name of the most derived class, without its namespace.
    std::string getClassName() const;

    /// How many objects exist. A round trip through any screens must leave this where it was.
    static std::size_t getLiveCount();

protected:
    Object();

    /// The second step of construction, run by `make`. Unlike a constructor it can call what a subclass overrides.
    virtual void init() {}

private:
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);
    friend class Lifetime;

    Lifetime* mLifetime;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    Ref<T> made = std::make_unique<T>(std::forward<Args>(args)...).release();
    static_cast<Object&>(*made).init();
    return made;
}

/// Destroys the objects that nothing has taken up again since their last `Ref` went. Runs at the end of each frame.
void releaseUnreferencedObjects();

/// The same object as a `T`, or none when it is something else.
template <class T, class From>
Ref<T> as(const Ref<From>& from) {
    return dynamic_cast<T*>(from.get());
}

template <class T, class From>
Ref<T> as(const Weak<From>& from) {
    return dynamic_cast<T*>(from.get());
}

template <class T>
Ref<T> as(Object& from) {
    return dynamic_cast<T*>(&from);
}

template <class T>
bool is(const Object& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

/// Empties each of the given members, disposing what it held.
template <class... T>
void disposeAll(Ref<T>&... members) {
    const auto disposeOne = [](auto& member) {
        if (const auto held = std::exchange(member, nullptr)) held->dispose();
    };
    (disposeOne(members), ...);
}

}  // namespace brackmoor
