#include "game/utils/SpecialFX.h"
#include "platform/core/Trace.h"

namespace brackmoor::SpecialFX {

void dropShadowAlong(Target, const KDCoordinate&, double, double, Ease) {
    notBuiltYet("SpecialFX::dropShadowAlong");
}

}  // namespace brackmoor::SpecialFX
