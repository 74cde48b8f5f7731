/*
 * Delays the deletion of objects: when the last strong handle goes, the object's Lifetime joins a
 * queue that releaseUnreferencedObjects empties. The owner count is looked at again on leaving the
 * queue, so an object taken up in between survives. The Lifetime itself is freed by whoever gives
 * up the last watch, be it the object, a handle or the queue.
 */
#include "platform/core/Object.h"

#include <cstdlib>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

std::size_t liveObjects = 0;

std::vector<Lifetime*>& releaseQueue() {
    static Immortal<std::vector<Lifetime*>> queue;
    return *queue;
}

}  // namespace

Object::Object() : mLifetime(std::make_unique<Lifetime>().release()) {
    mLifetime->mObject = this;
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
    mLifetime->mObject = nullptr;
    mLifetime->unwatch();
}

std::string Object::getClassName() const {
    const char* const mangled = typeid(*this).name();
    // The demangled name is allocated with malloc, hence the free. It is null on failure, and then
    // the mangled name serves.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           &std::free);
    return replaceAll(replaceAll(name ? name.get() : mangled, "brackmoor::", ""), "(anonymous namespace)::", "");
}

std::size_t Object::getLiveCount() {
    return liveObjects;
}

Lifetime* Lifetime::of(const Object& object) {
    return object.mLifetime;
}

void Lifetime::queueForRelease() {
    if (mQueued || !mObject) return;
    mQueued = true;
    // The queue's own watch keeps the Lifetime valid until it is popped, even if the object is
    // destroyed by other means first.
    watch();
    releaseQueue().push_back(this);
}

void Lifetime::destroy() {
    std::default_delete<Lifetime>{}(this);
}

void releaseUnreferencedObjects() {
    // Destroying an object lets go of its parts, which join the queue in their turn.
    auto& queue = releaseQueue();
    while (!queue.empty()) {
        Lifetime* const lifetime = queue.back();
        queue.pop_back();
        lifetime->mQueued = false;
        // The pointer is emptied before the destructor starts, so weak handles already read as
        // dead during it, and a strong handle dropped there cannot queue the object again.
        if (lifetime->mOwners == 0) std::default_delete<Object>{}(std::exchange(lifetime->mObject, nullptr));
        // Must come last, as it may free the Lifetime.
        lifetime->unwatch();
    }
}

void failOnEmptyHandle(const char* where) {
    constexpr std::string_view TYPE_MARK = "T = ";
    std::string_view type = where;
    // Cuts the type out of the function signature: "[T = Foo, HOLD = ...]" gives "Foo". Without
    // the mark the whole signature is reported.
    if (const auto mark = type.find(TYPE_MARK); mark != std::string_view::npos) {
        type.remove_prefix(mark + TYPE_MARK.size());
        type = type.substr(0, type.find_first_of(";,]"));
    }
    fail("Followed an empty reference to " + std::string(type));
}

}  // namespace brackmoor
