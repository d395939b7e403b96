/*
 * Holds the process-wide table of component classes and answers lookups in it by name or by C++
 * type. Static initialisers enroll each described class: it is copied into a map by full name, and
 * a pointer to that entry goes under the last part of its name. Lookups try the full name first,
 * then the shorter forms. A class's own fields and handlers are gathered here too, base class
 * first, so that a derived class's entry wins.
 */
#include "engine/core/component_type.h"

namespace engine {
namespace {

// By full name. Filled before `main` starts.
std::map<std::string, ComponentType, std::less<>>& registry() {
  // Made on first use, because enrolment runs in static initialisers whose order across source
  // files is not fixed. It is never destroyed, so pointers from `find` hold even during exit.
  static auto& types = *new std::map<std::string, ComponentType, std::less<>>;
  return types;
}

// By the last part of the full name, for the templates that leave out the namespaces.
std::map<std::string, std::vector<const ComponentType*>, std::less<>>& byLastName() {
  static auto& types = *new std::map<std::string, std::vector<const ComponentType*>, std::less<>>;
  return types;
}

std::string_view lastNameOf(std::string_view name) {
  const size_t colons = name.rfind("::");
  return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

// A later declaration, which is a derived class's, replaces an earlier one of the same name.
template <class Entry>
void appendOrReplace(std::vector<Entry>& entries, const Entry& entry) {
  std::erase_if(entries, [&](const Entry& other) { return other.name == entry.name; });
  entries.push_back(entry);
}

}  // namespace

ComponentType::ComponentType(const std::type_info& type) : m_type(&type), m_name(typeName(type)) {}

const ComponentType* ComponentType::find(std::string_view name) {
  if (const auto exact = registry().find(name); exact != registry().end()) return &exact->second;

  if (name.find("::") == std::string_view::npos) {
    const auto same = byLastName().find(name);
    if (same == byLastName().end()) return nullptr;
    const std::vector<const ComponentType*>& types = same->second;
    if (types.size() > 1) fail("\"{}\" may be {} or {}", name, types[0]->name(), types[1]->name());
    return types.front();
  }
  // A partly qualified name must match whole parts: "ui::Window" finds "game::ui::Window" but not
  // "gui::Window", thanks to the leading colons. The scan goes on after a hit to catch a second
  // match.
  const std::string suffix = fmt::format("::{}", name);
  const ComponentType* found = nullptr;
  for (const auto& [fullName, type] : registry()) {
    if (!fullName.ends_with(suffix)) continue;
    if (found) fail("\"{}\" may be {} or {}", name, found->name(), fullName);
    found = &type;
  }
  return found;
}

const ComponentType& ComponentType::registered(const std::type_info& type) {
  const auto found = registry().find(typeName(type));
  if (found == registry().end()) fail("{} lacks its REGISTER_COMPONENT", typeName(type));
  return found->second;
}

bool ComponentType::enroll(ComponentType type) {
  const std::string name = type.name();
  const auto [entry, isNew] = registry().try_emplace(name, type);
  // `try_emplace` keeps an existing entry, so enrolling the same class again changes nothing and
  // returns false; only another class under that name throws.
  if (*entry->second.m_type != *type.m_type) fail("two component classes are named {}", name);
  if (isNew && lastNameOf(name) != name) {
    // Nodes of a `std::map` do not move, so this pointer stays valid as more classes enroll.
    byLastName()[std::string(lastNameOf(name))].push_back(&entry->second);
  }
  return isNew;
}

const ComponentType::Field* ComponentType::findField(std::string_view name) const {
  auto found = std::ranges::find(m_fields, name, &Field::name);
  if (found == m_fields.end()) {
    // Tried only when no exact name matches, so a field `size` goes before `m_size`.
    found = std::ranges::find_if(m_fields, [&](const Field& field) {
      return field.name.starts_with("m_") && field.name.substr(2) == name;
    });
  }
  return found == m_fields.end() ? nullptr : &*found;
}

const ComponentType::Handler* ComponentType::findHandler(std::string_view name) const {
  const auto found = std::ranges::find(m_handlers, name, &Handler::name);
  return found == m_handlers.end() ? nullptr : &*found;
}

void ComponentType::appendField(std::string_view name, char Component::*member, const FieldOps& ops,
                                bool optional) {
  // Trimmed before the comparison by name, so `size_` and `size` count as one field. Only a handle
  // can be required.
  if (name.ends_with('_')) name.remove_suffix(1);
  appendOrReplace(m_fields, {name, member, &ops, ops.isHandle && !optional});
}

void ComponentType::appendHandler(const Handler& handler) { appendOrReplace(m_handlers, handler); }

}  // namespace engine
