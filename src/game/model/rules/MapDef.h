#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// One map of the campaign, holding a run of consecutive levels.
class MapDef : public Def {
public:
    explicit MapDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mLevelsAmount(reader.integer("levelsAmount")),
          mPath(reader.text("path")),
          mUnlockTime(reader.real("unlockTime", 0)),
          mComicThumbnailBGName(reader.text("comicThumbnail")),
          mComicThumbnailName(reader.text("comicName")) {}

    /// From 1.
    int getIndex() const { return mIndex; }
    int getLevelsAmount() const { return mLevelsAmount; }
    /// File name of its layout.
    const std::string& getPath() const { return mPath; }
    /// Minutes from winning the map before until this one opens by itself.
    double getUnlockTime() const { return mUnlockTime; }
    const std::string& getComicThumbnailImageName() const { return mComicThumbnailBGName; }
    /// A text id.
    const std::string& getComicThumbnailTitle() const { return mComicThumbnailName; }

private:
    int mIndex;
    int mLevelsAmount;
    std::string mPath;
    double mUnlockTime;
    std::string mComicThumbnailBGName;
    std::string mComicThumbnailName;
};

}  // namespace brackmoor
