/*
 * Reads the major version from the digit after GL's version prefix.
 */
#include "platform/display/render/GlVersion.h"

#include <string_view>

#include <GLES2/gl2.h>

namespace brackmoor {

bool isGles3() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    constexpr std::string_view PREFIX = "OpenGL ES ";
    if (!version || std::string_view(version).substr(0, PREFIX.size()) != PREFIX) return false;
    // "OpenGL ES 3.2" has '3' at index 10; a bare prefix gives the ending null, which fails.
    return version[PREFIX.size()] >= '3' && version[PREFIX.size()] <= '9';
}

}  // namespace brackmoor
