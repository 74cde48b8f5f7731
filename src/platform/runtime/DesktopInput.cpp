/*
 * Empties SDL's event queue and passes each event on, inside its own `guarded` call. Pointer, back
 * key, activity and exit go to the runtime; wheel, text and editing keys go to the current stage.
 * Mouse positions are converted from window coordinates to device pixels on the way.
 */
#include "platform/runtime/DesktopInput.h"

#include <map>
#include <memory>

#include <SDL.h>

#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"

namespace brackmoor {
namespace {

void onWindowEvent(const SDL_WindowEvent& event, Runtime& runtime) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            // The state is checked on both sides so that `setActive` is called only for a change:
            // a window that is restored and then maximised is activated once.
            if (runtime.isActive()) runtime.setActive(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!runtime.isActive()) runtime.setActive(true);
            break;
        case SDL_WINDOWEVENT_LEAVE: runtime.leavePointer(); break;
    }
}

void onMouseButton(const SDL_MouseButtonEvent& event, const Window& window, Runtime& runtime) {
    // The other buttons are dropped here, both press and release, so they cannot end a press of
    // the left one.
    if (event.button != SDL_BUTTON_LEFT) return;
    const Point position = window.toDevicePixels(event.x, event.y);
    event.state == SDL_PRESSED ? runtime.pressPointer(position) : runtime.releasePointer(position);
}

void onEditKey(const SDL_Keysym& key, Stage& stage) {
    static const std::map<SDL_Keycode, EditKey> EDIT_KEYS = {
        {SDLK_RETURN, EditKey::Enter},  {SDLK_KP_ENTER, EditKey::Enter}, {SDLK_BACKSPACE, EditKey::Backspace},
        {SDLK_DELETE, EditKey::Delete}, {SDLK_LEFT, EditKey::Left},      {SDLK_RIGHT, EditKey::Right},
        {SDLK_HOME, EditKey::Home},     {SDLK_END, EditKey::End},
    };
    // Keys in the table act whatever modifiers are held, and end the handling here.
    if (const auto found = EDIT_KEYS.find(key.sym); found != EDIT_KEYS.end()) return stage.pressKey(found->second);

    // Plain characters arrive separately as `SDL_TEXTINPUT`, so without Ctrl there is nothing left
    // to do.
    if ((key.mod & KMOD_CTRL) == 0) return;
    if (key.sym == SDLK_a) stage.pressKey(EditKey::SelectAll);
    // SDL hands over a copy of the clipboard that must be released with `SDL_free`. The temporary
    // pointer does so at the end of the statement, after `typeText` has returned.
    if (key.sym == SDLK_v)
        stage.typeText(std::unique_ptr<char, void (*)(void*)>(SDL_GetClipboardText(), SDL_free).get());
}

void onEvent(const SDL_Event& event, const Window& window, Runtime& runtime) {
    // There may be no stage; wheel, text and editing keys are then dropped, while the runtime
    // still gets its events.
    const auto stage = Stage::current();
    switch (event.type) {
        case SDL_QUIT: return runtime.exit();
        case SDL_WINDOWEVENT: return onWindowEvent(event.window, runtime);
        case SDL_MOUSEMOTION: return runtime.movePointer(window.toDevicePixels(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return onMouseButton(event.button, window, runtime);
        case SDL_MOUSEWHEEL:
            if (stage) stage->turnWheel(event.wheel.preciseY);
            return;
        case SDL_TEXTINPUT:
            if (stage) stage->typeText(event.text.text);
            return;
        case SDL_KEYDOWN:
            // A held Escape counts as one press. The editing keys below do take repeats, so
            // holding Backspace goes on deleting.
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) runtime.pressBackKey();
            if (stage) onEditKey(event.key.keysym, *stage);
            return;
    }
}

}  // namespace

void pumpDesktopInput(const Window& window, Runtime& runtime) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) guarded([&] { onEvent(event, window, runtime); });
}

}  // namespace brackmoor
