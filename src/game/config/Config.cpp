#include "game/config/Config.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "platform/core/Trace.h"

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
    notBuiltYet("Utils::isLowPerformanceDevice");
    return true;
}

DefRef<ConfigDef> getConfig() {
    return InstanceMng::getConfigDefMng()->getDefBySku("config_01");
}

}  // namespace brackmoor::Config
