/*
 * Checks how the inventory screen behaves in each of its states: which views can be chosen, which
 * parts of the UI are open, what the previews show and which items can be selected. The tests
 * write the shared settings, fusion pool and card box first, then build a state with
 * makeInventoryState and drive it through its open, change, update and close calls. The states and
 * the item check read that shared data when they are asked, so it has to be in place before the
 * call. A test fills only the InventoryUI parts that it looks at.
 */
#include "collection/inventory/inventory_states.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/master_rows.h"
#include "collection/inventory/card_inventory_item.h"
#include "engine/core/text.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "shared/text/str_table.h"
#include "support/fake_asset_source.h"
#include "support/ui_test.h"
#include "ui/sliding/ui_in_out.h"

namespace {

using namespace proto;
using fusion::CardFusionDataPool;
using ui::card::CardInventoryItem;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;
using Kind = card_inve::InventoryStateKind;
using View = card_inve::InventoryViewMode;
using SelectedData = CardInventorySettings::SelectedData;
using Verdict = CardInventoryItem::SELECTABLE_TYPE;

// Box card 11 (card 1) is ordinary; stacked card 6 feeds spheres and 7 buddies. Spheres 31 and 32
// and buddies 41 and 42 are owned.
class InventoryStates : public UiTest {
 protected:
  // The loader ignores the path and gives the same three ids to whatever file is asked for. Rows 6
  // and 7 then become stacked materials, told apart only by the kind of fusion that they feed.
  InventoryStates() {
    CardDataContainer::Instance()->loadNow([](const std::string&) { return "1\n6\n7\n"; });
    for (const auto& [id, type] : {std::pair{6, CARD_MATERIAL_TYPE::SPHR_FUSION},
                                   std::pair{7, CARD_MATERIAL_TYPE::BUDDY_FUSION}}) {
      CardCsvData& row = *CardDataContainer::Instance()->datacontainer().at(id);
      row.is_stack = 1;
      row.mat_type = type;
      cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{.cardid = id, .num = 9}));
    }
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 1}));
    for (const int64_t uniqid : {31, 32})
      cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = uniqid, .sphrid = 30}));
    for (const int64_t uniqid : {41, 42})
      cardMgr().addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = uniqid, .buddyid = 40}));
    // Leaves room for five choices, so that a full selection does not decide a verdict unless a
    // test lowers the number.
    settings.set_selectableNum(5);
    gameMgr().setUserInfo(makePtr<UserInfo>());
  }
  // Sets the fusion base in the shared pool. The id and the type belong together: the tests use 0
  // with NONE for no base at all.
  void base(int64_t uniqid, BASE_TYPE type) {
    pool.set_expBaseUniqueIDArray({uniqid});
    pool.set_baseType(type);
  }

  // Each call shows a new part that starts inactive, so an is_open seen later comes from the state
  // under test and not from the layout.
  Ref<UI_InOutObject> part() {
    return show<UI_InOutObject>(R"(<Plate component="UI_InOutObject" active="false"/>)");
  }
  Ref<Label> label() { return show<Label>(R"(<Label width="400"/>)"); }

  // References to the shared instances, not copies: what a test writes here is what the states
  // read. Their initializers run before the constructor body, which already uses settings.
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
};

// Which views the material choice offers, by the base and what was chosen before: the material,
// sphere, buddy and card views.
TEST_F(InventoryStates, TheMaterialViewsFollowTheBaseAndTheChosenMaterials) {
  struct Case {
    const char* name;
    int64_t base;
    BASE_TYPE type;
    std::vector<SelectedData> materials;
    bool spheres_apart;
    std::array<bool, 4> views;
  };
  const SelectedData a_card({.uniqid = 11, .cardid = 1});
  const SelectedData a_sphere({.uniqid = 31, .sphrid = 30});
  const SelectedData a_buddy({.uniqid = 41, .buddyid = 40});
  // Without a base, the first chosen material decides the view: a sphere, buddy or card shuts the
  // other three. Keeping spheres apart takes the material view from a sphere base, but gives it
  // back to a choice of cards. The case of a chosen sphere is the same either way.
  const Case cases[] = {
      {"nothing yet", 0, BASE_TYPE::NONE, {}, false, {true, false, false, true}},
      {"a card base", 11, BASE_TYPE::CARD, {}, false, {true, false, false, true}},
      {"a sphere base", 31, BASE_TYPE::SPHERE, {}, false, {true, true, false, false}},
      {"a buddy base", 41, BASE_TYPE::BUDDY, {}, false, {true, false, true, false}},
      {"a sphere chosen", 0, BASE_TYPE::NONE, {a_sphere}, false, {false, true, false, false}},
      {"a buddy chosen", 0, BASE_TYPE::NONE, {a_buddy}, false, {false, false, true, false}},
      {"a card chosen", 0, BASE_TYPE::NONE, {a_card}, false, {false, false, false, true}},
      {"a sphere base, spheres apart",
       31,
       BASE_TYPE::SPHERE,
       {},
       true,
       {false, true, false, false}},
      {"a card chosen, spheres apart",
       0,
       BASE_TYPE::NONE,
       {a_card},
       true,
       {true, false, false, true}},
      {"a sphere chosen, spheres apart",
       0,
       BASE_TYPE::NONE,
       {a_sphere},
       true,
       {false, true, false, false}},
  };
  for (const Case& c : cases) {
    base(c.base, c.type);
    pool.set_expMaterialList(c.materials);
    // Assigned in every case, also to 0, so that the flag of one case cannot reach the next.
    gameMgr().cl_behavior_flag =
        c.spheres_apart ? 1 << toInt(CL_BEHAVIOR::SPHR_FUSION_CARD_OFF) : 0;
    // Both kinds must give the same views from the same pool: the base and the chosen materials
    // decide, not the kind that the state was made for.
    for (const bool sphere_state : {false, true}) {
      const auto state = card_inve::makeInventoryState(
          nullptr, sphere_state ? Kind::SphereExpMaterialSelect : Kind::ExpMaterialSelect, {});
      EXPECT_EQ(state->IsMaterialChangeable(), c.views[0]) << c.name;
      EXPECT_EQ(state->IsSphereSelectable(), c.views[1]) << c.name;
      EXPECT_EQ(state->IsBuddySelectable(), c.views[2]) << c.name;
      EXPECT_EQ(state->IsCardSelectable(), c.views[3]) << c.name;
      // The warehouse holds cards, so it is compared with the card entry and has no column of its
      // own.
      EXPECT_EQ(state->IsWarehouseSelectable(), c.views[3]) << c.name;
      EXPECT_FALSE(state->IsCardMoveToWarehouse());
    }
  }
}

TEST_F(InventoryStates, EachStateNamesTheViewsThatItShuts) {
  struct Case {
    Kind kind;
    std::array<bool, 5> views;  // material, sphere, buddy, cards, warehouse
  };
  // The kinds are built without a previous state and with an empty UI, as the answers depend on
  // neither. SellSelect shuts nothing, while the sphere and buddy deck edits shut everything, the
  // warehouse included.
  const Case cases[] = {
      {Kind::Inventory, {true, true, true, true, true}},
      {Kind::ExpBaseSelect, {false, true, true, true, true}},
      {Kind::SellSelect, {true, true, true, true, true}},
      {Kind::CardMoveSelect, {true, false, false, true, true}},
      {Kind::Exchange, {false, false, false, true, true}},
      {Kind::DeckEdit, {false, false, false, true, true}},
      {Kind::SphereDeckEdit, {false, false, false, false, false}},
      {Kind::BuddyDeckOneEdit, {false, false, false, false, false}},
      // Past the last kind the list is plainly browsed.
      {static_cast<Kind>(22), {true, true, true, true, true}},
  };
  // Asks in the same order as the views column, so that the arrays can be compared whole.
  const auto viewsOf = [](const card_inve::InventoryStateBase& state) {
    return std::array<bool, 5>{state.IsMaterialChangeable(), state.IsSphereSelectable(),
                               state.IsBuddySelectable(), state.IsCardSelectable(),
                               state.IsWarehouseSelectable()};
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewsOf(*card_inve::makeInventoryState(nullptr, c.kind, {})), c.views)
        << toInt(c.kind);
  }
  // No kind makes the automatic target states; they shut only the materials.
  const std::array<bool, 5> targets{false, true, true, true, true};
  EXPECT_EQ(viewsOf(card_inve::AutoFusionSelectState{}), targets);
  EXPECT_EQ(viewsOf(card_inve::AutoLoveUpSelectState{}), targets);
}

// The deck edits look into the warehouse like the box, but only decide outside it, and every one of
// them says the same thing.
TEST_F(InventoryStates, TheCardDeckEditMayShowTheWarehouseButDecidesOnlyOutsideIt) {
  const Ref<FakeAssetSource> source = FakeAssetSource::make();
  // The texts have to be set before StrTable::initialize, which reads them. The two rows differ in
  // one number only, so a state that looked up the wrong one would show "Box".
  source->texts = {{"settings/str_table.csv", "210,40,5,Deck\n210,40,4,Box\n"},
                   {"settings/static_str_table.csv", ""}};
  StrTable::initialize(Global::LANGUAGE::JP);
  card_inve::InventoryUI ui{
      .viewChangeGroup = part(), .decisionButton = part(), .infoLabel = label()};
  // The three kinds share one set of parts. Each round closes what it opened, so that the next
  // kind starts from closed parts.
  for (const Kind kind : {Kind::DeckEdit, Kind::SphereDeckEdit, Kind::BuddyDeckOneEdit}) {
    const auto state = card_inve::makeInventoryState(nullptr, kind, ui);
    state->OpenUI(View::Normal);
    EXPECT_TRUE(ui.viewChangeGroup->is_open) << toInt(kind);
    EXPECT_TRUE(ui.decisionButton->is_open) << toInt(kind);
    // The view group is left alone here; only the decision goes, and the change back to Normal
    // brings it back.
    state->ChangeViewMode(View::Warehouse);
    EXPECT_FALSE(ui.decisionButton->is_open) << toInt(kind);
    EXPECT_EQ(ui.infoLabel->text(), "Deck") << toInt(kind);
    state->ChangeViewMode(View::Normal);
    EXPECT_TRUE(ui.decisionButton->is_open) << toInt(kind);
    state->CloseUI(View::Normal);
    EXPECT_FALSE(ui.viewChangeGroup->is_open) << toInt(kind);
    EXPECT_FALSE(ui.decisionButton->is_open) << toInt(kind);
    // Only a change of view takes the decision away; opening on the warehouse shows it.
    state->OpenUI(View::Warehouse);
    EXPECT_TRUE(ui.decisionButton->is_open) << toInt(kind);
    state->CloseUI(View::Warehouse);
  }
  // The sphere and buddy deck edits accept a change to the warehouse view above, but do not offer
  // it as selectable; the card deck edit does.
  EXPECT_TRUE(card_inve::makeInventoryState(nullptr, Kind::DeckEdit, {})->IsWarehouseSelectable());
}

// The fusion base's price, level and fame leave with a change to the warehouse and come back with
// the next view; opening the list shows them whatever the view.
TEST_F(InventoryStates, TheFusionBasePreviewLeavesOnlyForTheWarehouseView) {
  card_inve::InventoryUI ui{.moneyObject = part(),
                            .backButton = part(),
                            .levelChangeObject = part(),
                            .fameObject = part()};
  // Reads the parts anew at each call, in the order money, level, fame, so one comparison shows
  // that the three move together.
  const auto previews = [&] {
    return std::array{ui.moneyObject->is_open, ui.levelChangeObject->is_open,
                      ui.fameObject->is_open};
  };
  constexpr std::array kShown{true, true, true};
  constexpr std::array kHidden{false, false, false};
  const auto state = card_inve::makeInventoryState(nullptr, Kind::ExpBaseSelect, ui);
  // Opening and changing get the same view and must differ: OpenUI shows the previews for the
  // warehouse, ChangeViewMode then hides them.
  state->OpenUI(View::Warehouse);
  EXPECT_EQ(previews(), kShown);
  EXPECT_TRUE(ui.backButton->is_open);
  state->ChangeViewMode(View::Warehouse);
  EXPECT_EQ(previews(), kHidden);
  // A view other than the one left behind is used to show that the previews return for any view
  // outside the warehouse, not just for Normal.
  state->ChangeViewMode(View::Sphere);
  EXPECT_EQ(previews(), kShown);
  state->CloseUI(View::Sphere);
  EXPECT_EQ(previews(), kHidden);
  EXPECT_FALSE(ui.backButton->is_open);
}

// The fusion base preview is of the card tapped first, not of the one tapped last.
TEST_F(InventoryStates, TheFusionBasePreviewIsOfTheFirstCandidate) {
  // The two candidates differ only in base_add_price, so the amount shown tells which of them was
  // used.
  for (const auto& [uniqid, price] : {std::pair{12, 100}, std::pair{13, 300}})
    cardMgr().addCardInfo(makePtr<CardInfo>(
        CardInfo{.uniqid = uniqid, .cardid = 1, .lv = 1, .base_add_price = price}));
  // The same card is entered twice, since the price grows with the number of materials.
  pool.set_expMaterialList(
      {SelectedData({.uniqid = 11, .cardid = 1}), SelectedData({.uniqid = 11, .cardid = 1})});
  settings.selectedList = {SelectedData({.uniqid = 12, .cardid = 1}),
                           SelectedData({.uniqid = 13, .cardid = 1})};
  const Ref<MoneyDisplayUpdater> money = show<MoneyDisplayUpdater>(
      R"(<Object component="MoneyDisplayUpdater"><Label id="priceTitleLabel"/>)"
      R"(<Label id="priceLabel"/><Label id="playerMoneyTitleLabel"/>)"
      R"(<Label id="playerMoneyLabel"/></Object>)");
  gameMgr().user_info()->gold = 1000;
  card_inve::InventoryUI ui{.moneyUpdater = money};
  card_inve::makeInventoryState(nullptr, Kind::ExpBaseSelect, ui)->UpdateInventory(View::Normal);
  // Two materials at 100 each, the price of card 12, make 200. Card 13, tapped last, would make
  // 600.
  EXPECT_EQ(money->object()->findDescendant("priceLabel")->getComponent<Label>()->text(), "200");
}

// The fame preview of a fusion base counts only the materials that are cards: a sphere among them
// adds nothing, although a card of the same unique id would.
TEST_F(InventoryStates, TheFusionBaseFameCountsOnlyCardMaterials) {
  // The loaded text gives the row no maximum, so one is set that is well above the fame added
  // below.
  CardDataContainer::Instance()->datacontainer().at(1)->fame_max = 100;
  cardMgr().GetCardInfoFromUniqID(11)->fame = 5;
  cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 12, .cardid = 1, .lv = 1}));
  const Ref<FameDisplayUpdater> fame = show<FameDisplayUpdater>(
      R"(<Object component="FameDisplayUpdater"><Label id="beforeFameLabel"/>)"
      R"(<Label id="afterFameLabel"/><Label id="arrowLabel"/></Object>)");
  const auto after = [&] {
    return fame->object()->findDescendant("afterFameLabel")->getComponent<Label>()->text();
  };
  // The base has no fame of its own, so the label shows exactly what the materials add.
  settings.selectedList = {SelectedData({.uniqid = 12, .cardid = 1})};
  card_inve::InventoryUI ui{.fameUpdater = fame};
  // One state serves both updates. The pool is changed between them, which shows that the
  // materials are read at each update and not when the state is made.
  const auto state = card_inve::makeInventoryState(nullptr, Kind::ExpBaseSelect, ui);
  // Unique id 11 is also that of a card with 5 fame. The entry names a sphere, so the card must
  // not be looked up: 0 + 0 = 0 here, and 0 + 5 = 5 once the entry names the card.
  pool.set_expMaterialList({SelectedData({.uniqid = 11, .sphrid = 30})});
  state->UpdateInventory(View::Normal);
  EXPECT_EQ(after(), "0");
  pool.set_expMaterialList({SelectedData({.uniqid = 11, .cardid = 1})});
  state->UpdateInventory(View::Normal);
  EXPECT_EQ(after(), "5");
}

// A card the master data does not know has no fame to count to: the fame labels show the
// placeholder, as with no card at all, even after a card at its maximum hid them.
TEST_F(InventoryStates, TheFameOfACardWithoutMasterDataShowsThePlaceholder) {
  const Ref<FakeAssetSource> source = FakeAssetSource::make();
  source->texts = {{"settings/str_table.csv", "100,10,10,-\n210,1,4,MAX\n"},
                   {"settings/static_str_table.csv", ""}};
  StrTable::initialize(Global::LANGUAGE::JP);
  CardDataContainer::Instance()->datacontainer().at(1)->fame_max = 100;
  const Ref<FameDisplayUpdater> fame = show<FameDisplayUpdater>(
      R"(<Object component="FameDisplayUpdater"><Label id="beforeFameLabel"/>)"
      R"(<Label id="afterFameLabel"/><Label id="arrowLabel"/></Object>)");
  const auto label = [&](const char* id) {
    return fame->object()->findDescendant(id)->getComponent<Label>();
  };
  // Fame 100 of a possible 100 puts the labels into the form for a full card, which the second
  // update has to undo.
  fame->UpdateFameDisplay(makePtr<CardInfo>(CardInfo{.uniqid = 12, .cardid = 1, .fame = 100}), 0);
  // These two are ASSERTs because the rest proves nothing unless the label really was hidden
  // first.
  ASSERT_FALSE(label("beforeFameLabel")->object()->activeSelf());
  ASSERT_EQ(label("afterFameLabel")->text(), "MAX");

  // Card 99 has no row. Its 5 fame and the 10 to be added must not show up as numbers, and the
  // labels hidden before must be active again.
  fame->UpdateFameDisplay(makePtr<CardInfo>(CardInfo{.uniqid = 13, .cardid = 99, .fame = 5}), 10);
  EXPECT_EQ(label("beforeFameLabel")->text(), "-");
  EXPECT_EQ(label("afterFameLabel")->text(), "-");
  EXPECT_TRUE(label("beforeFameLabel")->object()->activeSelf());
  EXPECT_TRUE(label("arrowLabel")->object()->activeSelf());
}

// A sphere takes spheres and the materials made for spheres; never itself, a locked sphere or more
// than the fusion takes.
TEST_F(InventoryStates, ASphereMaterialIsASphereOrASphereFeedAndNeverTheBase) {
  base(31, BASE_TYPE::SPHERE);
  settings.inventoryStateKind = Kind::SphereExpMaterialSelect;
  // GetSelectableType has no parameter for the view and takes it from the shared settings, so the
  // view is written just before each question.
  const auto verdict = [](View view, int64_t uniqid, int32_t id) {
    CardInventorySettings::Instance()->currentViewMode = view;
    return CardInventoryItem::GetSelectableType(Kind::SphereExpMaterialSelect, uniqid, id);
  };
  // Sphere 31 is the base itself. Sphere 32 has the same sphere id and is allowed, so the unique
  // id makes the difference.
  EXPECT_EQ(verdict(View::Sphere, 31, 30), Verdict::CANNOT_SELECT);
  EXPECT_EQ(verdict(View::Sphere, 32, 30), Verdict::SELECTABLE);
  // Stacked materials are asked for with unique id 0; the card id alone identifies them. Card 6
  // feeds spheres and is taken, card 7 feeds buddies and is refused.
  EXPECT_EQ(verdict(View::Material, 0, 6), Verdict::SELECTABLE);
  EXPECT_EQ(verdict(View::Material, 0, 7), Verdict::CANNOT_SELECT);
  cardMgr().GetSphereInfo(32)->is_lock = 1;
  EXPECT_EQ(verdict(View::Sphere, 32, 30), Verdict::CANNOT_SELECT);

  // What is chosen can always be taken back, also from a full choice.
  settings.set_selectableNum(1);
  settings.currentViewMode = View::Material;
  settings.selectedList = {SelectedData({.cardid = 6})};
  EXPECT_EQ(verdict(View::Material, 0, 6), Verdict::SELECTABLE);
  // The lock is removed first, so that the refusal that follows can only come from the full
  // choice.
  cardMgr().GetSphereInfo(32)->is_lock = 0;
  EXPECT_EQ(verdict(View::Sphere, 32, 30), Verdict::CANNOT_SELECT);
}

TEST_F(InventoryStates, ABuddyMaterialIsABuddyOrABuddyFeed) {
  base(41, BASE_TYPE::BUDDY);
  const auto verdict = [](View view, int64_t uniqid, int32_t id) {
    CardInventorySettings::Instance()->currentViewMode = view;
    return CardInventoryItem::GetSelectableType(Kind::BuddyExpMaterialSelect, uniqid, id);
  };
  // The same rules as for spheres with the two feeds exchanged: the base is refused, another buddy
  // and card 7 are taken, card 6 is not, and a lock shuts out a buddy that was allowed before.
  EXPECT_EQ(verdict(View::Buddy, 41, 40), Verdict::CANNOT_SELECT);
  EXPECT_EQ(verdict(View::Buddy, 42, 40), Verdict::SELECTABLE);
  EXPECT_EQ(verdict(View::Material, 0, 7), Verdict::SELECTABLE);
  EXPECT_EQ(verdict(View::Material, 0, 6), Verdict::CANNOT_SELECT);
  cardMgr().GetBuddyInfo(int64_t{42})->is_lock = 1;
  EXPECT_EQ(verdict(View::Buddy, 42, 40), Verdict::CANNOT_SELECT);
}

// The menu's parts move once however often it is asked; what a state adds to it is set each time.
TEST_F(InventoryStates, TheMenuMovesItsPartsOnceAndTheStateExtrasEveryTime) {
  card_inve::InventoryUI ui{.viewChangeGroup = part(),
                            .numLabelObject = part(),
                            .toWarehouseButton = part(),
                            .toInventoryButton = part(),
                            .batchSelectButton = part(),
                            .warehouseExtensionButton = part(),
                            .infoLabelObject = part()};
  const auto plain = card_inve::makeInventoryState(nullptr, Kind::Inventory, ui);
  // Opening on a view that is neither the box nor the warehouse leaves the button to the warehouse
  // closed, while the count is shown.
  plain->OpenUI(View::Sphere);
  EXPECT_FALSE(ui.toWarehouseButton->is_open);
  EXPECT_TRUE(ui.numLabelObject->is_open);
  // Each switch button shows only in the view that it leads away from. The count is hidden for
  // materials alone, and the extension button stays closed in the plain list even in the warehouse
  // view.
  for (const View view : {View::Normal, View::Warehouse, View::Material, View::Buddy}) {
    plain->ChangeViewMode(view);
    EXPECT_FALSE(ui.warehouseExtensionButton->is_open) << toInt(view);
    EXPECT_EQ(ui.toWarehouseButton->is_open, view == View::Normal) << toInt(view);
    EXPECT_EQ(ui.toInventoryButton->is_open, view == View::Warehouse) << toInt(view);
    EXPECT_EQ(ui.numLabelObject->is_open, view != View::Material) << toInt(view);
    EXPECT_TRUE(ui.infoLabelObject->is_open) << toInt(view);
  }

  // The next state takes over the open menu.
  plain->ChangeViewMode(View::Normal);
  plain->CloseInventoryMenu(View::Normal);
  EXPECT_FALSE(ui.viewChangeGroup->is_open);
  EXPECT_FALSE(ui.infoLabelObject->is_open);
  plain->OpenInventoryMenu(View::Normal);
  // The previous state is passed in so that the new one takes over the open menu: isOpen() is true
  // before sell has opened anything. It is passed as a raw pointer, and plain still owns the
  // state.
  const auto sell = card_inve::makeInventoryState(plain.get(), Kind::SellSelect, ui);
  EXPECT_TRUE(sell->isOpen());
  // Both parts are opened by hand, so the checks show that the next call really closes them
  // although the menu already counts as open.
  ui.toWarehouseButton->Open();
  ui.viewChangeGroup->Open();
  sell->OpenInventoryMenu(View::Buddy);
  EXPECT_FALSE(ui.toWarehouseButton->is_open);
  EXPECT_FALSE(ui.viewChangeGroup->is_open);
  EXPECT_FALSE(ui.batchSelectButton->is_open);
  // The menu is open already, yet the batch button has to follow the view: closed for Buddy, open
  // for Normal. If the call returned early on an open menu, the button would stay as it was.
  sell->OpenInventoryMenu(View::Normal);
  EXPECT_TRUE(ui.batchSelectButton->is_open);
  sell->OpenInventoryMenu(View::Material);
  EXPECT_FALSE(ui.numLabelObject->is_open);
  // Closing also has to take away the batch button, which belongs to the state and not to the
  // common menu parts.
  sell->CloseInventoryMenu(View::Material);
  EXPECT_FALSE(sell->isOpen());
  EXPECT_FALSE(ui.batchSelectButton->is_open);
}

// Only card materials are picked in a batch: the batch window has nothing to pick spheres or
// buddies by, and its decision would only empty their selection.
TEST_F(InventoryStates, OnlyCardMaterialsOfferTheBatchSelection) {
  for (const auto& [kind, offered] :
       {std::pair{Kind::ExpMaterialSelect, true}, std::pair{Kind::SphereExpMaterialSelect, false},
        std::pair{Kind::BuddyExpMaterialSelect, false}}) {
    // A new button for each kind, so that one opened in the first round cannot count for the next.
    const card_inve::InventoryUI ui{.batchSelectButton = part()};
    card_inve::makeInventoryState(nullptr, kind, ui)->OpenUI(View::Normal);
    EXPECT_EQ(ui.batchSelectButton->is_open, offered) << toInt(kind);
  }
}

// The automatic fusion button belongs to the plain list of cards; no other view or state offers
// it, and it goes with the menu.
TEST_F(InventoryStates, OnlyThePlainCardViewOffersTheAutomaticFusion) {
  const card_inve::InventoryUI ui{.materialSettingButton = part()};
  const auto plain = card_inve::makeInventoryState(nullptr, Kind::Inventory, ui);
  plain->OpenInventoryMenu(View::Normal);
  EXPECT_TRUE(ui.materialSettingButton->is_open);
  // Started from the open button, so the first change must close it and the later ones must not
  // open it again.
  for (const View view : {View::Material, View::Warehouse, View::Sphere, View::Buddy}) {
    plain->ChangeViewMode(view);
    EXPECT_FALSE(ui.materialSettingButton->is_open) << toInt(view);
  }
  plain->ChangeViewMode(View::Normal);
  EXPECT_TRUE(ui.materialSettingButton->is_open);
  plain->CloseInventoryMenu(View::Normal);
  EXPECT_FALSE(ui.materialSettingButton->is_open);
  // The button was closed just before, so a false here means that the sell state does not open it,
  // even in the Normal view.
  card_inve::makeInventoryState(nullptr, Kind::SellSelect, ui)->OpenUI(View::Normal);
  EXPECT_FALSE(ui.materialSettingButton->is_open);
}

// A view without a limit counts 0 of 0, at the limit, under the title that it had.
TEST_F(InventoryStates, TheMaterialViewCountsNothingAtTheLimit) {
  const Ref<FakeAssetSource> source = FakeAssetSource::make();
  // The count has one text below the limit and another at it; the word "full" shows which of them
  // was chosen.
  source->texts = {{"settings/str_table.csv",
                    "210,50,10,{0}/{1}\n210,50,11,full {0}/{1}\n210,50,30,Box\n210,50,31,Store\n"},
                   {"settings/static_str_table.csv", ""}};
  StrTable::initialize(Global::LANGUAGE::JP);
  card_inve::InventoryUI ui{.numTitleLabel = label(), .retentionLabel = label()};
  const auto state = card_inve::makeInventoryState(nullptr, Kind::Inventory, ui);
  // Puts a known title in place first. The material view has none of its own, so "Store" has to be
  // still there after the next update.
  state->UpdateInventory(View::Warehouse);
  EXPECT_EQ(ui.numTitleLabel->text(), "Store");
  state->UpdateInventory(View::Material);
  EXPECT_EQ(ui.numTitleLabel->text(), "Store");
  EXPECT_EQ(ui.retentionLabel->text(), "full 0/0");
}

// A card base takes no green card; an evolution never takes its own base, and the warehouse lists
// every candidate for taking out.
TEST_F(InventoryStates, TheFusionChoicesGreyOutWhatTheyCannotTake) {
  // The fixture loads no card 2, and at() throws for a missing id, so the table is loaded again
  // before the row is changed.
  CardDataContainer::Instance()->loadNow([](const std::string&) { return "1\n2\n"; });
  CardDataContainer::Instance()->datacontainer().at(2)->rarity_plus = toInt(RARITYPLUS::GREEN);
  cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 12, .cardid = 1, .lv = 1}));
  cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 13, .cardid = 2, .lv = 1}));
  base(11, BASE_TYPE::CARD);
  settings.currentViewMode = View::Normal;
  // Cards 12 and 13 are both unlocked and not the base. Card 12 passes, so the refusal of card 13
  // comes from its green row.
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::ExpMaterialSelect, 12, 1),
            Verdict::SELECTABLE);
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::ExpMaterialSelect, 13, 2),
            Verdict::CANNOT_SELECT);
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::ExpMaterialSelect, 11, 1),
            Verdict::CANNOT_SELECT);
  // The same ids were selectable in the Normal view. In the Sphere view they no longer name a
  // card, and a card base takes no spheres.
  settings.currentViewMode = View::Sphere;
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::ExpMaterialSelect, 12, 1),
            Verdict::CANNOT_SELECT);

  // Card 12 was a good material for the other fusion; as the base of the evolution it is refused
  // for that one.
  pool.set_evoBaseUniqueIDArray({12});
  settings.currentViewMode = View::Normal;
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::EvoMaterialSelect, 12, 1),
            Verdict::CANNOT_SELECT);
  // Card 12 is still the evolution base here, but in the warehouse view that does not stop it from
  // being a candidate for either kind of base.
  settings.currentViewMode = View::Warehouse;
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::EvoBaseSelect, 12, 1), Verdict::SELECTABLE);
  EXPECT_EQ(CardInventoryItem::GetSelectableType(Kind::ExpBaseSelect, 12, 1), Verdict::SELECTABLE);
}

}  // namespace
