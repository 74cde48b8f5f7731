/*
 * Finds on-demand files through the expansion files in production builds, and below the
 * application folder in all other builds.
 */
#include "game/resources/ResourceMng.h"

#include "game/config/Config.h"
#include "platform/runtime/ExpansionFiles.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {

std::filesystem::path ResourceMng::getFileFromStorage(const std::string& path) const {
    return Config::PRODUCTION_BUILD ? mExpansionFiles->getFile(path) : Runtime::get().getApplicationFolder() / path;
}

}  // namespace brackmoor
