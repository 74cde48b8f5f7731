/*
 * Ties a text to the level, turn and speaker it belongs to, and to the timing of its display. The
 * record only stores these values; it neither looks up the skus nor runs the timing.
 */
#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// One line spoken during a battle.
class ConversationDef : public Def {
public:
    // An absent startTime or fadeTime is NaN, not 0, so a line without delay must say 0 in the
    // file. An absent turn or index does become 0.
    explicit ConversationDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mLevelSku(reader.text("levelSku")),
          mTurn(reader.integer("turn")),
          mHeroSku(reader.text("heroSku")),
          mIsEnemy(reader.flag("isEnemy")),
          mText(reader.text("text")),
          mStartTime(reader.real("startTime")),
          mFadeTime(reader.real("fadeTime")) {}

    int getIndex() const { return mIndex; }
    const std::string& getLevelSku() const { return mLevelSku; }
    int getTurn() const { return mTurn; }
    const std::string& getHeroSku() const { return mHeroSku; }
    bool isEnemy() const { return mIsEnemy; }
    /// A text id.
    const std::string& getText() const { return mText; }
    /// Seconds from being due to being shown.
    double getStartTime() const { return mStartTime; }
    /// Seconds on screen.
    double getFadeTime() const { return mFadeTime; }

private:
    int mIndex;
    std::string mLevelSku;
    int mTurn;
    std::string mHeroSku;
    bool mIsEnemy;
    // Kept as an id, unlike the name and description in Def, which are translated while being
    // read.
    std::string mText;
    double mStartTime;
    double mFadeTime;
};

}  // namespace brackmoor
