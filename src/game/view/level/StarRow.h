#pragma once

#include <vector>

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class KDPopupStar;
class LevelDef;

/// A level's three stars side by side, the middle one largest. They start unlit.
class StarRow : public Component {
public:
    StarRow(DefRef<LevelDef> level, double outerScale, double middleScale);
    void dispose() override;

    /// Lights the stars that the score has earned, one every `interval` seconds.
    void lightUp(int score, double interval);

private:
    DefRef<LevelDef> mLevelDef;
    std::vector<Ref<KDPopupStar>> mStars;
};

}  // namespace brackmoor
