#pragma once

#include "engine/widgets/label.h"
#include "raid/race/gimmick_skill_container.h"
#include "shared/singleton/singleton.h"

#include "engine/anim/animation.h"
class ScriptorBase;
#include "engine/widgets/texture_widget.h"

namespace ui::common {

// One slot of the race's gimmicks: its icon and how many are stacked in it.
class GimmickListItem : public Component {
 public:
  void initialize(int32_t idx);
  // A type past the empty slot's is the empty slot.
  void updateItemIcon(int32_t type);
  void updateItemNum(int32_t stack_num);
  void showSwitch(bool is_show) { object()->setActive(is_show); }
  int32_t _index() const { return m_index; }
  int32_t _gimmick_type() const { return m_gimmick_type; }
  int32_t _stack_num() const { return m_stack_num; }

 private:
  // A press on the slot, and its end: told to the panel that holds it.
  void onMouseOver();
  void onMouseOut();

  Ref<TextureWidget> m_icon;
  Ref<Label> m_num_lbl;
  int32_t m_index = 0;
  int32_t m_gimmick_type = kEmptyGimmickType;
  int32_t m_stack_num = 0;
  COMPONENT(GimmickListItem, Component, BIND(m_icon, m_num_lbl), HANDLERS(onMouseOver, onMouseOut));
};

}  // namespace ui::common

namespace ui::battle {

// The race's gimmick slots on the battle screen. The race's presentation asks whether a slot has
// something to show, and hands the slot to the script that shows it, which changes its icon and
// count at its own moment by two signals.
class TeamRaceReserveGimmick : public TComponentSingleton<TeamRaceReserveGimmick> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_AutoBtn_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_AutoBtn_Out_00";
  static constexpr std::string_view GIMMICK_ITEM_UPDATE_ICON_SIGNAL = "GimmickItemIconSignal";
  static constexpr std::string_view GIMMICK_ITEM_UPDATE_NUM_SIGNAL = "GimmickItemNumSignal";
  static constexpr std::string_view GIMMICK_ITEM_OBJ_VALUE_NAME = "gimmick_item_obj";
  static constexpr std::string_view GIMMICK_ITEM_IDX_VALUE_NAME = "gimmick_item_idx";
  static constexpr std::string_view GIMMICK_ITEM_BASE_GIMMICK_TYPE_VALUE_NAME =
      "gimmick_item_base_gimmick_type";
  static constexpr std::string_view GIMMICK_ITEM_NEXT_GIMMICK_TYPE_VALUE_NAME =
      "gimmick_item_next_gimmick_type";
  static constexpr std::string_view GIMMICK_ITEM_NOW_NUM_VALUE_NAME = "gimmick_item_now_num";
  static constexpr std::string_view GIMMICK_ITEM_NEXT_NUM_VALUE_NAME = "gimmick_item_next_num";
  static constexpr std::string_view GIMMICK_ITEM_MSG_VALUE_NAME = "gimmick_item_msg";
  static constexpr std::string_view GIMMICK_ITEM_PICT_ID_VALUE_NAME = "gimmick_item_pict_id";

  bool DoInitialize();
  void uiInOut(bool is_in, bool is_use);
  void notifyInputStart() { m_is_lock = false; }
  void notifyUserAttack() { m_is_lock = true; }
  // Whether the slot's count differs from what the session's record of that kind says.
  bool checkGimmickPreviewAction(int32_t idx) const;
  bool checkGimmickFixAction(int32_t idx) const;
  bool checkGimmickPhaseAction(int32_t idx) const;
  void notifyGimmickPreview(ScriptorBase& scriptor, int32_t idx);
  void notifyGimmickFix(ScriptorBase& scriptor, int32_t idx);
  void notifyGimmickPhase(ScriptorBase& scriptor, int32_t idx);
  // After a reconnect: the slot as the server says it stands.
  void notifyGimmickComeback(int32_t idx);
  void setCommonGimmick(ScriptorBase& scriptor);
  // The icon's picture of that type in the race's gimmick set; 0 without one.
  static int32_t getPictID(int32_t gimmick_type);
  bool isLocked() const { return m_is_lock; }
  const std::vector<Ref<common::GimmickListItem>>& items() const { return m_item_list; }
  // A press on one of the slots; a long one on a filled slot tells of its gimmick.
  void onMouseOver(const Ref<SceneObject>& obj);
  // The press ends: the slot is let go, and what it told is hidden.
  void onMouseOut();
  void onFrame() override;

 private:
  void showGimmickInfo(int32_t gimmick_type);

  void updateGimmickItemIconSignal(ScriptorBase& scriptor);
  void updateGimmickItemNumSignal(ScriptorBase& scriptor);
  // What every kind tells its script of the slot.
  void setSlotValues(ScriptorBase& scriptor, int32_t idx);

  std::vector<Ref<common::GimmickListItem>> m_item_list;
  Ref<Animation> m_anim;
  Ref<SceneObject> m_body;
  bool m_is_lock = false;
  bool m_is_press = false;
  int32_t m_mouse_over_idx = -1;
  COMPONENT(TeamRaceReserveGimmick, TComponentSingleton<TeamRaceReserveGimmick>,
            BIND(m_item_list, m_anim, m_body));
};

// The team's race points: how far it still has to go.
class TeamRaceBtlInfo : public TComponentSingleton<TeamRaceBtlInfo> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_Turn_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_Turn_Out_00";

  // Below 0 shows 0.
  void setPoint(int32_t point);
  void inout(bool is_in);

 private:
  Ref<Label> m_point_lbl;
  Ref<Animation> m_anim;
  Ref<SceneObject> m_body;
  COMPONENT(TeamRaceBtlInfo, TComponentSingleton<TeamRaceBtlInfo>,
            BIND(m_point_lbl, m_anim, m_body));
};

}  // namespace ui::battle
