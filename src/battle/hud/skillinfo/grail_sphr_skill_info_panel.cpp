/*
 * Fills a panel with one sphere's name, play condition and skill text at the sphere's level, taken
 * from master data rather than battle state. The text passes through the base class and returns to
 * _setExplan here, which also moves the icon. When shown, the panel corrects its own height on the
 * screen with the UI camera instead of using the base class's correction.
 */
#include "battle/hud/skillinfo/grail_sphr_skill_info_panel.h"

#include "engine/render/camera.h"
#include "shared/global/global.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::battle::GrailSphrSkillInfoPanel);

namespace ui::battle {

namespace {

constexpr int32_t kIconSphrSkill = 3;
constexpr int32_t kSphereSubName = 200;
// Each further line of an explanation moves the icon down this much.
constexpr float kIconLineStep = 16;

}  // namespace

void GrailSphrSkillInfoPanel::onCreate() {
  SkillInfoPanelBase::onCreate();
  // The icon is later placed from this point, so repeated texts do not push it further down.
  m_skill_icon_base_pos = m_skill_icon->object()->localPosition();
}

void GrailSphrSkillInfoPanel::clear() {
  for (const auto& label : {m_skillname_lbl, m_skillsubname_lbl, m_skillcondition_lbl}) {
    label->set_text("");
  }
  SkillInfoPanelBase::clear();
  m_skill_icon->set_enabled(false);
}

void GrailSphrSkillInfoPanel::set(const proto::SphrInfo& sphr_info) {
  // Cleared before the lookups, so a sphere or skill without a row leaves an empty panel, not the
  // previous sphere.
  clear();
  const auto spheres = SphrContainer::getInstance();
  const auto row = spheres ? spheres->getData(sphr_info.sphrid) : nullptr;
  if (!row) return;
  const auto skill = _getSkillCsvData(row->skill_id);
  if (!skill) return;
  // An evo_count of 2 adds "++". A negative count is raised to 0 first, as it would turn into a
  // huge string length.
  m_skillname_lbl->set_text(row->name + std::string(std::max(row->evo_count, 0), '+'));
  m_skillsubname_lbl->set_text(StrTable::getString(StrTable::BATTLE, 0, kSphereSubName));
  m_skillcondition_lbl->set_text(row->play_cond.wayToUseText);
  SkillInfoPanelBase::_setExplan(skill, sphr_info.lv);
  setIconKind(m_skill_icon, kIconSphrSkill);
  m_skill_icon->set_enabled(true);
}

void GrailSphrSkillInfoPanel::_setExplan(const std::string& explan) {
  SkillInfoPanelBase::_setExplan(explan);
  const int32_t lines = std::max(lineCount(*m_skillexplan_lbl), 1);
  // Three lines put the icon 16 * 2 = 32 below its base.
  m_skill_icon->object()->set_localPosition(m_skill_icon_base_pos -
                                            Vec3{0, kIconLineStep * (lines - 1), 0});
}

void GrailSphrSkillInfoPanel::_positionAdustment() {
  const auto camera = Global::getUICamera();
  if (!m_bg || !camera) return;
  const float screen_h = Global::UISCREEN_H();
  const float y = screen_h * camera->worldToViewport(object()->position()).y;
  const float bg_y = m_bg->localPosition().y;
  // Heights count upwards from the screen's lower edge. With y at 200, bg_y at 0 and a background
  // 260 high, bottom is -60 and the panel rises by 60. With y at 1030 on a screen 1000 high,
  // room_above is -30 and it sinks by 30.
  const float bottom = y - (m_bg->localScale().y - bg_y);
  const float room_above = screen_h - std::abs(y + bg_y);
  float shift = 0;
  if (bottom < 0) shift -= bottom;
  if (room_above < 0) shift += room_above;
  const Vec3 pos = object()->localPosition();
  object()->set_localPosition({pos.x, pos.y + shift, pos.z});
}

}  // namespace ui::battle
