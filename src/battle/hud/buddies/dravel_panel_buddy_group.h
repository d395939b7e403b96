#pragma once

#include "battle/state/member_data.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "rules/battle_enums.h"
#include "rules/rules_enums.h"
#include "shared/singleton/ozm_component.h"
#include "ui/gauges/bar_base.h"
#include "ui/tween/lerp.h"

namespace ui::battle {

// The burst gauge of a commander's panel and its buddy form. While the gauge fills the panel keeps
// the commander's own frame and job; in a burst it wears the buddy's, and the gauge counts down in
// laps of its own colours; a break shows a cracked bar with a looping effect.
class DravelPanelBuddyGroup : public OZMComponent {
 public:
  NAMED_ENUM(Type, int32_t, Normal, Transformable, AfterTransformation);

  static constexpr std::string_view BURST_GAUGE_START02_FX_NAME = "ef_Btl_2D_TranceGaugeStart02";
  static constexpr std::string_view BURST_GAUGE_BREAK_FX_NAME = "ef_Btl_2D_TranceGaugeBreak";
  static constexpr std::string_view DRAVEL_ICON_BURST_FX_NAME = "ef_Btl_TranceDravelMark{0:d2}";
  static constexpr float BURST_GAUGE_ANIM_TIME = 0.3f;

  struct BuddyChangeUIGroup {
    Ref<Sprite> jobIcon;
    Ref<Sprite> hpBase;
    Ref<Sprite> hpCover;
    Ref<Label> burstGaugeLabel;
    Ref<ui::common::BarBase> beforeBurstBar;
    Ref<ui::common::BarBase> afterBurstBar;
    Ref<Sprite> dmyBurstBar;
    Ref<Sprite> breakBurstBar;
    Ref<Sprite> burstBarBase;
    Ref<Sprite> burstBarCover;
    Ref<Sprite> hpBaseBuddy;
    Ref<Sprite> hpCoverBuddy;
    Ref<Sprite> jobIconBuddy;
    Ref<Sprite> faceBaseBuddy;
    std::string BurstGaugeSpriteFormat;
    Ref<Sprite> emblem;
    Ref<Sprite> burstEmblem;
    Type type = Type::Normal;

    void SetType(Type type_);
    FIELDS(jobIcon, hpBase, hpCover, burstGaugeLabel, beforeBurstBar, afterBurstBar, dmyBurstBar,
           breakBurstBar, burstBarBase, burstBarCover, hpBaseBuddy, hpCoverBuddy, jobIconBuddy,
           faceBaseBuddy, BurstGaugeSpriteFormat, emblem, burstEmblem);
  };

  bool initialize(BATTLE5_MEMBER_TYPE member_type);
  Type type() const { return m_buddy_ui_grp.type; }
  BATTLE5_MEMBER_TYPE _member_type() const { return m_member_type; }
  const BuddyChangeUIGroup& ui_group() const { return m_buddy_ui_grp; }

  virtual void SetBuddy();
  virtual void changeBurstGaugeState(const ::battle::MemberData& memberdata);
  virtual void setBurstGauge(int64_t burst, bool lerp);
  void SetJobIcon(bool isBurst);
  // The gauge as the bars show it at this moment.
  double shownGauge() const { return m_burstbar_lerp.getValue(); }
  Ref<SceneObject> loop_fx() const { return m_burstgauge_loopfx; }
  Ref<SceneObject> dravel_icon_fx() const { return m_dravel_icon_fx; }

  void onFrame() override;
  void onDestroyed() override;

 private:
  Ptr<::battle::MemberData> member() const;
  void updateBurstGauge(int64_t val);
  void updateBurstPerText(int64_t burst, USER_BURST_GAUGE_STATE state);
  void updateBurstGaugeLoopFx(const ::battle::MemberData::Dravel& dravel_data);
  void updateBurstGaugeMaxFx(int64_t burst);
  void UpdateDravelIconFx(const ::battle::MemberData& memberdata);
  // Scaled and placed a little in front of `over`.
  void place(const Ref<SceneObject>& fx, const Ref<Sprite>& over) const;

  BuddyChangeUIGroup m_buddy_ui_grp;
  Ref<SceneObject> m_fx_base_obj;
  Vec3 m_burst_gauge_fx_scale{1, 1, 1};
  Vec3 m_burst_gauge_fx_offset{};
  Color m_guage_normal_num_base_color = kWhite;
  Color m_guage_normal_num_outline_color = kBlack;
  Color m_guage_break_num_base_color{1, 0, 0, 1};
  Color m_guage_break_num_outline_color = kWhite;
  Lerp m_burstbar_lerp;
  std::string m_burstbar_spritename_fmt = "{0:d2}";
  Ref<SceneObject> m_burstgauge_loopfx;
  USER_BURST_GAUGE_STATE m_burstgauge_fx_state = USER_BURST_GAUGE_STATE::NONE;
  Ref<SceneObject> m_dravel_icon_fx;
  // The gauge has flashed for being full, and does not again until it has been below full.
  bool m_is_max_fx_played = false;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;

  COMPONENT(DravelPanelBuddyGroup, OZMComponent, BIND(m_buddy_ui_grp),
            BIND_OPTIONAL(m_fx_base_obj, m_burst_gauge_fx_scale, m_burst_gauge_fx_offset,
                          m_guage_normal_num_base_color, m_guage_normal_num_outline_color,
                          m_guage_break_num_base_color, m_guage_break_num_outline_color));
};

}  // namespace ui::battle
