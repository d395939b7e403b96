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

std::string BuddyImage::getLoadIconBGPath() const { return TextureMgr::_getBuddyBGName(m_size); }

void BuddyIcon20_00::setNotHaveIconVisible(bool is_visible) {
  m_marks->showNotOwned(is_visible);
  setFilterColor(is_visible);
}

void BuddyIcon20_00::SetImage(std::span<const int32_t> ids) {
  for (size_t i = 0; i < burstIcons.size(); ++i) {
    const int32_t id = i < ids.size() ? ids[i] : kNoIcon;
    showPart(burstIcons[i], id != kNoIcon);
    if (id != kNoIcon) burstIcons[i]->setImage(id);
  }
}

void BuddyIcon20_00::drawRow() { limit->SetLimitGauge(m_data, kLimitGaugeFormat); }

void BuddyIcon20_00::showValue(IconViewMode mode) {
  showPart(skillIcons, mode == IconViewMode::Abiruty);
  showPart(burstSkillBase, mode == IconViewMode::Burst);
  SetActive(mode == IconViewMode::Burst);

  if (mode == IconViewMode::Level) LevelVisible(m_data->lv_max);
  if (mode == IconViewMode::Abiruty) AbirutyVisible();
  if (mode == IconViewMode::Burst) BurstVisible();
}

// The skills that a later level or stage brings are there too, but grey.
void BuddyIcon20_00::AbirutyVisible() {
  const BuddyCsvData::Skills skills = BuddyDataContainer::Instance()->GetSkills(*m_data);
  for (size_t i = 0; i < std::min(skills.size(), skillIconImages.size()); ++i) {
    const bool is_learned =
        m_info && m_data->GetSkillID(i) != 0 && m_info->lv >= skills[i].release_lv;
    BurstSkillImage& icon = *skillIconImages[i];
    icon.setImage(skills[i].skillid != 0 ? skills[i].skillicon_id : BurstSkillImage::kNone);
    // Or the tint would put the colour back that it has listed.
    colorChange->removeWidgetList(icon.object());
    icon.setColor(is_learned ? kWhite : kDimmed);
  }
}

void BuddyIcon20_00::BurstVisible() {
  const int32_t skill_id = m_data->GetPassiveSkillID();
  if (const auto role = SkillDataContainer::Instance()->getPlayerSkillRoleCsvData(skill_id)) {
    SetImage(SkillTypeIconDataContainer::Instance()->GetBurstSkillTypeIcons(role->roles));
  } else {
    SetImage({});
  }
  showSkillFigure(findSkill(skill_id));
}

void NamedBuddyIcon::_setData(Ptr<const BuddyCsvData> data, bool is_other_copy) {
  if (data) BuddyImage::_setData(std::move(data), is_other_copy);
}

void NamedBuddyIcon::drawRow() {
  showPart(buddyNameLabel, true);
  setName(m_data->name);
}

void NamedBuddyIcon::drawRecord() { SetVisibleLockIcon(isLocked()); }

void BuddyIcon10_00::drawRow() {
  NamedBuddyIcon::drawRow();
  limit->SetLimitGauge(m_data, kLimitGaugeFormat);
}

void BuddyIcon10_01::setFilterColor(bool is_filter) {
  colorChange->color = is_filter ? filter : enable;
  colorChange->updateWidgetList(true, false);
}

void BuddyIcon10_01::setNotHaveIconVisible(bool is_visible) {
  showPart(notHaveIcon, is_visible);
  setFilterColor(is_visible);
}

void BuddyIcon10_01::SetIconToUseDeck(bool visible) {
  showPart(buddyNameLabel, visible);
  showPart(frame, visible);
  SetVisibleLockIcon(visible && isLocked());
}

void BattleBuddyIcon::drawRow() {
  m_skill_data = findSkill(m_data->GetPassiveSkillID());
  if (const auto tint = getComponent<WidgetChildColorChange>())
    tint->updateWidgetList(false, false);
}

bool BattleBuddyIcon::setDataForBattle(BATTLE5_MEMBER_TYPE member_type,
                                       BATTLE5_BUDDY_TYPE buddy_type) {
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  const Ptr<battle::MemberData> member = params ? params->getMemberData(member_type) : nullptr;
  const auto& dravel = member ? member->dravel : nullptr;
  // A buddy that is no longer in its slot of the hand is not shown.
  const bool is_in_slot = dravel && dravel->hands_data && dravel->deck_data &&
                          dravel->hands_data->getBuddySlot(buddy_type);
  const auto slot = is_in_slot ? dravel->deck_data->getBuddyBattleData(buddy_type) : nullptr;
  const bool has_buddy = slot && slot->isValid() && slot->info;
  setDataFromBuddyInfo(has_buddy ? makePtr<proto::BuddyInfo>(*slot->info) : nullptr);
  return has_buddy;
}

void BattleBuddyIcon::release() {
  m_skill_data = nullptr;
  BuddyImage::release();
}

}  // namespace ui::common
