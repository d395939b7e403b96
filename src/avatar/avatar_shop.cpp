/*
 * Runs the avatar shop scene with its three views: new parts, the list of older series, and the
 * parts of one older series. Entering requests the player's items, then the shop's lineup, and
 * only then fills and opens the list. changeShowType is where the view is switched; the lists read
 * the current type and series back from AvatarShop when they rebuild, so both must be set first.
 * Rows look their entry up by index in the list's filtered copy of the lineup and hand clicks to
 * the list, which opens the purchase, series, sort and reward windows. AvatarMgr holds the lineup
 * and the series to return to, and so outlives a trip to the result scene.
 */
#include "avatar/avatar_shop.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "avatar/avatar.h"
#include "avatar/avatar_shop_windows.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/global/sv_time.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(AvatarShop);
REGISTER_COMPONENT(AvatarShopList);
REGISTER_COMPONENT(AvatarShopListItem);
REGISTER_COMPONENT(AvatarShopSeriesList);
REGISTER_COMPONENT(AvatarShopSeriesListItem);
REGISTER_COMPONENT(AvatarShopBackBtn);
REGISTER_COMPONENT(AvatarShopSideBtn);

namespace avatar {

// How much the player has of one means of payment. pay_typeid matters only for items. COIN takes
// the total from the game manager, SECURE_COIN the user record's own coin field. Without a user,
// or for an unlisted type, it is 0, so any price above zero counts as too high.
int32_t held(PAY_TYPE pay_type, int32_t pay_typeid) {
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  if (!user) return 0;
  switch (pay_type) {
    case PAY_TYPE::GOLD: return user->gold;
    case PAY_TYPE::FP: return user->fp;
    case PAY_TYPE::COIN: return gameMgr().coin();
    case PAY_TYPE::ITEM: return itemCache().GetHaveItemNumFromID(pay_typeid);
    case PAY_TYPE::SECURE_COIN: return user->coin;
    default: return 0;
  }
}

bool isAffordable(const proto::AvatarShopLineupSalesInfoList& option) {
  // Every price of the option must be met. For an option of 100 gold and 2 of an item, a player
  // with 150 gold and 1 item fails on the second price. An option without prices counts as
  // affordable.
  return std::ranges::all_of(option.sales, [](const proto::AvatarShopLineupSalesInfo& price) {
    return held(price.pay_type, price.pay_typeid) >= price.price;
  });
}

}  // namespace avatar

namespace {

using ShowType = AvatarShop::ShowType;
using avatar::setSpriteState;

// The mask that stands for no filter; dispEmptyList compares against it to tell whether the player
// has filtered.
constexpr int32_t kAll = AvatarShopSortWindow::kAll;
// (AVATAR, 100, n): the buy button; (AVATAR, 200, n): the empty notices.
constexpr int32_t kButtonTexts = 100, kCanBuy = 0, kCannotBuy = 1;
constexpr int32_t kEmptyTexts = 200, kNoNewParts = 0, kFilteredOut = 1, kNoSeries = 2,
                  kNoOldParts = 3;
constexpr std::string_view kColorBlue = "#153A63FF", kColorRed = "#7B1F0DFF";

scene::SimpleSceneMgr& scenes() { return sceneMgr(); }
Ref<AvatarMgr> avatarMgr() { return AvatarMgr::Instance(); }

void loadPartIcon(const Ref<TextureWidget>& widget, int32_t pict_id, Ref<Object> owner) {
  // Hidden until its own picture arrives, so a reused row doesn't show the previous part's icon
  // meanwhile. If the load gives no texture, the widget stays hidden.
  widget->object()->setActive(false);
  TextureMgr::loadAvatarPartsIconAsync(pict_id, bind(owner, [widget](Ptr<Texture> texture) {
                                         if (!texture || !widget) return;
                                         widget->set_texture(texture);
                                         widget->object()->setActive(true);
                                       }));
}

}  // namespace

Ref<AvatarShop> AvatarShop::getInstance() {
  // Found through the current scene, so the result is null while another scene is current, and
  // callers test for that.
  const Ref<SceneBaseBehaviour> scene = scenes().now_scene();
  return scene ? scene->getComponent<AvatarShop>() : nullptr;
}

Routine AvatarShop::PostStart() {
  if (const Ptr<proto::HomeNotificationInfo>& notice = gameMgr().notification_info())
    notice->is_avatar_shop_new = 0;
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", "Bg_Avatar00/Bg_Deck00", this);
  m_back_btn->initialize(this);
  // The sphere rewards work out their skills' numbers through the rules.
  if (!battle::BattlePluginMgr::getInstance())
    battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  // Subscribed before the request is sent, so the reply can't come before there is a handler. The
  // rest of the start-up runs from that reply: onGetItemData, then onShopShow.
  itemCache().OnGetItemFunc += bind(this, &AvatarShop::onGetItemData);
  itemCache().GetItemDataSend();
  co_await nextFrame();
}

void AvatarShop::onGetItemData(const Ptr<proto::ItemShowReceiveData>&) {
  // Handles one reply only. Left subscribed, each later item update would request the lineup again
  // and reset the view.
  itemCache().OnGetItemFunc -= bind(this, &AvatarShop::onGetItemData);
  avatarMgr()->avatarShopShowSend(bind(this, &AvatarShop::onShopShow));
}

void AvatarShop::onShopShow() {
  m_shop_list->setItem();
  open();
  // Takes the remembered series and clears it in one step. changeShowType stores it again if the
  // view really returns to that series.
  const std::optional<int32_t> restored = std::exchange(avatarMgr()->restoreSeriesId, std::nullopt);
  if (!restored) return;
  const auto& old = avatarMgr()->mp_old_series_list();
  // The series may have left the lineup in the meantime; the shop then stays in the view it has
  // just opened.
  if (std::ranges::find(old, *restored, &AvatarMgr::AvatarSeriesLineupInfo::series_id) == old.end())
    return;
  // Set before the switch, because the OLD_PARTS case and the list's setItem both read it.
  m_current_show_series_id = *restored;
  changeShowType(ShowType::OLD_PARTS);
}

void AvatarShop::open() {
  for (const Ref<UI_InOutObject>& part : std::initializer_list<Ref<UI_InOutObject>>{
           m_back_btn, m_side_btn, m_old_series_btn, m_shop_list}) {
    part->Open();
  }
}

void AvatarShop::close() {
  for (const Ref<UI_InOutObject>& part : std::initializer_list<Ref<UI_InOutObject>>{
           m_back_btn, m_side_btn, m_old_series_btn, m_shop_list}) {
    if (part->is_open) part->Close();
  }
}

void AvatarShop::changeShowType(ShowType show_type) {
  // Cleared on each switch and set again only for OLD_PARTS, so the other two views leave nothing
  // to restore.
  avatarMgr()->restoreSeriesId.reset();
  // Set before any setItem below, since AvatarShopList picks its source by this type.
  m_current_show_type = show_type;
  const auto closeIfOpen = [](const Ref<UI_InOutObject>& part) {
    if (part->is_open) part->Close();
  };
  switch (show_type) {
    case ShowType::OLD_PARTS:
      // A trip to the result scene comes back to this series.
      avatarMgr()->restoreSeriesId = m_current_show_series_id;
      m_shop_series_list->Close();
      m_shop_list->Open();
      m_side_btn->Open();
      closeIfOpen(m_old_series_btn);
      return m_shop_list->setItem();
    case ShowType::OLD_SERIES:
      m_shop_series_list->Open();
      m_shop_list->Close();
      closeIfOpen(m_side_btn);
      closeIfOpen(m_old_series_btn);
      return m_shop_series_list->setItem();
    case ShowType::NEW:
      m_shop_series_list->Close();
      m_shop_list->Open();
      m_side_btn->Open();
      m_old_series_btn->Open();
      return m_shop_list->setItem();
  }
}

void AvatarShop::onClickSeries(int32_t series_id) {
  m_current_show_series_id = series_id;
  changeShowType(ShowType::OLD_PARTS);
}

// Back climbs one level at a time: parts of a series, list of series, new parts, and from there
// out to the avatar scene.
void AvatarShop::notifyBack() {
  switch (m_current_show_type) {
    case ShowType::OLD_PARTS:
      changeShowType(ShowType::OLD_SERIES);
      // Comes after the switch, because setItem has just put the picker back on index 0; this
      // returns it to the series the player came from.
      return m_shop_series_list->focusSeries(m_current_show_series_id);
    case ShowType::OLD_SERIES: return changeShowType(ShowType::NEW);
    default: close(); scenes().setNextSceneID(SCENE_AVATAR);
  }
}

void AvatarShop::onDestroyed() {
  // Needed when the scene is left before the item reply arrives, as the handler removes itself
  // only on that reply.
  if (ItemCache::getInstance()) itemCache().OnGetItemFunc -= bind(this, &AvatarShop::onGetItemData);
  const SCENE_ID next = scenes().next_scene_id();
  // The manager is kept for the avatar and result scenes. The result scene shows its purchase
  // data, and the way back here needs its restoreSeriesId.
  if (next != SCENE_AVATAR && next != SCENE_AVATAR_RESULT && AvatarMgr::getInstance())
    AvatarMgr::delete_();
  if (const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance())
    rules->release();
  SceneBaseBehaviour::onDestroyed();
}

void AvatarShopBackBtn::onClick() {
  if (m_scene_base) m_scene_base->notifyBack();
}

void AvatarShopList::onFirstFrame() {
  UI_InOutObject::onFirstFrame();
  avatarMgr()->me_notify_remove_shop_lineup += bind(this, &AvatarShopList::onRemoveLineupInfo);
}

void AvatarShopList::onDestroyed() {
  // getInstance is used because the manager may already have been deleted by the scene's own
  // onDestroyed, in which case there is nothing to unsubscribe from.
  if (const Ref<AvatarMgr> mgr = AvatarMgr::getInstance())
    mgr->me_notify_remove_shop_lineup -= bind(this, &AvatarShopList::onRemoveLineupInfo);
  UI_InOutObject::onDestroyed();
}

std::pair<chr::DravelTypeMask, chr::SlotMask> AvatarShopList::masks() const {
  const Ref<AvatarShopSortWindow> sort = m_sort_window.get();
  // Until the sort window has been opened for the first time there is no filter, and each mask
  // lets everything through.
  if (!sort) return {kAll, kAll};
  return {sort->mp_sort_dravel_mask(), sort->mp_sort_slot_mask()};
}

void AvatarShopList::setItem() {
  m_lineup_list.clear();
  const Ref<AvatarShop> shop = AvatarShop::getInstance();
  if (!shop) return;
  // Points into the manager's data and is used only within this call. It stays null when the
  // chosen old series isn't in the lineup.
  const AvatarMgr::Lineup* source = nullptr;
  if (shop->_current_show_type() == ShowType::NEW) {
    source = &avatarMgr()->mp_new_series_lineup_list();
  } else {
    for (const auto& series : avatarMgr()->mp_old_series_list()) {
      if (series.series_id == shop->_current_show_series_id()) source = &series.lineup_list;
    }
  }
  if (!source) return;
  const auto [dravel_mask, slot_mask] = masks();
  for (const auto& info : *source) {
    const auto row = AvatarPartsContainer::Instance()->getData(info->partsid);
    // A part stays if it shares at least one bit with both filters. Slot mask 0b0101 against
    // filter 0b0100 leaves 0b0100 and passes; against 0b0010 it leaves 0 and the part is skipped.
    // Parts without a master row are skipped too.
    if (!row || (row->slot_mask & slot_mask) == 0 || (row->dravel_mask & dravel_mask) == 0)
      continue;
    // The lineup entry is copied, so the rows keep their data when the manager's lineup changes.
    // completeInfo() may give null, which updateItem allows for.
    m_lineup_list.push_back({*info, row, row->completeInfo()});
  }
  m_picker->setItemCount(static_cast<int32_t>(m_lineup_list.size()));
  m_picker->setItemIndex(0, false);
  m_picker->updateItems();
  dispEmptyList(dravel_mask, slot_mask, shop->_current_show_type());
}

void AvatarShopList::dispEmptyList(chr::DravelTypeMask sort_dravel_mask,
                                   chr::SlotMask sort_slot_mask, ShowType show_type) {
  m_empty_obj->setActive(m_lineup_list.empty());
  if (!m_lineup_list.empty()) return;
  const bool filtered = sort_dravel_mask != kAll || sort_slot_mask != kAll;
  // An active filter decides the notice first, whichever view is shown; only without one does the
  // text depend on new or old parts.
  const int32_t text = filtered                     ? kFilteredOut
                       : show_type == ShowType::NEW ? kNoNewParts
                                                    : kNoOldParts;
  m_empty_lbl->set_text(StrTable::format(StrTable::AVATAR, kEmptyTexts, text));
}

void AvatarShopList::onRemoveLineupInfo(int32_t parts_id) {
  const auto found = std::ranges::find(m_lineup_list, parts_id,
                                       [](const Data& data) { return data.info.partsid; });
  // The removed part may be hidden by the filter or belong to another view; then this list has
  // nothing to change.
  if (found == m_lineup_list.end()) return;
  m_lineup_list.erase(found);
  const auto count = static_cast<int32_t>(m_lineup_list.size());
  m_picker->setItemCount(count);
  // Keeps the selection inside the shortened list. With five parts and the last selected, index 4
  // is no longer below the new count of 4, so the picker moves to index 3.
  if (m_picker->item_select_index() >= count) m_picker->setItemIndex(count - 1, true);
  m_picker->updateItems();
  if (const Ref<AvatarShop> shop = AvatarShop::getInstance()) {
    // Checked again because the part just removed may have been the last one, which calls for the
    // empty notice.
    const auto [dravel_mask, slot_mask] = masks();
    dispEmptyList(dravel_mask, slot_mask, shop->_current_show_type());
  }
}

void AvatarShopList::openPurchaseWindow(const Data& data, Callback<void(bool)> close_callback) {
  // The entry is captured by value: the caller passes a reference into m_lineup_list, which a
  // filter change or a removal can rebuild.
  m_purchase_window.use([data, close_callback](Ref<AvatarShopPurchaseWindow> window) {
    window->open(data, close_callback);
  });
}

void AvatarShopList::openSeriesWindow(const Data& data) {
  m_series_window.use(bind(this, [this, data](Ref<AvatarShopSeriesWindow> window) {
    // Set before open(), so the window already has its way back to this list while it opens.
    window->mp_shop_list = this;
    window->open(data);
  }));
}

void AvatarShopList::openSortWindow() {
  // Has to be read before use(), after which the window exists. It limits the subscription to the
  // first opening; otherwise each opening would add another onChangeSort call per change.
  const bool is_new = !m_sort_window.get();
  m_sort_window.use(bind(this, [this, is_new](Ref<AvatarShopSortWindow> window) {
    if (is_new) window->me_notify_change_sort += bind(this, &AvatarShopList::onChangeSort);
    window->open();
  }));
}

void AvatarShopList::openCompRewardWindow(
    const AvatarSeriesCompleteCsvData::CompleteReward& reward_data, Action close_callback) {
  // A sphere's skill numbers have to be cached before the window shows them, so opening waits for
  // that step. Reward and callback are copied to last through the wait.
  CacheSkillParameterIfSphereReward(reward_data, bind(this, [this, reward_data, close_callback] {
                                      OpenCompRewardWindowImpl(reward_data, close_callback);
                                    }));
}

void AvatarShopList::CacheSkillParameterIfSphereReward(
    const AvatarSeriesCompleteCsvData::CompleteReward& reward, Action callback) {
  using Runner = battle::SkillParameterCacheRunner;
  // Any other reward needs no fetch, and its window opens without delay.
  if (reward.reward_type != REWARD_CSV_TYPE::SPHR) return callback();
  // The record is built now and owned by the routine, which doesn't depend on the caller's reward
  // afterwards. The flag handed to the final callback is ignored, so the window opens whichever
  // value it has.
  Runner::Start(
      [record = reward.getRewardInfo()](Runner::Cache cache) {
        return Runner::ParameterCreator::CreateFromReward(cache, record);
      },
      this, [callback](bool) { callback(); });
}

void AvatarShopList::OpenCompRewardWindowImpl(
    const AvatarSeriesCompleteCsvData::CompleteReward& reward_data, Action close_callback) {
  m_comp_reward_window.use([reward_data, close_callback](Ref<AvatarShopCompRewardWindow> window) {
    window->open(reward_data, close_callback);
  });
}

// Gives null for an index outside the list. The pointer goes into the list's vector and is good
// only until the next setItem or removal, so each use looks it up again.
const AvatarShopList::Data* AvatarShopListItem::entry() const {
  const auto& list = m_admin->mp_lineup_list();
  return m_index >= 0 && m_index < std::ssize(list) ? &list.at(static_cast<size_t>(m_index))
                                                    : nullptr;
}

void AvatarShopListItem::onCreate() {
  DynamicPickerItem::onCreate();
  ColorBlue = parseHexColor(kColorBlue).value();
  ColorRed = parseHexColor(kColorRed).value();
  // Hidden from the start; updateItem shows it for parts that are still new, whether or not the
  // icon object has been created yet.
  m_new_icon_link->setActive(false);
  UIMgr::create2DAsync("Menu_Pop02", m_new_icon_link,
                       bind(this, [this](Ref<SceneObject> made) { m_new_icon = made; }), this);
}

void AvatarShopListItem::onDestroyed() {
  if (m_new_icon) destroy(m_new_icon);
  DynamicPickerItem::onDestroyed();
}

bool AvatarShopListItem::updateItem() {
  const AvatarShopList::Data* shown = entry();
  if (!shown) return false;
  const AvatarPartsCsvData& part = *shown->parts_csv_data;
  m_name_label->set_text(part.name);
  m_text_label->set_text(shown->series_comp_csv_data ? shown->series_comp_csv_data->name : "");
  // Rows are reused while scrolling. Without this, an icon requested for the previous part could
  // arrive after the new one and replace it.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  loadPartIcon(m_avatar_tex, part.icon_pict_id, this);
  // Commander types start at 1, so icon i tests bit i + 1. A mask of 0b0110 lights icons 0 and 1.
  for (size_t i = 0; i < m_equip_job_icons.size(); ++i)
    setSpriteState(m_equip_job_icons[i], (part.dravel_mask >> (i + 1) & 1) != 0 ? 1 : 0);
  // Slots start at bit 0, and the sprite states are the other way round from the icons above: 0
  // for a slot the part fits, 1 for one it doesn't. A mask of 0b0101 gives icons 0 and 2 state 0
  // and icon 1 state 1.
  for (size_t s = 0; s < m_equip_slot_icons.size(); ++s)
    setSpriteState(m_equip_slot_icons[s], (part.slot_mask >> s & 1) != 0 ? 0 : 1);
  // One option that can be paid in full is enough. This only changes the button's look;
  // onClickPurchase opens the window either way.
  const bool affordable = std::ranges::any_of(shown->info.sales_list, &avatar::isAffordable);
  // Switched on again because setTimer may have hidden it when this row showed a part whose time
  // had run out.
  m_exchange_btn_group->setActive(true);
  m_exchange_btn_label->set_text(
      StrTable::format(StrTable::AVATAR, kButtonTexts, affordable ? kCanBuy : kCannotBuy));
  m_exchange_btn_label->set_effectColor(affordable ? ColorRed : ColorBlue);
  m_button_sprite->set_spriteName(affordable ? "Cmn_Btn21_00" : "Cmn_Btn22_00");
  m_series_btn_group->setActive(static_cast<bool>(shown->series_comp_csv_data));
  const bool has_end = shown->info.appear_end > 0;
  m_timer_label->object()->setActive(has_end);
  m_timer_text_label->object()->setActive(has_end);
  // A part without an end is marked as timed out simply to keep onFrame from updating a timer it
  // doesn't have.
  m_is_timeout = !has_end;
  // Must come after both button groups are set, since it hides them again when the sale has
  // already ended.
  if (has_end) setTimer();
  // An end below 1 means the part is never marked as new; otherwise the mark lasts until that
  // moment is reached.
  const bool is_new = shown->info.new_appear_end >= 1 &&
                      DateTime::fromUnix(shown->info.new_appear_end) > SVTime::Instance()->GetNow();
  m_new_icon_link->setActive(is_new);
  return true;
}

void AvatarShopListItem::setTimer() {
  const AvatarShopList::Data* shown = entry();
  if (!shown) return;
  std::string left;
  // Also sets the time at which the text next has to change, which onFrame waits for.
  m_is_timeout = SVTime::Instance()->GetTimeLeft(shown->info.appear_end, m_update_time, left);
  if (m_is_timeout) {
    // The row stays in the list after the sale has ended, but neither the purchase nor the series
    // can be opened from it.
    m_exchange_btn_group->setActive(false);
    m_series_btn_group->setActive(false);
  }
  m_timer_text_label->object()->setActive(!m_is_timeout);
  m_timer_label->set_text(left);
}

void AvatarShopListItem::onFrame() {
  DynamicPickerItem::onFrame();
  // The text is rebuilt only when its update time is reached, not each frame, and no longer once
  // the time is up.
  if (!m_is_timeout && SVTime::Instance()->GetNow() >= m_update_time) setTimer();
}

void AvatarShopListItem::onClickPurchase() {
  if (const AvatarShopList::Data* shown = entry()) m_admin->openPurchaseWindow(*shown, {});
}

void AvatarShopListItem::onClickSeries() {
  if (const AvatarShopList::Data* shown = entry()) m_admin->openSeriesWindow(*shown);
}

void AvatarShopSeriesList::setItem() {
  m_lineup_list.clear();
  for (const auto& series : avatarMgr()->mp_old_series_list()) {
    // A series that the lineup names but the master data lacks is left out, so rows can rely on
    // series_data.
    if (const auto row = AvatarSeriesContainer::Instance()->getSeriesCsvData(series.series_id))
      m_lineup_list.push_back({row});
  }
  m_picker->setItemCount(static_cast<int32_t>(m_lineup_list.size()));
  m_picker->setItemIndex(0, false);
  m_picker->updateItems();
  m_empty_obj->setActive(m_lineup_list.empty());
  if (m_lineup_list.empty())
    m_empty_lbl->set_text(StrTable::format(StrTable::AVATAR, kEmptyTexts, kNoSeries));
}

void AvatarShopSeriesList::focusSeries(int32_t seriesId) {
  // Searches the list as setItem last built it, so that has to run first. With ids 7, 9 and 12,
  // focusing 12 selects index 2; an id that isn't there selects the first row.
  const auto found = std::ranges::find_if(
      m_lineup_list, [seriesId](const Data& data) { return data.series_data->id == seriesId; });
  m_picker->setItemIndex(
      found == m_lineup_list.end() ? 0 : static_cast<int32_t>(found - m_lineup_list.begin()),
      false);
}

void AvatarShopSeriesList::onClickSeries(int32_t series_id) {
  // The shop stores the id and switches to the parts of that series; this list only passes the
  // click on.
  if (const Ref<AvatarShop> shop = AvatarShop::getInstance()) shop->onClickSeries(series_id);
}

bool AvatarShopSeriesListItem::updateItem() {
  const auto& list = m_admin->mp_lineup_list();
  if (m_index < 0 || m_index >= std::ssize(list)) return false;
  m_name_label->set_text(list.at(static_cast<size_t>(m_index)).series_data->name);
  return true;
}

void AvatarShopSeriesListItem::notifyClick(bool is_click) {
  DynamicPickerItem::notifyClick(is_click);
  const auto& list = m_admin->mp_lineup_list();
  // The base class has already been told; beyond that, only a real click on a row with an entry
  // opens a series and plays the sound.
  if (!is_click || m_index < 0 || m_index >= std::ssize(list)) return;
  m_admin->onClickSeries(list.at(static_cast<size_t>(m_index)).series_data->id);
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00);
}
