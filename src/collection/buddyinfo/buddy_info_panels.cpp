/*
 * Fills the small panels of the buddy screen: the experience bar, the level and the passive skill
 * text. The setters that take a record look up its master row first and hide their own object when
 * either is missing; nothing here shows that object again. With both found, they pass plain
 * numbers or text to the simpler overloads, which write to the widgets.
 */
#include "collection/buddyinfo/buddy_info_panels.h"

#include "decks/select/deck_sl.h"
#include "rules/card_rules.h"
#include "shared/global/global.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/label_clip.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoExpBar);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoLevel);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoProtect);

namespace ui::buddyinfo {

namespace {

Ptr<const BuddyCsvData> rowOf(const Ptr<proto::BuddyInfo>& info) {
  return info ? BuddyDataContainer::Instance()->getBuddyCsvData(info->buddyid) : nullptr;
}

}  // namespace

float BuddyInfoExpBar::valueOf(int32_t now_lv_exp, int32_t next_lv_exp, int32_t now_lv,
                               int32_t max_lv) {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  // The level is tested before the experience, so a buddy at its maximum shows a full bar whatever
  // its experience fields hold.
  if (now_lv >= max_lv || (deck_select && deck_select->isDeckView())) return 1;
  const int32_t sum = now_lv_exp + next_lv_exp;
  // The two counts make up the whole level: 30 gained with 70 to go gives 30 / 100 = 0.3. A sum
  // below 1 gives 0 and avoids a division by zero.
  return sum < 1 ? 0 : static_cast<float>(now_lv_exp) / static_cast<float>(sum);
}

void BuddyInfoExpBar::set(int32_t now_lv_exp, int32_t next_lv_exp, int32_t now_lv, int32_t max_lv) {
  if (!object()->activeSelf()) return;
  expBar->setValue(valueOf(now_lv_exp, next_lv_exp, now_lv, max_lv));
}

void BuddyInfoExpBar::set(const Ptr<proto::BuddyInfo>& info) {
  const Ptr<const BuddyCsvData> row = rowOf(info);
  if (!row) return object()->setActive(false);
  set(info->now_lv_exp, info->next_lv_exp, info->lv, row->lv_max);
}

void BuddyInfoExpBar::setMax() { expBar->setValue(1); }

void BuddyInfoLevel::set(int32_t now_lv, int32_t max_lv) {
  // Kept apart from the number widget, so that lv() answers even when no widget is bound.
  m_lv = now_lv;
  if (nowLevelNumber) nowLevelNumber->updateNumber(now_lv);
  if (maxLevelLabel) maxLevelLabel->set_text(std::to_string(max_lv));
}

void BuddyInfoLevel::set(const Ptr<proto::BuddyInfo>& info) {
  const Ptr<const BuddyCsvData> row = rowOf(info);
  if (!row) return object()->setActive(false);
  set(info->lv, row->lv_max);
}

int32_t BuddyInfoLevel::lv_max() const {
  // The maximum has no field of its own: it is read back from the text that set() wrote to the
  // label.
  return Global::parseInt(maxLevelLabel ? maxLevelLabel->text() : "", 1);
}

void BuddyInfoProtect::set(std::string_view text) {
  if (LabelClip) LabelClip->setText(text);
}

void BuddyInfoProtect::set(const Ptr<proto::BuddyInfo>& buddy_info) {
  if (!buddy_info) return object()->setActive(false);
  set(rowOf(buddy_info), buddy_info->lv);
}

void BuddyInfoProtect::set(const Ptr<const BuddyCsvData>& csv_data, int32_t lv) {
  if (!csv_data) return object()->setActive(false);
  set(passiveSkillText(*csv_data, lv));
}

std::string BuddyInfoProtect::text() const {
  return LabelClip ? LabelClip->_text() : std::string();
}

std::string BuddyInfoProtect::passiveSkillText(const BuddyCsvData& csv_data, int32_t lv) {
  const int32_t id = csv_data.GetPassiveSkillID();
  const Ptr<const SkillCsvData> skill =
      id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
  // An id of 0 or less skips the lookup and ends here too, the same as an id without a row.
  if (!skill) return StrTable::format(StrTable::CARD_INFO, 0, 0);
  return battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, lv);
}

}  // namespace ui::buddyinfo
