#pragma once

#include <string_view>

#include "platform/display/Geometry.h"

namespace brackmoor {

class Xml;

// Reading the files that describe a sheet of pictures: atlases and bitmap fonts.

/// Throws unless the element has an attribute of that name that holds a number.
double readNumber(const Xml& element, std::string_view attribute);

/// The attributes x, y, width and height.
Rectangle readRectangle(const Xml& element);

}  // namespace brackmoor
