#pragma once

namespace brackmoor {

/// A mark in GL's queue of commands, passed once everything asked before it has been drawn. GL ES 3 has fences of its
/// own; on GL ES 2 they come from EGL where the window is EGL's. Where there are none, waiting finishes all that was
/// asked, and a mark counts as passed only then.
///
/// Belongs to the thread and context that placed it.
class GlFence {
public:
    /// Placed after what has been asked so far, which GL is told to start on.
    GlFence();
    ~GlFence();
    GlFence(GlFence&& other) noexcept;
    GlFence& operator=(GlFence&& other) noexcept;
    GlFence(const GlFence&) = delete;
    GlFence& operator=(const GlFence&) = delete;

    /// Without waiting.
    bool isPassed() const;
    void await();

private:
    enum class Kind { Core, Egl, None };

    Kind mKind;
    void* mSync;
    bool mPassed = false;
};

}  // namespace brackmoor
