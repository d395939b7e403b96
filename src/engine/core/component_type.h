#pragma once

#include "engine/core/field_codec.h"

namespace engine {

// The hooks that the world calls on all live components, a list for each.
enum class Hook {
  FirstFrame,
  FixedStep,
  Frame,
  LateFrame,
  AppPause,
  AppFocus,
  OverlayGui,
  PreCull,
  PreRender,
  PostRender,
  Count
};

// What the engine knows of a component class: how to make one, its bound fields and its handlers.
class ComponentType {
 public:
  struct FieldOps {
    void (*read)(void* field, const FieldValue& value, FieldScope& scope);
    void (*copy)(void* field, const void* original, const CloneMap& map);
    bool isHandle;
  };

  struct Field {
    std::string_view name;
    char Component::*member;
    const FieldOps* ops;
    // A template must give it a value.
    bool required;

    void read(Component& component, const FieldValue& value, FieldScope& scope) const {
      ops->read(&(component.*member), value, scope);
    }
  };

  using AnyMethod = void (Component::*)();
  struct Handler {
    std::string_view name;
    AnyMethod method;
    void (*call)(Component& component, AnyMethod method, const Message& message);
  };

  // By its name with or without namespaces; the latter must be unambiguous. Null when unknown.
  static const ComponentType* find(std::string_view name);
  // Throws when the class lacks its `REGISTER_COMPONENT`.
  static const ComponentType& registered(const std::type_info& type);
  static bool enroll(ComponentType type);

  // The same class under another name, for a family of components that differ in nothing else. A
  // component made from it sees the name in `componentType().name()`.
  ComponentType renamed(std::string name) const {
    ComponentType copy = *this;
    copy.m_name = std::move(name);
    return copy;
  }

  template <class T>
  static ComponentType of();

  const std::string& name() const { return m_name; }
  std::unique_ptr<Component> make() const { return m_make(); }
  bool overrides(Hook hook) const { return m_hooks & (1u << toInt(hook)); }
  std::span<const Field> fields() const { return m_fields; }
  // "size" also finds `m_size`.
  const Field* findField(std::string_view name) const;
  const Handler* findHandler(std::string_view name) const;

  template <class Class, class T>
  void addField(std::string_view name, T Class::*member, bool optional);
  template <class Class, class Result, class... Args>
  void addHandler(std::string_view name, Result (Class::*method)(Args...));

 private:
  explicit ComponentType(const std::type_info& type);
  void appendField(std::string_view name, char Component::*member, const FieldOps& ops,
                   bool optional);
  void appendHandler(const Handler& handler);

  const std::type_info* m_type;
  std::string m_name;
  std::unique_ptr<Component> (*m_make)() = nullptr;
  uint32_t m_hooks = 0;
  std::vector<Field> m_fields;
  std::vector<Handler> m_handlers;
};

namespace detail {

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

template <class T>
inline constexpr ComponentType::FieldOps kFieldOps{
    [](void* field, const FieldValue& value, FieldScope& scope) {
      FieldCodec<T>::read(*static_cast<T*>(field), value, scope);
    },
    [](void* field, const void* original, const CloneMap& map) {
      remapField(*static_cast<T*>(field) = *static_cast<const T*>(original), map);
    },
    kIsRef<T>};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// The message's value as a handler's parameter; a default one when it carries another kind. A
// parameter that is optional is empty then, so that the handler can tell a value left out.
template <class T>
T messageAs(const Message& message) {
  if constexpr (kIsOptional<T>) {
    const auto* value = std::get_if<typename T::value_type>(&message);
    return value ? T(*value) : std::nullopt;
  } else {
    using Carried = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
    const Carried* value = std::get_if<Carried>(&message);
    return value ? T(*value) : T();
  }
}

template <class Result, class... Args>
void callHandler(Component& component, ComponentType::AnyMethod any,
                 [[maybe_unused]] const Message& message) {
  const auto method = std::bit_cast<Result (Component::*)(Args...)>(any);
  if constexpr (std::is_same_v<Result, Routine>) {
    component.startRoutine((component.*method)(messageAs<std::decay_t<Args>>(message)...));
  } else {
    (component.*method)(messageAs<std::decay_t<Args>>(message)...);
  }
}

// A hook that no class overrides is still a member of `Component`, and need not be called.
#define ENGINE_HOOK_BIT(hook)                                                                    \
  (requires { requires std::is_same_v<decltype(&T::on##hook), decltype(&Component::on##hook)>; } \
       ? 0u                                                                                      \
       : 1u << toInt(Hook::hook))

template <class T>
inline constexpr uint32_t kOverriddenHooks = ENGINE_HOOK_BIT(FirstFrame) |
                                             ENGINE_HOOK_BIT(FixedStep) | ENGINE_HOOK_BIT(Frame) |
                                             ENGINE_HOOK_BIT(LateFrame) |
                                             ENGINE_HOOK_BIT(AppPause) | ENGINE_HOOK_BIT(AppFocus) |
                                             ENGINE_HOOK_BIT(OverlayGui) |
                                             ENGINE_HOOK_BIT(PreCull) | ENGINE_HOOK_BIT(PreRender) |
                                             ENGINE_HOOK_BIT(PostRender);

#undef ENGINE_HOOK_BIT

}  // namespace detail

template <class T>
ComponentType ComponentType::of() {
  ComponentType type(typeid(T));
  type.m_make = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T); };
  type.m_hooks = detail::kOverriddenHooks<T>;
  T::describe(type);
  return type;
}

template <class Class, class T>
void ComponentType::addField(std::string_view name, T Class::*member, bool optional) {
  const auto erased = reinterpret_cast<char Component::*>(static_cast<T Component::*>(member));
  appendField(name, erased, detail::kFieldOps<T>, optional);
}

template <class Class, class Result, class... Args>
void ComponentType::addHandler(std::string_view name, Result (Class::*method)(Args...)) {
  static_assert(sizeof...(Args) <= 1, "a handler takes one value of a Message, or none");
  const auto inherited = static_cast<Result (Component::*)(Args...)>(method);
  appendHandler({name, std::bit_cast<AnyMethod>(inherited), &detail::callHandler<Result, Args...>});
}

template <class T>
const ComponentType& componentTypeOf() {
  if constexpr (std::is_same_v<typename T::Described, T>) {
    static const ComponentType& type = ComponentType::registered(typeid(T));
    return type;
  } else {
    static const ComponentType type = ComponentType::of<T>();
    return type;
  }
}

}  // namespace engine
