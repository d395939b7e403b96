#pragma once

// Most enumerations travel as plain numbers, 0 when absent. One that is marked with READ_BY_NAME
// must be present in a reply, and may come as a member's name.
template <class E>
inline constexpr bool kReadByName = false;

#define READ_BY_NAME(Enum) \
  template <>              \
  inline constexpr bool kReadByName<Enum> = true
