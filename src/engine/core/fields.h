#pragma once

#include "engine/core/standard.h"

// Lists a record's fields, once, for everything that is derived from them: JSON, template
// bindings, copies. A trailing underscore is no part of a field's name.
#define FIELDS(...)                                \
  template <class Visitor>                         \
  void visitFields(Visitor&& fieldVisitor) {       \
    fieldVisitor(__VA_ARGS__);                     \
  }                                                \
  template <class Visitor>                         \
  void visitFields(Visitor&& fieldVisitor) const { \
    fieldVisitor(__VA_ARGS__);                     \
  }                                                \
  static constexpr std::string_view kFieldList = #__VA_ARGS__

namespace engine {

template <class T>
concept Record = requires {
  std::remove_cvref_t<T>::kFieldList;
};

// "a, delete_" gives "a" and "delete".
std::vector<std::string_view> splitNames(std::string_view list);

template <Record T>
const std::vector<std::string_view>& fieldNames() {
  static const std::vector<std::string_view> names = splitNames(T::kFieldList);
  return names;
}

// Calls `visit(name, field)` for each field, in the listed order.
template <Record T, class Visit>
void forEachField(T& record, Visit&& visit) {
  record.visitFields([&](auto&... fields) {
    [[maybe_unused]] auto name = fieldNames<std::remove_const_t<T>>().begin();
    (visit(*name++, fields), ...);
  });
}

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// How many plain values a field spreads into when its record is laid out flat: one for a scalar,
// the sum of its elements for an array or a nested record.
template <class T>
size_t flatWidth(const T& field) {
  if constexpr (IsStdArray<T>::value) {
    size_t total = 0;
    for (const auto& element : field) total += flatWidth(element);
    return total;
  } else if constexpr (Record<T>) {
    size_t total = 0;
    field.visitFields(
        [&](const auto&... fields) { total = (flatWidth(fields) + ... + size_t{0}); });
    return total;
  } else {
    return 1;
  }
}

}  // namespace engine
