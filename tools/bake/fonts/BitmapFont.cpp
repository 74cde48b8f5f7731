/*
 * Draws each letter of a style as a small cairo image, packs the images into one picture and
 * writes the XML that says where they lie. draw() keeps glyphs and sizes in step, so the index in
 * a placement finds the right glyph both when pasting and in describe(). Glyph offsets are taken
 * from the pen on the baseline, with y growing downwards; describe() turns them into distances
 * from the top of the line. A glyph is built up from shadow, outline and worn fill, in that order.
 */
#include "bake/fonts/BitmapFont.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <pugixml.hpp>

#include "bake/core/Workshop.h"
#include "bake/fonts/Typeface.h"
#include "bake/pictures/Image.h"
#include "bake/pictures/Packing.h"

namespace brackmoor::bake {
namespace {

constexpr int LONGEST_SIDE = 2048;
constexpr std::uint32_t INK = 0x15161A;
constexpr double SHADOW_PER_EDGE = 0.6;  // how far the outline is repeated downwards

// Clear pixels round each glyph, so that small text, which samples widely, picks up no neighbour.
constexpr int CLEARANCE = 2;

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct Glyph {
    char32_t letter;
    int left;  // of the image, from the pen
    int top;   // of the image, from the baseline
    Image image;
};

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// Shift 16 gives red, 8 green and 0 blue: the red of INK is 0x15, so 21 / 255 = 0.082.
double getChannel(std::uint32_t colour, int shift) {
    return ((colour >> shift) & 0xFF) / 255.0;
}

class FontPainter {
public:
    // measure() already needs mFace here, so mFace must stay declared before mCapitalHeight:
    // members are initialised in the order of their declaration. The top of H lies above the
    // baseline and is negative, hence the minus sign.
    explicit FontPainter(const FontStyle& style)
        : mStyle(style), mFace(style.file, style.size), mCapitalHeight(-measure(U'H').top) {}

    BitmapFont draw() const {
        std::vector<Glyph> glyphs;
        std::vector<Size> sizes;
        for (const char32_t letter : mStyle.letters) {
            if (!mFace.has(letter)) continue;
            const Image& image = glyphs.emplace_back(drawGlyph(letter)).image;
            sizes.push_back({image.getWidth(), image.getHeight()});
        }
        const auto pages = pack(sizes, LONGEST_SIDE);
        // The description names a single image, so letters that spill onto a second page are an
        // error.
        if (pages.size() != 1) throw std::runtime_error("its letters do not fit one picture");

        Image image(pages.front().size.width, pages.front().size.height);
        for (const auto& [index, x, y] : pages.front().placements) image.paste(glyphs[index].image, x, y);
        return {describe(glyphs, pages.front()), image.toPng()};
    }

private:
    // Extents come from the path alone, so a scratch surface of one pixel is enough. A letter
    // without an outline, such as the space, gives a box of zeros and becomes a clear image that
    // still has its advance.
    Box measure(char32_t letter) const {
        Image scratch(1, 1);
        const auto painter = scratch.paint();
        mFace.trace(painter.get(), letter);
        Box box;
        cairo_path_extents(painter.get(), &box.left, &box.top, &box.right, &box.bottom);
        return box;
    }

    Glyph drawGlyph(char32_t letter) const {
        const Box box = measure(letter);
        const double margin = mStyle.edge + CLEARANCE;
        const double shadow = mStyle.edge * SHADOW_PER_EDGE;
        const int left = rounded(box.left - margin);
        const int top = rounded(box.top - margin);
        // Both edges are rounded before they are subtracted, so the image starts on a whole pixel.
        // With an edge of 3 the margin is 5: a box from 1.2 to 10.6 then runs from -4 to 16, and
        // the image is 20 wide.
        Image image(rounded(box.right + margin) - left, rounded(box.bottom + margin + shadow) - top);

        const auto painter = image.paint();
        cairo_translate(painter.get(), -left, -top);
        if (mStyle.edge > 0) {
            for (const double drop : {shadow, 0.0}) drawEdge(painter.get(), letter, drop);
        }
        // The fill gets a group of its own because wearOff erases what is beneath it: on the image
        // itself it would cut through the outline too, whereas here the ink shows in the gaps.
        // Popping the group also brings back the normal operator.
        cairo_push_group(painter.get());
        drawFill(painter.get(), letter);
        wearOff(painter.get(), letter, box);
        cairo_pop_group_to_source(painter.get());
        cairo_paint(painter.get());
        return {letter, left, top, std::move(image)};
    }

    void drawEdge(cairo_t* painter, char32_t letter, double drop) const {
        cairo_save(painter);
        cairo_translate(painter, 0, drop);
        mFace.trace(painter, letter);
        cairo_set_source_rgb(painter, getChannel(INK, 16), getChannel(INK, 8), getChannel(INK, 0));
        cairo_set_line_join(painter, CAIRO_LINE_JOIN_ROUND);
        // A stroke lies half inside and half outside its path, so twice the edge leaves one edge
        // of ink outside the letter.
        cairo_set_line_width(painter, 2 * mStyle.edge);
        cairo_fill_preserve(painter);
        cairo_stroke(painter);
        cairo_restore(painter);
    }

    void drawFill(cairo_t* painter, char32_t letter) const {
        const Owned<cairo_pattern_t, cairo_pattern_destroy> fade(cairo_pattern_create_linear(0, -mCapitalHeight, 0, 0));
        for (const auto& [offset, colour] : {std::pair{0.0, mStyle.topColour}, {1.0, mStyle.bottomColour}}) {
            cairo_pattern_add_color_stop_rgb(fade.get(), offset, getChannel(colour, 16), getChannel(colour, 8),
                                             getChannel(colour, 0));
        }
        mFace.trace(painter, letter);
        cairo_set_source(painter, fade.get());
        cairo_fill(painter);
    }

    void wearOff(cairo_t* painter, char32_t letter, const Box& box) const {
        const double radius = mStyle.size / 60;
        const double area = (box.right - box.left) * (box.bottom - box.top);
        // Seeded with the letter, so a glyph loses the same flakes in each bake.
        std::minstd_rand random(letter);
        const auto between = [&](double low, double high) {
            return std::lerp(low, high, static_cast<double>(random()) / std::minstd_rand::max());
        };
        cairo_set_operator(painter, CAIRO_OPERATOR_DEST_OUT);
        // The wanted area divided by that of one flake: at size 60 the radius is 1, so a wear of
        // 0.1 on a box of 30 by 40 gives 120 / 3.14, or 38 flakes. Flakes that overlap or miss the
        // letter are not made up for.
        for (int flakes = rounded(mStyle.wear * area / (std::numbers::pi * radius * radius)); flakes > 0; --flakes) {
            const double x = between(box.left, box.right);
            const double y = between(box.top, box.bottom);
            cairo_arc(painter, x, y, radius * between(0.5, 1.4), 0, 2 * std::numbers::pi);
            cairo_fill(painter);
        }
    }

    std::string describe(const std::vector<Glyph>& glyphs, const Page& page) const {
        // Puts the middle of the capitals at the middle of the line: with a line of 40 and
        // capitals of 20 the baseline is at 30, and they reach from 10 to 30.
        const int base = rounded((mStyle.lineHeight + mCapitalHeight) / 2);
        pugi::xml_document document;
        auto font = document.append_child("font");
        font.append_attribute("name") = mStyle.name.c_str();
        font.append_attribute("size") = rounded(mStyle.size);
        font.append_attribute("lineHeight") = rounded(mStyle.lineHeight);
        font.append_attribute("base") = base;
        font.append_attribute("image") = (mStyle.name + ".png").c_str();
        for (const auto& [index, x, y] : page.placements) {
            // Half the tracking goes before the letter, while the advance holds all of it, so the
            // other half follows.
            const Glyph& glyph = glyphs[index];
            append(font, "glyph",
                   {{"code", static_cast<int>(glyph.letter)},
                    {"x", x},
                    {"y", y},
                    {"width", glyph.image.getWidth()},
                    {"height", glyph.image.getHeight()},
                    {"xOffset", glyph.left + rounded(mStyle.tracking / 2)},
                    {"yOffset", base + glyph.top},
                    {"advance", rounded(mFace.getAdvance(glyph.letter) + mStyle.tracking)}});
        }
        for (const Glyph& first : glyphs) {
            for (const Glyph& second : glyphs) appendKerning(font, first.letter, second.letter);
        }
        return toText(document);
    }

    void appendKerning(pugi::xml_node font, char32_t first, char32_t second) const {
        // Slighter pairs cannot be seen, and would make up most of the file.
        const double amount = mFace.getKerning(first, second);
        if (std::abs(amount) < mStyle.size / 30) return;
        append(font, "kerning",
               {{"first", static_cast<int>(first)}, {"second", static_cast<int>(second)}, {"amount", rounded(amount)}});
    }

    static void append(pugi::xml_node parent, const char* tag,
                       std::initializer_list<std::pair<const char*, int>> attributes) {
        auto element = parent.append_child(tag);
        for (const auto& [name, value] : attributes) element.append_attribute(name) = value;
    }

    const FontStyle& mStyle;
    Typeface mFace;
    double mCapitalHeight;
};

}  // namespace

BitmapFont drawBitmapFont(const FontStyle& style) {
    return FontPainter(style).draw();
}

}  // namespace brackmoor::bake
