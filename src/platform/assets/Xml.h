#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace brackmoor {

/// An element of a parsed XML document. A cheap value that keeps its document alive.
class Xml {
public:
    /// The root element. Throws when the text is not well formed; `source` names it in the message.
    static Xml parse(std::string_view text, std::string_view source = "XML");

    std::string_view getName() const;

    /// The text directly inside the element.
    std::string getText() const;

    bool hasAttribute(std::string_view name) const;

    /// Empty when the element has no such attribute.
    std::string getAttribute(std::string_view name) const;

    /// The first child element of that name.
    std::optional<Xml> getChild(std::string_view name) const;

    /// The child elements of that name, or all of them, in document order.
    std::vector<Xml> getChildren(std::string_view name = {}) const;

    /// For readers that work on the parser's own nodes. Good for as long as this value lives.
    pugi::xml_node getNode() const;

private:
    Xml(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* element);

    std::shared_ptr<const pugi::xml_document> mDocument;
    pugi::xml_node_struct* mElement;
};

}  // namespace brackmoor
