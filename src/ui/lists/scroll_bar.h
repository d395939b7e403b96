#pragma once

#include "engine/input/box_collider.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// The knob of a bar: a widget with its pivot at the track's start. While it is held it follows the
// finger, and its owner puts it back onto the track.
class Thumb : public OZMComponent {
 public:
  NAMED_ENUM(DIR, int32_t, H, V);
  using notifyThumbEventFunc = Callback<void(Ref<Thumb>)>;

  bool initialize(DIR dir);
  void setNotifyEventFunc(notifyThumbEventFunc move_func) { m_move_func = move_func; }
  bool isValid() const { return m_initialized; }
  bool isDirH() const { return m_dir == DIR::H; }
  bool isDirV() const { return m_dir == DIR::V; }
  bool is_press() const { return m_is_press; }

  virtual void onPress() { m_is_press = true; }
  virtual void onRelease() { m_is_press = false; }

  void resetPos();
  void setPos(float position);
  void setPos(Vec2 size, float per) { setPos(isDirH() ? size.x * per : -size.y * per); }
  // The distance along the track.
  float getPos() const;
  void calcSize(Vec2 size, float range, float page);

  void onFrame() override;
  // A release that comes while the knob is hidden never reaches it.
  void onDisabled() override { m_is_press = false; }

 private:
  bool m_initialized = false;
  // The parts of the knob before and after its moving length.
  float m_fixed_top = 0;
  float m_fixed_bottom = 0;
  DIR m_dir = DIR::H;
  Vec3 m_o;
  bool m_is_press = false;
  Ref<BoxCollider> m_collider;
  notifyThumbEventFunc m_move_func;
  COMPONENT(Thumb, OZMComponent, BIND(m_fixed_top, m_fixed_bottom), BIND_OPTIONAL(m_collider),
            HANDLERS(onPress, onRelease));
};

// The steps that a scroll bar and a slider share: a value within a range, shown and changed by the
// first `Thumb` below it. A vertical track runs downwards from its origin. Each bar declares its
// own fields.
template <class Bar>
class ThumbTrack {
 public:
  using DIR = Thumb::DIR;

  bool isInitialized() const { return bar().m_initialized; }
  bool isValid() const { return bar().m_initialized && bar().m_thumb && bar().m_thumb->isValid(); }
  bool isDirH() const { return bar().m_dir == DIR::H; }
  bool isDirV() const { return bar().m_dir == DIR::V; }
  Ref<Thumb> thumb() const { return bar().m_thumb; }

  Vec2 size() const { return bar().m_size; }
  float min() const { return bar().m_min; }
  float max() const { return bar().m_max; }
  float val() const { return bar().m_val; }
  float range() const { return bar().m_max - bar().m_min; }
  float per() const { return range() == 0 ? 0 : (bar().m_val - bar().m_min) / range(); }

  void setSize(Vec2 size) {
    bar().m_size = glm::max(size, Vec2());
    calcThumb(false);
  }
  void setRange(float min, float max, bool notify) {
    bar().m_min = min;
    bar().m_max = std::max(min, max);
    bar().fitToRange(notify);
  }
  void setValue(float val, bool notify) {
    bar().m_val = clampTo(val, bar().m_min, bar().highestValue());
    calcThumb(notify);
  }
  void calcThumb(bool notify) {
    if (thumb() && thumb()->isValid()) thumb()->setPos(size(), per());
    if (notify) bar().m_func(&bar());
  }

 protected:
  // Repeats its steps at every call.
  bool initialize() {
    bar().m_thumb = bar().template getComponentInChildren<Thumb>(Search::All);
    // A bar without a knob keeps its values and shows nothing.
    if (thumb()) {
      thumb()->initialize(bar().m_dir);
      thumb()->setNotifyEventFunc(
          bind(&bar(), [this](Ref<Thumb> knob) { notifyThumbEventFunc(knob); }));
    }
    setRange(bar().m_min, bar().m_max, false);
    bar().m_initialized = true;
    return true;
  }

  // The knob's move listener: its offset along the track becomes the value.
  void notifyThumbEventFunc(Ref<Thumb> knob) {
    if (!isValid() || knob != thumb()) return;
    const float length = isDirH() ? size().x : size().y;
    setValue(min() + (length == 0 ? 0 : knob->getPos() / length * range()), true);
  }

 private:
  Bar& bar() { return static_cast<Bar&>(*this); }
  const Bar& bar() const { return static_cast<const Bar&>(*this); }
};

// The bar of a scrolling area: its knob's length shows the visible page's share of the range.
class ScrollBar : public OZMComponent, public ThumbTrack<ScrollBar> {
 public:
  using notifyScrollBarEventFunc = Callback<void(Ref<ScrollBar>)>;

  void setNotifyEventFunc(notifyScrollBarEventFunc func) { m_func = func; }

  float page() const { return m_page; }
  float scroll_range() const { return range() - m_page; }
  void setPage(float page, bool notify);
  // The track's picture grows too.
  void addSize(Vec2 growth);

  // Only once.
  bool initialize() { return isInitialized() || ThumbTrack::initialize(); }
  void onFirstFrame() override { initialize(); }

 private:
  friend ThumbTrack;
  float highestValue() const { return m_max - m_page; }
  void fitToRange(bool notify) { setPage(m_page, notify); }

  bool m_initialized = false;
  Vec2 m_size;
  DIR m_dir = DIR::H;
  float m_min = 0;
  float m_max = 0;
  float m_page = 0;
  Ref<Sprite> m_scroll_base;
  float m_val = 0;
  Ref<Thumb> m_thumb;
  notifyScrollBarEventFunc m_func;
  COMPONENT(ScrollBar, OZMComponent, BIND(m_size, m_dir, m_min, m_max, m_page, m_val),
            BIND_OPTIONAL(m_scroll_base));
};

// A knob of fixed length over a range of values.
class Slider : public OZMComponent, public ThumbTrack<Slider> {
 public:
  using notifySliderEventFunc = Callback<void(Ref<Slider>)>;

  void setNotifyEventFunc(notifySliderEventFunc func) { m_func = func; }

  using ThumbTrack::initialize;
  void onCreate() override { initialize(); }

 private:
  friend ThumbTrack;
  float highestValue() const { return m_max; }
  void fitToRange(bool notify) { setValue(m_val, notify); }

  bool m_initialized = false;
  Vec2 m_size;
  DIR m_dir = DIR::H;
  float m_min = 0;
  float m_max = 0;
  float m_val = 0;
  Ref<Thumb> m_thumb;
  notifySliderEventFunc m_func;
  COMPONENT(Slider, OZMComponent, BIND(m_size, m_dir, m_min, m_max, m_val));
};

}  // namespace ui::common
