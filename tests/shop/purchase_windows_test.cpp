/*
 * Drives the game's buying, exchange, recovery, chest, bonus, celebration and deck-conflict
 * windows as a player would, tapping by visible text, with a sandbox server answering the
 * requests. The tests build a window from its named layout, attach handlers or feed it data, open
 * it, and then check the text on screen, the counts handed to the handlers or the requests the
 * server received. Three states matter: what the server holds, the client's cached copy of it, and
 * what a window took from that copy. A change on the server therefore has to be fetched before a
 * window can show it.
 */
#include "assets/file_loader.h"
#include "battle/results/result_data.h"
#include "cards/box/card_mgr.h"
#include "decks/conflict/cmn_window_deck_conflict.h"
#include "engine/core/text.h"
#include "engine/input/pointer.h"
#include "engine/io/resources.h"
#include "engine/render/screen.h"
#include "engine/widgets/controls/text_input.h"
#include "home/points/point_timer.h"
#include "net/api/gacha/draw.h"
#include "net/api/shop/items.h"
#include "net/http_mgr.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/singleton/asset_source.h"
#include "shop/windows/buy_windows.h"
#include "shop/windows/cmn_exchange_confirm_window.h"
#include "shop/windows/cmn_item_exchange_picker_window.h"
#include "shop/windows/cmn_window_item_use.h"
#include "shop/windows/item_gacha_windows.h"
#include "support/app_test.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/rewards/cmn_level_up.h"
#include "ui/parts/rewards/cmn_love_max.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

namespace {

using namespace proto;
using namespace ui::cmn;
using testing::ElementsAre;
using ui::common::TouchScreen;

// An id has meaning only together with its kind: kTonic and kFledgling are both 1001, one used as
// an item and the other as an honor.
constexpr int32_t kTonic = 1001;
constexpr int32_t kChest = 2101;
constexpr int32_t kMedal = 4001;
constexpr int32_t kLairKey = 5001;  // at most 99 can be held
constexpr int32_t kNewCard = 10011001;
constexpr int32_t kFledgling = 1001;

// What the exchange screen tells the window: the shop chosen on it and the most exchanges.
void offer(CmnExchangeConfirmWindow& window, TradeShopLineupInfo2 entry, TradeShopInfo2 shop,
           int32_t most) {
  // Both callbacks below hold copies of their values, because the window may ask them long after
  // this function's parameters are gone.
  window.SetTradeInfo(std::move(entry));
  window.select_shop = [shop] { return std::optional(shop); };
  window.can_exchange_max_num = [most] { return most; };
}

// Fixture that begins each test at the Home scene with the card and item lists already requested
// and answered, so a test may read cardMgr() and itemCache() at once. Tests that count requests
// must clear server.requests first, since this loading has already put an ItemShow there.
class PurchaseWindows : public AppTest {
 protected:
  PurchaseWindows() {
    // The scene is replaced before the launch, so that launching into Home builds this bare root
    // and backdrop.
    setScene("Home",
             R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)");
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    itemCache().GetItemDataSend();
    finishRequests();
  }

  // Creates a window by its layout name and waits for the callback that delivers it. It is handed
  // back inactive, so nothing shows until the test opens or activates it, and searches inside it
  // must include inactive objects.
  template <class Window>
  Ref<Window> make(std::string_view name) {
    // The holder lives on the heap and the callback shares it, so that a delivery arriving after
    // this function has left would still write to live memory.
    const auto made = makePtr<Ref<Window>>();
    UIMgr::create<Window>(name, {Global::ANCHOR::C, Global::LAYER::N},
                          [made](Ref<Window> window) { *made = window; });
    player.waitFor([&] { return bool(*made); }, name);
    (*made)->object()->setActive(false);
    return *made;
  }
  // Waits until no request is in flight. Send first and call this afterwards; with nothing pending
  // it has nothing to wait for.
  void finishRequests() {
    player.waitFor([] { return !HttpMgr::Instance()->isBusy(); }, "the replies");
  }
  // Gives the client's own record, so writing user().gold changes what the windows can afford
  // without touching the server. The next reply that carries user data may overwrite it.
  static UserInfo& user() { return *gameMgr().user_info(); }
  // The player holds only `num` of this item, and the client has loaded the list.
  void holdOnly(int32_t itemid, int32_t num) {
    // Replaces the whole list on the server, so whatever was held before is gone.
    server.edit([=](sandbox::Call& call) {
      call.state<sandbox::Belongings>().items = {
          makePtr<ItemInfo>(ItemInfo{.itemid = itemid, .num = num})};
    });
    // The edit above reaches only the server; until this reply is in, the client would go on
    // showing its previous list.
    itemCache().GetItemDataSend();
    finishRequests();
  }

  // Decisions in the order they were handed over. The tests compare the entire sequence, so a
  // decision delivered twice fails just as a missing one does.
  std::vector<int32_t> counts;
  Callback<void(int32_t)> record = [this](int32_t count) { counts.push_back(count); };
};

// With a price of 100 the gold sets the limit, not buy_num_max: 250 gold affords 2 and 150 affords
// 1.
TEST_F(PurchaseWindows, BuyingSeveralAsksTwiceAndKeepsTheCountWhileItIsAffordable) {
  const auto window = make<CmnBuyCheckWindow>("Cmn_WindowBuyChk02");
  window->onBuyButtonFunc += record;
  // Closing is the owner's task: without this handler the window stays open after a purchase,
  // which the next test relies on.
  window->onBuyButtonFunc += bind(window, &CmnBuyCheckWindow::Close);
  const auto offer = [&](int32_t gold) {
    // The last confirmation must be gone first, or a later check for its text could be met by the
    // old one.
    player.doesNotSee("Buy this item?");
    user().gold = gold;
    window->SetBuyItemInfo({.lineup_name = "Tonic",
                            .pay_type = PAY_TYPE::GOLD,
                            .price = 100,
                            .buy_num_max = 9,
                            .interiors = {{ITEM_SHOP_BUY_TYPE::ITEM, kTonic}}});
    window->Open();
  };

  offer(250);
  player.tap("Quantity");
  player.tap("2");
  // 3 would cost 300, more than the 250 held, although buy_num_max would allow 9.
  EXPECT_FALSE(player.canSee("3"));
  player.tap("OK");
  player.sees("200");
  // After the first purchase 250 gold is offered again and the count stays at 2. After the second
  // only 150 is left, so the count has to drop to 1.
  for (int purchase = 0; purchase < 2; ++purchase) {
    player.tap("Buy");
    player.sees("Buy 2 of these?");
    player.tap("OK");
    offer(purchase == 0 ? 250 : 150);
  }
  // A single item goes through without the second question, so no OK is tapped here and the last
  // recorded count is 1.
  player.tap("Buy");
  EXPECT_THAT(counts, ElementsAre(2, 2, 1));
}

// No Close handler is attached here, so both purchases go through the same open window. A
// confirmation that subscribed anew for each purchase without dropping the old subscription would
// hand the second count over more than once.
TEST_F(PurchaseWindows, AConfirmationLeftOpenHandsEachCountOnceAndShowsTheIconOfTheGoods) {
  const auto window = make<CmnBuyCheckWindow>("Cmn_WindowBuyChk02");
  window->onBuyButtonFunc += record;
  user().gold = 500;
  // activeSelf() reads the icon's own switch, whatever its parents' state.
  const auto link = [&](std::string_view name) {
    return window->object()->findDescendant(name)->activeSelf();
  };
  window->SetBuyItemInfo({.item_shop_lineupid = 1,
                          .lineup_name = "Stamp",
                          .pay_type = PAY_TYPE::GOLD,
                          .price = 100,
                          .buy_num_max = 9,
                          .interiors = {{ITEM_SHOP_BUY_TYPE::STAMP, 1}}});
  window->Open();
  player.wait(1);
  // A stamp without a pictid is drawn by the chat icon, and the item icon has to be off, or both
  // would overlap.
  EXPECT_TRUE(link("chatIconLink"));
  EXPECT_FALSE(link("itemIconLink"));
  player.tap("Quantity");
  player.tap("2");
  player.tap("OK");
  for (int purchase = 0; purchase < 2; ++purchase) {
    player.tap("Buy");
    player.tap("OK");
    player.wait(1);
  }
  EXPECT_THAT(counts, ElementsAre(2, 2));

  window->Close();
  player.wait(1);
  // The goods are still a stamp, but a pictid is given, and that alone moves the drawing to the
  // item icon.
  window->SetBuyItemInfo({.item_shop_lineupid = 2,
                          .pictid = 30,
                          .lineup_name = "Pictured",
                          .pay_type = PAY_TYPE::GOLD,
                          .price = 100,
                          .buy_num_max = 9,
                          .interiors = {{ITEM_SHOP_BUY_TYPE::STAMP, 1}}});
  window->Open();
  player.wait(1);
  EXPECT_TRUE(link("itemIconLink"));
  EXPECT_FALSE(link("chatIconLink"));
  player.sees("100");
}

// Each price allows held / price exchanges and the smallest wins: 95 medals at 30 give 3, 50 coins
// at 2 give 25, so the maximum is 3.
TEST_F(PurchaseWindows, ATradeIsLimitedByItsScarcestPriceAndRefusedWithoutOne) {
  const auto window = make<CmnExchangeConfirmWindow>("Cmn_ExchangeConfirmWindow");
  window->OnExchangeButtonFunc += record;
  const TradeShopLineupInfo2 entry{
      .lineup_name = "Ticket",
      .prices = {{toInt(PAY_TYPE::ITEM), kMedal, 30}, {toInt(PAY_TYPE::COIN), 0, 2}}};
  offer(*window, entry,
        {.shop_type = toInt(TRADE_SHOP_TYPE::MULTI),
         .owns = {{toInt(PAY_TYPE::ITEM), kMedal, 95}, {toInt(PAY_TYPE::COIN), 0, 50}}},
        3);
  window->Open();
  player.sees("Exchange");
  player.tap("Quantity");
  player.tap("2");
  EXPECT_FALSE(player.canSee("4"));
  player.tap("OK");
  // The cost shown follows the count: 2 exchanges at 30 medals are 60, and the maximum of 3 makes
  // 90.
  player.sees("×60");
  player.tap("Max");
  player.sees("×90");
  player.tap("Exchange");
  window->Close();
  player.wait(1);
  window->Open();
  // Reopening starts over at one exchange, unlike the buy window above, which keeps its count. The
  // second recorded value is therefore 1 and not 3.
  player.sees("×30");
  player.tap("Exchange");
  EXPECT_THAT(counts, ElementsAre(3, 1));

  // The shop now lists coins but no medals. A price missing from owns counts as none held, even
  // though the coins would be plentiful.
  offer(*window, entry,
        {.shop_type = toInt(TRADE_SHOP_TYPE::MULTI), .owns = {{toInt(PAY_TYPE::COIN), 0, 50}}}, 0);
  // The window is still open, so it has to be told to read the new offer; offer() only replaces
  // what it will read.
  window->UpdateTradeInfo();
  player.sees("You do not have enough");
  EXPECT_FALSE(player.canTap("Exchange"));

  // A price that costs nothing sets no maximum, so the count stays at one.
  window->Close();
  player.wait(1);
  offer(*window, {.lineup_name = "Gift", .prices = {{toInt(PAY_TYPE::ITEM), kMedal, 0}}},
        {.shop_type = toInt(TRADE_SHOP_TYPE::ITEM), .owns = {{toInt(PAY_TYPE::ITEM), kMedal, 95}}},
        0);
  window->Open();
  player.wait(1);
  player.screenshot("exchange_one_price");
  // Holding 95 against a price of 0 gives no quotient to use as a limit. Max must neither divide
  // by it nor fall to the 0 that can_exchange_max_num returns, and the exchange still hands over
  // 1.
  player.tap("Max");
  player.tap("Exchange");
  EXPECT_THAT(counts, ElementsAre(3, 1, 1));
}

TEST_F(PurchaseWindows, ATypedExchangeIsCutToWhatFitsAndNeedsAPrice) {
  const auto window = make<CmnItemExchangePickerWindow>("Cmn_WindowChgChk01");
  window->OnExchangeButtonFunc += record;
  // 100 medals at 10 each pay for 10 exchanges, but each brings 20 keys and at most 99 can be
  // held, so there is room for 99 / 20 = 4 at best.
  ItemInfo medals{.itemid = kMedal,
                  .num = 100,
                  .exchange = {.need_num = 10, .reward = {REWARD_TYPE::ITEM, 20, kLairKey}}};
  window->SetExchangeItemInfo(medals, false);
  window->Open();
  // Nothing has been typed yet. The window answers with a message and calls no handler, which the
  // single entry in counts confirms further down.
  player.tap("Exchange");
  player.sees("at least 1");
  player.wait(1);
  player.tapScreen();

  player.tap("inputText");
  // 77 is cut to the 4 that fit, and the question then names 4 × 10 = 40 medals.
  player.type("77");
  player.tap("Exchange");
  player.sees("Give Festival Medal ×40 for Lair Key ×4?");
  player.tap("OK");
  EXPECT_THAT(counts, ElementsAre(4));

  // More held than the cap allows leaves room for none, not for fewer than none.
  holdOnly(kLairKey, 120);
  // The room is worked out from the keys held when the item is set, so the window needs the item
  // again after the holding changed. Here 99 - 120 is -21, which has to become 0.
  window->SetExchangeItemInfo(medals, false);
  player.tap("Max");
  EXPECT_EQ(window->object()->findDescendant("inputText")->getComponent<TextInput>()->text(), "0");

  // With nothing to give per exchange there is no number of exchanges to work out, so the window
  // offers only to close.
  medals.exchange.need_num = 0;
  window->SetExchangeItemInfo(medals, false);
  player.sees("Close");
  EXPECT_FALSE(player.canTap("Max"));
}

// The three ways are tried in turn by using up the one before: first the only tonic, then the only
// crystal, until just the timer's message is left.
TEST_F(PurchaseWindows, PointsAreRecoveredWithAnItemOrElseWithCrystalsOrTime) {
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::Belongings>().items = {
        makePtr<ItemInfo>(ItemInfo{.itemid = kTonic, .num = 1})};
    // Both kinds of crystals are set, because coin() has to read 0 after one recovery: the single
    // free crystal is all there is to spend.
    call.user()->ap = call.user()->bp = call.user()->coin = 0;
    call.user()->coin_free = 1;
  });
  // The points and crystals were changed on the server only; this brings them to the client.
  gameMgr().HomeShowSend();
  const auto window = make<CmnWindowItemUse>("Cmn_WindowItemUse");
  window->Open(ITEM_TYPE::AP_HEAL);
  player.sees("Trail Tonic");
  player.wait(1);
  player.screenshot("recover_ap");
  player.tap("Recover");
  finishRequests();
  EXPECT_EQ(user().ap, user().ap_max);

  player.doesNotSee("Recover AP");
  // The tonic held at the start was for AP and is spent, so with no BP item the window falls back
  // to crystals.
  window->Open(ITEM_TYPE::BP_HEAL);
  player.sees("Crystals");
  player.wait(1);
  player.screenshot("recover_bp_crystals");
  player.tap("Recover");
  finishRequests();
  EXPECT_EQ(user().bp, user().bp_max);
  EXPECT_EQ(gameMgr().coin(), 0);

  player.doesNotSee("Recover BP");
  ServiceLocator<APTimer>::Instance();
  window->Open(ITEM_TYPE::AP_HEAL);
  player.sees("You regain 1 AP");
  EXPECT_FALSE(player.canTap("Recover"));
}

TEST_F(PurchaseWindows, RecoveryItemsThatExpireComeFirstTheLatestAtTheTopThenByItem) {
  constexpr int32_t kCordial = 1011, kHalfCordial = 1012, kCordialDrop = 1013;
  // Both times stay below the int32_t maximum of 2'147'483'647, and an item left at 0 has no
  // expiry.
  constexpr int32_t kSoon = 2'000'000'000, kLater = 2'100'000'000;
  server.edit([&](sandbox::Call& call) {
    // The order given here differs from the expected one, so an unsorted list cannot pass.
    // kCordialDrop comes twice, with and without an expiry, and has to remain two entries.
    call.state<sandbox::Belongings>().items = {
        makePtr<ItemInfo>(ItemInfo{.itemid = kCordialDrop, .num = 1}),
        makePtr<ItemInfo>(ItemInfo{.itemid = kCordial, .num = 1}),
        makePtr<ItemInfo>(ItemInfo{.itemid = kHalfCordial, .num = 1, .limit_time = kSoon}),
        makePtr<ItemInfo>(ItemInfo{.itemid = kCordialDrop, .num = 1, .limit_time = kLater})};
  });
  const auto window = make<CmnWindowItemUse>("Cmn_WindowItemUse");
  window->Open(ITEM_TYPE::BP_HEAL);
  player.sees("Recover BP");
  std::vector<std::pair<int32_t, int32_t>> listed;
  for (const auto& item : window->iteminfo_list())
    listed.emplace_back(item->itemid, item->limit_time);
  // The first two go by falling limit_time, 2'100'000'000 before 2'000'000'000, though their ids
  // would also need 1013 before 1012. The rest go by rising id, 1011 before 1013.
  EXPECT_THAT(listed, ElementsAre(std::pair(kCordialDrop, kLater), std::pair(kHalfCordial, kSoon),
                                  std::pair(kCordial, 0), std::pair(kCordialDrop, 0)));
}

TEST_F(PurchaseWindows, AWindowOpenedAgainWithNothingToOfferLeavesNoEmptyColumnsToScrollOver) {
  constexpr int32_t kCordial = 1011, kHalfCordial = 1012, kCordialDrop = 1013;
  server.edit([&](sandbox::Call& call) {
    call.state<sandbox::Belongings>().items = {
        makePtr<ItemInfo>(ItemInfo{.itemid = kCordial, .num = 1}),
        makePtr<ItemInfo>(ItemInfo{.itemid = kHalfCordial, .num = 1}),
        makePtr<ItemInfo>(ItemInfo{.itemid = kCordialDrop, .num = 1})};
  });
  const auto window = make<CmnWindowItemUse>("Cmn_WindowItemUse");
  // The window is still inactive, so a search of active objects alone would not find the picker.
  const auto picker = window->getComponentInChildren<ui::common::DynamicPicker>(Search::All);
  ASSERT_TRUE(picker);
  window->Open(ITEM_TYPE::BP_HEAL);
  player.sees("Recover BP");
  // One column for each of the three items. This larger count is what must not survive the second
  // opening.
  EXPECT_EQ(picker->item_count_x(), 3);
  window->Close();
  player.doesNotSee("Recover BP");

  // Crystals are emptied too, so that neither an item nor a payment can be offered.
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::Belongings>().items.clear();
    call.user()->coin = call.user()->coin_free = 0;
  });
  gameMgr().HomeShowSend();
  finishRequests();
  window->Open(ITEM_TYPE::BP_HEAL);
  player.sees("Recover BP");
  EXPECT_EQ(window->iteminfo_list().size(), 0u);
  // The list is empty but the picker holds one place, not zero and not the three from before.
  // Columns kept from the first opening would let the player scroll over blanks.
  EXPECT_EQ(picker->item_count(), 1);
  EXPECT_EQ(picker->item_count_x(), 1);
}

TEST_F(PurchaseWindows, ARefusedItemListKeepsTheHeldItemsAndGivesABlankRecord) {
  holdOnly(kTonic, 1);
  // Set after holdOnly(), whose own item request would otherwise meet the refusal and leave no
  // held tonic to check.
  server.inject("ItemShow", sandbox::Fault::refusal(SV_ERR::GENERIC, "Not now."));
  std::vector<size_t> replies;
  // Listeners are called on a refusal as well and get a record with no items, not a null pointer,
  // so they may read it without a check.
  itemCache().OnGetItemFunc += [&](const Ptr<ItemShowReceiveData>& reply) {
    ASSERT_TRUE(reply);
    replies.push_back(reply->items.size());
  };
  const auto window = make<CmnWindowItemUse>("Cmn_WindowItemUse");
  window->Open(ITEM_TYPE::AP_HEAL);
  finishRequests();
  player.sees("Not now.");
  EXPECT_THAT(replies, ElementsAre(0u));
  // The blank record goes to the listeners but does not replace the cache: the tonic is still
  // counted, and the window lists it from there.
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kTonic), 1);
  ASSERT_EQ(window->iteminfo_list().size(), 1u);
  EXPECT_EQ(window->iteminfo_list()[0]->itemid, kTonic);
}

TEST_F(PurchaseWindows, AnItemWindowAskedAgainWhileItsListIsOnItsWayAsksOnce) {
  const auto window = make<CmnWindowItemUse>("Cmn_WindowItemUse");
  // The fixture has already sent an ItemShow, which would spoil the counts below.
  server.requests.clear();
  window->Open(ITEM_TYPE::BP_HEAL);
  // Sent before the first reply can be in, so this opening has to join the waiting request.
  window->Open(ITEM_TYPE::BP_HEAL);
  finishRequests();
  player.sees("Recover BP");
  EXPECT_EQ(std::ranges::count(server.requests, "ItemShow"), 1);
  player.tap("Recover");
  finishRequests();
  window->Open(ITEM_TYPE::BP_HEAL);
  finishRequests();
  // Sharing lasts only as long as the request is under way. An opening after the reply asks again,
  // as the recovery may have changed what is held.
  EXPECT_EQ(std::ranges::count(server.requests, "ItemShow"), 2);
}

TEST_F(PurchaseWindows, AChestResultRepeatsItsOwnCountAndWithoutTheItemOffersOnlyClose) {
  const auto result = make<CmnWindowGachaResult>("Cmn_WindowGachaChk02");
  result->OnReUseItemFunc += record;
  result->OnCloseButtonFunc += bind(result, &CmnWindowGachaResult::Close);
  // The window reads the reply and the count from itemCache(), so both have to be in place before
  // Open().
  const auto show = [&](Ptr<ItemInfo> item) {
    const auto reply = makePtr<GachaItemPlayReceiveData>();
    reply->item = std::move(item);
    reply->present_box_cards = {{.reward = {REWARD_TYPE::GOLD, 500}}};
    itemCache().gachaItemReceiveData = reply;
    itemCache().prevGachaItemPlayCnt = 10;
    result->Open();
  };

  show(makePtr<ItemInfo>(ItemInfo{.itemid = kChest, .num = 20}));
  player.sees("20 held");
  // The count is changed behind the open window. The button must still hand over 10, the number
  // its label showed when it was opened.
  itemCache().prevGachaItemPlayCnt = 3;
  player.tap("Open 10 more");
  EXPECT_THAT(counts, ElementsAre(10));
  player.wait(1);

  // A reply without the item leaves nothing to open again, so the repeat button cannot be tapped.
  show(nullptr);
  player.sees("Close");
  EXPECT_FALSE(player.canTap("Open 10 more"));
  player.tap("Close");

  // A draw that gave nothing leaves none of the last draw's rewards listed.
  const auto listed = [] {
    // The search may also return cells kept for reuse, so only those active in the hierarchy count
    // as listed.
    return std::ranges::count_if(
        SceneObject::findComponents<ui::cmn::CmnGachaResultRewardListItem>(),
        [](const auto& cell) { return cell->object()->activeInHierarchy(); });
  };
  show(makePtr<ItemInfo>(ItemInfo{.itemid = kChest, .num = 20}));
  player.sees("20 held");
  EXPECT_GT(listed(), 0);
  result->Close();
  player.wait(1);
  // The cache still holds the same reply object, so emptying it here changes what the next Open()
  // reads.
  itemCache().gachaItemReceiveData->present_box_cards.clear();
  result->Open();
  player.wait(1);
  EXPECT_EQ(listed(), 0);
}

// A closing window stays alive for a while, and a second tap can still reach its button. Each
// window in turn is decided once by a tap and once more by a direct message during its closing,
// and counts may grow by one only.
TEST_F(PurchaseWindows, ADecisionTakenWhileItsWindowClosesIsTakenOnce) {
  holdOnly(kChest, 25);
  // Calls the button's handler by name, passing over the tap, which might not land on a closing
  // window. The check comes first because a message to a window not yet closing would prove
  // nothing.
  const auto again = [&](const Ref<CmnWindowBase>& window, std::string_view handler) {
    ASSERT_TRUE(window->isClosing()) << handler;
    window->object()->sendMessage(handler);
  };

  const auto check = make<CmnWindowGachaCheck>("Cmn_WindowGachaChk01");
  check->OnGachaDecisionButton += record;
  check->OnCloseButtonFunc += bind(check, &CmnWindowGachaCheck::Close);
  check->Open(itemCache().GetItemInfo(kChest));
  player.tap("Open 10");
  again(check, "OnClickMultiUseBtn");
  EXPECT_THAT(counts, ElementsAre(10));

  const auto result = make<CmnWindowGachaResult>("Cmn_WindowGachaChk02");
  result->OnReUseItemFunc += record;
  result->OnCloseButtonFunc += bind(result, &CmnWindowGachaResult::Close);
  const auto reply = makePtr<GachaItemPlayReceiveData>();
  reply->item = makePtr<ItemInfo>(ItemInfo{.itemid = kChest, .num = 20});
  reply->present_box_cards = {{.reward = {REWARD_TYPE::GOLD, 500}}};
  itemCache().gachaItemReceiveData = reply;
  itemCache().prevGachaItemPlayCnt = 10;
  result->Open();
  player.tap("Open 10 more");
  again(result, "OnClickReUseItemButton");
  EXPECT_THAT(counts, ElementsAre(10, 10));

  user().gold = 500;
  const auto buy = make<CmnBuyCheckWindow>("Cmn_WindowBuyChk02");
  buy->onBuyButtonFunc += record;
  buy->onBuyButtonFunc += bind(buy, &CmnBuyCheckWindow::Close);
  buy->SetBuyItemInfo({.lineup_name = "Tonic",
                       .pay_type = PAY_TYPE::GOLD,
                       .price = 100,
                       .buy_num_max = 9,
                       .interiors = {{ITEM_SHOP_BUY_TYPE::ITEM, kTonic}}});
  buy->Open();
  player.tap("Quantity");
  player.tap("2");
  player.tap("OK");
  player.tap("Buy");
  player.tap("OK");
  // The decision to buy is taken in the warning, so the repeated message goes there and not to the
  // buy window. Exactly one may exist, or front() could be the wrong one.
  const auto warnings = SceneObject::findComponents<CmnBuyCheckWarningWindow>();
  ASSERT_EQ(warnings.size(), 1u);
  again(warnings.front(), "OnBuyButton");
  EXPECT_THAT(counts, ElementsAre(10, 10, 2));
  // The back key reaches the confirmation and its warning both, and is one cancel.
  int32_t cancels = 0;
  buy->onCancelButtonFunc += [&] { ++cancels; };
  player.wait(1);
  // No new item is set, so the count of 2 is kept and the warning comes up again.
  buy->Open();
  player.tap("Buy");
  player.sees("Buy 2 of these?");
  player.wait(1);
  player.back();
  EXPECT_EQ(cancels, 1);
  player.doesNotSee("Buy 2 of these?");

  const auto extend = make<CmnWindowBuy2>("Cmn_WindowBuy02");
  // This button hands over no number, so a 0 is recorded to mark its place in the sequence.
  extend->onCenterButtonFunc += [&] { record(0); };
  extend->onCenterButtonFunc += bind(extend, &CmnWindowBuy2::Close);
  extend->SetCenterButtonText("Extend");
  extend->Open();
  player.tap("Extend");
  ASSERT_TRUE(extend->isClosing());
  // This handler takes an object as argument, which again() does not pass, so the message is sent
  // by hand with an empty reference.
  extend->object()->sendMessage("OnCenterButton", Ref<SceneObject>());
  EXPECT_THAT(counts, ElementsAre(10, 10, 2, 0));

  const auto trade = make<CmnExchangeConfirmWindow>("Cmn_ExchangeConfirmWindow");
  trade->OnExchangeButtonFunc += record;
  trade->OnExchangeButtonFunc += [&](int32_t) { trade->Close(); };
  offer(*trade, {.lineup_name = "Ticket", .prices = {{toInt(PAY_TYPE::ITEM), kMedal, 30}}},
        {.shop_type = toInt(TRADE_SHOP_TYPE::ITEM), .owns = {{toInt(PAY_TYPE::ITEM), kMedal, 95}}},
        3);
  trade->Open();
  player.tap("Exchange");
  ASSERT_TRUE(trade->isClosing());
  trade->object()->sendMessage("OnExchangeButton", Ref<SceneObject>());
  EXPECT_THAT(counts, ElementsAre(10, 10, 2, 0, 1));

  const auto use = make<CmnWindowItemUse>("Cmn_WindowItemUse");
  use->Open(ITEM_TYPE::BP_HEAL);
  player.sees("Recover BP");
  player.wait(1);
  // Cleared after the window has loaded, so that only requests caused by the decision are counted.
  server.requests.clear();
  player.tap("Recover");
  again(use, "onYesClick");
  finishRequests();
  // Recovery may be paid with crystals or with an item. The sum covers both, so two requests fail
  // even if they are of different kinds.
  EXPECT_EQ(std::ranges::count(server.requests, "CoinUse") +
                std::ranges::count(server.requests, "ItemUse"),
            1);
}

// Traced from 25 chests: the first ten leave 15, enough for another ten, and the second ten leave
// 5, where the repeat is refused.
TEST_F(PurchaseWindows, ChestsOpenTenAtATimeWhileEnoughAreLeft) {
  holdOnly(kChest, 25);
  const auto check = make<CmnWindowGachaCheck>("Cmn_WindowGachaChk01");
  const auto result = make<CmnWindowGachaResult>("Cmn_WindowGachaChk02");
  const auto draw = [=](int32_t count) {
    // The result window is subscribed before the request goes out, so that the reply finds it
    // listening.
    itemCache().OnGachaResultFunc += bind(result, &CmnWindowGachaResult::Open);
    itemCache().GachaItemPlaySend(kChest, count);
  };
  check->OnGachaDecisionButton += draw;
  check->OnCloseButtonFunc += bind(check, &CmnWindowGachaCheck::Close);
  // The result window's repeat uses the same function as the first decision, so each draw ends in
  // this window and can start the next.
  result->OnReUseItemFunc += draw;
  result->OnCloseButtonFunc += bind(result, &CmnWindowGachaResult::Close);

  check->Open(itemCache().GetItemInfo(kChest));
  player.tap("Open 10");
  player.sees("15 held");
  player.wait(1);
  player.screenshot("chests_opened");
  // A cell handed a place outside the rewards declines it.
  const auto cells = SceneObject::findComponents<ui::cmn::CmnGachaResultRewardListItem>();
  ASSERT_FALSE(cells.empty());
  const int32_t count = std::ssize(itemCache().gachaItemReceiveData->present_box_cards);
  // The cell belongs to the open list, so its place is remembered and put back before the player
  // goes on.
  const int32_t was = cells.front()->index();
  // -1 and count are the nearest places outside either end; the last valid one is count - 1.
  for (const int32_t outside : {-1, count}) {
    cells.front()->set_index(outside);
    EXPECT_FALSE(cells.front()->updateItem()) << outside;
  }
  cells.front()->set_index(was);
  EXPECT_TRUE(cells.front()->updateItem());
  // A cell moved to an equal reward takes that element's new mark.
  auto& rewards = itemCache().gachaItemReceiveData->present_box_cards;
  // The two rewards differ only in is_new. A cell that skips drawing because the reward is equal
  // would keep the mark of the element it showed before.
  rewards.at(0) = {.reward = {REWARD_TYPE::CARD, 1, kNewCard}, .is_new = 0};
  rewards.at(1) = {.reward = {REWARD_TYPE::CARD, 1, kNewCard}, .is_new = 1};
  const auto markShown = [&](int32_t index) {
    cells.front()->set_index(index);
    cells.front()->updateItem();
    player.wait(0.5);
    // Hidden sprites are searched as well, so finding the corner is not enough: it must also be
    // active up to its root.
    const auto corners = cells.front()->object()->getComponentsInChildren<Sprite>(Search::All);
    return std::ranges::any_of(corners, [](const Ref<Sprite>& corner) {
      return corner->spriteName() == "Card20_LeftTop_01" && corner->object()->activeInHierarchy();
    });
  };
  EXPECT_FALSE(markShown(0));
  EXPECT_TRUE(markShown(1));
  cells.front()->set_index(was);
  cells.front()->updateItem();
  player.tap("Open 10 more");
  player.sees("Not enough are left");
  player.tap("Close");
}

TEST_F(PurchaseWindows, ABonusTellsOfThePresentBoxAndOfHonorsAndThenCloses) {
  const auto window = make<CmnWindowBonus>("Cmn_WindowBonus");
  const ResultRewardInfo rewards[] = {{.reward = {REWARD_TYPE::GOLD, 500}},
                                      {.reward = {REWARD_TYPE::HONOR, 1, kFledgling}, .is_new = 1}};
  // The second round runs without a usable belt, the part that tells of the present box. The
  // window then has to skip that message and still reach the honors and its end.
  for (const bool has_belt : {true, false}) {
    if (!has_belt) Resources::add("03_UI_Assets/Cmn/Cmn_Belt.xml", "<Nonsense/>");
    if (!has_belt) expectError("Nonsense");
    // Otherwise the belt read in the first round could be served again and the broken text would
    // never be parsed.
    fileLoader().clearCache(true);
    window->_setReward("Well done", rewards, true);
    window->Open();
    player.sees("×500");
    player.wait(1);
    player.back();
    player.wait(1);
    // The back key must not take the window away while it still has something to tell; only the
    // tap that follows moves it on.
    EXPECT_TRUE(window->isValid());
    player.tapScreen();
    if (has_belt) player.sees("present box");
    player.sees("Fledgling");
    player.doesNotSee("Well done");
  }
}

TEST_F(PurchaseWindows, ABonusIsHeadedByTheKindOfResult) {
  using enum results::RESULT_KIND;
  const std::pair<results::RESULT_KIND, const char*> cases[] = {
      {EXPLORE, "Exploration bonus!"},
      {STORY_SUB, "Story clear bonus!"},
      {STORY_TEAMBATTLE, "Story clear bonus!"},
      {ALCHEMIST, "Clear bonus!"},
      {PVP, "Clear bonus!"}};
  for (const auto& [kind, heading] : cases) {
    const auto window = make<CmnWindowBonus>("Cmn_WindowBonus");
    results::ResultData data;
    data.kind = kind;
    data.bonus.rewards = {{.reward = {REWARD_TYPE::GOLD, 500}}};
    ASSERT_TRUE(window->setReward(data));
    window->Open();
    player.sees(heading);
    // Neighboring cases share a heading, so an old window left standing could satisfy the next
    // check for a wrong one.
    destroyNow(window->object());
    step();
  }
}

TEST_F(PurchaseWindows, CelebrationsWaitForATapAndLeaveNoWall) {
  // Its owner shows it to play it, as the commander result does.
  const auto level = make<CmnLevelUp>("Cmn_LevelUp");
  // The arguments come in pairs, new value before old. Here no pair differs, so there is nothing
  // to celebrate and both calls have to return false.
  EXPECT_FALSE(level->initialize(12, 12, 0, 0, 30, 30, 20, 20) || level->play());
  // The third pair rises from 30 to 33, which is the +3 expected below.
  ASSERT_TRUE(level->initialize(14, 12, 0, 0, 33, 30, 21, 20));
  EXPECT_FALSE(level->object()->activeSelf()) << "preparing shows nothing";
  level->object()->setActive(true);
  ASSERT_TRUE(level->play());
  // Loading is a state of its own: neither playing nor ended. Code waiting for the end must test
  // isPlayEnd(), since !isPlay() is already true here.
  EXPECT_FALSE(level->isPlay() || level->isPlayEnd()) << "still loading";
  player.sees("+3");
  player.sees("Tap to continue");
  EXPECT_TRUE(level->isPlay());
  player.wait(1);
  player.tapScreen();
  player.waitFor([&] { return level->isPlayEnd(); });
  EXPECT_FALSE(level->isPlay());
  EXPECT_FALSE(level->object()->activeSelf());
  // After a battle, its result tells the standings before and after.
  results::ResultData data;
  // The differences shown are 37 - 33 = 4 and 28 - 21 = 7.
  data.exp.old = {.lv = 14, .bp = 33, .friend_ = 21};
  data.exp.now = {.lv = 15, .hp = 90, .bp = 37, .friend_ = 28};
  ASSERT_TRUE(level->initialize(data));
  // The end of the last play switched the object off, so it needs activating again before each
  // play().
  level->object()->setActive(true);
  ASSERT_TRUE(level->play());
  player.sees("+4");
  player.sees("+7");
  player.wait(1);
  player.tapScreen();
  player.waitFor([&] { return level->isPlayEnd(); });

  const auto love = make<CmnLoveMax>("Cmn_LoyaltyMax");
  love->mp_is_autoclose = true;
  // The same window plays twice with different cards, to show that the first round leaves nothing
  // behind that stops the second.
  for (int32_t round = 0; round < 2; ++round) {
    player.doesNotSee("Tap to continue");
    love->initialize(cardMgr().cardshow_data().cards().at(round));
    EXPECT_FALSE(love->object()->activeSelf()) << "preparing shows nothing";
    love->object()->setActive(true);
    const Ref<SceneObject> stage = love->object()->findDescendant("Stage");
    // The object is already active at this point, so only this offset keeps the unprepared stage
    // out of sight.
    EXPECT_EQ(stage->localPosition(), Vec3(1500, 0, 0)) << "off the screen until it begins";
    love->SetHonorIDs({kFledgling});
    love->play([&] { record(round); });
    player.sees("Fledgling");
    EXPECT_FALSE(love->isPlay() || love->isPlayEnd()) << "announcing the honors";
    EXPECT_EQ(stage->localPosition(), Vec3());
    player.sees("Tap to continue");
    EXPECT_TRUE(love->isPlay());
    player.wait(1);
    player.tapScreen();
    player.doesNotSee("BOND COMPLETE");
  }
  EXPECT_THAT(counts, ElementsAre(0, 1));
  player.wait(1);
  // A ray through the middle of the screen must hit nothing; a tap catcher left over would swallow
  // the player's next taps.
  EXPECT_FALSE(Pointer::raycast(Screen::size() / 2.0f));

  // Honors once announced are not announced again, and one cut short leaves no wall.
  love->initialize(cardMgr().cardshow_data().cards().at(0));
  love->object()->setActive(true);
  love->play();
  // Waiting for either text stops at the first one to appear, so honors announced again would be
  // caught and not slip by before the tap prompt.
  player.waitFor([&] { return player.canSee("Tap to continue") || player.canSee("Fledgling"); });
  EXPECT_FALSE(player.canSee("Fledgling"));
  destroyNow(love->object());
  step();
  EXPECT_FALSE(Pointer::raycast(Screen::size() / 2.0f));

  // One with nothing to show still ends, so that whoever waits on it goes on.
  const auto unseen = make<CmnLoveMax>("Cmn_LoyaltyMax");
  unseen->initialize(nullptr);
  // The callback has to run inside play() itself, since the check follows with no frame in
  // between.
  unseen->play([&] { record(2); });
  EXPECT_THAT(counts, ElementsAre(0, 1, 2));
}

// Serves the game's texts, those of the navigator tables a moment late, as a download would.
class DelaysTheNavigatorTables : public AssetSource {
 public:
  // Has to be set before the first text is asked for, because every call is passed on to it.
  Ref<AssetSource> real;

  void loadText(std::string_view path, TextCallback on_loaded) override {
    if (path.find("/navi/") == std::string_view::npos) {
      return real->loadText(path, std::move(on_loaded));
    }
    // Shared, so that both lambdas below can be copied while there is still one callback.
    const auto deliver = std::make_shared<TextCallback>(std::move(on_loaded));
    real->loadText(path, [this, deliver](std::optional<std::string_view> text) {
      // The text arrives as a view that need not outlive this call, so it is copied for the delay.
      // A missing text stays missing and is not turned into an empty one.
      std::optional<std::string> copy;
      if (text) copy.emplace(*text);
      callAfter(0.2f, [deliver, copy] {
        (*deliver)(copy ? std::optional<std::string_view>(*copy) : std::nullopt);
      });
    });
  }
  bool isLoading() const override { return real->isLoading(); }
  void removeCallback(const Object* owner) override { real->removeCallback(owner); }
};

// A scene change empties the navigator table: a level-up started while it loads again is kept.
TEST_F(PurchaseWindows, ALevelUpStartedWhileTheNavigatorTableLoadsPlaysOnceItIsIn) {
  const auto level = make<CmnLevelUp>("Cmn_LevelUp");
  // Fetched before the delaying source is put in place; asked for afterwards, Instance() could
  // give that source itself, and it would then forward to itself.
  const Ref<AssetSource> real = AssetSource::Instance();
  ServiceLocator<DelaysTheNavigatorTables>::Instance()->real = real;
  NaviDataContainer::Instance()->clear();
  ASSERT_TRUE(level->initialize(14, 12, 0, 0, 32, 30, 21, 20));
  // Makes sure the table really is still loading; otherwise the rest would pass without testing
  // the wait.
  ASSERT_FALSE(NaviDataContainer::Instance()->initialized());
  level->object()->setActive(true);
  EXPECT_TRUE(level->play());
  EXPECT_TRUE(level->isValid());
  EXPECT_FALSE(level->isPlayEnd()) << "still loading";
  player.sees("+2");
  player.sees("Tap to continue");
  EXPECT_TRUE(level->isPlay());
}

// Its tap catcher gone and not to be made again, a love-max ends at once, though its effect loads.
TEST_F(PurchaseWindows, ALoveMaxWhoseCatcherCannotBeMadeAgainEnds) {
  const auto catchers = [] { return SceneObject::findComponents<TouchScreen>(); };
  const auto love = make<CmnLoveMax>("Cmn_LoyaltyMax");
  love->mp_is_autoclose = true;
  love->initialize(cardMgr().cardshow_data().cards().at(0));
  love->object()->setActive(true);
  love->play([&] { record(0); });
  // The catcher has to exist before the tap, which ends the first round in the normal way.
  player.waitFor([&] { return std::ranges::any_of(catchers(), &TouchScreen::is_touch_screen); });
  player.wait(1);
  player.tapScreen();
  player.waitFor([&] { return love->isPlayEnd(); });

  for (const Ref<TouchScreen>& catcher : catchers()) destroyNow(catcher->object());
  // With the old catchers destroyed and their layout unreadable, the next play can neither reuse
  // one nor build one.
  for (const std::string& path : Resources::list("03_UI_Assets")) {
    if (containsText(path, "Cmn_TouchScreen")) Resources::add(path, "<Broken");
  }
  expectError("Cmn_TouchScreen");
  love->initialize(cardMgr().cardshow_data().cards().at(1));
  love->object()->setActive(true);
  love->play([&] { record(1); });
  // Without a catcher no tap could ever end it, so play() must end before it returns and still
  // call its callback, or whoever waits would hang.
  EXPECT_TRUE(love->isPlayEnd());
  EXPECT_THAT(counts, ElementsAre(0, 1));
  player.wait(1);
  // The effect may finish loading during this second, and its arrival must not start a play that
  // has already ended.
  EXPECT_FALSE(love->isPlay());
  player.doesNotSee("BOND COMPLETE");
}

TEST_F(PurchaseWindows, DeckConflictsListEachSharedThingOnceWithItsDecksByType) {
  const auto& box = cardMgr().cardshow_data();
  const int64_t x = box.cards().at(0)->uniqid, y = box.cards().at(1)->uniqid,
                sphere = box.sphrs().at(0)->uniqid;
  const auto deck = [&](DRAVEL_TYPE type, const char* name, std::vector<int64_t> support) {
    // Every deck carries the same sphere and an empty second slot, written 0. If 0 counted as a
    // shared thing, there would be a fourth row below.
    return makePtr<DeckInfo>(DeckInfo{.dravel_type = type,
                                      .support_card_uniqid = support,
                                      .sphr_uniqid = {sphere, 0},
                                      .name = name});
  };
  const auto window = make<CmnWindowDeckConflict>("Cmn_WindowDeckConflict");
  EXPECT_EQ(CmnWindowDeckConflict::Instance(), window);
  // An absent deck is not counted: with one deck beside it there is nothing to compare.
  window->set({nullptr, deck(DRAVEL_TYPE::THIEF, "C", {y})});
  EXPECT_TRUE(window->card_conflict_data_list().empty());
  // Given out of order and with a gap, to show that names are listed by deck type and not by
  // position.
  window->set({deck(DRAVEL_TYPE::THIEF, "C", {y}), deck(DRAVEL_TYPE::MERCENARY, "A", {x, 0}),
               nullptr, deck(DRAVEL_TYPE::GOLDWARDEN, "B", {x, y})});
  window->Open();

  const auto& rows = window->card_conflict_data_list();
  // Card x is in A and B, card y in B and C, and the sphere in all three, which makes three rows
  // with each shared thing listed once.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[0].deck_name_list, ElementsAre("A", "B"));
  EXPECT_THAT(rows[1].deck_name_list, ElementsAre("B", "C"));
  EXPECT_THAT(rows[2].deck_name_list, ElementsAre("A", "B", "C"));
  player.sees(rows[2].card_name);
  player.wait(1);
  // A row of two decks is one deck line shorter than a row of three, background and all, and the
  // next row starts right below it.
  std::vector<Ref<CmnWindowDeckConflictListItem>> items;
  for (const auto& item : window->getComponentsInChildren<CmnWindowDeckConflictListItem>()) {
    // Items that are switched off show no row and would upset the count.
    if (item->object()->activeSelf()) items.push_back(item);
  }
  // The search need not return the items in row order, and the checks below compare neighbors.
  std::ranges::sort(items, {}, [](const auto& item) { return item->index(); });
  ASSERT_EQ(items.size(), 3u);
  const auto background = [](const auto& item) {
    // The background is stretched by its scale, so its height is read there.
    return item->object()->findDescendant("m_base_sprite")->localScale().y;
  };
  EXPECT_FLOAT_EQ(items[0]->size().y, items[2]->size().y - 45);
  EXPECT_FLOAT_EQ(background(items[0]), background(items[2]) - 45);
  // Positions fall going down, so the next row's y is this row's y less its height.
  EXPECT_FLOAT_EQ(items[1]->pos().y, items[0]->pos().y - items[0]->size().y);
  player.screenshot("deck_conflict");
  // The rows stay stacked as the list scrolls.
  const float third = items[2]->pos().y;
  player.drag(Vec2(568, 380), {0, 150});
  player.wait(1);
  EXPECT_GT(items[2]->pos().y, third);
  EXPECT_FLOAT_EQ(items[1]->pos().y, items[0]->pos().y - items[0]->size().y);
  EXPECT_FLOAT_EQ(items[2]->pos().y, items[1]->pos().y - items[1]->size().y);
  // A newer window, with nothing to list, leaves the older one's rows drawing their own.
  const auto newer = make<CmnWindowDeckConflict>("Cmn_WindowDeckConflict");
  EXPECT_EQ(CmnWindowDeckConflict::Instance(), newer);
  // Instance() now means the newer window, whose list is empty. A row that read its data through
  // it would find nothing, so rows have to use the window they belong to.
  EXPECT_TRUE(items[2]->updateItem());
  destroy(newer->object());
  player.tap("Close");
  player.doesNotSee("Deck Conflict");
}

}  // namespace
