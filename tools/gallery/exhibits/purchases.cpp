/*
 * Opens the shop, exchange and reward windows with made-up offers and holdings. Each exhibit gets
 * its window from make, which first waits for the tables and sets a player with gold, then fills
 * the window and opens it. Data goes in before opening, either through the window's own setters or
 * through the shared card and item stores. The level-up and love displays are played instead of
 * opened.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/conflict/cmn_window_deck_conflict.h"
#include "fx/game/effect_mgr.h"
#include "gallery/gallery.h"
#include "net/api/gacha/draw.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/sphere_tables.h"
#include "shop/items/item_cache.h"
#include "shop/windows/buy_windows.h"
#include "shop/windows/cmn_exchange_confirm_window.h"
#include "shop/windows/cmn_item_exchange_picker_window.h"
#include "shop/windows/item_gacha_windows.h"
#include "ui/parts/rewards/cmn_level_up.h"
#include "ui/parts/rewards/cmn_love_max.h"
#include "ui/parts/rewards/cmn_window_bonus.h"

namespace gallery {
namespace {

using namespace proto;
using namespace ui::cmn;

constexpr int32_t kCard = 10001001;
constexpr int32_t kOtherCard = 10002001;
constexpr int32_t kTonic = 1001;
constexpr int32_t kChest = 2101;
constexpr int32_t kMedal = 4001;

// With the tables loaded and a player who has some gold.
template <class Window>
Ref<Window> make(Stage& stage, std::string_view name) {
  // The tables are polled until they are ready, so code that follows make can read from them.
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  gameMgr().setUserInfo(makePtr<UserInfo>(UserInfo{.gold = 25'400}));
  return stage.show<Window>("03_UI_Assets/Cmn/" + std::string(name));
}

// For windows whose Open takes no arguments. The second of waiting lets the opening finish before
// the exhibit ends.
void open(CmnWindowBase& window) {
  window.Open();
  Stage::wait(1);
}

// One reward each of a card, an item, gold and coins, so that the different kinds appear together.
// Gold and coins need no id.
std::vector<ResultRewardInfo> someRewards() {
  return {{.reward = {REWARD_TYPE::CARD, 1, kCard}},
          {.reward = {REWARD_TYPE::ITEM, 5, kTonic}},
          {.reward = {REWARD_TYPE::GOLD, 2000}},
          {.reward = {REWARD_TYPE::COIN, 3}}};
}

// At 1,200 each, the player's 25,400 gold would pay for 21, so the limit of 9 is the tighter one.
proto::ItemShopLineupInfo tonicOffer() {
  return {.lineup_name = "Trail Tonic",
          .pay_type = PAY_TYPE::GOLD,
          .price = 1200,
          .buy_num_max = 9,
          .interiors = {{ITEM_SHOP_BUY_TYPE::ITEM, kTonic}}};
}

const Exhibit kBuy("purchases/buy", [](Stage& stage) {
  const auto window = make<CmnBuyCheckWindow>(stage, "Cmn_WindowBuyChk02");
  window->SetBuyItemInfo(tonicOffer());
  open(*window);
});

const Exhibit kBuyWarning("purchases/buy_warning", [](Stage& stage) {
  const auto window = make<CmnBuyCheckWarningWindow>(stage, "Cmn_WindowBuyChk03");
  window->SetBuyItemInfo(tonicOffer(), 3);
  open(*window);
});

const Exhibit kBuyWithCrystals("purchases/buy_with_crystals", [](Stage& stage) {
  const auto window = make<CmnWindowBuy2>(stage, "Cmn_WindowBuy02");
  window->SetTitleText("Expand Box");
  window->SetBodyText("Make room for 5 more cards for 50 Crystals?");
  window->SetInfoText("You have 120 Crystals", kWhite);
  window->SetCenterButtonText("Expand");
  open(*window);
});

const Exhibit kChestCheck("purchases/chest_check", [](Stage& stage) {
  const auto window = make<CmnWindowGachaCheck>(stage, "Cmn_WindowGachaChk01");
  // This window takes its item through Open itself, so the shared helper cannot be used.
  window->Open(makePtr<ItemInfo>(ItemInfo{.itemid = kChest, .num = 12}));
  Stage::wait(1);
});

const Exhibit kDeckConflict("purchases/deck_conflict", [](Stage& stage) {
  const auto window = make<CmnWindowDeckConflict>(stage, "Cmn_WindowDeckConflict");
  // Takes whatever entry comes first instead of a fixed id. The table must not be empty, and it is
  // read only after make has waited for loading.
  const int32_t sphrid = SphrContainer::Instance()->datacontainer().begin()->first;
  // The decks below refer to these by uniqid: 1 and 2 are the cards and 3 the sphere.
  cardMgr().addCardInfo({makePtr<CardInfo>(CardInfo{.uniqid = 1, .cardid = kCard, .lv = 1}),
                         makePtr<CardInfo>(CardInfo{.uniqid = 2, .cardid = kOtherCard, .lv = 1})});
  cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 3, .sphrid = sphrid, .lv = 1}));
  const auto deck = [](DRAVEL_TYPE type, const char* name, std::vector<int64_t> support) {
    return makePtr<DeckInfo>(DeckInfo{
        .dravel_type = type, .support_card_uniqid = support, .sphr_uniqid = {3}, .name = name});
  };
  // The decks overlap on purpose: the first shares card 1 with the second and card 2 with the
  // third, and sphere 3 is in all of them.
  window->set({deck(DRAVEL_TYPE::MERCENARY, "Vanguard", {1, 2}),
               deck(DRAVEL_TYPE::GOLDWARDEN, "Bulwark", {1}),
               deck(DRAVEL_TYPE::THIEF, "Shadows", {2})});
  open(*window);
});

const Exhibit kTrade("purchases/trade", [](Stage& stage) {
  const auto window = make<CmnExchangeConfirmWindow>(stage, "Cmn_ExchangeConfirmWindow");
  // One trade costs 30 medals and 2 secure coins. The coins are told apart by pay type alone, so
  // their id is 0.
  window->SetTradeInfo(
      {.lineup_name = "Starlit Ticket",
       .prices = {{toInt(PAY_TYPE::ITEM), kMedal, 30}, {toInt(PAY_TYPE::SECURE_COIN), 0, 2}}});
  const TradeShopInfo2 shop{
      .shop_type = toInt(TRADE_SHOP_TYPE::MULTI),
      .owns = {{toInt(PAY_TYPE::ITEM), kMedal, 95}, {toInt(PAY_TYPE::SECURE_COIN), 0, 9}}};
  // Returns its own copy of the shop, so it does not depend on the local variable once this
  // function has ended.
  window->select_shop = [shop] { return std::optional(shop); };
  // Agrees with the holdings above: 95 medals cover three trades at 30 and 9 coins cover four at
  // 2, so the smaller number, 3, is the limit. Change it along with the prices or the amounts
  // owned.
  window->can_exchange_max_num = [] { return 3; };
  open(*window);
});

const Exhibit kExchange("purchases/exchange", [](Stage& stage) {
  const auto window = make<CmnItemExchangePickerWindow>(stage, "Cmn_WindowChgChk01");
  // At 10 medals for one tonic, the 95 owned are enough for nine exchanges, with 5 left over.
  window->SetExchangeItemInfo(
      {.itemid = kMedal,
       .num = 95,
       .exchange = {.need_num = 10, .reward = {REWARD_TYPE::ITEM, 1, kTonic}}},
      false);
  open(*window);
});

const Exhibit kGachaResult("purchases/gacha_result", [](Stage& stage) {
  const auto window = make<CmnWindowGachaResult>(stage, "Cmn_WindowGachaChk02");
  // The cache and the local name refer to the same reply, so what is filled in below also reaches
  // the cache, where the reply must be before the window opens.
  const auto reply = itemCache().gachaItemReceiveData = makePtr<GachaItemPlayReceiveData>();
  *reply->item = {.itemid = kChest, .num = 12};
  reply->present_box_cards = someRewards();
  itemCache().prevGachaItemPlayCnt = 4;
  open(*window);
});

const Exhibit kBonus("purchases/bonus", [](Stage& stage) {
  const auto window = make<CmnWindowBonus>(stage, "Cmn_WindowBonus");
  window->setVisibleRewardName(true);
  window->_setReward("You earned a clear bonus!", someRewards(), false);
  open(*window);
});

const Exhibit kLevelUp("purchases/level_up", [](Stage& stage) {
  const auto show = make<CmnLevelUp>(stage, "Cmn_LevelUp");
  show->initialize(14, 12, 0, 0, 32, 30, 21, 20);
  show->play();
  stage.wait(2);
});

const Exhibit kLoveMax("purchases/love_max", [](Stage& stage) {
  // Effects are initialized before the display is made, a step the other exhibits here do without.
  EffectMgr::Instance()->initialize();
  const auto show = make<CmnLoveMax>(stage, "Cmn_LoyaltyMax");
  show->initialize(makePtr<CardInfo>(CardInfo{.cardid = kCard}));
  show->play();
  stage.wait(1.5);
});

}  // namespace
}  // namespace gallery
