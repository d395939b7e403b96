#pragma once

#include "engine/widgets/pivot.h"
#include "shared/singleton/ozm_component.h"
#include "ui/tween/lerp.h"

class UVAnimator2;

namespace ui::common {

// A gauge that shows its value by scaling its own object, which the template gives its full size.
class BarBase : public OZMComponent {
 public:
  // It fills from the left (H) or the right (RH), and from the top (V) or the bottom (RV).
  NAMED_ENUM(DIR, int32_t, H, V, RH, RV, HV, RHV, HRV, RHRV);

  bool initialize();
  bool initialized() const { return m_initialized; }

  double val() const { return m_val; }
  double min() const { return m_min; }
  double max() const { return m_max; }
  double range() const { return m_max - m_min; }
  // As it was last drawn, from 0 to 1.
  float per() const { return m_per; }

  void setRange(double min, double max);
  void setValue(double val);
  void setLength(Vec3 length);
  void setDir(DIR dir);
  virtual void calcBar();

  bool isDirH() const { return m_dir == DIR::H || m_dir == DIR::HV || m_dir == DIR::HRV; }
  bool isDirRH() const { return m_dir == DIR::RH || m_dir == DIR::RHV || m_dir == DIR::RHRV; }
  bool isDirV() const { return m_dir == DIR::V || m_dir == DIR::HV || m_dir == DIR::RHV; }
  bool isDirRV() const { return m_dir == DIR::RV || m_dir == DIR::HRV || m_dir == DIR::RHRV; }

  void onFirstFrame() override { initialize(); }
  void onFrame() override;
  void onCloned(const Component& original) override;

 protected:
  virtual bool _initialize();
  // What is filled of a box whose y counts from the top.
  Rect filledPart(Rect whole) const;

 private:
  DIR m_dir = DIR::H;
  double m_val = 0;
  double m_min = 0;
  double m_max = 100;
  bool m_initialized = false;
  Pivot m_pivot = Pivot::TopLeft;
  // Its position and scale when it is full.
  Vec3 m_o;
  Vec3 m_length{1, 1, 1};
  float m_per = 0;
  COMPONENT(BarBase, OZMComponent, BIND(m_dir, m_val, m_min, m_max));
};

// A bar whose sprite is cut, not squeezed.
class SpriteBar : public BarBase {
 public:
  void SetAutoInit(bool b) { m_auto_init = b; }
  void calcBar() override;
  void onFirstFrame() override;

 protected:
  bool _initialize() override;

 private:
  Ref<UVAnimator2> m_uv_animator;
  // The whole pictures, in the atlas's order.
  std::vector<Rect> m_sprite_outer_list;
  bool m_auto_init = true;
  COMPONENT(SpriteBar, BarBase, BIND(m_auto_init));
};

// A bar whose value moves over time.
class LerpBar : public BarBase {
 public:
  Lerp lerp() const { return m_lerp; }
  void initLerp(float s, float e, float t, float ct = 0, Lerp::MODE mode = Lerp::MODE::ONCE);
  void resetLerp();

  void onFrame() override;

 protected:
  // Being made ready starts the bar still, unless it has been given a movement already: a window
  // may fill its gauge before the gauge is first shown.
  bool _initialize() override;

  Lerp m_lerp;

 private:
  bool m_lerp_given = false;
  COMPONENT(LerpBar, BarBase);
};

}  // namespace ui::common
