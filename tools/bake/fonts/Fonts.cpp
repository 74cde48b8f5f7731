/*
 * Plans the fonts declared under art/fonts and draws those bitmap fonts that the cache does not
 * hold. Planning goes through all sources first and gives the tree its paths and keys; the drawing
 * is put off into jobs, which run together at the end and store their results under those keys.
 * Vector fonts need no job: their files are read and kept while planning.
 */
#include "bake/fonts/Fonts.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "bake/core/BakeError.h"
#include "bake/fonts/BitmapFont.h"
#include "bake/fonts/Typeface.h"

namespace brackmoor::bake {
namespace {

// Change it with any change to the alphabets or to how a font is drawn.
constexpr std::string_view RECIPE = "font 2";

std::u32string spanLetters(char32_t first, char32_t last) {
    std::u32string letters;
    for (char32_t letter = first; letter <= last; ++letter) letters += letter;
    return letters;
}

// Any name but ascii, even a missing one, gets the full alphabet. The parts must not overlap: the
// drawing does not drop duplicates, so a letter listed twice would be drawn and described twice.
std::u32string getAlphabet(std::string_view name) {
    const auto ascii = spanLetters(U' ', U'~');
    if (name == "ascii") return ascii + U"\u00A0×–";
    return ascii + spanLetters(U'\u00A0', U'ž') + spanLetters(U'А', U'я') + U"Ёё–—‘’‚“”„…•№€™";
}

fs::path findFile(const pugi::xml_node& face) {
    return findFontFile(face.attribute("family").value(), face.attribute("style").value());
}

// Without the attribute the colour is white.
std::uint32_t readColour(const pugi::xml_attribute& attribute) {
    return static_cast<std::uint32_t>(std::stoul(attribute.as_string("FFFFFF"), nullptr, 16));
}

// The face gives line height, tracking and edge as shares of its size, so they follow the scale:
// at 40 pixels an edge of 0.05 is 2 pixels. Wear and colours come from the single font.
FontStyle readStyle(const pugi::xml_node& font, const Target& target) {
    const auto face = font.parent();
    const double size = target.toPixels(face.attribute("size").as_double());
    if (size <= 0) throw std::runtime_error("its face needs a size");
    return {.name = font.attribute("name").value() + target.getScaleName(),
            .file = findFile(face),
            .letters = getAlphabet(face.attribute("letters").value()),
            .size = size,
            .lineHeight = size * face.attribute("lineHeight").as_double(1),
            .tracking = size * face.attribute("tracking").as_double(),
            .edge = size * face.attribute("edge").as_double(),
            .wear = font.attribute("wear").as_double(),
            .topColour = readColour(font.attribute("top")),
            .bottomColour = readColour(font.attribute("bottom"))};
}

void planBitmapFont(Workshop& workshop, const std::string& source, const pugi::xml_node& font, Jobs& jobs) {
    const FontStyle style = readStyle(font, workshop.target);
    workshop.tree.claim(AssetKind::FONT, style.name, source);

    // Holds the whole text of the source, so an edit to one font redraws all bitmap fonts of that
    // file.
    const auto key = makeKey({RECIPE, workshop.readSource(source), style.name});
    const auto imageKey = makeKey({key, "image"});
    const auto path = fmt::format("fonts/{}/{}", workshop.target.getScaleName(), style.name);
    workshop.tree.add(path + ".fnt", key);
    workshop.tree.add(path + ".png", imageKey);
    if (workshop.cache.has(key)) return;
    jobs.emplace_back([&cache = workshop.cache, source, style, key, imageKey] {
        const BitmapFont drawn = blame(source + ": " + style.name, [&] { return drawBitmapFont(style); });
        // The description goes in last, because its key alone is looked up above: a job that fails
        // in between is done again next time.
        cache.store(imageKey, drawn.image);
        cache.store(key, drawn.description);
    });
}

void planFonts(Workshop& workshop, const std::string& source, Jobs& jobs) {
    const auto document = workshop.readXml(source);
    for (const auto& face : document.document_element().children("face")) {
        for (const auto& font : face.children("bitmap")) planBitmapFont(workshop, source, font, jobs);
        for (const auto& font : face.children("vector")) {
            workshop.tree.add(font.attribute("path").value(), workshop.cache.keep(readFile(findFile(face))));
        }
    }
}

}  // namespace

void bakeFonts(Workshop& workshop) {
    Jobs jobs;
    for (const auto& source : workshop.listSources("art/fonts", ".xml")) {
        blame(source, [&] { planFonts(workshop, source, jobs); });
    }
    workshop.workers.run("lettering", jobs);
}

}  // namespace brackmoor::bake
