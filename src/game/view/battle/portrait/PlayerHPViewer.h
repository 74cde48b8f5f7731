#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;

/// The plate that shows a side's hit points.
class PlayerHPViewer : public Component {
public:
    PlayerHPViewer();

    void updateHP(int points);

private:
    Ref<KDTextfield> mTextfield;
};

}  // namespace brackmoor
