/*
 * Checks how events reach listeners and climb from a child to its parents. The node type below
 * serves as both dispatcher and listener owner, and writes what it hears into a string, so order
 * and repetition show up in one comparison.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/EventDispatcher.h"

namespace brackmoor {
namespace {

struct Node : EventDispatcher {
    Ref<EventDispatcher> getEventParent() const override { return parent; }

    void first() { heard += "1"; }
    void second(Event& event) { heard += event.getData<std::string>(); }
    void dropSecond() { removeEventListener("ping", this, &Node::second); }
    // Bubbles, and carries a std::string because second() reads the data back as that type.
    void ping() { dispatchEventWith("ping", true, std::string("2")); }

    // Weak, so a child does not keep its parent alive.
    Weak<Node> parent;
    std::string heard;
};

TEST(EventDispatcher, RunsListenersOnceEachInOrderAndSkipsOneRemovedMeanwhile) {
    const auto node = make<Node>();
    node->addEventListener("ping", node.get(), &Node::first);
    node->addEventListener("ping", node.get(), &Node::second);
    // Adding the same method of the same object again neither runs it twice nor moves it back.
    node->addEventListener("ping", node.get(), &Node::first);
    node->ping();
    EXPECT_EQ(node->heard, "12");

    node->removeEventListeners();
    node->addEventListener("ping", node.get(), &Node::dropSecond);
    node->addEventListener("ping", node.get(), &Node::second);
    // The first listener removes the second during the dispatch, so the text does not grow.
    node->ping();
    EXPECT_EQ(node->heard, "12");
}

TEST(EventDispatcher, BubblesAlongThePathAsItStoodUntilStopped) {
    const auto parent = make<Node>();
    const auto child = make<Node>();
    parent->addEventListener("ping", parent.get(), &Node::second);

    child->parent = parent;
    // Cuts the link while the event is under way. The parent still hears it, as the path was
    // gathered beforehand.
    child->addEventListener("ping", [&] { child->parent.reset(); });
    child->ping();
    EXPECT_EQ(parent->heard, "2");

    child->parent = parent;
    // Stops both the later listener on the child and the climb to the parent, so only the 2 from
    // the first round remains.
    child->addEventListener("ping", [](Event& event) { event.stopImmediatePropagation(); });
    child->addEventListener("ping", child.get(), &Node::first);
    child->ping();
    EXPECT_EQ(parent->heard + child->heard, "2");
}

TEST(EventDispatcher, ReportsAFailingListenerAndForgetsADeadOne) {
    const auto node = make<Node>();
    // A listener given as object and method does not keep its object alive, and its entry goes
    // with it.
    node->addEventListener("pong", make<Node>().get(), &Node::first);
    releaseUnreferencedObjects();
    EXPECT_FALSE(node->hasEventListener("pong"));

    std::string reported;
    const auto previous = setUncaughtErrorHandler([&](const std::exception& error) { reported = error.what(); });
    node->addEventListener("ping", [] { fail("broken"); });
    node->addEventListener("ping", node.get(), &Node::first);
    node->ping();
    // The handler refers to a local string, so it must be put back before the test ends.
    setUncaughtErrorHandler(previous);
    EXPECT_EQ(reported, "broken");
    EXPECT_EQ(node->heard, "1");
}

}  // namespace
}  // namespace brackmoor
