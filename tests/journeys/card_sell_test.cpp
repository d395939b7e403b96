/*
 * Plays the screen where held cards, materials and spheres are sold, dismantled or moved to the
 * warehouse. Most journeys enter through openSale(), choose items by their position in the sorted
 * list, decide, pass any caution and confirm; the client's box, gold and counts are then compared
 * with values taken before. CardInventorySettings is the shared state between them all: it holds
 * the view, the state kind, the choice and its limit, and several journeys change it directly.
 * Whatever the server must hold beforehand is added after createUser() and before openSale(),
 * which launches the client.
 */
#include "app/scene/simple_scene_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_inventory_defs.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"
#include "collection/inventory/filter_sort_menu_window.h"
#include "engine/core/scenes.h"
#include "engine/io/stored_settings.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/card_rules.h"
#include "rules/skills/skill_parameter_cache.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shop/coin_cache.h"
#include "shop/items/item_cache.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/parts/menu/menu.h"
#include "ui/toggles/toggle.h"

namespace {

using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;
using ui::card::CardInventoryItem;

// A green card that brings a summon: the only kind that may be dismantled.
constexpr int32_t kDismantlable = 10054001;

// Holds the way into the sale and the search for cards that can be picked. Its helpers read the
// client's singletons, so they need a launched client, and spareCard() reads the Normal view
// whatever view is shown.
class CardSellJourney : public AppTest {
 protected:
  // Most journeys come back to a screen whose tutorial is over.
  void openSale(bool with_dismantlable = false, bool tutorial_done = true) {
    // Seeding needs the user first and has to precede the launch. Two copies are added because one
    // is dismantled while the other tests the limit. A journey that creates its own user leaves
    // this flag off.
    if (with_dismantlable) {
      createUser();
      server.edit([](sandbox::Call& call) {
        sandbox::addCard(call, kDismantlable);
        sandbox::addCard(call, kDismantlable);
      });
    }
    launchInto(SCENE_HOME);
    // Marks the explanation as seen before the sale is entered, or its script would start over the
    // list. The flag is or-ed into the present ones, so other finished tutorials stay finished.
    if (tutorial_done) {
      const auto tutorials = tutorial::TutorialMgr::Instance();
      tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                  Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
    }
    walkToSale();
    player.sees("The cards that you hold.");
  }

  // From the home screen through the knights' menu to the sale.
  void walkToSale() {
    // The sale is reached through two menus, and the pause lets the first one open before its
    // entry is tapped.
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Sell");
    waitForScene(SCENE_CARDSELL);
  }
  // Leaves the scene and enters it again, so that the screen is set up anew from whatever was
  // stored. It expects the Home button to be within reach.
  void homeAndBackToSale() {
    player.tap("Home");
    waitForScene(SCENE_HOME);
    walkToSale();
  }

  // The manager is fetched on each call and not kept, so the helpers work at any point after the
  // launch.
  static Ref<tutorial::TutorialMgr> tutorials() { return tutorial::TutorialMgr::Instance(); }
  static bool tutorialPlays() { return tutorials()->IsScriptPlaying(); }

  // The first shown card that stands in no deck and passes the test.
  static std::pair<int32_t, Ptr<proto::CardInfo>> spareCard(
      const std::function<bool(const proto::CardInfo&)>& fits = {}) {
    // Returns the place in display order together with the card, so the index can go straight into
    // nth(). Cards in a deck are passed over; locked ones are not, unless the test given by the
    // caller excludes them.
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      const auto card = info.cardInfoAry.at(info.sortedCardIndexAry[i]);
      if (cardMgr().isUseCard(card->uniqid, card->cardid)) continue;
      // An empty function means that any spare card will do, and it must not be called, since an
      // empty std::function throws.
      if (!fits || fits(*card)) return {i, card};
    }
    // Callers compare the index with 0 before they use the card, which is null here.
    return {-1, nullptr};
  }

  // Chooses the shown item at this index and decides, past the caution that levelled cards bring.
  void chooseAndDecide(int32_t index) {
    // The caution appears only for some choices, so it is asked about and not expected. The method
    // ends at the confirmation, which the caller answers.
    player.tap(Target("InventoryItem").nth(index));
    player.tap("Decide");
    if (player.canSee("Caution")) player.tap("OK");
  }

  // Asks the list's own rule whether a tap would pick the card in this state kind. The answer also
  // depends on the current choice and its limit, which one journey uses.
  static bool selectable(InventoryStateKind kind, const proto::CardInfo& card) {
    return CardInventoryItem::GetSelectableType(kind, card.uniqid, card.cardid) ==
           CardInventoryItem::SELECTABLE_TYPE::SELECTABLE;
  }
};

// Enters with the tutorial flag left unset, taps through the explanation, and then comes back from
// home to see that it does not start again.
TEST_F(CardSellJourney, TheFirstVisitExplainsTheScreenOnce) {
  openSale(false, false);
  player.sees("Cards you no longer need can be sold for gold.");
  // The flag is set, here and on the server, while the explanation is still on the screen, so it
  // does not wait for the last tap.
  EXPECT_TRUE(tutorials()->isFinished(TUTORIAL_FLAG::CARDINVE));
  EXPECT_TRUE(server.state<sandbox::Account>().tutorial_flag &
              Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
  // Bounded at 20 taps half a second apart, about 10 seconds, so that a script that never ends
  // fails the next check and does not hang the run.
  for (int taps = 0; taps < 20 && tutorialPlays(); ++taps) {
    player.tapScreen();
    player.wait(0.5);
  }
  EXPECT_FALSE(tutorialPlays());
  player.tap("Sell");
  player.sees("Tap the cards that you want to sell.");

  homeAndBackToSale();
  // Leaves time for a script that would start late; checked at once, its absence would prove
  // little.
  player.wait(1);
  EXPECT_FALSE(tutorialPlays());
}

// The skill texts of the list need the rules, which go with the list when the player leaves.
TEST_F(CardSellJourney, TheListHoldsTheRulesForItsSkillTextsWhileItLives) {
  openSale();
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());
  sceneMgr().setNextSceneID(SCENE_SHOP);
  waitForScene(SCENE_SHOP);
  // The instance must be gone again after the scene change, so the list may not leave the rules
  // loaded behind it.
  EXPECT_FALSE(battle::BattlePluginMgr::getInstance());
}

TEST_F(CardSellJourney, RoomBoughtWithCrystalsShowsInTheLimitAtOnce) {
  createUser();
  // The crystals have to be on the server before the launch, since the purchase is made from them.
  server.edit([](sandbox::Call& call) { call.user()->coin_free = 5; });
  openSale();
  // One extension adds 5 places: a limit of 50 has to read 55. It is worked out beforehand because
  // the purchase raises card_max itself.
  const int32_t room = gameMgr().user_info()->card_max + 5;
  // The new limit must not be on the screen yet, or seeing it later would prove nothing. Both
  // spacings of the label are accepted.
  EXPECT_FALSE(player.canSee(fmt::format("/{}", room)) || player.canSee(fmt::format("/ {}", room)));
  // The purchase is sent directly, without the shop's windows, while the sale is open behind it.
  // That is the case in question: the list has to refresh its limit without being entered again.
  ASSERT_TRUE(CoinCache::Instance()->CoinUseSend(COIN_USE_TYPE::CARD_MAX_EXTEND));
  player.sees(fmt::format("now holds {} cards.", room));
  player.tap("OK");
  EXPECT_TRUE(player.canSee(fmt::format("/{}", room)) || player.canSee(fmt::format("/ {}", room)));
}

// The plain path through a sale: one spare card, its price shown while choosing, on the
// confirmation and on the receipt, and then the gold and the box compared with their earlier
// values.
TEST_F(CardSellJourney, ASpareCardIsSoldForItsPrice) {
  openSale();
  player.screenshot("card_sell_list");
  const int32_t gold = gameMgr().user_info()->gold;
  const size_t held = cardMgr().cardshow_data().cards().size();

  player.tap("Sell");
  player.sees("Tap the cards that you want to sell.");
  const auto [index, card] = spareCard();
  ASSERT_GE(index, 0);
  // Eighteen items make the first screenful; an item further down could not be tapped without
  // scrolling.
  ASSERT_LT(index, 18);
  player.tap(Target("InventoryItem").nth(index));
  // The price comes from the card's master row, so the three texts and the gold are all held
  // against one source.
  const int32_t price = rowOf(card)->sell;
  player.sees(std::to_string(price));
  player.screenshot("card_sell_selected");

  player.tap("Decide");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees("Sell these?");
  player.sees(fmt::format("You receive {} gold.", price));
  player.screenshot("card_sell_confirm");
  player.tap("OK");
  player.sees(fmt::format("Sold for {} gold.", price));
  player.screenshot("card_sell_sold");

  EXPECT_EQ(gameMgr().user_info()->gold, gold + price);
  EXPECT_EQ(cardMgr().cardshow_data().cards().size(), held - 1);
  EXPECT_FALSE(cardMgr().GetCardInfoFromUniqID(card->uniqid));
  // The choice is emptied, but the screen stays in the selling state, ready for another sale
  // without a new tap on "Sell".
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());
  EXPECT_EQ(CardInventorySettings::Instance()->inventoryStateKind,
            card_inve::InventoryStateKind::SellSelect);
}

// Asked for again while it is shown, the sale sets itself up afresh in place: each of its list's
// handlers stays subscribed once, and a sale goes through as before.
TEST_F(CardSellJourney, ASaleAskedForAgainInPlaceHearsItsListOnce) {
  openSale();
  const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(inventory);
  // Counts the subscribers of three events. A setup that subscribed again without unsubscribing
  // would turn a count of 1 into 2.
  const auto handlers = [&] {
    return std::array{inventory->OnChangeInventoryViewModeFunc.size(),
                      inventory->OnChangeInventoryStateKindFunc.size(),
                      inventory->OnDecisionBatchSelectFunc.size()};
  };
  const auto before = handlers();
  sceneMgr().setNextSceneID(SCENE_CARDSELL);
  // The scene asked for is the one already shown, so waitForScene() could succeed before the
  // change has begun. The pause lets it start first.
  player.wait(0.2);
  waitForScene(SCENE_CARDSELL);
  player.wait(0.5);
  // The same instance has to survive, since counts taken from a newly built list would say nothing
  // about double subscription.
  ASSERT_EQ(card_inve::CardInventory::getInstance(), inventory) << "the same sale, set up again";
  EXPECT_EQ(handlers(), before);

  const int32_t gold = gameMgr().user_info()->gold;
  player.tap("Sell");
  const auto [index, card] = spareCard();
  ASSERT_GE(index, 0);
  chooseAndDecide(index);
  player.sees("Sell these?");
  player.tap("OK");
  player.sees("Sold for");
  // The gold rises by exactly one price, which a decision heard twice could upset.
  EXPECT_EQ(gameMgr().user_info()->gold, gold + rowOf(card)->sell);
}

// A card above level 1 is named in a caution first: the back key ends the attempt there, and OK
// leads on to the confirmation once the caution has gone. The same belt tells each sale.
TEST_F(CardSellJourney, ACautionComesBeforeTheConfirmation) {
  openSale();
  player.tap("Sell");
  // Asks for an unlocked card with a price above zero, so that the sale can go through and its
  // receipt names a real amount.
  const auto [index, card] =
      spareCard([](const proto::CardInfo& each) { return !each.is_lock && rowOf(each)->sell > 0; });
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 18);
  // Raised on the client's own object, which is what the caution looks at, so no levelled card has
  // to be seeded.
  card->lv = 2;
  player.tap(Target("InventoryItem").nth(index));
  player.tap("Decide");
  player.sees("One of them is above level 1.");
  player.sees("Sell them anyway?");
  player.wait(0.4);
  player.screenshot("card_sell_caution");
  player.back();
  player.doesNotSee("Sell them anyway?");
  player.doesNotSee("Sell these?");
  // Going back ends the attempt but not the choice, which is why "Decide" can be tapped again
  // without picking the card anew.
  EXPECT_EQ(CardInventorySettings::Instance()->selectedList.size(), 1u);

  player.tap("Decide");
  player.sees("One of them is above level 1.");
  player.tap("OK");
  player.sees("Sell these?");
  player.doesNotSee("Sell them anyway?");
  player.tap("OK");
  player.sees(fmt::format("Sold for {} gold.", rowOf(card)->sell));
  EXPECT_FALSE(cardMgr().GetCardInfoFromUniqID(card->uniqid));

  // The first receipt has to vanish before the second sale; otherwise the text looked for at the
  // end could still be the old one.
  player.wait(2.5);
  player.doesNotSee("Sold for");
  // The second card is at level 1, so this sale has no level caution to pass.
  const auto [next_index, next] = spareCard([](const proto::CardInfo& each) {
    return !each.is_lock && each.lv <= 1 && rowOf(each)->sell > 0;
  });
  ASSERT_GE(next_index, 0);
  ASSERT_LT(next_index, 18);
  chooseAndDecide(next_index);
  player.tap("OK");
  player.sees(fmt::format("Sold for {} gold.", rowOf(next)->sell));
}

// A refusal whose follow-up the envelope does not act on is the screen's to tell.
TEST_F(CardSellJourney, ARefusalIsToldWhateverItsFollowUp) {
  openSale();
  player.tap("Sell");
  const auto [index, card] = spareCard([](const proto::CardInfo& each) { return !each.is_lock; });
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 18);
  chooseAndDecide(index);
  player.sees("Sell these?");

  constexpr char kRefusal[] = "The sale was refused.";
  constexpr int32_t kUnknownFollowUp = 3;
  // The code 3 is a follow-up that the envelope has no action for, so the message is not shown
  // there and the screen has to show it.
  sandbox::Fault refusal = sandbox::Fault::refusal(SV_ERR::GENERIC, kRefusal, kUnknownFollowUp);
  // Injected only after the confirmation is up, so that the refusal meets this sale and nothing
  // sent earlier.
  server.inject("CardSell", refusal);
  player.tap("OK");
  player.sees(kRefusal);
  // A refused sale must leave the card in the client's box.
  EXPECT_TRUE(cardMgr().GetCardInfoFromUniqID(card->uniqid));
}

// The server refuses a card that it holds locked: nothing changes here but the error.
TEST_F(CardSellJourney, ARefusedSaleKeepsTheCardAndTheChoice) {
  openSale();
  const int32_t gold = gameMgr().user_info()->gold;
  player.tap("Sell");
  const auto [index, card] = spareCard([](const proto::CardInfo& each) { return !each.is_lock; });
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 18);
  player.tap(Target("InventoryItem").nth(index));
  // Locked on the server alone and only after the card was picked: a lock known to the client
  // would have greyed it out, and the request would never be made. The unique id is copied into
  // the lambda.
  server.edit([uniqid = card->uniqid](sandbox::Call& call) {
    for (const auto& owned : call.state<sandbox::Collection>().cards) {
      if (owned->uniqid == uniqid) owned->is_lock = 1;
    }
  });
  player.tap("Decide");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees("Sell these?");
  player.tap("OK");
  player.sees("A locked card cannot be sold.");
  EXPECT_EQ(gameMgr().user_info()->gold, gold);
  EXPECT_TRUE(cardMgr().GetCardInfoFromUniqID(card->uniqid));
  // The card is still found at place 0 of the choice, so the refusal has not emptied it.
  EXPECT_EQ(CardInventorySettings::Instance()->FindCardIndex(card->uniqid, card->cardid), 0);
}

// Covers who may be dismantled, how the limit works and what comes out. It needs both seeded
// copies: the first is dismantled, the second shows what a full choice does to other cards.
TEST_F(CardSellJourney, ADismantledCardGivesShards) {
  openSale(true);
  player.tap("Dismantle");
  player.sees("Tap the cards that you want to dismantle.");
  // A card that brings no summon is greyed out, and a tap leaves it alone.
  const auto [plain_index, plain] =
      spareCard([](const auto& card) { return card.cardid != kDismantlable && card.is_lock == 0; });
  ASSERT_GE(plain_index, 0);
  ASSERT_LT(plain_index, 18);
  // The rule and the tap are checked separately: the card counts as not selectable, and tapping it
  // adds nothing to the choice.
  EXPECT_FALSE(selectable(InventoryStateKind::Disassembly, *plain));
  player.tap(Target("InventoryItem").nth(plain_index));
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());

  const auto [index, card] =
      spareCard([](const auto& card) { return card.cardid == kDismantlable; });
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 18);
  // Out of reach for a sale, which keeps it for the alchemist.
  EXPECT_FALSE(selectable(InventoryStateKind::SellSelect, *card));
  player.tap(Target("InventoryItem").nth(index));
  player.screenshot("card_dismantle_selected");
  // The menu's plate stays shut over the sale, and the list has no heading to stand in for it.
  const Ref<menu::Menu_Title> plate = menu::Menu::Instance()->title();
  // Two conditions, as the plate could be shut and still carry the title of another screen.
  EXPECT_FALSE(plate->is_open());
  EXPECT_EQ(plate->now_title(), menu::Title::None);
  player.doesNotSee("Menu");
  // A full selection shuts out other cards but keeps the chosen one, so that a tap removes it.
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  // The settings are shared by the whole client, so the real limit is kept here and put back
  // before the dismantling goes on.
  const int32_t allowed = settings.selectableNum();
  // With one card chosen, a limit of 1 makes the choice full. The chosen card must stay
  // selectable, since the tap that removes it passes the same rule.
  settings.set_selectableNum(1);
  EXPECT_TRUE(selectable(InventoryStateKind::Disassembly, *card));
  const auto other = spareCard([&](const auto& other) {
                       return other.cardid == kDismantlable && other.uniqid != card->uniqid;
                     }).second;
  ASSERT_TRUE(other);
  EXPECT_FALSE(selectable(InventoryStateKind::Disassembly, *other));
  settings.set_selectableNum(allowed);
  EXPECT_TRUE(selectable(InventoryStateKind::Disassembly, *other));
  // The yield depends on the card's id and must be above zero, or the comparison of the shard
  // counts would hold without any gain.
  const int32_t shards = CardMgr::getDisassemblyItemNum(card->cardid);
  ASSERT_GT(shards, 0);
  // Which item the shards are is read from the card table, so no item id is fixed here.
  const int32_t shard = CardDataContainer::Instance()->disassembly_item_id();
  const int32_t before = itemCache().GetHaveItemNumFromID(shard);
  player.tap("Decide");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees("Dismantle these?");
  player.sees(fmt::format("You receive {} shards.", shards));
  player.tap("OK");
  player.sees(fmt::format("Dismantled into {} shards.", shards));
  player.screenshot("card_dismantled");
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(shard), before + shards);
  EXPECT_FALSE(cardMgr().GetCardInfoFromUniqID(card->uniqid));
}

// Compares every visible icon with the box's answer to whether the card is in use, in both
// directions: a mark that is missing fails just as one too many does.
TEST_F(CardSellJourney, ACardThatStandsInADeckSaysSo) {
  openSale();
  player.tap("Sell");
  player.wait(0.5);
  int32_t in_deck = 0;
  int32_t spare = 0;
  for (const auto& icon : SceneObject::findComponents<ui::common::CardIcon20_00>()) {
    const auto& card = icon->info();
    // Cells without a card and cells that are switched off are skipped, as neither shows the
    // player anything.
    if (!card || !icon->object()->activeInHierarchy()) continue;
    // The mark's sprite may be present but switched off, so its name alone is not enough; it has
    // to be active too.
    const bool marked = std::ranges::any_of(icon->object()->getComponentsInChildren<Sprite>(),
                                            [](const Ref<Sprite>& sprite) {
                                              return sprite->spriteName() == "Card20_LeftTop_02" &&
                                                     sprite->object()->activeInHierarchy();
                                            });
    const bool used = cardMgr().isUseCard(card->uniqid, card->cardid);
    EXPECT_EQ(marked, used) << card->cardid;
    ++(used ? in_deck : spare);
  }
  // Both kinds must have turned up, or the comparison would have tested one direction only.
  EXPECT_GT(in_deck, 0);
  EXPECT_GT(spare, 0);
}

TEST_F(CardSellJourney, HoldingACardShowsItsDetailsWithoutPickingIt) {
  openSale();
  player.tap("Sell");
  const auto [index, card] = spareCard();
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 18);
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.wait(0.5);
  player.screenshot("card_sell_card_info");
  // The same card object is expected, not merely one with equal values, so the view follows
  // changes made to the held card.
  EXPECT_EQ(ui::cardinfo::CardInfoWindow::Instance()->card_info(), card);
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  // After the details are closed, an ordinary tap on the same item picks it, so the hold has left
  // no state that swallows the next tap.
  player.tap(Target("InventoryItem").nth(index));
  EXPECT_EQ(CardInventorySettings::Instance()->FindCardIndex(card->uniqid, card->cardid), 0);

  // The back key closes the details first, and only then leaves the screen.
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.wait(0.5);
  player.back();
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  // Time for a scene change to show itself, in case the one press both closed the details and left
  // the sale.
  player.wait(1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDSELL));
}

// A card picked for sale and then locked in its own view is no longer picked.
TEST_F(CardSellJourney, ACardLockedInItsViewLeavesTheSale) {
  openSale();
  player.tap("Sell");
  const auto [index, card] = spareCard([](const proto::CardInfo& each) { return !each.is_lock; });
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 18);
  player.tap(Target("InventoryItem").nth(index));
  // Makes sure that the card was picked at all; the empty choice awaited at the end would
  // otherwise prove nothing.
  EXPECT_EQ(CardInventorySettings::Instance()->FindCardIndex(card->uniqid, card->cardid), 0);
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.tap("ProtectBtn");
  // The lock has to arrive before the view is closed, because it is on the way back that the list
  // drops the locked card.
  player.waitFor([&] { return card->is_lock != 0; }, "the lock");
  player.tap("BackBtn");
  player.waitFor([] { return CardInventorySettings::Instance()->selectedList.empty(); },
                 "the card to leave the sale");
  player.screenshot("card_sell_locked_left");
}

TEST_F(CardSellJourney, TheIconsShowTheValueThatThePlayerChose) {
  openSale();
  // The target is the component itself, as the switch is found by its type and not by a label.
  player.tap(Target(SceneObject::findComponent<ui::common::CardViewImageChangeBtn>()));
  player.screenshot("card_list_values");
  player.tap("Rarity");
  player.doesNotSee("Rarity");
  player.wait(0.5);
  player.screenshot("card_list_rarity");
  EXPECT_EQ(CardInventorySettings::Instance()->cardViewMode, ui::common::IconViewMode::Rarity);
  // The value is the cards' and the buddies': the spheres show none.
  player.tap("Spheres");
  player.sees("The spheres that you hold.");
  player.wait(0.5);
  const auto spheres = SceneObject::findComponents<ui::common::Sphere20_00>();
  // Stops here when no sphere is shown, since the loop below would then pass without checking any.
  ASSERT_FALSE(spheres.empty());
  for (const auto& sphere : spheres)
    EXPECT_EQ(sphere->viewMode(), ui::common::IconViewMode::None) << sphere->object()->path();
}

// Chooses a sort and confirms it, checks the order, the label and the stored setting, then chooses
// another and leaves with the back key to see that it is dropped.
TEST_F(CardSellJourney, TheListIsSortedAsThePlayerChooses) {
  openSale();
  player.tap("Filter");
  // Tapping this label also shows that the list starts with the highest rarity first, so the order
  // below is a real change.
  player.tap("Rarity: highest first");
  player.tap("Rarity");
  player.tap("Lowest first");
  player.screenshot("card_sort_window");
  // Two windows are open and each has a close button. The second belongs to the sort choice; the
  // filter window has to stay, as its "OK" is what applies the sort.
  player.tap(Target("CloseButton").nth(1));
  player.doesNotSee("Highest first");
  player.sees("Rarity: lowest first");
  player.tap("OK");
  player.doesNotSee("Filter and Sort");
  const auto info = CardUtility::GetCardListInfo(card_inve::InventoryViewMode::Normal);
  std::vector<int32_t> rarities;
  // Read through the sorted indices, so that the display order is tested and not the order in
  // which the cards are stored.
  for (const int32_t index : info.sortedCardIndexAry) {
    rarities.push_back(rowOf(info.cardInfoAry.at(index))->rarity);
  }
  EXPECT_TRUE(std::ranges::is_sorted(rarities));
  // Cards of one single rarity would count as sorted in any direction, so the two ends must
  // differ.
  EXPECT_NE(rarities.front(), rarities.back());
  EXPECT_EQ(StoredSettings::getInt("InventoryNormalSort"), toInt(card_filtersort::SORT::RARITY_UP));

  // The back key reaches every open window: it shuts the sort choice and the filter window under
  // it, and nothing that was chosen in them counts.
  player.tap("Filter");
  player.tap("Rarity: lowest first");
  player.tap("Level");
  // A single press closes both windows, and since "OK" was not tapped, "Level" must not replace
  // the stored sort.
  player.back();
  player.doesNotSee("Sort by");
  player.doesNotSee("Filter and Sort");
  player.tap("Filter");
  player.sees("Rarity: lowest first");
}

// What a sale or a dismantling takes is of one view: the views stay shut until the choice ends, so
// a card and a buddy are never chosen for one sale.
TEST_F(CardSellJourney, TheViewsStayShutWhileASaleIsChosen) {
  openSale();
  // Selling and dismantling are run through the same steps, each from the plain list to which
  // "Cancel" returns.
  for (const auto& [button, prompt] :
       {std::pair{"Sell", "Tap the cards that you want to sell."},
        std::pair{"Dismantle", "Tap the cards that you want to dismantle."}}) {
    // Names the button in any failure inside the loop, which otherwise looks the same for both
    // rounds.
    SCOPED_TRACE(button);
    player.tap(button);
    player.sees(prompt);
    player.wait(0.5);
    EXPECT_FALSE(player.canSee("Buddies"));
    player.tap("Cancel");
    player.sees("The cards that you hold.");
    player.wait(0.5);
    EXPECT_TRUE(player.canSee("Buddies"));
    // The tab of the list that is shown is still marked as the chosen one.
    const auto groups = SceneObject::findComponents<ui::common::ToggleGroup>();
    // The view tabs are recognised as the group with five toggles, one for each view, as the group
    // carries no label to search for.
    const auto tabs =
        std::ranges::find_if(groups, [](const auto& group) { return group->toggles.size() == 5; });
    ASSERT_NE(tabs, groups.end()) << groups.size() << " groups";
    // The toggles stand in the order of InventoryViewMode, so the enumerator's value serves as the
    // index.
    EXPECT_EQ((*tabs)->toggles.at(toInt(InventoryViewMode::Normal))->toggleState(),
              ui::common::ToggleState::Selected);
  }
}

TEST_F(CardSellJourney, ACardGoesToTheWarehouseAndBack) {
  openSale();
  player.tap("Store");
  player.sees("Tap the cards that you want to store in the warehouse.");
  const auto [index, card] = spareCard();
  ASSERT_GE(index, 0);
  player.tap(Target("InventoryItem").nth(index));
  player.tap("Confirm");
  player.sees("Store these cards in the warehouse?");
  player.tap("OK");
  player.sees("Stored in the warehouse.");
  player.screenshot("card_stored");
  // The card must be in one place only: found by the warehouse's manager and no longer by the
  // box's.
  EXPECT_TRUE(warehouseMgr().GetCardInfoFromUniqID(card->uniqid));
  EXPECT_FALSE(cardMgr().GetCardInfoFromUniqID(card->uniqid));

  // Storing is left first; the warehouse view is opened from the plain list.
  player.tap("Cancel");
  player.sees("The cards that you hold.");
  player.tap("Warehouse");
  player.sees("The cards kept in the warehouse.");
  player.tap("Take Out");
  // The first item is taken out and the stored card is expected back, so the journey relies on the
  // warehouse having held nothing that sorts before it.
  player.tap(Target("InventoryItem").nth(0));
  player.tap("Confirm");
  player.tap("OK");
  player.sees("Taken back to the box.");
  EXPECT_TRUE(cardMgr().GetCardInfoFromUniqID(card->uniqid));
}

// The list's own dismantling switch is refused while the warehouse is full in the box view, and
// its dialog takes the touch wall down. The sale's switch enters dismantling with a sale's limit
// and an empty choice, and its cancel comes back to the plain list.
TEST_F(CardSellJourney, DismantlingIsRefusedWhileTheWarehouseIsFull) {
  openSale(true);
  const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(inventory);
  // A reference to the client's live user, so the changes below take effect at once and have to be
  // undone by hand.
  proto::UserInfo& user = *gameMgr().user_info();
  const int32_t kept = user.card_container_num;
  // Sets the count equal to the maximum, the smallest value at which the warehouse is full.
  user.card_container_num = user.card_container_max;
  // Called on the list directly, since the sale's own "Dismantle" button goes another way, which
  // is tested further down.
  inventory->OnDisassemblyChange();
  player.sees("The warehouse is full.");
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), InventoryStateKind::Inventory);
  player.tap("Confirm");
  player.doesNotSee("The warehouse is full.");
  // The true count is put back before the second half. If the dialog had left the touch wall up,
  // the next tap on "Dismantle" would not get through.
  user.card_container_num = kept;

  CardInventorySettings& list = *CardInventorySettings::Instance();
  // A limit of 1 is planted so that the change to CARD_SELL_MAX can be seen; without it the right
  // value might simply have been there already.
  list.set_selectableNum(1);
  player.tap("Dismantle");
  player.sees("Tap the cards that you want to dismantle.");
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), InventoryStateKind::Disassembly);
  EXPECT_EQ(list.selectableNum(), Const::CARD_SELL_MAX);
  EXPECT_TRUE(list.selectedList.empty());
  player.tap("Cancel");
  player.sees("The cards that you hold.");
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), InventoryStateKind::Inventory);
  EXPECT_TRUE(list.selectedList.empty());
}

// Dismantling entered while the warehouse list still waits for its skill figures keeps its own
// buttons once the list shows.
TEST_F(CardSellJourney, DismantlingEnteredWhileTheWarehouseLoadsKeepsItsButtons) {
  createUser();
  server.edit([](sandbox::Call& call) {
    auto& own = call.state<sandbox::Collection>();
    // The new card goes to the end of the collection, so back() is that card. It is copied into
    // the warehouse before it is removed from the box.
    sandbox::addCard(call, kDismantlable);
    own.warehouse.push_back(own.cards.back());
    own.cards.pop_back();
  });
  openSale();
  player.wait(0.5);
  // Declared before the cache that fills it through a reference. The cache is replaced further
  // down while this vector still lives.
  std::vector<Callback<void(const battle::SkillParameterCache::Texts&)>> fetches;
  // This cache answers nothing by itself: it keeps each callback, which holds the list in its
  // waiting state until the test releases it.
  battle::CardRules::SetSkillParameterCache(makePtr<battle::SkillParameterCache>(
      [&fetches](auto answer, std::span<const battle::SkillData>) { fetches.push_back(answer); }));
  player.tap("Warehouse");
  player.tap("Dismantle");
  // At least one request must be pending here, or the switch to dismantling did not happen during
  // the load.
  ASSERT_FALSE(fetches.empty()) << "the warehouse list waits for its skill figures";
  // The callbacks are moved out before they run, so one that asks for more figures appends to the
  // emptied vector and not to the one being walked.
  for (const auto& answer : std::exchange(fetches, {})) answer({});
  player.wait(0.5);
  // Put back to a cache that does not refer to this test's local vector, which is gone once the
  // test returns.
  battle::CardRules::SetSkillParameterCache(makePtr<battle::DisableSkillParameterCache>());
  const CardInventorySettings& list = *CardInventorySettings::Instance();
  ASSERT_EQ(list.currentViewMode, InventoryViewMode::Warehouse);
  EXPECT_EQ(list.inventoryStateKind, InventoryStateKind::Disassembly);
  player.sees("Tap the cards that you want to dismantle.");
  EXPECT_TRUE(player.canSee("Decide"));
  player.tap("Cancel");
  player.sees("The cards kept in the warehouse.");
  EXPECT_EQ(list.inventoryStateKind, InventoryStateKind::Inventory);
}

// Every filter window starts from its list's stored setting, not only the one of the list shown.
TEST_F(CardSellJourney, TheSpheresFilterWindowHoldsItsStoredSortBeforeItsViewIsShown) {
  openSale();
  CardInventorySettings& list = *CardInventorySettings::Instance();
  // The sphere view is made current for the time of the save and the box view restored after it,
  // so the list is entered again with the cards shown.
  list.currentViewMode = InventoryViewMode::Sphere;
  card_filtersort::FilterSortConfig stored = list.GetFilterSortConfig(InventoryViewMode::Sphere);
  stored.sort_type = card_filtersort::SORT::ATK_UP;
  list.saveFilterSortSaveData(stored);
  list.currentViewMode = InventoryViewMode::Normal;
  // The windows take their settings when the screen is set up, so it has to be left and entered
  // again.
  homeAndBackToSale();
  player.sees("The cards that you hold.");
  using Window = ui::card::FilterSortMenuWindow;
  Ref<Window> spheres;
  player.wait(0.5);
  // The spheres' window is not open, so every root is searched, and Search::All brings in objects
  // that are switched off as well.
  for (const Ref<SceneObject>& root : Scenes::allRoots()) {
    for (const Ref<Window>& window : root->getComponentsInChildren<Window>(Search::All)) {
      if (window->sortType() == Window::SORT_TYPE::SPHR) spheres = window;
    }
  }
  ASSERT_TRUE(spheres);
  EXPECT_EQ(spheres->GetFilterSortConfig().sort_type, card_filtersort::SORT::ATK_UP);
}

// The list's own switch to dismantling: its limit is a sale's, and its cancel brings back the kind
// and the choice from before it.
TEST_F(CardSellJourney, TheListsDismantlingSwitchGivesBackWhatWasChosenBefore) {
  openSale();
  player.tap("Sell");
  const auto [index, card] = spareCard();
  ASSERT_GE(index, 0);
  player.tap(Target("InventoryItem").nth(index));
  CardInventorySettings& list = *CardInventorySettings::Instance();
  // The choice from before the switch, which the cancel at the end has to give back unchanged.
  ASSERT_EQ(list.selectedUniqueIDList(), std::vector<int64_t>{card->uniqid});
  const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(inventory);
  player.wait(0.5);

  inventory->OnDisassemblyChange();
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), InventoryStateKind::Disassembly);
  EXPECT_EQ(list.selectableNum(), Const::CARD_SELL_MAX);
  // Emptied on purpose: the cancel can then restore the choice only from what the switch kept, not
  // from what happens to be left.
  list.ClearSelectedIDList();

  inventory->OnDisassemblyCancel();
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), InventoryStateKind::SellSelect);
  EXPECT_EQ(list.selectedUniqueIDList(), std::vector<int64_t>{card->uniqid});
}

// The warehouse keeps its own count, which follows what is left in it.
TEST_F(CardSellJourney, AWarehouseCardIsSoldFromItsView) {
  createUser();
  server.edit([](sandbox::Call& call) {
    auto& own = call.state<sandbox::Collection>();
    // A card counts as used in either of a deck's two lists, the main cards or the support cards.
    const auto inDeck = [&](int64_t uniqid) {
      return std::ranges::any_of(own.decks, [uniqid](const Ptr<proto::DeckInfo>& deck) {
        return std::ranges::count(deck->card_uniqid, uniqid) +
                   std::ranges::count(deck->support_card_uniqid, uniqid) >
               0;
      });
    };
    // Walks from the back and stops at two moved cards. Testing i before lowering it keeps the
    // unsigned index from wrapping at 0, and erasing at i shifts only places already visited: with
    // five cards, i runs 4, 3, 2, 1, 0.
    for (size_t i = own.cards.size(); i-- > 0 && own.warehouse.size() < 2;) {
      // A pointer of its own, not a reference into the vector, as the element is erased below.
      const Ptr<proto::CardInfo> card = own.cards[i];
      if (card->is_lock != 0 || inDeck(card->uniqid)) continue;
      own.warehouse.push_back(card);
      own.cards.erase(own.cards.begin() + static_cast<std::ptrdiff_t>(i));
    }
  });
  openSale();
  const int32_t gold = gameMgr().user_info()->gold;
  player.tap("Warehouse");
  player.sees("The cards kept in the warehouse.");
  player.wait(0.5);
  ASSERT_EQ(warehouseMgr().cards().size(), 2u);
  player.tap("Sell");
  player.tap(Target("InventoryItem").nth(0));
  ASSERT_EQ(CardInventorySettings::Instance()->selectedList.size(), 1u);
  // The id is read now, because a finished sale empties the choice.
  const int64_t sold = CardInventorySettings::Instance()->selectedList.front().uniqID;
  player.tap("Decide");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees("Sell these?");
  player.tap("OK");
  player.sees("Sold for");
  EXPECT_GT(gameMgr().user_info()->gold, gold);
  EXPECT_FALSE(warehouseMgr().GetCardInfoFromUniqID(sold));
  EXPECT_EQ(warehouseMgr().cards().size(), 1u);
  // Two cards were stored and one is sold, so the user's separate count for the warehouse has to
  // read 1.
  EXPECT_EQ(gameMgr().user_info()->card_container_num, 1);
  EXPECT_EQ(CardInventorySettings::Instance()->inventoryStateKind, InventoryStateKind::SellSelect);
}

TEST_F(CardSellJourney, CopiesOfAMaterialAreSoldOneTapEach) {
  openSale();
  player.tap("Materials");
  player.sees("The materials that you hold.");
  player.doesNotSee("Dismantle");
  player.wait(0.5);
  const auto info = CardUtility::GetCardListInfo(card_inve::InventoryViewMode::Material);
  ASSERT_FALSE(info.sortedCardIndexAry.empty());
  // Copies of a material share one cell and are told apart by no unique id, so the card id is what
  // identifies them here.
  const int32_t cardid = info.cardInfoAry.at(info.sortedCardIndexAry[0])->cardid;
  const int32_t copies = cardMgr().GetCardNum(cardid);
  ASSERT_GE(copies, 3);
  player.tap("Sell");
  // The same cell is tapped three times, and each tap adds a copy where a second tap on a unique
  // card would take it back.
  for (int32_t i = 0; i < 3; ++i) player.tap(Target("InventoryItem").nth(0));
  // Asked with a unique id of 0, the lookup goes by card id, and three taps give 3.
  EXPECT_EQ(CardInventorySettings::Instance()->FindCardIndex(0, cardid), 3);
  player.screenshot("card_sell_materials");
  player.tap("Decide");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees(fmt::format("You receive {} gold.",
                          3 * rowOf(info.cardInfoAry.at(info.sortedCardIndexAry[0]))->sell));
  player.tap("OK");
  player.sees("Sold for");
  EXPECT_EQ(cardMgr().GetCardNum(cardid), copies - 3);
}

// A list switched to dismantling shows what each card gives, and no cell keeps the stack count of
// the material that it showed before.
TEST_F(CardSellJourney, DismantlingDropsTheStackCountsOfTheMaterials) {
  openSale();
  player.tap("Materials");
  player.wait(0.5);
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Material);
  ASSERT_FALSE(info.sortedCardIndexAry.empty());
  // At least two copies are needed for a count that is worth showing on the cell.
  const int32_t copies =
      cardMgr().GetCardNum(info.cardInfoAry.at(info.sortedCardIndexAry[0])->cardid);
  ASSERT_GE(copies, 2);
  // The label is capped, so the expected text takes the smaller of the copies held and the largest
  // stack that is shown.
  const std::string count = fmt::format("×{}", std::min(copies, CardUtility::MAX_STACK_CARD_NUM));
  player.sees(count);
  const Ref<card_inve::CardInventory> inventory = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(inventory);
  // The list's own switch is called directly, because the materials offer no "Dismantle" button.
  inventory->OnDisassemblyChange();
  ASSERT_EQ(inventory->CurrentInventoryStateKind(), InventoryStateKind::Disassembly);
  player.wait(0.3);
  player.doesNotSee(count);
}

TEST_F(CardSellJourney, HoldingAMaterialKeepsPickingCopiesOfIt) {
  openSale();
  player.tap("Materials");
  player.wait(0.5);
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Material);
  ASSERT_FALSE(info.sortedCardIndexAry.empty());
  const int32_t cardid = info.cardInfoAry.at(info.sortedCardIndexAry[0])->cardid;
  ASSERT_GE(cardMgr().GetCardNum(cardid), 3);
  player.tap("Sell");
  // Shorter than the holds of 0.6 that open a card's details elsewhere, yet long enough for a
  // material to be picked more than once.
  player.hold(Target("InventoryItem").nth(0), 0.45);
  const int32_t picked = CardInventorySettings::Instance()->FindCardIndex(0, cardid);
  EXPECT_GE(picked, 2);
  // Lifting the finger picks no more, and the hold opened no detail view.
  player.wait(0.2);
  // The number must stand still after the finger is lifted; a repeat that ran on would have raised
  // it during the pause.
  EXPECT_EQ(CardInventorySettings::Instance()->FindCardIndex(0, cardid), picked);
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
}

TEST_F(CardSellJourney, PickingAtOnceChoosesSpareLowCardsAndGoesOnToTheSale) {
  openSale();
  player.tap("Sell");
  player.wait(0.5);
  player.tap("Pick");
  player.sees("Pick Cards to Sell");
  player.sees("Rare");
  player.screenshot("card_batch_window");
  // The window's buttons share the word "Pick", and the first match is the one that makes the
  // decision.
  player.tap(Target("Pick").nth(0));
  // The decision goes straight on to the warnings and the sale.
  player.sees("Sell these");
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  ASSERT_FALSE(settings.selectedList.empty());
  // Checks what the pick may take: rarity up to RARE, level 1, and no card that stands in a deck.
  for (const auto& entry : settings.selectedList) {
    const auto card = cardMgr().GetCardInfoFromUniqID(entry.uniqID);
    ASSERT_TRUE(card);
    EXPECT_LE(rowOf(card)->rarity, toInt(RARITY::RARE));
    EXPECT_EQ(card->lv, 1);
    EXPECT_FALSE(cardMgr().isUseCard(card->uniqid, card->cardid));
  }
  EXPECT_EQ(StoredSettings::getInt("SELL_SELECT_FLAGS"), 769);
  player.tap("Cancel");
}

TEST_F(CardSellJourney, NothingChosenOrALockedCardIsRefused) {
  openSale();
  player.tap("Sell");
  player.tap("Decide");
  player.sees("Choose what you want to sell first.");
  player.tap("Close");

  // A locked card is greyed out: a tap does not pick it.
  const auto [index, card] = spareCard();
  // Set on the client's object alone, which is enough as the refusal happens before anything is
  // sent.
  card->is_lock = 1;
  // Starts from an empty choice, so whatever is in it after the tap can only have come from the
  // locked card.
  CardInventorySettings::Instance()->ClearSelectedIDList();
  player.tap(Target("InventoryItem").nth(index));
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());
  player.tap("Decide");
  player.sees("Choose what you want to sell first.");
  player.tap("Close");
  player.tap("Cancel");
  player.sees("The cards that you hold.");
}

TEST_F(CardSellJourney, SpheresHaveATabOfTheirOwn) {
  createUser();
  // A chalice, the only kind of sphere that may be sold.
  server.edit([](sandbox::Call& call) { sandbox::addSphere(call, 40011001); });
  openSale();
  player.tap("Spheres");
  player.sees("The spheres that you hold.");
  player.screenshot("card_sell_spheres");
  const int32_t gold = gameMgr().user_info()->gold;
  const size_t held = cardMgr().cardshow_data().sphrs().size();
  // Dismantling leaves with the cards, and the buttons wait for it.
  player.doesNotSee("Dismantle");
  // The buttons change with the view, so the pause keeps the tap on "Sell" from landing while they
  // are still moving.
  player.wait(0.5);
  player.tap("Sell");
  player.sees("Tap the spheres that you want to sell.");
  // Only a chalice may be sold.
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Sphere);
  int32_t chalice = -1;
  // Tests the rule both ways for every sphere held: a chalice must be selectable, and anything
  // else must not. The first chalice is remembered as the one to sell.
  for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
    const auto sphere = info.sphrInfoAry.at(info.sortedCardIndexAry[i]);
    const auto type = CardInventoryItem::GetSelectableType(InventoryStateKind::SellSelect,
                                                           sphere->uniqid, sphere->sphrid);
    EXPECT_EQ(type == CardInventoryItem::SELECTABLE_TYPE::SELECTABLE, rowOf(sphere)->isChalice());
    if (chalice < 0 && rowOf(sphere)->isChalice()) chalice = i;
  }
  ASSERT_GE(chalice, 0);
  chooseAndDecide(chalice);
  player.tap("OK");
  player.sees("Sold for");
  EXPECT_GT(gameMgr().user_info()->gold, gold);
  EXPECT_EQ(cardMgr().cardshow_data().sphrs().size(), held - 1);
  // The user's own sphere count is kept apart from the box and has to fall along with it.
  EXPECT_EQ(gameMgr().user_info()->sphr_num, static_cast<int32_t>(held - 1));
}

// A sphere in a deck that shares its unique id with a spare card is warned of, but the in-deck
// window has nothing to list and stays shut: the sale goes on to its confirmation.
TEST_F(CardSellJourney, AWarningThatTheDeckWindowCannotListLetsTheSaleGoOn) {
  createUser();
  server.edit([](sandbox::Call& call) {
    auto& own = call.state<sandbox::Collection>();
    // Looks for a card in no deck, by its main and support cards. Its id must be free of decks,
    // because the window lists deck cards and would otherwise have something to show.
    const auto spare = std::ranges::find_if(own.cards, [&](const Ptr<proto::CardInfo>& card) {
      return std::ranges::none_of(own.decks, [&](const Ptr<proto::DeckInfo>& deck) {
        return std::ranges::count(deck->card_uniqid, card->uniqid) +
                   std::ranges::count(deck->support_card_uniqid, card->uniqid) >
               0;
      });
    });
    ASSERT_NE(spare, own.cards.end());
    const Ptr<proto::SphrInfo> sphere = sandbox::addSphere(call, 40011001);
    // The sphere takes over the card's unique id and is then put into the first deck under it. The
    // order matters, as the deck has to refer to the new id.
    sphere->uniqid = (*spare)->uniqid;
    own.decks.front()->sphr_uniqid.front() = sphere->uniqid;
  });
  openSale();
  player.tap("Spheres");
  player.sees("The spheres that you hold.");
  player.wait(0.5);
  player.tap("Sell");
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Sphere);
  int32_t shared = -1;
  for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
    const auto sphere = info.sphrInfoAry.at(info.sortedCardIndexAry[i]);
    // A sphere whose id also finds a card is the prepared one, since the two kinds share no other
    // id here.
    if (cardMgr().GetCardInfoFromUniqID(sphere->uniqid)) shared = i;
  }
  ASSERT_GE(shared, 0);
  // Confirms that the client sees the sphere as used in a deck; without that there would be no
  // warning to get past.
  ASSERT_TRUE(
      cardMgr().isUseSphereDeck(info.sphrInfoAry.at(info.sortedCardIndexAry[shared])->uniqid));
  chooseAndDecide(shared);
  player.sees("Sell these?");
  EXPECT_FALSE(SceneObject::findComponent<ui::card::DeckCardUseCheckWindow>());
}

// A sale that opens on the spheres, as a page may ask, offers no dismantling: that is for cards.
TEST_F(CardSellJourney, ASaleThatOpensOnTheSpheresOffersNoDismantling) {
  createUser();
  server.edit([](sandbox::Call& call) { sandbox::addSphere(call, 40011001); });
  launchInto(SCENE_HOME);
  // openSale() walks through the menu and cannot name a view, so the tutorial is marked as
  // finished here by the same means.
  tutorials()->set_TutorialFlag(tutorials()->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
  using card_inve::CardInventoryDefs;
  // The page id packs the view and the state kind into one value, which the sale unpacks to choose
  // its first list.
  sceneMgr().setNextSceneID(SCENE_CARDSELL,
                            {.page_id = CardInventoryDefs::getInventoryViewKindBit(
                                 InventoryViewMode::Sphere, InventoryStateKind::Inventory)});
  waitForScene(SCENE_CARDSELL);
  player.sees("The spheres that you hold.");
  player.wait(0.5);
  EXPECT_TRUE(player.canTap("Sell"));
  player.doesNotSee("Dismantle");
}

// A page whose key names no state kind still opens the sale on the view that it names.
TEST_F(CardSellJourney, APageOfNoKnownStateStillOpensTheSale) {
  createUser();
  server.edit([](sandbox::Call& call) { sandbox::addSphere(call, 40011001); });
  launchInto(SCENE_HOME);
  tutorials()->set_TutorialFlag(tutorials()->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
  using card_inve::CardInventoryDefs;
  // The cast makes a value that names no state kind, while the view packed beside it is a valid
  // one.
  constexpr auto kNoKind = static_cast<InventoryStateKind>(22);
  sceneMgr().setNextSceneID(SCENE_CARDSELL, {.page_id = CardInventoryDefs::getInventoryViewKindBit(
                                                 InventoryViewMode::Sphere, kNoKind)});
  waitForScene(SCENE_CARDSELL);
  player.sees("The spheres that you hold.");
  player.wait(0.5);
  // Leaving for home shows that the screen still takes input and has not stalled on the unknown
  // kind.
  player.tap("Home");
  waitForScene(SCENE_HOME);
}

// The spheres' batch pick offers the sphere rarities alone, and asks for no text beyond them.
TEST_F(CardSellJourney, PickingSpheresAtOnceOffersTheirRarities) {
  createUser();
  server.edit([](sandbox::Call& call) { sandbox::addSphere(call, 40011001); });
  openSale();
  player.tap("Spheres");
  player.sees("The spheres that you hold.");
  player.wait(0.5);
  player.tap("Sell");
  player.wait(0.5);
  player.tap("Pick");
  player.sees("Pick Cards to Sell");
  // Opens the list of rarities, which has to show a sphere rarity and none of the cards' names
  // such as "Super Rare".
  player.tap("pickerLabel");
  player.sees("Quorvex Rare");
  player.doesNotSee("Super Rare");
}

}  // namespace
