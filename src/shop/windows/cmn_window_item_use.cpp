#include "shop/windows/cmn_window_item_use.h"

#include "app/session/game_mgr.h"
#include "home/points/point_timer.h"
#include "net/api/shop/items.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/coin_cache.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/parts/pictures/navigator.h"

REGISTER_COMPONENT(ui::cmn::CmnWindowItemUse);
REGISTER_COMPONENT(ItemUseListItem);

namespace {

// The row's picture: the small item picture, first variant.
constexpr int32_t kIconSize = 1;
constexpr int32_t kIconVariant = 0;
// The yes button's captions: spend, or go and get crystals.
constexpr int32_t kCaptionUse = 20;
constexpr int32_t kCaptionBuy = 21;

}  // namespace

namespace ui::cmn {

using enum NaviCommentCsvData::COMMENT_TYPE;

void CmnWindowItemUse::openOnce(ITEM_TYPE item_type) {
  const auto open = [item_type](Ref<CmnWindowItemUse> window) {
    window->endedCloseAnimationFunc += [window] { destroy(window->object()); };
    window->Open(item_type);
  };
  UIMgr::create<CmnWindowItemUse>("Cmn_WindowItemUse", {Global::ANCHOR::C, Global::LAYER::N}, open);
}

bool CmnWindowItemUse::DoInitialize() {
  object()->setActive(false);
  return true;
}

// A second call while the list is on its way waits for the same reply.
void CmnWindowItemUse::Open(ITEM_TYPE item_type) {
  if (m_items_asked) return;
  m_items_asked = true;
  m_item_type = item_type;
  itemCache().OnGetItemFunc += bind(this, &CmnWindowItemUse::onItems);
  itemCache().GetItemDataSend();
}

// Filled from the cache, which a refused list leaves as it was.
void CmnWindowItemUse::onItems(const Ptr<proto::ItemShowReceiveData>& /*reply*/) {
  m_items_asked = false;
  m_iteminfo_list = itemCache().GetItemInfoList({m_item_type});
  NaviDataContainer::Instance()->initialize(bind(this, [this](bool is_loaded) {
    if (!is_loaded) return logWarning("The navigators are missing: no recovery can be offered");
    fill();
    CmnWindowBase::Open();
  }));
}

void CmnWindowItemUse::fill() {
  object()->setActive(true);
  common::showPart(m_fade_object, true);
  common::showPart(m_scale_object, true);
  common::showPart(m_yes_btn, true);
  common::showPart(m_item_picker, true);
  common::showPart(m_timer_lbl, false);
  m_item_picker->setItemCount(0, true);
  m_item_picker->setItemIndex(0, 0, false);
  common::showOwnNavigator(*m_navi_img);
  m_title_lbl->set_text(StrTable::format(StrTable::SHOP, 500, isForAp() ? 0 : 10));

  if (!m_iteminfo_list.empty()) {
    offerItems();
  } else if (isForAp()) {
    offerWaiting();
  } else {
    offerCrystals();
  }
}

// Those that expire come first, the latest first, and the first of them is selected.
void CmnWindowItemUse::offerItems() {
  std::ranges::stable_sort(m_iteminfo_list, [](const auto& a, const auto& b) {
    return a->limit_time != b->limit_time ? a->limit_time > b->limit_time : a->itemid < b->itemid;
  });
  m_state = State::ITEM;
  const int32_t rows = std::ssize(m_iteminfo_list);
  m_item_picker->setItemCount(rows, rows, true);
  const auto limited =
      std::ranges::find_if(m_iteminfo_list, [](const auto& item) { return item->limit_time != 0; });
  const auto first = limited == m_iteminfo_list.end() ? 0 : limited - m_iteminfo_list.begin();
  m_item_picker->setItemIndex(static_cast<int32_t>(first), false);
  say(isForAp() ? AP_ITEM : BP_ITEM);
  m_btn_lbl->set_text(StrTable::format(StrTable::COMMON, 0, kCaptionUse));
}

void CmnWindowItemUse::offerWaiting() {
  common::showPart(m_timer_lbl, true);
  common::showPart(m_yes_btn, false);
  common::showPart(m_item_picker, false);
  const Ref<APTimer> timer = ServiceLocator<APTimer>::getInstance();
  if (!timer) return;
  const DateTime full = timer->max_time();
  m_timer_lbl->set_text(StrTable::format(StrTable::SHOP, 500, 4,
                                         timer->mp_heal_sec() / Global::MINUTE, full.Month(),
                                         full.Day(), full.Hour(), full.Minute(), full.Second()));
  say(AP_WAIT);
}

void CmnWindowItemUse::offerCrystals() {
  const bool has_any = gameMgr().coin() > 0;
  m_state = has_any ? State::CRYSTAL : State::NONE;
  m_item_picker->setItemCount(1, 1, true);
  say(has_any ? BP_CRYSTAL_USE : BP_CRYSTAL_BUY);
  m_btn_lbl->set_text(StrTable::format(StrTable::COMMON, 0, has_any ? kCaptionUse : kCaptionBuy));
}

void CmnWindowItemUse::say(NaviCommentCsvData::COMMENT_TYPE comment) {
  const Ptr<const NaviCsvData> navigator = common::ownNavigator();
  m_comment_lbl->set_text(navigator ? navigator->GetCommentText(comment) : "");
}

void CmnWindowItemUse::onYesClick() {
  if (isClosing()) return;
  if (m_state == State::CRYSTAL) {
    CoinCache::Instance()->CoinUseSend(isForAp() ? COIN_USE_TYPE::AP_HEAL_FULL
                                                 : COIN_USE_TYPE::BP_HEAL_FULL);
  } else if (m_state == State::ITEM) {
    itemCache().UseItemSend(m_iteminfo_list.at(m_item_picker->item_select_index())->itemid);
  }
  Close();
}

}  // namespace ui::cmn

bool ItemUseListItem::updateItem() {
  if (!m_item_icon) {
    m_item_icon = dmyItem->getComponent<ui::common::ItemImage>();
    if (!m_item_icon) return true;
    m_item_icon->initialize(kIconSize, kIconVariant);
  }
  const ItemInfos& items = master->iteminfo_list();
  int32_t count = 0;
  if (items.empty()) {
    m_item_icon->setImageFromPictID(ui::common::RewardIconBase::CRYSTAL_ICON_ID);
    SetLabelItemName(StrTable::format(StrTable::RESULT, 100, 20));
    count = gameMgr().coin();
  } else {
    // A row past the list's end, which the picker keeps hidden.
    if (m_index >= std::ssize(items)) return true;
    const proto::ItemInfo& item = *items.at(m_index);
    SetDmyItem(item.itemid);
    const auto row = ItemDataContainer::Instance()->getItemCsvData(item.itemid);
    SetLabelItemName(row ? row->name : "");
    count = item.num;
  }
  SetLabelHaveNum(std::to_string(count));
  return true;
}

void ItemUseListItem::SetDmyItem(int32_t item_id) {
  if (const auto row = ItemDataContainer::Instance()->getItemCsvData(item_id)) {
    m_item_icon->setImageFromPictID(row->pict_id);
  }
}
