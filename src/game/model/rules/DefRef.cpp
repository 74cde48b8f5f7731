/*
 * Raises the error for following an empty DefRef, naming the place.
 */
#include "game/model/rules/DefRef.h"

#include "platform/core/Error.h"

namespace brackmoor {

void failOnMissingDef(const char* where) {
    fail(std::string("A rule record is missing in ") + where);
}

}  // namespace brackmoor
