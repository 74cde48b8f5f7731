#include "platform/controls/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace brackmoor {
namespace {

// Content that is larger than its view by less than this, in stage units, is not worth scrolling.
constexpr double NEGLIGIBLE_OVERFLOW = 0.5;

// Beyond either end the content follows the finger only this much.
constexpr double ELASTICITY = 0.33;

// The weight of the latest frame in the estimate of the finger's speed.
constexpr double VELOCITY_RESPONSE = 0.35;

// Speeds are stage units a second.
constexpr double SLOWEST_THROW = 60;
constexpr double PAGE_FLICK_SPEED = 300;

constexpr double THROW_SECONDS = 0.9;
constexpr double SETTLE_SECONDS = 0.35;

// A glide eases out on a cubic, so it starts at three times its mean speed.
constexpr double GLIDE_POWER = 3;

}  // namespace

void ScrollAxis::setExtent(double view, double content) {
    mView = view;
    mContent = content;
    if (mGlide) mGlide->to = std::min(mGlide->to, getMaximum());
    if (!mGlide && !mHeld) mPosition = std::clamp(mPosition, 0.0, getMaximum());
}

double ScrollAxis::getMaximum() const {
    return mContent - mView > NEGLIGIBLE_OVERFLOW ? mContent - mView : 0;
}

int ScrollAxis::getPageCount() const {
    return mView > 0 ? 1 + static_cast<int>(std::ceil((getMaximum() - NEGLIGIBLE_OVERFLOW) / std::max(mView, 1.0))) : 1;
}

// The last page may be a short one: it is reached at the end of the range.
int ScrollAxis::getPage() const {
    if (mView <= 0) return 0;
    const double page = std::floor(std::clamp(mPosition, 0.0, getMaximum()) / mView);
    const double nextStart = std::min((page + 1) * mView, getMaximum());
    const bool nearerToNext = nextStart - mPosition < mPosition - page * mView;
    return std::min(static_cast<int>(page) + (nearerToNext ? 1 : 0), getPageCount() - 1);
}

void ScrollAxis::glideTo(double position, double seconds) {
    const double destination = std::clamp(position, 0.0, getMaximum());
    mGlide.reset();
    if (seconds <= 0) mPosition = destination;
    if (destination != mPosition) mGlide = Glide{mPosition, destination, seconds};
}

void ScrollAxis::grab() {
    mGlide.reset();
    mHeld = true;
    mGrabPosition = mPreviousPosition = mPosition;
    mVelocity = 0;
}

void ScrollAxis::drag(double distance) {
    const double wanted = mGrabPosition - distance;
    const double inRange = std::clamp(wanted, 0.0, getMaximum());
    mPosition = inRange + (wanted - inRange) * ELASTICITY;
}

void ScrollAxis::release(bool snapToPages) {
    mHeld = false;
    if (snapToPages && mView > 0 && std::abs(mVelocity) > PAGE_FLICK_SPEED) {
        const double page = mVelocity > 0 ? std::ceil(mPosition / mView) : std::floor(mPosition / mView);
        return glideTo(page * mView, SETTLE_SECONDS);
    }
    if (snapToPages || std::abs(mVelocity) < SLOWEST_THROW) return settle(snapToPages);

    const double reach = mVelocity * THROW_SECONDS / GLIDE_POWER;
    const double way = std::clamp(mPosition + reach, 0.0, getMaximum()) - mPosition;
    glideTo(mPosition + way, std::clamp(THROW_SECONDS * way / reach, SETTLE_SECONDS, THROW_SECONDS));
}

void ScrollAxis::settle(bool snapToPages) {
    mHeld = false;
    glideTo(snapToPages ? getPage() * mView : mPosition, SETTLE_SECONDS);
}

void ScrollAxis::advance(double seconds) {
    if (mHeld && seconds > 0) {
        mVelocity = std::lerp(mVelocity, (mPosition - mPreviousPosition) / seconds, VELOCITY_RESPONSE);
        mPreviousPosition = mPosition;
    }
    if (!mGlide) return;

    mGlide->elapsed += seconds;
    const double timeLeft = std::max(0.0, 1 - mGlide->elapsed / mGlide->duration);
    mPosition = std::lerp(mGlide->to, mGlide->from, std::pow(timeLeft, GLIDE_POWER));
    if (timeLeft == 0) mGlide.reset();
}

}  // namespace brackmoor
