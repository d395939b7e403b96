#pragma once

#include "net/api/json_type.h"

// An enumeration that a record carries in a wider integer than its own, as some replies do. It
// keeps whatever number arrives and reads as the enumeration.
template <class E, std::integral Wide>
requires std::is_enum_v<E>
struct WideEnum {
  Wide value = 0;

  constexpr WideEnum() = default;
  constexpr WideEnum(E member) : value(static_cast<Wide>(member)) {}
  constexpr operator E() const { return static_cast<E>(value); }
  constexpr bool operator==(E member) const { return value == static_cast<Wide>(member); }
};

template <class E, class Wide>
constexpr int32_t toInt(WideEnum<E, Wide> number) {
  return static_cast<int32_t>(number.value);
}

template <class E, class Wide>
struct JsonTraits<WideEnum<E, Wide>> {
  static_assert(sizeof(WideEnum<E, Wide>) == sizeof(Wide));
  static constexpr JsonType describe() {
    JsonType type = kJsonType<Wide>;
    if constexpr (NamedEnum<E>) type.names = &enumTable<E>;
    return type;
  }
};
