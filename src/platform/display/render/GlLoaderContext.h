#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/display/Bitmap.h"

struct SDL_Window;

namespace brackmoor {

/// A second GL context that shares its textures with the frame thread's, current on a thread of its own, which sets
/// aside the memory of large pictures. Software GL takes that memory from the system and fills it with zeros in one
/// call, several milliseconds for a large sheet and its smaller copies, which the frame that sends the picture would
/// otherwise spend; the frame thread then only copies the pixels into it. Where the context cannot be made there is
/// none, and pictures get their memory on the frame thread as before.
class GlLoaderContext {
public:
    /// One picture's memory on its way: a texture of GL's, ready to be sent into once the loader has made it.
    class Room {
    public:
        /// On the frame thread: the texture's name, once made; 0 where it could not be, or the loader has closed.
        unsigned await();
        /// The picture is gone before taking its room: the loader drops the texture, or the frame thread does if it is
        /// made already, which this answers with its name.
        unsigned abandon();

        Room(PixelSize size, bool roomForMipmaps) : mSize(size), mRoomForMipmaps(roomForMipmaps) {}

    private:
        friend GlLoaderContext;
        enum class State { Asked, Made, Taken, Abandoned };

        const PixelSize mSize;
        const bool mRoomForMipmaps;
        std::mutex mMutex;
        std::condition_variable mChanged;
        State mState = State::Asked;
        unsigned mName = 0;
    };

    /// A loader may be opened beside the current context, which draws in `window`, until `forbid`; it is the only one,
    /// and closes any other. The window's own set-up calls these two.
    static void allow(SDL_Window* window);
    /// Closes the loader beside `window`'s context, if one is open, before that context goes.
    static void forbid(SDL_Window* window);

    /// Opens the loader beside the current context where that is allowed and none has been tried yet, and answers
    /// whether it tried now. Making a context takes software GL 3 to 5 ms, so this is for a frame that only waits.
    static bool open();

    /// The loader open beside this thread's current context, if any.
    static GlLoaderContext* find();

    ~GlLoaderContext();
    GlLoaderContext(const GlLoaderContext&) = delete;
    GlLoaderContext& operator=(const GlLoaderContext&) = delete;

    /// A texture of `size` with the filter and wrapping that `GpuImage` gives a picture, its memory set aside (with
    /// room for the smaller copies, as a mipmapping filter has it) and its pixels unset, to be sent with
    /// `glTexSubImage2D`. Made in order of asking.
    std::shared_ptr<Room> ask(PixelSize size, bool roomForMipmaps);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    GlLoaderContext(Key, SDL_Window* window, void* context);

private:
    void serve();
    static void make(Room& room);

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> mWindow;
    std::unique_ptr<void, void (*)(void*)> mContext;
    std::mutex mMutex;
    std::condition_variable mAsked;
    std::deque<std::shared_ptr<Room>> mQueue;
    bool mClosing = false;
    std::thread mThread;  // last, so that everything it uses is there until it is joined
};

}  // namespace brackmoor
