#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/master_rows.h"
#include "collection/inventory/card_inventory_item.h"
#include "decks/deck_utility.h"
#include "decks/edit/deck.h"
#include "decks/edit/deck_buttons.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "engine/anim/animation.h"
#include "journeys/commander_pages.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/sphere_tables.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/list_marks.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

namespace {

class DeckSelectJourney : public AppTest {
 protected:
  // Every starter deck gets a buddy leader, which the open burst commanders ask for.
  // `prepare` changes the account further before the launch.
  void openDecks(const std::function<void(sandbox::Call&)>& prepare = {}) {
    createUser();
    server.edit([&](sandbox::Call& call) {
      auto& collection = call.state<sandbox::Collection>();
      for (size_t i = 0; i < collection.decks.size() && i < collection.buddys.size(); ++i)
        collection.decks[i]->buddy_uniqid.front() = collection.buddys[i]->uniqid;
      if (prepare) prepare(call);
    });
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::DECKEDIT));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Deck");
    waitForScene(SCENE_DECK);
    player.wait(1);
  }

  static Ref<DeckSl> panel() { return DeckSl::getInstance(); }
};

TEST_F(DeckSelectJourney, PagingThroughDecksAndCommandersLeadsToTheEditor) {
  openDecks();
  player.waitFor([] { return journeys::showsCommanderFace(DRAVEL_TYPE::MERCENARY); },
                 "the mercenary's face");
  player.sees("Deck 1");
  player.screenshot("deck_select");
  ASSERT_TRUE(panel());
  EXPECT_EQ(panel()->openType(), decksl::OpenType::DeckEdit);

  // The next deck of the mercenary is still empty, and so has its default name.
  player.drag("deckList", {-500, 0});
  player.waitFor([] { return panel()->selectedDeckIndex() == 1; }, "the second deck");
  player.sees("Deck 2");
  player.wait(1);
  player.drag("deckList", {500, 0});
  player.waitFor([] { return panel()->selectedDeckIndex() == 0; }, "the first deck");
  player.sees("Deck 1");
  player.wait(1);

  player.drag("dravelList", {-400, 0});
  player.waitFor([] { return panel()->selectedDravelType() == DRAVEL_TYPE::GOLDWARDEN; },
                 "the goldwarden");
  player.waitFor([] { return journeys::showsCommanderFace(DRAVEL_TYPE::GOLDWARDEN); },
                 "the goldwarden's face");
  player.wait(1);
  player.screenshot("deck_select_goldwarden");

  player.tap("Edit");
  player.sees("Tap what you want to put in the deck.");
  player.screenshot("deck_select_to_edit");
}

// The menu bar slides out and in on its own object, and brings the player status panel back only
// when it was open as the bar went.
TEST_F(DeckSelectJourney, TheMenuBarBringsTheStatusPanelBackOnlyWhenItWasOpen) {
  openDecks();
  DeckSl::MenuUI& bar = panel()->menuUI();
  ASSERT_TRUE(bar.menuObj);
  const Ref<Animation> slide = bar.menuObj->getComponent<Animation>();
  ASSERT_TRUE(slide);
  const Ref<menu::Menu> main_menu = menu::Menu::Instance();
  ASSERT_TRUE(main_menu && main_menu->status());

  main_menu->OpenStatus();
  player.wait(0.5);
  bar.CloseMenuUI();
  EXPECT_TRUE(slide->isPlaying("Cmn_Std_Out03_00"));
  EXPECT_TRUE(bar.isOpenDravelStatus);
  main_menu->CloseStatus();
  player.wait(0.5);
  bar.OpenMenuUI();
  EXPECT_TRUE(slide->isPlaying("Cmn_Std_In03_00"));
  player.wait(0.5);
  EXPECT_TRUE(main_menu->status()->is_open);

  main_menu->CloseStatus();
  player.wait(0.5);
  bar.CloseMenuUI();
  EXPECT_FALSE(bar.isOpenDravelStatus);
  bar.OpenMenuUI();
  player.wait(0.5);
  EXPECT_FALSE(main_menu->status()->is_open);
}

// The scene is prepared again whenever the menu's deck entry brings the other commanders' decks.
// An open asked for while the card box awaits a reply waits for that reply; once carried out, it is
// not carried out again by the next preparation, whose open is the editor's alone.
TEST_F(DeckSelectJourney, AnOpenHeldForTheCardBoxIsCarriedOutOnce) {
  openDecks();
  ASSERT_TRUE(panel()->isOpen());

  // Each open calls and then forgets its listeners, so the listener is put back between frames.
  std::vector<decksl::OpenType> opened;
  bool listens = false;
  const auto listen = [&] {
    if (listens) return;
    listens = true;
    panel()->openFinishedCallback += bind(panel(), [&] {
      opened.push_back(panel()->openType());
      listens = false;
    });
  };
  listen();
  const auto reply = cardMgr().CardShowSend();
  panel()->ChangeDravelDeck();
  panel()->Open(decksl::OpenType::DeckSelect);
  ASSERT_TRUE(cardMgr().is_busy());
  bool opened_early = false;
  player.waitFor(
      [&] {
        if (!cardMgr().is_busy()) return true;
        opened_early = opened_early || !opened.empty();
        return false;
      },
      "the card box's reply");
  EXPECT_FALSE(opened_early);
  player.waitFor([&] { return !opened.empty(); }, "the held open");
  EXPECT_EQ(opened, std::vector{decksl::OpenType::DeckSelect});

  // As the menu's deck entry does.
  opened.clear();
  listen();
  panel()->ChangeDravelDeck();
  Deck::Instance()->ChangeDravelDeck();
  player.waitFor(
      [&] {
        listen();
        return std::ranges::find(opened, decksl::OpenType::DeckEdit) != opened.end();
      },
      "the editor's open");
  player.wait(1);
  EXPECT_EQ(opened, std::vector{decksl::OpenType::DeckEdit});
}

// A screen that closes the panel while its open still waits for the card box keeps it closed:
// the close that comes first wins.
TEST_F(DeckSelectJourney, AClosePutBeforeAHeldOpenKeepsThePanelClosed) {
  openDecks();
  const auto reply = cardMgr().CardShowSend();
  panel()->ChangeDravelDeck();
  panel()->Open(decksl::OpenType::DeckSelect);
  player.waitFor([] { return panel()->isOpen() || !cardMgr().is_busy(); }, "the open to be held");
  ASSERT_TRUE(cardMgr().is_busy());
  panel()->Close();
  player.waitFor([] { return !cardMgr().is_busy(); }, "the card box's reply");
  player.wait(1);
  EXPECT_FALSE(panel()->isOpen());
  panel()->Open(decksl::OpenType::DeckSelect);
  player.waitFor([] { return panel()->isOpen(); }, "a later open");
}

// The first slot holds the leader in its large icon, which wears the leader's mark.
TEST_F(DeckSelectJourney, TheLeaderStandsInItsLargeIcon) {
  openDecks();
  const auto deck = server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0);
  ASSERT_TRUE(deck);
  const int64_t leader = deck->card_uniqid.at(deck->leader_card_idx);
  Ref<ui::common::DeckLeaderIcon> shown;
  for (const auto& icon : SceneObject::findComponents<ui::common::DeckLeaderIcon>()) {
    if (icon->object()->activeInHierarchy() && icon->info() && icon->info()->uniqid == leader)
      shown = icon;
  }
  ASSERT_TRUE(shown) << "the leader's large icon";
  EXPECT_TRUE(shown->object()->findDescendant("m_leader_mark_obj")->activeSelf());
  player.screenshot("deck_select_leader");
}

TEST_F(DeckSelectJourney, ADeckIsRenamedInPlace) {
  openDecks();
  player.sees("Deck 1");
  player.tap("m_deck_name_edit_btn");
  player.type(std::string(7, '\b') + "Vanguard\n");
  player.sees("Vanguard");
  player.wait(1);
  const auto saved = server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "Vanguard");
  player.screenshot("deck_select_renamed");

  // The same name again asks nothing of the server.
  server.requests.clear();
  player.tap("m_deck_name_edit_btn");
  player.type("\n");
  player.wait(1);
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("CardDeckNameSet")));
  player.sees("Vanguard");

  // Nor does a name other than the one typed in this edit.
  const auto pages = SceneObject::findComponents<ui::decksl::DeckListItem>();
  const auto page =
      std::ranges::find_if(pages, [](const auto& item) { return item->index() == 0; });
  ASSERT_NE(page, pages.end());
  player.tap("m_deck_name_edit_btn");
  (*page)->object()->sendMessage("OnSubmitName", std::string("Elsewhere"));
  player.wait(1);
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("CardDeckNameSet")));
  player.sees("Vanguard");

  // An emptied name is the server's to refuse, and the name stays.
  player.tap("m_deck_name_edit_btn");
  player.type(std::string(8, '\b') + "\n");
  player.sees("A deck needs a name.");
  EXPECT_THAT(server.requests, testing::Contains("CardDeckNameSet"));
  player.tapScreen();
  player.doesNotSee("A deck needs a name.");
  player.sees("Vanguard");
  EXPECT_EQ(server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0)->name, "Vanguard");
}

TEST_F(DeckSelectJourney, ATappedSphereSlotEditsTheSpheres) {
  // Two spheres of one family that every commander may equip, one of them in every deck.
  openDecks([](sandbox::Call& call) {
    for (const auto& [id, row] : call.table<SphrContainer>().datacontainer()) {
      const bool for_all =
          std::ranges::all_of(std::array{DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                         DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER},
                              [&](DRAVEL_TYPE type) { return row->isEquipLimit(type); });
      if (!for_all || row->isChalice()) continue;
      const int64_t in_decks = sandbox::addSphere(call, id)->uniqid;
      sandbox::addSphere(call, id);
      for (const auto& deck : call.state<sandbox::Collection>().decks) {
        if (deck->sphr_uniqid.empty()) deck->sphr_uniqid.resize(Const::DECK_SPHR_MAX);
        deck->sphr_uniqid.at(0) = in_decks;
      }
      return;
    }
  });
  player.tap("Spheres");
  player.waitFor([] { return panel()->display() == decksl::DISPLAY::Sphere; }, "the spheres");
  player.wait(0.5);
  player.screenshot("deck_select_sphere_slots");
  player.tap(Target("m_list").nth(0));
  player.waitFor([] { return Deck::getInstance()->isOpenInventory(); }, "the sphere list");
  EXPECT_EQ(CardInventorySettings::Instance()->inventoryStateKind,
            card_inve::InventoryStateKind::SphereDeckEdit);
  // The scene's own buttons, faded out under the list, are put away so that they take no touch
  // meant for the list.
  const auto back = ui::deck::DeckBackBtn::getInstance()->object();
  const auto side = ui::deck::DeckSideBtn::getInstance()->object();
  player.waitFor([&] { return !back->activeInHierarchy(); }, "the back button put away");
  EXPECT_FALSE(side->activeInHierarchy());
  // What the deck holds may be taken out; another of its families may not come in.
  using Item = ui::card::CardInventoryItem;
  const std::vector<int64_t> picked = CardInventorySettings::Instance()->selectedUniqueIDList();
  int32_t kin = 0;
  for (const auto& sphere : cardMgr().cardshow_data().sphrs()) {
    const auto verdict = Item::GetSelectableType(card_inve::InventoryStateKind::SphereDeckEdit,
                                                 sphere->uniqid, sphere->sphrid);
    if (std::ranges::count(picked, sphere->uniqid)) {
      EXPECT_EQ(verdict, Item::SELECTABLE_TYPE::SELECTABLE) << sphere->uniqid;
      continue;
    }
    const bool is_kin = std::ranges::any_of(picked, [&](int64_t uniqid) {
      const auto chosen = cardMgr().GetSphereInfo(uniqid);
      return chosen && rowOf(chosen)->same_sphrid == rowOf(sphere)->same_sphrid;
    });
    if (!is_kin) continue;
    ++kin;
    EXPECT_EQ(verdict, Item::SELECTABLE_TYPE::CANNOT_SELECT) << sphere->uniqid;
  }
  EXPECT_GT(kin, 0);
  // The title set up over the list changes behind a closed plate.
  const auto title = menu::Menu::Instance()->title();
  title->set_now_title(menu::Title::Home);
  title->Open();
  title->SetupScene(SCENE_DECK);
  player.wait(0.5);
  EXPECT_EQ(title->now_title(), menu::Title::Deck);
  EXPECT_FALSE(title->is_open());
  // Back from the list, the buttons are there again.
  player.back();
  player.waitFor([] { return !Deck::getInstance()->isOpenInventory(); }, "the deck again");
  EXPECT_TRUE(back->activeInHierarchy());
  EXPECT_TRUE(side->activeInHierarchy());
}

// The buddy page shows the leader's level and limit gauge; a long press on the leader in the deck
// edit scene shows that buddy, and closing it brings the page back.
TEST_F(DeckSelectJourney, TheBuddyGroupShowsTheLeaderAndItsInformation) {
  openDecks();
  player.tap("Buddies");
  player.waitFor([] { return panel()->display() == decksl::DISPLAY::Buddy; }, "the buddies");
  player.wait(0.5);
  player.screenshot("deck_select_buddy_group");
  const auto deck = panel()->GetDeckInfoProxy(panel()->selectedDravelType(), panel()->DeckIndex());
  ASSERT_TRUE(deck);
  const auto leader = cardMgr().GetBuddyInfo(deck->buddy_uniqid.front());
  ASSERT_TRUE(leader);
  player.sees(std::to_string(leader->lv));
  player.hold(Target("buddyslots").nth(0), 0.8);
  player.sees("Passive skill");
  player.tap("Back");
  player.doesNotSee("Passive skill");
  // An empty slot opens nothing.
  player.hold(Target("buddyslots").nth(4), 0.8);
  player.wait(0.5);
  player.doesNotSee("Passive skill");
}

// The commanders that a buddy's marks in the list show, as bits of their types: the marks of the
// group that fades in and out, while it stands shown.
int32_t markedCommanders(const ui::card::CardInventoryItem& item) {
  int32_t mask = 0;
  for (const auto& group : item.getComponentsInChildren<Animation>()) {
    if (!group->clip("Card20_ExSkill_Out_00")) continue;
    const auto fade = group->object()->getComponent<Panel>();
    if (fade && fade->alpha() <= 0) continue;
    for (const auto& mark : group->object()->getComponentsInChildren<Sprite>()) {
      const std::string& name = mark->spriteName();
      if (name.starts_with("Card20_Job_0")) mask |= 1 << (name.back() - '0');
    }
  }
  return mask;
}

// The deck marks button of the buddy list marks, on each buddy, the commanders whose chosen decks
// use it, and takes the marks off again.
TEST_F(DeckSelectJourney, TheBuddyListMarksTheCommandersThatUseEachBuddy) {
  openDecks();
  player.tap("Buddies");
  player.waitFor([] { return panel()->display() == decksl::DISPLAY::Buddy; }, "the buddies");
  player.wait(0.5);
  player.tap(Target("buddyslots").nth(0));
  player.waitFor([] { return Deck::getInstance()->isOpenInventory(); }, "the buddy list");
  player.wait(0.5);
  using Item = ui::card::CardInventoryItem;
  const auto expected = [](const Item& item) {
    const auto pair = Item::pairAt(item.index());
    const auto buddy = pair ? cardMgr().GetBuddyInfo(pair->uniqid) : nullptr;
    int32_t mask = 0;
    for (const DRAVEL_TYPE type : {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                   DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER}) {
      const auto deck = panel()->GetDeckInfoProxy(type, panel()->GetDravelSelectedDeckIndex(type));
      if (buddy && deck && DeckUtility::IsUseBuddyFromBuddyDeck(buddy, deck)) {
        mask |= 1 << toInt(type);
      }
    }
    return mask;
  };
  const auto shown = [] {
    std::vector<Ref<Item>> items;
    for (const Ref<Item>& item : SceneObject::findComponents<Item>()) {
      if (item->object()->activeInHierarchy()) items.push_back(item);
    }
    return items;
  };
  for (const Ref<Item>& item : shown()) EXPECT_EQ(markedCommanders(*item), 0);

  player.tap("Deck Marks");
  player.wait(0.5);
  player.screenshot("deck_buddy_list_marks");
  int32_t marked = 0;
  for (const Ref<Item>& item : shown()) {
    EXPECT_EQ(markedCommanders(*item), expected(*item)) << item->index();
    if (expected(*item) != 0) ++marked;
  }
  EXPECT_GE(marked, 2) << "the starter decks each use a buddy";

  player.tap("Deck Marks");
  player.wait(0.5);
  for (const Ref<Item>& item : shown()) EXPECT_EQ(markedCommanders(*item), 0);
}

TEST_F(DeckSelectJourney, TheOutfitButtonOpensTheCommandersCostumes) {
  openDecks();
  player.tap("Outfit");
  player.waitFor(
      [this] { return !server.requests.empty() && server.requests.back() == "CostumeShow"; },
      "the costumes");
  player.wait(1);
  player.screenshot("deck_select_outfits");
}

}  // namespace
