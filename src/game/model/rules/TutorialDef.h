#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// One step of the tutorial. Its common picture is its panel, its description its text.
class TutorialDef : public Def {
public:
    explicit TutorialDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mLevelSku(reader.text("levelSku")),
          mTurn(reader.integer("turn")),
          mAnimBGName(reader.text("anim_bg")),
          mAnimPosX(reader.real("animPosX")),
          mAnimPosY(reader.real("animPosY")),
          mFPS(reader.integer("fps")) {}

    /// From 0.
    int getIndex() const { return mIndex; }
    const std::string& getLevelSku() const { return mLevelSku; }
    int getTurn() const { return mTurn; }

    /// Prefix of the frames of its animation; empty without one.
    const std::string& getAnimBGName() const { return mAnimBGName; }
    /// In percent of the panel.
    double getAnimPosX() const { return mAnimPosX; }
    double getAnimPosY() const { return mAnimPosY; }
    int getFPS() const { return mFPS; }

private:
    int mIndex;
    std::string mLevelSku;
    int mTurn;
    std::string mAnimBGName;
    double mAnimPosX;
    double mAnimPosY;
    int mFPS;
};

}  // namespace brackmoor
