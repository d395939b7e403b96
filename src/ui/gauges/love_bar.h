#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"

class SoundData2D;

namespace ui::common {

// A card's love gauge, in percent. With a maximum of 1 it fills once for every percent.
class LoveBar : public LerpBar {
 public:
  static constexpr float TIME_COUNTUP = 0.5f;

  // Stands there at once.
  void setLovePer(float per) {
    initLerp(per, per, 0);
    _setLovePer(per);
  }
  void setCountUp(float s, float e);
  void skip();
  bool isCountUp() const { return !m_lerp.isEnd(); }
  bool is1PerGauge() const { return max() == 1; }

  void onFrame() override;
  void onDestroyed() override;

 private:
  void _setLovePer(float per);
  // One sound for all love bars: it starts with the first bar that counts and stops when the last
  // one has ended or is gone.
  void playCountUpSE(bool is_play);

  // This bar's hold on the count-up sound, the sound now playing and the count of bars holding it.
  Ptr<SoundData2D> m_countup_se_data;
  static inline Ptr<SoundData2D> ms_countup_se_data;
  static inline int32_t ms_countup_se_cnt = 0;
  COMPONENT(LoveBar, LerpBar);
};

// A love gauge with its percentage, which gives way to a MAX icon at 100.
class LoveSet : public OZMComponent {
 public:
  // Once.
  void initialize();
  void setLovePer(float per);
  void setCountUp(float s, float e);
  void skip();
  // Shows the percentage through this text.
  void setStrSetting(bool enable, StrTable::MAIN_ID main_id, int32_t sub_id, int32_t str_id);
  bool isAnimEnd() const { return !m_love_gauge || !m_love_gauge->isCountUp(); }
  float getLovePer() const { return m_love_gauge ? m_love_gauge->lerp().getValue() : 0; }

  void onCreate() override { initialize(); }
  void onFrame() override;

 private:
  struct STR_SETTING {
    bool enable = false;
    StrTable::MAIN_ID main_id{};
    int32_t sub_id = 0;
    int32_t str_id = 0;
  };

  void _setLovePer(float per);

  Ref<Label> m_loveper_lbl;
  Ref<SceneObject> m_loveper_unit;
  Ref<Sprite> m_lovemax_icon;
  Ref<LoveBar> m_love_gauge;
  bool m_initalized = false;
  STR_SETTING m_str_setting;
  COMPONENT(LoveSet, OZMComponent, BIND(m_loveper_lbl, m_lovemax_icon),
            BIND_OPTIONAL(m_loveper_unit, m_love_gauge));
};

}  // namespace ui::common
