/*
 * Looks things up in a document without failing: a wrong type, an absent key or an index out of
 * range gives a shared null or an empty span, so lookups can be chained.
 */
#include "net/api/json_value.h"

namespace {

const JsonValue kNull{};

}  // namespace

// Of two members with the same key, the first is found.
const JsonValue& JsonValue::operator[](std::string_view key) const {
  for (const auto& [name, member] : members()) {
    if (name == key) return member;
  }
  return kNull;
}

const JsonValue& JsonValue::element(int32_t index) const {
  return index >= 0 && index < std::ssize(elements()) ? elements()[index] : kNull;
}

std::span<const JsonValue> JsonValue::elements() const {
  if (!is<List>()) return {};
  return std::get<List>(value);
}

std::span<const JsonValue::Members::value_type> JsonValue::members() const {
  if (!is<Members>()) return {};
  return std::get<Members>(value);
}
