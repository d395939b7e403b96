/*
 * Cuts a comma-separated list into trimmed names; they are views into the caller's text, which
 * must outlive them.
 */
#include "engine/core/fields.h"

namespace engine {

std::vector<std::string_view> splitNames(std::string_view list) {
  std::vector<std::string_view> names;
  while (!list.empty()) {
    const size_t end = std::min(list.find(','), list.size());
    std::string_view name = list.substr(0, end);
    while (name.starts_with(' ')) name.remove_prefix(1);
    while (name.ends_with(' ')) name.remove_suffix(1);
    if (name.ends_with('_')) name.remove_suffix(1);
    if (!name.empty()) names.push_back(name);
    // The last name has no comma after it to remove.
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return names;
}

}  // namespace engine
