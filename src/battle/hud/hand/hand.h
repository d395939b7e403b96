#pragma once

#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand_display.h"
#include "battle/state/hands_data.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "rules/battle_enums.h"
#include "ui/factory/group.h"
#include "ui/gauges/number_tip_sprite.h"

namespace ui::battle {

class HandSlot;

// One card of the player's hand row: the entry of the hand data that its slot points at, drawn
// with a battle card icon, with its dimming, state effects and their turns, the sphere's
// requirement and its up or down position. A tap asks the hand slot set to choose or cancel it.
class Hand : public OZMComponent {
 public:
  static constexpr std::string_view UP_ANIM_NAME = "Card40_All_UP_00";
  static constexpr std::string_view DOWN_ANIM_NAME = "Card40_All_Down_00";
  static constexpr std::string_view CARDPLAY_FX_NAME = "ef_Btl_2D_CardChoice_01";
  static constexpr std::string_view STATE_SEAL_FX_NAME = "ef_Btl_2D_SealCard00";
  static constexpr std::string_view STATE_TRAP_FX_NAME = "ef_Btl_2D_TrapCard00";
  static constexpr std::string_view STATE_BURST_FX_NAME = "ef_Btl_TranceAbilityLoop00";
  static constexpr std::string_view HANDSLOTSTATE_DARKNESS_FX_NAME = "ef_Btl_2D_DarknessHand00";
  static constexpr std::string_view TARGET00_FX_NAME = "ef_Btl_Target_03";
  static constexpr std::string_view NUM_FX_NAME_FMT = "ef_Btl_CardNumber{0:d2}";

  // The turns left of the card's states.
  struct TURNCOUNTER_GROUP {
    Ref<SceneObject> obj;
    Ref<ui::common::NumberTipSpriteLong> num;
    FIELDS(obj, num);
  };
  // When a sphere may be used.
  struct SPHEREREQUIREMENT_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    FIELDS(obj, lbl);
  };
  // The mark of a card that the commander's recorded play log plays.
  struct PLAYLOG_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> icon;
    FIELDS(obj, icon);
  };

  bool initialize(Ref<HandSlot> parentslot);
  void release();
  void set(const ::battle::HandsData::Slot& handslot, bool summon_mode);
  void change(const ::battle::HandsData::Slot& handslot, bool summon_mode);
  void clear();
  void update();
  void updateCostOver();
  void updateDecide();
  void updateTarget();
  void updateCannotSummons();
  void updatePlaylog();
  void updateSelect();
  void updateState();
  void updateTurnCounter();
  void updateFilter();
  // The state is not used: the filter follows the card alone.
  void updateFilter(::battle::TARGET_STATE) { updateFilter(); }
  void playPosAnim(bool is_up, bool is_skip);
  void decide();
  void cancel();
  void cardplay();
  void setLock(bool b) { m_is_lock = b; }
  void setTarget(::battle::TARGET_STATE state, const SkillCsvData* skill);
  void setTarget(::battle::TARGET_STATE state, bool is_target);
  // A tap on the mark calls `function_name` on the card.
  void setTarget(::battle::TARGET_STATE state, bool is_target, std::string_view function_name);
  void enableTarget(::battle::TARGET_STATE, bool is_target);
  bool checkTarget(const SkillCsvData* skill) const;
  void notifyUpdateTarget();
  void onClickTarget();
  void showSkillInfo(bool is_show);
  // Fetches the parameters of every skill that the panels can show, then calls back.
  void CacheSkillParameter(Action callback);
  void onMouseOver();
  void onMouseOut();
  void onClick();

  bool isEmpty() const { return !isCard() && !isSphr(); }
  bool isCard() const { return m_card_type != BATTLE5_CARD_TYPE::NONE; }
  bool isSphr() const { return m_sphr_slot != BATTLE5_SPHR_SLOT::NONE; }
  bool isLock() const { return m_is_lock; }
  bool isTarget() const { return m_is_target; }
  bool isAnimEnd() const;
  bool isGrailSphr() const;
  bool isFiltered() const;
  const TURNCOUNTER_GROUP& turncounter_grp() const { return m_turncounter_grp; }
  const SPHEREREQUIREMENT_GROUP& sphererequirement_grp() const { return m_sphererequirement_grp; }
  const PLAYLOG_GROUP& playlog_grp() const { return m_playlog_grp; }
  Ref<ui::common::BattleCardIcon> icon() const { return m_icon; }
  const Ptr<const CardCsvData>& card_data() const { return m_icon->data(); }
  const Ptr<proto::CardInfo>& card_info() const { return m_icon->info(); }
  BATTLE5_CARD_TYPE card_type() const { return m_card_type; }
  BATTLE5_SPHR_SLOT sphr_slot() const { return m_sphr_slot; }
  ::battle::TARGET_STATE target_state() const { return m_target_state; }
  // The entry of the hand data that it shows, or nothing.
  ::battle::HandsData::Slot entry() const;
  // The entry whose states it shows: the sphere's when it has a sphere slot, else `entry()`.
  ::battle::HandsData::Slot stateEntry() const;

  void onFrame() override;
  void onDestroyed() override;

 private:
  void showStateFx(int32_t row, int32_t state, std::string_view name, bool on);
  void endLoop(Ref<SceneObject>& fx);
  void destroyMarks();
  int32_t displayRow() const;
  // The icon's own animation, which lifts the card.
  Ref<Animation> iconAnim() const;

  Ref<ui::common::BattleCardIcon> m_icon;
  Ref<SceneObject> m_skillinfolink_obj;
  TURNCOUNTER_GROUP m_turncounter_grp;
  SPHEREREQUIREMENT_GROUP m_sphererequirement_grp;
  PLAYLOG_GROUP m_playlog_grp;
  Ref<Sprite> m_filter;

  Ref<HandSlot> m_parentslot;
  BATTLE5_CARD_TYPE m_card_type = BATTLE5_CARD_TYPE::NONE;
  BATTLE5_SPHR_SLOT m_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  bool m_update_skillinfo = false;
  bool m_is_lock = true;
  std::array<std::array<Ref<SceneObject>, 3>, 3> m_state_fxs{};
  std::array<Ref<SceneObject>, 3> m_handslotstate_fxs{};
  ::battle::TARGET_STATE m_target_state = ::battle::TARGET_STATE::OFF;
  Ref<SceneObject> m_target_fx;
  Ref<SceneObject> m_num_fx;
  bool m_is_target = false;
  bool m_summon_mode = false;
  // The press showed the skill's panel, so the click that ends it chooses nothing.
  bool m_is_long_press = false;

  COMPONENT(Hand, OZMComponent, BIND(m_icon, m_filter, m_skillinfolink_obj),
            BIND_OPTIONAL(m_turncounter_grp, m_sphererequirement_grp, m_playlog_grp),
            HANDLERS(onMouseOver, onMouseOut, onClick, onClickTarget));
};

// One position of the hand row, tied to the hand data's slot that the row shows there.
class HandSlot : public ui::common::GroupClone {
 public:
  static constexpr std::string_view PARTS_NAME = "Hand";
  static constexpr std::string_view STATE_DARKNESS_FX_NAME = "ef_Btl_Darkness00";

  bool initialize(int32_t index);
  void release();
  void clear();
  void set(bool summon_mode);
  void update();
  void updateSelect();
  void updateState();
  void setTarget(::battle::TARGET_STATE state, const SkillCsvData* skill);
  bool isAnimEnd() const;
  // CARD and SUMMONS show hand-data slot `index`, SPHERE the sphere slot `index`.
  void setDisplay(HAND_DISPLAY display);
  bool is_draw_turn() const;
  void set_is_draw_turn(bool b);
  bool isCard() const {
    return m_handslot_index >= 0 && m_handslot_index < Const::BATTLE5_CARD_HAND_MAX;
  }
  bool isSphr() const { return m_handslot_index >= Const::BATTLE5_CARD_HAND_MAX; }

  Ref<Hand> hand() const { return m_hand; }
  int32_t index() const { return m_index; }
  int32_t handslot_index() const { return m_handslot_index; }
  HAND_DISPLAY display() const { return m_display; }
  ::battle::HandsData::Slot dataSlot() const;

  void onCreate() override;
  void onDestroyed() override;

 private:
  Ref<Hand> m_hand;
  int32_t m_index = 0;
  int32_t m_handslot_index = 0;
  std::array<Ref<SceneObject>, 2> m_state_fxs{};
  HAND_DISPLAY m_display = HAND_DISPLAY::CARD;

  COMPONENT(HandSlot, ui::common::GroupClone);
};

}  // namespace ui::battle
