/*
 * Fills sphere pictures, list icons and large cards from a sphere's master row and the player's
 * own record. SphereImage looks up both and names the textures, and the icons build on it. In a
 * list icon, _setData sets the parts that depend on the row and ends with drawValue, while
 * showValue picks the drawing for a view mode. While pictures load, setLoadingDisplay puts a base
 * sprite in their place, and postLoadIcon takes it away again.
 */
#include "ui/parts/icons/sphere_icons.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "shared/masterdata/skill_table.h"

namespace ui::common {
namespace {

// The size code of the list icon's base, whatever the icon's own size.
constexpr int32_t kListIconSize = 20;

// A part that the template may leave out.
void setSpriteOf(const Ref<Sprite>& sprite, const std::string& name) {
  if (sprite) sprite->set_spriteName(name);
}

}  // namespace

REGISTER_COMPONENT(SphereImage);
REGISTER_COMPONENT(Sphere20_00);
REGISTER_COMPONENT(Sphere20_01);
REGISTER_COMPONENT(Sphere10_00);

Ptr<const SphrCsvData> SphereImage::findRow(int32_t id) const {
  return SphrContainer::Instance()->getData(id);
}

Ptr<proto::SphrInfo> SphereImage::findOwned(int64_t uniq_id) const {
  return cardMgr().GetSphereInfo(uniq_id);
}

std::string SphereImage::getLoadIconPath() const {
  return TextureMgr::getSphereIconName(m_data->pict_id);
}

std::string SphereImage::getLoadIconBGPath() const {
  return TextureMgr::getSphereBaseIconName(m_data->type, RARITY(m_data->rarity), kListIconSize);
}

void SphereImage::requestBackground(const OnPicture& on_loaded) {
  TextureMgr::loadSphereBGAsync(m_data, m_size, on_loaded);
}

void Sphere20_00::_setData(Ptr<const SphrCsvData> data, bool is_other_copy) {
  GearListIcon::_setData(std::move(data), is_other_copy);
  // The base may leave no row behind, and everything below reads it.
  if (!m_data) return;
  m_frame_icon->set_spriteName(
      TextureMgr::getSphereFrameIconName(m_data->type, RARITY(m_data->rarity), m_size));
  if (const Ptr<const SkillCsvData> skill = findSkill(m_data->skill_id)) {
    m_skill_kind_icon->set_spriteName(TextureMgr::getSkillKindIconName(skill->kind, m_size));
    m_emblem_icon->set_spriteName(TextureMgr::getEmblemIconName(skill->attr, m_size));
    showCost(*skill);
  }
  m_over_power->set(m_data, "Sphere20_Plus{0:d2}_{1:d2}");
  drawValue();
}

// A chalice costs nothing: a hyphen stands in for the digits.
void Sphere20_00::showCost(const SkillCsvData& skill) {
  m_cost_num->set_paramNum(skill.cost);
  // Both parts are set each time, because the icon may have shown the other kind of sphere before:
  // a chalice turns the digits off and the hyphen on.
  showPart(m_cost_num, !m_data->isChalice());
  showPart(m_cost_hyphen, m_data->isChalice());
}

void Sphere20_00::showValue(IconViewMode mode, const Ptr<proto::SphrInfo>& info) {
  // Modes meant for cards, such as Hp or Love, fall to the default. _Invisible goes by viewMode()
  // and not by this argument, so the two have to agree, or the part just chosen would be hidden.
  switch (mode) {
    case IconViewMode::Skill: return SkillKindVisible(info);
    case IconViewMode::Level: return LevelVisible(info);
    case IconViewMode::Rarity: return RarityVisible(info);
    case IconViewMode::Cost: return CostVisible(info);
    default: return _Invisible();
  }
}

// Hides the parts of the modes that are not current and leaves those of the current one as they
// are. In Cost mode, m_cost_obj is spared while the level, rarity and skill parts go; the caller
// then sets its own part.
void Sphere20_00::_Invisible() {
  const IconViewMode mode = viewMode();
  if (mode != IconViewMode::Level) {
    showPart(m_lv_cost_lbl, false);
    showPart(m_bottom_icon, false);
  }
  if (mode != IconViewMode::Rarity) showPart(m_rarity_icon, false);
  if (mode != IconViewMode::Cost) showPart(m_cost_obj, false);
  if (mode != IconViewMode::Skill) {
    showPart(m_param_lbl, false);
    showPart(m_skill_kind_icon, false);
    showPart(m_skilldelay_icon, false);
  }
}

void Sphere20_00::SkillKindVisible(const Ptr<proto::SphrInfo>& /*info*/) {
  if (!m_data) return;
  _Invisible();
  const Ptr<const SkillCsvData> skill = findSkill(m_data->skill_id);
  showPart(m_param_lbl, static_cast<bool>(skill));
  showPart(m_skill_kind_icon, static_cast<bool>(skill));
  showPart(m_skilldelay_icon, skill && takesEffectLater(*skill));
  if (!skill) return;
  m_skill_kind_icon->set_spriteName(TextureMgr::getSkillKindIconName(skill->kind, m_size));
  setSkillFigure(skill);
}

void Sphere20_00::LevelVisible(const Ptr<proto::SphrInfo>& info) {
  if (m_data) showLevelOf(info, m_data->max_level, hasGrades());
}

void Sphere20_00::RarityVisible(const Ptr<proto::SphrInfo>& /*info*/) {
  if (!m_data) return;
  // The _Invisible call below spares this icon while the view mode is Rarity, so what is set here
  // stands.
  showPart(m_rarity_icon, hasGrades());
  if (hasGrades()) m_rarity_icon->setSphrRarity(m_data->id, m_data->rarity);
  _Invisible();
}

void Sphere20_00::CostVisible(const Ptr<proto::SphrInfo>& /*info*/) {
  if (!m_data) return;
  _Invisible();
  const Ptr<const SkillCsvData> skill = findSkill(m_data->skill_id);
  // _Invisible has just hidden this mark along with the Skill parts, so it must be switched on
  // after that call.
  showPart(m_skilldelay_icon, skill && takesEffectLater(*skill));
  showPart(m_cost_obj, static_cast<bool>(skill));
  // Without a skill there is no cost to tell, and the code below would read a null row.
  if (!skill) {
    showPart(m_cost_num, false);
    showPart(m_cost_hyphen, false);
    return;
  }
  m_skill_kind_icon->set_spriteName(TextureMgr::getSkillKindIconName(skill->kind, m_size));
  m_emblem_icon->set_spriteName(TextureMgr::getEmblemIconName(skill->attr, m_size));
  showCost(*skill);
}

void Sphere20_00::setLoadingDisplay() {
  showPart(m_img, false);
  showPart(m_bg_img, false);
  showPart(m_base_icon, true);
  GearListIcon::setLoadingDisplay();
}

void Sphere20_00::postLoadIcon() {
  GearListIcon::postLoadIcon();
  showPart(m_img, true);
  showPart(m_bg_img, true);
  showPart(m_base_icon, false);
  onEnabled();
}

bool Sphere10_00::initialize() {
  paramVisible = false;
  // Hides both new marks, as setting one switches the other off.
  setNewIconVisible(false);
  setVisibleLock(false);
  return SphereImage::initialize();
}

// Needs a row in m_data, which it reads without a check. The parts that a template may leave out
// are tested here or in setSpriteOf.
void Sphere10_00::drawRow() {
  paramVisible = m_data->isChalice();
  setName(m_data->name);
  if (raritySprite) {
    showPart(raritySprite, paramVisible);
    raritySprite->setSphrRarity(m_data->id, m_data->rarity);
  }
  if (overPower) overPower->set(m_data, "Sphere10_Plus{0:d2}_{1:d2}");
  setSpriteOf(rarityFrameSprite,
              TextureMgr::getSphereFrameIconName(m_data->type, RARITY(m_data->rarity), 10));
  setSpriteOf(rarityLineSprite,
              TextureMgr::getSpherePlusBaseIconName(m_data->type, RARITY(m_data->rarity), 10));

  if (const Ptr<const SkillCsvData> skill = findSkill(m_data->skill_id)) {
    setSpriteOf(attrSprite, TextureMgr::getEmblemIconName(skill->attr, 10));
    setSpriteOf(skillKindSprite, TextureMgr::getSkillKindIconName(skill->kind, 10));
  }
}

// The lock is the record's only once its sphere is known.
void Sphere10_00::drawRecord() {
  if (m_info && m_data) setVisibleLock(isLocked());
}

}  // namespace ui::common
