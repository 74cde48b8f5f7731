/*
 * Checks object lifetime: dropping the last Ref does not destroy an object at once, but leaves it
 * for releaseUnreferencedObjects(). Weak references watch without owning, and callbacks own their
 * object only on request. Live counts are compared with a starting value, since other objects may
 * exist.
 */
#include <gtest/gtest.h>

#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Object.h"

namespace brackmoor {
namespace {

class NeverDefined;

struct Node : Object {
    void add(int amount) { total += amount; }
    void reset() { total = 0; }

    Ref<Node> child;
    // Compiles only if a Ref can be held and destroyed where its type is merely declared.
    Ref<NeverDefined> unknown;
    int total = 0;
};

TEST(Object, OutlivesItsLastRefUntilTheFrameEndsAndTakesItsPartsWithIt) {
    const auto before = Object::getLiveCount();
    Weak<Node> watcher = make<Node>();
    // No Ref is left by now, yet the object can still be used. One release then takes both it and
    // its child.
    watcher->child = make<Node>();
    EXPECT_EQ(Object::getLiveCount(), before + 2);

    releaseUnreferencedObjects();
    EXPECT_EQ(Object::getLiveCount(), before);
    EXPECT_FALSE(Ref<Node>(watcher));
    EXPECT_THROW(watcher->reset(), Error);
}

TEST(Object, StaysWhenTakenUpAgainDuringTheFrame) {
    const Weak<Node> watcher = make<Node>();
    // Taking a new Ref before the release cancels the destruction.
    Ref<Node> rescuer = watcher;
    releaseUnreferencedObjects();
    EXPECT_EQ(watcher, rescuer);

    rescuer.reset();
    releaseUnreferencedObjects();
    EXPECT_FALSE(watcher);
}

TEST(Object, SecondStepReachesTheSubclass) {
    struct Started : Node {
        // Runs after construction, when a virtual call reaches the subclass; called from a base
        // constructor it would not.
        void init() override { total = 7; }
    };
    const Ref<Object> made = make<Started>();
    EXPECT_EQ(as<Node>(made)->total, 7);
    EXPECT_FALSE(as<Started>(make<Node>()));
}

TEST(Object, SurvivesAConstructorThatThrowsAfterLendingItself) {
    struct Faulty : Node {
        Faulty() {
            // This Ref is dropped while the exception unwinds, so the count falls to zero on a
            // half-built object. The later release must not destroy it a second time.
            const Ref<Node> lent = this;  // NOLINT(clang-analyzer-deadcode.DeadStores): only held, to be lent
            fail("no");
        }
    };
    const auto before = Object::getLiveCount();
    EXPECT_THROW(make<Faulty>(), Error);
    releaseUnreferencedObjects();
    EXPECT_EQ(Object::getLiveCount(), before);
}

TEST(Callback, KeepsItsOwnerOnlyWhenRetained) {
    auto node = make<Node>();
    const Weak<Node> watcher = node;
    const Callback<int> weak{node, &Node::add};
    // Retaining makes this callback the sole owner after the reset below, so both calls land: 1 +
    // 10.
    Callback<> strong = Callback<>{node, &Node::add, 10}.retained();
    node.reset();
    releaseUnreferencedObjects();

    weak(1);
    strong();
    EXPECT_EQ(watcher->total, 11);
    // Keys compare object and method, not bound arguments or retention.
    EXPECT_TRUE(weak.getKey().matches(strong.getKey()));
    EXPECT_FALSE(weak.getKey().matches({watcher.get(), &Node::reset}));

    strong = nullptr;
    releaseUnreferencedObjects();
    EXPECT_FALSE(weak);
    // Calling a callback whose object has gone does nothing.
    weak(1);
}

}  // namespace
}  // namespace brackmoor
