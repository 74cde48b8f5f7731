#pragma once

#include <stdexcept>
#include <string>

namespace brackmoor::bake {

/// A fault in the sources. The message begins with the file to open.
class BakeError : public std::runtime_error {
public:
    BakeError(const std::string& file, const std::string& problem) : std::runtime_error(file + ": " + problem) {}
};

/// Does the work, and lays what a library throws at it to the source that was being worked on.
decltype(auto) blame(const std::string& source, auto work) {
    try {
        return work();
    } catch (const BakeError&) {
        throw;
    } catch (const std::exception& error) {
        throw BakeError(source, error.what());
    }
}

}  // namespace brackmoor::bake
