#pragma once

#include <string>

#include "game/view/components/buttons/KDCheckBox.h"

namespace brackmoor {

/// A tick box with a label, on a wide background that is placed by its top left corner.
class KDTextToggleButton : public KDCheckBox {
public:
    static constexpr const char* BG_IMAGE_NAME = "checkall_button";

    explicit KDTextToggleButton(std::string text) : mText(std::move(text)) {}

protected:
    void init() override;

private:
    std::string mText;
};

}  // namespace brackmoor
