#pragma once

#include <string>

#include "platform/controls/ScrollContainer.h"
#include "platform/controls/Theme.h"

namespace brackmoor {

class TextField;

/// A long text in a window that scrolls up and down.
class ScrollText : public ScrollContainer {
public:
    ScrollText(double width, double height);

    const std::string& getText() const;
    void setText(const std::string& text);

    /// Sets a text with `<br>` and `<font color="#RRGGBB">` tags.
    void setMarkupText(const std::string& markup);

    void setTextFormat(const TextFormat& format);
    void setBackgroundColor(Rgb color);

    void setWidth(double width) override;
    void setHeight(double height) override;

private:
    Ref<TextField> mField;
    Ref<Quad> mBackground;
};

}  // namespace brackmoor
