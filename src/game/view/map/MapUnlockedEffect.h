#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class MapDef;

/// Announces a newly reached map on black, then gives way to the map and disposes itself.
class MapUnlockedEffect : public Component {
public:
    explicit MapUnlockedEffect(DefRef<MapDef> map);

    /// Also resets the comics manager, whose comic this follows.
    void dispose() override;

private:
    void revealMap();
    void fadeBackdrop();

    Ref<DisplayObject> mBackdrop;
    Ref<DisplayObject> mTitle;
    Ref<DisplayObject> mNameLine;
};

}  // namespace brackmoor
