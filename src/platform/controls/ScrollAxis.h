#pragma once

#include <optional>

namespace brackmoor {

/// The motion of a scroll container along one axis: following a finger, gliding on, and coming to rest in range.
class ScrollAxis {
public:
    /// Whether the player may scroll. Code always may.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool canScroll() const { return mEnabled && getMaximum() > 0; }

    void setExtent(double view, double content);
    double getView() const { return mView; }
    double getMaximum() const;
    double getPosition() const { return mPosition; }

    int getPageCount() const;
    int getPage() const;

    /// Where the axis will come to rest.
    double getDestination() const { return mGlide ? mGlide->to : mPosition; }
    bool isGliding() const { return mGlide.has_value(); }

    /// Goes to a position, kept in range: at once when `seconds` is 0.
    void glideTo(double position, double seconds);

    /// A finger takes hold, has moved `distance` since then, and lets go.
    void grab();
    void drag(double distance);
    void release(bool snapToPages);

    /// Lets go without any momentum.
    void settle(bool snapToPages);

    void advance(double seconds);

private:
    struct Glide {
        double from;
        double to;
        double duration;
        double elapsed = 0;
    };

    double mView = 0;
    double mContent = 0;
    double mPosition = 0;
    double mGrabPosition = 0;
    double mPreviousPosition = 0;
    double mVelocity = 0;
    std::optional<Glide> mGlide;
    bool mEnabled = true;
    bool mHeld = false;
};

}  // namespace brackmoor
