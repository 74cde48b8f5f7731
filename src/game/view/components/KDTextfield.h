#pragma once

#include <optional>
#include <string>

#include "game/view/components/Look.h"
#include "platform/text/TextField.h"

namespace brackmoor {

/// A text in the house style: the white game font, centred both ways, shrunk to fit its box, and deaf to touches.
class KDTextfield : public TextField {
public:
    /// The box is cut to whole units. Without a size the text is as large as a title.
    KDTextfield(double width, double height, std::string text = "", Rgb color = WHITE,
                std::optional<double> fontSize = {});

    /// Also takes the field off its parent.
    void dispose() override;
};

}  // namespace brackmoor
