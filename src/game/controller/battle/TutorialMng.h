#pragma once

#include <optional>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class KDBattleScreen;
class TutorialDef;

/// Teaches the game inside the first levels: when the turn of a step begins, the battle is locked until the step's
/// popup has been read.
class TutorialMng : public Object {
public:
    static constexpr const char* TUTORIAL_PANEL_CONVERSATION_BG_NAME = "tutorial_panel_conversation";
    static constexpr const char* TUTORIAL_SOLDIER_BG_NAME = "tutorial_soldier";

    void onEnterFrame(KDBattleScreen& screen);

    /// Forgets the steps still to come, so that the next battle fetches its own.
    void unload() { mPendingSteps.reset(); }

    /// Whether the owner is past the levels that hand out a fixed deck.
    static bool isTutorialOver();

    /// -1 when there are only tutorial levels.
    static int getFirstNonTutorialLevelIndex();

private:
    /// None until they have been fetched for this battle.
    std::optional<DefList<TutorialDef>> mPendingSteps;
};

}  // namespace brackmoor
