#pragma once

#include "engine/core/component_type.h"

// Ends a component class that has fields for templates to set or handlers to be called by name:
//
//   COMPONENT(DiscardWindow, CmnWindowBase, BIND(m_message, m_warning), HANDLERS(OnYes));
//
// Bound fields, and only those, are copied to a clone. A template must give every `Ref` of `BIND`
// an object; it may leave out those of `BIND_OPTIONAL`, and values keep their defaults.
#define COMPONENT(Class, Base, ...)                     \
 public:                                                \
  template <class Self = Class>                         \
  static void describe(::engine::ComponentType& type) { \
    ::engine::detail::describeBase<Self, Base>(type);   \
    __VA_ARGS__;                                        \
  }                                                     \
  using Described = Class

#define BIND(...) ENGINE_FOR_EACH(ENGINE_BIND_FIELD, __VA_ARGS__) void()
#define BIND_OPTIONAL(...) ENGINE_FOR_EACH(ENGINE_BIND_OPTIONAL_FIELD, __VA_ARGS__) void()
#define HANDLERS(...) ENGINE_FOR_EACH(ENGINE_BIND_HANDLER, __VA_ARGS__) void()
// A handler whose name is overloaded: the form that templates call, chosen by its parameter.
//
//   COMPONENT(Chooser, Component, HANDLERS(OnBack), HANDLER_OF(OnOpen, Ref<SceneObject>));
#define HANDLER_OF(handler, Param) \
  type.addHandler(#handler, static_cast<void (Self::*)(Param)>(&Self::handler))

// In the class's .cpp file: lets templates name it. Every class with `COMPONENT` that is made, and
// not only derived from, needs this.
#define REGISTER_COMPONENT(...)                                            \
  [[maybe_unused]] static const bool ENGINE_JOIN(kEnrolled, __COUNTER__) = \
      ::engine::ComponentType::enroll(::engine::ComponentType::of<__VA_ARGS__>())

namespace engine::detail {

// Depends on `Self`, so that nothing is compiled where a class is merely included.
template <class Self, class Base>
void describeBase(ComponentType& type) {
  static_assert(std::is_base_of_v<Base, Self>);
  Base::describe(type);
}

}  // namespace engine::detail

#define ENGINE_BIND_FIELD(field) type.addField(#field, &Self::field, false),
#define ENGINE_BIND_OPTIONAL_FIELD(field) type.addField(#field, &Self::field, true),
#define ENGINE_BIND_HANDLER(handler) type.addHandler(#handler, &Self::handler),

#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)
#define ENGINE_JOIN_EXPANDED(a, b) a##b

// Applies `macro` to each of up to 86 arguments.
#define ENGINE_FOR_EACH(macro, ...) ENGINE_SCAN64(ENGINE_STEP(macro, __VA_ARGS__))
#define ENGINE_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_STEP_AGAIN ENGINE_PARENTHESES(macro, __VA_ARGS__))
#define ENGINE_STEP_AGAIN() ENGINE_STEP
#define ENGINE_PARENTHESES ()
#define ENGINE_SCAN64(...) ENGINE_SCAN16(ENGINE_SCAN16(ENGINE_SCAN16(ENGINE_SCAN16(__VA_ARGS__))))
#define ENGINE_SCAN16(...) ENGINE_SCAN4(ENGINE_SCAN4(ENGINE_SCAN4(ENGINE_SCAN4(__VA_ARGS__))))
#define ENGINE_SCAN4(...) ENGINE_SCAN(ENGINE_SCAN(ENGINE_SCAN(ENGINE_SCAN(__VA_ARGS__))))
#define ENGINE_SCAN(...) __VA_ARGS__
