#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brackmoor {

class LevelDef;

/// The cards that one side's hands are drawn from, and go back to. It holds skus, one entry for each copy.
class DrawPile {
public:
    /// Failed draws that a side may repeat, in the whole battle.
    static constexpr int MAX_REDRAWS = 200;

    const std::vector<std::string>& getSkus() const { return mSkus; }

    /// At the bottom.
    void add(const std::string& sku, int copies);

    /// Takes out a random card that the level allows, or the `best` one. None when the redraws have run out.
    std::optional<std::string> draw(const LevelDef& level, bool best, bool unitRequired);

private:
    std::optional<std::string> drawBest(const LevelDef& level, bool unitRequired);
    std::optional<std::string> drawAtRandom(const LevelDef& level, bool unitRequired);
    void remove(const std::string& sku);

    std::vector<std::string> mSkus;
    int mRedraws = 0;
};

}  // namespace brackmoor
