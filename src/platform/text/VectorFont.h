#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/text/Font.h"

namespace brackmoor {

struct TextLayout;

struct TextShadow {
    double distance = 4;
    double degrees = 45;
    Rgb color = 0x000000;
    double alpha = 1;
    double blur = 4;      ///< the width of the soft rim, in pixels
    double strength = 1;  ///< above 1, darkens the rim
};

struct TextStyle {
    double size = 12;
    Rgb color = 0xFFFFFF;
    HAlign align = HAlign::Left;
    bool bold = false;

    /// Read the text as markup: `<br>` breaks the line, `<font color="#RRGGBB">` colours a span, other tags are
    /// dropped.
    bool markup = false;

    std::optional<TextShadow> shadow = {};
};

/// An outline font, for text of any size that is drawn into bitmaps. Measuring and drawing may go on on several
/// threads at once, each into a bitmap of its own; the font must outlive them.
class VectorFont : public Font {
public:
    /// Loads a font file and enters it under its family name. Throws when the file is unreadable.
    static Ref<VectorFont> load(const std::filesystem::path& file);

    /// The font of the controls, and of text fields whose own font is unknown: the first one loaded. May be none.
    static Ref<VectorFont> getDefault();

    explicit VectorFont(const std::filesystem::path& file);
    ~VectorFont() override;

    const std::string& getName() const { return mName; }

    /// The height of `text` when wrapped to `width`.
    double measureHeight(std::string_view text, const TextStyle& style, double width) const;

    /// Draws `text` over what `bitmap` holds: wrapped to the width of `box`, from its top down. All in pixels.
    void draw(Bitmap& bitmap, std::string_view text, const TextStyle& style, const Rectangle& box) const;

    /// Draws text that is already laid out, enlarged by `scale` and then moved by `offset` pixels.
    void draw(Bitmap& bitmap, const TextLayout& layout, double scale, Point offset, bool bold = false) const;

    double getLineHeight() const override;
    std::optional<double> getAdvance(char32_t character) const override;
    double getKerning(char32_t first, char32_t second) const override;

private:
    struct Face;

    std::unique_ptr<Face> mFace;
    std::string mName;
};

}  // namespace brackmoor
