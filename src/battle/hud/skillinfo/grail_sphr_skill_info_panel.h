#pragma once

#include "battle/hud/skillinfo/skill_info_panel.h"
#include "net/api/records/card.h"

namespace ui::battle {

// A grail sphere of the deck: its name with a mark for each evolution, when it can be played, and
// what its skill does at the sphere's level. It keeps itself inside the screen's height.
class GrailSphrSkillInfoPanel : public SkillInfoPanelBase {
 public:
  void onCreate() override;
  void clear() override;
  void set(const proto::SphrInfo& sphr_info);
  const std::string& skill_name() const { return m_skillname_lbl->text(); }
  const std::string& condition() const { return m_skillcondition_lbl->text(); }

 protected:
  void _setExplan(const std::string& explan) override;
  using SkillInfoPanelBase::_setExplan;
  void _positionAdustment() override;

 private:
  Ref<Label> m_skillname_lbl;
  Ref<Label> m_skillsubname_lbl;
  Ref<Label> m_skillcondition_lbl;
  Ref<Sprite> m_skill_icon;
  Vec3 m_skill_icon_base_pos{};

  COMPONENT(GrailSphrSkillInfoPanel, SkillInfoPanelBase,
            BIND(m_skillname_lbl, m_skillsubname_lbl, m_skillcondition_lbl, m_skill_icon));
};

}  // namespace ui::battle
