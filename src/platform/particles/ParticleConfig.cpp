/*
 * Reads a particle effect from XML into a `ParticleConfig`. `load` fetches the text and hands it
 * to `parse`; `readEmitter` takes the root's attributes and then passes each child element to
 * `readProperty`, which finds the matching reader by name in a table. A child element that is left
 * out keeps the struct's default, while an unknown one is an error.
 */
#include "platform/particles/ParticleConfig.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include <fmt/format.h>

#include "platform/assets/Xml.h"
#include "platform/core/Error.h"
#include "platform/display/SheetDescription.h"

namespace brackmoor {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;
constexpr double MOST_PARTICLES = 10000;

double readOptional(const Xml& element, std::string_view attribute, double fallback = 0) {
    return element.hasAttribute(attribute) ? readNumber(element, attribute) : fallback;
}

int readCount(const Xml& element, std::string_view attribute, int fallback) {
    // Clamped while still a double, since converting one that an int cannot hold is undefined. 2.7
    // gives 2, -5 gives 0 and 1e9 gives 10000.
    return static_cast<int>(std::clamp(readOptional(element, attribute, fallback), 0.0, MOST_PARTICLES));
}

// An attribute left out counts as 0, not as the struct's default: a `life` element with only a
// variance of 0.5 gives {0, 0.5}, though without the element life stays {1, 0}.
Varied readVaried(const Xml& element) {
    return {readOptional(element, "value"), readOptional(element, "variance")};
}

Varied readAngle(const Xml& element) {
    const Varied degrees = readVaried(element);
    return {degrees.value * RADIANS_PER_DEGREE, degrees.variance * RADIANS_PER_DEGREE};
}

Point readPoint(const Xml& element) {
    return {readOptional(element, "x"), readOptional(element, "y")};
}

Rgba readColor(const Xml& element) {
    constexpr int HEXADECIMAL = 16;
    const std::string text = element.getAttribute("rgb");
    Rgb color = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), color, HEXADECIMAL);
    // The string ends in a zero, so `*end` can be read even when every character was used.
    // Anything after the digits fails: "0xff0000" stops at the x.
    if (error != std::errc() || *end != '\0') fail(fmt::format("<{}> needs rgb=\"RRGGBB\"", element.getName()));
    return Rgba::of(color, readOptional(element, "alpha", 1));
}

// Gives each pair of field and reader a plain function of one signature, which the table in
// `readProperty` can hold.
template <auto MEMBER, auto READ>
void assign(const Xml& element, ParticleConfig& config) {
    config.*MEMBER = READ(element);
}

void readProperty(const Xml& element, ParticleConfig& config) {
    static const std::map<std::string_view, void (*)(const Xml&, ParticleConfig&)> readers = {
        {"position", assign<&ParticleConfig::position, readPoint>},
        {"spread", assign<&ParticleConfig::positionVariance, readPoint>},
        {"gravity", assign<&ParticleConfig::gravity, readPoint>},
        {"life", assign<&ParticleConfig::life, readVaried>},
        {"speed", assign<&ParticleConfig::speed, readVaried>},
        {"startSize", assign<&ParticleConfig::startSize, readVaried>},
        {"endSize", assign<&ParticleConfig::endSize, readVaried>},
        {"angle", assign<&ParticleConfig::angle, readAngle>},
        {"rotation", assign<&ParticleConfig::rotation, readAngle>},
        {"spin", assign<&ParticleConfig::spin, readAngle>},
        {"startColor", assign<&ParticleConfig::startColor, readColor>},
        {"endColor", assign<&ParticleConfig::endColor, readColor>},
    };
    const auto reader = readers.find(element.getName());
    if (reader == readers.end()) fail(fmt::format("<{}> is no property of an emitter", element.getName()));
    reader->second(element, config);
}

ParticleConfig readEmitter(const Xml& emitter) {
    if (emitter.getName() != "emitter") fail("the root element is not <emitter>");

    ParticleConfig config;
    config.maxParticles = readCount(emitter, "maxParticles", config.maxParticles);
    config.burst = readCount(emitter, "burst", 0);
    config.rate = std::max(0.0, readOptional(emitter, "rate", config.rate));
    // Any text but "add" means normal blending.
    config.blendMode = emitter.getAttribute("blend") == "add" ? BlendMode::Add : BlendMode::Normal;
    config.drag = readOptional(emitter, "drag");
    config.streak = readOptional(emitter, "streak");
    config.fadeIn = readOptional(emitter, "fadeIn");
    config.fadeOut = readOptional(emitter, "fadeOut");
    // `ParticleSystem::getTint` scales an 8-bit alpha by this, so it must not exceed 1.
    config.cooling = std::clamp(readOptional(emitter, "cooling"), 0.0, 1.0);
    // An element that occurs twice is read twice, and the last one wins.
    for (const Xml& property : emitter.getChildren()) readProperty(property, config);
    return config;
}

}  // namespace

ParticleConfig ParticleConfig::load(const std::filesystem::path& file) {
    try {
        const std::ifstream in(file);
        if (!in) fail("it cannot be opened");
        std::ostringstream text;
        text << in.rdbuf();
        return parse(text.view());
    } catch (const Error& error) {
        // Puts the path in front of the cause, as in "Cannot read the particle effect fire.xml: it
        // cannot be opened".
        fail(fmt::format("Cannot read the particle effect {}: {}", file.string(), error.what()));
    }
}

ParticleConfig ParticleConfig::parse(std::string_view xml) {
    return readEmitter(Xml::parse(xml));
}

}  // namespace brackmoor
