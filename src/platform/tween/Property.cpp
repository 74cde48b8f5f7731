/*
 * Builds the constants that tell a tween how to read, write and mix one number of an object. All
 * but the colour keep the linear mix; the colour brings its own, because its number packs three
 * channels.
 */
#include "platform/tween/Property.h"

#include <algorithm>

#include "platform/display/Quad.h"

namespace brackmoor::Prop {
namespace {

template <auto GETTER, auto SETTER>
constexpr Property ofDisplayObject() {
    return Property::of<DisplayObject, GETTER, SETTER>();
}

// Mixes each 8-bit channel alone. Halfway from 0x000000 to 0x010000, a linear mix of the packed
// numbers would give 0x008000, a green that neither end has.
double mixColors(double from, double to, double ratio) {
    Rgb mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const auto channel = [shift](double color) {
            return static_cast<double>(static_cast<Rgb>(color) >> shift & 0xFF);
        };
        // A ratio below 0 or above 1 would otherwise push a channel out of its 8 bits and into its
        // neighbour.
        const double value = std::clamp(std::lerp(channel(from), channel(to), ratio), 0.0, 255.0);
        mixed |= static_cast<Rgb>(std::lround(value)) << shift;
    }
    return mixed;
}

constexpr Property TINT = Property::of<Quad, &Quad::getColor, &Quad::setColor>();

}  // namespace

// Built at compile time, so static initialisers elsewhere can already use them.
constinit const Property X = ofDisplayObject<&DisplayObject::getX, &DisplayObject::setX>();
constinit const Property Y = ofDisplayObject<&DisplayObject::getY, &DisplayObject::setY>();
constinit const Property SCALE_X = ofDisplayObject<&DisplayObject::getScaleX, &DisplayObject::setScaleX>();
constinit const Property SCALE_Y = ofDisplayObject<&DisplayObject::getScaleY, &DisplayObject::setScaleY>();
constinit const Property WIDTH = ofDisplayObject<&DisplayObject::getWidth, &DisplayObject::setWidth>();
constinit const Property HEIGHT = ofDisplayObject<&DisplayObject::getHeight, &DisplayObject::setHeight>();
constinit const Property SKEW_X = ofDisplayObject<&DisplayObject::getSkewX, &DisplayObject::setSkewX>();
constinit const Property SKEW_Y = ofDisplayObject<&DisplayObject::getSkewY, &DisplayObject::setSkewY>();
constinit const Property ROTATION = ofDisplayObject<&DisplayObject::getRotation, &DisplayObject::setRotation>();
constinit const Property ALPHA = ofDisplayObject<&DisplayObject::getAlpha, &DisplayObject::setAlpha>();
constinit const Property COLOR = {TINT.get, TINT.set, mixColors};

}  // namespace brackmoor::Prop
