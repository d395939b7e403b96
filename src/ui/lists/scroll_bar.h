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

// A value within a range, shown and changed by the first `Thumb` below it. A vertical track runs
// downwards from its origin.
class ThumbTrack : public OZMComponent {
 public:
  using DIR = Thumb::DIR;

  // Repeats its steps at every call.
  bool initialize();
  bool isInitialized() const { return m_initialized; }
  bool isValid() const { return m_initialized && m_thumb && m_thumb->isValid(); }
  bool isDirH() const { return m_dir == DIR::H; }
  bool isDirV() const { return m_dir == DIR::V; }
  Ref<Thumb> thumb() const { return m_thumb; }

  Vec2 size() const { return m_size; }
  float min() const { return m_min; }
  float max() const { return m_max; }
  float val() const { return m_val; }
  float range() const { return m_max - m_min; }
  float per() const { return range() == 0 ? 0 : (m_val - m_min) / range(); }

  void setSize(Vec2 size);
  void setRange(float min, float max, bool notify);
  void setValue(float val, bool notify);
  void calcThumb(bool notify);

 protected:
  virtual float highestValue() const { return m_max; }
  virtual void fitToRange(bool notify) { setValue(m_val, notify); }
  virtual void notifyListener() = 0;

 private:
  void notifyThumbEventFunc(Ref<Thumb> thumb);

  bool m_initialized = false;
  Vec2 m_size;
  DIR m_dir = DIR::H;
  float m_min = 0;
  float m_max = 0;
  float m_val = 0;
  Ref<Thumb> m_thumb;
  COMPONENT(ThumbTrack, OZMComponent, BIND(m_size, m_dir, m_min, m_max, m_val));
};

// The bar of a scrolling area: its knob's length shows the visible page's share of the range.
class ScrollBar : public ThumbTrack {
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
  float highestValue() const override { return max() - m_page; }
  void fitToRange(bool notify) override { setPage(m_page, notify); }
  void notifyListener() override { m_func(this); }

  float m_page = 0;
  Ref<Sprite> m_scroll_base;
  notifyScrollBarEventFunc m_func;
  COMPONENT(ScrollBar, ThumbTrack, BIND(m_page), BIND_OPTIONAL(m_scroll_base));
};

// A knob of fixed length over a range of values.
class Slider : public ThumbTrack {
 public:
  using notifySliderEventFunc = Callback<void(Ref<Slider>)>;

  void setNotifyEventFunc(notifySliderEventFunc func) { m_func = func; }

  void onCreate() override { initialize(); }

 private:
  void notifyListener() override { m_func(this); }

  notifySliderEventFunc m_func;
  COMPONENT(Slider, ThumbTrack);
};

}  // namespace ui::common
