#pragma once

#include "engine/prelude.h"
#include "net/api/nullable_text.h"

struct JsonType;

// The width and sign of a member that is a plain integer (not one read by name), which the
// reader stores without looking at its type.
enum class JsonInteger : uint8_t { None, Int8, Int16, Int32, Int64, UInt8, UInt16, UInt32, UInt64 };

struct JsonField {
  const JsonType* type;
  size_t offset;
  std::string_view name;
  std::string position;
  bool is_by_name;
  JsonInteger integer = JsonInteger::None;
};

// How a C++ type is laid out, as data. The reader and the writer walk these tables, so they are
// compiled once and a record costs only its table.
struct JsonType {
  enum class Kind { Bool, Integer, Float, Text, Record, List, Optional, Shared, Map };
  using EntryVisitor = std::function<void(int64_t key, const void* value)>;
  static constexpr size_t kMaxFields = 128;

  Kind kind;
  size_t size = 0;
  bool is_signed = false;
  // A text that is written as null while it is empty.
  bool is_null_when_empty = false;
  const EnumTable& (*names)() = nullptr;
  const std::vector<JsonField>& (*fields)() = nullptr;

  // A list holds its elements side by side; an optional or shared value is a list of at most one.
  const JsonType* element = nullptr;
  std::pair<const void*, size_t> (*view)(const void* holder) = nullptr;
  void* (*refill)(void* holder, size_t count) = nullptr;

  // For a shared value: points `count` holders side by side at records of one block, or empties
  // one holder.
  void (*share)(void* first, size_t count) = nullptr;
  void (*clear)(void* holder) = nullptr;

  void* (*insert)(void* map, int64_t key) = nullptr;
  void (*forEach)(const void* map, const EntryVisitor& visit) = nullptr;
};

template <class T>
struct JsonTraits;

template <class T>
inline constexpr JsonType kJsonType = JsonTraits<T>::describe();

template <class T>
requires std::is_arithmetic_v<T>
struct JsonTraits<T> {
  static constexpr JsonType describe() {
    using enum JsonType::Kind;
    const auto kind = std::is_same_v<T, bool> ? Bool : std::is_integral_v<T> ? Integer : Float;
    return {.kind = kind, .size = sizeof(T), .is_signed = std::is_signed_v<T>};
  }
};

template <class T>
requires std::is_enum_v<T>
struct JsonTraits<T> {
  static constexpr JsonType describe() {
    JsonType type = kJsonType<std::underlying_type_t<T>>;
    if constexpr (NamedEnum<T>) type.names = &enumTable<T>;
    return type;
  }
};

template <>
struct JsonTraits<std::string> {
  static constexpr JsonType describe() {
    return {.kind = JsonType::Kind::Text, .size = sizeof(std::string)};
  }
};

template <>
struct JsonTraits<proto::NullableText> {
  static constexpr JsonType describe() {
    return {.kind = JsonType::Kind::Text, .size = sizeof(std::string), .is_null_when_empty = true};
  }
};

struct JsonMember {
  const JsonType* type;
  const void* address;
};
std::vector<JsonField> makeJsonFields(const void* record, std::string_view names,
                                      std::string_view by_name,
                                      std::initializer_list<JsonMember> members);

template <Record T>
struct JsonTraits<T> {
  static const std::vector<JsonField>& fields() {
    static const std::vector<JsonField> table = [] {
      std::vector<JsonField> made;
      std::string_view by_name;
      if constexpr (requires { T::kFieldByName; }) by_name = T::kFieldByName;
      T sample;
      sample.visitFields([&]<class... Field>(Field&... field) {
        static_assert(sizeof...(Field) <= JsonType::kMaxFields);
        made = makeJsonFields(&sample, T::kFieldList, by_name, {{&kJsonType<Field>, &field}...});
      });
      return made;
    }();
    return table;
  }

  static constexpr JsonType describe() {
    return {.kind = JsonType::Kind::Record, .size = sizeof(T), .fields = &fields};
  }
};

// The description of a `Holder` of `T`s, whose traits give `view` and `refill`.
template <class Holder, class T>
constexpr JsonType describeJsonHolder(JsonType::Kind kind) {
  return {.kind = kind,
          .size = sizeof(Holder),
          .element = &kJsonType<T>,
          .view = &JsonTraits<Holder>::view,
          .refill = &JsonTraits<Holder>::refill};
}

template <class T>
struct JsonTraits<std::vector<T>> {
  using List = std::vector<T>;

  static std::pair<const void*, size_t> view(const void* holder) {
    const auto& list = *static_cast<const List*>(holder);
    return {list.data(), list.size()};
  }
  static void* refill(void* holder, size_t count) {
    List(count).swap(*static_cast<List*>(holder));
    return static_cast<List*>(holder)->data();
  }
  static constexpr JsonType describe() { return describeJsonHolder<List, T>(JsonType::Kind::List); }
};

template <class T>
struct JsonTraits<std::optional<T>> {
  using Optional = std::optional<T>;

  static std::pair<const void*, size_t> view(const void* holder) {
    const auto& value = *static_cast<const Optional*>(holder);
    return {value ? &*value : nullptr, value ? 1 : 0};
  }
  static void* refill(void* holder, size_t) { return &static_cast<Optional*>(holder)->emplace(); }
  static constexpr JsonType describe() {
    return describeJsonHolder<Optional, T>(JsonType::Kind::Optional);
  }
};

template <class T>
struct JsonTraits<Ptr<T>> {
  static std::pair<const void*, size_t> view(const void* holder) {
    const T* value = static_cast<const Ptr<T>*>(holder)->get();
    return {value, value ? 1 : 0};
  }
  // A nested record that the holder's constructor made is filled where it stands; only an absent
  // one is made here.
  static void* refill(void* holder, size_t) {
    auto& shared = *static_cast<Ptr<T>*>(holder);
    if (!shared) shared = makePtr<T>();
    return shared.get();
  }
  // A list of thousands of records costs one allocation instead of one each. The block lives as
  // long as any of its records is held.
  static void share(void* first, size_t count) {
    if (count == 0) return;
    const std::shared_ptr<T[]> block = std::make_shared<T[]>(count);
    auto* const holders = static_cast<Ptr<T>*>(first);
    for (size_t i = 0; i < count; ++i) holders[i] = Ptr<T>(std::shared_ptr<T>(block, &block[i]));
  }
  static void clear(void* holder) { *static_cast<Ptr<T>*>(holder) = nullptr; }
  static constexpr JsonType describe() {
    JsonType type = describeJsonHolder<Ptr<T>, T>(JsonType::Kind::Shared);
    type.share = &share;
    type.clear = &clear;
    return type;
  }
};

template <class Key, class T>
struct JsonTraits<std::map<Key, T>> {
  using Map = std::map<Key, T>;

  static void* insert(void* map, int64_t key) {
    return &(*static_cast<Map*>(map))[static_cast<Key>(key)];
  }
  static void forEach(const void* map, const JsonType::EntryVisitor& visit) {
    for (const auto& [key, value] : *static_cast<const Map*>(map)) {
      visit(static_cast<int64_t>(key), &value);
    }
  }
  static constexpr JsonType describe() {
    return {.kind = JsonType::Kind::Map,
            .size = sizeof(Map),
            .element = &kJsonType<T>,
            .insert = &insert,
            .forEach = &forEach};
  }
};
