#pragma once

#include <optional>
#include <vector>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class ConversationBlock;
class ConversationDef;
class KDBattleScreen;

/// Has the heroes speak the lines of a level, each once, when the moves of its turn begin. An ally's line locks the
/// input until a bubble goes.
class ConversationsMng : public Object {
public:
    void onEnterFrame(KDBattleScreen& screen);

    /// Removes the bubbles, and forgets the lines still to come, so that the next battle fetches its own.
    void unload();

private:
    void openConversation(DefRef<ConversationDef> line);
    void removeBlocks();

    /// None until they have been fetched for this battle.
    std::optional<DefList<ConversationDef>> mPendingLines;
    std::vector<Weak<ConversationBlock>> mBlocks;
};

}  // namespace brackmoor
