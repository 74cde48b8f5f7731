#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class DisplayObject;
class KDTextfield;
class Sprite;
class Tween;

/// Numbers that rise from a card, a portrait or a gold display and fade. Those on one target follow one another.
class TextParticlesMng : public Object {
public:
    static constexpr Rgb COLOR_DAMAGE_RECEIVED_STD = 0xFF0000;
    static constexpr Rgb COLOR_DAMAGE_RECEIVED_ABILITY = 0xDF00DF;
    static constexpr Rgb COLOR_HEAL_RECEIVED = 0x00FF00;
    /// For any change to a card that dies at the end of the turn anyway.
    static constexpr Rgb COLOR_INACTIVE = 0x999999;

    /// The text is shown in the target's parent. By default it has a title's size and the white number font.
    void showTextParticle(const std::string& text, Rgb color, const Ref<DisplayObject>& target,
                          std::optional<int> fontSize = {}, HAlign align = HAlign::Center,
                          const std::string& fontName = {});

    void dispose() override;

private:
    /// A text that is waiting, rising or fading.
    struct Flight {
        Ref<KDTextfield> field;
        Weak<DisplayObject> target;
        Ref<Tween> wait;
    };

    Ref<KDTextfield> takeField();
    void launch(const Ref<KDTextfield>& field, const Weak<Sprite>& layer);
    void fade(const Ref<KDTextfield>& field);
    void recycle(const Ref<KDTextfield>& field);
    void recycleInterruptedFlights();

    std::vector<Ref<KDTextfield>> mTextParticlesAvailablePool;
    std::vector<Flight> mFlights;
};

}  // namespace brackmoor
