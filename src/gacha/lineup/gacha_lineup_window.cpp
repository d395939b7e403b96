#include "gacha/lineup/gacha_lineup_window.h"

#include "collection/cardinfo/card_info_window.h"
#include "gacha/gacha_mgr.h"
#include "gacha/lineup/reward_names.h"
#include "shared/text/str_table.h"

using proto::GachaInfo;
using proto::GachaLineupInfo;

namespace ui::gacha {

REGISTER_COMPONENT(GachaLineupWindow);
REGISTER_COMPONENT(GachaLineupWindowListItem);

namespace {

constexpr int32_t kDescTexts = 50;

}  // namespace

bool GachaLineupWindow::DoInitialize() {
  m_desc_label->set_text(StrTable::format(StrTable::GACHA, kDescTexts, 0));
  return true;
}

void GachaLineupWindow::OpenAndSetData(int32_t gachaid, const GachaSelector::GroupData& group,
                                       int32_t popupid) {
  groupData = group;
  m_gachaid = gachaid;
  std::vector<int32_t> ids;
  for (const GachaInfo& gacha : group.gacha_info_list) ids.push_back(gacha.gachaid);
  m_title_label->set_text(group.gacha_info_list.empty() ? ""
                                                        : group.gacha_info_list.front().gacha_name);
  // TODO(DravelPickupCheckWindow): the buttons that switch between commander types and sizes.
  ServiceLocator<GachaMgr>::Instance()->GachaLineupShow2Send(
      std::move(ids), bind(this, &GachaLineupWindow::OnSetData), popupid);
}

void GachaLineupWindow::OnSetData() {
  _lineup = ServiceLocator<GachaMgr>::Instance()->GetGachaLineup(m_gachaid);
  if (!_lineup) return;
  object()->setActive(true);
  Open();
  const proto::GachaLineupGachaInfo* shown = current();
  m_lineup_list->setItemCount(shown ? static_cast<int32_t>(shown->gacha_lineup_list.size()) : 0);
  m_lineup_list->updateItems();
  m_lineup_list->setItemIndex(0, false);
}

const proto::GachaLineupGachaInfo* GachaLineupWindow::current() const {
  if (!_lineup) return nullptr;
  const auto found =
      std::ranges::find(_lineup->gachas, m_gachaid, &proto::GachaLineupGachaInfo::gachaid);
  return found == _lineup->gachas.end() ? nullptr : &*found;
}

std::optional<GachaLineupInfo> GachaLineupWindow::GetGachaLinenupInfo(int32_t index) const {
  const proto::GachaLineupGachaInfo* shown = current();
  if (!shown || index < 0 || index >= std::ssize(shown->gacha_lineup_list)) return std::nullopt;
  return shown->gacha_lineup_list.at(index);
}

void GachaLineupWindow::OnOpenDetail(const GachaLineupInfo& info) {
  using enum REWARD_TYPE;
  const REWARD_TYPE type = info.prize.type;
  if (type == CARD || type == CARD_STACK) {
    return ui::cardinfo::CardInfoWindow::showReward(info.prize);
  }
  if (type == SPHR || type == BUDDY) {
    // TODO(SphereInfo): the sphere and buddy info views show these.
    return;
  }
  Close();
  m_item_info_window.use(bind(this, [this, info](Ref<GachaLineupItemInfoWindow> window) {
    window->open(info.prize, bind(this, [this] {
                   object()->setActive(true);
                   Open();
                 }));
  }));
}

bool GachaLineupWindowListItem::updateItem() {
  const std::optional<GachaLineupInfo> info = m_admin_window->GetGachaLinenupInfo(m_index);
  if (!info) return false;
  m_reward_icon->object()->setActive(true);
  m_reward_icon->setReward(info->prize);
  m_acquired_icon->setActive(info->is_new == 0 && info->prize.type == REWARD_TYPE::CARD);
  m_name_label->set_text(::gacha::rewardName(info->prize));
  return true;
}

void GachaLineupWindowListItem::onLongPress() {
  if (const auto info = m_admin_window->GetGachaLinenupInfo(m_index))
    m_admin_window->OnOpenDetail(*info);
}

}  // namespace ui::gacha
