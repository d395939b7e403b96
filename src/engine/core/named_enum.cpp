/*
 * Parses the text of an enum declaration into a table that maps names to values and back; the
 * names are views into that text, which must outlive the table.
 */
#include "engine/core/named_enum.h"

#include "engine/core/fields.h"

namespace engine {

EnumTable::EnumTable(std::string_view declaration) {
  const std::vector<std::string_view> declared = splitNames(declaration);
  // Sized once, so that filling the map never grows it.
  m_members.reserve(declared.size());
  m_values.reserve(declared.size());
  int64_t value = 0;
  for (const std::string_view member : declared) {
    const size_t equals = member.find('=');
    // Without `=`, a member takes the previous value plus one: `A = -1, B, C` gives -1, 0 and 1.
    if (equals != std::string_view::npos) value = evaluate(member.substr(equals + 1));
    const std::string_view name = splitNames(member.substr(0, equals)).front();
    m_members.push_back({name, value});
    m_values.emplace(name, value++);
  }
}

std::optional<int64_t> EnumTable::valueOf(std::string_view name) const {
  const auto found = m_values.find(name);
  return found == m_values.end() ? std::nullopt : std::optional(found->second);
}

// Where members share a value, the first declared wins.
std::string_view EnumTable::nameOf(int64_t value) const {
  const auto found = std::ranges::find(m_members, value, &Member::value);
  return found == m_members.end() ? std::string_view() : found->name;
}

int64_t EnumTable::evaluate(std::string_view expression) const {
  // `splitNames` trims spaces here, and the trailing underscore that `valueOf` would not match.
  expression = splitNames(expression).at(0);
  if (const size_t shift = expression.find("<<"); shift != std::string_view::npos) {
    return evaluate(expression.substr(0, shift)) << evaluate(expression.substr(shift + 2));
  }
  if (const auto earlier = valueOf(expression)) return *earlier;

  std::string literal(expression);
  // Digit separators go, and base 0 reads 0x10 as 16 and 010 as 8.
  std::erase(literal, '\'');
  char* end = nullptr;
  const int64_t value = std::strtoll(literal.c_str(), &end, 0);
  if (end == literal.c_str() || std::strspn(end, "uUlL") != std::strlen(end)) {
    fail("NAMED_ENUM cannot evaluate \"{}\"", expression);
  }
  return value;
}

}  // namespace engine
