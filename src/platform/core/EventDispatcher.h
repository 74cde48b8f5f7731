#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Event.h"

namespace brackmoor {

/// An object that others can listen to. Listeners run at once, in the order added; one added twice counts once, and
/// one removed during a dispatch is skipped. An error in one is reported and the others still run.
class EventDispatcher : public Object {
public:
    /// `function` is a member function of `owner` or a lambda, taking nothing or an `Event&`. The owner is held weakly.
    template <class Owner, class Function>
    void addEventListener(std::string_view type, Owner* owner, Function function) {
        addEventListener(type, Callback<Event&>(owner, std::move(function)));
    }

    /// For a member function that takes a subclass of `Event`.
    template <class Owner, class Class, std::derived_from<Event> Kind>
    void addEventListener(std::string_view type, Owner* owner, void (Class::*method)(Kind&)) {
        addListener(type, {owner, method},
                    {owner, [owner, method](Event& event) { (owner->*method)(dynamic_cast<Kind&>(event)); }});
    }

    void addEventListener(std::string_view type, const Callback<Event&>& listener);

    template <class Function>
    void removeEventListener(std::string_view type, const Object* owner, Function function) {
        removeEventListener(type, CallbackKey(owner, function));
    }
    void removeEventListener(std::string_view type, const CallbackKey& key);
    void removeEventListeners(std::string_view type);
    void removeEventListeners();

    bool hasEventListener(std::string_view type) const;

    /// A bubbling event follows the chain of parents as it stood when the dispatch began.
    void dispatchEvent(Event& event);
    void dispatchEventWith(std::string_view type, bool bubbles = false, std::any data = {});

    void dispose() override;

protected:
    /// Where this object's bubbling events go next.
    virtual Ref<EventDispatcher> getEventParent() const { return nullptr; }

    /// Runs after a listener was added or removed, for subclasses that keep an index of who listens.
    virtual void onListenersChanged() {}

    /// Sends an event along a path that the caller fixed earlier. The first object on it is the target.
    static void dispatchAlong(const std::vector<Ref<EventDispatcher>>& path, Event& event);

private:
    struct Listener;

    void addListener(std::string_view type, const CallbackKey& key, Callback<Event&> callback);
    void removeListenersIf(const std::function<bool(const Listener&)>& predicate);
    void notifyListeners(Event& event);

    std::vector<std::shared_ptr<Listener>> mListeners;
};

}  // namespace brackmoor
