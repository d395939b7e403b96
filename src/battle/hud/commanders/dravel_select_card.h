#pragma once

#include "battle/hud/hand/battle_card_icon.h"
#include "battle/state/hands_data.h"
#include "engine/input/relays.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/sprite.h"
#include "rules/battle_enums.h"
#include "shared/singleton/ozm_component.h"

namespace ui::battle {

class DravelPanelBase;

// One card place of a commander panel: a card its member played this turn, or one it holds. It
// draws the card from the member's hand with the marks of its states, and passes touches on: a tap
// opens a member's row of played cards, a long press shows the card's skill.
class DravelSelectCard : public OZMComponent {
 public:
  static constexpr std::string_view HANDSLOTSTATE_DARKNESS_FX_NAME = "ef_Btl_AllyDarkness00";
  static constexpr std::string_view STATE_TRAP_FX_NAME = "ef_Btl_2D_TrapCard00";
  static constexpr std::string_view STATE_BURST_FX_NAME = "ef_Btl_TranceAbilityLoop00";

  // The mark of a card that a recorded play log plays: its sprite's last two digits tell whether
  // this card is one the log chose.
  struct PLAYLOG_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> icon;
    FIELDS(obj, icon);
  };

  bool initialize(Ref<DravelPanelBase> panel, BATTLE5_MEMBER_TYPE member_type);
  void release();
  void set(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
           int32_t state_flags);
  void setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index);
  void setBlank();
  void reset();
  void update();
  void update2();
  void updatePlaylog();
  void setEnabledUIBtnMsg(bool b);
  bool isCardHandSlotState(::battle::BATTLE_CARD_HAND_SLOT_STATE state) const;
  bool isCardState(::battle::BATTLE_CARD_STATE state) const;
  void notifyInputStart() { m_is_press = false; }
  void notifyUserAttack() { m_is_press = false; }
  bool isFree() const {
    return m_card_type == BATTLE5_CARD_TYPE::NONE && m_sphr_slot == BATTLE5_SPHR_SLOT::NONE;
  }

  void onMouseOver();
  void onMouseOut();
  void onClick();

  Ref<ui::common::BattleCardIcon> icon() const { return m_icon; }
  BATTLE5_MEMBER_TYPE member_type() const { return m_member_type; }
  BATTLE5_CARD_TYPE card_type() const { return m_card_type; }
  BATTLE5_SPHR_SLOT sphr_slot() const { return m_sphr_slot; }
  int32_t append_card_index() const { return m_append_card_index; }
  int32_t handslotstate_flags() const { return m_handslotstate_flags; }
  int32_t state_flags() const { return m_state_flags; }
  bool is_press() const { return m_is_press; }
  Ref<SceneObject> state_fx(int32_t bit) const { return m_state_fxs.at(bit); }
  const PLAYLOG_GROUP& playlog_grp() const { return m_playlog_grp; }
  Ref<engine::Button> uibtnscale() const { return m_uibtnscale; }

  void onFrame() override;
  void onDestroyed() override;

 private:
  void showFx(Ref<SceneObject>& slot, bool on, std::string_view name);

  Ref<ui::common::BattleCardIcon> m_icon;
  PLAYLOG_GROUP m_playlog_grp;
  // The icon's press look, which sinks it under the finger; absent when the icon has none.
  Ref<engine::Button> m_uibtnscale;
  std::vector<Ref<engine::ButtonMessage>> m_uibtnmsgs;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  BATTLE5_CARD_TYPE m_card_type = BATTLE5_CARD_TYPE::NONE;
  BATTLE5_SPHR_SLOT m_sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  int32_t m_append_card_index = 0;
  Ref<DravelPanelBase> m_panel;
  bool m_is_press = false;
  int32_t m_handslotstate_flags = 0;
  int32_t m_state_flags = 0;
  std::array<Ref<SceneObject>, 1> m_handslotstate_fx;
  std::array<Ref<SceneObject>, 3> m_state_fxs;
  bool m_update_skillinfo = false;

  COMPONENT(DravelSelectCard, OZMComponent, BIND(m_icon), BIND_OPTIONAL(m_playlog_grp),
            HANDLERS(onMouseOver, onMouseOut, onClick));
};

}  // namespace ui::battle
