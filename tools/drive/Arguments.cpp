/*
 * Takes a command line apart by moving a view along it, so the text given to the constructor has
 * to outlive the object.
 */
#include "drive/Arguments.h"

#include <iomanip>
#include <sstream>

#include "drive/Driver.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace brackmoor::drive {

Arguments::Arguments(std::string_view line) : mRest(trim(line)) {}

std::string Arguments::takeWord() {
    if (isEmpty()) fail("An argument is missing");
    std::istringstream stream{std::string(mRest)};
    std::string word;
    stream >> std::quoted(word);
    // A stream that has read to the very end is no longer good, and then nothing remains.
    mRest = stream.good() ? trim(mRest.substr(static_cast<std::size_t>(stream.tellg()))) : "";
    return word;
}

double Arguments::takeNumber() {
    const auto word = takeWord();
    const auto number = parseReal(word);
    if (!number) fail("Not a number: " + word);
    return *number;
}

Point Arguments::takePlace(Driver& driver) {
    // Noted before the word is taken, as the quotes are gone afterwards: a quoted "12" is a name,
    // not a coordinate.
    const bool quoted = mRest.starts_with('"');
    const auto word = takeWord();
    if (const auto x = parseReal(word); x && !quoted) return {*x, takeNumber()};
    return driver.locate(word);
}

std::string Arguments::takeRest() {
    return std::string(std::exchange(mRest, {}));
}

}  // namespace brackmoor::drive
