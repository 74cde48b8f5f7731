/*
 * Turns styled text into glyph positions inside a box. Letters are measured once, in shares of the
 * font size, so trying another size only means breaking lines again with another width limit.
 * arrange() settles the size first, then breaks the lines for good and places each letter by the
 * same advance and kerning rules that takeLine() used to measure them.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <limits>

#include "platform/text/Font.h"

namespace brackmoor {
namespace {

constexpr double SHRINK_STEP = 0.96;
// Shrinking stops at the first size that is not above this, so the result can be slightly smaller:
// from 12 it ends near 3.99.
constexpr double SMALLEST_FONT_SIZE = 4;
constexpr double FIT_TOLERANCE = 1e-6;

// Shrinking keeps words whole, until the text is down to this share of its size.
constexpr double WHOLE_WORDS_SHARE = 0.4;

/// A character that the font can show, measured in shares of the font size.
struct Letter {
    StyledCharacter styled;
    double kerning;  // towards the letter before it
    double advance;

    bool is(char32_t character) const { return styled.character == character; }
};

// A half-open range of letter indexes; the width is in shares of the font size.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // before any spaces at its end
    double width = 0;
    bool splitsWord = false;
};

std::vector<Letter> measureLetters(const StyledText& text, const Font& font) {
    std::vector<Letter> letters;
    letters.reserve(text.size());
    char32_t previous = 0;
    for (const StyledCharacter& styled : text) {
        // A line feed gets an advance of its own, so it is kept even if the font has no such
        // character.
        const auto advance = styled.character == U'\n' ? 0.0 : font.getAdvance(styled.character);
        if (!advance) continue;
        letters.push_back({styled, font.getKerning(previous, styled.character), *advance});
        previous = styled.character;
    }
    return letters;
}

/// The line that starts at `next`, which is moved on to the start of the line after it.
Line takeLine(const std::vector<Letter>& letters, std::size_t& next, double maxWidth) {
    Line line = {next, next};
    // The line as it stood at the last space, and the index just after that space.
    std::optional<std::pair<Line, std::size_t>> lastBreak;
    for (double pen = 0; next < letters.size(); ++next) {
        const Letter& letter = letters[next];
        if (letter.is(U'\n')) break;

        pen += (next == line.begin ? 0 : letter.kerning) + letter.advance;
        if (letter.is(U' ')) {
            // Spaces move the pen but not the line's end, so they never cause a wrap. Leading
            // spaces offer no break, as there is nothing before them to keep.
            if (line.end > line.begin) lastBreak = {line, next + 1};
        } else if (pen <= maxWidth + FIT_TOLERANCE || line.end == line.begin) {
            line.end = next + 1;
            line.width = pen;
        } else {
            line.splitsWord = true;
            // Going back also restores splitsWord to false. With letters and spaces 1 wide and a
            // limit of 5, "ab cdef" fails at "e", returns "ab" and continues at "c".
            if (lastBreak) std::tie(line, next) = *lastBreak;
            return line;
        }
    }
    // Steps over the line feed, or past the end. So "a" ends with next at 2 and gives one line,
    // while "a\n" gives a second, empty one.
    ++next;
    return line;
}

std::vector<Line> breakLines(const std::vector<Letter>& letters, double fontSize, const TextBox& box) {
    // A box 120 wide holds 10 shares at size 12 but 20 at size 6.
    const double maxWidth = box.width ? *box.width / fontSize : std::numeric_limits<double>::infinity();
    std::vector<Line> lines;
    for (std::size_t next = 0; !letters.empty() && next <= letters.size();) {
        lines.push_back(takeLine(letters, next, maxWidth));
    }
    return lines;
}

double widestOf(const std::vector<Line>& lines) {
    return lines.empty() ? 0 : std::ranges::max(lines, {}, &Line::width).width;
}

double shrinkToFit(const std::vector<Letter>& letters, const Font& font, double fullSize, const TextBox& box) {
    const auto fits = [&](double size) {
        const auto lines = breakLines(letters, size, box);
        const double height = static_cast<double>(lines.size()) * font.getLineHeight() * size;
        const double width = widestOf(lines) * size;
        // A side that is left out is compared with the text itself and so always fits. From size
        // 20, split words are refused until the size is below 8.
        return height <= box.height.value_or(height) + FIT_TOLERANCE &&
               width <= box.width.value_or(width) + FIT_TOLERANCE &&
               (size < fullSize * WHOLE_WORDS_SHARE || std::ranges::none_of(lines, &Line::splitsWord));
    };
    double size = fullSize;
    while (size > SMALLEST_FONT_SIZE && !fits(size)) size *= SHRINK_STEP;
    return size;
}

}  // namespace

TextLayout TextLayout::arrange(const StyledText& text, const Font& font, double fontSize, const TextBox& box) {
    // Also keeps breakLines() from dividing by zero.
    if (fontSize <= 0) return {};
    const auto letters = measureLetters(text, font);
    const double size = box.shrinkToFit ? shrinkToFit(letters, font, fontSize, box) : fontSize;
    const auto lines = breakLines(letters, size, box);

    const double lineHeight = font.getLineHeight() * size;
    const Point extent = {widestOf(lines) * size, static_cast<double>(lines.size()) * lineHeight};
    const auto leftOf = [&](double width) { return (box.width.value_or(extent.x) - width) * leadingShare(box.hAlign); };
    const double top = (box.height.value_or(extent.y) - extent.y) * leadingShare(box.vAlign);

    TextLayout layout = {.fontSize = size, .bounds = {leftOf(extent.x), top, extent.x, extent.y}};
    for (double y = top; const Line& line : lines) {
        double x = leftOf(line.width * size);
        for (std::size_t index = line.begin; index < line.end; ++index) {
            const Letter& letter = letters[index];
            // The first letter's kerning is left out, as in takeLine(); otherwise the line would
            // not match its measured width.
            if (index > line.begin) x += letter.kerning * size;
            if (!letter.is(U' ')) layout.glyphs.push_back({letter.styled.character, letter.styled.color, {x, y}});
            x += letter.advance * size;
        }
        y += lineHeight;
    }
    return layout;
}

}  // namespace brackmoor
