/*
 * Declares the light of a route and the stage icon of the area map. The icon's owner passes in a
 * stage record, then sets its tint and its looping animation, and learns of clicks through a
 * public event that carries the stage id.
 */
#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/quest/stage_quest.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"

namespace ui::common {

// One light of a route: "Stage_Light".
class RouteItem : public OZMComponent {
 public:
  // A new light starts unlit, with only its base showing.
  void onCreate() override { setEnable(false); }
  void setEnable(bool is_enable);
  Ref<SceneObject> _front_icon() const { return m_front_icon; }

 private:
  Ref<SceneObject> m_base_icon;
  Ref<SceneObject> m_front_icon;
  COMPONENT(RouteItem, OZMComponent, BIND(m_base_icon, m_front_icon));
};

// A stage on the area map, with its boss and its state: "Stage/StageIcon".
class StageIcon : public OZMComponent {
 public:
  Event<int32_t> onClickIconFunc;

  void setInfo(const proto::StageQuestObject& info);
  // Uses the record of the last setInfo, so it has to be called again after a new one.
  void calcIconColor(bool is_challenge);
  void setScaleLoopAnim(bool is_play);
  // Applies the last requested state again; until there is a request, that is stopped.
  void setScaleLoopAnim() { setScaleLoopAnim(m_scale_loop_anim); }
  // Refers to the stored record, which the next setInfo overwrites.
  const proto::StageQuestObject& info() const { return m_info; }

 private:
  void _setInfo(const proto::StageQuestObject& info);
  void onClickIcon();

  Ref<TextureWidget> m_picture;
  Ref<SceneObject> m_stage_icon;
  Ref<NumberTipSpriteLong> m_stage_no;
  Ref<SceneObject> m_boss_icon;
  Ref<SceneObject> m_extra_icon;
  Ref<SceneObject> m_surrender_icon;
  Ref<SceneObject> m_drop_up_icon;
  Ref<SceneObject> m_chance_time_icon;
  Ref<SceneObject> m_suppression_bar_root;
  Ref<BarBase> m_suppression_bar;
  // Bound as optional, so each use tests it first.
  Ref<Label> m_suppression_par_label;
  Ref<Animation> m_icon_animation;
  Ref<Animation> m_ct_loop_animation;
  Ref<Animation> m_du_loop_animation;
  Color m_normal_color{1, 1, 1, 1};
  // Half brightness at full opacity, for cleared stages and for those that calcIconColor is told
  // are no challenge.
  Color m_surrender_color{0.5f, 0.5f, 0.5f, 1};
  proto::StageQuestObject m_info;
  int32_t m_size = 20;
  // Picture of the group's first boss, or 0 when there is none.
  int32_t m_pict_id = 0;
  bool m_scale_loop_anim = false;
  COMPONENT(StageIcon, OZMComponent,
            BIND(m_picture, m_stage_icon, m_stage_no, m_boss_icon, m_extra_icon, m_surrender_icon,
                 m_drop_up_icon, m_chance_time_icon, m_suppression_bar_root, m_suppression_bar,
                 m_icon_animation, m_ct_loop_animation, m_du_loop_animation),
            BIND_OPTIONAL(m_suppression_par_label), HANDLERS(onClickIcon));
};

}  // namespace ui::common
