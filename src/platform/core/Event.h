#pragma once

#include <any>
#include <string_view>
#include <utility>

#include "platform/core/Object.h"

namespace brackmoor {

class EventDispatcher;

/// A named happening, sent to the listeners of one object and, if it bubbles, to those of its ancestors.
/// It lives on the sender's stack: listeners keep none of it.
class Event {
public:
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view COMPLETE = "complete";

    explicit Event(std::string_view type, bool bubbles = false, std::any data = {})
        : mType(type), mBubbles(bubbles), mData(std::move(data)) {}
    virtual ~Event() = default;

    std::string_view getType() const { return mType; }
    bool bubbles() const { return mBubbles; }

    bool hasData() const { return mData.has_value(); }
    /// Throws unless the data is exactly a `T`.
    template <class T>
    const T& getData() const {
        return std::any_cast<const T&>(mData);
    }

    /// The object that dispatched the event.
    EventDispatcher& getTarget() const { return *mTarget; }
    /// The object whose listener is running.
    EventDispatcher& getCurrentTarget() const { return *mCurrentTarget; }

    /// Lets the current object's other listeners run, and no ancestor's.
    void stopPropagation() { mStopped = true; }
    void stopImmediatePropagation() { mStopped = mStoppedImmediately = true; }

private:
    friend class EventDispatcher;

    std::string_view mType;
    bool mBubbles;
    std::any mData;
    Ref<EventDispatcher> mTarget;
    Ref<EventDispatcher> mCurrentTarget;
    bool mStopped = false;
    bool mStoppedImmediately = false;
};

}  // namespace brackmoor
