#include "game/controller/rules/RaritiesDefMng.h"

#include "platform/core/Trace.h"

namespace brackmoor {

std::string RaritiesDefMng::getFontNameByIndex(int) {
    notBuiltYet("KDResourceMng font names");
    return {};
}

}  // namespace brackmoor
