/*
 * Lists and reads sources by their names relative to the root, which is also how errors and the
 * tree's claims name them.
 */
#include "bake/core/Workshop.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "bake/core/BakeError.h"

namespace brackmoor::bake {

std::vector<std::string> Workshop::listSources(const std::string& folder, std::string_view extension) const {
    std::vector<std::string> sources;
    for (const auto& file : listFiles(root / folder, extension)) sources.push_back(file.lexically_relative(root));
    return sources;
}

pugi::xml_document Workshop::readXml(const std::string& file) const {
    const auto text = readSource(file);
    pugi::xml_document document;
    if (const auto result = document.load_buffer(text.data(), text.size()); !result) {
        const auto line = 1 + std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n');
        throw BakeError(fmt::format("{}:{}", file, line), result.description());
    }
    return document;
}

std::string toText(const pugi::xml_document& document) {
    std::ostringstream text;
    // Equal documents give equal text, and so the same key when the text is kept in the cache.
    document.save(text, "  ");
    return std::move(text).str();
}

}  // namespace brackmoor::bake
