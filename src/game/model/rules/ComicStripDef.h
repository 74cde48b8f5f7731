#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// One panel of the comic that opens a map. Its description is the text of its box.
class ComicStripDef : public Def {
public:
    explicit ComicStripDef(const DefReader& reader)
        : Def(reader),
          mTriggeredOnMapSku(reader.text("triggeredOnMapSku")),
          mIndex(reader.integer("index")),
          mShowOrder(reader.integer("showOrder")),
          mIsBG(reader.flag("isBG")),
          mPosX(reader.integer("posX")),
          mPosY(reader.integer("posY")),
          mZoomAmount(reader.real("zoomAmount")),
          mStartTime(reader.real("startTime")),
          mFadeTime(reader.real("fadeTime")),
          mSound(reader.text("sound")),
          mFX(reader.text("fx")),
          mHasText(reader.flag("hasText")),
          mTextPosX(reader.integer("textPosX")),
          mTextPosY(reader.integer("textPosY")),
          mTextWidth(reader.integer("textWidth")),
          mTextHeight(reader.integer("textHeight")) {}

    const std::string& getTriggeredOnMapSku() const { return mTriggeredOnMapSku; }
    int getIndex() const { return mIndex; }
    /// The step of the comic, from 0, at which the panel becomes the active one.
    int getShowOrder() const { return mShowOrder; }
    bool getIsBG() const { return mIsBG; }

    /// In percent of the stage.
    int getPosX() const { return mPosX; }
    int getPosY() const { return mPosY; }
    double getZoomAmount() const { return mZoomAmount; }
    /// Seconds from the activation of a background to its sound and effect.
    double getStartTime() const { return mStartTime; }
    /// Seconds from the sound to the next panel.
    double getFadeTime() const { return mFadeTime; }
    /// "folder/name".
    const std::string& getSound() const { return mSound; }
    const std::string& getFX() const { return mFX; }

    bool getHasText() const { return mHasText; }
    /// In percent of the panel.
    int getTextPosX() const { return mTextPosX; }
    int getTextPosY() const { return mTextPosY; }
    int getTextWidth() const { return mTextWidth; }
    int getTextHeight() const { return mTextHeight; }

private:
    std::string mTriggeredOnMapSku;
    int mIndex;
    int mShowOrder;
    bool mIsBG;
    int mPosX;
    int mPosY;
    double mZoomAmount;
    double mStartTime;
    double mFadeTime;
    std::string mSound;
    std::string mFX;
    bool mHasText;
    int mTextPosX;
    int mTextPosY;
    int mTextWidth;
    int mTextHeight;
};

}  // namespace brackmoor
