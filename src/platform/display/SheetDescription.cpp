/*
 * Turns attributes of an XML element into numbers and rectangles, and fails with the names of the
 * element and the attribute.
 */
#include "platform/display/SheetDescription.h"

#include <fmt/format.h>

#include "platform/assets/Xml.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace brackmoor {

double readNumber(const Xml& element, std::string_view attribute) {
    const auto number = parseReal(element.getAttribute(attribute));
    if (!number) fail(fmt::format("<{}> needs a number in its attribute \"{}\"", element.getName(), attribute));
    return *number;
}

Rectangle readRectangle(const Xml& element) {
    // Braces evaluate from left to right, so an element lacking both y and width is reported for
    // y.
    return {readNumber(element, "x"), readNumber(element, "y"), readNumber(element, "width"),
            readNumber(element, "height")};
}

}  // namespace brackmoor
