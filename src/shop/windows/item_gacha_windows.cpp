#include "shop/windows/item_gacha_windows.h"

#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowGachaCheck);
REGISTER_COMPONENT(CmnWindowGachaResult);
REGISTER_COMPONENT(CmnGachaResultRewardListItem);

namespace {

enum class Text { Question, Held, OpenSeveral, OpenAgain, NoneLeft };

template <class... Args>
std::string textOf(Text id, const Args&... args) {
  return StrTable::format(StrTable::MAIN_ID::ITEM_INVENTORY, 120, toInt(id), args...);
}

}  // namespace

void CmnWindowGachaCheck::Open(const Ptr<proto::ItemInfo>& info) {
  const auto row = info ? ItemDataContainer::Instance()->getItemCsvData(info->itemid) : nullptr;
  if (!row || row->item_type != ITEM_TYPE::GACHA) return;
  m_use_item_max = std::min(info->num, USE_ITEM_MAX);
  m_onlyOneUseBtn->setActive(m_use_item_max <= 1);
  m_canUseMultiBtn->setActive(m_use_item_max > 1);
  m_use_item_name->set_text(textOf(Text::Question, row->name));
  m_use_item_num_lbl->set_text(textOf(Text::Held, row->name, info->num));
  m_multi_use_btn_lbl->set_text(textOf(Text::OpenSeveral, m_use_item_max));
  CmnWindowBase::Open();
}

void CmnWindowGachaCheck::onDestroyed() {
  OnGachaDecisionButton.clear();
  OnCloseButtonFunc.clear();
  CmnWindowBase::onDestroyed();
}

void CmnWindowGachaCheck::decide(int32_t count) {
  if (isClosing()) return;
  OnGachaDecisionButton(count);
  OnCloseButtonFunc();
}

void CmnWindowGachaResult::DoOpen() {
  const Ptr<proto::GachaItemPlayReceiveData> reply = itemCache().gachaItemReceiveData;
  if (!reply) return;
  m_prev_count = itemCache().prevGachaItemPlayCnt;
  // A reply that does not say what is left offers no second draw.
  const Ptr<proto::ItemInfo>& item = reply->item;
  const bool can_repeat = item && item->num >= m_prev_count;
  useItemBtn->setActive(can_repeat);
  closeBtn->setActive(!can_repeat);
  rewardList->setItemCount(std::ssize(reply->present_box_cards));
  rewardList->updateItems();

  const auto row = item ? ItemDataContainer::Instance()->getItemCsvData(item->itemid) : nullptr;
  if (!row || reply->present_box_cards.empty()) return;
  reUseCountLbl->set_text(textOf(Text::OpenAgain, m_prev_count));
  itemCountLbl->set_text(can_repeat ? textOf(Text::Held, row->name, item->num)
                                    : textOf(Text::NoneLeft));
}

void CmnWindowGachaResult::OnClickReUseItemButton() {
  if (isClosing()) return;
  OnReUseItemFunc(m_prev_count);
  OnCloseButtonFunc();
}

void CmnGachaResultRewardListItem::onCreate() {
  m_reward_icon->initialize({});
  DynamicListItem::onCreate();
}

bool CmnGachaResultRewardListItem::updateItem() {
  const Ptr<proto::GachaItemPlayReceiveData> reply = itemCache().gachaItemReceiveData;
  if (!reply || m_index < 0 || m_index >= std::ssize(reply->present_box_cards)) return false;
  const proto::ResultRewardInfo& result = reply->present_box_cards.at(m_index);
  // A cell that already shows this very element keeps its icon as it is; an equal reward elsewhere
  // may differ in its new mark.
  if (m_shown_reply != reply || m_shown_index != m_index) {
    m_shown_reply = reply;
    m_shown_index = m_index;
    m_reward_icon->SetCardIconViewMode(common::IconViewMode::Rarity);
    m_reward_icon->setReward(result, true, false);
    const auto& shown = m_reward_icon->reward_info();
    m_bg_obj->setActive(shown && shown->type == REWARD_TYPE::ITEM);
  }
  return DynamicListItem::updateItem();
}

}  // namespace ui::cmn
