#pragma once

#include <cmath>
#include <type_traits>

#include "platform/core/Object.h"

namespace brackmoor {

/// A number of an object that a tween can animate. Using it on an object of another class throws.
struct Property {
    double (*get)(const Object&);
    void (*set)(Object&, double);
    double (*mix)(double from, double to, double ratio) = [](double from, double to, double ratio) {
        return from + (to - from) * ratio;
    };

    /// From a getter and a setter, as in `Property::of<Bar, &Bar::getValue, &Bar::setValue>()`.
    /// An integer property is cut to a whole number at every step.
    template <class Class, auto GETTER, auto SETTER>
    static constexpr Property of() {
        using Value = std::invoke_result_t<decltype(GETTER), const Class&>;
        return {
            [](const Object& target) { return static_cast<double>((dynamic_cast<const Class&>(target).*GETTER)()); },
            [](Object& target, double value) { (dynamic_cast<Class&>(target).*SETTER)(static_cast<Value>(value)); }};
    }

    bool operator==(const Property& other) const { return set == other.set; }
};

/// The properties of a `DisplayObject`.
namespace Prop {
extern const Property X;
extern const Property Y;
extern const Property SCALE_X;
extern const Property SCALE_Y;
extern const Property WIDTH;
extern const Property HEIGHT;
extern const Property SKEW_X;
extern const Property SKEW_Y;
extern const Property ROTATION;
extern const Property ALPHA;

/// The tint of a `Quad` or an `Image`. Red, green and blue move apart from each other.
extern const Property COLOR;
}  // namespace Prop

}  // namespace brackmoor
