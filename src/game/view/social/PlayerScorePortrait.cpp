/*
 * Extends the portrait with a ranking position, a name, a score and, for anyone but the owner, a
 * button that sends a life. createUI places the parts from left to right, measuring from those
 * already made, so the order of its steps matters. The button has two states, chosen by
 * mLifeAlreadySent, and is rebuilt when that changes.
 */
#include "game/view/social/PlayerScorePortrait.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/social/SocialScoresBar.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr double GAP_AFTER_FRAME = 5;
constexpr double PULSE_SCALE = 1.2;

double rightEdgeOf(const DisplayObject& part) {
    return part.getX() + part.getWidth();
}

}  // namespace

PlayerScorePortrait::PlayerScorePortrait(std::string extId, int position, std::string name, int score, bool isOwner,
                                         bool lifeAlreadySent)
    : PlayerPortrait(std::move(extId), isOwner),
      mRankingPos(position),
      mPlayerName(std::move(name)),
      mScore(score),
      mLifeAlreadySent(lifeAlreadySent) {}

void PlayerScorePortrait::init() {
    PlayerPortrait::init();
    createUI(mPlayerName, mScore);
    // The base init turns touches off, which would also keep taps from the life button, so this
    // must come after it.
    setTouchable(true);
}

void PlayerScorePortrait::dispose() {
    // The pulse has no end of its own, so it is stopped while the button is still there to name
    // it.
    Tweens::killTweensOf(mSendLifeButton);
    disposeAll(mRankingPosTextfield, mNameTextfield, mPunctuationTextfield, mSendLifeButton);
    PlayerPortrait::dispose();
}

void PlayerScorePortrait::createUI(const std::string& name, int score) {
    createRankingPosTextfield();
    createNameTextfield(name);
    createPunctuationTextfield(score);
    createSendLifeButton();
}

// A frame 90 wide at x 0 puts the position at 95 to 125, and the name and score, 135 wide, at 125
// to 260.
void PlayerScorePortrait::createRankingPosTextfield() {
    const KDImage& frame = *mProfileFramePic;
    mRankingPosTextfield =
        addNew<KDTextfield>(frame.getWidth() / 3, frame.getHeight() / 2, std::to_string(mRankingPos));
    mRankingPosTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);
    mRankingPosTextfield->setPosition(rightEdgeOf(frame) + GAP_AFTER_FRAME, frame.getY() + frame.getHeight() / 4);
}

Ref<KDTextfield> PlayerScorePortrait::addLine(const std::string& text, double y) {
    auto line = addNew<KDTextfield>(mProfileFramePic->getWidth() * 1.5, mProfileFramePic->getHeight() / 2, text, WHITE,
                                    KDResourceMng::FONT_STD_DEFAULT_SIZE);
    line->setPosition(rightEdgeOf(*mRankingPosTextfield), y);
    return line;
}

void PlayerScorePortrait::createNameTextfield(const std::string& name) {
    mNameTextfield = addLine(toUpperCase(name), 0);
    if (mIsOwner) mNameTextfield->setFontName(KDResourceMng::FONT_STD_GREEN);
}

void PlayerScorePortrait::createPunctuationTextfield(int score) {
    mPunctuationTextfield = addLine(std::to_string(score), mNameTextfield->getHeight());
}

void PlayerScorePortrait::createSendLifeButton() {
    if (mIsOwner) return;
    mSendLifeButton = addNew<KDButton>(Root::assets()->getTexture(
        mLifeAlreadySent ? SocialScoresBar::LIFE_ALREADY_SENT_BG_NAME : SocialScoresBar::SEND_LIFE_BG_NAME));
    // Half its width is added because the button is placed by its centre; its left edge then meets
    // the end of the name's box.
    mSendLifeButton->setPosition(rightEdgeOf(*mNameTextfield) + mSendLifeButton->getWidth() / 2,
                                 mProfileFramePic->getHeight() / 2);
    mSendLifeButton->setTouchable(!mLifeAlreadySent);
    // A button for a life already sent stays a still picture, with no listener and no pulse.
    if (mLifeAlreadySent) return;

    mSendLifeButton->addEventListener(Event::TRIGGERED, this, &PlayerScorePortrait::sendLife);
    SpecialFX::createYoYoZoomTransition(mSendLifeButton, PULSE_SCALE, 1, SpecialFX::ENDLESS, {}, /*recentre=*/false);
}

void PlayerScorePortrait::updateSendLifeButtonState(bool sent) {
    // exchange stores the new state and gives back the old one; an unchanged state keeps the
    // button and its running pulse.
    if (std::exchange(mLifeAlreadySent, sent) == sent) return;
    Tweens::killTweensOf(mSendLifeButton);
    disposeAll(mSendLifeButton);
    createSendLifeButton();
}

// Leaves the button as it is; it changes when updateSendLifeButtonState is told that the life was
// sent.
void PlayerScorePortrait::sendLife() const {
    const auto social = InstanceMng::getFacebookPlugin();
    if (social->isSessionOpen()) social->sendLife(getExtIdAssociated());
}

}  // namespace brackmoor
