#pragma once

#include "battle/hud/skillinfo/skill_info_panel.h"

namespace ui::battle {

// What a token card on a commander's field does.
class TokenSkillInfoPanel : public SkillInfoPanelBase {
 public:
  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
           BATTLE5_SPHR_SLOT sphr_slot);
  void _set(int32_t skill_id, int32_t skill_lv);

 protected:
  Ptr<const SkillCsvData> _getSkillCsvData(int32_t skill_id) const override;
  void _positionAdustment() override;

  COMPONENT(TokenSkillInfoPanel, SkillInfoPanelBase);
};

// A summon card: its name, its summon skill with kind and attribute, and the summon's four
// parameters below, the group keeping its distance as the explanation grows.
class SummonSkillInfoPanel : public SkillInfoPanelBase {
 public:
  struct PARAM_GROUP {
    Ref<SceneObject> base_obj;
    Ref<SceneObject> bg;
    Ref<Sprite> atk_sprite;
    Ref<Sprite> int_sprite;
    Ref<Label> hp_lbl;
    Ref<Label> damage_lbl;
    Ref<Label> def_lbl;
    Ref<Label> mdef_lbl;
    FIELDS(base_obj, bg, atk_sprite, int_sprite, hp_lbl, damage_lbl, def_lbl, mdef_lbl);
  };

  void onCreate() override;
  void clear() override;
  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type);
  void _set(const ::battle::CardData& card_data, DRAVEL_TYPE dravel_type);
  const std::string& card_name() const { return m_cardname_lbl->text(); }
  const PARAM_GROUP& param_grp() const { return m_param_grp; }

 protected:
  void _setExplan(const std::string& explan) override;
  using SkillInfoPanelBase::_setExplan;
  void _positionAdustment() override;

 private:
  Ref<Label> m_cardname_lbl;
  Ref<Label> m_cardsubname_lbl;
  Ref<Label> m_skilltype_lbl;
  Ref<Label> m_skillexplain_lbl;
  PARAM_GROUP m_param_grp;
  float m_param_grp_interval = 0;

  COMPONENT(SummonSkillInfoPanel, SkillInfoPanelBase, BIND(m_cardname_lbl, m_param_grp),
            BIND_OPTIONAL(m_cardsubname_lbl, m_skilltype_lbl, m_skillexplain_lbl));
};

}  // namespace ui::battle
