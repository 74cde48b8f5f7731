#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace brackmoor {

/// Which sides of a text field follow its text. A field that grows never shrinks its font.
enum class AutoSize {
    None,
    Vertical,    ///< wraps to its width and is as high as its lines
    Horizontal,  ///< does not wrap, and is as wide as its longest line
};

/// UTF-8 text in a box: wrapped at spaces, aligned (centred at first), and if asked shrunk until it fits. Characters
/// that the font lacks are skipped. The font is a bitmap or vector font, found by name; while there is none of that
/// name, the default vector font stands in. Sizes are right as soon as a property is set.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = "", std::string fontName = "", double fontSize = 12,
              Rgb color = 0x000000);
    ~TextField() override;

    void dispose() override;

    const std::string& getText() const { return mText; }
    const std::string& getFontName() const { return mFontName; }
    double getFontSize() const { return mFontSize; }
    Rgb getColor() const { return mColor; }

    void setText(const std::string& text);
    void setFontName(const std::string& name);
    void setFontSize(double size);

    /// Tints a bitmap font: white shows it as it was painted.
    void setColor(Rgb color);

    void setHAlign(HAlign align);
    void setVAlign(VAlign align);

    /// Whether the font shrinks until the text fits the box. Otherwise the text overflows.
    void setAutoScale(bool autoScale);
    void setAutoSize(AutoSize autoSize);

    /// Whether the text is markup, as `TextStyle` describes it.
    void setMarkup(bool markup);

    /// Only vector fonts can be made bold.
    void setBold(bool bold);

    /// These resize the box and leave the scale alone.
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// The room that the lines take, in the field's own space.
    Rectangle getTextBounds() const;

    /// The width of `characters` on one line in the field's font and size, spaces at the end included.
    double measureLine(std::u32string_view characters) const;

    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

private:
    struct Typeset;

    template <class T>
    void change(T& property, const T& value);

    Typeset& getTypeset() const;

    std::string mText;
    std::string mFontName;
    double mFontSize;
    Rgb mColor;
    Point mBox;
    HAlign mHAlign = HAlign::Center;
    VAlign mVAlign = VAlign::Center;
    AutoSize mAutoSize = AutoSize::None;
    bool mAutoScale = false;
    bool mMarkup = false;
    bool mBold = false;
    std::unique_ptr<Typeset> mTypeset;
};

}  // namespace brackmoor
