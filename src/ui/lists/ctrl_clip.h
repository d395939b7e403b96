#pragma once

#include "engine/widgets/panel.h"
#include "ui/lists/scroll_bar.h"

namespace ui::common {

// Something that can be hit inside a scrolling area. Of the notices with a flag, the item under the
// finger gets true and all the others false.
class CtrlClipItem : public OZMComponent {
 public:
  // Both read back scaled.
  Vec3 size() const { return Vec3(m_size, 0) * transform()->localScale(); }
  void set_size(Vec2 size) { m_size = size; }
  Vec3 hit_size() const { return Vec3(m_hit_size, 0) * transform()->localScale(); }
  void set_hit_size(Vec2 size);
  Vec3 pos() const { return transform()->localPosition(); }
  void set_pos(Vec3 pos) { transform()->set_localPosition(pos); }
  // The centre of a touch area of this size.
  Vec3 calcCenter(Vec2 size) const { return {size * (0.5f - pivotFraction(m_pivot)), 0}; }

  void onCreate() override;
  // Redraws it.
  virtual void update() { updateItem(); }
  virtual void notifyClick(bool /*hit*/) {}
  virtual void notifyMouseOver() {}
  virtual void notifyMouseOut() {}
  virtual void notifyPress(bool /*hit*/) {}
  virtual void notifyRelease(bool /*hit*/) {}
  virtual void notifyDoubleClick(bool /*hit*/) {}
  virtual void notifyScroll() {}
  // False when it cannot draw yet.
  virtual bool updateItem() { return true; }

 protected:
  Vec2 m_size;
  Vec2 m_hit_size;
  Pivot m_pivot = Pivot::Center;
  Ref<BoxCollider> m_boxcolider;

 private:
  // Its object, which carries its place; measuring and placing ask for it often.
  const Ref<SceneObject>& transform() const {
    if (!m_transform) m_transform = object();
    return m_transform;
  }

  mutable Ref<SceneObject> m_transform;
  COMPONENT(CtrlClipItem, OZMComponent, BIND(m_size, m_hit_size, m_pivot),
            BIND_OPTIONAL(m_boxcolider));
};

// An item that a list moves from index to index. It redraws only when its index changes.
class IndexedItem : public CtrlClipItem {
 public:
  int32_t index() const { return m_index; }
  void set_index(int32_t index) { m_index = index; }

  void update() override {
    if (updateItem()) m_old_index = m_index;
  }
  void notifyScroll() override {
    if (m_index != m_old_index) update();
  }

 protected:
  int32_t m_index = 0;
  int32_t m_old_index = -1;
};

// A clipped area whose content scrolls by touch. Its origin is the view's top left corner; later
// content is at negative x and positive y of the scroll position.
class CtrlClip : public OZMComponent {
 public:
  NAMED_ENUM(SCROLL, int32_t, NONE, H, V, HV);
  NAMED_ENUM(CLIP, int32_t, NONE, HARD, ALPHA, SOFT);

  static constexpr std::string_view CONNECT_OBJ_NAME = "Connect";
  // The share of the remaining way that a gliding step covers.
  static constexpr float MOVE_SCALE = 0.15f;
  static constexpr float DECAY_SCALE = 0.9f;
  // A step whose squared length is not above this ends a motion.
  static constexpr float MOVE_ZEROLINE = 1.0f;

  // A kind of item that the touch steps look for: whether an item is one.
  using ItemType = bool (*)(const CtrlClipItem& item);
  template <class T>
  static ItemType itemType() {
    return [](const CtrlClipItem& item) { return isItemOf<T>(&item); };
  }

  bool initialize();

  SCROLL scroll() const { return m_scroll; }
  void set_scroll(SCROLL scroll);
  CLIP clip() const { return m_clip; }
  void set_clip(CLIP clip);
  Vec2 clipSoftness() const { return m_clipSoftness; }
  void set_clipSoftness(Vec2 softness);
  Vec2 size() const { return m_size; }
  Vec2 range() const { return m_range; }
  Vec2 item_range() const { return m_item_range; }
  Ref<BoxCollider> boxcollider() const { return m_boxcollider; }
  Ref<Panel> panel() const { return m_panel; }
  Ref<ScrollBar> scrollbar() const { return m_scrollbar; }
  const std::vector<Ref<CtrlClipItem>>& items() const { return m_items; }

  bool isScroll() const { return m_scroll != SCROLL::NONE; }
  bool isScrollH() const { return m_scroll == SCROLL::H || m_scroll == SCROLL::HV; }
  bool isScrollV() const { return m_scroll == SCROLL::V || m_scroll == SCROLL::HV; }
  bool isScrollStop() const;
  bool isScrollEnd() const;
  // For an area whose release will never arrive.
  void disablePressFlag() { m_is_press = false; }

  void setChild(Ref<SceneObject> child);
  Ref<SceneObject> findChild(std::string_view name);

  // Glides there.
  virtual void setTarget(Vec3 target, bool is_clamp) { setTarget(target, is_clamp, true); }
  // Glides there, or jumps when `is_scroll` is false.
  virtual void setTarget(Vec3 target, bool is_clamp, bool is_scroll);
  // What the touches over the area are sent to: each hands the touch to the items.
  virtual void onClick() { onClick(itemType<CtrlClipItem>()); }
  virtual void onMouseOver() { onMouseOver(itemType<CtrlClipItem>()); }
  virtual void onMouseOut() { onMouseOut(itemType<CtrlClipItem>()); }
  virtual void onPress() { onPress(itemType<CtrlClipItem>()); }
  virtual void onRelease() { onRelease(itemType<CtrlClipItem>()); }
  virtual void onDoubleClick() { onDoubleClick(itemType<CtrlClipItem>()); }
  virtual void notifyScrollBarEventFunc(Ref<ScrollBar> scrollbar);
  virtual Vec3 getScrollPos() const;
  virtual void setScrollPos(Vec3 pos);
  // The scroll position counted from the far end on the axis that the scroll bar serves; as it is
  // without a scroll bar.
  Vec3 mirroredScrollPos() const;
  virtual void updateTargetPress();
  virtual void updateTarget();
  virtual void updateScrollBar();
  virtual void updateScroll();
  virtual void runScroll();
  virtual void applyScroll();
  // Measures the content; call it after changing that.
  virtual void calcLength();

  // The item of that type under a screen point.
  virtual Ref<CtrlClipItem> findItem(Vec2 pos, ItemType type);
  // The touch handed to the items of a type. A drag is never a click.
  virtual void onClick(ItemType type);
  virtual void onMouseOver(ItemType type);
  virtual void onMouseOut(ItemType type);
  virtual void onPress(ItemType type);
  virtual void onRelease(ItemType type);
  virtual void onDoubleClick(ItemType type);

  void onCreate() override { initialize(); }
  void onFrame() override;

 protected:
  template <class T>
  static bool isItemOf(const CtrlClipItem* item) {
    return dynamic_cast<const T*>(item) != nullptr;
  }

  virtual bool _initialize();

  void jumpToTarget();
  // Nothing when the rest of the way is too short for a step.
  std::optional<Vec3> glideStep() const;
  bool isThumbHeld() const;
  // The far edges of `m_items`.
  Vec2 measureItems() const;
  // Takes the content's extent for the range, the length and the scroll bar.
  void setExtent(Vec2 extent);
  void fitScrollBar(Vec2 range, Vec2 page);
  // Only once `is_load_atlas`, the flag of the list that asks.
  void updateAllItems(bool is_load_atlas);
  // An active copy among the content.
  Ref<SceneObject> cloneItem(Ref<CtrlClipItem> original);
  static void discardItem(Ref<CtrlClipItem> item);
  // Sets the list's own `is_load_atlas` and calls back, at once unless an `AtlasSettings` above is
  // loading.
  void awaitAtlases(bool& is_load_atlas, Action build);
  // A press of the area begins, and ends with the glide of a flick; the items are not told.
  void beginPress();
  void endPress();

  bool m_initialized = false;
  bool m_collider_disable = false;
  SCROLL m_scroll = SCROLL::NONE;
  Ref<ScrollBar> m_scrollbar;
  bool m_is_always_scroll = true;
  CLIP m_clip = CLIP::NONE;
  Vec2 m_clipSoftness{40, 40};
  bool m_clip_omit = false;
  Vec2 m_size;
  bool m_full_height = false;
  float m_full_height_offset = 0;
  Ref<SceneObject> m_connect_obj;
  Vec3 m_target;
  Vec2 m_range;
  // How far the content can scroll.
  Vec2 m_length;
  Vec2 m_item_range;
  Ref<BoxCollider> m_boxcollider;
  Ref<Panel> m_panel;
  std::vector<Ref<CtrlClipItem>> m_items;
  bool m_is_press = false;
  bool m_is_skip = false;
  // The longest gliding step; zero is no limit.
  float m_speed_limit = 0;

 private:
  void stretchToScreenBottom();
  void gatherContent();
  void listenToTouches();
  void setUpPanel();
  Ref<SceneObject> objectAt(Vec2 screen_pos);
  // Where the touch being handed on is, or was let go.
  static Vec2 touchPos();
  bool isInClickRect() const;
  Ref<CtrlClipItem> touchedItem(ItemType type) { return findItem(touchPos(), type); }
  // The item under the touch is told first, with true; then the others of its type, with false.
  void notifyItems(ItemType type, void (CtrlClipItem::*notice)(bool));

  Vec2 m_press_pos;
  COMPONENT(CtrlClip, OZMComponent, BIND_OPTIONAL(m_scrollbar),
            BIND(m_collider_disable, m_scroll, m_is_always_scroll, m_clip, m_clipSoftness,
                 m_clip_omit, m_size, m_full_height, m_full_height_offset, m_speed_limit),
            HANDLER_OF(onClick, void), HANDLER_OF(onMouseOver, void), HANDLER_OF(onMouseOut, void),
            HANDLER_OF(onPress, void), HANDLER_OF(onRelease, void),
            HANDLER_OF(onDoubleClick, void));
};

}  // namespace ui::common
