#pragma once

#include <map>
#include <string>
#include <utility>

#include "game/controller/battle/TargetMng.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class KDObjectiveTick;
class ScrollContainer;

/// The level's objectives as rows of tiles, with the progress made on each.
class KDObjectivesPanel : public Component {
public:
    /// The panel is a little lower than the area of a hand.
    explicit KDObjectivesPanel(double deckAreaHeight);

    /// Makes the objective's tile if it is new, and shows its progress.
    void setObjectivesText(int kind, const TargetMng::ObjectiveRow& row);

private:
    Ref<ScrollContainer> mContainer;
    std::map<std::pair<int, std::string>, Ref<KDObjectiveTick>> mTiles;  // by kind and sku
};

}  // namespace brackmoor
