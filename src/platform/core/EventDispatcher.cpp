/*
 * Keeps a list of listeners per object and sends events to them, either to one object or up a path
 * of parents. A dispatch first fixes the path, then visits each object on it and walks a copy of
 * its listeners, testing the event's stop flags as it goes. Adding and removing change the real
 * list at once, while the shared Listener records let a running dispatch see what was removed.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

#include "platform/core/Error.h"

namespace brackmoor {

struct EventDispatcher::Listener {
    std::string type;
    CallbackKey key;
    Callback<Event&> callback;
    bool removed = false;

    // Checked right before each call, because a listener earlier in the same dispatch may have
    // removed this one or emptied its callback.
    bool hears(std::string_view eventType) const { return !removed && type == eventType && callback; }
};

void EventDispatcher::addEventListener(std::string_view type, const Callback<Event&>& listener) {
    addListener(type, listener.getKey(), listener);
}

void EventDispatcher::addListener(std::string_view type, const CallbackKey& key, Callback<Event&> callback) {
    // Entries whose callback has become empty are swept out here, so they do not pile up on an
    // object that lives long.
    std::erase_if(mListeners, [](const auto& listener) { return !listener->callback; });
    const auto isSame = [&](const auto& listener) { return listener->type == type && listener->key.matches(key); };
    if (std::ranges::any_of(mListeners, isSame)) return;

    mListeners.push_back(std::make_shared<Listener>(Listener{std::string(type), key, std::move(callback)}));
    onListenersChanged();
}

void EventDispatcher::removeEventListener(std::string_view type, const CallbackKey& key) {
    removeListenersIf([&](const Listener& listener) { return listener.type == type && listener.key.matches(key); });
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    removeListenersIf([&](const Listener& listener) { return listener.type == type; });
}

void EventDispatcher::removeEventListeners() {
    removeListenersIf([](const Listener&) { return true; });
}

void EventDispatcher::removeListenersIf(const std::function<bool(const Listener&)>& predicate) {
    // The flag must be set before the entry is erased: a dispatch under way holds the same record
    // in its snapshot and learns of the removal only through it.
    for (const auto& listener : mListeners) listener->removed = predicate(*listener);
    if (std::erase_if(mListeners, [](const auto& listener) { return listener->removed; }) > 0) onListenersChanged();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::ranges::any_of(mListeners, [&](const auto& listener) { return listener->hears(type); });
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Without bubbling or a listener there is nobody to tell, so the event returns with its target
    // untouched.
    if (!event.bubbles() && !hasEventListener(event.getType())) return;

    std::vector<Ref<EventDispatcher>> path{this};
    // Each step holds a strong handle, so a listener that detaches a parent does not shorten the
    // path. The chain must end in an object without a parent, or this loop would not.
    if (event.bubbles()) {
        while (const auto parent = path.back()->getEventParent()) path.push_back(parent);
    }
    dispatchAlong(path, event);
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, std::any data) {
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

void EventDispatcher::dispatchAlong(const std::vector<Ref<EventDispatcher>>& path, Event& event) {
    // Cleared so that an event stopped in one dispatch can be sent again.
    event.mStopped = event.mStoppedImmediately = false;
    for (const auto& dispatcher : path) {
        // Set anew at every step, since a listener may dispatch this same event elsewhere and so
        // overwrite its target.
        event.mTarget = path.front();
        event.mCurrentTarget = dispatcher;
        dispatcher->notifyListeners(event);
        if (event.mStopped) return;
    }
}

void EventDispatcher::notifyListeners(Event& event) {
    // A listener may add or remove others while it runs, which would invalidate an iterator over
    // the real list. One added now is first heard in the next dispatch.
    const auto snapshot = mListeners;
    for (const auto& listener : snapshot) {
        if (listener->hears(event.getType())) guarded([&] { listener->callback(event); });
        // Only the immediate stop ends this loop; the plain one is tested between objects, in
        // dispatchAlong.
        if (event.mStoppedImmediately) return;
    }
}

void EventDispatcher::dispose() {
    removeEventListeners();
}

}  // namespace brackmoor
