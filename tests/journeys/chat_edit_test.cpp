#include "home/chat/chat_select.h"

#include "home/chat/chat_stamp_mgr.h"
#include "sandbox/server/server.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"

namespace {

class ChatEditJourney : public AppTest {
 protected:
  void openDecks() {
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

  void openPalette() {
    player.tap("Stamps");
    waitForScene(SCENE_CHAT_EDIT);
    player.waitFor([] { return ChatSelect::Instance() && ChatSelect::Instance()->_is_open(); },
                   "the palette");
    player.wait(0.5);
  }

  static std::vector<int32_t> palette() {
    std::vector<int32_t> ids;
    for (const auto& stamp : ChatStampMgr::Instance()->CloneMyFavoriteArray())
      ids.push_back(stamp ? stamp->id : 0);
    return ids;
  }
  static Ref<ChatSelect> screen() { return ChatSelect::Instance(); }
};

TEST_F(ChatEditJourney, TwelveChosenStampsAreSavedAndKept) {
  openDecks();
  openPalette();
  // A new player has four stamps at hand; they come first, with their slot numbers.
  EXPECT_EQ(screen()->_remaining_num(), 8);
  player.sees("Leave it to me");
  player.screenshot("chat_edit_start");

  player.hold(Target("ListItem").nth(5), 0.6);
  player.wait(0.3);
  player.screenshot("chat_edit_preview");

  for (int32_t i = 4; i < 12; ++i) player.tap(Target("ListItem").nth(i));
  EXPECT_EQ(screen()->_remaining_num(), 0);
  // Once the palette is full, the rest cannot be chosen.
  player.tap(Target("ListItem").nth(12));
  EXPECT_EQ(screen()->_remaining_num(), 0);
  player.wait(0.5);
  player.screenshot("chat_edit_full");
  const std::vector<int32_t> chosen = [] {
    std::vector<int32_t> ids;
    for (const auto& info : screen()->edit_stamp_deck()) ids.push_back(info->csv_data->id);
    return ids;
  }();

  player.tap("Save");
  waitForScene(SCENE_DECK);
  EXPECT_EQ(palette(), chosen);

  openPalette();
  EXPECT_EQ(screen()->_remaining_num(), 0);
  EXPECT_EQ(palette(), chosen);
}

TEST_F(ChatEditJourney, LeavingWithoutSavingKeepsThePalette) {
  openDecks();
  openPalette();
  const std::vector<int32_t> before = palette();
  player.tap(Target("ListItem").nth(0));
  EXPECT_EQ(screen()->_remaining_num(), 9);
  player.back();
  waitForScene(SCENE_DECK);
  openPalette();
  EXPECT_EQ(palette(), before);
  EXPECT_EQ(screen()->_remaining_num(), 8);
}

// A palette that could not be read is not waited for: the screen opens empty, with twelve slots.
TEST_F(ChatEditJourney, AFailedListLeavesNothingWaitingAndTwelveEmptySlots) {
  server.inject("StampShow", Fault::refusal(SV_ERR::GENERIC, "The stamps are away."));
  openDecks();
  player.tap("Stamps");
  player.sees("The stamps are away.");
  player.wait(0.5);
  player.tapScreen();
  player.waitFor([] { return ChatSelect::Instance() && ChatSelect::Instance()->_is_open(); },
                 "the palette");
  EXPECT_FALSE(ChatStampMgr::Instance()->isBusy());
  EXPECT_EQ(ChatStampMgr::Instance()->CloneMyFavoriteArray().size(), 12u);
  EXPECT_EQ(screen()->_remaining_num(), 12);
}

// Screens that start together each hear of the list, whichever reply answers them.
TEST_F(ChatEditJourney, TwoAskersOfTheStampsAreBothAnswered) {
  launchInto(SCENE_HOME);
  int32_t answered = 0;
  ChatStampMgr::Instance()->stampShowSend([&] { ++answered; });
  ChatStampMgr::Instance()->stampShowSend([&] { ++answered; });
  player.waitFor([&] { return answered == 2 && !ChatStampMgr::Instance()->isBusy(); },
                 "both askers");
  player.wait(0.5);
  EXPECT_EQ(answered, 2);
}

TEST_F(ChatEditJourney, AShortPaletteFromTheServerStandsForTwelveSlots) {
  server.inject("StampShow",
                Fault::body(R"({"stampids":[10001,10002],"deck":{"stampids":[10002]}})"));
  openDecks();
  openPalette();
  const std::vector<int32_t> ids = palette();
  ASSERT_EQ(ids.size(), 12u);
  EXPECT_EQ(ids.front(), 10002);
  EXPECT_EQ(screen()->_remaining_num(), 11);
}

}  // namespace

namespace {

// The palette is also opened from the deck select that a battle's entry shows; its way back leads
// to that deck select, open, whether the palette was left or saved. The arena is reached from a
// raid's deck select by the menu, so that the raid's manager is still about.
TEST_F(ChatEditJourney, FromABattlesDeckSelectTheWayBackLeadsToThatDeckSelect) {
  launchInto(SCENE_HOME);
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(~0);
  const auto paletteAndBack = [&](SCENE_ID host) {
    for (const bool is_saved : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, {}", scene::nameOf(host), is_saved ? "saved" : "left"));
      player.sees("Choose a Deck");
      player.wait(1);
      openPalette();
      if (is_saved) {
        player.tap(Target("ListItem").nth(5));
        player.tap("Save");
      } else {
        player.back();
      }
      waitForScene(host);
      player.sees("Choose a Deck");
      player.sees("Use deck");
    }
  };
  sceneMgr().setNextSceneID(SCENE_TEAM_START_ONE);
  waitForScene(SCENE_TEAM_START_ONE);
  player.tap("Mirefen Gate");
  player.tap("Normal");
  player.tap("Entry");
  paletteAndBack(SCENE_TEAM_START_ONE);

  for (const char* button : {"Menu", "Menu_Battle", "Menu_Contests", "Menu_Duel"}) {
    player.tap(button);
    player.wait(0.4);
  }
  waitForScene(SCENE_PVP_START_NPC);
  paletteAndBack(SCENE_PVP_START_NPC);
  player.screenshot("chat_edit_back_to_deck_select");
}

}  // namespace
