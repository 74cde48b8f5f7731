#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class TextInput;

/// The chat of an online match: an icon that opens a one-line input, and above it the switch that mutes the chat in
/// both directions. The lines themselves appear at the players' portraits.
class ChatButton : public Component {
public:
    static constexpr int MAX_MESSAGE_LENGTH = 64;

    ChatButton();
    void dispose() override;

private:
    void onChatIconTriggered();
    void onMuteChatIconTriggered();
    void openInput();
    void closeInput();
    void inputEnterHandler();
    void inputFocusOutHandler();

    Ref<KDButton> mChatIcon;
    Ref<KDButton> mMuteIcon;
    Ref<TextInput> mInput;
};

}  // namespace brackmoor
