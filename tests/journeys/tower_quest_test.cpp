/*
 * Drives the tower quest's pages through taps and visible texts, then checks the managers and
 * pages behind them. Three fixtures reach the tower differently: one starts at home with the
 * tutorial still to play, one writes a tower progress into the sandbox server before entering, and
 * one stops at home so that a test can prepare a reply or a field first. The page is filled on
 * entry from the server's reply, so edits and injected faults have to be in place before the scene
 * changes. The last test joins these pages to a whole battle, from the deck select to the rank-up.
 */
#include "app/session/game_mgr.h"
#include "decks/select/deck_sl.h"
#include "quest/tower/tower_quest_entry.h"
#include "quest/tower/tower_quest_mgr.h"
#include "quest/tower/tower_quest_ranking.h"
#include "quest/tower/tower_quest_select.h"
#include "raid/manager/team_bt_mgr.h"
#include "sandbox/server/handlers/quest_maps.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"

namespace {

// Most visits come after the tower's tutorial.
void finishTutorial() {
  // The new flag is OR-ed into the current value, so tutorial flags that are already set survive.
  // The fixtures call this after the launch and before the tower's scene opens, which is when the
  // script would start.
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::TOWERQUEST_ENTRY));
}

// This fixture leaves the tutorial flag unset, so the first visit to the tower plays the script
// that the other fixtures skip.
class TowerQuestJourney : public AppTest {
 protected:
  TowerQuestJourney() { launchInto(SCENE_HOME); }
};

TEST_F(TowerQuestJourney, ClimbsFromTheHomeMenuToTheFloorAndItsRanking) {
  player.tap("Tower");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("The tower goes up further than anyone has counted.");
  player.screenshot("tower_tutorial");
  player.tapScreen();
  player.sees("Every floor you clear raises your rank. How high can you climb?");
  player.tapScreen();
  // The script may still be running after its last text is tapped away, so the wait is on the
  // tutorial manager itself before the page underneath is examined.
  player.waitFor([] { return !tutorial::TutorialMgr::Instance()->IsScriptPlaying(); },
                 "the tutorial's end");
  player.sees("Mercury Twins");
  player.sees("Costs 15 BP");
  player.wait(1);
  player.screenshot("tower_challenge");
  // No progress was edited here: floor 5, with Mercury Twins as its boss, is where the sandbox's
  // own starting state puts the player.
  EXPECT_EQ(tower_quest::TowerQuestMgr::getInstance()->selectFloor, 5);
  // Held, a first clear's item tells of itself; crystals need no telling.
  const std::vector<std::string> before = player.visibleTexts();
  player.hold("×7");
  player.wait(0.5);
  // The whole list of texts is compared, so a window with any wording at all would fail this, not
  // just one expected phrase.
  EXPECT_EQ(player.visibleTexts(), before);
  player.hold("×1");
  player.sees("Restores 30 BP.");
  player.back();
  player.doesNotSee("Restores 30 BP.");

  player.tap("Past Floors");
  player.sees("Salt Sentinel");
  player.sees("Cordial Drop");
  player.sees("12");
  player.sees("You may fall 3 times");
  player.wait(1);
  player.screenshot("tower_past_floors");
  // The rank being climbed is no past rank.
  player.tap(Target("Apprentice").nth(0));
  player.sees("Choose One");
  player.wait(0.5);
  player.screenshot("tower_rank_picker");
  player.tap("OK");
  player.doesNotSee("Choose One");
  player.tap("Challenge");
  player.sees("Mercury Twins");

  player.tap("Decks");
  waitForScene(SCENE_DECK);
  // The first visit to these decks is explained.
  player.sees("An alchemist fights alone and calls on summons.");
  // The explanation is tapped until it is gone, so the test does not depend on how many taps that
  // takes.
  while (player.canSee("An alchemist fights alone and calls on summons.")) {
    player.tapScreen();
    player.wait(0.5);
  }
  player.tap("m_back_btn");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("Mercury Twins");

  player.tap("Ranking");
  player.sees("Maelis");
  player.sees("Orrin Vale");
  player.sees("Dauntless Storm Champion");
  player.wait(1);
  player.screenshot("tower_ranking");
  player.tap("Friends");
  player.sees("Tamsin");
  player.doesNotSee("Maelis");
  player.tap("Back");
  player.sees("Mercury Twins");
  player.tap("Back");
  waitForScene(SCENE_HOME);
  // Both managers belong to the visit: once home is reached, neither instance may be left over.
  EXPECT_FALSE(tower_quest::TowerQuestMgr::getInstance());
  EXPECT_FALSE(TeamBtMgr::getInstance());
}

}  // namespace

namespace {

class TowerResults : public AppTest {
 protected:
  // The order matters: the launch comes first, then the tutorial flag and the stored progress, and
  // the scene change last, so that the page opens on the given record without a script over it.
  void enterAfter(sandbox::TowerProgress progress) {
    launchInto(SCENE_HOME);
    finishTutorial();
    // The whole record is replaced. Fields that a test does not name take their defaults and not
    // what the sandbox held before.
    server.edit(
        [progress](sandbox::Call& call) { call.state<sandbox::TowerProgress>() = progress; });
    sceneMgr().setNextSceneID(SCENE_TOWER_QUEST_ENTRY);
    waitForScene(SCENE_TOWER_QUEST_ENTRY);
  }
};

TEST_F(TowerResults, ALossStrikesAMarkOnTheFloorThatWasLost) {
  enterAfter({.floor = 4,
              .last_battle_floor = 4,
              .lose_count_now = 2,
              .last_result = sandbox::TowerProgress::LOSS});
  player.sees("Sulphur Drake");
  const auto page = tower_quest::TowerQuestSelect::Instance();
  // The flag is still up while the result is being presented, so it is read before the wait. Three
  // seconds later it has to be down.
  EXPECT_TRUE(page->isFirstOpen);
  player.wait(3);
  player.screenshot("tower_lost");
  EXPECT_FALSE(page->isFirstOpen);
  // Opening the ranking shows that the page takes input again once the presentation is over.
  player.tap("Ranking");
  player.sees("Maelis");
}

// A loss record whose count names no mark (a server's that counted none) shows the marks as they
// stand, and the page goes on.
TEST_F(TowerResults, ALossThatNamesNoMarkPresentsNothing) {
  enterAfter({.floor = 4,
              .last_battle_floor = 4,
              .lose_count_now = 0,
              .last_result = sandbox::TowerProgress::LOSS});
  player.sees("Sulphur Drake");
  player.wait(3);
  EXPECT_FALSE(tower_quest::TowerQuestSelect::Instance()->isFirstOpen);
  player.tap("Ranking");
  player.sees("Maelis");
}

// With every floor cleared the challenge view is the all-clear panel alone: no floor's hint or
// boss is offered beneath it.
TEST_F(TowerResults, AClearedTowerShowsNoFloorUnderItsAllClearPanel) {
  // A cleared tower is recorded as floor 0, nothing left to climb, with the last battle on floor
  // 9.
  enterAfter({.floor = 0, .last_battle_floor = 9, .last_result = sandbox::TowerProgress::WIN});
  player.sees("The spire is conquered");
  player.sees("Every floor is cleared. Replay any of them from Past Floors.");
  player.wait(1.5);
  // This is checked after the wait, when the panel has had time to settle, so a hint that appears
  // late is caught too.
  player.doesNotSee("Floor 9 answers only to an alchemist's deck.");
  player.screenshot("tower_all_clear");
  player.tap("Past Floors");
  player.sees("The Philosopher");
}

// The floor's winners are alchemists: their decks open from the boss's information.
TEST_F(TowerResults, AFloorsWinningDecksAreAlchemistDecks) {
  // A win on floor 3 leaves floor 4 as the one to climb, so the boss, the hint and the winning
  // decks below are all those of floor 4.
  enterAfter({.floor = 4, .last_battle_floor = 3, .last_result = sandbox::TowerProgress::WIN});
  player.sees("Sulphur Drake");
  player.wait(1);
  player.tap(Target("Info").nth(0));
  player.sees("Floor 4 answers only to an alchemist's deck.");
  player.tap("Winning Decks");
  player.sees("Quenna's deck");
  player.wait(0.5);
  player.screenshot("tower_clear_decks");
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::ClearDeckView);
}

TEST_F(TowerResults, ARankUpMovesOnToTheNewFloorInTheSmoke) {
  enterAfter({.floor = 7,
              .last_battle_floor = 6,
              .lose_count_now = 0,
              .last_result = sandbox::TowerProgress::RANK_UP});
  // The page opens on the boss of floor 6, the last one fought, and changes to floor 7's Azoth
  // Wraith during the presentation. Seeing both names in this order proves the move.
  player.sees("Lead Colossus");
  player.wait(1.5);
  player.screenshot("tower_rank_up");
  player.sees("Azoth Wraith");
  player.wait(4);
  EXPECT_FALSE(tower_quest::TowerQuestSelect::Instance()->isFirstOpen);
  EXPECT_EQ(tower_quest::TowerQuestMgr::getInstance()->selectFloor, 7);
}

}  // namespace

namespace {

// Each test starts at home with the tutorial done and nothing asked of the tower yet, which leaves
// room to inject a fault before enter().
class TowerRefusals : public AppTest {
 protected:
  TowerRefusals() {
    launchInto(SCENE_HOME);
    finishTutorial();
  }
  // A test may enter more than once, provided that it has gone back to another scene in between.
  void enter() {
    sceneMgr().setNextSceneID(SCENE_TOWER_QUEST_ENTRY);
    waitForScene(SCENE_TOWER_QUEST_ENTRY);
  }
};

TEST_F(TowerRefusals, AClosedTowerGoesHomeAndAnyOtherRefusalLeavesAnEmptyPage) {
  server.inject("TowerQuestShow", Fault::refusal(SV_ERR::TEAMBATTLE_SOLO_PARTNER_SHOW_EXPIRED,
                                                 "The spire's gate is shut."));
  enter();
  player.sees("The spire's gate is shut.");
  player.tapScreen();
  waitForScene(SCENE_HOME);

  // Home is showing again, so the second entry asks the server anew and meets this refusal instead
  // of the first. Only the code and the text differ, yet this time the tower's scene stays.
  server.inject("TowerQuestShow", Fault::refusal(SV_ERR::GENERIC, "The stairs are being swept."));
  enter();
  player.sees("The stairs are being swept.");
  player.tapScreen();
  player.doesNotSee("The stairs are being swept.");
  // The pause gives a mistaken change of scene time to happen before the status is read.
  player.wait(1);
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::Err);
  EXPECT_FALSE(player.canSee("Challenge"));
  // Nothing loaded, so there is no deck to view: back leaves the tower.
  player.back();
  waitForScene(SCENE_HOME);
}

TEST_F(TowerRefusals, AFullSphereBoxSaysSoAndAFullCardBoxSaysThat) {
  const std::pair<SV_ERR, std::string_view> cases[] = {
      {SV_ERR::SPHR_SIZE_OVER, "Your sphere box is full"},
      {SV_ERR::CARD_SIZE_OVER, "Your card box is full"}};
  for (const auto& [code, text] : cases) {
    // No text is passed with the refusal, so the code alone has to lead to the right message.
    server.inject("TowerQuestShow", Fault::refusal(code));
    enter();
    player.sees(text);
    player.tap("CloseButton");
    player.doesNotSee(text);
    // The test goes home by itself, so that the next case starts from a fresh entry and a new
    // request.
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
  }
}

// Back from a deck edit, the deck select opens again for the floor that was chosen before.
TEST_F(TowerRefusals, BackFromADeckEditTheFloorChosenBeforeOpensItsDeckSelect) {
  // The floor is stored before the scene change because the page takes it up while opening: the 2
  // set here is the selectFloor expected below.
  gameMgr().TowerDeckSelectFloor = 2;
  sceneMgr().setNextSceneID(SCENE_TOWER_QUEST_ENTRY, {.page_id = 2, .page_data = 1});
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  // Reaching the scene is not enough, as the deck select opens within it. The page's status tells
  // when it is there.
  player.waitFor(
      [] {
        return TowerQuestEntry::Instance()->GetStatusTowerQuest() ==
               TowerQuestEntry::TowerQuestStatus::SelectDeck;
      },
      "the deck select");
  player.sees("Partners");
  EXPECT_EQ(tower_quest::TowerQuestMgr::getInstance()->selectFloor, 2);
  // The floors' page remembers that it was showing past floors, so back from the deck select leads
  // to floor 2's Quicksilver Imp and not to the floor being climbed.
  EXPECT_EQ(tower_quest::TowerQuestSelect::Instance()->lastStatusShow,
            tower_quest::TowerQuestSelect::ShowStatus::Past);
  player.back();
  player.sees("Quicksilver Imp");
  // Past floors or the floor being climbed, back from the floors' page leaves the tower.
  player.back();
  waitForScene(SCENE_HOME);
  // The stored floor is cleared so that the choice of floor 2 does not stay behind in the game
  // manager.
  gameMgr().TowerDeckSelectFloor = 0;
}

// A deck is chosen for a floor: asked for one without a floor, the floors' page stays.
TEST_F(TowerRefusals, TheDeckSelectWithoutAFloorLeavesTheFloorsPageShown) {
  enter();
  player.sees("Mercury Twins");
  // The loaded page has already chosen a floor, so it is set to 0, meaning none, only after the
  // boss is on screen.
  tower_quest::TowerQuestMgr::getInstance()->selectFloor = 0;
  TowerQuestEntry::Instance()->OpenPage(TowerQuestEntry::TowerQuestStatus::SelectDeck);
  player.wait(1);
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::SelectQuest);
  player.sees("Mercury Twins");
  player.tap("Ranking");
  player.sees("Maelis");
}

TEST_F(TowerRefusals, ARankingWithoutRowsSaysSo) {
  enter();
  proto::TowerRankingShowReceiveData empty;
  // Only the friends' list has a row. The empty message and the missing switch therefore follow
  // from everyone's list being empty, even though there is a friend to show.
  empty.friend_ranking = {{.rank_number = 1, .name = "Tamsin"}};
  server.inject("TowerRankingShow", Fault::body(toJson(empty)));
  player.tap("Ranking");
  player.sees("Nobody has climbed the spire yet.");
  EXPECT_FALSE(player.canSee("Friends"));
  player.screenshot("tower_ranking_empty");
}

// Left by the back key in the friends' view, the ranking opens again on everyone's, with every row
// filled.
TEST_F(TowerRefusals, TheRankingOpensAgainOnEveryonesAfterTheBackKey) {
  enter();
  player.tap("Ranking");
  player.sees("Maelis");
  // A sprite counts only while its object and all its parents are active, so a switch that is
  // present but hidden is not taken for the shown one. The name ending in 00 goes with everyone's
  // ranking, 01 with the friends'.
  const auto switchShows = [](std::string_view name) {
    return std::ranges::any_of(
        SceneObject::findComponents<Sprite>(), [&](const Ref<Sprite>& sprite) {
          return sprite->spriteName() == name && sprite->object()->activeInHierarchy();
        });
  };
  EXPECT_TRUE(switchShows("SideBtn_RankSwitch_00"));
  player.tap("Friends");
  player.doesNotSee("Maelis");
  EXPECT_TRUE(switchShows("SideBtn_RankSwitch_01"));
  player.wait(1);
  player.screenshot("tower_ranking_friends");
  player.back();
  player.sees("Mercury Twins");
  player.tap("Ranking");
  player.sees("Maelis");
  player.sees("Brevik");
  EXPECT_TRUE(switchShows("SideBtn_RankSwitch_00"));
  // The type is checked beside the sprite, so the page's state and its picture have to agree after
  // reopening.
  EXPECT_EQ(tower_quest::TowerQuestRanking::Instance()->rankingtype,
            tower_quest::TowerQuestRanking::TowerRankingType::All);
}

// The first three places wear marks of their own, the rest share one; from the eleventh on the
// place has no ordinal, and a player without an honor has the name where the honor would be.
TEST_F(TowerRefusals, RankingRowsMarkThePlaces) {
  enter();
  proto::TowerRankingShowReceiveData reply;
  // The places sit on both sides of each boundary: 3 and 4 around the marks of their own, 10 and
  // 11 around the ordinal.
  for (const int32_t place : {1, 3, 4, 10, 11}) {
    // Place 1 becomes user 9101 on floor 11 with a score of 11000, and place 11 becomes user 9111
    // on floor 1 with 1000. Only place 1 gets honors, which the comparison of name positions
    // needs.
    reply.ranking.push_back({.rank_number = place,
                             .userid = 9100 + place,
                             .name = fmt::format("Climber {}", place),
                             .floor = 12 - place,
                             .score = 1000 * (12 - place),
                             .rank_name = "Dauntless Storm Champion",
                             .leader_cardid = 10001001,
                             .leader_card_lv = 20,
                             .deck_honorids = place == 1 ? std::vector<int32_t>{1004, 2004, 3006}
                                                         : std::vector<int32_t>{}});
  }
  server.inject("TowerRankingShow", Fault::body(toJson(reply)));
  player.tap("Ranking");
  player.sees("Climber 1");
  player.wait(1);
  player.screenshot("tower_ranking_marks");
  // Marks are gathered as sets under the climber's name, so neither the order of the rows nor that
  // of their sprites matters.
  std::map<std::string, std::set<std::string>> marks;
  std::map<std::string, float> name_y;
  for (const auto& row : SceneObject::findComponents<tower_quest::RankerListItem>()) {
    const auto labels = row->object()->getComponentsInChildren<Label>();
    const auto name = std::ranges::find_if(
        labels, [](const auto& label) { return label->text().starts_with("Climber"); });
    // A row without a climber's name was not filled from this reply and is left out.
    if (name == labels.end()) continue;
    for (const auto& sprite : row->object()->getComponentsInChildren<Sprite>()) {
      if (sprite->spriteName().starts_with("TowerQRank")) {
        marks[(*name)->text()].insert(sprite->spriteName());
      }
    }
    name_y[(*name)->text()] = (*name)->object()->localPosition().y;
  }
  using Marks = std::set<std::string>;
  // The sets have to match exactly, so an extra mark fails as surely as a missing one.
  EXPECT_EQ(marks["Climber 1"],
            (Marks{"TowerQRank_Head_00", "TowerQRank_Rank_00", "TowerQRank_Ord_00"}));
  EXPECT_EQ(marks["Climber 3"],
            (Marks{"TowerQRank_Head_02", "TowerQRank_Rank_02", "TowerQRank_Ord_02"}));
  EXPECT_EQ(marks["Climber 4"],
            (Marks{"TowerQRank_Head_03", "TowerQRank_Rank_03", "TowerQRank_Ord_03"}));
  EXPECT_EQ(marks["Climber 10"],
            (Marks{"TowerQRank_Head_03", "TowerQRank_Rank_03", "TowerQRank_Ord_03"}));
  // Place 11 keeps the shared head but takes a different rank sprite, 04 in place of 03, and has
  // no ordinal.
  EXPECT_EQ(marks["Climber 11"], (Marks{"TowerQRank_Head_03", "TowerQRank_Rank_04"}));
  // Climber 1 has honors and Climber 4 has none. The difference in local height is thus exactly
  // the shift given to a name that takes the honor's place.
  EXPECT_FLOAT_EQ(name_y["Climber 4"] - name_y["Climber 1"],
                  tower_quest::RankerListItem::NAME_ADJUST);
}

// The rows are kept from one opening to the next: a player without a leader card shows none, not
// the card that the row showed before.
TEST_F(TowerRefusals, ARankerWithoutALeaderCardShowsNone) {
  enter();
  const auto ranking = [](int32_t leader) {
    proto::TowerRankingShowReceiveData reply;
    reply.ranking = {
        {.rank_number = 1, .userid = 9101, .name = "Climber", .leader_cardid = leader}};
    return Fault::body(toJson(reply));
  };
  // Counts the valid card icons over all ranking rows, so a stale card is found in whichever row
  // it remains.
  const auto shownCards = [] {
    int32_t shown = 0;
    for (const auto& row : SceneObject::findComponents<tower_quest::RankerListItem>()) {
      for (const auto& icon : row->object()->getComponentsInChildren<ui::common::CardIcon20_00>()) {
        if (icon->isValid()) ++shown;
      }
    }
    return shown;
  };
  server.inject("TowerRankingShow", ranking(10001001));
  player.tap("Ranking");
  player.sees("Climber");
  EXPECT_EQ(shownCards(), 1);
  player.tap("Back");
  player.sees("Mercury Twins");
  // The ranking was closed without leaving the scene, so the row that showed card 10001001 is used
  // again. The -1 stands for no leader card and has to clear it.
  server.inject("TowerRankingShow", ranking(-1));
  player.tap("Ranking");
  player.sees("Climber");
  player.wait(0.5);
  EXPECT_EQ(shownCards(), 0);
}

}  // namespace

#include "battle/defs/battle_defs.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "engine/io/stored_settings.h"
#include "home/profile/profile.h"
#include "sandbox/server/handlers/rewards.h"

namespace {

// The last floor of a rank, won: the result, then the rank-up back in the tower.
TEST_F(TowerResults, TheLastFloorOfARankWonRaisesTheRank) {
  using Step = battle::BattleDirectionBase::STEP;
  // The player comes first because the edits below change stored state. enterAfter replaces only
  // the tower progress, so the item granted here is still held on entry.
  createUser();
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {.type = REWARD_TYPE::ITEM, .num = 1, .reward_typeid = 1013});
  });
  enterAfter({.floor = 6, .last_battle_floor = 5, .last_result = sandbox::TowerProgress::WIN});
  player.sees("Lead Colossus");
  player.wait(1);
  // The floor's boss, from its hint.
  player.tap(Target("Info").nth(0));
  player.sees("Floor 6 answers only to an alchemist's deck.");
  player.wait(0.5);
  player.screenshot("tower_boss_info");
  player.tap("Entry");
  player.sees("Use deck");
  player.sees("Partners");
  player.wait(0.5);
  player.screenshot("tower_deck");
  player.tap("Partners");
  player.sees("Battle!");
  player.wait(0.5);
  player.screenshot("tower_partners");
  // The starter decks share their cards, so the alchemist climbs alone.
  player.tap("Back");
  player.tap("Use deck");
  // The floor asks a cordial at its door.
  player.sees("Use Items");
  player.screenshot("tower_item_use");
  player.tap("Challenge");
  waitForScene(SCENE_BATTLE);
  // The manager and its direction may not exist yet while the battle loads. NONE is returned until
  // they do, so the step can be polled from the moment the scene changes.
  const auto step = [] {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  };
  player.waitFor([&] { return step() == Step::USER_PHASE_INPUT; }, "the first input");
  player.wait(0.5);
  player.screenshot("tower_battle");
  // The deck select wrote the alchemist's mode, by hand, on its first showing; the battle's button
  // hands the fight to the computer.
  EXPECT_EQ(StoredSettings::getInt(battle::BattleDefs::ALCHEMIST_OPERATE_MODE_NAME, -1),
            toInt(battle::DRAVEL_OPERATE_MODE::ALL_MANUAL));
  player.tap(ui::battle::AutoBtn::getInstance());
  // The computer's fight has no fixed length: it is given up to 300 waits of one second, and the
  // loop ends as soon as the scene changes. The wait for the result scene then reports a battle
  // that did not finish.
  for (int second = 0; second < 300 && sceneMgr().isNowSceneID(SCENE_BATTLE); ++second) {
    player.wait(1);
  }
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("tower_result");
  // The result has a varying number of pages. Each round taps Next if it is visible and the screen
  // otherwise, and the limit of 40 stops a result that never moves on.
  for (int taps = 0; taps < 40 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canSee("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  // As with the prepared rank-up, floor 6's boss is shown first and floor 7's after it, but here
  // the record comes from the battle just won.
  player.sees("Lead Colossus");
  player.wait(1.5);
  player.screenshot("tower_battle_rank_up");
  player.sees("Azoth Wraith");
  player.wait(4);
  EXPECT_EQ(tower_quest::TowerQuestMgr::getInstance()->challengeFloor, 7);
  player.tap("Ranking");
  player.sees("Maelis");
  player.wait(1);
  player.screenshot("tower_ranking_after");
  // A ranked player's row opens their profile, and its back returns to the ranking.
  player.tap("Orrin Vale");
  player.waitFor([] { return profile::Profile::Instance()->is_open(); }, "the profile");
  player.wait(1);
  player.screenshot("tower_ranking_profile");
  player.tap("Back");
  // The profile lies over the ranking, so its closing is awaited before the rows beneath are
  // looked for.
  player.waitFor([] { return !profile::Profile::Instance()->is_open(); }, "the ranking again");
  player.sees("Orrin Vale");
  player.sees("Tower Ranking");
}

}  // namespace
