#include "app/session/game_mgr.h"
#include "collection/album/card_cl.h"
#include "collection/album/card_cl_jump_window.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "gacha/gacha.h"
#include "gacha/lineup/gacha_lists.h"
#include "net/api/proto_gen.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"
#include "support/app_test.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/menu/menu.h"

namespace {

class CardAlbumJourney : public AppTest {
 protected:
  // The slot of a card on the page in view.
  static Ref<ui::cardcl::CardClCardControl> slotOf(int32_t cardid) {
    const Ref<CardCl> album = CardCl::Instance();
    for (const auto& page : SceneObject::findComponents<ui::cardcl::CardClPageListItem>()) {
      if (page->index() != album->page()) continue;
      for (const auto& slot :
           page->object()->getComponentsInChildren<ui::cardcl::CardClCardControl>()) {
        const auto& entry = slot->mp_cardclcardinfo();
        if (entry && entry->cardid == cardid) return slot;
      }
    }
    return nullptr;
  }
  // The slot's message that calls `handler`.
  static Ref<ButtonMessage> messageOf(const Ref<ui::cardcl::CardClCardControl>& slot,
                                      std::string_view handler) {
    for (const auto& message : slot->object()->getComponents<ButtonMessage>()) {
      if (message->functionName == handler) return message;
    }
    return nullptr;
  }
  static std::string switchSprite(const Ref<SceneObject>& button) {
    for (const auto& sprite : button->getComponentsInChildren<Sprite>(Search::All)) {
      if (sprite->object()->name() == "Background") return sprite->spriteName();
    }
    return "";
  }
  void openAlbum() {
    launchInto(SCENE_CARDCL);
    player.waitFor(
        [] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
        "the album");
    player.wait(0.8);
  }
  void give(int32_t coin) {
    server.edit([=](sandbox::Call& call) { call.user()->coin = coin; });
  }
  // The card info window of the first summon's Garrow, from its lineup.
  void holdALineupCard() {
    launchInto(SCENE_GACHA);
    player.tap(Target("Lineup").nth(0));
    player.hold(Target("LineupPrize").nth(0), 0.6);
    player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  }
};

TEST_F(CardAlbumJourney, ALineupCardTellsWhereToGetItAndLeadsThere) {
  createUser();
  give(10);
  holdALineupCard();
  player.tap("CardInfoHowToGetCardBtn");
  player.sees("Where to get it");
  player.sees("You already hold this card.");
  player.sees("Ticket Summon");
  player.wait(0.5);
  player.screenshot("card_how_to_get");
  // A note leads nowhere: it takes no tap, which would close both windows.
  EXPECT_FALSE(player.canTap("You already hold this card."));
  EXPECT_TRUE(player.canTap("Ticket Summon"));
  // Every open window hears the back key: the hint window closes, and the lineup passes the key on
  // to the card's details, which close too, while the lineup stays.
  player.back();
  player.doesNotSee("Where to get it");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  player.sees("Everything that this summon can call. Hold an icon for its details.");
  player.hold(Target("LineupPrize").nth(0), 0.6);
  player.tap("CardInfoHowToGetCardBtn");
  player.sees("Ticket Summon");

  // Inside the summon screen a summon's hint moves the screen to that summon.
  player.tap(Target("Ticket Summon").nth(0));
  player.doesNotSee("Where to get it");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_GACHA));
  // The picker stands on the group of that summon.
  const auto* category = Gacha::Instance()->selectCategoryData();
  ASSERT_TRUE(category);
  const auto lineups = SceneObject::findComponent<ui::gacha::GachaLineupList>();
  ASSERT_TRUE(lineups);
  const auto picker = lineups->getComponentInChildren<ui::common::DynamicPicker>(Search::All);
  ASSERT_TRUE(picker);
  const auto& shown = category->group_data_list.at(picker->item_select_index());
  EXPECT_EQ(shown.gacha_info_list.front()->gacha_name, "Ticket Summon");
}

// More ways than the window holds: the rows, each as tall as its buttons, scroll, and a tap
// reaches the hint under the finger.
TEST_F(CardAlbumJourney, ALongListOfWaysScrollsAndStillLeadsThere) {
  createUser();
  holdALineupCard();
  player.tap("CardInfoHowToGetCardBtn");
  player.sees("Where to get it");
  using namespace ui::cardinfo;
  using enum HOW_TO_GET_CARD_TYPE;
  const auto window = SceneObject::findComponent<CardInfoHowToGetCardWindow>();
  ASSERT_TRUE(window);
  window->addHints({{NORMAL_EVOLUTION, {}, 10045001},
                    {LIMIT_EVOLUTION, {}, 10045001},
                    {TRADE_SHOP, {}, 1, "Card Exchange"},
                    {MISSION, {}, 1, "Daily Missions"}},
                   OPEN_TYPE::SINGLE_OPEN);
  window->fill();
  player.wait(0.5);
  const auto& rows = window->list()->rows();
  ASSERT_EQ(rows.size(), 5u);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FLOAT_EQ(rows[i]->pos().y, rows[i - 1]->pos().y - rows[i - 1]->size().y);
  }
  // The evolution row holds two buttons, 80 apart, and is 80 taller than with one.
  const auto& evolution = rows.at(1)->shownList()->buttons();
  ASSERT_EQ(evolution.size(), 2u);
  EXPECT_FLOAT_EQ(
      evolution[0]->object()->localPosition().y - evolution[1]->object()->localPosition().y, 80);
  EXPECT_TRUE(rows.at(1)->isEvolutionLayoutOn());
  EXPECT_FALSE(rows.at(2)->isEvolutionLayoutOn());
  EXPECT_FLOAT_EQ(rows.at(1)->size().y - rows.at(0)->size().y, 80);
  player.sees("[EX] by evolution");
  player.screenshot("card_how_to_get_long");

  // Each place kind heads its row; a row of no kind of its own, alchemist evolutions here, takes
  // the layout's heading again rather than that of the summons that the row showed before.
  const auto heading = [&](size_t row) {
    return rows.at(row)->shownList()->object()->findDescendant("Band")->getComponent<Sprite>();
  };
  EXPECT_EQ(heading(2)->spriteName(), "CardInfo_PopFont00");
  EXPECT_EQ(heading(3)->spriteName(), "CardInfo_PopFont01");
  EXPECT_EQ(heading(4)->spriteName(), "CardInfo_PopFont03");
  const auto summons = rows.at(2)->shownList();
  summons->SetHowToGetCardInfo({{{ALCHEMIST_EVOLUTION, {}, 10045001}}});
  EXPECT_EQ(heading(2)->spriteName(), "CardInfo_PopFont04");
  window->fill();
  EXPECT_EQ(heading(2)->spriteName(), "CardInfo_PopFont00");

  // A place name that prints 700 wide at its font size is shown at 0.8 of it, which fits.
  const auto& mission = rows.back()->shownList()->buttons().at(0);
  const Ref<SceneObject> place = mission->object()->findDescendant("Place");
  const Vec3 font_scale = place->localScale();
  const float printed = place->getComponent<Label>()->printedWidthOf("Daily Missions");
  const float k = 700 / printed;
  place->set_localScale({font_scale.x * k, font_scale.y * k, font_scale.z});
  mission->SetText("Daily Missions");
  EXPECT_FLOAT_EQ(place->parent()->localScale().x, 0.8f);
  place->set_localScale(font_scale);
  mission->SetText("Daily Missions");
  EXPECT_FLOAT_EQ(place->parent()->localScale().x, 1);

  player.drag("Crystal Summon", {0, 500});
  player.wait(1);
  EXPECT_GT(window->list()->getScrollPos().y, 100);
  player.screenshot("card_how_to_get_scrolled");
  player.tap("Daily Missions");
  player.doesNotSee("Where to get it");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
}

TEST_F(CardAlbumJourney, ACardProfileLeadsToItsPageInTheAlbum) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return CardClMgr::Instance()->card_collection_data().has_value(); },
                 "the album's pages");
  const int32_t page = CardClMgr::Instance()->GetCardCollectionPage(10045001);
  ASSERT_GT(page, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Lineup").nth(0));
  player.hold(Target("LineupPrize").nth(0), 0.6);
  player.tap("CardInfoBtn");
  player.sees(fmt::format("Album page {}", page + 1));
  // The honor that the card brings, and how it is earned.
  player.sees("Friend of Garrow");
  player.sees("Own the card");
  player.wait(0.5);
  player.screenshot("card_profile_album_page");
  player.tap(fmt::format("Album page {}", page + 1));
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  EXPECT_EQ(CardCl::Instance()->page(), page);
}

// Journeys to the album through a group: from a card's profile, and from the album's own filter.
TEST_F(CardAlbumJourney, AGroupShowsOnlyItsCardsInTheAlbumUntilItIsTurnedOff) {
  createUser();
  holdALineupCard();
  player.tap("CardInfoBtn");
  const auto row = CardDataContainer::Instance()->getCardCsvData(10045001);
  ASSERT_TRUE(row);
  const auto groups = row->profile.GetValidGroupIDs();
  ASSERT_FALSE(groups.empty());
  const auto group = CardGroupDataContainer::Instance()->getGroupCsvData(groups.front());
  ASSERT_TRUE(group);
  player.wait(0.5);
  player.screenshot("card_profile_groups");
  player.tap(group->name);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  const auto inGroup = [&](int32_t cardid) {
    const auto card = CardDataContainer::Instance()->getCardCsvData(cardid);
    return card && std::ranges::count(card->profile.GetValidGroupIDs(), group->id) > 0;
  };
  const Ref<CardCl> album = CardCl::Instance();
  for (const auto& entry : album->cardinfo_list()) EXPECT_TRUE(inGroup(entry.cardid));
  const size_t filtered = album->cardinfo_list().size();
  player.wait(0.8);
  player.screenshot("card_album_group");

  player.tap("Groups");
  player.sees("Card Groups");
  player.tap("All Off");
  player.tap("Filter by These");
  player.doesNotSee("Card Groups");
  EXPECT_GT(album->cardinfo_list().size(), filtered);
  EXPECT_TRUE(album->group_ids().empty());
}

TEST_F(CardAlbumJourney, TheMenuOpensTheAlbumWithCollectedCardsInColour) {
  createUser();
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {REWARD_TYPE::CARD, 1, 10045001});
  });
  launchInto(SCENE_HOME);
  player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                 "the menu");
  player.wait(0.5);
  player.tap("Menu_HomeBtn01");
  player.wait(0.4);
  player.tap("Menu_Album");
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  player.wait(0.8);
  player.screenshot("card_album");
  const Ref<CardCl> album = CardCl::Instance();
  const int32_t pages = CardCl::pageCountOf(album->cardinfo_list().size());
  ASSERT_GT(pages, 1);

  // Left from the first page wraps to the last, and right from there back to the first; a second
  // press while the pages still move is ignored.
  player.tap("PageLeft");
  player.tap("PageLeft");
  player.waitFor([&] { return album->page() == pages - 1; }, "the last page");
  player.wait(1);
  EXPECT_EQ(album->page(), pages - 1);
  player.wait(0.2);
  player.screenshot("card_album_last_page");
  player.tap("PageRight");
  player.waitFor([&] { return album->page() == 0; }, "the first page");
  player.wait(1);

  // A swipe that starts on a card turns the page and opens nothing.
  player.drag(Target("m_cardctrls").nth(0), {-500, 0});
  player.waitFor([&] { return album->page() == 1; }, "the second page");
  player.wait(1);
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");

  // The jump window takes a page number, and one outside the album brings back the page shown.
  player.tap("Page");
  player.sees("Go to page");
  player.tap("labelInput");
  player.type("\b3");
  player.tap("OK");
  player.doesNotSee("Go to page");
  EXPECT_EQ(album->page(), 2);
  player.tap("Page");
  player.wait(0.5);
  player.screenshot("card_album_jump");
  player.tap("labelInput");
  player.type("\b0");
  player.tap("OK");
  EXPECT_EQ(album->page(), 2);

  // Collected only leaves the cards that the player has found, and the two counts agree.
  const size_t total = album->cardinfo_list().size();
  const Ref<SceneObject> getonly = ui::cardcl::CardClGetOnlyBtn::Instance()->object();
  EXPECT_TRUE(switchSprite(getonly).ends_with("00"));
  player.tap("Collected");
  EXPECT_TRUE(switchSprite(getonly).ends_with("01"));
  const auto& found = album->cardinfo_list();
  EXPECT_LT(found.size(), total);
  EXPECT_TRUE(std::ranges::all_of(found, [](auto& entry) { return entry.isFound(); }));
  EXPECT_TRUE(std::ranges::any_of(found, [](auto& entry) { return entry.cardid == 10045001; }));
  player.sees(std::to_string(found.size()));
  player.wait(0.5);
  player.screenshot("card_album_collected");
  player.tap("m_cardctrls");
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.tap("CardInfoHowToGetCardBtn");
  player.sees("Where to get it");
  player.tap("CloseButton");
  player.doesNotSee("Where to get it");
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");

  player.tap("Back");
  player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
}

// Each page makes its ten cards once and shows every page it moves to with them. A card held
// while the buttons turn the pages stops the turn where it is; the turn is no swipe of the card,
// which opens when it is let go.
TEST_F(CardAlbumJourney, AHeldCardStopsAButtonsTurnAndStillOpens) {
  createUser();
  launchInto(SCENE_CARDCL);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  player.wait(0.8);
  const Ref<CardCl> album = CardCl::Instance();
  const auto pages = SceneObject::findComponents<ui::cardcl::CardClPageListItem>();
  ASSERT_FALSE(pages.empty());
  std::vector<Ref<ui::common::CardIcon10_00>> made;
  for (const auto& page : pages) {
    ASSERT_EQ(page->cardicons().size(), 10u);
    for (const auto& icon : page->cardicons()) {
      ASSERT_TRUE(icon);
      made.push_back(icon);
    }
  }
  const auto list = SceneObject::findComponent<ui::cardcl::CardClCardList>();
  ASSERT_TRUE(list);

  // The middle card of the first page, pressed and let go where it is while the pages glide.
  const Ref<ui::cardcl::CardClCardControl> slot = slotOf(album->cardinfo_list().at(2).cardid);
  ASSERT_TRUE(slot);
  list->OnRightButton({});
  EXPECT_TRUE(list->is_move_auto());
  player.waitFor([&] { return -list->getScrollPos().x > 40; }, "the turn to begin");
  ASSERT_TRUE(slot->object()->sendMessage("pressCard"));
  // A held slot hears only its release; a let-go one only its next press.
  ASSERT_TRUE(messageOf(slot, "pressCard") && messageOf(slot, "releaseCard"));
  EXPECT_FALSE(messageOf(slot, "pressCard")->enabled());
  EXPECT_TRUE(messageOf(slot, "releaseCard")->enabled());
  player.wait(0.1);
  const Vec3 held = list->getScrollPos();
  EXPECT_FALSE(list->is_move_auto());
  EXPECT_LT(-held.x, list->size().x / 2);
  player.wait(0.3);
  EXPECT_EQ(list->getScrollPos(), held);
  slot->object()->sendMessage("releaseCard");
  EXPECT_TRUE(messageOf(slot, "pressCard")->enabled());
  EXPECT_FALSE(messageOf(slot, "releaseCard")->enabled());
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");

  // The pages' cards are those made at first, whichever pages they show now.
  player.tap("PageLeft");
  player.waitFor([&] { return !list->is_move_auto(); }, "the end of the turn");
  std::vector<Ref<ui::common::CardIcon10_00>> shown;
  for (const auto& page : SceneObject::findComponents<ui::cardcl::CardClPageListItem>()) {
    std::ranges::copy(page->cardicons(), std::back_inserter(shown));
  }
  EXPECT_EQ(shown, made);
}

// A card opened from the album keeps what the window was already to do once open, and then lets
// the touches through again.
TEST_F(CardAlbumJourney, ACardOpenedKeepsTheWindowsOwnOpenEnd) {
  createUser();
  openAlbum();
  const auto info = ui::cardinfo::CardInfoWindow::Instance();
  int32_t heard = 0;
  info->open_end_cb = [&heard] { ++heard; };
  const auto slot = slotOf(CardCl::Instance()->cardinfo_list().at(0).cardid);
  ASSERT_TRUE(slot && slot->CardInfoOpen());
  player.waitFor([&] { return info->isOpenEnd(); }, "the card's information");
  EXPECT_EQ(heard, 1);
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
}

// A trial's group holds the cards that the server admits to it, which the album asks for.
TEST_F(CardAlbumJourney, ATrialGroupShowsTheCardsThatTheTrialAdmits) {
  createUser();
  launchInto(SCENE_CARDCL);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  player.wait(0.8);
  const Ref<CardCl> album = CardCl::Instance();
  const size_t total = album->cardinfo_list().size();
  player.tap("Groups");
  player.sees("Card Groups");
  player.drag("Growth", {-500, 0});
  player.wait(0.5);
  player.tap("Trials");
  player.tap("Novice Trial");
  player.wait(0.3);
  player.screenshot("card_album_trial_filter");
  player.tap("Filter by These");
  player.doesNotSee("Card Groups");
  const auto& shown = album->cardinfo_list();
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), total);
  for (const auto& entry : shown) {
    const auto row = CardDataContainer::Instance()->getCardCsvData(entry.cardid);
    ASSERT_TRUE(row) << entry.cardid;
    EXPECT_LE(row->rarity, toInt(RARITY::RARE)) << entry.cardid;
  }
}

// With a single page a turn has nowhere to go, and the buttons keep working.
TEST_F(CardAlbumJourney, ATurnOfASinglePageEndsAtOnce) {
  createUser();
  launchInto(SCENE_CARDCL);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  const Ref<CardCl> album = CardCl::Instance();
  // The collected cards of a group, at most ten of them.
  album->OnGetOnly();
  int32_t small = 0;
  for (const auto& [place, group] : CardGroupDataContainer::Instance()->group_datacontainer()) {
    album->applyGroupFilter({group->id});
    if (CardCl::pageCountOf(album->cardinfo_list().size()) == 1) {
      small = group->id;
      break;
    }
  }
  ASSERT_NE(small, 0) << "a group of at most ten collected cards";
  const auto list = SceneObject::findComponent<ui::cardcl::CardClCardList>();
  list->OnRightButton({});
  player.wait(0.2);
  EXPECT_FALSE(list->is_move_auto());
  EXPECT_EQ(album->page(), 0);
}

// The entry takes as many digits as the page count has, and only the number of a page.
TEST_F(CardAlbumJourney, TheJumpWindowTakesOnlyAPageOfTheAlbum) {
  createUser();
  launchInto(SCENE_CARDCL);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  player.wait(0.8);
  const int32_t pages = CardCl::pageCountOf(CardCl::Instance()->cardinfo_list().size());
  player.tap("Page");
  player.sees("Go to page");
  const auto window = SceneObject::findComponent<CardClJumpWindow>();
  ASSERT_TRUE(window);
  EXPECT_EQ(SceneObject::findComponent<TextInput>()->maxChars, std::ssize(std::to_string(pages)));
  window->OnSubmitPageNum("2");
  EXPECT_EQ(window->nowPageNum(), 1);
  for (const std::string& entry :
       std::vector<std::string>{"0", "-1", "two", "", std::to_string(pages + 1)}) {
    window->OnSubmitPageNum(entry);
    EXPECT_EQ(window->nowPageNum(), 1) << entry;
  }
  window->OnSubmitPageNum(std::to_string(pages));
  EXPECT_EQ(window->nowPageNum(), pages - 1);
  player.tap("OK");
  player.doesNotSee("Go to page");
  EXPECT_EQ(CardCl::Instance()->page(), pages - 1);

  // A number typed and left without a submit is the one that OK takes.
  player.tap("Page");
  player.sees("Go to page");
  player.tap("labelInput");
  player.type(std::string(3, '\b') + "1");
  player.tap("OK");
  player.doesNotSee("Go to page");
  EXPECT_EQ(CardCl::Instance()->page(), 0);
}

// A mark shows on each side that has more pages, and both marks move in step.
TEST_F(CardAlbumJourney, TheMarksShowWhereMorePagesLie) {
  createUser();
  openAlbum();
  const Ref<CardCl> album = CardCl::Instance();
  Ref<SceneObject> left, right;
  for (const auto& clips : Global::getUIRoot()->getComponentsInChildren<Animation>(Search::All)) {
    if (clips->object()->name() == "SwipeLeft") left = clips->object();
    if (clips->object()->name() == "SwipeRight") right = clips->object();
  }
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());

  album->SetPage(1);
  player.wait(0.1);
  ASSERT_TRUE(left->activeSelf());
  const auto timeOf = [](const Ref<SceneObject>& mark) {
    const Ref<Animation> clips = mark->getComponent<Animation>();
    return clips->state(clips->defaultClip())->time;
  };
  EXPECT_FLOAT_EQ(timeOf(left), timeOf(right));

  album->SetPage(CardCl::pageCountOf(album->cardinfo_list().size()) - 1);
  player.wait(0.1);
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  album->SetPage(0);
  player.wait(0.1);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
}

// Only the parts that are shown slide in: one put away stays away when the album starts again.
TEST_F(CardAlbumJourney, APartPutAwayStaysAwayWhenTheAlbumSlidesIn) {
  createUser();
  openAlbum();
  const Ref<SceneObject> jump = ui::cardcl::CardClPageJumpBtn::Instance()->object();
  const Ref<UI_InOut> part = jump->getComponentInParents<UI_InOut>();
  ASSERT_TRUE(part);
  part->object()->setActive(false);
  CardCl::Instance()->notifyBeginScene();
  player.wait(1);
  EXPECT_FALSE(part->object()->activeSelf());
  EXPECT_TRUE(ui::cardcl::CardClBackHomeBtn::Instance()->object()->activeInHierarchy());
  player.tap("Back");
  player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
}

// Leaving waits for the parts that slide out; with none shown it does not wait at all.
TEST_F(CardAlbumJourney, AnAlbumWithNothingToSlideOutStillGoesHome) {
  createUser();
  launchInto(SCENE_CARDCL);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  player.wait(0.8);
  for (const auto& part : SceneObject::findComponents<UI_InOut>()) part->object()->setActive(false);
  CardCl::Instance()->OnBackHome();
  player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
}

// Inside the album a card's group filters the album in place, and the card's own page is not
// offered, since the player is there already.
TEST_F(CardAlbumJourney, InTheAlbumAGroupOfACardFiltersItInPlace) {
  createUser();
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {REWARD_TYPE::CARD, 1, 10045001});
  });
  launchInto(SCENE_CARDCL);
  player.waitFor([] { return CardCl::Instance() && !CardCl::Instance()->cardinfo_list().empty(); },
                 "the album");
  player.tap("Collected");
  const Ref<CardCl> album = CardCl::Instance();
  const auto& found = album->cardinfo_list();
  const auto at = std::ranges::find(found, 10045001, &proto::CardCollectionCardInfo::cardid);
  album->SetPage(static_cast<int32_t>(at - found.begin()) / 10);
  player.wait(0.2);
  player.tap(slotOf(10045001));
  player.tap("CardInfoBtn");
  const auto row = CardDataContainer::Instance()->getCardCsvData(10045001);
  const auto groups = row->profile.GetValidGroupIDs();
  ASSERT_FALSE(groups.empty());
  const auto group = CardGroupDataContainer::Instance()->getGroupCsvData(groups.front());
  player.sees(group->name);
  player.doesNotSee("In the Album");
  player.wait(0.5);
  player.screenshot("card_profile_in_album");
  player.tap(group->name);
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDCL));
  EXPECT_EQ(album->group_ids(), std::vector<int32_t>{group->id});
  for (const auto& entry : album->cardinfo_list()) {
    const auto card = CardDataContainer::Instance()->getCardCsvData(entry.cardid);
    ASSERT_TRUE(card);
    EXPECT_EQ(std::ranges::count(card->profile.GetValidGroupIDs(), group->id), 1);
  }
}

// Whatever the server asks of a refusal beyond going to the title or home, the album says why and
// goes back home instead of staying blank.
TEST_F(CardAlbumJourney, AnAlbumThatCannotBeFetchedSaysSoAndGoesBackHome) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return CardClMgr::Instance()->card_collection_data().has_value(); },
                 "the album's pages");
  for (const int32_t action : {0, 3}) {
    sandbox::Fault refused = sandbox::Fault::refusal(SV_ERR::GENERIC, "No pages today.", action);
    server.inject("CardCollectionShow", refused);
    sceneMgr().setNextSceneID(SCENE_CARDCL);
    player.sees("No pages today.");
    player.wait(0.5);
    if (action == 0) player.screenshot("card_album_refused");
    player.tapScreen();
    player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
  }
}

// A reply with a positive code brings no pages either: the album says so and goes back home.
TEST_F(CardAlbumJourney, AReplyWithAPositiveCodeIsToldAndLeadsHome) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return CardClMgr::Instance()->card_collection_data().has_value(); },
                 "the album's pages");
  server.inject("CardCollectionShow",
                sandbox::Fault::refusal(static_cast<SV_ERR>(1), "Nothing new.", 0));
  sceneMgr().setNextSceneID(SCENE_CARDCL);
  player.sees("Nothing new.");
  player.wait(0.5);
  player.tapScreen();
  player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
  EXPECT_FALSE(CardClMgr::Instance()->card_collection_data());
}

// A request that the transport gives up is told of in the transport's dialog alone, which leads to
// the title.
TEST_F(CardAlbumJourney, AnAlbumLostOnTheWayIsToldOfOnceAndLeadsToTheTitle) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return CardClMgr::Instance()->card_collection_data().has_value(); },
                 "the album's pages");
  server.inject("CardCollectionShow", sandbox::Fault::cut());
  sceneMgr().setNextSceneID(SCENE_CARDCL);
  std::string failure = proto::networkFailure(proto::NetworkFailure::Error).res_str;
  player.sees(failure);
  player.wait(1);
  EXPECT_FALSE(CardClMgr::Instance()->is_busy());
  // No second dialog waits behind the shown one.
  const Ref<ui::cmn::CmnWindow01> shown = SceneObject::findComponent<ui::cmn::CmnWindow01>();
  ASSERT_TRUE(shown);
  Ref<SceneObject> root = shown->object();
  while (root->parent()) root = root->parent();
  EXPECT_EQ(root->getComponentsInChildren<ui::cmn::CmnWindow01>(Search::All).size(), 1U);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

}  // namespace
