#include <filesystem>

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "assets/utility/scramble.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "decks/select/deck_sl_windows.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/controls/text_input.h"
#include "journeys/commander_pages.h"
#include "net/proto_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/partner_data.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/support_tables.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/server.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "support/app_test.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/message_windows.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/touch/button_events.h"

namespace {

using decksl::DISPLAY;
using decksl::OpenType;

class DeckSelect : public AppTest {
 protected:
  void open(OpenType type = OpenType::DeckSelect) {
    createUser();
    // The mercenary's starter deck gets a buddy leader, which its open burst commander asks for.
    server.edit([](sandbox::Call& call) {
      auto& collection = call.state<sandbox::Collection>();
      collection.decks.front()->buddy_uniqid.front() = collection.buddys.front()->uniqid;
      collection.decks.front()->sphr_uniqid.front() = collection.sphrs.front()->uniqid;
    });
    launchInto(SCENE_DECKSELECT);
    player.waitFor([] { return DeckSl::getInstance() && DeckSl::getInstance()->isInitialize(); },
                   "the panel to be prepared");
    // The screen that loads the panel brings the box.
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    player.waitFor([] { return !cardMgr().is_busy(); }, "the box");
    // The deck edit scene gives its own copies; the box's stand in for them here.
    if (type == OpenType::DeckEdit) scene()->OnGetDeckInfoFunc.set(&DeckSl::GetDeckInfo);
    bool opened = false;
    scene()->openFinishedCallback += bind(&m_opener, [&opened] { opened = true; });
    scene()->Open(type);
    player.waitFor([&] { return opened; }, "the panel to open");
    player.wait(0.5);
  }

  static Ref<DeckSl> scene() { return DeckSl::getInstance(); }

  // The first card group that shows and is ready, and that passes `also`; nothing when none does.
  static Ref<ui::decksl::DeckListCardGroup> shownCardGroup(
      const std::function<bool(const Ref<ui::decksl::DeckListCardGroup>&)>& also = {}) {
    for (const auto& group : SceneObject::findComponents<ui::decksl::DeckListCardGroup>()) {
      if (group->object()->activeInHierarchy() && group->isInitialized() && (!also || also(group)))
        return group;
    }
    return nullptr;
  }

  Object m_opener;
};

TEST_F(DeckSelect, SwipingChoosesTheCommanderAndItsDeck) {
  open();
  EXPECT_TRUE(journeys::showsCommanderFace(DRAVEL_TYPE::MERCENARY));
  player.sees("Deck 1");
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  player.screenshot("deck_select_open");

  player.drag("dravelList", {-400, 0});
  player.wait(1);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(cardMgr().select_deck_dravel_type(), DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_TRUE(journeys::showsCommanderFace(DRAVEL_TYPE::GOLDWARDEN));

  // The deck list follows, and the empty second deck takes its default name.
  player.drag("deckList", {-500, 0});
  player.wait(1);
  EXPECT_EQ(scene()->selectedDeckIndex(), 1);
  player.sees("Deck 2");
  // A drag that starts on a card of the deck moves the list all the same.
  player.drag("CardSlot1", {500, 0});
  player.wait(1);
  EXPECT_EQ(scene()->selectedDeckIndex(), 0);
  player.drag("deckList", {-500, 0});
  player.wait(1);
  // The kept selection changes only with the OK button.
  EXPECT_NE(GameMgr::Instance()->user_info()->active_dravel_type, DRAVEL_TYPE::GOLDWARDEN);

  // The arrows turn one page, and from the first page the left one wraps round to the last.
  player.tap("dravelLeftSwipeObject");
  player.wait(1);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  player.tap("dravelLeftSwipeObject");
  player.wait(1);
  // The alchemist's row has no page of its own here.
  auto pages = ui::decksl::DeckDravelListItem::isOpenDravels;
  std::erase_if(pages, [](const auto& row) { return row.first == DRAVEL_TYPE::ALCHEMIST; });
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(scene()->selectedDravelType(), pages.back().first);
  player.wait(1);
  player.tap("dravelRightSwipeObject");
  player.wait(2);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
}

// A deck made active for another commander, as a copy onto that commander's deck does, leaves the
// shown commander with its own active deck.
TEST_F(DeckSelect, ADeckMadeActiveForAnotherCommanderKeepsTheShownOnesActiveDeck) {
  open();
  ASSERT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  const Ptr<proto::DeckInfo> shown = cardMgr().GetActiveDeckInfo(DRAVEL_TYPE::MERCENARY);
  ASSERT_TRUE(shown);
  const Ptr<proto::DeckInfo> other = DeckUtility::CreateNewDeckInfo(DRAVEL_TYPE::GOLDWARDEN, 1);
  scene()->SetActiveDeck(other);
  EXPECT_EQ(other->is_active, 1);
  EXPECT_EQ(shown->is_active, 1);
}

// A commander whose burst commander is open shows the burst face panel, and the normal one goes.
TEST_F(DeckSelect, AnOpenBurstCommanderShowsItsOwnFacePanel) {
  open();
  const auto faces = [](DRAVEL_TYPE commander) {
    for (const auto& page : SceneObject::findComponents<ui::decksl::DeckDravelListItem>()) {
      if (page->index() != toInt(commander) - 1) continue;
      const auto shown = [&](std::string_view name) {
        return page->object()->findDescendant(name)->activeInHierarchy();
      };
      return std::pair{shown("FaceSprite"), shown("BurstFaceSprite")};
    }
    return std::pair{false, false};
  };
  ASSERT_TRUE(GameMgr::Instance()->IsBurstDravelChecks().front().second());
  EXPECT_EQ(faces(DRAVEL_TYPE::MERCENARY), std::pair(false, true));
  player.drag("dravelList", {-400, 0});
  player.wait(1);
  const bool burst = GameMgr::Instance()->IsBurstDravelChecks()[1].second();
  EXPECT_EQ(faces(DRAVEL_TYPE::GOLDWARDEN), std::pair(!burst, burst));
}

// The fame is the face panel's: only the shown panel's figure is written, and a locked commander
// keeps it, at the placeholder, beside the lock plate where its other figures go.
TEST_F(DeckSelect, TheFaceShownCarriesTheFameAndALockedPageKeepsIt) {
  open();
  const auto shownTexts = [](DRAVEL_TYPE commander) {
    std::vector<std::string> texts;
    for (const auto& page : SceneObject::findComponents<ui::decksl::DeckDravelListItem>()) {
      if (page->index() != toInt(commander) - 1) continue;
      const auto labels = page->object()->getComponentsInChildren<Label>(Search::All);
      for (const auto& label : labels)
        if (label->object()->activeInHierarchy()) texts.push_back(label->text());
      for (const auto& sprite : page->object()->getComponentsInChildren<Sprite>(Search::All))
        if (sprite->object()->activeInHierarchy()) texts.push_back(sprite->spriteName());
      const auto fame = [&](std::string_view name) {
        return page->object()->findDescendant(name)->getComponent<Label>()->text();
      };
      // The mercenary's burst face is shown: its figure has the leader's fame, the other nothing.
      if (commander == DRAVEL_TYPE::MERCENARY) {
        EXPECT_EQ(fame("FaceFame"), "");
        EXPECT_NE(fame("BurstFaceFame"), "");
      }
    }
    return texts;
  };
  // The deck's rank is the badge's own picture.
  const auto deck = cardMgr().GetDeckInfo(DRAVEL_TYPE::MERCENARY, 0);
  const Ptr<proto::UserInfo> user = GameMgr::Instance()->user_info();
  const std::string rank =
      fmt::format("Deck_Rank_{:02d}",
                  toInt(DeckUtility::CalcDeckRank(
                      *deck, user->jobs.at(toInt(deck->job_type)), *CardDataContainer::Instance(),
                      *SkillDataContainer::Instance(), *DravelStatusRankContainer::Instance(),
                      *SkillRankContainer::Instance())));
  EXPECT_THAT(shownTexts(DRAVEL_TYPE::MERCENARY),
              testing::IsSupersetOf({std::string("Fame"), std::string("HP"), rank}));

  ui::decksl::DeckDravelListItem::isOpenDravels.at(1).second = false;
  player.drag("dravelList", {-400, 0});
  player.wait(1);
  SceneObject::findComponent<ui::decksl::DeckDravelList>()->updateItems();
  player.wait(0.2);
  player.screenshot("deck_select_locked_commander");
  const auto texts = shownTexts(DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_THAT(texts, testing::IsSupersetOf({"This is still locked.", "Fame", "---"}));
  // The four figures go under the lock plate, and so does the rank.
  const auto figures = [] {
    std::vector<bool> shown;
    for (const auto& page : SceneObject::findComponents<ui::decksl::DeckDravelListItem>()) {
      if (page->index() != 1) continue;
      for (const std::string_view name : {"hpLabel", "atkLabel", "intLabel", "mndLabel"})
        shown.push_back(page->object()->findDescendant(name)->activeInHierarchy());
    }
    return shown;
  };
  EXPECT_THAT(figures(), testing::Each(false));
  EXPECT_THAT(texts, testing::Not(testing::Contains(testing::StartsWith("Deck_Rank_"))));

  // Open again with an empty deck, the same page shows its figures at the placeholder.
  ui::decksl::DeckDravelListItem::isOpenDravels.at(1).second = true;
  const auto list = SceneObject::findComponent<ui::decksl::DeckDravelList>();
  const auto goldwarden = scene()->GetDeckInfoProxy(
      DRAVEL_TYPE::GOLDWARDEN, scene()->GetDravelSelectedDeckIndex(DRAVEL_TYPE::GOLDWARDEN));
  ASSERT_TRUE(goldwarden);
  const auto cards = goldwarden->card_uniqid;
  std::ranges::fill(goldwarden->card_uniqid, 0);
  list->updateItems();
  player.wait(0.2);
  EXPECT_THAT(figures(), testing::AllOf(testing::SizeIs(4), testing::Each(true)));
  EXPECT_GE(std::ranges::count(shownTexts(DRAVEL_TYPE::GOLDWARDEN), "---"), 5);

  // Its cards back while the list is out of sight, it shows the leader's fame when it is back.
  goldwarden->card_uniqid = cards;
  list->object()->setActive(false);
  list->updateItems();
  list->object()->setActive(true);
  player.wait(0.2);
  EXPECT_THAT(figures(), testing::AllOf(testing::SizeIs(4), testing::Each(true)));
  EXPECT_EQ(std::ranges::count(shownTexts(DRAVEL_TYPE::GOLDWARDEN), "---"), 0);
}

TEST_F(DeckSelect, TheOkButtonRefusesAnIncompleteDeckAndKeepsACompleteOne) {
  open();
  int clicks = 0;
  Object listener;
  const auto button = SceneObject::findComponent<ui::decksl::DeckSlOkBtn>();
  button->click_callback += bind(&listener, [&] { ++clicks; });

  player.tap("Use deck");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cardMgr().select_deck_dravel_type_idx, 0);

  // The button's own window tells each refusal, and stays for the next one.
  EXPECT_TRUE(SceneObject::findComponents<ui::cmn::CmnWindow06>().empty());
  player.drag("deckList", {-500, 0});
  player.wait(1);
  Ref<ui::cmn::CmnWindow06> window;
  for (int refusal = 0; refusal < 2; ++refusal) {
    player.tap("Use deck");
    player.sees("Fill all ten main slots with cards that you hold.");
    const auto shown = SceneObject::findComponents<ui::cmn::CmnWindow06>();
    ASSERT_EQ(shown.size(), 1u);
    if (refusal == 0) window = shown.front();
    EXPECT_EQ(shown.front(), window);
    player.tap("Close");
    player.waitFor([&] { return !window->isOpen(); }, "the refusal to close");
    player.wait(0.5);
    EXPECT_TRUE(window);
  }
  EXPECT_EQ(clicks, 1);
}

// A refusal that comes while the button's window is not there only keeps the deck from being taken.
TEST_F(DeckSelect, TheOkButtonWithoutItsWindowRefusesQuietly) {
  open();
  int clicks = 0;
  Object listener;
  const auto button = SceneObject::findComponent<ui::decksl::DeckSlOkBtn>();
  button->click_callback += bind(&listener, [&] { ++clicks; });
  player.drag("deckList", {-500, 0});
  player.wait(1);
  ASSERT_EQ(scene()->selectedDeckIndex(), 1);
  const Ref<SceneObject> anchor = Global::getAnchor(Global::ANCHOR::C);
  for (const auto& window : anchor->getComponentsInChildren<ui::cmn::CmnWindow06>(Search::All))
    destroy(window->object());
  player.wait(0.1);
  button->onClick();
  player.wait(0.5);
  EXPECT_EQ(clicks, 0);
  player.doesNotSee("Fill all ten main slots with cards that you hold.");
}

// A button window template that holds no window leaves nothing behind: the button refuses a deck
// without telling why, and the screen keeps no hidden remains of the template.
TEST_F(DeckSelect, TheOkButtonsWindowTemplateWithoutItsWindowLeavesNothing) {
  constexpr std::string_view kWindow = "03_UI_Assets/Cmn/Cmn_Window06.xml";
  const std::optional<std::string> real = Resources::read(kWindow);
  ASSERT_TRUE(real);
  Resources::add(std::string(kWindow), "<Object/>");
  allowError("has no");
  open();
  int clicks = 0;
  Object listener;
  const auto button = SceneObject::findComponent<ui::decksl::DeckSlOkBtn>();
  button->click_callback += bind(&listener, [&] { ++clicks; });
  player.wait(0.5);
  Resources::add(std::string(kWindow), *real);
  for (const auto& left : Global::getAnchor(Global::ANCHOR::C)->children())
    EXPECT_FALSE(left->name().starts_with("Cmn_Window06")) << left->name();
  player.drag("deckList", {-500, 0});
  player.wait(1);
  ASSERT_EQ(scene()->selectedDeckIndex(), 1);
  button->onClick();
  player.wait(0.5);
  EXPECT_EQ(clicks, 0);
  player.doesNotSee("Fill all ten main slots with cards that you hold.");
}

// A chooser asked for while no deck place is chosen has nothing to offer: it goes unopened, and
// leaves nothing on the screen.
TEST_F(DeckSelect, ACheckWindowWithoutAChosenDeckGoesUnopened) {
  using ui::decksl::DeckSlCheckWindow;
  open();
  const auto deck = scene()->GetDeckInfoProxy(scene()->selectedDravelType(), 0);
  ASSERT_TRUE(deck);
  scene()->Close();
  scene()->OpenMyDeckView(toInt(DRAVEL_TYPE::MERCENARY), -1);
  player.wait(1);
  ASSERT_EQ(scene()->selectedDeckIndex(), -1);
  scene()->OpenDeckCheckWindow(deck);
  player.wait(1);
  const Ref<SceneObject> anchor = Global::getAnchor(Global::ANCHOR::C);
  EXPECT_TRUE(anchor->getComponentsInChildren<DeckSlCheckWindow>(Search::All).empty());
  player.doesNotSee("What would you like to look into?");
}

TEST_F(DeckSelect, TheDisplaySwitchCyclesThroughThePartsOfTheDeck) {
  open();
  EXPECT_EQ(scene()->display(), DISPLAY::Deck);
  std::vector<DISPLAY> seen;
  for (int i = 0; i < 4; ++i) {
    player.tap("dispSwitchBtn");
    seen.push_back(scene()->display());
    player.screenshot(fmt::format("deck_select_display_{}", i));
  }
  EXPECT_THAT(
      seen, testing::ElementsAre(DISPLAY::Support, DISPLAY::Sphere, DISPLAY::Buddy, DISPLAY::Deck));
  const auto groups = SceneObject::findComponents<ui::decksl::DeckListCardGroup>();
  EXPECT_TRUE(std::ranges::any_of(groups, [](const auto& group) {
    return group->object()->activeInHierarchy();
  })) << "the main cards again";
}

// A new display redraws the pages at once, their icons in the display's own view mode: the
// buddies' mode does not carry over to the cards.
TEST_F(DeckSelect, ANewDisplayRedrawsThePagesInItsOwnViewMode) {
  open();
  const auto shown = [](const auto& groups) {
    return std::ranges::any_of(
        groups, [](const auto& group) { return group->object()->activeInHierarchy(); });
  };
  scene()->ChangeDisplay(DISPLAY::Sphere);
  EXPECT_TRUE(shown(SceneObject::findComponents<ui::decksl::DeckListSphereGroup>()));
  scene()->ChangeDisplay(DISPLAY::Buddy);
  EXPECT_TRUE(shown(SceneObject::findComponents<ui::decksl::DeckListBuddyGroup>()));
  SceneObject::findComponent<ui::common::CardViewImageChangeBtn>()->set_selectedIndex(
      toInt(ui::common::IconViewMode::Burst));
  player.wait(0.5);
  ASSERT_EQ(scene()->buddyViewMode(), ui::common::IconViewMode::Burst);
  scene()->ChangeDisplay(DISPLAY::Deck);
  const auto group = shownCardGroup([](const auto& candidate) {
    return bool(candidate->cardslots().at(1)->_card_icon()->info());
  });
  ASSERT_TRUE(group);
  EXPECT_EQ(group->cardslots().at(1)->_card_icon()->viewMode(), scene()->cardViewMode());
}

// A deck numbered past the deck names, as a record from outside may be, is made active and
// keeps its own name.
TEST_F(DeckSelect, ADeckNumberedPastTheNamesKeepsItsName) {
  open();
  const auto deck =
      DeckUtility::CloneDeckInfo(scene()->GetDeckInfoProxy(scene()->selectedDravelType(), 0));
  ASSERT_TRUE(deck);
  deck->idx = 99;
  deck->name = "Brought along";
  scene()->SetActiveDeck(deck);
  EXPECT_EQ(deck->name, "Brought along");
  EXPECT_TRUE(deck->is_active);
}

// Only the editors may lend a deck that is not lent yet.
TEST_F(DeckSelect, OnlyTheEditorsUnlockTheRentalToggles) {
  open(OpenType::DeckEdit);
  EXPECT_FALSE(ui::decksl::DeckListItem::isChangeRentalLock);
  for (const OpenType type : {OpenType::DeckSelect, OpenType::AlchemistDeckEdit}) {
    scene()->Close();
    scene()->Open(type);
    player.wait(0.5);
    EXPECT_EQ(ui::decksl::DeckListItem::isChangeRentalLock, type != OpenType::AlchemistDeckEdit);
  }
}

TEST_F(DeckSelect, TheSkillListShowsTheCardsOfTheChosenPart) {
  open(OpenType::DeckEdit);
  scene()->OnOpenSkillList();
  player.sees("What would you like to look into?");
  player.wait(0.6);
  player.screenshot("deck_select_check_window");
  player.tap("Skills of the main deck");
  player.sees("Skills in battle");
  player.sees("Deck 1");
  player.wait(0.6);
  player.screenshot("deck_select_skill_list");
  EXPECT_EQ(SceneObject::findComponents<ui::decksl::SkillListItem>().size(), 10u);
  // A drag that starts on a row's card scrolls the rows.
  const auto rows = SceneObject::findComponent<ui::common::VariableList>();
  ASSERT_TRUE(rows);
  player.drag(Target("m_cardctrl").nth(1), {0, 200});
  player.wait(0.6);
  EXPECT_GT(rows->getScrollPos().y, 100);
  player.tap("CloseButton");
  player.doesNotSee("Skills in battle");

  scene()->OnOpenSkillList();
  player.tap("Spheres");
  player.sees("Spheres of the deck");
  EXPECT_EQ(SceneObject::findComponents<ui::decksl::DeckSlSphereWindowItem>().size(), 1u);
  player.wait(0.6);
  player.screenshot("deck_select_spheres");
  player.tap("CloseButton");
  player.doesNotSee("Spheres of the deck");

  // Its burst commander is open, so the chooser also has the buddies.
  scene()->OnOpenSkillList();
  player.tap("Skills of the buddy leader");
  player.waitFor(
      [] { return !SceneObject::findComponents<ui::decksl::BuddySkillListItem>().empty(); },
      "the leader's skills");
  player.wait(0.6);
  player.screenshot("deck_select_buddy_skills");
  player.tap("CloseButton");
  scene()->OnOpenSkillList();
  player.tap("Burst skills of the buddies");
  player.waitFor(
      [] { return SceneObject::findComponents<ui::decksl::BuddySkillListItem>().size() == 1; },
      "one buddy");
  player.wait(0.6);
  player.screenshot("deck_select_buddy_passives");
  player.tap("CloseButton");

  // The starter deck has no support card, so its row takes no touch.
  scene()->OnOpenSkillList();
  player.sees("Skills of the support cards");
  EXPECT_FALSE(player.canTap("Skills of the support cards"));
  player.tap("Cancel");
  player.doesNotSee("What would you like to look into?");
}

// The panel's own skill button serves the shown deck; the plain chooser offers no buddies, whatever
// the deck's commander.
TEST_F(DeckSelect, TheSkillButtonOpensTheChooserOfTheShownDeck) {
  open(OpenType::MyDeckView);
  player.tap("Skills");
  player.sees("What would you like to look into?");
  player.sees("Skills of the buddy leader");
  player.tap("Cancel");
  player.doesNotSee("What would you like to look into?");
  const auto deck = scene()->GetDeckInfoProxy(scene()->selectedDravelType(), 0);
  ASSERT_TRUE(deck);
  ASSERT_TRUE(DeckSl::burstCheck(*deck));
  scene()->OpenDeckCheckWindow(deck);
  player.sees("What would you like to look into?");
  EXPECT_FALSE(player.canSee("Skills of the buddy leader"));
  player.tap("Cancel");

  // A deck that came with no commander type, or one this version does not know, has no burst.
  const auto odd = makePtr<proto::DeckInfo>(*deck);
  const auto lookup = scene()->OnGetDeckInfoFunc;
  scene()->OnGetDeckInfoFunc += [odd](DRAVEL_TYPE, int32_t) { return odd; };
  for (const DRAVEL_TYPE type : {DRAVEL_TYPE::NULL_, static_cast<DRAVEL_TYPE>(9)}) {
    odd->dravel_type = type;
    EXPECT_FALSE(DeckSl::burstCheck(*odd));
    scene()->OnOpenSkillList();
    player.sees("What would you like to look into?");
    EXPECT_FALSE(player.canSee("Skills of the buddy leader"));
    player.tap("Cancel");
    player.doesNotSee("What would you like to look into?");
  }
  scene()->OnGetDeckInfoFunc = lookup;
}

// An unusable button shows half its colours and takes no press; made usable it looks as designed.
TEST_F(DeckSelect, TheCheckWindowDimsAnEmptyPartAndClosesBeforeItsAction) {
  using ui::decksl::DeckSlCheckWindow;
  open(OpenType::DeckEdit);
  scene()->OnOpenSkillList();
  player.sees("What would you like to look into?");
  const auto window = SceneObject::findComponent<DeckSlCheckWindow>();
  ASSERT_TRUE(window);
  const DeckSlCheckWindow::BUTTON_GROUP& support = window->btngrp().at(1);
  const auto sprite = support.btn->getComponentInChildren<Sprite>(Search::All);
  const auto looks = [&](bool usable) {
    const float d = usable ? 1 : 2;
    const Color base = support.colorBaseBtn;
    const Color name = support.colorBaseName;
    EXPECT_EQ(sprite->color(), Color(base.r / d, base.g / d, base.b / d, 1));
    EXPECT_EQ(support.labelName->color(), Color(name.r / d, name.g / d, name.b / d, 1));
    EXPECT_EQ(support.labelName->effectColor(), usable ? support.effectStyle : kClear);
    EXPECT_EQ(support.btn->getComponentInChildren<Button>(Search::All)->enabled(), usable);
    EXPECT_EQ(support.btn->getComponentInChildren<ui::common::ButtonEvents>(Search::All)->enabled(),
              usable);
  };
  // The starter deck has no support card.
  looks(false);
  EXPECT_NE(support.effectStyle, kClear);
  window->setBtnActive(1, true);
  looks(true);
  window->setBtnActive(1, false);
  looks(false);
  // Indexes without a button change nothing.
  window->setBtnActive(7, true);
  window->setBtnName(-1, "nothing");

  bool was_open = true;
  window->btn01_cb = [&] { was_open = window->isOpen(); };
  window->onClick01();
  EXPECT_FALSE(was_open);
  player.doesNotSee("What would you like to look into?");

  scene()->OnOpenSkillList();
  player.sees("What would you like to look into?");
  const auto windows = SceneObject::findComponents<DeckSlCheckWindow>();
  const auto again = std::ranges::find_if(windows, [](const auto& made) { return made->isOpen(); });
  ASSERT_NE(again, windows.end());
  (*again)->btn05_cb = {};
  (*again)->onClick05();
  player.doesNotSee("What would you like to look into?");
}

// Null slots go first, so the buddy of the second slot leads; its skills count as its own from
// their level on.
TEST_F(DeckSelect, TheBuddyLeadersSkillsAreGreyUntilTheirLevel) {
  using ui::decksl::BuddySkillListItem;
  using ui::decksl::BuddySkillListWindow;
  open(OpenType::DeckEdit);
  const auto buddy = cardMgr().cardshow_data().buddys().front();
  struct Case {
    int32_t lv;
    bool released;
  };
  std::string text_at_10;
  for (const Case& c : {Case{9, false}, Case{10, true}}) {
    SCOPED_TRACE(c.lv);
    auto leader = makePtr<proto::BuddyInfo>(*buddy);
    leader->lv = c.lv;
    scene()->OpenBuddySkillListWindow({nullptr, leader}, DRAVEL_TYPE::MERCENARY, "Starter",
                                      ui::decksl::BuddySkillListWindow::MODE::ABILITY);
    player.sees("Skills of the buddy leader");
    player.wait(0.6);
    if (c.lv == 9) player.screenshot("deck_select_buddy_skills_lv9");
    const auto window = BuddySkillListWindow::Instance;
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetBuddyInfo(0), leader);
    EXPECT_EQ(window->GetBuddyInfo(1), nullptr);
    const auto rows = SceneObject::findComponents<BuddySkillListItem>();
    const auto row =
        std::ranges::find_if(rows, [](const auto& item) { return item->_index() == 1; });
    ASSERT_NE(row, rows.end());
    const Label& text = *(*row)->_skillGrp().explanLbl;
    EXPECT_EQ(text.color(), c.released ? kBlack : Color(0.6f, 0.6f, 0.6f, 1));
    // Greyed, the text is told at the level that brings the skill.
    if (c.lv == 9) text_at_10 = text.text();
    EXPECT_EQ(text.text(), text_at_10);
    // The back key forgets the buddies as it closes.
    player.back();
    player.doesNotSee("Skills of the buddy leader");
    if (BuddySkillListWindow::Instance) {
      EXPECT_EQ(BuddySkillListWindow::Instance->GetBuddyInfo(0), nullptr);
    }
    player.wait(0.6);
  }
}

// Past four lines each line of text makes the row taller, and the rows below move down with it.
// The rows of a list that are in use, in their order.
template <class Row>
std::vector<Ref<Row>> shownRows() {
  auto rows = SceneObject::findComponents<Row>();
  std::erase_if(rows, [](const auto& row) { return !row->object()->activeSelf(); });
  std::ranges::sort(rows, {}, [](const auto& row) { return row->_index(); });
  return rows;
}

// The leader's rows are its skills in their order: an empty slot before a skill is passed over, not
// shown as a skill of its own at the cost of the last one.
TEST_F(DeckSelect, TheBuddyLeadersRowsPassOverAnEmptySkillSlot) {
  using ui::decksl::BuddySkillListItem;
  open(OpenType::DeckEdit);
  const auto buddy = cardMgr().cardshow_data().buddys().front();
  auto& row =
      const_cast<BuddyCsvData&>(*BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid));
  const BuddyCsvData kept = row;
  ASSERT_NE(row.skill_id.skills.at(1).skillid, 0);
  row.evo_id = 0;
  row.skill_id.skills.at(0) = {};
  scene()->OpenBuddySkillListWindow({buddy}, DRAVEL_TYPE::MERCENARY, "Starter",
                                    ui::decksl::BuddySkillListWindow::MODE::ABILITY);
  player.wait(0.6);
  const auto rows = shownRows<BuddySkillListItem>();
  const auto skills = std::ranges::count_if(row.skill_id.skills,
                                            [](const auto& skill) { return skill.skillid != 0; });
  EXPECT_EQ(std::ssize(rows), skills);
  const std::string missing = StrTable::format(StrTable::CARD_INFO, 0, 0);
  for (const auto& shown : rows) EXPECT_NE(shown->_skillGrp().explanLbl->text(), missing);
  row = kept;
}

// A skill that no player skill row describes shows the fallback text in its place.
TEST_F(DeckSelect, ABuddySkillWithoutItsSkillRowSaysSo) {
  using ui::decksl::BuddySkillListItem;
  open(OpenType::DeckEdit);
  const auto buddy = cardMgr().cardshow_data().buddys().front();
  auto& row =
      const_cast<BuddyCsvData&>(*BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid));
  const BuddyCsvData kept = row;
  row.evo_id = 0;
  row.skill_id.skills.at(0).skillid = 987654321;
  scene()->OpenBuddySkillListWindow({buddy}, DRAVEL_TYPE::MERCENARY, "Starter",
                                    ui::decksl::BuddySkillListWindow::MODE::ABILITY);
  player.wait(0.6);
  const auto rows = shownRows<BuddySkillListItem>();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()->_skillGrp().explanLbl->text(),
            StrTable::format(StrTable::CARD_INFO, 0, 0));
  row = kept;
}

TEST_F(DeckSelect, ALongBuddySkillTextMakesItsRowTaller) {
  using ui::decksl::BuddySkillListItem;
  open(OpenType::DeckEdit);
  scene()->OpenBuddySkillListWindow(cardMgr().cardshow_data().buddys(), DRAVEL_TYPE::MERCENARY,
                                    "Starter", ui::decksl::BuddySkillListWindow::MODE::ABILITY);
  player.sees("Skills of the buddy leader");
  const auto rows = shownRows<BuddySkillListItem>();
  ASSERT_GE(rows.size(), 2u);
  constexpr float kBase = 112;
  constexpr float kLineH = 23;
  for (const auto& row : rows) {
    EXPECT_EQ(row->size().y, kBase);
    // Each row makes its own icon once.
    EXPECT_EQ(
        row->object()->getComponentsInChildren<ui::common::BuddyIcon20_00>(Search::All).size(), 1u);
  }
  // A narrow text wraps into many lines.
  rows.front()->_skillGrp().explanLbl->set_lineWidth(90);
  ASSERT_TRUE(rows.front()->updateItem());
  rows.front()->getComponentInParents<ui::common::VariableList>()->UpdateListItemLength();
  const int32_t lines = rows.front()->_skillGrp().explanLbl->lineCount();
  ASSERT_GT(lines, 4);
  EXPECT_EQ(rows.front()->size().y, kBase + float(lines - 4) * kLineH);
  EXPECT_EQ(rows[1]->size().y, kBase);
  EXPECT_FLOAT_EQ(rows[1]->pos().y, rows.front()->pos().y - rows.front()->size().y - 8);
  player.wait(0.6);
  player.screenshot("deck_select_buddy_skills_tall_row");
}

// A deck without cards still opens its list, which says so.
TEST_F(DeckSelect, ASkillListOfNoCardSaysSo) {
  open(OpenType::DeckEdit);
  scene()->OpenSkillListWindow({nullptr, nullptr}, DRAVEL_TYPE::MERCENARY, "Bare", DISPLAY::Deck);
  player.sees("This deck holds no card.");
  player.sees("Bare");
  EXPECT_TRUE(shownRows<ui::decksl::SkillListItem>().empty());
  player.wait(0.6);
  player.screenshot("deck_select_skill_list_empty");
  player.tap("CloseButton");
  player.doesNotSee("This deck holds no card.");
}

// Each card row makes its own icon; a text of more than four lines makes the row taller, and its
// neighbour moves down with it.
TEST_F(DeckSelect, ALongCardSkillTextMakesItsRowTaller) {
  using ui::decksl::SkillListItem;
  open(OpenType::DeckEdit);
  scene()->OnOpenSkillList();
  player.tap("Skills of the main deck");
  player.sees("Skills in battle");
  player.wait(0.6);
  const auto rows = shownRows<SkillListItem>();
  ASSERT_GE(rows.size(), 2u);
  constexpr float kBase = 112;
  constexpr float kLineH = 23;
  for (const auto& row : rows) {
    EXPECT_EQ(row->size().y, kBase);
    ASSERT_TRUE(row->_cardIcon());
    EXPECT_EQ(row->object()->getComponentsInChildren<ui::common::CardIcon20_00>(Search::All).size(),
              1u);
  }
  const Label& text = *rows.front()->_skillGrp().explan_lbl;
  const Vec3 label_at = text.object()->localPosition();
  rows.front()->_skillGrp().explan_lbl->set_lineWidth(90);
  ASSERT_TRUE(rows.front()->updateItem());
  rows.front()->getComponentInParents<ui::common::VariableList>()->UpdateListItemLength();
  const int32_t lines = text.lineCount();
  ASSERT_GT(lines, 4);
  const float extra = float(lines - 4) * kLineH;
  EXPECT_EQ(rows.front()->size().y, kBase + extra);
  EXPECT_FLOAT_EQ(text.object()->localPosition().y, label_at.y - extra / 2);
  EXPECT_EQ(rows[1]->size().y, kBase);
  EXPECT_FLOAT_EQ(rows[1]->pos().y, rows.front()->pos().y - rows.front()->size().y - 8);
  player.wait(0.6);
  player.screenshot("deck_select_skill_list_tall_row");
}

// The numbers of a row's skill text come from the rules bridge that the scene starts; without a
// bridge the text stands as written.
TEST_F(DeckSelect, ASkillRowFillsItsTextThroughTheRulesBridge) {
  using ui::decksl::SkillListItem;
  open(OpenType::DeckEdit);
  scene()->OnOpenSkillList();
  player.tap("Skills of the main deck");
  player.sees("Skills in battle");
  const auto rows = shownRows<SkillListItem>();
  ASSERT_FALSE(rows.empty());
  const Label& text = *rows.front()->_skillGrp().explan_lbl;
  const std::string filled = text.text();
  const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
  ASSERT_TRUE(rules);
  rules->release();
  ASSERT_TRUE(rows.front()->updateItem());
  EXPECT_NE(text.text(), filled);
  EXPECT_NE(text.text().find('{'), std::string::npos) << text.text();
}

// In the profile mode a row lists its card's groups, one a line, and is as tall as they need.
TEST_F(DeckSelect, TheProfileModeListsEachCardsGroups) {
  using ui::decksl::SkillListItem;
  using ui::decksl::SkillListWindow;
  using ui::decksl::SubProfileListItem;
  open(OpenType::DeckEdit);
  scene()->OnOpenSkillList();
  player.tap("Skills of the main deck");
  player.sees("Skills in battle");
  const Ref<SkillListWindow> window = SkillListWindow::Instance;
  ASSERT_TRUE(window);
  window->SetMode(SkillListWindow::MODE::SUBPROFILE);
  player.sees("Profiles");
  int32_t grouped = 0;
  for (const auto& row : shownRows<SkillListItem>()) {
    ASSERT_TRUE(row->updateItem());
    const auto card = window->GetCardInfo(row->_index());
    ASSERT_TRUE(card);
    const std::vector<int32_t> ids = rowOf(card)->profile.GetValidGroupIDs();
    const auto n = static_cast<float>(ids.size());
    const float needed = ids.empty() ? 28 : n * 52 + (n - 1) * 5 + 28;
    EXPECT_EQ(row->size().y, std::max(112.0f, needed)) << row->_index();
    EXPECT_FALSE(row->_skillGrp().obj->activeSelf());
    std::vector<std::string> lines;
    for (const auto& line :
         row->object()->getComponentsInChildren<SubProfileListItem>(Search::All)) {
      if (line->object()->activeSelf()) lines.push_back(line->text());
    }
    std::vector<std::string> names;
    for (const int32_t id : ids)
      names.push_back(CardGroupDataContainer::Instance()->getGroupCsvData(id)->name);
    EXPECT_THAT(lines, testing::UnorderedElementsAreArray(names)) << row->_index();
    if (!ids.empty()) ++grouped;
  }
  EXPECT_GT(grouped, 0) << "a card of the deck belongs to a group";
  player.wait(0.6);
  player.screenshot("deck_select_profile_list");
}

// A short press opens nothing; a long one opens the card once, and its closing redraws the list.
TEST_F(DeckSelect, HoldingASkillListCardShowsIt) {
  open(OpenType::DeckEdit);
  scene()->OnOpenSkillList();
  player.tap("Skills of the main deck");
  player.sees("Skills in battle");
  player.wait(0.6);
  const auto controls = SceneObject::findComponents<ui::decksl::SkillListCardControl>();
  const auto first = std::ranges::find_if(
      controls, [](const auto& control) { return control->object()->activeInHierarchy(); });
  ASSERT_NE(first, controls.end());
  const auto window = ui::cardinfo::CardInfoWindow::Instance();
  player.hold(Target(*first), 0.1);
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  int32_t opened = 0;
  window->open_end_cb = [&] { ++opened; };
  player.hold(Target(*first), 0.8);
  player.waitFor([&] { return window->isOpenEnd(); }, "the card info window");
  player.wait(0.3);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ((*first)->update_type(), ui::decksl::SkillListCardControl::UPDATE_TYPE::none);
  const auto row = (*first)->getComponentInParents<ui::decksl::SkillListItem>();
  const auto label = row->object()->findDescendant("ExplanLabel")->getComponent<Label>();
  const std::string shown = label->text();
  label->set_text("stale");
  window->close();
  player.waitFor([&] { return window->isCloseEnd(); }, "the card info window to close");
  EXPECT_EQ(label->text(), shown);
}

// The page in the middle's card group: the leader first, then the others; the main view carries
// the rental switch and the rename button, the support view neither.
TEST_F(DeckSelect, TheCardGroupNumbersItsSlotsAndCarriesThePagesButtons) {
  open();
  const auto group = shownCardGroup([](const auto& candidate) {
    return candidate->cardslots().front()->_card_icon()->object()->activeSelf();
  });
  ASSERT_TRUE(group);
  const auto& slots = group->cardslots();
  ASSERT_EQ(slots.size(), 10u);
  EXPECT_EQ(group->getCardIconIndex(slots[0]->_card_icon()), -1);
  EXPECT_EQ(group->getCardIconIndex(slots[1]->_card_icon()), 0);
  EXPECT_EQ(group->getCardIconIndex(slots[9]->_card_icon()), 8);
  EXPECT_EQ(group->getCardIconIndex(nullptr), -1);
  EXPECT_TRUE(group->rental_tgl()->object()->activeSelf());
  EXPECT_TRUE(group->deck_name_edit_btn()->activeSelf());

  player.tap("dispSwitchBtn");
  player.wait(0.3);
  ASSERT_EQ(scene()->display(), DISPLAY::Support);
  EXPECT_FALSE(group->rental_tgl()->object()->activeSelf());
  EXPECT_FALSE(group->deck_name_edit_btn()->activeSelf());
  player.screenshot("deck_select_support_group");
}

// The leader slot shows the main entry that the deck names its leader, the others the rest in
// order; a leader index outside the deck leaves the entries in their order.
TEST_F(DeckSelect, TheLeaderSlotShowsTheNamedLeaderAndAnIndexOutsideTheDeckLeadsWithTheFirst) {
  open();
  const auto group = shownCardGroup();
  ASSERT_TRUE(group);
  const auto deck =
      DeckUtility::CloneDeckInfo(scene()->GetDeckInfoProxy(DRAVEL_TYPE::MERCENARY, 0));
  ASSERT_EQ(deck->card_uniqid.size(), 10u);
  struct Case {
    int32_t leader;
    std::vector<int32_t> order;
  };
  const Case cases[] = {{3, {3, 0, 1, 2, 4, 5, 6, 7, 8, 9}},
                        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leader);
    deck->leader_card_idx = c.leader;
    group->setDeck(deck, DISPLAY::Deck, ui::common::IconViewMode::Skill, true);
    for (int32_t i = 0; i < 10; ++i) {
      const auto card = group->cardslots().at(i)->_card_icon()->info();
      ASSERT_TRUE(card) << i;
      EXPECT_EQ(card->uniqid, deck->card_uniqid.at(c.order.at(i))) << i;
    }
  }
}

// A page that shows no deck lets go of every card it held, and the support display only hides the
// rental switch, for the player's decks and another's alike.
TEST_F(DeckSelect, AnEmptyPageLetsGoOfItsCardsAndTheSupportDisplayOnlyHidesTheSwitch) {
  open();
  const auto group = shownCardGroup([](const auto& candidate) {
    return bool(candidate->cardslots().at(1)->_card_icon()->info());
  });
  ASSERT_TRUE(group);
  using ui::common::ToggleState;
  const auto mode = ui::common::IconViewMode::Skill;
  group->setDeck(nullptr, DISPLAY::Deck, mode, true);
  for (const auto& slot : group->cardslots()) {
    EXPECT_FALSE(slot->_card_icon()->info()) << slot->_index();
    EXPECT_FALSE(slot->_card_icon()->data()) << slot->_index();
  }
  EXPECT_EQ(group->rental_tgl()->toggleState(), ToggleState::Disable);

  const auto lent = scene()->GetDeckInfoProxy(DRAVEL_TYPE::MERCENARY, 0);
  ASSERT_TRUE(lent && lent->is_rental);
  group->setDeck(lent, DISPLAY::Deck, mode, true);
  EXPECT_EQ(group->rental_tgl()->toggleState(), ToggleState::Selected);
  const auto empty_support = DeckUtility::CloneDeckInfo(lent);
  empty_support->is_rental = false;
  group->setDeck(empty_support, DISPLAY::Support, mode, true);
  EXPECT_FALSE(group->rental_tgl()->object()->activeSelf());
  EXPECT_EQ(group->rental_tgl()->toggleState(), ToggleState::Selected);
  group->setPartnerDeck(nullptr, DISPLAY::Support, mode, true);
  EXPECT_EQ(group->rental_tgl()->toggleState(), ToggleState::Selected);
  group->setPartnerDeck(nullptr, DISPLAY::Deck, mode, true);
  EXPECT_EQ(group->rental_tgl()->toggleState(), ToggleState::Disable);
}

// A slot's touch control answers only with the list that it scrolls: without one a tap is nothing.
TEST_F(DeckSelect, ASlotsTouchControlWithoutItsListTakesNoTap) {
  open();
  scene()->ChangeDisplay(DISPLAY::Sphere);
  player.wait(0.3);
  const auto controls = SceneObject::findComponents<ui::decksl::DeckSlSphereTouchControl>();
  const auto shown = std::ranges::find_if(
      controls, [](const auto& control) { return control->object()->activeInHierarchy(); });
  ASSERT_NE(shown, controls.end());
  const Ref<ui::decksl::DeckSlSphereTouchControl> control = *shown;
  int32_t taps = 0;
  control->initialize(nullptr, 0, bind(&m_opener, [&taps](int32_t) { ++taps; }));
  player.tap(Target(control->object()));
  player.wait(0.3);
  EXPECT_EQ(taps, 0);
  control->initialize(control->object()->getComponentInParents<ui::decksl::DeckList>(), 0,
                      bind(&m_opener, [&taps](int32_t) { ++taps; }));
  player.tap(Target(control->object()));
  player.wait(0.3);
  EXPECT_EQ(taps, 1);
}

// The own-deck view lists only the decks that the partner screen takes: a long press on a page's
// buddy shows the buddy of the deck that the page lists, not of the deck at the page's place.
TEST_F(DeckSelect, TheOwnDeckViewsLongPressShowsTheBuddyOfTheListedDeck) {
  open();
  const DRAVEL_TYPE type = scene()->selectedDravelType();
  const auto unfinished = DeckSl::GetDeckInfo(type, 0);
  ASSERT_TRUE(unfinished);
  const int64_t leader_of_unfinished = unfinished->buddy_uniqid.at(0);
  ASSERT_NE(leader_of_unfinished, 0);
  Ptr<proto::BuddyInfo> other;
  for (const auto& buddy : cardMgr().cardshow_data().buddys()) {
    if (!other && buddy->uniqid != leader_of_unfinished) other = buddy;
  }
  ASSERT_TRUE(other) << "a second owned buddy";
  // The player's second deck, led by another buddy, is the only one that the view lists.
  const auto listed = makePtr<proto::DeckInfo>(*unfinished);
  listed->idx = 1;
  listed->buddy_uniqid.at(0) = other->uniqid;
  cardMgr().cardshow_data().decks.push_back(listed);
  ASSERT_EQ(DeckSl::GetDeckInfo(type, 1), listed);
  std::vector<teamslpl::PartnerDataList> partners(1);
  partners[0].type = type;
  partners[0].my_decks.push_back(
      makePtr<teamslpl::PartnerData>(teamslpl::PartnerData{.deck = listed}));
  const auto lookup = scene()->OnGetPartnersListFunc;
  scene()->OnGetPartnersListFunc = bind(&m_opener, [&partners] { return &partners; });
  scene()->Close();
  player.wait(0.5);
  scene()->OpenMyDeckView(toInt(type), 0);
  player.wait(0.5);
  scene()->ChangeDisplay(DISPLAY::Buddy);
  player.wait(0.5);
  player.hold(Target("buddyslots").nth(0), 0.8);
  const auto info = ui::buddyinfo::BuddyInfoScene::Instance();
  player.waitFor([&] { return info && info->isOpen(); }, "the buddy's information");
  ASSERT_TRUE(info->buddyInfo());
  EXPECT_EQ(info->buddyInfo()->uniqid, other->uniqid);
  scene()->OnGetPartnersListFunc = lookup;
}

// A group set up again tells its page once more that it is ready, and so has the page refreshed.
TEST_F(DeckSelect, AGroupSetUpAgainTellsItsPageEachTime) {
  open();
  scene()->ChangeDisplay(DISPLAY::Buddy);
  player.wait(0.5);
  const auto buddy_groups = SceneObject::findComponents<ui::decksl::DeckListBuddyGroup>();
  scene()->ChangeDisplay(DISPLAY::Sphere);
  player.wait(0.5);
  const auto sphere_groups = SceneObject::findComponents<ui::decksl::DeckListSphereGroup>();
  ASSERT_FALSE(buddy_groups.empty());
  ASSERT_FALSE(sphere_groups.empty());
  ASSERT_TRUE(buddy_groups.front()->isInitialized() && sphere_groups.front()->isInitialized());
  const auto list = buddy_groups.front()->object()->getComponentInParents<ui::decksl::DeckList>();
  int32_t told = 0;
  buddy_groups.front()->initialize(list, bind(&m_opener, [&told] { ++told; }));
  sphere_groups.front()->initialize(list, bind(&m_opener, [&told] { ++told; }));
  EXPECT_EQ(told, 2);
}

// A page's card group makes its ten slots from its models, each known by the index in its name,
// the leader's first.
TEST_F(DeckSelect, ACardGroupMakesItsTenSlotsFromItsParts) {
  open();
  const auto groups = SceneObject::findComponents<ui::decksl::DeckListCardGroup>();
  ASSERT_FALSE(groups.empty());
  for (const auto& group : groups) {
    ASSERT_EQ(group->parts().size(), 10u);
    ASSERT_EQ(group->cardslots().size(), 10u);
    for (int32_t i = 0; i < 10; ++i) {
      EXPECT_EQ(group->cardslots()[i]->object(), group->parts()[i]);
      EXPECT_EQ(group->cardslots()[i]->object()->name(), fmt::format("CardSlot{}", i));
      EXPECT_EQ(group->cardslots()[i]->isLeader(), i == 0);
    }
  }
}

// A card icon that does not come leaves its slot empty, its page still fills, and the page's next
// refresh asks for the icon again.
TEST_F(DeckSelect, ACardIconThatDoesNotComeIsAskedForAgain) {
  constexpr std::string_view kIcon = "03_UI_Assets/Card/Card20_00.xml";
  const std::optional<std::string> real = Resources::read(kIcon);
  ASSERT_TRUE(real);
  Resources::add(std::string(kIcon), "<Object/>");
  allowError("has no");
  open();
  const auto groups = SceneObject::findComponents<ui::decksl::DeckListCardGroup>();
  ASSERT_FALSE(groups.empty());
  for (const auto& group : groups) {
    EXPECT_TRUE(group->isInitialized());
    EXPECT_FALSE(group->other_cardslots().front()->_card_icon());
  }
  Resources::add(std::string(kIcon), *real);
  // Round the displays, back to the deck's.
  do {
    player.tap("dispSwitchBtn");
    player.wait(0.3);
  } while (scene()->display() != DISPLAY::Deck);
  player.waitFor(
      [&] {
        return std::ranges::any_of(groups, [](const auto& group) {
          const auto icon = group->other_cardslots().front()->_card_icon();
          return icon && icon->object()->activeSelf();
        });
      },
      "a card in a slot beside the leader");
}

TEST_F(DeckSelect, HoldingACardShowsItAndATapDoesNot) {
  open();
  const auto slots = SceneObject::findComponents<ui::decksl::DeckListCardSlot>();
  const auto leader = std::ranges::find_if(slots, [](const auto& slot) {
    return slot->_index() == 0 && slot->_card_icon()->object()->activeInHierarchy() &&
           slot->_card_icon()->info();
  });
  ASSERT_NE(leader, slots.end());
  const auto window = ui::cardinfo::CardInfoWindow::Instance();
  player.tap(Target(*leader));
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());

  player.hold(Target(*leader), 0.5);
  player.waitFor([&] { return window->isOpenEnd(); }, "the card info window");
  player.screenshot("deck_select_card_info");
  window->close();
}

// The back key closes the card held open over the skill list, and leaves the list open.
TEST_F(DeckSelect, TheBackKeyClosesTheCardOverTheSkillListFirst) {
  open();
  scene()->OnOpenSkillList();
  player.tap("Skills of the main deck");
  player.sees("Skills in battle");
  player.wait(0.6);
  const auto window = ui::cardinfo::CardInfoWindow::Instance();
  player.hold(Target("m_cardctrl").nth(0), 0.5);
  player.waitFor([&] { return window->isOpenEnd(); }, "the card info window");
  player.back();
  player.waitFor([&] { return window->isCloseEnd(); }, "the card to close");
  player.sees("Skills in battle");
  player.back();
  player.doesNotSee("Skills in battle");
}

// The page at rest in the middle lights the cards of its commander, and goes on doing so for the
// cards that come into it while it stays there.
TEST_F(DeckSelect, ThePageInTheMiddleLightsTheCardsOfItsCommanderAsTheyChange) {
  open();
  ASSERT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  const Ptr<proto::DeckInfo> deck =
      cardMgr().GetDeckInfo(DRAVEL_TYPE::MERCENARY, scene()->selectedDeckIndex());
  ASSERT_TRUE(deck);
  const auto ofType = [](const Ptr<proto::CardInfo>& card) {
    const auto row = rowOf(card);
    return row && !cardMgr().isStackCard(row) ? CardUtility::GetDravelType(*row)
                                              : DRAVEL_TYPE::sizeof_DRAVEL_TYPE;
  };
  const auto& cards = cardMgr().cardshow_data().cards();
  const auto fit = std::ranges::find_if(
      cards, [&](const auto& card) { return ofType(card) == DRAVEL_TYPE::MERCENARY; });
  const auto misfit = std::ranges::find_if(cards, [&](const auto& card) {
    const DRAVEL_TYPE type = ofType(card);
    return type != DRAVEL_TYPE::MERCENARY && type != DRAVEL_TYPE::sizeof_DRAVEL_TYPE;
  });
  ASSERT_NE(fit, cards.end());
  ASSERT_NE(misfit, cards.end());

  const auto slotOnPage = [&](int32_t slot) -> Ref<ui::decksl::DeckListCardSlot> {
    for (const auto& group : SceneObject::findComponents<ui::decksl::DeckListCardGroup>()) {
      const auto page = group->getComponentInParents<ui::decksl::DeckListItem>();
      if (page && page->index() == scene()->selectedDeckIndex() && group->isInitialized())
        return group->cardslots().at(slot);
    }
    return nullptr;
  };
  const auto glows = [&](int32_t slot) {
    const Ref<ui::decksl::DeckListCardSlot> shown = slotOnPage(slot);
    const Ref<SceneObject> mark =
        shown ? shown->_card_icon()->object()->findDescendant("m_job_icon") : nullptr;
    return mark && mark->childCount() > 0;
  };
  const auto show = [&](int64_t first, int64_t second) {
    deck->leader_card_idx = 0;
    deck->card_uniqid.at(1) = first;
    deck->card_uniqid.at(2) = second;
    scene()->UpdateDisplay();
    player.wait(0.3);
  };
  show((*fit)->uniqid, (*misfit)->uniqid);
  EXPECT_TRUE(glows(1));
  EXPECT_FALSE(glows(2));
  show((*misfit)->uniqid, (*fit)->uniqid);
  EXPECT_FALSE(glows(1));
  EXPECT_TRUE(glows(2));
}

// The slots are found by their names, the leader's first; the others make their icons and the
// group is ready when the last has one. A finger that slides off a held card makes no long press.
TEST_F(DeckSelect, ASlotThatTheFingerLeavesMakesNoLongPress) {
  open();
  const auto group = shownCardGroup();
  ASSERT_TRUE(group);
  ASSERT_TRUE(group->leader_cardslot());
  EXPECT_TRUE(group->leader_cardslot()->isLeader());
  EXPECT_EQ(group->leader_cardslot()->_index(), 0);
  ASSERT_EQ(group->other_cardslots().size(), 9u);
  for (int32_t i = 0; i < 9; ++i) {
    const auto& slot = group->other_cardslots()[i];
    EXPECT_EQ(slot->_index(), i + 1);
    EXPECT_FALSE(slot->isLeader());
    ASSERT_TRUE(slot->_card_icon()) << i;
    // The slot takes the touches, not its icon.
    for (const auto& collider :
         slot->_card_icon()->object()->getComponentsInChildren<BoxCollider>(Search::All))
      EXPECT_FALSE(collider->enabled());
  }

  const auto window = ui::cardinfo::CardInfoWindow::Instance();
  const auto& card = group->other_cardslots()[2];
  ASSERT_TRUE(card->_card_icon()->info());
  player.press(Target(card));
  player.moveBy({-40, 0}, 4);
  player.wait(0.6);
  EXPECT_FALSE(window->isOpen());
  player.release();
  player.wait(0.3);
  EXPECT_FALSE(window->isOpen());

  player.hold(Target(card), 0.5);
  player.waitFor([&] { return window->isOpenEnd(); }, "the card info window");
  window->close();
}

TEST_F(DeckSelect, AClosedPanelLeavesNothingToTouch) {
  open(OpenType::DeckEdit);
  player.wait(0.5);
  ASSERT_TRUE(player.canTap("dravelRightSwipeObject"));
  scene()->Close();
  player.wait(1);
  player.doesNotSee("Deck 1");
  EXPECT_FALSE(player.canTap("dravelRightSwipeObject"));
  scene()->Open(OpenType::DeckEdit);
  player.sees("Deck 1");
}

TEST_F(DeckSelect, RentalDecksBelongToOneCommanderAndOneAlwaysStaysLent) {
  open(OpenType::DeckEdit);
  const auto deck = [](DRAVEL_TYPE type) { return cardMgr().GetDeckInfo(type, 0); };
  ASSERT_TRUE(deck(DRAVEL_TYPE::MERCENARY)->is_rental);
  std::vector<Ptr<proto::DeckInfo>> cleared;
  Object listener;
  scene()->OnChangeRentalDeckFunc +=
      bind(&listener, [&](const Ptr<proto::DeckInfo>&,
                          const std::vector<Ptr<proto::DeckInfo>>& off) { cleared = off; });

  // The deck items ask every listener, the scene among them.
  int32_t heard = 0;
  ui::decksl::DeckListItem::OnChangeRentalFunc +=
      bind(&listener, [&heard](int32_t, bool) { return ++heard > 0; });
  scene()->ChangeDravel(DRAVEL_TYPE::THIEF);
  EXPECT_TRUE(ui::decksl::DeckListItem::OnChangeRentalFunc.every(0, true));
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(deck(DRAVEL_TYPE::THIEF)->is_rental);
  EXPECT_FALSE(deck(DRAVEL_TYPE::MERCENARY)->is_rental);
  EXPECT_THAT(cleared, testing::ElementsAre(deck(DRAVEL_TYPE::MERCENARY)));
  EXPECT_FALSE(deck(DRAVEL_TYPE::ALCHEMIST)->is_rental);

  // The last rental deck cannot be switched off, nor a deck that does not exist switched on.
  EXPECT_FALSE(scene()->OnSetRentalDeck(0, false));
  EXPECT_TRUE(deck(DRAVEL_TYPE::THIEF)->is_rental);
  EXPECT_FALSE(scene()->OnSetRentalDeck(3, true));
}

// The burst view shows beside every buddy of the page the kinds and the figure of its passive
// skill; the other views do not. The slots make their icons as they first show a buddy.
TEST_F(DeckSelect, TheBurstViewMarksEachBuddysPassiveSkill) {
  open();
  while (scene()->display() != DISPLAY::Buddy) player.tap("dispSwitchBtn");
  player.wait(0.5);
  const auto marked = [] {
    int32_t shown = 0;
    for (const auto& slot : SceneObject::findComponents<ui::decksl::DeckSlBuddyList>()) {
      const Ref<SceneObject> figure = slot->object()->findChild("paramLabel");
      if (slot->shownBuddy() && figure && figure->activeInHierarchy()) ++shown;
    }
    return shown;
  };
  ASSERT_FALSE(SceneObject::findComponents<ui::common::BuddyIcon10_01>().empty());
  EXPECT_EQ(marked(), 0);
  SceneObject::findComponent<ui::common::CardViewImageChangeBtn>()->set_selectedIndex(
      toInt(ui::common::IconViewMode::Burst));
  player.wait(0.5);
  EXPECT_GT(marked(), 0);
  for (const auto& icon : SceneObject::findComponents<ui::common::BuddyIcon20_00>())
    EXPECT_EQ(icon->viewMode(), ui::common::IconViewMode::None);
  player.screenshot("deck_select_buddy_burst");
}

// A buddy or sphere that the master data does not know leaves its slot empty, and the refresh
// after the details close does not bring its icon back as an empty frame.
TEST_F(DeckSelect, AnOwnedPieceWithoutItsRowStaysHiddenAtTheNextRefresh) {
  open();
  constexpr int32_t kUnknownId = 987654321;
  const auto icon_of = []<typename Icon>(const Ref<SceneObject>& slot) {
    const auto icons = slot->getComponentsInChildren<Icon>(Search::All);
    return icons.empty() ? Ref<Icon>{} : icons.front();
  };
  scene()->ChangeDisplay(DISPLAY::Buddy);
  player.wait(0.5);
  Ref<ui::decksl::DeckSlBuddyList> buddy_slot;
  for (const auto& slot : SceneObject::findComponents<ui::decksl::DeckSlBuddyList>()) {
    if (slot->shownBuddy() && slot->shownBuddy()->uniqid != 0 &&
        icon_of.operator()<ui::common::BuddyImage>(slot->object()))
      buddy_slot = slot;
  }
  ASSERT_TRUE(buddy_slot) << "a buddy slot with its icon";
  const Ptr<proto::BuddyInfo> buddy = buddy_slot->shownBuddy();
  const int32_t buddy_id = std::exchange(buddy->buddyid, kUnknownId);
  auto buddy_deck = makePtr<proto::DeckInfo>();
  buddy_deck->buddy_uniqid.assign(5, buddy->uniqid);
  buddy_slot->setData(buddy_deck, ui::common::IconViewMode::None, true);
  buddy_slot->UpdateBuddyData();
  const auto buddy_icon = icon_of.operator()<ui::common::BuddyImage>(buddy_slot->object());
  EXPECT_FALSE(buddy_icon->object()->activeSelf());
  buddy->buddyid = buddy_id;

  scene()->ChangeDisplay(DISPLAY::Sphere);
  player.wait(0.5);
  Ref<ui::decksl::DeckSlSphereList> sphere_slot;
  Ptr<proto::SphrInfo> sphere;
  for (const auto& slot : SceneObject::findComponents<ui::decksl::DeckSlSphereList>()) {
    const auto icon = icon_of.operator()<ui::common::Sphere20_00>(slot->object());
    const auto deck = cardMgr().GetDeckInfo(scene()->selectedDravelType(), 0);
    if (!icon || !icon->object()->activeSelf() || !deck) continue;
    for (const int64_t uniqid : deck->sphr_uniqid) {
      if (uniqid != 0 && !sphere) sphere = cardMgr().GetSphereInfo(uniqid);
    }
    sphere_slot = slot;
  }
  ASSERT_TRUE(sphere_slot && sphere) << "a sphere slot with its icon, and an owned sphere";
  const int32_t sphere_id = std::exchange(sphere->sphrid, kUnknownId);
  auto sphere_deck = makePtr<proto::DeckInfo>();
  sphere_deck->sphr_uniqid.assign(3, sphere->uniqid);
  sphere_slot->setData(sphere_deck, ui::common::IconViewMode::None, true);
  sphere_slot->UpdateSphereData();
  const auto sphere_icon = icon_of.operator()<ui::common::Sphere20_00>(sphere_slot->object());
  EXPECT_FALSE(sphere_icon->object()->activeSelf());
  sphere->sphrid = sphere_id;
}

// Beside the leader stand the burst skills of its own stage that its level has reached: a skill
// that only a later stage brings is not shown, whatever the level.
TEST_F(DeckSelect, TheLeaderShowsOnlyTheBurstSkillsOfItsOwnStage) {
  open();
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  Ptr<const BuddyCsvData> early;
  for (const auto& [id, row] : table.datacontainer()) {
    const BuddyCsvData::Skills later = table.GetSkills(*row);
    for (size_t k = 0; k < later.size() && !early; ++k) {
      if (row->skill_id.skills[k].skillid == 0 && later[k].skillid != 0) early = row;
    }
    if (early) break;
  }
  ASSERT_TRUE(early) << "a buddy whose later stage brings a skill";
  int32_t lv = 1;
  for (const auto& skill : table.GetSkills(*early)) lv = std::max(lv, skill.release_lv);
  const auto own = std::ranges::count_if(early->skill_id.skills, [&](const auto& skill) {
    return skill.skillid != 0 && lv >= skill.release_lv;
  });
  const Ptr<proto::DeckInfo> deck = cardMgr().GetDeckInfo(DRAVEL_TYPE::MERCENARY, 0);
  ASSERT_TRUE(deck);
  const Ptr<proto::BuddyInfo> leader = cardMgr().GetBuddyInfo(deck->buddy_uniqid.front());
  ASSERT_TRUE(leader);
  leader->buddyid = early->id;
  leader->lv = lv;
  while (scene()->display() != DISPLAY::Buddy) player.tap("dispSwitchBtn");
  player.wait(0.5);
  int32_t checked = 0;
  for (const auto& slot : SceneObject::findComponents<ui::decksl::DeckSlBuddyList>()) {
    if (!slot->isLeader() || slot->shownBuddy() != leader) continue;
    int64_t shown = 0;
    for (const auto& mark :
         slot->object()->getComponentsInChildren<ui::common::BurstSkillImage>(Search::All)) {
      if (mark->object()->name() == "skillIconImages" && mark->object()->parent() == slot->object())
        shown += mark->object()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, own);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A deck is offered for lending only where it could be lent: with ten cards of ten characters.
// Outside deck editing a tap leaves the lent deck lent, and the other decks' switches disabled.
TEST_F(DeckSelect, OutsideTheEditorTheRentalSwitchKeepsItsState) {
  open(OpenType::DeckSelect);
  const auto lent = scene()->GetDeckInfoProxy(scene()->selectedDravelType(), 0);
  ASSERT_TRUE(lent && lent->is_rental);
  player.tap("Lent out");
  player.wait(0.5);
  player.sees("Lent out");
  EXPECT_TRUE(lent->is_rental);
  player.drag("deckList", {-500, 0});
  player.wait(1);
  player.tap("Lend it");
  player.wait(0.5);
  player.doesNotSee("Lent out");
  const auto other = scene()->GetDeckInfoProxy(scene()->selectedDravelType(), 1);
  EXPECT_FALSE(other && other->is_rental);
  EXPECT_TRUE(lent->is_rental);
}

TEST_F(DeckSelect, AnIncompleteDeckShowsItsRentalSwitchOff) {
  open(OpenType::DeckEdit);
  player.sees("Lent out");
  player.drag("deckList", {-500, 0});
  player.wait(1);
  EXPECT_EQ(scene()->selectedDeckIndex(), 1);
  player.sees("Lend it");
  player.screenshot("deck_select_rental_off");
  player.tap("Lend it");
  player.wait(0.5);
  player.doesNotSee("Lent out");
}

TEST_F(DeckSelect, TheLimitWarningLeadsToTheShownDeckInTheEditor) {
  open();
  scene()->ChangeDravel(DRAVEL_TYPE::THIEF);
  scene()->openDeckLimitWarningWindow("Only water cards may join.", false, true);
  player.sees("Only water cards may join.");
  player.screenshot("deck_select_limit_warning");
  player.doesNotSee("Change Outfit");
  player.tap("m_deckEditBtn");
  waitForScene(SCENE_DECK);
  player.wait(1);
  EXPECT_EQ(DeckSl::getInstance()->selectedDravelType(), DRAVEL_TYPE::THIEF);
  EXPECT_EQ(DeckSl::requestSelectDravelType, DRAVEL_TYPE::NULL_);
}

TEST_F(DeckSelect, ABossMayFixTheCommander) {
  open();
  // A screen that fixes the commander does it once the panel has opened.
  Object opener;
  scene()->openFinishedCallback +=
      bind(&opener, [] { DeckSl::getInstance()->SetDravelLimit(DRAVEL_TYPE::THIEF); });
  scene()->Open(OpenType::DeckSelect);
  player.waitFor([] { return journeys::showsCommanderFace(DRAVEL_TYPE::THIEF); },
                 "the thief's face");
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::THIEF);
  player.sees("Fixed");
  player.wait(0.5);
  EXPECT_FALSE(player.canTap("dravelRightSwipeObject"));
  player.screenshot("deck_select_fixed_commander");
  scene()->SetDravelLimit(DRAVEL_TYPE::NULL_);
  player.wait(0.5);
  player.doesNotSee("Fixed");
}

// An arrow that went while its list still has pages that way comes back with the other, both
// pulsing from the start; a list with one page has none.
TEST_F(DeckSelect, SwipeArrowsComeBackTogetherAndPulseAfresh) {
  open();
  const Ref<SceneObject> left = SceneObject::find("dravelLeftSwipeObject");
  const Ref<SceneObject> right = SceneObject::find("dravelRightSwipeObject");
  ASSERT_TRUE(left && right);
  ASSERT_TRUE(left->activeSelf() && right->activeSelf());
  // On the first page, the way on is to the right.
  ASSERT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  const auto pulse = left->getComponentInChildren<Animation>()->state("Cmn_Scale_Loop_00");
  player.wait(0.4);
  ASSERT_GT(pulse->time, 0.3f);
  right->setActive(false);
  player.wait(0.05);
  EXPECT_TRUE(right->activeSelf());
  EXPECT_LT(pulse->time, 0.2f);

  scene()->Close();
  player.wait(0.5);
  scene()->OpenMyDeckView(toInt(DRAVEL_TYPE::MERCENARY), 0);
  player.wait(0.5);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
}

// The alchemist's list has one page: keeping the choice leaves it there, though the alchemist's
// place among all commanders is further on.
TEST_F(DeckSelect, KeepingTheAlchemistsChoiceLeavesItsOnePageList) {
  open(OpenType::AlchemistDeckSelect);
  ASSERT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::ALCHEMIST);
  const auto list = SceneObject::findComponent<ui::decksl::DeckDravelList>();
  ASSERT_EQ(list->item_count(), 1);
  scene()->ApplySelectData();
  player.wait(0.5);
  EXPECT_EQ(list->item_index(), 0);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::ALCHEMIST);
  EXPECT_TRUE(journeys::showsCommanderFace(DRAVEL_TYPE::ALCHEMIST));
}

// Skill texts ask the rules, which a screen without a battle has not started.
TEST_F(DeckSelect, ThePanelRunsTheRulesWhileItLivesAndLeavesAnotherScreensRulesAlone) {
  open();
  ASSERT_TRUE(battle::BattlePluginMgr::getInstance());
  destroy(scene()->object());
  player.wait(0.1);
  EXPECT_FALSE(battle::BattlePluginMgr::getInstance());

  battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE, true);
  launchInto(SCENE_DECKSELECT);
  player.waitFor([] { return DeckSl::getInstance() && DeckSl::getInstance()->isInitialize(); },
                 "the panel to be prepared");
  destroy(scene()->object());
  player.wait(0.1);
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());
}

// A portrait that comes after the page has asked for another is dropped: the page keeps the
// commander that it shows now.
TEST_F(DeckSelect, APortraitThatComesLateLeavesThePageWithTheCommanderItShowsNow) {
  open();
  // The goldwarden's portrait is kept at hand; from here on the bundle of the others is a packed
  // one that is fetched on demand, and it comes slowly.
  ASSERT_TRUE(fileLoader().load(
      TextureMgr::loadCharIconName(80, 30, 2, 0, -1), [](const std::string&, const Ptr<Asset>&) {},
      true));
  constexpr double kSlowDownload = 3;
  const std::string late =
      serveBundleLate(TextureMgr::loadCharIconName(80, 30, 1, 0, -1), kSlowDownload, false);
  ASSERT_FALSE(late.empty());

  const auto list = SceneObject::findComponent<ui::decksl::DeckDravelList>();
  ASSERT_TRUE(list);
  const auto portrait = [&]() -> std::string {
    for (const auto& page :
         list->object()->getComponentsInChildren<ui::decksl::DeckDravelListItem>()) {
      if (page->index() != 0) continue;
      const auto texture =
          page->object()->findDescendant("dravelTexture")->getComponent<TextureWidget>()->texture();
      return texture ? texture->name() : "";
    }
    return "";
  };
  list->updateItems();
  player.wait(0.1);
  EXPECT_TRUE(fileLoader().isDownloading());
  // The first page turns to the goldwarden, whose portrait comes at once.
  auto& first = ui::decksl::DeckDravelListItem::isOpenDravels.at(0);
  const auto kept = first;
  first.first = DRAVEL_TYPE::GOLDWARDEN;
  list->updateItems();
  player.wait(0.1);
  EXPECT_EQ(portrait(), "chr80_30002000");
  player.wait(kSlowDownload);
  player.waitFor([] { return !fileLoader().isDownloading(); }, "the late portrait");
  player.wait(0.2);
  EXPECT_THAT(server.requests, testing::Contains(std::filesystem::path(late).filename().string()));
  EXPECT_EQ(portrait(), "chr80_30002000");
  first = kept;
}

// A ranked player's decks open on their commander, whichever commander the player has chosen.
TEST_F(DeckSelect, OnePlayersClearedDecksShowUnderTheirCommander) {
  open();
  ASSERT_EQ(cardMgr().select_deck_dravel_type(), DRAVEL_TYPE::MERCENARY);
  scene()->Close();
  const auto cleared = makePtr<proto::PartnerDeckInfo>();
  cleared->userid = 77;
  cleared->dravel_type = DRAVEL_TYPE::THIEF;
  cleared->name = "Ranked Thieves";
  bool opened = false;
  scene()->openFinishedCallback += bind(&m_opener, [&opened] { opened = true; });
  scene()->OpenClearDeckView({cleared}, 77, 1);
  player.waitFor([&] { return opened; }, "the cleared decks");
  player.wait(0.5);
  EXPECT_EQ(scene()->openType(), OpenType::ClearDeckView);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::THIEF);
  EXPECT_TRUE(journeys::showsCommanderFace(DRAVEL_TYPE::THIEF));
  player.sees("Ranked Thieves");
  player.screenshot("deck_select_cleared_deck");
  // The skill button looks into the shown player's deck, which has no burst commander.
  player.tap("Skills");
  player.sees("What would you like to look into?");
  EXPECT_FALSE(player.canSee("Skills of the buddy leader"));
  player.tap("Cancel");
}

// A cleared deck's page shows the partner's own figures, and a rank beyond the table as the
// highest.
TEST_F(DeckSelect, AClearedDecksPageShowsItsFiguresAndARankPastTheTableAsTheHighest) {
  open();
  scene()->Close();
  const auto cleared = makePtr<proto::PartnerDeckInfo>();
  cleared->userid = 77;
  cleared->dravel_type = DRAVEL_TYPE::THIEF;
  cleared->deck.resize(1);
  cleared->deck.front().fame = 345;
  cleared->hp = 1234;
  cleared->deck_rank = 20;
  bool opened = false;
  scene()->openFinishedCallback += bind(&m_opener, [&opened] { opened = true; });
  scene()->OpenClearDeckView({cleared}, 77, 1);
  player.waitFor([&] { return opened; }, "the cleared deck");
  player.wait(0.5);
  const auto list = SceneObject::findComponent<ui::decksl::DeckDravelList>();
  ASSERT_TRUE(list);
  std::vector<std::string> shown;
  for (const auto& page :
       list->object()->getComponentsInChildren<ui::decksl::DeckDravelListItem>()) {
    if (page->index() != list->item_index()) continue;
    for (const auto& label : page->object()->getComponentsInChildren<Label>())
      shown.push_back(label->text());
    for (const auto& sprite : page->object()->getComponentsInChildren<Sprite>())
      shown.push_back(sprite->spriteName());
  }
  EXPECT_THAT(shown, testing::IsSupersetOf({"345", "1234", "Deck_Rank_13"}));
}

// Cleared decks of several players open on the commander that the player last chose, and on the
// base commander that the alchemist's decks left behind when those were chosen last.
TEST_F(DeckSelect, ClearedDecksOfManyPlayersOpenOnTheBaseCommanderLastChosen) {
  open();
  scene()->Close();
  const auto cleared = [](int32_t userid, DRAVEL_TYPE type) {
    auto deck = makePtr<proto::PartnerDeckInfo>();
    deck->userid = userid;
    deck->dravel_type = type;
    return deck;
  };
  const std::vector<Ptr<proto::PartnerDeckInfo>> decks = {cleared(77, DRAVEL_TYPE::MERCENARY),
                                                          cleared(78, DRAVEL_TYPE::THIEF)};
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::ALCHEMIST);
  DeckSl::requestSelectDravelType = DRAVEL_TYPE::THIEF;
  bool opened = false;
  scene()->openFinishedCallback += bind(&m_opener, [&opened] { opened = true; });
  scene()->OpenClearDeckView(decks, 0, 1);
  player.waitFor([&] { return opened; }, "the cleared decks");
  EXPECT_EQ(scene()->openType(), OpenType::ClearDeckView);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::THIEF);
  // With no base commander left behind, the first one's decks are shown, not a page of none.
  scene()->Close();
  player.wait(0.5);
  DeckSl::requestSelectDravelType = DRAVEL_TYPE::NULL_;
  opened = false;
  scene()->openFinishedCallback += bind(&m_opener, [&opened] { opened = true; });
  scene()->OpenClearDeckView(decks, 0, 1);
  player.waitFor([&] { return opened; }, "the cleared decks again");
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  EXPECT_TRUE(journeys::showsCommanderFace(DRAVEL_TYPE::MERCENARY));
}

// A partner reply keeps the decks it holds, none too; a reply without a body keeps what was there.
TEST_F(DeckSelect, APartnerReplyKeepsItsDecksEvenNone) {
  open();
  scene()->Close();
  bool opened = false;
  scene()->openFinishedCallback += bind(&m_opener, [&opened] { opened = true; });
  api().onTeamBattleSoloPartnerInfo(nullptr, {});
  player.waitFor([&] { return opened; }, "the partner view without a reply body");
  EXPECT_FALSE(scene()->is_show_partner_deck());
  api().onTeamBattleSoloPartnerInfo(makePtr<proto::TeamBattleSoloPartnerInfoReceiveData>(), {});
  EXPECT_TRUE(scene()->is_show_partner_deck());
  EXPECT_TRUE(scene()->CanGetSelectPartnerDeckInfo());
  api().onTeamBattleSoloPartnerInfo(nullptr, {});
  EXPECT_TRUE(scene()->is_show_partner_deck());
}

// The stamp palette belongs to the deck feature: while decks are locked the button says so.
TEST_F(DeckSelect, TheStampButtonLeadsToThePaletteOnlyOnceDecksAreOpen) {
  open();
  auto& flags = gameMgr().notification_info()->unlock_feature_flag;
  const int64_t open_flags = flags;
  flags &= ~(int64_t{1} << toInt(FEATURE_TYPE::CARD_DECK));
  scene()->Open(OpenType::DeckSelect);
  player.wait(0.5);
  player.tap("Stamps");
  player.sees("This part of the game is still locked.");
  player.screenshot("deck_select_stamps_locked");
  EXPECT_FALSE(sceneMgr().isNowSceneID(SCENE_CHAT_EDIT));
  player.tapScreen();
  const auto chat = SceneObject::findComponent<ui::decksl::DeckSlChatBtn>();
  ASSERT_TRUE(chat);
  const Ref<Button> button = chat->object()->getComponentInChildren<Button>(Search::All);
  const Color locked = button->defaultColor();
  EXPECT_EQ(button->hover, locked);
  EXPECT_EQ(button->pressed, locked);

  // With a team battle manager about, the palette's way back is recorded.
  TeamBtMgr::Instance();
  flags = open_flags;
  scene()->Open(OpenType::DeckSelect);
  player.wait(0.5);
  EXPECT_NE(button->defaultColor(), locked);
  EXPECT_EQ(button->pressed, button->defaultColor());
  player.tap("Stamps");
  waitForScene(SCENE_CHAT_EDIT);
  EXPECT_TRUE(gameMgr()._team_battle_scean_transition_info);
  gameMgr()._team_battle_scean_transition_info = nullptr;
  TeamBtMgr::delete_();
}

// A copy hides the model button while it runs; its end brings the button back only where the
// panel showed it, so a player whose costumes are still locked is not offered them.
TEST_F(DeckSelect, TheEndOfACopyBringsTheModelButtonBackOnlyWithCostumesOpen) {
  open(OpenType::DeckEdit);
  auto& flags = gameMgr().notification_info()->unlock_feature_flag;
  const int64_t costume = int64_t{1} << toInt(FEATURE_TYPE::COSTUME);
  flags &= ~costume;
  scene()->Open(OpenType::DeckEdit);
  player.wait(0.5);
  const Ref<SceneObject> model = scene()->menuUI().modelChangeButton;
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->activeSelf());
  scene()->OnStartCopySelect();
  scene()->OnEndCopySelect(false);
  EXPECT_FALSE(model->activeSelf());

  flags |= costume;
  scene()->OnStartCopySelect();
  EXPECT_FALSE(model->activeSelf());
  scene()->OnEndCopySelect(false);
  EXPECT_TRUE(model->activeSelf());
}

// A deck that the chosen boss refuses is marked, and is not renamed from here.
TEST_F(DeckSelect, ADeckThatTheBossRefusesIsNotRenamed) {
  open();
  const Ref<TeamBtMgr> raids = TeamBtMgr::Instance();
  raids->mp_select_bossid = 900;
  raids->mp_deckLimitShowData = makePtr<proto::DeckLimitShowReceiveData>();
  raids->mp_deckLimitShowData->infos.push_back(
      {.bossid = 900, .decks = {{.dravel_type = DRAVEL_TYPE::MERCENARY, .idx = 0}}});
  scene()->Open(OpenType::DeckSelect);
  player.wait(0.5);
  const auto editing = [] {
    for (const auto& input : SceneObject::findComponents<TextInput>())
      if (input->object()->activeInHierarchy()) return true;
    return false;
  };
  player.tap("m_deck_name_edit_btn");
  player.wait(0.2);
  EXPECT_FALSE(editing());

  raids->clearDeckLimitInfo();
  scene()->Open(OpenType::DeckSelect);
  player.wait(0.5);
  player.tap("m_deck_name_edit_btn");
  player.wait(0.2);
  EXPECT_TRUE(editing());
}

// The buddies of a deck that the boss refuses are dimmed, and a page that shows a deck that fits
// again gives them their colours back.
TEST_F(DeckSelect, BuddiesDimmedForTheBossLimitAreLitAgainOnceTheDeckFits) {
  open();
  const Ref<TeamBtMgr> raids = TeamBtMgr::Instance();
  raids->mp_select_bossid = 900;
  const auto limits = makePtr<proto::DeckLimitShowReceiveData>();
  limits->infos.push_back(
      {.bossid = 900, .decks = {{.dravel_type = DRAVEL_TYPE::MERCENARY, .idx = 0}}});
  raids->mp_deckLimitShowData = limits;
  while (scene()->display() != DISPLAY::Buddy) player.tap("dispSwitchBtn");
  player.wait(0.5);
  const auto leaderTint = [] {
    for (const auto& icon : SceneObject::findComponents<ui::common::BuddyIcon10_01>()) {
      if (!icon->object()->activeInHierarchy()) continue;
      const auto tint = icon->object()->getComponentInChildren<WidgetChildColorChange>(Search::All);
      if (tint) return tint->color;
    }
    return Color{0, 0, 0, 0};
  };
  ASSERT_NE(leaderTint(), kWhite);
  raids->clearDeckLimitInfo();
  scene()->UpdateDisplay();
  player.wait(0.2);
  EXPECT_EQ(leaderTint(), kWhite);
  raids->mp_deckLimitShowData = limits;
  scene()->UpdateDisplay();
  player.wait(0.2);
  EXPECT_NE(leaderTint(), kWhite);
}

// A name half typed outlives a tap elsewhere: the field keeps it, and the submit sends it.
TEST_F(DeckSelect, ARenameOutlivesALostFocusAndIsSentAtTheSubmit) {
  open();
  player.tap("m_deck_name_edit_btn");
  player.type(std::string(6, '\b') + "Rear");
  player.tapScreen();
  player.wait(0.2);
  const auto field = SceneObject::findComponent<TextInput>();
  ASSERT_TRUE(field);
  EXPECT_FALSE(field->selected());
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("CardDeckNameSet")));
  player.tap(field->object());
  player.type("guard\n");
  player.waitFor([] { return !cardMgr().is_busy(); }, "the rename");
  player.sees("Rearguard");
  EXPECT_EQ(server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0)->name, "Rearguard");
}

// A name typed and submitted in one frame is the one typed, though the page has not followed the
// field's last keys yet.
TEST_F(DeckSelect, ANameTypedAndSubmittedInOneFrameIsSent) {
  open();
  player.tap("m_deck_name_edit_btn");
  player.wait(0.1);
  player.type(std::string(20, '\b') + "Vanguard\n");
  player.waitFor([] { return !cardMgr().is_busy(); }, "the rename");
  player.sees("Vanguard");
  EXPECT_EQ(server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0)->name, "Vanguard");
}

// A rename answered after the page's names were taken away, or after the scene went, stores the
// name without writing past the names or drawing for a scene that is not there.
TEST_F(DeckSelect, ARenameAnsweredAfterTheNamesOrTheSceneWentIsStillStored) {
  using ui::decksl::DeckListItem;
  open();
  const auto rename = [this](const std::string& name) {
    player.tap("m_deck_name_edit_btn");
    player.wait(0.1);
    player.type(std::string(20, '\b') + name + "\n");
  };
  rename("Vanguard");
  ASSERT_TRUE(cardMgr().is_busy());
  DeckListItem::nowDeckNameInfos.clear();
  DeckListItem::nowDeckNameInfos.shrink_to_fit();
  player.waitFor([] { return !cardMgr().is_busy(); }, "the rename");
  EXPECT_EQ(server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0)->name, "Vanguard");

  rename("Rearguard");
  ASSERT_TRUE(cardMgr().is_busy());
  const Ref<DeckListItem> page = SceneObject::findComponent<DeckListItem>();
  destroyNow(Ref<Component>(scene()));
  ASSERT_FALSE(scene());
  player.waitFor([] { return !cardMgr().is_busy(); }, "the rename");
  EXPECT_EQ(server.state<sandbox::Collection>().deck(DRAVEL_TYPE::MERCENARY, 0)->name, "Rearguard");
  EXPECT_TRUE(page);
}

// A chalice sphere's passive skill stands below its skill, in a block of its own.
TEST_F(DeckSelect, AChalicesPassiveSkillStandsBelowItsSkill) {
  open();
  const auto deck = makePtr<proto::PartnerDeckInfo>();
  deck->name = "Travelling cups";
  deck->sphrs = {{.sphrid = 40001001, .lv = 1}, {.sphrid = 40011001, .lv = 1}};
  scene()->OpenSphereWindowView(deck);
  player.sees("Healing rises by 4%.");
  player.wait(0.6);
  player.screenshot("deck_select_chalice_spheres");
  player.sees("Raises the attack of all allies by 200 for 3 turns.");
  player.sees("Restores 200 HP to all allies for 3 turns.");
  player.sees("Healing rises by 4%.");
}

// A sphere's and a buddy's skill texts take their numbers from the rules bridge that the scene
// starts, as the card rows do; without a bridge they stand as written.
TEST_F(DeckSelect, SphereAndBuddyRowsFillTheirTextsThroughTheRulesBridge) {
  using ui::decksl::BuddySkillListItem;
  using ui::decksl::DeckSlSphereWindowItem;
  open(OpenType::DeckEdit);
  const auto deck = makePtr<proto::PartnerDeckInfo>();
  deck->sphrs = {{.sphrid = 40001001, .lv = 1}};
  scene()->OpenSphereWindowView(deck);
  player.sees("Raises the attack of all allies by 200 for 3 turns.");
  const auto spheres = shownRows<DeckSlSphereWindowItem>();
  ASSERT_FALSE(spheres.empty());
  player.back();
  player.wait(0.6);
  scene()->OpenBuddySkillListWindow({cardMgr().cardshow_data().buddys().front()},
                                    DRAVEL_TYPE::MERCENARY, "Starter",
                                    ui::decksl::BuddySkillListWindow::MODE::BURST);
  player.wait(0.6);
  const auto buddies = shownRows<BuddySkillListItem>();
  ASSERT_FALSE(buddies.empty());
  const Label& passive = *buddies.front()->_skillGrp().explanLbl;
  const std::string filled = passive.text();
  const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
  ASSERT_TRUE(rules);
  rules->release();
  ASSERT_TRUE(buddies.front()->updateItem());
  EXPECT_NE(passive.text(), filled);
  ASSERT_TRUE(spheres.front()->updateItem());
  const auto labels = spheres.front()->object()->getComponentsInChildren<Label>(Search::All);
  EXPECT_TRUE(std::ranges::any_of(labels, [](const Ref<Label>& label) {
    return label->text().find('{') != std::string::npos;
  }));
}

// Filling one sphere slot: each row makes its own icon, a touch on a row puts its sphere in the
// slot, and the back key runs the close action as the close button does.
TEST_F(DeckSelect, TheSphereSlotEditorClosesWithItsActionOnTheBackKey) {
  open();
  const auto deck = scene()->GetDeckInfoProxy(DRAVEL_TYPE::MERCENARY, 0);
  ASSERT_TRUE(deck);
  const int64_t equipped = deck->sphr_uniqid.front();
  int32_t closed = 0;
  scene()->OpenSphereWindowEdit(deck, 0, bind(&m_opener, [&closed] { ++closed; }));
  player.waitFor(
      [] {
        const auto window = SceneObject::findComponent<ui::decksl::DeckSlSphereWindow>();
        return window && window->isOpen();
      },
      "the sphere window");
  player.wait(0.6);
  const auto rows = SceneObject::findComponents<ui::decksl::DeckSlSphereWindowItem>();
  Ref<ui::common::Sphere20_00> first;
  for (const auto& row : rows) {
    if (!row->object()->activeInHierarchy()) continue;
    const auto icons = row->object()->getComponentsInChildren<ui::common::Sphere20_00>(Search::All);
    ASSERT_EQ(icons.size(), 1u);
    if (row->_index() == 0) first = icons.front();
  }
  ASSERT_TRUE(first);
  // The equipped sphere is the first row; touching its icon takes it out.
  player.tap(first);
  EXPECT_EQ(deck->sphr_uniqid.front(), 0);
  // Opened again for another slot while open, the window runs the first close action and keeps
  // the new one for its own close.
  int32_t closed_again = 0;
  SceneObject::findComponent<ui::decksl::DeckSlSphereWindow>()->openEdit(
      deck, 1, bind(&m_opener, [&closed_again] { ++closed_again; }));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(closed_again, 0);
  player.waitFor(
      [] {
        const auto window = SceneObject::findComponent<ui::decksl::DeckSlSphereWindow>();
        return window && window->isOpen();
      },
      "the sphere window again");
  player.wait(0.6);
  player.back();
  player.doesNotSee("Spheres of the deck");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(closed_again, 1);
  deck->sphr_uniqid.front() = equipped;
}

// Asked twice while the box is still on its way, the sphere window waits once and fills once.
TEST_F(DeckSelect, TheSphereWindowAskedTwiceWhileTheBoxLoadsWaitsOnce) {
  open();
  const auto deck = makePtr<proto::PartnerDeckInfo>();
  deck->name = "Travelling cups";
  deck->sphrs = {{.sphrid = 40001001, .lv = 1}, {.sphrid = 40011001, .lv = 1}};
  scene()->OpenSphereWindowView(deck);
  player.sees("Healing rises by 4%.");
  player.tap("CloseButton");
  player.doesNotSee("Healing rises by 4%.");
  const auto window = SceneObject::findComponent<ui::decksl::DeckSlSphereWindow>();
  ASSERT_TRUE(window);

  cardMgr().CardShowSend({.is_send_sphr_show = true});
  ASSERT_TRUE(cardMgr().is_busy());
  const size_t waiting = cardMgr().notify_show_recv.size();
  window->openView(deck);
  window->openView(deck);
  EXPECT_EQ(cardMgr().notify_show_recv.size(), waiting + 1);
  player.waitFor([] { return !cardMgr().is_busy(); }, "the box");
  player.sees("Healing rises by 4%.");
}

// A card request that loads no box, such as a rename, holds the sphere window only until it is
// answered.
TEST_F(DeckSelect, TheSphereWindowAskedDuringARenameOpensOnceItIsAnswered) {
  open();
  const auto deck = makePtr<proto::PartnerDeckInfo>();
  deck->name = "Travelling cups";
  deck->sphrs = {{.sphrid = 40001001, .lv = 1}};
  scene()->OpenSphereWindowView(deck);
  player.sees("Raises the attack of all allies by 200 for 3 turns.");
  player.tap("CloseButton");
  player.doesNotSee("Raises the attack of all allies by 200 for 3 turns.");
  const auto window = SceneObject::findComponent<ui::decksl::DeckSlSphereWindow>();
  ASSERT_TRUE(window);

  cardMgr().CardDeckNameSetSend(DRAVEL_TYPE::MERCENARY, 0, "Renamed");
  ASSERT_TRUE(cardMgr().is_busy());
  window->openView(deck);
  player.waitFor([] { return !cardMgr().is_busy(); }, "the rename");
  player.sees("Raises the attack of all allies by 200 for 3 turns.");
  player.tap("CloseButton");
  player.doesNotSee("Raises the attack of all allies by 200 for 3 turns.");

  // A refused box load, or a request that the transport gives up, leaves it shut.
  server.inject("CardShow2", sandbox::Fault::refusal(SV_ERR{-1}));
  cardMgr().CardShowSend({});
  window->openView(deck);
  player.waitFor([] { return !cardMgr().is_busy(); }, "the refused box");
  player.wait(0.3);
  EXPECT_FALSE(window->object()->activeSelf());

  server.inject("CardDeckNameSet", sandbox::Fault::cut());
  cardMgr().CardDeckNameSetSend(DRAVEL_TYPE::MERCENARY, 0, "Renamed again");
  window->openView(deck);
  player.waitFor([] { return !cardMgr().is_busy(); }, "the lost rename");
  player.wait(0.3);
  EXPECT_FALSE(window->object()->activeSelf());

  // A slot editor that stays shut so still runs its close action, once.
  const auto own = scene()->GetDeckInfoProxy(DRAVEL_TYPE::MERCENARY, 0);
  ASSERT_TRUE(own);
  int32_t closed = 0;
  server.inject("CardShow2", sandbox::Fault::refusal(SV_ERR{-1}));
  cardMgr().CardShowSend({});
  window->openEdit(own, 0, bind(&m_opener, [&closed] { ++closed; }));
  player.waitFor([] { return !cardMgr().is_busy(); }, "the refused box");
  player.wait(0.3);
  EXPECT_FALSE(window->object()->activeSelf());
  EXPECT_EQ(closed, 1);
  server.inject("CardDeckNameSet", sandbox::Fault::cut());
  cardMgr().CardDeckNameSetSend(DRAVEL_TYPE::MERCENARY, 0, "Renamed once more");
  window->openEdit(own, 0, bind(&m_opener, [&closed] { ++closed; }));
  player.waitFor([] { return !cardMgr().is_busy(); }, "the lost rename");
  player.wait(0.3);
  EXPECT_FALSE(window->object()->activeSelf());
  EXPECT_EQ(closed, 2);
}

// A refusal of a partner's decks that leads home has the dialog of the way home alone.
TEST_F(DeckSelect, ARefusedPartnersDecksThatLeadHomeAreToldOnce) {
  constexpr int32_t kToHome = 2;
  open();
  server.inject("TeamBattleSoloPartnerRentalDeck",
                sandbox::Fault::refusal(SV_ERR::GENERIC, "That partner has gone.", kToHome));
  scene()->OpenDeckView(9001, -1);
  player.sees("That partner has gone.");
  player.wait(0.5);
  EXPECT_NE(scene()->openType(), OpenType::DeckView);
  EXPECT_EQ(Global::getUIRoot()->getComponentsInChildren<ui::cmn::CmnWindow01>(Search::All).size(),
            1u);
  player.tapScreen();
  player.wait(1);
  player.doesNotSee("That partner has gone.");
}

// A partner's decks, or a partner's rental decks, answered with a positive code carry a blank
// record: the player is told, and no view opens on decks that are not there.
struct PartnerDecksAsk {
  const char* api;
  void (*ask)(DeckSl&);
};

class PartnerDecksRefused : public DeckSelect,
                            public testing::WithParamInterface<PartnerDecksAsk> {};

TEST_P(PartnerDecksRefused, WithAPositiveCodeTheyAreToldNotShown) {
  open();
  server.inject(GetParam().api, sandbox::Fault::refusal(SV_ERR{2}, "Not now."));
  GetParam().ask(*scene());
  player.sees("Not now.");
  player.wait(0.5);
  EXPECT_NE(scene()->openType(), OpenType::DeckView);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, PartnerDecksRefused,
    testing::Values(PartnerDecksAsk{"TeamBattleSoloPartnerInfo",
                                    [](DeckSl& scene) { scene.ShowPartnerDeckInfoSend(); }},
                    PartnerDecksAsk{"TeamBattleSoloPartnerRentalDeck",
                                    [](DeckSl& scene) { scene.OpenDeckView(9001, -1); }}),
    [](const auto& info) { return std::string(info.param.api); });

}  // namespace
