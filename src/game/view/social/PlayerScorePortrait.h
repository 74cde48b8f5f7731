#pragma once

#include <string>

#include "game/view/social/PlayerPortrait.h"

namespace brackmoor {

class KDButton;
class KDTextfield;

/// One row of a ranking: portrait, position, the name over the score and, for a friend, a button that sends a life.
class PlayerScorePortrait : public PlayerPortrait {
public:
    /// Positions count from 1.
    PlayerScorePortrait(std::string extId, int position, std::string name, int score, bool isOwner,
                        bool lifeAlreadySent = false);
    void dispose() override;

    void updateSendLifeButtonState(bool sent);

protected:
    /// Builds the portrait, then runs `createUI`.
    void init() override;

    /// The position, and then the three steps below.
    virtual void createUI(const std::string& name, int score);
    virtual void createNameTextfield(const std::string& name);
    virtual void createPunctuationTextfield(int score);
    virtual void createSendLifeButton();

    Ref<KDTextfield> mRankingPosTextfield;
    Ref<KDTextfield> mNameTextfield;
    Ref<KDTextfield> mPunctuationTextfield;
    int mRankingPos;

private:
    void createRankingPosTextfield();
    Ref<KDTextfield> addLine(const std::string& text, double y);
    void sendLife() const;

    std::string mPlayerName;
    int mScore;
    bool mLifeAlreadySent;
    Ref<KDButton> mSendLifeButton;
};

}  // namespace brackmoor
