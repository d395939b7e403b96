#pragma once

#include "engine/templates/element.h"
#include "engine/templates/parameters.h"

namespace engine {

// The colours, styles, tags and shorthands that templates share. docs/templates.md has the grammar.
class Skin {
 public:
  // Takes in the declarations among the element's children, and removes them from it.
  void absorb(Element& parent);

  // Resolves styles, defined tags, shorthands, repeats and conditions down to plain elements.
  Element expand(const Element& root) const;

  // The value of a named colour; any other text as it is.
  std::string_view color(std::string_view name) const;

 private:
  using Table = std::map<std::string, std::shared_ptr<const Element>, std::less<>>;

  struct Context {
    Parameters parameters;
    // The children of the defined tag whose body is being expanded.
    std::span<const Element> slot;
    // Where that tag was used, for error messages.
    std::string usedAt;
    int depth = 0;
  };

  void expandInto(std::vector<Element>& out, const Element& source, const Context& context) const;
  std::vector<Element> expandAll(std::span<const Element> sources, const Context& context) const;
  void expandRepeat(std::vector<Element>& out, const Element& repeat, const Element& source,
                    const Context& context) const;
  void finishInto(std::vector<Element>& out, Element element, int depth) const;
  void expandUse(std::vector<Element>& out, Element use, const Element& definition,
                 int depth) const;
  void applyStyles(Element& element) const;
  void applyShorthands(Element& element, int depth) const;

  Table m_colors;
  // By "Tag name".
  Table m_styles;
  Table m_definitions;
  Table m_shorthands;
};

}  // namespace engine
