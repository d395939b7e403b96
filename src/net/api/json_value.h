#pragma once

#include "engine/prelude.h"

// A JSON document as it is, for one whose members no record can name in advance.
struct JsonValue {
  using List = std::vector<JsonValue>;
  using Members = std::vector<std::pair<std::string, JsonValue>>;

  // Throws `JsonError`.
  static JsonValue parse(std::string_view text);

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(value);
  }
  bool isNull() const { return is<std::monostate>(); }

  // Null for a member or an element that is not there, and in what has none.
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& element(int32_t index) const;
  // Empty for a value of another type.
  std::span<const JsonValue> elements() const;
  std::span<const Members::value_type> members() const;

  std::variant<std::monostate, bool, int64_t, double, std::string, List, Members> value;
};
