/*
 * Fills the lists and buttons of the shop page and the lineup page, and passes taps on to the
 * scene. Shops come from CardExchangeMgr, while the chosen shop is read from the scene's Product
 * page. Choosing a shop leads to CardExchangeLineupList::SetProduct, which sorts its lineups into
 * new and old and, within each, by commander type. The type menu and the new/old switch then
 * decide which of these lists is shown. List cells keep an index and fetch their record through
 * it, so the index is checked before use.
 */
#include "shop/exchange/card_exchange_lists.h"

#include "app/input/input_mgr.h"
#include "app/session/game_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "net/api/records/how_to_get.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/card_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shop/exchange/card_exchange.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "shop/exchange/trade_shop_ex.h"
#include "shop/rewards/reward.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/icons/view_mode.h"
#include "ui/windows/popup_ui_mgr.h"

REGISTER_COMPONENT(CardExchangeProductList);
REGISTER_COMPONENT(CardExchangeProductListItem);
REGISTER_COMPONENT(CardExchangeLineupList);
REGISTER_COMPONENT(CardExchangeLineupListItem);
REGISTER_COMPONENT(CardExchangeSwitchMenu);
REGISTER_COMPONENT(CardExchangeSwitchLineup);
REGISTER_COMPONENT(CardExchangePossMaterial);
REGISTER_COMPONENT(CardExchangePossMaterialListItem);

using proto::RewardInfo;
using proto::TradeShopInfo2;
using proto::TradeShopLineupInfo2;

namespace {

constexpr auto EXCHANGE = StrTable::MAIN_ID::CARD_EXCAHGE;

void playTap() { Sound::onShotSE(toInt(Sound::SE_ID::BUTTON_DECIDE00), 1); }

// The list is measured only while its object is active.
void fillList(ui::common::DynamicList& list, int32_t count, Ref<SceneObject> blank = {}) {
  const Ref<SceneObject> holder = list.object();
  const bool was_active = holder->activeSelf();
  holder->setActive(true);
  list.setItemCount(count, true);
  list.updateItems();
  if (blank) blank->setActive(count == 0);
  // The earlier state is put back, so a list filled while hidden stays hidden.
  holder->setActive(was_active);
}

// Returns a reference, so without a scene it has to point at something lasting; the static empty
// value serves for that.
const std::optional<TradeShopInfo2>& chosenShop() {
  static const std::optional<TradeShopInfo2> none;
  const Ref<CardExchange> scene = CardExchange::getInstance();
  return scene ? scene->_product()._select_info() : none;
}

RewardInfo iconReward(REWARD_TYPE type, int32_t id) {
  return {.type = type, .num = 1, .reward_typeid = id};
}

bool isCard(REWARD_TYPE type) {
  return type == REWARD_TYPE::CARD || type == REWARD_TYPE::CARD_STACK;
}

DRAVEL_TYPE typeOfCard(int32_t cardid) {
  const Ref<CardDataContainer> cards = CardDataContainer::getInstance();
  const auto row = cards ? cards->find(cardid) : nullptr;
  return row ? row->GetDravelType() : DRAVEL_TYPE::NULL_;
}

// The commander type of a card reward, and that of the first evolution that changes it.
std::pair<DRAVEL_TYPE, DRAVEL_TYPE> typesOf(const TradeShopLineupInfo2& lineup) {
  if (lineup.reward.empty() || !isCard(lineup.reward.front().type)) return {};
  const Ref<CardDataContainer> cards = CardDataContainer::getInstance();
  // Without card data the lineup gets no type, and Sort then puts it in the unfiltered list alone.
  if (!cards || !cards->initialized()) return {};
  const int32_t cardid = lineup.reward.front().reward_typeid;
  const DRAVEL_TYPE first = typeOfCard(cardid);
  DRAVEL_TYPE second = DRAVEL_TYPE::NULL_;
  const Ref<CardEvoDataContainer> evos = CardEvoDataContainer::getInstance();
  const auto row = cards->find(cardid);
  const auto evo = evos && row ? evos->getCardEvoCsvData(row->base_cardid) : nullptr;
  for (const auto& entry : evo ? evo->evo_infos : std::vector<CardEvoCsvData::EvoInfo>{}) {
    // Other kinds of evolution do not count, nor do targets missing from the card table.
    if (entry.type != EVOLUTION_TYPE::NORMAL && entry.type != EVOLUTION_TYPE::GOD) continue;
    if (!cards->find(entry.cardid)) continue;
    const DRAVEL_TYPE target = typeOfCard(entry.cardid);
    if (target == first) continue;
    second = target;
    break;
  }
  // An alchemist start is blanked only now, since the loop above had to compare targets with the
  // real type. Such a card is therefore listed under the type it evolves into, but not under its
  // own.
  return {first == DRAVEL_TYPE::ALCHEMIST ? DRAVEL_TYPE::NULL_ : first, second};
}

void addOnce(std::vector<TradeShopLineupInfo2>& list, const TradeShopLineupInfo2& lineup) {
  // Lineups are told apart by lineupid, so a list keeps the first of those that share one.
  if (std::ranges::find(list, lineup.lineupid, &TradeShopLineupInfo2::lineupid) == list.end())
    list.push_back(lineup);
}

}  // namespace

// The last two characters of a sprite name are its state: "btn_00" with state 1 becomes "btn_01".
// A sprite whose name is shorter than that is left alone.
void setSpriteState(Sprite& sprite, int32_t state) {
  const std::string& name = sprite.spriteName();
  if (name.size() < 2) return;
  sprite.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), state));
}

void CardExchangeProductList::OpenAndSetData() {
  if (is_open) return;
  SetData();
  Open();
}

void CardExchangeProductList::SetData(std::optional<int32_t> focus) {
  const auto shops = CardExchangeProductListItem::Infos();
  fillList(*m_list, static_cast<int32_t>(shops.size()), m_brank_obj);
  // The index is set after the fill, so it refers to the new set of shops.
  if (focus) m_list->setItemIndex(*focus, true);
  int32_t& wanted = gameMgr().how_to_info_id;
  if (wanted == 0) return;
  // The requested shop is taken and cleared in one step, so a later refresh does not jump to it
  // again. It also comes after the focus and so wins over it. If the shop is not among those now
  // shown, the player gets an error instead.
  const int32_t shopid = std::exchange(wanted, 0);
  const auto found = std::ranges::find(shops, shopid, &TradeShopInfo2::trade_shopid);
  if (found == shops.end()) return gameMgr().OpenHowToGetError(HOW_TO_GET_CARD_TYPE::TRADE_SHOP);
  m_list->setItemIndex(static_cast<int32_t>(found - shops.begin()), true);
}

std::vector<TradeShopInfo2> CardExchangeProductListItem::Infos() {
  const Ref<CardExchangeMgr> mgr = CardExchangeMgr::getInstance();
  if (!mgr) return {};
  return TradeShopShow2ReceiveDataEx::GetCurrentShowInfos(mgr->_show_data());
}

bool CardExchangeProductListItem::IsValid() const {
  const Ref<CardExchangeMgr> mgr = CardExchangeMgr::getInstance();
  // The show data is checked as well as the index, because cells can be updated or ticked before
  // it has arrived.
  return CardExchange::getInstance() && mgr && mgr->_show_data() && m_index >= 0 &&
         m_index < std::ssize(Infos());
}

bool CardExchangeProductListItem::updateItem() {
  if (!IsValid()) return false;
  // Infos builds a new vector at each call, so the shop is copied; a reference into that temporary
  // would dangle.
  const TradeShopInfo2 shop = Infos().at(m_index);
  m_name_label->set_text(shop.name);
  m_desc_label->set_text(shop.text);
  m_new_obj->setActive(shop.is_new == 1);
  UpdateIcon(shop);
  UpdatePossession(shop);
  m_period.m_game_obj = m_period_obj;
  m_period.m_timer_label = m_timer_label;
  m_period.UpdateItem(shop);
  return true;
}

void CardExchangeProductListItem::UpdateIcon(const TradeShopInfo2& shop) {
  // A picture given for the shop itself goes before an icon derived from its price.
  if (shop.pictid > 0) {
    m_reward_icon->SetPictID(shop.pictid, false);
    m_bg_base->setActive(true);
    return;
  }
  // The first price of the first lineup stands for the whole shop; a shop without one falls back
  // to an empty price.
  const proto::TradeShopPointInfo price =
      !shop.lineups.empty() && !shop.lineups.front().prices.empty()
          ? shop.lineups.front().prices.front()
          : proto::TradeShopPointInfo{};
  std::optional<RewardInfo> shown;
  bool with_bg = true;
  switch (static_cast<TRADE_SHOP_TYPE>(shop.shop_type)) {
    case TRADE_SHOP_TYPE::CARD:
      shown = iconReward(REWARD_TYPE::CARD, price.id);
      // Card icons are shown without the base behind them, which the other icons need.
      with_bg = false;
      break;
    case TRADE_SHOP_TYPE::ITEM: shown = iconReward(REWARD_TYPE::ITEM, price.id); break;
    case TRADE_SHOP_TYPE::SECURE_COIN: shown = iconReward(REWARD_TYPE::COIN, 1); break;
    case TRADE_SHOP_TYPE::MULTI:
      // A shop of mixed prices has no kind of its own, so the icon follows the kind of that first
      // price.
      switch (static_cast<PAY_TYPE>(price.type)) {
        case PAY_TYPE::COIN:
        case PAY_TYPE::SECURE_COIN: shown = iconReward(REWARD_TYPE::COIN, 1); break;
        case PAY_TYPE::ITEM: shown = iconReward(REWARD_TYPE::ITEM, price.id); break;
        case PAY_TYPE::CARD: shown = iconReward(REWARD_TYPE::CARD, price.id); break;
        default: shown = iconReward(REWARD_TYPE::EXP, price.id); break;
      }
      break;
    default: return;
  }
  m_reward_icon->setReward(shown, false);
  m_bg_base->setActive(with_bg);
}

void CardExchangeProductListItem::UpdatePossession(const TradeShopInfo2& shop) {
  const auto type = static_cast<TRADE_SHOP_TYPE>(shop.shop_type);
  // A single amount is shown only where the shop has one kind of payment. For card and mixed shops
  // the number stays hidden, and so it does when the player's holdings are not listed.
  const bool shown =
      (type == TRADE_SHOP_TYPE::ITEM || type == TRADE_SHOP_TYPE::SECURE_COIN) && !shop.owns.empty();
  m_possession_obj->setActive(shown);
  if (shown) m_possession_num_label->set_text(std::to_string(shop.owns.front().num));
}

void CardExchangeProductListItem::notifyClick(bool hit) {
  if (!hit || m_period.IsTimeOut()) return;
  // The shops are fetched again, since the set may have become shorter after the cell was drawn.
  const auto shops = Infos();
  if (m_index < 0 || m_index >= std::ssize(shops)) return;
  const Ref<CardExchange> scene = CardExchange::getInstance();
  // A tap counts only on the shop page, so a second one during the change to the next page does
  // nothing.
  if (!scene || scene->_page != CardExchange::PAGE::PRODUCT) return;
  scene->_product().OnSelectProduct(shops[m_index]);
  playTap();
}

void CardExchangeProductListItem::onFrame() {
  if (IsValid()) m_period.UpdateTimer();
}

void CardExchangeProductListItem::Period::UpdateItem(const TradeShopInfo2& shop) {
  m_end_time = shop.end_time;
  SetTimer();
}

void CardExchangeProductListItem::Period::SetTimer() {
  // An end time of zero or less means no deadline, and the timer is hidden.
  m_game_obj->setActive(m_end_time > 0);
  if (m_end_time <= 0) return;
  std::string left;
  // GetTimeLeft also sets m_update_dtime, the time at which the text has to be made again.
  m_is_time_out = SVTime::Instance()->GetTimeLeft(m_end_time, m_update_dtime, left);
  m_timer_label->set_text(m_is_time_out ? StrTable::format(EXCHANGE, 10, 1)
                                        : StrTable::format(EXCHANGE, 10, 0, left));
}

void CardExchangeProductListItem::Period::UpdateTimer() {
  if (m_end_time <= 0 || m_is_time_out) return;
  // Called every frame, but the text is rebuilt only once its next update time is reached. After
  // the deadline it stays as it is.
  if (SVTime::Instance()->GetNow() >= m_update_dtime) SetTimer();
}

std::optional<CardExchangeLineupList::SHOW_LINEUP> CardExchangeLineupList::Sort(
    const TradeShopInfo2& shop, Lists& new_lists, Lists& old_lists) {
  // The lists belong to the caller and may still hold another shop's lineups.
  for (auto& list : new_lists) list.clear();
  for (auto& list : old_lists) list.clear();
  for (const TradeShopLineupInfo2& lineup : shop.lineups) {
    const auto [first, second] = typesOf(lineup);
    Lists& lists = lineup.is_lineup_old ? old_lists : new_lists;
    // List 0 takes every lineup of its side, whatever its type; GetLineupList uses it when no type
    // is chosen.
    lists[0].push_back(lineup);
    // A card is listed under both types, so one that changes its type by evolving is found by
    // either filter. Index 0 is skipped, as that list already has the lineup.
    for (const DRAVEL_TYPE type : {first, second}) {
      const int32_t index = toInt(type);
      if (index > 0 && index < kTypeLists) addOnce(lists[index], lineup);
    }
  }
  const size_t all = shop.lineups.size();
  // Nullopt means that both views have something to show. Of five lineups with two old, the sides
  // hold 2 and 3, neither of them 5, so the player may switch. With all five old, the result is
  // OLD.
  if (all != old_lists[0].size() && all != new_lists[0].size()) return std::nullopt;
  // For an empty shop both sides hold 0, which equals the total, and the view is fixed to NEW.
  return all != new_lists[0].size() ? SHOW_LINEUP::OLD : SHOW_LINEUP::NEW;
}

void CardExchangeLineupList::SetProduct(bool force, bool reset_scroll) {
  const auto& shop = chosenShop();
  if (reset_scroll) m_list->setItemIndex(0, false);
  // The same shop chosen again keeps its lists, and a view that is the only one stays shown.
  const bool is_same =
      shop && m_trade_shop_info && m_trade_shop_info->trade_shopid == shop->trade_shopid;
  // The list works on its own copy of the shop, so changes to the same shop, such as a lower
  // remaining stock, reach it only with `force`.
  if (!shop || (!force && is_same)) {
    if (!m_show_lineup_fix) m_show_lineup = SHOW_LINEUP::NEW;
    return;
  }
  m_show_lineup = SHOW_LINEUP::NEW;
  m_trade_shop_info = shop;
  m_product_name_label->set_text(shop->name);
  const auto fixed = Sort(*shop, m_lineup_new_list, m_lineup_old_list);
  // A fixed view makes SwitchShowLineup refuse and CardExchangeSwitchLineup hide its button.
  m_show_lineup_fix = fixed.has_value();
  if (fixed) m_show_lineup = *fixed;
}

void CardExchangeLineupList::SetData() { fillList(*m_list, GetLineupNum(), m_brank_obj); }

void CardExchangeLineupList::OpenAndSetData() {
  if (is_open) return;
  SetData();
  Open();
}

const std::vector<TradeShopLineupInfo2>& CardExchangeLineupList::GetLineupList() const {
  const Ref<CardExchange> scene = CardExchange::getInstance();
  // The type is read from the menu at each call, so the same cell index can mean another lineup
  // after the menu changes; SetData has to follow to redraw the cells.
  const int32_t type = scene ? toInt(scene->_lineup().switchType()) : 0;
  const Lists& lists = m_show_lineup == SHOW_LINEUP::OLD ? m_lineup_old_list : m_lineup_new_list;
  return lists.at(type >= 0 && type < kTypeLists ? type : 0);
}

std::optional<TradeShopLineupInfo2> CardExchangeLineupList::GetLineupInfo(int32_t index) const {
  const auto& list = GetLineupList();
  if (index < 0 || index >= std::ssize(list)) return std::nullopt;
  // Returns a copy, which stays valid when the lists are sorted again.
  return list[index];
}

bool CardExchangeLineupList::SwitchShowLineup() {
  // False tells the button that nothing changed, so it leaves its own label alone.
  if (m_show_lineup_fix) return false;
  m_show_lineup = m_show_lineup == SHOW_LINEUP::OLD ? SHOW_LINEUP::NEW : SHOW_LINEUP::OLD;
  SetData();
  return true;
}

bool CardExchangeLineupListItem::IsValid() const {
  const Ref<CardExchange> scene = CardExchange::getInstance();
  return scene && m_index >= 0 && m_index < scene->_lineup().lineupList()->GetLineupNum();
}

bool CardExchangeLineupListItem::ShowCV() const {
  const Ref<CardExchange> scene = CardExchange::getInstance();
  return scene && scene->_lineup().showCV;
}

bool CardExchangeLineupListItem::updateItem() {
  if (!IsValid()) return false;
  const Ref<CardExchange> scene = CardExchange::getInstance();
  // The optional can be read directly, because IsValid has just checked the index against the same
  // list.
  const TradeShopLineupInfo2 lineup = *scene->_lineup().lineupList()->GetLineupInfo(m_index);
  if (lineup.pictid < 1) {
    m_reward_icon->SetCardIconViewMode(ui::common::IconViewMode::Rarity);
    m_reward_icon->setReward(
        lineup.reward.empty() ? std::nullopt : std::optional(lineup.reward.front()), false);
  } else {
    m_reward_icon->SetPictID(lineup.pictid, false);
  }
  // The owned mark makes sense for one reward of a kind that is collected. Sets and plain items do
  // not get it, even when is_new is 0.
  const bool single_owned_kind =
      lineup.reward.size() == 1 &&
      (isCard(lineup.reward.front().type) || lineup.reward.front().type == REWARD_TYPE::SPHR ||
       lineup.reward.front().type == REWARD_TYPE::BUDDY);
  m_get_sprite->setActive(single_owned_kind && lineup.is_new == 0);
  m_name_label->set_text(lineup.lineup_name);
  // A single reward is explained by its icon; the detail button is for sets.
  m_detail_btn->setActive(lineup.reward.size() > 1);
  m_cv_label->set_text(TradeShopLineupInfo2Ex::GetCV(lineup).value_or(""));
  m_new_sprite->setActive(lineup.is_lineup_new == 1);
  // A stock_num of 0 means no limit, so the lineup counts as in stock. With a limit of 3 and none
  // remaining, m_is_stock turns false: the label changes, the button takes its second sprite, and
  // notifyClick ignores taps.
  m_is_stock = true;
  m_stock_num_label->object()->setActive(lineup.stock_num > 0);
  if (lineup.stock_num > 0) {
    m_is_stock = lineup.stock_remain_num >= 1;
    m_stock_num_label->set_text(m_is_stock
                                    ? StrTable::format(EXCHANGE, 21, 0, lineup.stock_remain_num)
                                    : StrTable::format(EXCHANGE, 21, 1));
  }
  setSpriteState(*m_btn_sprite, m_is_stock ? 0 : 1);
  const int32_t price = lineup.prices.empty() ? 0 : lineup.prices.front().num;
  const auto& shop = chosenShop();
  const auto type = shop ? static_cast<TRADE_SHOP_TYPE>(shop->shop_type) : TRADE_SHOP_TYPE::ITEM;
  // Card and single-currency shops put the price into the button text. A mixed shop uses a text
  // without a number, as one price may not describe it.
  m_btn_label->set_text(type == TRADE_SHOP_TYPE::CARD ? StrTable::format(EXCHANGE, 20, 0, price)
                        : type == TRADE_SHOP_TYPE::MULTI
                            ? StrTable::format(EXCHANGE, 20, 2)
                            : StrTable::format(EXCHANGE, 20, 1, price));
  return true;
}

void CardExchangeLineupListItem::notifyClick(bool hit) {
  if (!hit || !IsValid() || !m_is_stock) return;
  // Views opened over the list do not stop its cells from being tapped, so an open buddy view or
  // popup is checked here.
  if (const auto view = ui::buddyinfo::BuddyInfoScene::getInstance(); view && view->isOpen())
    return;
  if (const Ref<PopupUIMgr> popups = PopupUIMgr::getInstance(); popups && popups->isCreatedPopup())
    return;
  const Ref<CardExchange> scene = CardExchange::getInstance();
  if (scene->_page != CardExchange::PAGE::LINEUP) return;
  const auto lineup = scene->_lineup().lineupList()->GetLineupInfo(m_index);
  if (!lineup) return;
  scene->_lineup().OnSelectLineup(*lineup);
  playTap();
}

void CardExchangeLineupListItem::OnClickDetail() {
  if (!IsValid()) return;
  const Ref<CardExchange> scene = CardExchange::getInstance();
  if (const auto lineup = scene->_lineup().lineupList()->GetLineupInfo(m_index)) {
    playTap();
    OpenInfoAsync(*lineup);
  }
}

void CardExchangeLineupListItem::OpenInfoAsync(const TradeShopLineupInfo2& lineup) {
  // One request at a time: cacheRunner is cleared by the callback when the run ends, and until
  // then further calls are dropped.
  if (cacheRunner) return;
  cacheRunner =
      CardExchange::OpenInfoAsync(this, lineup, bind(this, [this] { cacheRunner = nullptr; }));
}

void CardExchangeLineupListItem::notifyPress(bool hit) {
  m_is_over = hit;
  // The start of the press is kept, so onFrame can tell a hold from a drag.
  if (hit) m_press_pos = inputMgr().getLastPos();
}

void CardExchangeLineupListItem::onFrame() {
  if (!IsValid()) return;
  // A press made while details are loading is dropped, so it does not open them a second time when
  // the run ends.
  if (cacheRunner) m_is_over = false;
  if (m_is_over && !inputMgr().isPush()) {
    const Vec3 moved = inputMgr().getLastPos() - m_press_pos;
    // Both sides are squared, which saves the root. A finger that has strayed this far is
    // scrolling, and the hold is given up.
    if (glm::dot(moved, moved) >= kStraySquared) m_is_over = false;
  }
  if (m_is_over && inputMgr().getPressTime() >= kLongPressSeconds) {
    // Cleared before opening, otherwise each further frame of the same hold would ask again.
    m_is_over = false;
    const Ref<CardExchange> scene = CardExchange::getInstance();
    if (const auto lineup = scene->_lineup().lineupList()->GetLineupInfo(m_index))
      OpenInfoAsync(*lineup);
  }
  // Checked every frame, so a change of the scene's showCV reaches the visible cells without
  // refilling the list. Cells without a text stay hidden.
  const bool shown = ShowCV() && !m_cv_label->text().empty();
  if (m_cv->activeSelf() != shown) m_cv->setActive(shown);
}

int32_t CardExchangeSwitchMenu::spriteStateOf(DRAVEL_TYPE type) {
  switch (type) {
    case DRAVEL_TYPE::NULL_: return 4;
    case DRAVEL_TYPE::GOLDWARDEN: return 1;
    case DRAVEL_TYPE::THIEF: return 3;
    case DRAVEL_TYPE::SINGER: return 2;
    // The sprite numbers do not follow the enum's order; any type not named above gets the plain
    // state 0.
    default: return 0;
  }
}

void CardExchangeSwitchMenu::Initialize() {
  m_dravel_type = DRAVEL_TYPE::NULL_;
  SetData();
}

void CardExchangeSwitchMenu::SetData() {
  setSpriteState(*m_btn_sprite, spriteStateOf(m_dravel_type));
  m_btn_label->set_text(StrTable::format(EXCHANGE, 40, toInt(m_dravel_type)));
}

void CardExchangeSwitchMenu::OpenAndSetData() {
  if (is_open) return;
  SetData();
  Open();
}

void CardExchangeSwitchMenu::OnClick() {
  // Steps through the values 0 to 4 and round again: 3 becomes 4, and 4 becomes 0.
  m_dravel_type = static_cast<DRAVEL_TYPE>((toInt(m_dravel_type) + 1) % 5);
  SetData();
  // The scene is told last, since the lineup list reads the type back through switchType.
  if (const Ref<CardExchange> scene = CardExchange::getInstance())
    scene->_lineup().OnSwitchDravel();
}

void CardExchangeSwitchLineup::SetProduct() {
  const Ref<CardExchange> scene = CardExchange::getInstance();
  // Has to run after the lineup list's own SetProduct, which decides whether the view is fixed.
  if (!scene || scene->_lineup().lineupList()->_show_lineup_fix()) {
    m_active = false;
    object()->setActive(false);
    // The object is hidden directly and not by closing, so the flag is reset by hand. Left true,
    // it would make OpenAndSetData return early for a later shop that needs the button.
    is_open = false;
    return;
  }
  m_active = true;
  SetData();
}

void CardExchangeSwitchLineup::SetData() {
  const Ref<CardExchange> scene = CardExchange::getInstance();
  const bool old = scene && scene->_lineup().lineupList()->_show_lineup() ==
                                CardExchangeLineupList::SHOW_LINEUP::OLD;
  setSpriteState(*m_btn_sprite, old ? 1 : 0);
  m_btn_label->set_text(StrTable::format(EXCHANGE, 41, old ? 1 : 0));
}

void CardExchangeSwitchLineup::OpenAndSetData() {
  if (!m_active || is_open) return;
  SetData();
  Open();
}

void CardExchangeSwitchLineup::OnClick() {
  const Ref<CardExchange> scene = CardExchange::getInstance();
  if (!scene || !scene->_lineup().lineupList()->SwitchShowLineup()) return;
  // SwitchShowLineup has already flipped the view and refilled the list, so the label now shows
  // the new state.
  SetData();
}

void CardExchangePossMaterial::OpenAndSetData() {
  const auto& shop = chosenShop();
  // In card shops the payment is the player's own cards, so this panel stays closed.
  if (is_open || !shop || shop->shop_type == toInt(TRADE_SHOP_TYPE::CARD)) return;
  SetData();
  Open();
}

void CardExchangePossMaterial::SetData() {
  const auto& shop = chosenShop();
  const int32_t kinds = shop ? static_cast<int32_t>(shop->owns.size()) : 0;
  fillList(*materialList, kinds);
  materialList->setItemIndex(0, true);
  // As the layout has it, the panel holds two kinds; with fewer it is shorter, its top in place.
  constexpr float kFull = 200, kRow = 64;
  constexpr int32_t kRows = 2;
  if (!m_backdrop) return;
  // One kind gives 200 - 64 = 136, two or more give the full 200. No kinds count as one, so the
  // panel never shrinks below a single row.
  const float height = kFull - kRow * static_cast<float>(kRows - std::clamp(kinds, 1, kRows));
  const Vec3 size = m_backdrop->localScale();
  m_backdrop->set_localScale({size.x, height, size.z});
  // The backdrop scales about its centre, so it is raised by half of what it lost: 32 for a height
  // of 136, which leaves the top edge at 100 as before.
  m_backdrop->setLocalY((kFull - height) / 2);
}

bool CardExchangePossMaterialListItem::updateItem() {
  const auto& shop = chosenShop();
  if (!shop || m_index < 0 || m_index >= std::ssize(shop->owns)) {
    object()->setActive(false);
    return false;
  }
  object()->setActive(true);
  // An earlier fitKindLabel may have shrunk the group. Without the reset, a short name would keep
  // the small scale of the long one before it.
  m_kind_label->object()->parent()->set_localScale(Vec3(1));
  const proto::TradeShopPointInfo& own = shop->owns[m_index];
  const std::string coin = StrTable::format(StrTable::COMMON, 20, 3);
  // A lambda, so the item name is looked up only in the cases that use it.
  const auto item = [&] { return Reward::getName(iconReward(REWARD_TYPE::ITEM, own.id)); };
  const auto kind = static_cast<PAY_TYPE>(own.type);
  const bool is_coin = kind == PAY_TYPE::COIN || kind == PAY_TYPE::SECURE_COIN;
  // In a mixed shop each row names its own kind of payment; in the others the shop's type settles
  // it for all rows.
  switch (static_cast<TRADE_SHOP_TYPE>(shop->shop_type)) {
    case TRADE_SHOP_TYPE::MULTI:
      if (is_coin) m_kind_label->set_text(coin);
      if (kind == PAY_TYPE::ITEM) m_kind_label->set_text(item());
      break;
    case TRADE_SHOP_TYPE::SECURE_COIN: m_kind_label->set_text(coin); break;
    case TRADE_SHOP_TYPE::ITEM: m_kind_label->set_text(item()); break;
    default: break;
  }
  m_num_label->set_text(std::to_string(own.num));
  // Comes after the label text is set, because the fitting measures that text.
  fitKindLabel();
  return true;
}

// Shrinks the group of the kind label by tenths until the text fits.
void CardExchangePossMaterialListItem::fitKindLabel() {
  const Ref<SceneObject> group = m_kind_label->object()->parent();
  const auto width = [&] {
    return m_kind_label->relativeSize().x *
           std::abs(m_kind_label->object()->localScale().x * group->localScale().x);
  };
  // The width is measured again after each step, as it includes the group's scale. A text 300 wide
  // against a limit of 240 goes to 270, then 240, which still counts as too wide, and stops at 210
  // with a scale of 0.7.
  for (int32_t tenths = 9; tenths >= 0 && width() >= textMaxWidht; --tenths)
    group->set_localScale(Vec3(tenths / 10.0f, tenths / 10.0f, 1));
}
