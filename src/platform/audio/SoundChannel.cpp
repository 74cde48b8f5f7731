/*
 * Follows each playback in game time and keeps the playing channels in one list, whose references
 * hold them alive. init enters a channel there and hands its voice to the speaker; stop, or the
 * end of the last run, takes it out. The voice is told of volume and stopping but never asked for
 * its position.
 */
#include "platform/audio/SoundChannel.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/Speaker.h"
#include "platform/audio/Voice.h"
#include "platform/core/Immortal.h"

namespace brackmoor {
namespace {

std::vector<Ref<SoundChannel>>& playing() {
    static Immortal<std::vector<Ref<SoundChannel>>> channels;
    return *channels;
}

}  // namespace

SoundChannel::SoundChannel(const Sound& sound, double startMs, int loops, double volume)
    : mLengthMs(sound.getLength()),
      mStartMs(std::clamp(startMs, 0.0, mLengthMs)),
      mPositionMs(mStartMs),
      mRunsLeft(std::max(loops, 1)),
      mVolume(volume) {
    if (Speaker::isOn() && mStartMs < mLengthMs)
        mVoice = std::make_shared<Voice>(sound.getFile(), mStartMs, mRunsLeft, volume);
}

void SoundChannel::init() {
    playing().emplace_back(this);
    if (mVoice) Speaker::play(mVoice);
}

void SoundChannel::stop() {
    mRunsLeft = 0;
    if (mVoice) mVoice->stop();
    std::erase(playing(), this);
}

void SoundChannel::setVolume(double volume) {
    mVolume = volume;
    if (mVoice) mVoice->setVolume(volume);
}

int SoundChannel::getNumPlaying() {
    return static_cast<int>(playing().size());
}

void SoundChannel::advanceAll(double seconds) {
    // Goes through a copy, since a listener to COMPLETE may start or stop channels and so change
    // the list; the test passes over one that was stopped earlier in the same round.
    for (const auto snapshot = playing(); const auto& channel : snapshot)
        if (channel->isPlaying()) channel->advance(seconds);
}

void SoundChannel::stopAll() {
    while (!playing().empty()) playing().back()->stop();
}

void SoundChannel::advance(double seconds) {
    mPositionMs += seconds * 1000;
    if (mPositionMs < mLengthMs) return;
    // The overshoot carries into the next run: from 200 ms in a sound of 1000 ms, a position of
    // 1010 becomes 210.
    if (--mRunsLeft > 0) {
        mPositionMs -= mLengthMs - mStartMs;
        return;
    }

    // The voice runs a little behind the game's time, and is left to sound its last samples.
    mPositionMs = mLengthMs;
    // Taken out before the event, so that a listener already finds the place free for a new sound.
    std::erase(playing(), this);
    dispatchEventWith(Event::COMPLETE);
}

}  // namespace brackmoor
