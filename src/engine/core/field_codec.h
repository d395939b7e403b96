#pragma once

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/core/named_enum.h"
#include "engine/core/scene_object.h"

namespace engine {

// What a template says of one field.
struct FieldValue {
  std::string name;
  std::string text;
  // The object that carries the field's name as its id; otherwise `text` names one.
  Ref<SceneObject> object;
  // The elements of a list, or the named members of a record.
  std::vector<FieldValue> items;

  // The elements of a list: `items`, or else the words of `text`.
  std::vector<FieldValue> elements() const;
};

// Resolves the names in a template. Each function throws when it finds nothing.
class FieldScope {
 public:
  virtual ~FieldScope() = default;
  virtual Ref<SceneObject> findObject(std::string_view id) = 0;
  virtual Ptr<Asset> findAsset(std::string_view path) = 0;
  // Turns a colour name of the skin into its value; leaves any other text as it is.
  virtual std::string_view resolveColor(std::string_view text) = 0;
};

// Maps what is inside a cloned tree to its copy, and everything else to itself.
class CloneMap {
 public:
  void add(const Object& original, Object& copy);
  Object* operator()(Object* original) const;

 private:
  std::vector<std::pair<const Object*, Object*>> m_pairs;
};

// How a field of type `T` is read from a template. Specialise it to bind a type of your own, and
// give it a `remap` when it holds handles. `read` throws on a bad value.
template <class T>
struct FieldCodec;

template <class T>
void remapField(T& field, const CloneMap& map) {
  if constexpr (requires { FieldCodec<T>::remap(field, map); }) FieldCodec<T>::remap(field, map);
}

namespace detail {
int64_t readInteger(const FieldValue& value, int64_t low, int64_t high);
double readReal(const FieldValue& value);
void readFloats(const FieldValue& value, std::span<float> out);
int64_t readEnum(const FieldValue& value, const EnumTable& table);
Ref<SceneObject> readObject(const FieldValue& value, FieldScope& scope);
[[noreturn]] void throwWrongType(std::string_view name, const std::type_info& wanted);
}  // namespace detail

template <std::integral T>
struct FieldCodec<T> {
  static void read(T& field, const FieldValue& value, FieldScope&) {
    using Limits = std::numeric_limits<T>;
    constexpr int64_t kHigh = std::min<uint64_t>(Limits::max(), INT64_MAX);
    field = static_cast<T>(detail::readInteger(value, Limits::min(), kHigh));
  }
};

template <std::floating_point T>
struct FieldCodec<T> {
  static void read(T& field, const FieldValue& value, FieldScope&) {
    field = static_cast<T>(detail::readReal(value));
  }
};

template <NamedEnum T>
struct FieldCodec<T> {
  static void read(T& field, const FieldValue& value, FieldScope&) {
    field = static_cast<T>(detail::readEnum(value, enumTable<T>()));
  }
};

#define ENGINE_FIELD_CODEC(Type)                                               \
  template <>                                                                  \
  struct FieldCodec<Type> {                                                    \
    static void read(Type& field, const FieldValue& value, FieldScope& scope); \
  }
ENGINE_FIELD_CODEC(bool);
ENGINE_FIELD_CODEC(std::string);
ENGINE_FIELD_CODEC(Vec2);
// Z may be left out, and then stays as it is.
ENGINE_FIELD_CODEC(Vec3);
// Four numbers, or a colour: "#rrggbb", "#rrggbbaa" or a name of the skin.
ENGINE_FIELD_CODEC(Vec4);
// Euler angles.
ENGINE_FIELD_CODEC(Quat);
ENGINE_FIELD_CODEC(Rect);

// An object, or the component of that type on it or else first below it. "none" is nothing.
template <class T>
struct FieldCodec<Ref<T>> {
  static void read(Ref<T>& field, const FieldValue& value, FieldScope& scope) {
    const Ref<SceneObject> object = detail::readObject(value, scope);
    if constexpr (std::is_same_v<T, SceneObject>) {
      field = object;
    } else {
      field = object ? object->getComponentInChildren<T>(Search::All) : nullptr;
      if (object && !field) detail::throwWrongType(object->name(), typeid(T));
    }
  }
  static void remap(Ref<T>& field, const CloneMap& map) {
    field = static_cast<T*>(map(field.get()));
  }
};

template <std::derived_from<Asset> T>
struct FieldCodec<Ptr<T>> {
  static void read(Ptr<T>& field, const FieldValue& value, FieldScope& scope) {
    field = scope.findAsset(value.text).as<T>();
    if (!field) detail::throwWrongType(value.text, typeid(T));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& field, const FieldValue& value, FieldScope& scope) {
    field.clear();
    for (const FieldValue& item : value.elements()) {
      T element{};
      FieldCodec<T>::read(element, item, scope);
      field.push_back(std::move(element));
    }
  }
  static void remap(std::vector<T>& field, const CloneMap& map) {
    if constexpr (!std::is_same_v<T, bool>) {
      for (T& element : field) remapField(element, map);
    }
  }
};

template <class T, size_t Size>
struct FieldCodec<std::array<T, Size>> {
  static void read(std::array<T, Size>& field, const FieldValue& value, FieldScope& scope) {
    const std::vector<FieldValue> items = value.elements();
    if (items.size() != Size) fail("{} elements where {} are wanted", items.size(), Size);
    for (size_t i = 0; i < Size; ++i) FieldCodec<T>::read(field[i], items[i], scope);
  }
  static void remap(std::array<T, Size>& field, const CloneMap& map) {
    for (T& element : field) remapField(element, map);
  }
};

template <Record T>
struct FieldCodec<T> {
  static void read(T& field, const FieldValue& value, FieldScope& scope) {
    for (const FieldValue& item : value.items) {
      bool known = false;
      forEachField(field, [&]<class Member>(std::string_view name, Member& member) {
        if (name != item.name) return;
        FieldCodec<Member>::read(member, item, scope);
        known = true;
      });
      if (!known) fail("{} has no member \"{}\"", shortTypeName(typeid(T)), item.name);
    }
  }
  static void remap(T& field, const CloneMap& map) {
    field.visitFields([&](auto&... members) { (remapField(members, map), ...); });
  }
};

}  // namespace engine
