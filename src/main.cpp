/*
 * Hands the desktop runner a factory for the game object.
 */
#include "game/MainGame.h"
#include "platform/runtime/Desktop.h"

int main(int argc, char** argv) {
    using namespace brackmoor;
    // Passed as a factory, so no `MainGame` exists before `runOnDesktop` starts.
    return runOnDesktop(argc, argv, [] { return make<MainGame>(); });
}
