#include "game/view/level/SocialScoresDock.h"

#include "platform/core/Trace.h"

namespace brackmoor {

void SocialScoresDock::queueResources(Screen&) {
    notBuiltYet("SocialScoresBar's five textures: queue");
}

SocialScoresDock::SocialScoresDock(DefRef<LevelDef>) {
    notBuiltYet("SocialScoresBar");
}

void SocialScoresDock::dispose() {
    notBuiltYet("SocialScoresBar::dispose, and its five textures");
}

double SocialScoresDock::getPopupLift() const {
    notBuiltYet("SocialScoresBar::getHeight, a third of it");
    return 0;
}

void SocialScoresDock::slideIn() {
    notBuiltYet("SocialScoresBar: slide in");
    requestScores();
}

void SocialScoresDock::hide() {
    notBuiltYet("SocialScoresBar::setVisible");
}

void SocialScoresDock::requestScores() {
    notBuiltYet("SocialScoresBar::requestFriendsScores");
}

void SocialScoresDock::onConnectionChange() {
    notBuiltYet("SocialScoresBar::setFBButtonVisibility");
}

void SocialScoresDock::cancelPortraitDownloads() {
    notBuiltYet("SocialScoresBar::cancelPortraitPicsRequest");
}

void SocialScoresDock::close() {
    notBuiltYet("SocialScoresBar::setParentPopupAsClosed");
    cancelPortraitDownloads();
}

}  // namespace brackmoor
