#pragma once

#include <stdexcept>
#include <string>

namespace brackmoor::bake {

/// A fault in the sources. The message begins with the file to open.
class BakeError : public std::runtime_error {
public:
    BakeError(const std::string& file, const std::string& problem) : std::runtime_error(file + ": " + problem) {}
};

}  // namespace brackmoor::bake
