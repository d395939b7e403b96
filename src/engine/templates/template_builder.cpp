/*
 * Turns the expanded elements of a template into a prototype tree of scene objects.
 * buildTemplate() parses and expands the text, and a Builder then works in passes: fill() creates
 * objects and components and queues their field values, offer() binds ids to fields, setFields()
 * reads the queued values, and arrange() lays the tree out. Values wait because they may name
 * objects that come later in the file. While they are read, the Builder itself is the scope
 * through which they look up objects, assets and colours.
 */
#include "engine/templates/template_builder.h"

#include "engine/anim/animation.h"
#include "engine/core/component_type.h"
#include "engine/templates/layout.h"

namespace engine {
namespace {

bool isLayoutTag(std::string_view tag) { return tag == "Row" || tag == "Column" || tag == "Grid"; }

// These tags bring no component of their own; another tag is taken for the name of a component
// type.
bool isPlainTag(std::string_view tag) {
  return tag == "Object" || tag == "Scene" || tag == "Include" || isLayoutTag(tag);
}

Rect unite(Rect a, Rect b) {
  // Rect() means "no room" and must not pull the union towards the origin. Otherwise {0, 0, 2, 2}
  // and {1, 1, 3, 3} give {0, 0, 4, 4}.
  if (a == Rect() || b == Rect()) return a == Rect() ? b : a;
  const Vec2 low = glm::min(a.min(), b.min());
  const Vec2 size = glm::max(a.max(), b.max()) - low;
  return {low.x, low.y, size.x, size.y};
}

Rect transformed(Rect box, Vec2 scale, Vec2 offset = {}) {
  // An offset would turn "no room" into a place, which unite() would then count.
  if (box == Rect()) return box;
  // A negative scale swaps the corners, hence the minimum of both: x from 1 to 3 scaled by -1
  // starts at -3 and is still 2 wide.
  const Vec2 low = glm::min(box.min() * scale, box.max() * scale) + offset;
  return {low.x, low.y, box.width * std::abs(scale.x), box.height * std::abs(scale.y)};
}

// An object whose layout waits until its labels know their texts.
struct Node {
  Ref<SceneObject> object;
  // The room that its element states.
  std::optional<Rect> box;
  // Set for the layout tags; the children of other objects stay where they were put.
  std::optional<Layout> layout;
  std::vector<Node> children;
};

bool isMeasured(const SceneObject& object) {
  return std::ranges::any_of(object.ownedComponents(), [](const auto& component) {
    return dynamic_cast<const Measured*>(component.get()) != nullptr;
  });
}

// A widget's size is its scale, which its children would take on: those that a template gives it,
// such as a pill's word, are written in the units around it and keep their own size.
void unscaleChildren(const Node& node) {
  const Vec2 size = Vec2(node.object->localScale());
  // A side of zero has no inverse, and a size of one changes nothing.
  if (node.children.empty() || size.x == 0 || size.y == 0 || size == Vec2(1)) return;
  if (!isMeasured(*node.object)) return;
  // In a widget of size (4, 2), a child at (2, 1) moves to (0.5, 0.5) and its scale of 1 becomes
  // (0.25, 0.5), which the widget's scale turns back into what was written.
  const Vec3 inverse(1 / size.x, 1 / size.y, 1);
  for (const Node& child : node.children) {
    child.object->set_localPosition(child.object->localPosition() * inverse);
    child.object->set_localScale(child.object->localScale() * inverse);
  }
}

// Places the children. Returns the room that the object takes, about its origin and in its
// parent's units.
Rect arrange(const Node& node) {
  std::vector<Rect> boxes;
  // Children go first, since a layout needs their rooms before it can place them.
  for (const Node& child : node.children) boxes.push_back(arrange(child));

  std::vector<Vec2> shifts;
  Rect content = node.layout ? node.layout->place(boxes, shifts) : Rect();
  for (size_t i = 0; i < boxes.size(); ++i) {
    SceneObject& child = *node.children[i].object;
    if (node.layout) {
      // The shift is added to the child's own position, so `pos` nudges a child within its row or
      // column without changing the room that the layout reports.
      child.set_localPosition(child.localPosition() + Vec3(shifts[i], 0));
    } else {
      content = unite(content, transformed(boxes[i], {1, 1}, Vec2(child.localPosition())));
    }
  }

  // Only now, because the boxes and shifts above are in the units around the widget.
  unscaleChildren(node);
  // A stated box wins over a measured one, and that over the room of the children.
  if (node.box) return *node.box;
  for (const auto& component : node.object->ownedComponents()) {
    if (auto* measured = dynamic_cast<Measured*>(component.get())) return measured->layoutBox();
  }
  return transformed(content, Vec2(node.object->localScale()));
}

// <Set> and <Item>: attributes are the members of a record, children its members or elements.
FieldValue valueOf(const Element& element) {
  // `<Set field="area" x="1" y="2"/>` becomes a value named "area" with the items x = 1 and y = 2.
  FieldValue value{.name = element.get("field"), .text = element.get("value")};
  for (const auto& [name, text] : element.attributes) {
    if (name != "field" && name != "value") value.items.push_back({.name = name, .text = text});
  }
  // Beside other members it can only be a member itself.
  if (!value.items.empty() && element.find("value")) {
    value.items.push_back({.name = "value", .text = std::exchange(value.text, {})});
  }
  for (const Element& child : element.children) value.items.push_back(valueOf(child));
  // A clip is wrapped as the one item of a value for the field "clips", so several <Clip> children
  // make several such values.
  if (element.tag == "Clip") return {.name = "clips", .items = {value}};
  return value;
}

bool hasClips(const Element& element) {
  return element.find("clips") || std::ranges::count(element.children, "Clip", &Element::tag);
}

class Builder final : FieldScope {
 public:
  // Keeps references only: the skin and the finder must outlive the Builder.
  Builder(const Skin& skin, const AssetFinder& findAsset) : m_skin(skin), m_findAsset(findAsset) {}

  Ptr<Template> build(Element& root) {
    // Owned here until the template takes it, so a failure in a later pass frees the unfinished
    // tree.
    std::unique_ptr<SceneObject> prototype = SceneObject::createPrototype("");
    const Node tree = root.blame([&] { return fill(*prototype, root); });
    // Ids must be bound before any fields are set, since setFields() turns the objects bound to a
    // part into values.
    for (const Id& id : m_ids) id.element->blame([&] { offer(id); });
    for (Part& part : m_parts) part.element->blame([&] { setFields(part); });
    // A separate loop, so that a component is told only when the fields of the others are set as
    // well.
    for (Part& part : m_parts) part.element->blame([&] { part.component->onTemplateLoaded(); });
    // Comes last because measured components answer from the fields they were given.
    const Rect box = arrange(tree);
    return makePtr<Template>(std::move(prototype), box);
  }

 private:
  // A component, and the values that wait until the whole tree is there.
  struct Part {
    Ref<Component> component;
    // Points into the tree passed to build(), whose elements must not move before the last pass.
    const Element* element;
    std::vector<FieldValue> values;
    // Objects by the field that their id names; three elements with the id "slots" end up in one
    // list.
    std::map<std::string, std::vector<FieldValue>> objectsById;
    // It came with an included template, which has set its fields.
    bool isIncluded = false;
  };

  struct Id {
    std::string name;
    Ref<SceneObject> object;
    const Element* element;
  };

  Node fill(SceneObject& object, Element& element) {
    Node node{.object = &object};
    // Components added from here up to the first child belong to this object.
    const size_t firstPart = m_parts.size();
    // Must directly follow makeChild(), as it relies on the template included last.
    if (element.tag == "Include") node.box = adoptIncluded(object, element);
    readIdentity(object, element);
    if (!isPlainTag(element.tag)) addPart(object, element, element.tag);
    for (const std::string& type : wordsOf(element.take("component").value_or(""))) {
      addPart(object, element, type);
    }
    if (hasClips(element) && !object.getComponent<Animation>())
      addPart(object, element, "Animation");
    // A box stated at the <Include> replaces the one that came with the template.
    if (const auto own = readPlacement(object, element)) node.box = own;
    node.layout = readLayout(element);

    // Collected before the children add their own parts. These are indexes because m_parts may
    // reallocate as it grows.
    const std::vector<size_t> own = partsFrom(firstPart);
    // The steps above took out the attributes they understand, so what is left must be fields.
    for (const auto& [name, text] : element.attributes) give(own, {.name = name, .text = text});
    for (Element& child : element.children) {
      child.blame([&] {
        // This component is not in `own`, so a <Set> beside the <Add> does not reach it.
        if (child.tag == "Add") return addExtraPart(object, child);
        if (child.tag == "Set" || child.tag == "Clip") return give(own, valueOf(child));
        node.children.push_back(fill(*makeChild(object, child), child));
      });
    }
    return node;
  }

  Ref<SceneObject> makeChild(SceneObject& parent, const Element& element) {
    if (element.tag != "Include") return SceneObject::create(element.tag, &parent);
    const Ptr<Template> included = includedBy(element);
    const Ref<SceneObject> child = included->instantiate(&parent);
    // The copy goes by the name of the template's root, which an `id` on the <Include> does not
    // change but a `name` does.
    child->set_name(included->root()->name());
    return child;
  }

  Ptr<Template> includedBy(const Element& element) {
    Ptr<Template> included;
    // Read like a field of a component, so the path goes through findAsset() and its errors.
    FieldCodec<Ptr<Template>>::read(included, {.text = element.require("template")}, *this);
    return m_included.emplace_back(included);
  }

  Rect adoptIncluded(SceneObject& object, Element& element) {
    // The root is not made by makeChild(), so no template would have been loaded for it.
    if (!object.parent()) fail("cannot be the root");
    element.take("template");
    for (const auto& component : object.ownedComponents()) {
      // Makes the components of the included root parts of this file too, so that attributes of
      // the <Include> can set their fields. Components deeper inside are not reachable this way.
      m_parts.push_back({.component = component.get(), .element = &element, .isIncluded = true});
    }
    return m_included.back()->box();
  }

  void readIdentity(SceneObject& object, Element& element) {
    const std::vector<std::string> ids = wordsOf(element.take("id").value_or(""));
    // `id="a b"` registers the object twice; without a `name` it is called "a".
    for (const std::string& id : ids) m_ids.push_back({id, &object, &element});
    if (const auto name = element.take("name")) {
      object.set_name(*name);
    } else if (!ids.empty() && element.tag != "Include") {
      object.set_name(ids.front());
    }
    if (const auto tag = element.take("tag")) object.set_tag(*tag);
    // An included template's objects exist by now and are reached; the element's own children are
    // created later.
    if (const auto layer = take<uint8_t>(element, "layer")) object.setLayerRecursively(*layer);
    if (const auto active = take<bool>(element, "active")) object.setActive(*active);
  }

  // Returns the box that the element states, if it does.
  std::optional<Rect> readPlacement(SceneObject& object, Element& element) {
    if (const auto position = take(element, "pos", object.localPosition())) {
      object.set_localPosition(*position);
    }
    // Read after `pos`, so a single coordinate wins over it.
    if (const auto x = take<float>(element, "x")) object.setLocalX(*x);
    if (const auto y = take<float>(element, "y")) object.setLocalY(*y);
    if (const auto z = take<float>(element, "z")) object.setLocalZ(*z);
    if (const auto rotation = take<Quat>(element, "rotation")) object.set_localRotation(*rotation);
    if (const auto scale = takeSize(element, "scale", true)) object.set_localScale(*scale);

    // A widget's size is its scale; a plain object only claims that much room.
    const std::optional<Vec3> size = takeSize(element, "size", false);
    if (size && !isPlainTag(element.tag)) object.set_localScale(*size);
    const std::optional<Vec3> box = takeSize(element, "box", false);
    // Without either, the room comes from the components or the children.
    if (!box && !size) return std::nullopt;
    // Only looked at here: readLayout() still needs the pivot of a layout tag, and a widget may
    // have a field of that name. A plain <Object> has no other use for it, so there it is taken
    // off.
    const Vec2 pivot = parseSide(element.get("pivot", "center"));
    if (element.tag == "Object") element.take("pivot");
    return boxAround(Vec2(box ? *box : *size), pivot);
  }

  std::optional<Layout> readLayout(Element& element) {
    if (!isLayoutTag(element.tag)) return std::nullopt;
    Layout layout;
    if (element.tag == "Column") layout.columns = 1;
    if (element.tag == "Grid") {
      // Required first, because the next line dereferences what take() returns.
      element.require("columns");
      layout.columns = *take<uint16_t>(element, "columns");
    }
    layout.gap = Vec2(takeSize(element, "gap", false).value_or(Vec3()));
    layout.align = parseSide(element.take("align").value_or("center"));
    layout.pivot = parseSide(element.take("pivot").value_or("center"));
    return layout;
  }

  template <class T>
  std::optional<T> take(Element& element, std::string_view name, T value = {}) {
    // Taking the attribute off keeps it from being offered as a field afterwards. An absent one
    // gives nothing, whatever `value` was passed in.
    const std::optional<std::string> text = element.take(name);
    if (!text) return std::nullopt;
    FieldCodec<T>::read(value, {.text = *text}, *this);
    return value;
  }

  // One number stands for X and Y, and for Z too when `isUniform`.
  std::optional<Vec3> takeSize(Element& element, std::string_view name, bool isUniform) {
    // `size="8"` gives (8, 8, 1) and `scale="2"` gives (2, 2, 2). An absent attribute has no words
    // and also goes to take(), which returns nothing.
    if (wordsOf(element.get(name)).size() != 1) return take(element, name, Vec3(1));
    const float side = *take<float>(element, name);
    return Vec3(side, side, isUniform ? side : 1);
  }

  void addPart(SceneObject& object, const Element& element, std::string_view typeName) {
    const ComponentType* type = ComponentType::find(typeName);
    if (!type) fail("there is no component or tag \"{}\"", typeName);
    m_parts.push_back({.component = object.addComponent(*type), .element = &element});
  }

  void addExtraPart(SceneObject& object, Element& element) {
    addPart(object, element, element.require("type"));
    // Otherwise the loop below would look for a field called "type".
    element.take("type");
    m_parts.back().component->set_enabled(take<bool>(element, "enabled").value_or(true));
    // The part that addPart() has just appended; attributes and children of the <Add> go to it
    // alone.
    const std::array own{m_parts.size() - 1};
    for (const auto& [name, text] : element.attributes) give(own, {.name = name, .text = text});
    for (const Element& child : element.children) give(own, valueOf(child));
  }

  std::vector<size_t> partsFrom(size_t first) const {
    // With 5 parts and `first` at 3, the indexes are 3 and 4.
    std::vector<size_t> indexes(m_parts.size() - first);
    std::iota(indexes.begin(), indexes.end(), first);
    return indexes;
  }

  // To the first of these parts that has such a field.
  void give(std::span<const size_t> parts, FieldValue value) {
    for (const size_t index : parts) {
      Part& part = m_parts[index];
      if (part.component->componentType().findField(value.name)) {
        return part.values.push_back(std::move(value));
      }
    }
    // Reached by misspelt attributes, and by leftover ones on an object without components.
    fail("there is no field or attribute \"{}\"", value.name);
  }

  // The nearest part on the object or above it that suits, or else the first in the file.
  template <class Suits>
  Part* nearestPart(Ref<SceneObject> from, Suits suits) {
    const auto first = [&](Ref<SceneObject> carrier) -> Part* {
      const auto found = std::ranges::find_if(m_parts, [&](const Part& part) {
        // Without a carrier, parts on any object count, which serves as the last resort below.
        return (!carrier || part.component->object() == carrier) && suits(part);
      });
      return found == m_parts.end() ? nullptr : &*found;
    };
    for (; from; from = from->parent()) {
      if (Part* part = first(from)) return part;
    }
    return first(nullptr);
  }

  // An id is the exact name of a field, and never of a widget's or an included template's own.
  void offer(const Id& id) {
    Part* part = nearestPart(id.object, [&](const Part& candidate) {
      const ComponentType& type = candidate.component->componentType();
      // A widget's id thus passes over the widget itself and binds to a component that refers to
      // it, on the same object or elsewhere.
      const bool isOwn = candidate.component->object() == id.object &&
                         (candidate.isIncluded || type.name().starts_with("engine::"));
      const ComponentType::Field* field = type.findField(id.name);
      return !isOwn && field && field->name == id.name;
    });
    if (!part) fail("no component has a field \"{}\"", id.name);
    part->objectsById[id.name].push_back({.object = id.object});
  }

  void setFields(Part& part) {
    const ComponentType& type = part.component->componentType();
    for (const auto& [name, objects] : part.objectsById) {
      // A handle holds a single object, so a second one with the same id is an error rather than
      // silently dropped. The field exists, as offer() has checked.
      if (type.findField(name)->ops->isHandle && objects.size() > 1) {
        fail("{} objects have the id \"{}\"", objects.size(), name);
      }
      // Carries the first object and the whole list, which serves single fields and lists alike.
      part.values.push_back({.name = name, .object = objects.front().object, .items = objects});
    }

    // Names in this part's values are resolved from its own object.
    m_origin = part.component->object();
    std::set<const ComponentType::Field*> given;
    for (const FieldValue& value : part.values) {
      const ComponentType::Field* field = type.findField(value.name);
      given.insert(field);
      try {
        field->read(*part.component, value, *this);
      } catch (const std::exception& error) {
        // Puts the field's name in front of what went wrong.
        fail("{}: {}", value.name, error.what());
      }
    }
    for (const ComponentType::Field& field : type.fields()) {
      // An id, an attribute or a <Set> counts as given. Included parts are exempt, since their own
      // template has already been through this check.
      if (field.required && !part.isIncluded && !given.contains(&field)) {
        fail("{}::{} is not bound", type.name(), field.name);
      }
    }
  }

  Ref<SceneObject> findObject(std::string_view name) override {
    if (name == ".") return m_origin;
    // At the root there is no parent, and ".." is searched for like any other name.
    if (name == ".." && m_origin->parent()) return m_origin->parent();
    if (name.starts_with('@')) return findHandlerOwner(name.substr(1));
    // Outwards, so that each copy of a repeated or defined element finds its own parts.
    for (Ref<SceneObject> scope = m_origin; scope; scope = scope->parent()) {
      // Closest first: direct children, then deeper ones, then ids, then the scope itself. A
      // component in the second of two rows finds the "icon" of its own row before the search
      // reaches the first.
      if (const auto found = scope->tryFindChild(name)) return found;
      if (const auto found = scope->tryFindDescendant(name)) return found;
      for (const Id& id : m_ids) {
        if (id.name == name && id.object->isChildOf(scope)) return id.object;
      }
      if (scope->name() == name) return scope;
    }
    fail("there is no object \"{}\"", name);
  }

  // A handler named after a pointer's notice is heard by the touched object's own components
  // anyway, and a relay does not send it to them again: it is one of a component above.
  Ref<SceneObject> findHandlerOwner(std::string_view handler) {
    static constexpr std::string_view kNotices[] = {"OnHover", "OnPress", "OnDrag", "OnClick",
                                                    "OnDoubleClick"};
    const bool isNotice = std::ranges::find(kNotices, handler) != std::end(kNotices);
    const Part* part = nearestPart(m_origin, [&](const Part& candidate) {
      // "@OnClick" therefore skips the object that names it, while a handler outside the list may
      // be found right there.
      if (isNotice && candidate.component->object() == m_origin) return false;
      return candidate.component->componentType().findHandler(handler) != nullptr;
    });
    if (!part) fail("no component has a handler \"{}\"", handler);
    return part->component->object();
  }

  Ptr<Asset> findAsset(std::string_view path) override {
    const Ptr<Asset> asset = m_findAsset(path);
    // Turns an empty result into an error, so that a field is not quietly left without its asset.
    if (!asset) fail("there is no asset \"{}\"", path);
    return asset;
  }

  std::string_view resolveColor(std::string_view text) override { return m_skin.color(text); }

  const Skin& m_skin;
  const AssetFinder& m_findAsset;
  std::vector<Part> m_parts;
  std::vector<Id> m_ids;
  std::vector<Ptr<Template>> m_included;
  // The object whose fields are being read.
  Ref<SceneObject> m_origin;
};

}  // namespace

Ptr<Template> buildTemplate(std::string_view xml, std::string_view path, Skin skin,
                            const AssetFinder& findAsset) {
  Element source = Element::parse(xml, path);
  // `skin` is this call's own copy, so declarations in the file do not leak into other templates.
  skin.absorb(source);
  const std::string stem = std::filesystem::path(path).stem();
  // Set before expansion, because a definition's root would otherwise be named after its tag.
  // "ui/button.xml" gives "button".
  if (!source.find("name")) source.set("name", stem);

  Element root = skin.expand(source);
  const Ptr<Template> built = Builder(skin, findAsset).build(root);
  built->set_name(stem);
  return built;
}

}  // namespace engine
