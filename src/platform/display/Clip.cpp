/*
 * Moves a playhead, counted in fractional frames, by the time that passes and shows the texture at
 * its whole part.
 */
#include "platform/display/Clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Trace.h"

namespace brackmoor {
namespace {

// Keeps rounding errors from holding a frame back when the frame times add up to exactly its start.
constexpr double FRAME_TOLERANCE = 1e-6;

}  // namespace

// The base is built before `mFrames` takes over the vector, so `frames` still holds its first
// texture there.
Clip::Clip(std::vector<Ref<Texture>> frames, double framesPerSecond)
    : Image(frames.empty() ? nullptr : frames.front()), mFrames(std::move(frames)), mFramesPerSecond(framesPerSecond) {
    if (mFrames.empty()) trace("A clip was made without any frames");
}

void Clip::dispose() {
    mFrames.clear();
    Image::dispose();
}

void Clip::stop() {
    pause();
    setCurrentFrame(0);
}

void Clip::setCurrentFrame(int frame) {
    showFrame(frame);
    mPlayhead = mCurrentFrame;
}

void Clip::showFrame(int frame) {
    if (mFrames.empty()) return;
    mCurrentFrame = std::clamp(frame, 0, getNumFrames() - 1);
    setTexture(mFrames[static_cast<std::size_t>(mCurrentFrame)]);
}

void Clip::advanceTime(double seconds) {
    const double length = getNumFrames();
    if (!mPlaying || mFrames.empty() || (!mLoop && mPlayhead >= length)) return;

    mPlayhead += seconds * mFramesPerSecond;
    const bool completed = mPlayhead + FRAME_TOLERANCE >= length;
    // With four looping frames a playhead of 9.9 wraps to 1.9 and shows frame 1, with one
    // `COMPLETE` for the whole call. Without looping it rests at 4, which `showFrame` clamps to
    // frame 3.
    if (completed) mPlayhead = mLoop ? std::fmod(mPlayhead + FRAME_TOLERANCE, length) : length;
    showFrame(static_cast<int>(mPlayhead + FRAME_TOLERANCE));
    if (completed) dispatchEventWith(Event::COMPLETE);
}

}  // namespace brackmoor
