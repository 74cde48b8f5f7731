#pragma once

#include <string>
#include <string_view>

#include "platform/display/Geometry.h"

namespace brackmoor::drive {

class Driver;

/// The words of a command line, taken from the left. Double quotes make one word of several.
/// Asking for a word that is missing or of the wrong kind throws.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    bool isEmpty() const { return mRest.empty(); }

    std::string takeWord();
    double takeNumber();
    double takeNumberOr(double fallback) { return isEmpty() ? fallback : takeNumber(); }

    /// Two numbers, or the name of something to wait for and touch.
    Point takePlace(Driver& driver);

    /// All that is left, as it stands.
    std::string takeRest();

private:
    std::string_view mRest;
};

}  // namespace brackmoor::drive
