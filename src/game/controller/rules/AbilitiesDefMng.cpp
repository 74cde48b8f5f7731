#include "game/controller/rules/AbilitiesDefMng.h"

#include "game/config/Config.h"

namespace brackmoor {

double AbilitiesDefMng::getOnTargetSelectedExtraDelay(std::string_view keyName) {
    // Better equipment promotes its target, whose new frame takes a moment to come in.
    return keyName == "BETTEREQUIP" ? Config::getConfig()->getDefaultDelayPromoteAttachNewFrameAnimDuration() : 0;
}

}  // namespace brackmoor
