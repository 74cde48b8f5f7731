#pragma once

namespace brackmoor {

/// Storage for a static that other statics may still use while the process exits: it is never destroyed.
template <class T>
class Immortal {
public:
    Immortal() : mValue() {}
    ~Immortal() {}  // NOLINT(modernize-use-equals-default): a defaulted one would be deleted by the union

    T& operator*() { return mValue; }
    T* operator->() { return &mValue; }

private:
    union {
        T mValue;
    };
};

}  // namespace brackmoor
