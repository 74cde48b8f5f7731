/*
 * Builds a hero's speech bubble and runs it from slide-in to disposal. The constructor lays out
 * panel, portrait and text, mirrored for an enemy, and show then places the finished bubble
 * outside the stage and slides it in. The timer and a tap both end in the same removal method,
 * which lets only its first caller through.
 */
#include "game/view/battle/ConversationBlock.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/model/rules/ConversationDef.h"
#include "game/model/rules/HeroCharacterDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

constexpr double SLIDE_SECONDS = 0.5;
constexpr double FADE_SECONDS = 0.4;
constexpr double TEXT_MARGIN = 18;

}  // namespace

ConversationBlock::ConversationBlock(const ConversationDef& line, const HeroCharacterDef& hero)
    : mIsEnemy(hero.isEnemy()) {
    const auto panel = addNew<KDImage>(BG_NAME);
    const auto portrait = InstanceMng::getResourcesMng()->createUserBattlefieldPortrait(false, "", hero.getSku(), true);
    addChild(portrait);

    const double portraitWidth = portrait->getFrameImage()->getWidth();
    // Lowers the panel by 1.4 times the height of the name frame, while the portrait stays at the
    // top.
    panel->setY(portrait->getNameFrame()->getHeight() * 1.4);
    if (mIsEnemy) portrait->setX(panel->getWidth() - portraitWidth);

    // The portrait takes its width out of the line: the useful width for an enemy, the full frame
    // for an ally, whose text starts right where the frame ends.
    const double textWidth =
        mIsEnemy ? panel->getWidth() * 0.98 - portrait->getUsefulWidth() : panel->getWidth() * 0.97 - portraitWidth;
    const auto text = addNew<KDTextfield>(textWidth, panel->getHeight() * 0.8, TextManager::getText(line.getText()),
                                          BLACK, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    text->setFontName(KDResourceMng::FONT_STD_COMIC);
    text->setPosition(mIsEnemy ? TEXT_MARGIN : portraitWidth,
                      panel->getY() + centred(panel->getHeight(), text->getHeight()));

    addEventListener(TouchEvent::TOUCH, this, &ConversationBlock::onTouch);
}

void ConversationBlock::show(double seconds) {
    // Leaves a fifth of the bubble's height free at the edge: an ally's bubble 100 high on a stage
    // of 600 sits at y = 480 and ends at 580.
    const double y = mIsEnemy ? getHeight() * 0.2 : stageHeight() - getHeight() * 1.2;
    const double restingX = mIsEnemy ? stageWidth() - getWidth() * 1.1 : stageWidth() * 0.1;
    // Starts just beyond the edge on the speaker's own side, so the slide is purely horizontal.
    setPosition(mIsEnemy ? stageWidth() : -getWidth(), y);
    InstanceMng::getCurrentScreen()->addChild(this);

    SoundManager::getInstance().playSound(Constants::SOUND_CONVERSATION_RECEIVED, SoundManager::TYPE_SFX);
    SpecialFX::createTransition(this, {restingX, y}, SLIDE_SECONDS, 0, {}, Ease::ExpoOut);
    delayedCall(seconds, this, &ConversationBlock::removeConversationChat);
}

void ConversationBlock::onTouch(TouchEvent& event) {
    if (event.isSingleTap(this)) removeConversationChat();
}

void ConversationBlock::removeConversationChat() {
    // A tap and the timer can both arrive, and the fade leaves time for another call; the flag
    // keeps the sound, the fade and the unlocking to one run.
    if (std::exchange(mIsGoing, true)) return;
    setTouchable(false);
    SoundManager::getInstance().stopSound(Constants::SOUND_CONVERSATION_RECEIVED);
    // After a tap the timer's call is still pending and would otherwise come later, perhaps after
    // disposal.
    killDelayedCallsTo(this, &ConversationBlock::removeConversationChat);
    SpecialFX::tweenToAlpha(this, ALPHA_HIDDEN, FADE_SECONDS, SpecialFX::ONCE, {this, &ConversationBlock::dispose});
    // The battle is unlocked as the fade begins, not when it ends. On other screens there is
    // nothing to unlock.
    if (const auto screen = as<KDBattleScreen>(InstanceMng::getCurrentScreen())) screen->lockUI(false);
}

}  // namespace brackmoor
