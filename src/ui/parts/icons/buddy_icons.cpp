/*
 * Draws buddies from their table row and, where there is one, their owned record, for lists, deck
 * screens and battle slots. The shared base class looks up rows, records and pictures, and the
 * icons add their own parts by overriding the steps of binding. In the list icon, binding a row
 * fills in the burst marks, the figure and the skill icons, while the view mode decides which
 * group is visible. The battle icon finds its buddy through the battle's parameters and reports
 * whether the slot has one to show.
 */
#include "ui/parts/icons/buddy_icons.h"

#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "rules/tables/skill_type_icon_table.h"
#include "shared/masterdata/skill_table.h"

namespace ui::common {
namespace {

constexpr std::string_view kLimitGaugeFormat = "Buddy20_LimitGauge_{0:d2}";
constexpr int32_t kNoIcon = -1;
constexpr std::string_view kLockSprite = "Card10_Mode_02";

}  // namespace

REGISTER_COMPONENT(BuddyImage);
REGISTER_COMPONENT(BuddyIcon20_00);
REGISTER_COMPONENT(BuddyIcon10_00);
REGISTER_COMPONENT(BuddyIcon10_01);
REGISTER_COMPONENT(BuddyIcon30_00);
REGISTER_COMPONENT(BattleBuddyIcon);

void BuddyImage::setImage(int32_t size) {
  m_size = size;
  updateImage();
}

Ptr<const BuddyCsvData> BuddyImage::findRow(int32_t id) const {
  return BuddyDataContainer::Instance()->getBuddyCsvData(id);
}

Ptr<proto::BuddyInfo> BuddyImage::findOwned(int64_t uniq_id) const {
  return cardMgr().GetBuddyInfo(uniq_id);
}

std::string BuddyImage::getLoadIconPath() const {
  return TextureMgr::getBuddyIconName(m_data, m_size);
}

void BuddyImage::requestBackground(const OnPicture& on_loaded) {
  TextureMgr::loadBuddyBGAsync(m_data, m_size, on_loaded);
}

void BuddyIcon20_00::setNotHaveIconVisible(bool is_visible) {
  marks().showNotOwned(is_visible);
  setFilterColor(is_visible);
}

void BuddyIcon20_00::SetImage(std::span<const int32_t> ids) {
  // The loop runs over the marks, not the ids: with three marks and the ids 4 and -1, the first
  // mark shows 4 and the other two are hidden. Ids beyond the last mark are dropped.
  for (size_t i = 0; i < burstIcons.size(); ++i) {
    const int32_t id = i < ids.size() ? ids[i] : kNoIcon;
    showPart(burstIcons[i], id != kNoIcon);
    if (id != kNoIcon) burstIcons[i]->setImage(id);
  }
}

// The burst marks, the figure and the skill icons follow the buddy in every mode; a buddy whose
// passive skill has no roles leaves the marks of the last one.
void BuddyIcon20_00::_setData(Ptr<const BuddyCsvData> data, bool is_other_copy) {
  GearListIcon::_setData(std::move(data), is_other_copy);
  // The row was moved into the base call, so everything from here on reads m_data, which may be
  // null.
  if (!m_data) return;
  limit->SetLimitGauge(m_data, kLimitGaugeFormat);
  const int32_t skill_id = m_data->GetPassiveSkillID();
  if (const auto role = SkillDataContainer::Instance()->getPlayerSkillRoleCsvData(skill_id))
    SetImage(SkillTypeIconDataContainer::Instance()->GetBurstSkillTypeIcons(role->roles));
  setSkillFigure(findSkill(skill_id));
  // The skill icons keep their own grey under the tint, which a filter still darkens.
  drawValue(bind(this, &BuddyIcon20_00::drawSkillIcons));
}

void BuddyIcon20_00::showValue(IconViewMode mode, const Ptr<proto::BuddyInfo>& info) {
  switch (mode) {
    case IconViewMode::Level: return LevelVisible(info);
    case IconViewMode::Abiruty: return AbirutyVisible(info);
    case IconViewMode::Burst: return BurstVisible(info);
    default: return _Invisible();
  }
}

// Takes the mode from viewMode() and hides only the groups of the other modes. In Burst mode, for
// example, the level and the skill icons go, while the passive skill's parts keep their state
// until BurstVisible shows them. A mode that is none of the three hides every group.
void BuddyIcon20_00::_Invisible() {
  const IconViewMode mode = viewMode();
  if (mode != IconViewMode::Level) {
    showPart(lvLabel, false);
    showPart(bottomIcon, false);
  }
  if (mode != IconViewMode::Abiruty) showPart(skillIcons, false);
  if (mode != IconViewMode::Burst) {
    SetActive(false);
    showPart(paramLabel, false);
    showPart(burstSkillBase, false);
  }
}

void BuddyIcon20_00::LevelVisible(const Ptr<proto::BuddyInfo>& info) {
  // The record is handed on unchecked; only the row is needed here, for its level cap.
  if (m_data) showLevelOf(info, m_data->lv_max);
}

void BuddyIcon20_00::AbirutyVisible(const Ptr<proto::BuddyInfo>& info) {
  // Without a record this returns before _Invisible, so the method leaves every part as it was.
  if (!info || !m_data) return;
  _Invisible();
  showPart(skillIcons, true);
}

void BuddyIcon20_00::BurstVisible(const Ptr<proto::BuddyInfo>& info) {
  if (!info || !m_data) return;
  _Invisible();
  SetActive(true);
  showPart(paramLabel, true);
  showPart(burstSkillBase, true);
}

// The skills that a later level or stage brings are there too, but grey.
void BuddyIcon20_00::drawSkillIcons() {
  const BuddyCsvData::Skills skills = BuddyDataContainer::Instance()->GetSkills(*m_data);
  // The shorter list sets the bound, so neither is read past its end.
  for (size_t i = 0; i < std::min(skills.size(), skillIconImages.size()); ++i) {
    // White needs a bound record, a skill id in this place and a sufficient level: with a release
    // level of 20, a buddy at level 19 shows the icon grey and one at level 20 shows it white.
    const bool is_learned =
        m_info && m_data->GetSkillID(i) != 0 && m_info->lv >= skills[i].release_lv;
    BurstSkillImage& icon = *skillIconImages[i];
    icon.setImage(skills[i].skillid != 0 ? skills[i].skillicon_id : BurstSkillImage::kNone);
    // Or the tint would put the colour back that it has listed.
    colorChange->removeWidgetList(icon.object());
    icon.setColor(is_learned ? kWhite : kDimmed);
  }
}

void NamedBuddyIcon::_setData(Ptr<const BuddyCsvData> data, bool is_other_copy) {
  if (data) BuddyImage::_setData(std::move(data), is_other_copy);
}

void NamedBuddyIcon::drawRow() {
  showPart(buddyNameLabel, true);
  // m_data is read without a check, as _setData above passes no null row on to the base.
  setName(m_data->name);
}

// BuddyIcon10_01 overrides this step to reach its own SetVisibleLockIcon, which also sets the
// lock's sprite.
void NamedBuddyIcon::drawRecord() { SetVisibleLockIcon(isLocked()); }

void BuddyIcon10_00::drawRow() {
  NamedBuddyIcon::drawRow();
  // The gauge is an optional part of this template, unlike in the list icon, hence the check.
  if (limit) limit->SetLimitGauge(m_data, kLimitGaugeFormat);
}

void BuddyIcon10_01::setFilterColor(bool is_filter) {
  colorChange->color = is_filter ? filter : enable;
  colorChange->updateWidgetList(true, false);
}

// The not-owned state and the filter share one tint, so the later call wins: clearing the mark
// also lifts the grey that setFilterColor(true) gave.
void BuddyIcon10_01::setNotHaveIconVisible(bool is_visible) {
  showPart(notHaveIcon, is_visible);
  setFilterColor(is_visible);
}

void BuddyIcon10_01::SetVisibleLockIcon(bool visible) {
  if (!rightTopIcon) return;
  showPart(rightTopIcon, visible);
  rightTopIcon->set_spriteName(kLockSprite);
}

void BuddyIcon10_01::SetIconToUseDeck(bool visible) {
  if (!rightTopIcon) return;
  showPart(buddyNameLabel, visible);
  showPart(frame, visible);
  // Hiding takes the lock away in any case; showing brings it back only for a locked buddy.
  SetVisibleLockIcon(visible && isLocked());
}

void BattleBuddyIcon::_setData(Ptr<const BuddyCsvData> data, bool is_other_copy) {
  if (!data) {
    m_data = nullptr;
    return;
  }
  BuddyImage::_setData(std::move(data), is_other_copy);
}

void BattleBuddyIcon::drawRow() {
  // Binding has to set the skill, since showSlot tests it right after it has bound the record.
  m_skill_data = findSkill(m_data->GetPassiveSkillID());
  if (const auto tint = getComponent<WidgetChildColorChange>())
    tint->updateWidgetList(false, false);
}

bool BattleBuddyIcon::setDataForBattle(BATTLE5_MEMBER_TYPE member_type,
                                       BATTLE5_BUDDY_TYPE buddy_type) {
  if (showSlot(member_type, buddy_type)) return true;
  // The buddy that it showed last stays its record and skill; only the picture goes.
  _setData(nullptr, true);
  // Dropping the row leaves the picture standing, so it has to be refreshed separately, and only
  // once the row is gone.
  updateImage();
  return false;
}

bool BattleBuddyIcon::showSlot(BATTLE5_MEMBER_TYPE member_type, BATTLE5_BUDDY_TYPE buddy_type) {
  if (member_type == BATTLE5_MEMBER_TYPE::NONE || buddy_type == BATTLE5_BUDDY_TYPE::NONE)
    return false;
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  const Ptr<battle::MemberData> member = params ? params->getMemberData(member_type) : nullptr;
  const auto& dravel = member ? member->dravel : nullptr;
  // A buddy that is no longer in its slot of the hand is not shown.
  if (!dravel || !dravel->hands_data || !dravel->hands_data->getBuddySlot(buddy_type)) return false;
  // Noted as soon as the hand is known to hold a buddy, so buddy_type() names this slot even when
  // the checks below return false.
  m_buddy_type = buddy_type;
  // The icon binds a new record made from the slot's, not the slot's own. The test of m_skill_data
  // must stay last, because the binding just before it is what sets the skill.
  const auto slot = dravel->deck_data ? dravel->deck_data->getBuddyBattleData(buddy_type) : nullptr;
  // A buddy whose burst skill is unknown could not be fired, so the slot shows none.
  return slot && slot->isValid() && slot->info &&
         setDataFromBuddyInfo(makePtr<proto::BuddyInfo>(*slot->info)) && m_skill_data;
}

void BattleBuddyIcon::release() {
  m_skill_data = nullptr;
  BuddyImage::release();
}

}  // namespace ui::common
