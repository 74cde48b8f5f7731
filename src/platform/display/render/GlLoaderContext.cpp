#include "platform/display/render/GlLoaderContext.h"

#include <future>
#include <utility>

#include <GLES2/gl2.h>
#include <SDL.h>

#include "platform/display/render/GpuImage.h"

namespace brackmoor {
namespace {

/// The frame thread's context beside which a loader may be opened, and the loader once it is. Only ever touched on the
/// frame thread.
struct Beside {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool tried = false;
    std::unique_ptr<GlLoaderContext> loader;
};

Beside smBeside;

// Under EGL a surface may be current in one thread only, so the loader draws on a window of its own that never shows.
constexpr int HIDDEN_SIDE = 1;

}  // namespace

void GlLoaderContext::allow(SDL_Window* window) {
    smBeside = {.window = window, .context = SDL_GL_GetCurrentContext()};
}

void GlLoaderContext::forbid(SDL_Window* window) {
    if (smBeside.window == window) smBeside = {};
}

bool GlLoaderContext::open() {
    if (!smBeside.context || smBeside.tried || smBeside.context != SDL_GL_GetCurrentContext()) return false;
    smBeside.tried = true;
    SDL_Window* const hidden = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, HIDDEN_SIDE,
                                                HIDDEN_SIDE, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!hidden) return true;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext const context = SDL_GL_CreateContext(hidden);  // and makes it current here
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(smBeside.window, smBeside.context);
    if (!context) {
        SDL_DestroyWindow(hidden);
        return true;
    }

    auto loader = std::make_unique<GlLoaderContext>(Key{}, hidden, context);
    std::promise<bool> current;
    auto isCurrent = current.get_future();
    loader->mThread = std::thread([&self = *loader, current = std::move(current)]() mutable {
        const bool made = SDL_GL_MakeCurrent(self.mWindow.get(), self.mContext.get()) == 0;
        current.set_value(made);
        if (made) self.serve();
    });
    if (isCurrent.get()) smBeside.loader = std::move(loader);
    return true;
}

GlLoaderContext::GlLoaderContext(Key, SDL_Window* window, void* context)
    : mWindow(window, SDL_DestroyWindow), mContext(context, SDL_GL_DeleteContext) {}

GlLoaderContext::~GlLoaderContext() {
    {
        const std::scoped_lock lock(mMutex);
        mClosing = true;
    }
    mAsked.notify_one();
    if (mThread.joinable()) mThread.join();
}

GlLoaderContext* GlLoaderContext::find() {
    return smBeside.loader && SDL_GL_GetCurrentContext() == smBeside.context ? smBeside.loader.get() : nullptr;
}

std::shared_ptr<GlLoaderContext::Room> GlLoaderContext::ask(PixelSize size, bool roomForMipmaps) {
    const auto room = std::make_shared<Room>(size, roomForMipmaps);
    {
        const std::scoped_lock lock(mMutex);
        mQueue.push_back(room);
    }
    mAsked.notify_one();
    return room;
}

void GlLoaderContext::serve() {
    for (;;) {
        std::shared_ptr<Room> room;
        {
            std::unique_lock lock(mMutex);
            mAsked.wait(lock, [&] { return mClosing || !mQueue.empty(); });
            if (mClosing) break;
            room = std::move(mQueue.front());
            mQueue.pop_front();
        }
        make(*room);
    }

    // What is still asked for is sent on the frame thread, as where there is no loader.
    std::deque<std::shared_ptr<Room>> left;
    {
        const std::scoped_lock lock(mMutex);
        left.swap(mQueue);
    }
    for (const auto& room : left) {
        {
            const std::scoped_lock lock(room->mMutex);
            if (room->mState == Room::State::Asked) room->mState = Room::State::Made;
        }
        room->mChanged.notify_all();
    }
    SDL_GL_MakeCurrent(mWindow.get(), nullptr);
}

void GlLoaderContext::make(Room& room) {
    {
        const std::scoped_lock lock(room.mMutex);
        if (room.mState == Room::State::Abandoned) return;
    }
    const unsigned name = GpuImage::newTexture();
    // Software GL sizes a texture's memory by the filter it has when the pixels come.
    if (room.mRoomForMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, room.mSize.width, room.mSize.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The frame thread's context sees the texture as it is here once this context has finished with it.
    glFinish();

    bool abandoned = false;
    {
        const std::scoped_lock lock(room.mMutex);
        abandoned = room.mState == Room::State::Abandoned;
        if (!abandoned) {
            room.mName = name;
            room.mState = Room::State::Made;
        }
    }
    if (abandoned) {
        glDeleteTextures(1, &name);
        glFinish();
    }
    room.mChanged.notify_all();
}

unsigned GlLoaderContext::Room::await() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [&] { return mState != State::Asked; });
    mState = State::Taken;
    return std::exchange(mName, 0);
}

unsigned GlLoaderContext::Room::abandon() {
    const std::scoped_lock lock(mMutex);
    mState = mState == State::Made ? State::Taken : State::Abandoned;
    return std::exchange(mName, 0);
}

}  // namespace brackmoor
