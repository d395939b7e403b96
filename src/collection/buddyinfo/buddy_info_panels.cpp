#include "collection/buddyinfo/buddy_info_panels.h"

#include "decks/select/deck_sl.h"
#include "shared/global/global.h"
#include "shared/masterdata/buddy_tables.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoExpBar);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoLevel);

namespace ui::buddyinfo {

namespace {

Ptr<const BuddyCsvData> rowOf(const Ptr<proto::BuddyInfo>& info) {
  return info ? BuddyDataContainer::Instance()->getBuddyCsvData(info->buddyid) : nullptr;
}

}  // namespace

float BuddyInfoExpBar::valueOf(int32_t now_lv_exp, int32_t next_lv_exp, int32_t now_lv,
                               int32_t max_lv) {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  if (now_lv >= max_lv || (deck_select && deck_select->isDeckView())) return 1;
  const int32_t sum = now_lv_exp + next_lv_exp;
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
  return Global::parseInt(maxLevelLabel ? maxLevelLabel->text() : "", 1);
}

}  // namespace ui::buddyinfo
