/*
 * Fills the rows of a race's point rewards: the list keeps its own copy of them, and each row
 * looks its entry up by index through its owner when it updates.
 */
#include "raid/race/team_race_result_list.h"

#include "shared/text/str_table.h"
#include "ui/parts/icons/reward_icons.h"

REGISTER_COMPONENT(ui::common::TeamRaceResultList);
REGISTER_COMPONENT(ui::common::TeamRaceResultListItem);

namespace ui::common {
namespace {

// The titles of the reward rows, by kind of reward.
constexpr int32_t kRewardTitles = 110;

}  // namespace

void TeamRaceResultList::setPointInfo(const std::vector<proto::TeamRaceRewardInfo>* info_list) {
  if (!info_list) {
    setItemCount(0);
    return;
  }
  // Copied before the count changes, so a row that updates during the calls below already reads
  // the new rewards.
  m_point_info_list = *info_list;
  setItemCount(static_cast<int32_t>(info_list->size()));
  updateItems();
}

const proto::TeamRaceRewardInfo* TeamRaceResultList::getPointInfo(int32_t idx) const {
  if (!m_point_info_list || idx < 0 || idx >= std::ssize(*m_point_info_list)) return nullptr;
  // Points into the list's own copy, so it must not be held across the next `setPointInfo`; with
  // three rewards, index 2 is the last one answered.
  return &(*m_point_info_list)[static_cast<size_t>(idx)];
}

Ref<TeamRaceResultList> TeamRaceResultListItem::parent() const {
  return m_owner.as<TeamRaceResultList>();
}

bool TeamRaceResultListItem::updateItem() {
  const Ref<TeamRaceResultList> list = parent();
  const proto::TeamRaceRewardInfo* entry = list ? list->getPointInfo(m_index) : nullptr;
  // On false the row's icon and title stay as they were.
  if (!entry || !m_icon) return false;
  m_icon->setReward(entry->reward, true, false);
  m_title_lbl->set_text(StrTable::format(StrTable::TEAM_RACE, kRewardTitles, entry->type));
  return true;
}

}  // namespace ui::common
