/*
 * Lays out one ranking row in two styles, picked by a flag at construction. Among friends a row
 * keeps the base class's framed picture; in the league a medal stands in its place and the picture
 * steps do nothing. createFrame has to run before createUI, which measures its columns from the
 * background and from whatever fills the frame's place.
 */
#include "game/screens/pvp/PlayerPvPScorePortrait.h"

#include <fmt/format.h>

#include "game/controller/TextManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr int PODIUM_PLACES = 3;
constexpr double MARGIN = 6;
constexpr double POSITION_WIDTH = 34;
constexpr double TEXT_HEIGHT_SHARE = 0.85;

/// The backend takes any name; no honest one is longer than this.
constexpr std::size_t MAX_NAME_CHARS = 24;

// The owner's row shows a translated word instead of a name, and that word isn't shortened.
std::string shownName(const PlayerPvPScorePortrait::Entry& entry) {
    return entry.isOwner ? TextManager::getText("TID_SOCIAL_ME") : firstCharacters(entry.name, MAX_NAME_CHARS);
}

}  // namespace

PlayerPvPScorePortrait::PlayerPvPScorePortrait(const Entry& entry, bool isFacebookRanking)
    : PlayerScorePortrait(entry.id, entry.position, shownName(entry), entry.rating, entry.isOwner),
      mVictoriesAmount(entry.victories),
      mIsFacebookRanking(isFacebookRanking) {}

bool PlayerPvPScorePortrait::isOnPodium() const {
    // The lower bound matters: UNRANKED is -1 and would otherwise pass as a podium place.
    return mRankingPos >= 1 && mRankingPos <= PODIUM_PLACES;
}

std::string PlayerPvPScorePortrait::getBGName() const {
    // The owner's background wins over the podium's, so an owner in second place gets
    // layer_ranking_me. Other league rows from the fourth place down alternate like the friends'
    // rows: 4 takes layer_2, 5 takes layer_1.
    if (!mIsFacebookRanking && mIsOwner) return "layer_ranking_me";
    if (!mIsFacebookRanking && isOnPodium()) return fmt::format("layer_ranking_{}", mRankingPos);
    return mRankingPos % 2 == 0 ? "layer_2" : "layer_1";
}

void PlayerPvPScorePortrait::createFrame() {
    mBG = addNew<KDImage>(getBGName());
    if (mIsFacebookRanking) {
        PlayerScorePortrait::createFrame();
    } else {
        // Places 1 to 3 have their own medals; all others, UNRANKED included, share number 4.
        // Storing it in mProfileFramePic lets the code below treat both styles alike.
        mProfileFramePic =
            addNew<KDImage>(fmt::format("medal_ranking_{}", isOnPodium() ? mRankingPos : PODIUM_PLACES + 1));
    }
    mProfileFramePic->setPosition(MARGIN, centred(mBG->getHeight(), mProfileFramePic->getHeight()));
}

void PlayerPvPScorePortrait::createDefaultProfilePic() {
    if (mIsFacebookRanking) PlayerScorePortrait::createDefaultProfilePic();
}

void PlayerPvPScorePortrait::createProfilePic(const Ref<Texture>& texture) {
    if (mIsFacebookRanking) PlayerScorePortrait::createProfilePic(texture);
}

void PlayerPvPScorePortrait::loadProfilePicture() {
    if (mIsFacebookRanking) PlayerScorePortrait::loadProfilePicture();
}

// The texts of a score row, set side by side in columns, and the victories after them.
void PlayerPvPScorePortrait::createUI(const std::string& name, int rating) {
    PlayerScorePortrait::createUI(name, rating);

    double x = mProfileFramePic->getBounds().right();
    // Places a field at x and moves x on by its width, so the order of the calls is the order of
    // the columns.
    const auto placeNext = [&](KDTextfield& field, double width, double fontSize) {
        field.setSize(width, mBG->getHeight() * TEXT_HEIGHT_SHARE);
        field.setFontSize(fontSize);
        field.setPosition(x, centred(mBG->getHeight(), field.getHeight()));
        x += width;
    };
    const double column = mBG->getWidth() * NUMBER_COLUMN_SHARE;
    const int numberSize = KDResourceMng::FONT_STD_SUBTITLE_SIZE;

    placeNext(*mRankingPosTextfield, POSITION_WIDTH, numberSize);
    x += MARGIN;
    // The name gets what the two number columns leave. In a row 500 wide with x at 60, a column is
    // 95 and the name 500 - 190 - 60 = 250, so the victories end exactly at 500.
    placeNext(*mNameTextfield, mBG->getWidth() - 2 * column - x, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mNameTextfield->setHAlign(HAlign::Left);
    placeNext(*mPunctuationTextfield, column, numberSize);
    placeNext(*addNew<KDTextfield>(column, mBG->getHeight(), std::to_string(mVictoriesAmount)), column, numberSize);
}

}  // namespace brackmoor
