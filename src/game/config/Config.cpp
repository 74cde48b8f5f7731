/*
 * Holds the debug flag, reachable only through its two functions, and answers configuration
 * questions from other managers.
 */
#include "game/config/Config.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/utils/Utils.h"

namespace brackmoor::Config {
namespace {

bool smDebug = false;

}  // namespace

bool isDebug() {
    return smDebug;
}

void setIsDebug(bool debug) {
    smDebug = debug;
}

bool showParticleSystems() {
    return !Utils::isLowPerformanceDevice();
}

DefRef<ConfigDef> getConfig() {
    // Looked up anew at each call; nothing is cached.
    return InstanceMng::getConfigDefMng()->getDefBySku("config_01");
}

}  // namespace brackmoor::Config
