#pragma once

#include <array>

#include "platform/core/Object.h"
#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

/// A recolouring: red, green and blue each become a weighted sum of the three, plus an offset.
/// Amounts run from -1 to 1, and 0 changes nothing. The default matrix changes nothing.
struct ColorMatrix {
    std::array<double, 9> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1};  ///< row by row
    double offset = 0;

    friend bool operator==(const ColorMatrix&, const ColorMatrix&) = default;

    static ColorMatrix saturation(double amount);
    static ColorMatrix contrast(double amount);
    static ColorMatrix brightness(double amount);
    static ColorMatrix hue(double amount);
    static ColorMatrix inversion();
};

/// An effect on a display object and everything in it; see `DisplayObject::setFilter`. Filters never change, and their
/// output is kept for as long as the object looks the same. They add nothing to its bounds.
///
/// A blur widens with the root of `blur`, and is twice as wide at half the `resolution`.
class Filter : public Object {
public:
    enum class Kind {
        Blur,     ///< the object itself, blurred
        Halo,     ///< a blurred silhouette in one colour behind the object
        Recolor,  ///< the object through a colour matrix
    };

    struct Settings {
        Kind kind = Kind::Blur;
        double deviation = 0;  ///< of the Gaussian blur, in stage units
        Rgba color = {};
        double strength = 1;  ///< above 1, thickens the silhouette's faint rim
        Point offset = {};
        ColorMatrix matrix = {};

        friend bool operator==(const Settings&, const Settings&) = default;
    };

    static Ref<Filter> blur(double blur = 1, double resolution = 1);
    static Ref<Filter> dropShadow(double distance = 4, double radians = 0.785, Rgb color = 0x000000, double alpha = 0.5,
                                  double blur = 1, double resolution = 0.5);
    static Ref<Filter> glow(Rgb color = 0xFFFF00, double alpha = 1, double blur = 1, double resolution = 0.5);
    static Ref<Filter> colorMatrix(const ColorMatrix& matrix = {});

    explicit Filter(const Settings& settings) : mSettings(settings) {}

    const Settings& getSettings() const { return mSettings; }

private:
    Settings mSettings;
};

}  // namespace brackmoor
