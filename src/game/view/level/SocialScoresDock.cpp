/*
 * Keeps one bar of scores for a level and passes its owner's calls on to it. The bar is made with
 * the dock but joins the current screen only in slideIn, so its textures, queued by
 * queueResources, have to be loaded before the dock is constructed. The dock also removes those
 * textures when it is disposed.
 */
#include "game/view/level/SocialScoresDock.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/social/SocialScoresBar.h"

namespace brackmoor {
namespace {

constexpr double SLIDE_SECONDS = 0.5;
constexpr std::array TEXTURES = {SocialScoresBar::SOCIAL_BOTTOM_BG_NAME, SocialScoresBar::ARROW_BG_NAME,
                                 SocialScoresBar::SCORE_FIELD_BG_NAME, SocialScoresBar::SEND_LIFE_BG_NAME,
                                 SocialScoresBar::LIFE_ALREADY_SENT_BG_NAME};

}  // namespace

void SocialScoresDock::queueResources(Screen& screen) {
    // The folder belongs to the path for loading only; dispose removes the textures by their bare
    // names.
    for (const std::string name : TEXTURES) screen.addResourceToLoad("social/" + name, Screen::TYPE_TEXTURE_PNG);
}

SocialScoresDock::SocialScoresDock(DefRef<LevelDef> level)
    : mBar(make<SocialScoresBar>(level)), mBarHeight(mBar->getHeight()) {
    mBar->setX(centred(stageWidth(), mBar->getWidth()));
}

void SocialScoresDock::dispose() {
    // The bar goes first, while the textures it shows still exist.
    disposeAll(mBar);
    for (const char* name : TEXTURES) Root::assets()->removeTexture(name);
}

void SocialScoresDock::slideIn() {
    mBar->setY(stageHeight());
    mBar->setVisible(true);
    InstanceMng::getCurrentScreen()->addChild(mBar);
    // Rises from just below the stage: with a stage 600 high and a bar of 100, y goes from 600 to
    // 500. The scores are requested by the transition's callback, not at the start.
    SpecialFX::createTransition(mBar, {mBar->getX(), stageHeight() - mBarHeight}, SLIDE_SECONDS, 0,
                                {mBar, &SocialScoresBar::requestFriendsScores});
}

void SocialScoresDock::hide() {
    // The bar stays a child of the screen and is merely invisible; slideIn shows it again.
    mBar->setVisible(false);
}

void SocialScoresDock::requestScores() {
    mBar->requestFriendsScores();
}

void SocialScoresDock::refreshLivesSent() {
    mBar->refreshPlayerScoresStatus();
}

void SocialScoresDock::onConnectionChange() {
    mBar->setFBButtonVisibility();
}

void SocialScoresDock::cancelPortraitDownloads() {
    mBar->cancelPortraitPicsRequest();
}

void SocialScoresDock::close() {
    mBar->setParentPopupAsClosed();
    cancelPortraitDownloads();
}

}  // namespace brackmoor
