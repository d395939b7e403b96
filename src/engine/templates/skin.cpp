/*
 * Rewrites a parsed template into plain elements, using the declarations that absorb() has
 * gathered. An element first gets its parameters filled in, then its condition is tested and its
 * children are expanded, and finishInto() adds styles and swaps a defined tag for its definition's
 * body. The root of that body goes through finishInto() again, so definitions can build on one
 * another. A Context handed down the recursion holds the parameters, the slot's children and the
 * nesting depth that stops endless definitions. Declarations must be absorbed before expand()
 * runs, which only reads the tables.
 */
#include "engine/templates/skin.h"

namespace engine {
namespace {

// Depth grows by one for a definition's body and for a shorthand's children; 41 fails.
constexpr int kMaxDepth = 40;
constexpr int kMaxRepeats = 1000;

// `if` and `unless` ask whether a parameter was given a value.
bool isWanted(Element& element) {
  const auto holds = [](const std::string& value) { return !value.empty() && value != "false"; };
  // Both are taken off, so that neither is later handed to a component as a field.
  const std::optional<std::string> required = element.take("if");
  const std::optional<std::string> barring = element.take("unless");
  return (!required || holds(*required)) && !(barring && holds(*barring));
}

// The element without its children. An attribute that comes out empty counts as not given.
Element withValues(const Element& source, const Parameters& parameters, std::string_view usedAt) {
  Element element{.tag = source.tag, .place = source.place};
  if (!usedAt.empty()) element.place = fmt::format("{} (through {})", usedAt, source.place);
  for (const auto& [name, text] : source.attributes) {
    std::string value = substitute(text, parameters);
    // An `if` stays even when it comes out empty: `if="{label}"` with an empty label must hide the
    // element, not lose its condition. Others drop out, so that a style or a parameter's fallback
    // can still supply them.
    if (!value.empty() || text.empty() || name == "if") element.set(name, std::move(value));
  }
  return element;
}

// Takes out of `use` the <Set at="root"> children, which set a field of the definition's root
// rather than going into its slot with the other children.
std::vector<Element> takeRootSets(Element& use) {
  std::vector<Element> sets;
  std::vector<Element> rest;
  for (Element& child : use.children) {
    const bool isRootSet = child.tag == "Set" && child.get("at") == "root";
    // Left in place, `at` would be read as a member of the value being set.
    if (isRootSet) child.take("at");
    (isRootSet ? sets : rest).push_back(std::move(child));
  }
  use.children = std::move(rest);
  return sets;
}

// Takes the definition's parameters out of the attributes of `use`.
Parameters takeArguments(Element& use, const Element& definition) {
  Parameters arguments;
  for (const auto& [name, fallback] : definition.attributes) {
    // A definition's attributes are its parameters with their fallbacks, but `tag` becomes the tag
    // actually used. Whatever is not taken here stays on `use` for the body's root.
    arguments[name] = name == "tag" ? use.tag : use.take(name).value_or(fallback);
  }
  // `size="40 20"` also makes {width} 40 and {height} 20; a single number sets neither.
  if (const auto size = arguments.find("size"); size != arguments.end()) {
    if (const std::vector<std::string> sides = wordsOf(size->second); sides.size() == 2) {
      arguments["width"] = sides[0];
      arguments["height"] = sides[1];
    }
  }
  return arguments;
}

}  // namespace

void Skin::absorb(Element& parent) {
  // The predicate stores a copy and returns true to have the child removed. A later declaration
  // with the same key replaces the earlier one, which lets a template override the built-in skin.
  std::erase_if(parent.children, [&](const Element& child) {
    const auto keep = [&](Table& table, const std::string& key) {
      table[key] = std::make_shared<const Element>(child);
      return true;
    };
    if (child.tag == "Color") return keep(m_colors, child.require("name"));
    if (child.tag == "Define") {
      const auto definition = std::make_shared<const Element>(child);
      for (const std::string& tag : wordsOf(child.require("tag"))) m_definitions[tag] = definition;
      return true;
    }
    if (child.tag == "Shorthand") return keep(m_shorthands, child.require("attribute"));
    if (child.tag != "Style") return false;
    return keep(m_styles, child.require("tag") + " " + child.require("name"));
  });
}

std::string_view Skin::color(std::string_view name) const {
  const auto found = m_colors.find(name);
  return found == m_colors.end() ? name : found->second->require("value");
}

Element Skin::expand(const Element& root) const {
  std::vector<Element> expanded = expandAll({&root, 1}, {});
  // A false condition leaves no root, and a <Repeat> can leave several.
  if (expanded.size() != 1) throw TemplateError(root.place + ": a template has exactly one root");
  return std::move(expanded.front());
}

std::vector<Element> Skin::expandAll(std::span<const Element> sources,
                                     const Context& context) const {
  std::vector<Element> out;
  for (const Element& source : sources) expandInto(out, source, context);
  return out;
}

void Skin::expandInto(std::vector<Element>& out, const Element& source,
                      const Context& context) const {
  Element element = withValues(source, context.parameters, context.usedAt);
  // Tested before the children are expanded, so a definition may use itself inside a branch whose
  // condition fails in the end.
  if (!isWanted(element)) return;
  element.blame([&] {
    if (element.tag == "Slot") {
      // These were already expanded where the tag was used, so they are copied as they are.
      out.insert(out.end(), context.slot.begin(), context.slot.end());
    } else if (element.tag == "Repeat") {
      expandRepeat(out, element, source, context);
    } else {
      element.children = expandAll(source.children, context);
      finishInto(out, element, context.depth);
    }
  });
}

void Skin::expandRepeat(std::vector<Element>& out, const Element& repeat, const Element& source,
                        const Context& context) const {
  // `over="a b"` makes two rounds: {i} is 0 and then 1, {item} is a and then b.
  const std::vector<std::string> items = wordsOf(repeat.get("over"));
  const int count = repeat.find("over") ? items.size() : std::stoi(repeat.require("count"));
  if (count > kMaxRepeats) fail("more than {} repeats", kMaxRepeats);
  // A copy, so that the index and the item are unknown after the repeat. A nested repeat hides the
  // outer index unless `as` gives it another name.
  Context inner = context;
  for (int index = 0; index < count; ++index) {
    inner.parameters[repeat.get("as", "i")] = std::to_string(index);
    if (!items.empty()) inner.parameters["item"] = items[index];
    for (const Element& child : source.children) expandInto(out, child, inner);
  }
}

void Skin::finishInto(std::vector<Element>& out, Element element, int depth) const {
  if (depth > kMaxDepth) fail("its definition uses itself");
  // Styles come first because they may supply arguments to a definition.
  applyStyles(element);
  if (const auto definition = m_definitions.find(element.tag); definition != m_definitions.end()) {
    return expandUse(out, std::move(element), *definition->second, depth + 1);
  }
  applyShorthands(element, depth + 1);
  out.push_back(std::move(element));
}

void Skin::expandUse(std::vector<Element>& out, Element use, const Element& definition,
                     int depth) const {
  if (definition.children.size() != 1) fail("its definition must hold exactly one element");
  // Cuts "A (through B)" down to "A", so that places do not grow with the nesting.
  const std::string usedAt = use.place.substr(0, use.place.find(" (through"));
  // Must precede the context, whose slot is a view into use.children; these may not change from
  // there on.
  std::vector<Element> rootSets = takeRootSets(use);
  const Context context{takeArguments(use, definition), use.children, usedAt, depth};

  const Element& body = definition.children.front();
  Element root = withValues(body, context.parameters, usedAt);
  root.children = expandAll(body.children, context);
  std::ranges::move(rootSets, std::back_inserter(root.children));
  // What is no parameter goes to the body's root; components and ids add up.
  for (auto& [name, value] : use.attributes) {
    // `component="A"` in the body and "B" at the use give "A B"; other attributes of the use
    // replace the body's.
    const bool addsUp = (name == "component" || name == "id") && root.find(name);
    root.set(name, addsUp ? root.get(name) + " " + value : value);
  }
  // An <Add> hands its attributes to its component as fields, so it gets no name.
  if (!root.find("name") && !root.find("id") && root.tag != "Add") root.set("name", use.tag);
  // The body's root has not passed through expandInto(), so its condition is tested here.
  if (isWanted(root)) finishInto(out, std::move(root), depth);
}

void Skin::applyStyles(Element& element) const {
  std::vector<std::string> names = wordsOf(element.take("style").value_or(""));
  // What is set first stays: the element's own attributes, then its styles from the last.
  std::ranges::reverse(names);
  // With `style="a b"`, b fills in what the element lacks, then a, then the default, which may be
  // missing without an error.
  if (m_styles.contains(element.tag + " default")) names.push_back("default");
  for (const std::string& name : names) {
    const auto style = m_styles.find(element.tag + " " + name);
    if (style == m_styles.end()) fail("there is no style \"{}\"", name);
    for (const auto& [key, value] : style->second->attributes) {
      if (key != "tag" && key != "name" && !element.find(key)) element.set(key, value);
    }
  }
}

void Skin::applyShorthands(Element& element, int depth) const {
  // Attributes of these name fields or members, which a shorthand must not take away.
  if (element.tag == "Add" || element.tag == "Set" || element.tag == "Item") return;
  for (const auto& [attribute, shorthand] : m_shorthands) {
    const std::optional<std::string> value = element.take(attribute);
    if (!value) continue;
    // The shorthand's children see no parameter but {value}, and go after the element's own
    // children.
    const Context context{{{"value", *value}}, {}, element.place, depth};
    for (const Element& added : shorthand->children) expandInto(element.children, added, context);
  }
}

}  // namespace engine
