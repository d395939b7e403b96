#pragma once

#include "rules/rules_enums.h"
#include "script/display/scene_object_variable.h"

namespace ui::battle {
class HoldSkillInfoPanel;
}
namespace ui::common {
class BattleCardIcon;
}

// A curse, bless or token card that a battle script shows: the card at the centre of the screen
// and what it does below it. "CreateAppendCard" makes both, hidden, and holds the script until
// they are there; "Show" and "Close" show and hide them. Its members `skillinfopanel` and
// `card_icon` are the two objects.
class ScriptorVariableSkillInfo : public ScriptorVariableSceneObject {
 public:
  static constexpr std::string_view PANEL_TEMPLATE_NAME = "Party_SkillInfoPanel02";
  static constexpr std::string_view ICON_TEMPLATE_NAME = "Party_BattleCardIcon";
  static constexpr float PANEL_POS_Y = -120;
  static constexpr float ICON_POS_Y = 130;

  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  // A panel taken as its object replaces the panel alone: the card beside it stays.
  void setSceneObject(Ref<SceneObject> obj) override;
  void release() override;
  bool isValid() const override;
  bool isWaitAsync() const override;
  TYPE getType() const override { return TYPE::UI; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

  Ref<ui::battle::HoldSkillInfoPanel> skillinfopanel() const { return m_skillinfopanel; }
  Ref<ui::common::BattleCardIcon> card_icon() const { return m_card_icon; }

 private:
  struct AppendCard {
    BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
    int32_t skill_id = 0;
    int32_t skill_lv = 1;
    int32_t power = -1;
    int32_t turn = -1;
  };

  bool createAppendCard(ScriptorBase& scriptor);
  void takePanel(const AppendCard& card);
  void takeIcon(Ref<SceneObject> obj, const AppendCard& card);
  void dropIcon();

  Ref<ui::battle::HoldSkillInfoPanel> m_skillinfopanel;
  Ref<ui::common::BattleCardIcon> m_card_icon;
  bool m_is_taking_panel = false;
  int32_t m_icon_wait_count = 0;
  // Owns the callback of the icon's pending creation, which ends when it is replaced.
  std::optional<Object> m_icon_requests{std::in_place};
};
