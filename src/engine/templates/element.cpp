/*
 * Turns XML text into a tree of elements that own their strings, so nothing refers to the parser's
 * document afterwards. One reader walks the tree from the root down, and its running line count
 * gives each element, or a syntax error, its place. The attribute methods search a plain list by
 * name, in which `set` keeps one entry a name.
 */
#include "engine/templates/element.h"

#include <pugixml.hpp>

#include "engine/core/field_codec.h"

namespace engine {
namespace {

// The root has depth 0, so depth 100 still passes and 101 throws. This bounds the recursion of
// `read`.
constexpr int kMaxNesting = 100;

class Reader {
 public:
  Reader(std::string_view xml, std::string_view path) : m_xml(xml), m_path(path) {}

  // Offsets must come in rising order.
  std::string placeOf(ptrdiff_t offset) {
    // Counting goes on from where the last call stopped, so newlines are not counted twice. An
    // offset before that point is clamped to it and gives the line reached so far.
    const size_t end = clampTo<ptrdiff_t>(offset, m_counted, m_xml.size());
    m_line += std::count(m_xml.begin() + m_counted, m_xml.begin() + end, '\n');
    m_counted = end;
    return fmt::format("{}:{}", m_path, m_line);
  }

  Element read(pugi::xml_node node, int depth) {
    // The place is taken before the children are read, which keeps the offsets rising.
    Element element{.tag = node.name(), .place = placeOf(node.offset_debug())};
    if (depth > kMaxNesting) throw TemplateError(element.place + ": nested too deeply");
    for (const pugi::xml_attribute attribute : node.attributes()) {
      element.set(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node child : node.children()) {
      // By default pugixml drops comments and the blanks between tags, so what is left here is
      // real text or CDATA.
      if (child.type() != pugi::node_element) throw TemplateError(element.place + ": stray text");
      element.children.push_back(read(child, depth + 1));
    }
    return element;
  }

 private:
  std::string_view m_xml;
  std::string_view m_path;
  size_t m_counted = 0;
  size_t m_line = 1;
};

}  // namespace

Element Element::parse(std::string_view xml, std::string_view path) {
  Reader reader(xml, path);
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) throw TemplateError(reader.placeOf(result.offset) + ": " + result.description());
  return reader.read(document.document_element(), 0);
}

// The pointer holds only until the attributes change.
const std::string* Element::find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::first);
  return found == attributes.end() ? nullptr : &found->second;
}

std::string Element::get(std::string_view name, std::string_view fallback) const {
  const std::string* value = find(name);
  return value ? *value : std::string(fallback);
}

const std::string& Element::require(std::string_view name) const {
  const std::string* value = find(name);
  if (!value) throw TemplateError(fmt::format("{}: <{}> needs \"{}\"", place, tag, name));
  return *value;
}

// A name that is already there loses its old value, and the new one goes to the end of the list.
void Element::set(std::string_view name, std::string value) {
  take(name);
  attributes.emplace_back(name, std::move(value));
}

std::optional<std::string> Element::take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attribute::first);
  if (found == attributes.end()) return std::nullopt;
  std::string value = std::move(found->second);
  attributes.erase(found);
  return value;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  for (FieldValue& word : FieldValue{.text = std::string(text)}.elements()) {
    words.push_back(std::move(word.text));
  }
  return words;
}

}  // namespace engine
