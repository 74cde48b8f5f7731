#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/sound/Audio.h"
#include "bake/sound/Script.h"

namespace brackmoor::bake {

struct Effect {
    std::string name;
    std::string folder;
    Line recipe;
};

/// The sound effects of the .sounds files (docs/sound.md), and the patches that they share.
class Effects {
public:
    void read(const std::vector<Line>& lines);
    const std::vector<Effect>& getAll() const { return mEffects; }

    /// In mono, mastered.
    Audio render(const Effect& effect) const;

private:
    Samples mixLayers(const Line& recipe, Dice& dice, int depth) const;
    Samples renderLayer(const Line& layer, Dice& dice, int depth) const;

    std::map<std::string, Line> mRecipes;
    std::vector<Effect> mEffects;
};

}  // namespace brackmoor::bake
