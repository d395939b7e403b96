/*
 * Lets a clip read and write each property it can move as a Vec4, whatever lies behind it.
 * `findTarget` chooses the object or component for a property, and `read` and `write` must get
 * that target with the same property and detail, since they rely on the match when they cast it. A
 * property narrower than four numbers uses the leading ones, and a bound component field is
 * converted by its own type.
 */
#include "engine/anim/animated_property.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"

namespace engine::animated {
namespace {

// Calls `use` with the bound field of that name. False when there is none that holds numbers.
template <class Use>
bool withField(Component& component, std::string_view name, Use use) {
  const ComponentType::Field* field = component.componentType().findField(name);
  const auto tryAs = [&]<class T>(T) {
    // Each type has its own `kFieldOps` table, so the table's address tells the field's type. The
    // cast below holds only after this match.
    if (field->ops != &detail::kFieldOps<T>) return false;
    use(reinterpret_cast<T&>(component.*field->member));
    return true;
  };
  // The null test comes first because `tryAs` reads through `field`. The chain ends at the first
  // type that matches, so `use` runs at most once.
  return field && (tryAs(float()) || tryAs(int32_t()) || tryAs(bool()) || tryAs(Vec2()) ||
                   tryAs(Vec3()) || tryAs(Vec4()));
}

template <class T>
Vec4 widened(T value) {
  Vec4 numbers;
  if constexpr (std::is_arithmetic_v<T>) {
    numbers.x = static_cast<float>(value);
  } else {
    for (int i = 0; i < T::length(); ++i) numbers[i] = value[i];
  }
  return numbers;
}

template <class T>
T narrowed(Vec4 numbers) {
  // Bools land here too: 0.6 rounds to 1 and gives true, 0.4 gives false. Rounding also brings
  // 2.9999 to 3, where a plain cast would give 2.
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(roundToInt(numbers.x));
  else if constexpr (std::is_same_v<T, float>)
    return numbers.x;
  else
    return T(numbers);
}

// A plain object fades by a panel, which it is given when it has none.
Ref<Component> findTinted(SceneObject& object, bool alphaOnly) {
  // A panel holds only alpha, so it is passed over when the whole color is wanted; an object with
  // no widget or renderer then has no target.
  if (const auto panel = object.getComponent<Panel>(); panel && alphaOnly) return panel;
  if (const auto widget = object.getComponent<Widget>()) return widget;
  if (const auto renderer = object.getComponent<Renderer>()) return renderer;
  return alphaOnly ? object.addComponent<Panel>() : nullptr;
}

const Material& materialOf(Object& renderer) {
  const Ptr<Material> material = static_cast<Renderer&>(renderer).sharedMaterial();
  return material ? *material : *Material::standard();
}

const std::vector<Ptr<Material>>& ownMaterialsOf(Object& renderer) {
  return static_cast<Renderer&>(renderer).materials();
}

// A panel reads as white with its own alpha; `setColor` drops the rgb again.
Color colorOf(Object& target) {
  if (const auto* panel = dynamic_cast<Panel*>(&target)) return {1, 1, 1, panel->alpha()};
  if (const auto* widget = dynamic_cast<Widget*>(&target)) return widget->color();
  return materialOf(target).color();
}

void setColor(Object& target, Color color) {
  if (auto* panel = dynamic_cast<Panel*>(&target)) return panel->set_alpha(color.a);
  if (auto* widget = dynamic_cast<Widget*>(&target)) return widget->set_color(color);
  for (const Ptr<Material>& material : ownMaterialsOf(target)) material->set_color(color);
}

}  // namespace

Ref<Object> findTarget(SceneObject& object, Property property, std::string_view detail) {
  switch (property) {
    case Property::Alpha:
    case Property::Color: return findTinted(object, property == Property::Alpha);
    case Property::FieldOfView:
    case Property::OrthographicSize: return object.getComponent<Camera>();
    case Property::TextureOffset:
    case Property::Material: return object.getComponent<Renderer>();
    case Property::Field:
      for (const auto& component : object.ownedComponents()) {
        // The empty function makes this a mere test. A field of that name that holds no numbers
        // does not match, and the search goes on; of several matches the first component wins.
        if (withField(*component, detail, [](auto&) {})) return component.get();
      }
      return nullptr;
    default: return &object;
  }
}

Vec4 read(Object& target, Property property, std::string_view detail) {
  Vec4 value;
  switch (property) {
    case Property::Position: return widened(static_cast<SceneObject&>(target).localPosition());
    case Property::Rotation: return numbersOf(static_cast<SceneObject&>(target).localRotation());
    case Property::Scale: return widened(static_cast<SceneObject&>(target).localScale());
    case Property::Active: return widened(static_cast<SceneObject&>(target).activeSelf());
    case Property::Alpha: return widened(colorOf(target).a);
    case Property::Color: return colorOf(target);
    case Property::FieldOfView: return widened(static_cast<Camera&>(target).fieldOfView);
    case Property::OrthographicSize: return widened(static_cast<Camera&>(target).orthographicSize);
    case Property::TextureOffset: return widened(materialOf(target).mainTextureOffset());
    case Property::Material: return materialOf(target).getColor(detail);
    case Property::Field:
      withField(static_cast<Component&>(target), detail,
                [&](auto field) { value = widened(field); });
  }
  return value;
}

void write(Object& target, Property property, std::string_view detail, Vec4 value) {
  // Casts only when called, since the target is a scene object just in the four cases that use it.
  const auto object = [&]() -> SceneObject& { return static_cast<SceneObject&>(target); };
  switch (property) {
    case Property::Position: return object().set_localPosition(Vec3(value));
    case Property::Rotation: return object().set_localRotation(rotationOf(value));
    case Property::Scale: return object().set_localScale(Vec3(value));
    case Property::Active: return object().setActive(value.x > 0.5f);
    // Rgb is read back first so that only alpha changes; a value of 1.2 is written as 1.
    case Property::Alpha: return setColor(target, {Vec3(colorOf(target)), clamp01(value.x)});
    case Property::Color: return setColor(target, value);
    case Property::FieldOfView: static_cast<Camera&>(target).fieldOfView = value.x; break;
    case Property::OrthographicSize: static_cast<Camera&>(target).orthographicSize = value.x; break;
    case Property::TextureOffset:
      // Reading looks at the shared material alone, but writing reaches each entry of
      // `materials()`, as it does for colors.
      for (const auto& each : ownMaterialsOf(target)) each->set_mainTextureOffset(Vec2(value));
      break;
    case Property::Material:
      for (const auto& each : ownMaterialsOf(target)) each->setColor(detail, value);
      break;
    case Property::Field:
      withField(static_cast<Component&>(target), detail,
                [&]<class T>(T& field) { field = narrowed<T>(value); });
  }
}

}  // namespace engine::animated
