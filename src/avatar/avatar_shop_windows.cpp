/*
 * Runs the four popup windows of the avatar shop: buying a part, filtering the lineup, showing a
 * series and showing one of its rewards. Every open() readies its data and widgets before it ends
 * with Open(). Results go out in DoClose(), through a close callback or the sort event. The series
 * window closes itself before it opens another window and comes back through the callback it
 * handed over. In the purchase window one page index drives the affordability text, the buy button
 * and the buy request, and onFrame keeps it in step with the picker.
 */
#include "avatar/avatar_shop_windows.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "avatar/avatar.h"
#include "engine/anim/animation.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(AvatarShopPurchaseWindow);
REGISTER_COMPONENT(AvatarShopPurchaseListItem);
REGISTER_COMPONENT(AvatarShopSortWindow);
REGISTER_COMPONENT(AvatarShopSeriesWindow);
REGISTER_COMPONENT(AvatarShopCompRewardWindow);

namespace {

using avatar::setSpriteState;
using enum REWARD_TYPE;

// (AVATAR, 105, n).
constexpr int32_t kTexts = 105, kHolding = 0, kCanBuy = 10, kCannotBuy = 11, kBought = 20;
// 65535 has all 16 low bits set. Both masks start from it, and the "all" buttons compare against
// exactly this value.
constexpr int32_t kAll = AvatarShopSortWindow::kAll;

// The widget stays hidden until its texture arrives, so no earlier icon shows in the meantime; a
// failed load leaves it hidden. The widget is tested again in the callback because it may be gone
// by then.
void loadPartIcon(const Ref<TextureWidget>& widget, int32_t pict_id, Ref<Object> owner) {
  widget->object()->setActive(false);
  TextureMgr::loadAvatarPartsIconAsync(pict_id,
                                       bind(owner,
                                            [widget](Ptr<Texture> texture) {
                                              if (!texture || !widget) return;
                                              widget->set_texture(texture);
                                              widget->object()->setActive(true);
                                            }),
                                       owner);
}

// The reward record that pictures a price's currency.
proto::RewardInfo recordOf(const proto::AvatarShopLineupSalesInfo& price) {
  switch (price.pay_type) {
    case PAY_TYPE::GOLD: return {.type = GOLD};
    case PAY_TYPE::FP: return {.type = FP};
    case PAY_TYPE::COIN:
    // Both kinds of coin share one picture, though the amount held is still looked up by the real
    // pay type.
    case PAY_TYPE::SECURE_COIN: return {.type = COIN};
    // Only an item needs its id to be pictured; the other currencies are told apart by type alone.
    case PAY_TYPE::ITEM: return {.type = ITEM, .reward_typeid = price.pay_typeid};
    default: return {};
  }
}

}  // namespace

// m_open_data must be set before the picker is filled, since its rows read their prices from it
// through GetSelectAvatarPartsData().
void AvatarShopPurchaseWindow::open(const AvatarShopList::Data& data,
                                    Callback<void(bool)> close_callback) {
  is_busy = false;
  m_open_data = data;
  m_lineupid = data.info.partsid;
  m_close_callback = std::move(close_callback);
  m_is_purchase = false;
  object()->setActive(true);
  m_scale_obj->setActive(true);
  updateDisp();
  const auto options = static_cast<int32_t>(data.info.sales_list.size());
  m_need_item_set_list->setItemCount(options, options);
  m_need_item_set_list->setItemIndex(m_last_select_index, false);
  m_need_item_set_list->updateItems();
  // Moves to the first option the player can pay. The display was already drawn for index 0, so it
  // is drawn again only when another page was chosen.
  m_last_select_index = InitItemIndex();
  if (m_last_select_index != 0) updateDisp();
  m_scale_obj->setActive(false);
  Open();
}

// An index outside the list, such as -1 or any index into an empty list, counts as not affordable.
bool AvatarShopPurchaseWindow::isAffordable(int32_t index) const {
  const auto& options = m_open_data.info.sales_list;
  return index >= 0 && index < std::ssize(options) &&
         avatar::isAffordable(options.at(static_cast<size_t>(index)));
}

// With three options of which only the last can be paid, this selects and returns 2. If none can
// be paid it returns 0 and leaves the picker alone, and updateDisp then hides the buy button.
int32_t AvatarShopPurchaseWindow::InitItemIndex() {
  for (int32_t i = 0; i < std::ssize(m_open_data.info.sales_list); ++i) {
    if (!isAffordable(i)) continue;
    m_need_item_set_list->setItemIndex(i, false);
    return i;
  }
  return 0;
}

void AvatarShopPurchaseWindow::updateDisp() {
  m_name_label->set_text(m_open_data.parts_csv_data ? m_open_data.parts_csv_data->name : "");
  // Has to come before the new load: it drops callbacks registered for this window, so that an
  // icon asked for earlier cannot replace the current one.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  if (m_open_data.parts_csv_data)
    loadPartIcon(m_avatar_tex, m_open_data.parts_csv_data->icon_pict_id, this);
  const bool affordable = isAffordable(m_last_select_index);
  m_btn_obj->setActive(affordable);
  m_text_label->set_text(
      StrTable::format(StrTable::AVATAR, kTexts, affordable ? kCanBuy : kCannotBuy));
}

void AvatarShopPurchaseWindow::checkLoadIconEnd() {
  if (isOpen()) updateDisp();
}

// Polls the picker, since paging by swipe and by arrow both end in a changed index. With three
// options, page 0 hides the left arrow, page 2 hides the right one and page 1 shows both; a single
// option hides both.
void AvatarShopPurchaseWindow::onFrame() {
  CmnWindowBase::onFrame();
  if (!isOpen()) return;
  const int32_t selected = m_need_item_set_list->item_select_index();
  if (selected != m_last_select_index) {
    m_last_select_index = selected;
    updateDisp();
  }
  // Is -1 for an empty list, which hides the right arrow as well.
  const int32_t last = static_cast<int32_t>(m_open_data.info.sales_list.size()) - 1;
  if (selected < 1) {
    m_left_arrow->setActive(false);
  } else if (!m_left_arrow->activeSelf()) {
    playSwipeAnimation(true, false);
  }
  if (selected >= last) {
    // The left check above may just have switched both arrows on, so the right one is hidden here
    // in the same frame on the last page.
    m_right_arrow->setActive(false);
  } else if (!m_right_arrow->activeSelf() && !m_need_item_set_list->isScrollEnd()) {
    playSwipeAnimation(false, true);
  }
}

// Both arrows start their swipe together, so that they stay in step; the next frame hides the
// one that has no page behind it.
void AvatarShopPurchaseWindow::playSwipeAnimation(bool /*left_swipe*/, bool /*right_swipe*/) {
  constexpr std::string_view kSwipe = "Swipe";
  for (const Ref<SceneObject>& arrow : {m_right_arrow, m_left_arrow}) {
    arrow->setActive(true);
    if (const Ref<Animation> player = arrow->getComponent<Animation>()) player->replay(kSwipe);
  }
}

// Only moves the picker; onFrame notices the new index and redraws. The index is not clamped here,
// as onFrame keeps this arrow hidden on page 0.
void AvatarShopPurchaseWindow::onLeftButton(Ref<SceneObject> /*button*/) {
  m_need_item_set_list->setItemIndex(m_need_item_set_list->item_select_index() - 1, true);
}

void AvatarShopPurchaseWindow::onRightButton(Ref<SceneObject> /*button*/) {
  m_need_item_set_list->setItemIndex(m_need_item_set_list->item_select_index() + 1, true);
}

void AvatarShopPurchaseWindow::onClickPurchase() {
  // Lets one request through at a time. The flag is cleared by a failed purchase or by the next
  // open(), so after a success further taps do nothing while the window closes.
  if (std::exchange(is_busy, true)) return;
  AvatarMgr::Instance()->avatarShopBuySend(m_lineupid, m_last_select_index,
                                           bind(this, &AvatarShopPurchaseWindow::onBought));
}

// A null part means the purchase failed: the window stays open and can be tapped again.
void AvatarShopPurchaseWindow::onBought(Ptr<const AvatarPartsCsvData> part) {
  if (!part) {
    is_busy = false;
    return;
  }
  const Ptr<proto::AvatarShopBuyReceiveData>& bought = AvatarMgr::Instance()->mp_buy_data;
  if (bought && !bought->result_rewards.empty()) {
    // The scene is about to change, so the caller must not be told; otherwise the series window
    // would open again over the change.
    m_close_callback = {};
    sceneMgr().setNextSceneID(SCENE_AVATAR_RESULT);
  } else {
    const std::string text = StrTable::format(StrTable::AVATAR, kTexts, kBought, part->name);
    UIMgr::create2DAsync("Cmn_Belt", Global::ANCHOR::C, Global::LAYER::N,
                         bind(this,
                              [this, text](Ref<SceneObject> made) {
                                const Ref<ui::cmn::CmnBeltWindow> belt =
                                    made ? made->getComponent<ui::cmn::CmnBeltWindow>() : nullptr;
                                // An object without the belt component is of no use here and is
                                // destroyed rather than left on screen.
                                if (!belt) return made ? destroy(made) : void();
                                belt->SetText(text);
                                belt->deletedWithAnimationEnd = true;
                                belt->onCloseFunc +=
                                    bind(this, &AvatarShopPurchaseWindow::onCloseBelt);
                              }),
                         this);
  }
  // Must be set before Close(), because DoClose passes it to the callback.
  m_is_purchase = true;
  Close();
}

void AvatarShopPurchaseWindow::DoClose() {
  // Emptying the member before the call makes sure that one open() is answered at most once.
  if (Callback<void(bool)> told = std::exchange(m_close_callback, {})) told(m_is_purchase);
  // The next open() hands this index to the picker before it looks for an affordable option, so it
  // has to start from the first page.
  m_last_select_index = 0;
  CmnWindowBase::DoClose();
}

// Returns false for an index with no option behind it. An option with two prices fills the first
// two cells and hides the rest.
bool AvatarShopPurchaseListItem::updateItem() {
  const auto& options = m_root_window->GetSelectAvatarPartsData().info.sales_list;
  if (m_index < 0 || m_index >= std::ssize(options)) return false;
  const auto& prices = options.at(static_cast<size_t>(m_index)).sales;
  for (size_t i = 0; i < m_need_items.size(); ++i) {
    const NeedItem& cell = m_need_items[i];
    cell.gameobject->setActive(i < prices.size());
    if (i >= prices.size()) continue;
    const proto::AvatarShopLineupSalesInfo& price = prices[i];
    cell.reward_icon->setReward(recordOf(price), false, false);
    cell.num_label->set_text(fmt::format("x{0:d}", price.price));
    cell.possession_label->set_text(StrTable::format(
        StrTable::AVATAR, kTexts, kHolding, avatar::held(price.pay_type, price.pay_typeid)));
  }
  return true;
}

// The lit button uses state 4 here but 0 in SlotBtn, so the two versions cannot be swapped.
void AvatarShopSortWindow::DravelBtn::setEnable(bool enable) const {
  setSpriteState(btn, enable ? 4 : 1);
  setSpriteState(font, enable ? 1 : 0);
}

void AvatarShopSortWindow::SlotBtn::setEnable(bool enable) const {
  setSpriteState(btn, enable ? 0 : 1);
  setSpriteState(font, enable ? 1 : 0);
}

void AvatarShopSortWindow::onCreate() {
  m_sort_dravel_mask = kAll;
  m_sort_slot_mask = kAll;
  CmnWindowBase::onCreate();
}

// Keeps the masks as they were on opening, for DoClose to compare with.
void AvatarShopSortWindow::open() {
  m_open_dravel_mask = m_sort_dravel_mask;
  m_open_slot_mask = m_sort_slot_mask;
  object()->setActive(true);
  m_scale_obj->setActive(true);
  m_scale_obj->setActive(false);
  Open();
}

// The button carrying the enum's end value stands for all types: it clears a full mask and fills
// any other. The remaining buttons flip one bit each.
void AvatarShopSortWindow::setSortDravel(const DravelBtn& btn) {
  if (btn.dravel == DRAVEL_TYPE::sizeof_DRAVEL_TYPE) {
    const chr::DravelTypeMask before = m_sort_dravel_mask;
    m_sort_dravel_mask = before == kAll ? 0 : kAll;
    for (const DravelBtn& other : m_dravel_btns) {
      if (other.dravel != DRAVEL_TYPE::sizeof_DRAVEL_TYPE) other.setEnable(before != kAll);
    }
    return;
  }
  const int32_t type = toInt(btn.dravel);
  // Types 1 to 4 use bits 1 to 4. Type 2 gives 4, so a first tap turns 65535 into 65531 and a
  // second one restores 65535. Any other value gives 0 and leaves the mask unchanged.
  const int32_t bit = type >= 1 && type <= 4 ? 1 << type : 0;
  const bool had = (m_sort_dravel_mask & bit) != 0;
  m_sort_dravel_mask = had ? m_sort_dravel_mask & ~bit : m_sort_dravel_mask | bit;
  btn.setEnable(!had);
}

void AvatarShopSortWindow::setSortSlot(const SlotBtn& btn) {
  constexpr AVATAR_PARTS_SLOT all_button = AVATAR_PARTS_SLOT::sizeof_AVATAR_PARTS_SLOT;
  if (btn.slot == all_button) {
    const chr::SlotMask before = m_sort_slot_mask;
    m_sort_slot_mask = before == kAll ? 0 : kAll;
    for (const SlotBtn& other : m_slot_btns) {
      if (other.slot != all_button) other.setEnable(before != kAll);
    }
    return;
  }
  const int32_t slot = toInt(btn.slot);
  // Slots count from 0, unlike the types above: slot 3 gives 8, and a tap turns 65535 into 65527.
  const int32_t bit = slot >= 0 && slot < toInt(all_button) ? 1 << slot : 0;
  const bool had = (m_sort_slot_mask & bit) != 0;
  m_sort_slot_mask = had ? m_sort_slot_mask & ~bit : m_sort_slot_mask | bit;
  btn.setEnable(!had);
}

void AvatarShopSortWindow::DoClose() {
  // Compares the end result, not the taps, so switching a type off and on again does not rebuild
  // the lineup.
  if (m_sort_dravel_mask != m_open_dravel_mask || m_sort_slot_mask != m_open_slot_mask)
    me_notify_change_sort();
  CmnWindowBase::DoClose();
}

// Switches the owned mark off in both cases; updateDisp sets it afterwards for a part the player
// has.
void AvatarShopSeriesWindow::AvatarParts::setEnable(bool enable) const {
  setEnableBoxCol(enable);
  icon_link->setActive(enable);
  have_icon->setActive(false);
  cover_sprite->object()->setActive(!enable);
}

void AvatarShopSeriesWindow::AvatarParts::setEnableBoxCol(bool enable) const {
  if (box_col) box_col->set_enabled(enable);
}

void AvatarShopSeriesWindow::open(const AvatarShopList::Data& data) {
  m_open_data = data;
  object()->setActive(true);
  m_scale_obj->setActive(true);
  updateDisp();
  m_scale_obj->setActive(false);
  Open();
}

// Covers all cells first and then uncovers those that a part of the series fills, so slots without
// a part stay covered.
void AvatarShopSeriesWindow::updateDisp() {
  const auto& series = m_open_data.series_comp_csv_data;
  m_name_label->set_text(series ? series->name : "");
  for (const AvatarParts& cell : m_parts) cell.setEnable(false);
  // Runs once before the loop; inside it, it would also drop the icon loads just started for other
  // cells.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  if (!series) return;
  for (const int32_t id : series->parts_id_list()) {
    const auto row = AvatarPartsContainer::Instance()->getData(id);
    if (!row) continue;
    for (AvatarParts& cell : m_parts) {
      // The shift binds tighter than the &, so this tests the slot's own bit. A slot_mask of 5
      // fills the cells of slots 0 and 2 with the same part.
      if ((row->slot_mask >> toInt(cell.slot) & 1) == 0) continue;
      const bool owned = AvatarMgr::Instance()->isHaveParts(id);
      cell.setEnable(true);
      loadPartIcon(cell.icon_tex, row->icon_pict_id, this);
      // Has to follow setEnable(true), which switches the box on whether or not the part is owned.
      cell.setEnableBoxCol(!owned);
      cell.have_icon->setActive(owned);
      cell.parts_csv_data = row;
    }
  }
  for (size_t i = 0; i < m_comp_reward.size(); ++i) {
    CompleteReward& cell = m_comp_reward[i];
    // at() throws if there are more reward cells than entries in rewards; an entry without a value
    // just hides its cell.
    const auto& reward = series->rewards.at(i);
    cell.gameobject->setActive(reward.has_value());
    cell.reward_data = reward;
    if (reward) cell.reward_icon->setReward(reward->getRewardInfo(), false, false);
  }
}

void AvatarShopSeriesWindow::openPurchaseWindow(
    const Ptr<const AvatarPartsCsvData>& parts_csv_data) {
  if (!parts_csv_data || !mp_shop_list) return;
  const Ptr<proto::AvatarShopLineupInfo> entry =
      AvatarMgr::Instance()->getLineupInfo(parts_csv_data->id);
  // A part that has no lineup entry cannot be bought, so the tap does nothing and this window
  // stays open.
  if (!entry) return;
  Close();
  // After a purchase the window is drawn anew, so that the part shows as owned; after a plain
  // close the old display still holds and Open() is enough.
  mp_shop_list->openPurchaseWindow(
      {*entry, parts_csv_data, nullptr},
      bind(this, [this](bool purchased) { purchased ? open(m_open_data) : Open(); }));
}

void AvatarShopSeriesWindow::onClickComp(size_t index) {
  const CompleteReward& cell = m_comp_reward.at(index);
  if (cell.reward_data) openCompRewardWindow(*cell.reward_data);
}

void AvatarShopSeriesWindow::openCompRewardWindow(
    const AvatarSeriesCompleteCsvData::CompleteReward& comp_reward) {
  if (!mp_shop_list) return;
  Close();
  mp_shop_list->openCompRewardWindow(comp_reward, bind(this, [this] { Open(); }));
}

void AvatarShopCompRewardWindow::open(
    const AvatarSeriesCompleteCsvData::CompleteReward& reward_data, Action close_callback) {
  m_close_callback = std::move(close_callback);
  object()->setActive(true);
  m_scale_obj->setActive(true);
  // Hidden first, so that a sphere shown earlier does not stay up for a reward of another type.
  m_sphere.setVisible(false);
  if (reward_data.reward_type == REWARD_CSV_TYPE::SPHR) {
    const Ptr<const SphrCsvData> row = SphrContainer::Instance()->getData(reward_data.id);
    // A missing sphere row also means no skill row, and setData then keeps the panel hidden.
    m_sphere.setData(
        row, row ? SkillDataContainer::Instance()->getPlayerSkillCsvData(row->skill_id) : nullptr);
  }
  const proto::RewardInfo record = reward_data.getRewardInfo();
  m_name_label->set_text(Reward::getName(record));
  m_text_label->set_text(Reward::getDescription(record));
  m_reward_icon->setReward(record, false, false);
  m_scale_obj->setActive(false);
  Open();
}

void AvatarShopCompRewardWindow::Sphere::setData(
    const Ptr<const SphrCsvData>& sphr_csv_data,
    const Ptr<const SkillCsvData>& skill_csv_data) const {
  setVisible(sphr_csv_data && skill_csv_data);
  if (!sphr_csv_data || !skill_csv_data) return;
  for (size_t i = 0; i < equip_job_icons.size(); ++i) {
    // Icons follow the type order, which starts at 1: icon 0 stands for type 1 and icon 2 for type
    // 3.
    const auto type = static_cast<DRAVEL_TYPE>(static_cast<int32_t>(i) + 1);
    setSpriteState(equip_job_icons[i], sphr_csv_data->isEquipLimit(type) ? 1 : 0);
  }
  cost_label->set_text(std::to_string(skill_csv_data->cost));
}

void AvatarShopCompRewardWindow::DoClose() {
  // Taken out of the member before it runs, so closing again without a new open() does not call it
  // twice.
  if (Action told = std::exchange(m_close_callback, {})) told();
  CmnWindowBase::DoClose();
}
