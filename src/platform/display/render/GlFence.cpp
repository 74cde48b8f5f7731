/*
 * Places a fence in GL's command queue, through GL ES 3's sync objects or EGL's, and polls or
 * waits for it. The constructor settles the kind once, and `mKind` then tells the other methods
 * how to read the untyped `mSync`. EGL's functions are looked up afresh at each use, so a mark
 * holds only its sync. Where no fence could be made, the mark stays unpassed until `await` has
 * finished all of GL's work.
 */
#include "platform/display/render/GlFence.h"

#include <array>
#include <cstring>
#include <utility>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/display/render/GlVersion.h"

namespace brackmoor {
namespace {

/// Long enough never to end while GL works, short enough that a lost context does not hang the game for good.
constexpr GLuint64 WAIT_NANOSECONDS = 2'000'000'000;

/// EGL's fences, looked up through SDL. Only on the drivers whose contexts are always EGL's: elsewhere a name that
/// GL does not know may still answer a function, which must never be called.
struct EglFences {
    EGLDisplay display = EGL_NO_DISPLAY;
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLGETSYNCATTRIBKHRPROC status = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;

    // Answers either a display with all four functions or an empty struct, never a part of them,
    // so a caller need test only the pointer that it calls.
    static EglFences find() {
        constexpr std::array EGL_DRIVERS = {"offscreen", "wayland", "kmsdrm", "android"};
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver ||
            std::ranges::none_of(EGL_DRIVERS, [&](const char* name) { return std::strcmp(name, driver) == 0; }))
            return {};

        // Takes the variable by reference, so that the cast gets its type from the pointer being
        // filled.
        const auto lookUp = [](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
            return function != nullptr;
        };
        PFNEGLGETCURRENTDISPLAYPROC currentDisplay = nullptr;
        PFNEGLQUERYSTRINGPROC queryString = nullptr;
        EglFences fences;
        if (!lookUp(currentDisplay, "eglGetCurrentDisplay") || !lookUp(queryString, "eglQueryString")) return {};
        fences.display = currentDisplay();
        const char* extensions =
            fences.display == EGL_NO_DISPLAY ? nullptr : queryString(fences.display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync")) return {};
        if (!lookUp(fences.create, "eglCreateSyncKHR") || !lookUp(fences.wait, "eglClientWaitSyncKHR") ||
            !lookUp(fences.status, "eglGetSyncAttribKHR") || !lookUp(fences.destroy, "eglDestroySyncKHR"))
            return {};
        return fences;
    }
};

}  // namespace

GlFence::GlFence() : mKind(Kind::None), mSync(nullptr) {
    if (isGles3()) {
        mSync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // On failure the kind stays `None`: the destructor then has nothing to delete, and `await`
        // falls back to `glFinish`.
        if (mSync) mKind = Kind::Core;
    } else if (const auto egl = EglFences::find(); egl.create) {
        mSync = egl.create(egl.display, EGL_SYNC_FENCE_KHR, nullptr);
        if (mSync != EGL_NO_SYNC_KHR) mKind = Kind::Egl;
    }
    // `isPassed` polls without flushing, so a fence left in an unflushed queue might never be seen
    // as signalled.
    glFlush();
}

GlFence::~GlFence() {
    if (mKind == Kind::Core) glDeleteSync(static_cast<GLsync>(mSync));
    if (mKind == Kind::Egl) {
        const auto egl = EglFences::find();
        if (egl.destroy) egl.destroy(egl.display, mSync);
    }
}

// The source is left as `None` with no sync, so that only one of the two deletes the fence.
GlFence::GlFence(GlFence&& other) noexcept
    : mKind(std::exchange(other.mKind, Kind::None)),
      mSync(std::exchange(other.mSync, nullptr)),
      mPassed(other.mPassed) {}

// The sync held here before goes to `other`, whose destructor deletes it.
GlFence& GlFence::operator=(GlFence&& other) noexcept {
    std::swap(mKind, other.mKind);
    std::swap(mSync, other.mSync);
    std::swap(mPassed, other.mPassed);
    return *this;
}

bool GlFence::isPassed() const {
    if (mPassed) return true;
    switch (mKind) {
        case Kind::Core: {
            GLint status = GL_UNSIGNALED;
            glGetSynciv(static_cast<GLsync>(mSync), GL_SYNC_STATUS, 1, nullptr, &status);
            return status == GL_SIGNALED;
        }
        case Kind::Egl: {
            const auto egl = EglFences::find();
            EGLint status = EGL_UNSIGNALED_KHR;
            // A failed query counts as not passed.
            return egl.status && egl.status(egl.display, mSync, EGL_SYNC_STATUS_KHR, &status) == EGL_TRUE &&
                   status == EGL_SIGNALED_KHR;
        }
        case Kind::None: break;
    }
    return false;
}

void GlFence::await() {
    if (mPassed) return;
    bool waited = false;
    if (mKind == Kind::Core) {
        const GLenum result =
            glClientWaitSync(static_cast<GLsync>(mSync), GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_NANOSECONDS);
        // Signalled before the call or during it; a time-out or an error leaves `waited` false.
        waited = result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED;
    } else if (const auto egl = mKind == Kind::Egl ? EglFences::find() : EglFences{}; egl.wait) {
        const EGLint result = egl.wait(egl.display, mSync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, WAIT_NANOSECONDS);
        // EGL gives this one answer for a fence already signalled too.
        waited = result == EGL_CONDITION_SATISFIED_KHR;
    }
    if (!waited) glFinish();
    // Later calls answer from this flag without asking GL, whichever way the wait ended.
    mPassed = true;
}

}  // namespace brackmoor
