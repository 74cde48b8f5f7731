#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class ConversationDef;
class HeroCharacterDef;
class TouchEvent;

/// The speech bubble of a hero: an enemy's comes in at the top right, an ally's at the bottom left. It goes after the
/// line's time or when tapped, and unlocks the battle as it does.
class ConversationBlock : public Component {
public:
    static constexpr const char* BG_NAME = "conversation_panel";

    ConversationBlock(const ConversationDef& line, const HeroCharacterDef& hero);

    /// Slides in on the current screen, for so many seconds.
    void show(double seconds);

    /// Does nothing for a bubble that is already going.
    void removeConversationChat();

private:
    void onTouch(TouchEvent& event);

    bool mIsEnemy;
    bool mIsGoing = false;
};

}  // namespace brackmoor
