#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;

/// The looping clip of a unit on the march. It starts, and moves onto its card, when it is first put on the stage.
class SummonCooldownAnim : public Component {
public:
    /// The frames are the textures whose names begin with the prefix.
    void setup(const Ref<KDCard>& card, std::string spriteAnimPrefix = {});

private:
    void onAddedToStage();

    std::string mSpriteAnimPrefix;
    Weak<KDCard> mAttachedToComponent;
};

}  // namespace brackmoor
