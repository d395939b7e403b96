#pragma once

#include "battle/hud/commanders/dravel_panel_base.h"
#include "ui/gauges/number_tip_sprite.h"

namespace ui::battle {

// The panel of the commander that the local player operates, the first of the panel set: its HP
// also as digits, the auto mark, and, when the operated commander changes, the hand, cost bar and
// buttons set up for the new one.
class DravelPanel : public DravelPanelBase {
 public:
  using DravelPanelBase::initialize;
  bool initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                  std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                  bool is_cpu) override;
  PANEL_TYPE getPanelType() const override { return PANEL_TYPE::SELF; }
  // A room's own seat names the deck that the player brought, and wears no host's crown.
  void RoomIn(const room::RoomMemberInfo& room_member_info) override;
  void setHP(int64_t hp) override;
  using DravelPanelBase::setHP;
  void setDisplay(DISPLAY display) override;
  void changePlayer(BATTLE5_MEMBER_TYPE member_type) override;
  void SetBuddy() override;
  void notifyInputStart() override;
  void setAuto(bool is_auto);
  void setHolds() override;
  void resetHolds() override;
  void setSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard) override;
  void setSummonsSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard) override;

  int64_t shownHP() const;
  bool isAutoShown() const;

  void onFrame() override;

 private:
  // The skill information beside the card, where the panel's template puts it.
  void placeSkillInfo(const Ref<DravelSelectCard>& selectcard) const;

  Ref<Label> m_deck_name;
  Ref<SceneObject> m_deck_obj;
  Ref<ui::common::NumberTipSpriteLong> m_hp_num;
  Ref<SceneObject> m_auto_obj;
  Vec3 m_skillinfo_pos;
  std::string m_hp_num_color_anim_name;

  COMPONENT(DravelPanel, DravelPanelBase, BIND(m_hp_num),
            BIND_OPTIONAL(m_deck_name, m_deck_obj, m_auto_obj, m_skillinfo_pos,
                          m_hp_num_color_anim_name));
};

}  // namespace ui::battle
