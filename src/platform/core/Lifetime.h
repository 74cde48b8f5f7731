#pragma once

namespace brackmoor {

class Object;

/// The counts behind `Ref` and `Weak`. It lives apart from its object, so that a `Weak` can outlast the object and
/// both handles work on a class that is only forward-declared.
class Lifetime {
public:
    static Lifetime* of(const Object& object);

    bool isAlive() const { return mObject != nullptr; }

    void retain() {
        ++mOwners;
        watch();
    }
    void release() {
        if (--mOwners == 0) queueForRelease();
        unwatch();
    }

    void watch() { ++mWatchers; }
    void unwatch() {
        if (--mWatchers == 0) destroy();
    }

private:
    friend class Object;
    friend void releaseUnreferencedObjects();

    void queueForRelease();
    void destroy();

    Object* mObject = nullptr;
    int mOwners = 0;
    int mWatchers = 1;  // the object itself, its handles and the release queue
    bool mQueued = false;
};

}  // namespace brackmoor
