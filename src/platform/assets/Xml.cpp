/*
 * Presents pugixml's nodes as small values. Each Xml holds a raw pointer into the parsed tree
 * together with a share in the document that owns it, and passes that share on to the children it
 * hands out. Lookups go through the direct children or attributes in document order and compare
 * names exactly.
 */
#include "platform/assets/Xml.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/core/Error.h"

namespace brackmoor {
namespace {

pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view name) {
    for (const auto attribute : element.attributes())
        if (attribute.name() == name) return attribute;
    // A null attribute stands for none found. Pugixml gives it an empty string as its value, so
    // getAttribute needs no test of its own.
    return {};
}

}  // namespace

Xml::Xml(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element)
    : mDocument(std::move(document)), mElement(element) {}

Xml Xml::parse(std::string_view text, std::string_view source) {
    const auto document = std::make_shared<pugi::xml_document>();
    if (const auto result = document->load_buffer(text.data(), text.size()); !result) {
        const auto line = 1 + std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n');
        fail(fmt::format("{}, line {}: {}", source, line, result.description()));
    }
    return {document, document->document_element().internal_object()};
}

pugi::xml_node Xml::getNode() const {
    return pugi::xml_node(mElement);
}

std::string_view Xml::getName() const {
    return getNode().name();
}

std::string Xml::getText() const {
    std::string text;
    // Text on both sides of a child element is joined and the child's own text is left out: "x",
    // an element holding "y", then "z" give "xz".
    for (const auto child : getNode()) text += child.value();  // an element has no value of its own
    return text;
}

bool Xml::hasAttribute(std::string_view name) const {
    return !findAttribute(getNode(), name).empty();
}

std::string Xml::getAttribute(std::string_view name) const {
    return findAttribute(getNode(), name).value();
}

std::optional<Xml> Xml::getChild(std::string_view name) const {
    for (const auto child : getNode())
        if (child.type() == pugi::node_element && child.name() == name) return Xml(mDocument, child.internal_object());
    return std::nullopt;
}

std::vector<Xml> Xml::getChildren(std::string_view name) const {
    std::vector<Xml> children;
    for (const auto child : getNode())
        if (child.type() == pugi::node_element && (name.empty() || child.name() == name))
            children.push_back(Xml(mDocument, child.internal_object()));
    return children;
}

}  // namespace brackmoor
