#pragma once

#include "engine/core/error.h"

// Declares an `enum class` whose members can be found by name, in a namespace or in a class:
//
//   NAMED_ENUM(SCENE_ID, int32_t, SCENE_NULL = -1, SCENE_TITLE, SCENE_HOME);
//
// A value is an integer literal, `1 << n`, or an earlier member. A trailing underscore is no part
// of the name.
#define NAMED_ENUM(Name, Underlying, ...)       \
  enum class Name : Underlying { __VA_ARGS__ }; \
  static_assert(sizeof(::engine::detail::EnumDeclaration<Name, #__VA_ARGS__>) != 0)

namespace engine {

// The names and values of one enumeration, in declared order.
class EnumTable {
 public:
  struct Member {
    std::string_view name;
    int64_t value;
  };

  explicit EnumTable(std::string_view declaration);

  std::span<const Member> members() const { return m_members; }
  std::optional<int64_t> valueOf(std::string_view name) const;
  std::string_view nameOf(int64_t value) const;

 private:
  int64_t evaluate(std::string_view expression) const;

  std::vector<Member> m_members;
  std::unordered_map<std::string_view, int64_t> m_values;
};

namespace detail {

template <size_t Size>
struct Literal {
  constexpr Literal(const char (&source)[Size]) { std::copy_n(source, Size, text); }
  char text[Size];
};

// `EnumDeclaration` defines the friend that `EnumKey` declares. Unlike an overload or a
// specialisation, that can be done from class scope and from any namespace.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wnon-template-friend"
#endif
template <class E>
struct EnumKey {
  friend auto declarationOf(EnumKey);
};
#pragma GCC diagnostic pop

template <class E, Literal Members>
struct EnumDeclaration {
  friend auto declarationOf(EnumKey<E>) {
    static constexpr auto kMembers = Members;
    return std::string_view(kMembers.text);
  }
};

}  // namespace detail

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  declarationOf(detail::EnumKey<E>{});
};

template <NamedEnum E>
const EnumTable& enumTable() {
  static const EnumTable table(declarationOf(detail::EnumKey<E>{}));
  return table;
}

// Empty for a value that no member has.
template <NamedEnum E>
std::string_view enumName(E value) {
  return enumTable<E>().nameOf(static_cast<int64_t>(value));
}

// The member with exactly this name.
template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
  const auto value = enumTable<E>().valueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> enumValues() {
  std::vector<E> values;
  for (const auto& member : enumTable<E>().members()) values.push_back(E(member.value));
  return values;
}

template <class E>
constexpr int32_t toInt(E value) requires std::is_enum_v<E> {
  return static_cast<int32_t>(value);
}

}  // namespace engine
