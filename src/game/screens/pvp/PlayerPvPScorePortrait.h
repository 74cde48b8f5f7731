#pragma once

#include <string>

#include "game/view/social/PlayerScorePortrait.h"

namespace brackmoor {

/// One row of a PvP ranking: position, name, rating and victories, after the player's picture among friends and after
/// a medal in the league.
class PlayerPvPScorePortrait : public PlayerScorePortrait {
public:
    /// The position of an owner who is not among the league's best.
    static constexpr int UNRANKED = -1;
    /// Of the row's width: the rating and the victories take one each, at its right end.
    static constexpr double NUMBER_COLUMN_SHARE = 0.19;

    struct Entry {
        std::string id;  ///< the social id among friends, the account id in the league
        int position = UNRANKED;
        std::string name;
        int rating = 0;
        int victories = 0;
        bool isOwner = false;
    };

    PlayerPvPScorePortrait(const Entry& entry, bool isFacebookRanking);

    void loadProfilePicture() override;

protected:
    void createFrame() override;
    void createDefaultProfilePic() override;
    void createProfilePic(const Ref<Texture>& texture) override;
    void createUI(const std::string& name, int rating) override;
    void createSendLifeButton() override {}

private:
    bool isOnPodium() const;
    std::string getBGName() const;

    int mVictoriesAmount;
    bool mIsFacebookRanking;
    Weak<KDImage> mBG;
};

}  // namespace brackmoor
