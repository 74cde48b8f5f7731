/*
 * Reads the size from the current stage on every call and keeps no copy.
 */
#include "game/view/components/Look.h"

#include "platform/display/Stage.h"

namespace brackmoor {

double stageWidth() {
    return Stage::current()->getStageWidth();
}

double stageHeight() {
    return Stage::current()->getStageHeight();
}

}  // namespace brackmoor
