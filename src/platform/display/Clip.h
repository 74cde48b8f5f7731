#pragma once

#include <vector>

#include "platform/display/Image.h"

namespace brackmoor {

/// An image that runs through a list of textures while it is playing and on the `FrameScheduler`. It starts out playing
/// and looping, with the size of its first frame, and dispatches `Event::COMPLETE` each time the last frame has run.
class Clip : public Image {
public:
    /// A clip without frames is reported in the log and shows nothing.
    explicit Clip(std::vector<Ref<Texture>> frames, double framesPerSecond = 12);

    void dispose() override;

    void play() { mPlaying = true; }
    void pause() { mPlaying = false; }

    /// Pauses, and goes back to the first frame.
    void stop();

    bool isPlaying() const { return mPlaying; }
    void setLoop(bool loop) { mLoop = loop; }
    void setFps(double framesPerSecond) { mFramesPerSecond = framesPerSecond; }

    int getNumFrames() const { return static_cast<int>(mFrames.size()); }
    int getCurrentFrame() const { return mCurrentFrame; }

    /// A number outside the list gives the nearest frame.
    void setCurrentFrame(int frame);

    void advanceTime(double seconds) override;

private:
    void showFrame(int frame);

    std::vector<Ref<Texture>> mFrames;
    double mFramesPerSecond;
    double mPlayhead = 0;  // in frames
    int mCurrentFrame = 0;
    bool mPlaying = true;
    bool mLoop = true;
};

}  // namespace brackmoor
