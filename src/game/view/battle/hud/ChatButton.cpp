/*
 * Runs the chat controls of a match: pressing the chat icon shows the mute switch and, if chat is
 * on, a pulsing text input. Enter asks the server for its time, and the answer sends the line to
 * the opponent and shows it at the owner's portrait. Whether chat is on lives in the owner's user
 * data, not here, so both icons are redrawn from that flag. Entering a line, losing the focus and
 * muting all end in closeInput.
 */
#include "game/view/battle/hud/ChatButton.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/battle/BattleEnginePvP.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/controls/TextInput.h"

namespace brackmoor {
namespace {

// The open input pulses, so that the hand stays visible through it.
constexpr double INPUT_FAINT_ALPHA = 0.25;
constexpr double INPUT_STRONG_ALPHA = 0.75;
constexpr double INPUT_PULSE_SECONDS = 3;
constexpr double MUTE_FADE_SECONDS = 0.5;

// In icon widths from the left edge; the input ends at a share of the stage's width.
constexpr double MUTE_ICON_CENTRE = 1.5;
constexpr double INPUT_LEFT = 2.25;
constexpr double INPUT_RIGHT_SHARE = 0.95;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

Ref<Texture> getIcon(bool chatOn) {
    return Root::assets()->getTexture(chatOn ? "chat_icon" : "chat_icon_muted");
}

void setIcon(KDButton& button, bool chatOn) {
    button.setUpState(getIcon(chatOn));
    button.setDownState(getIcon(chatOn));
}

// The match is looked up when the server's time arrives, not when enter is pressed, so a line
// whose match has ended in the meantime is dropped.
void send(const std::string& message, const Date& serverTime) {
    const auto engine = BattleEnginePvP::getRunningOnlineMatch();
    if (!engine) return;
    InstanceMng::getServerConnection()->createChatInstance(message, ServerConnection::smOpponentAccountId,
                                                           ServerConnection::smOpponentName, serverTime);
    engine->getOwnerBattleInfo()->getUserBattlePortrait()->showMessage(message);
}

}  // namespace

ChatButton::ChatButton() {
    mChatIcon = addNew<KDButton>(getIcon(owner()->flagsChatOn()));
    const double width = mChatIcon->getWidth();
    const double height = mChatIcon->getHeight();
    mChatIcon->setX(width / 2);
    mChatIcon->addEventListener(Event::TRIGGERED, this, &ChatButton::onChatIconTriggered);

    // The mute icon stands beside the chat icon, not above it, where the player's hit points are.
    mMuteIcon = addNew<KDButton>(getIcon(!owner()->flagsChatOn()));
    mMuteIcon->setPosition(width * MUTE_ICON_CENTRE, 0);
    mMuteIcon->setVisible(false);
    mMuteIcon->addEventListener(Event::TRIGGERED, this, &ChatButton::onMuteChatIconTriggered);

    // With a stage 1000 wide and an icon 40 wide, the input starts at 90 and is 950 - 90 = 860
    // wide, so it ends at 950 as counted from this button's left edge.
    mInput = addNew<TextInput>(stageWidth() * INPUT_RIGHT_SHARE - width * INPUT_LEFT, height);
    mInput->setPosition(width * INPUT_LEFT, -height / 2);
    mInput->setMaxChars(MAX_MESSAGE_LENGTH);
    mInput->setVisible(false);
    mInput->addEventListener(TextInput::FOCUS_IN, this, [this] { mInput->setText(""); });
    mInput->addEventListener(TextInput::FOCUS_OUT, this, &ChatButton::inputFocusOutHandler);
    mInput->addEventListener(TextInput::ENTER, this, &ChatButton::inputEnterHandler);
}

void ChatButton::dispose() {
    // The listeners go first, so that a loss of focus during the teardown cannot reach
    // inputFocusOutHandler and start a new fade on the mute icon.
    mInput->removeEventListeners();
    Tweens::killTweensOf(mInput);
    Tweens::killTweensOf(mMuteIcon);
    Component::dispose();
}

// The mute icon shows the state that pressing it leads to.
void ChatButton::onChatIconTriggered() {
    // Adding a child again moves it to the front, so the open input is drawn above the button's
    // siblings.
    getParent()->addChild(this);
    setIcon(*mMuteIcon, !owner()->flagsChatOn());
    // A fade left from the last loss of focus would otherwise go on and hide the icon that is
    // being shown here.
    Tweens::killTweensOf(mMuteIcon);
    mMuteIcon->setAlpha(ALPHA_SHOWN);
    mMuteIcon->setVisible(true);
    if (owner()->flagsChatOn()) openInput();
}

void ChatButton::onMuteChatIconTriggered() {
    // Read once, before setChat: afterwards the same expression would give the opposite answer.
    const bool chatOn = !owner()->flagsChatOn();
    owner()->setChat(chatOn);
    InstanceMng::getUserDataMng()->updateFlags();

    chatOn ? openInput() : closeInput();
    mMuteIcon->setVisible(false);
    setIcon(*mChatIcon, chatOn);
}

void ChatButton::openInput() {
    // Disabled until closeInput, as a second press would put the hint back over a half-typed line.
    mChatIcon->setEnabled(false);
    mInput->setVisible(true);
    mInput->setText(TextManager::getText("TID_CHAT_TYPE_HERE", /*raw=*/true));
    mInput->selectAll();
    mInput->setAlpha(INPUT_FAINT_ALPHA);
    SpecialFX::tweenToAlpha(mInput, INPUT_STRONG_ALPHA, INPUT_PULSE_SECONDS);
    mInput->setFocus();
}

void ChatButton::closeInput() {
    mChatIcon->setEnabled(true);
    mInput->setVisible(false);
    Tweens::killTweensOf(mInput);
    // Clearing the focus leads through inputFocusOutHandler back into this method; the check ends
    // that circle, since the focus is gone by the second pass.
    if (mInput->hasFocus()) mInput->clearFocus();
}

void ChatButton::inputEnterHandler() {
    // The text is copied into the callback, which may run long after the input has been closed or
    // reopened.
    InstanceMng::getServerConnection()->getServerTime(
        [message = mInput->getText()](const Date& serverTime) { send(message, serverTime); });
    closeInput();
}

void ChatButton::inputFocusOutHandler() {
    closeInput();
    SpecialFX::tweenToAlpha(mMuteIcon, ALPHA_HIDDEN, MUTE_FADE_SECONDS, SpecialFX::ONCE,
                            {mMuteIcon, &KDButton::setVisible, false});
}

}  // namespace brackmoor
