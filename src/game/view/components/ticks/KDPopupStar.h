#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;

/// One of a level's three score stars. It starts unlit.
class KDPopupStar : public Component {
public:
    explicit KDPopupStar(double scale = 1);

    /// Lights it for good, with a sound that the popup must have loaded.
    void turnOnStar();

private:
    Ref<KDImage> mBGImage;
    Ref<KDImage> mCompletedImage;
};

}  // namespace brackmoor
