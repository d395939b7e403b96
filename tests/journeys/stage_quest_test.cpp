#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/windows/item_info_window.h"
#include "journeys/room_journey.h"
#include "platform/web/web_mgr.h"
#include "quest/stage/stage_info.h"
#include "quest/stage/stage_mgr.h"
#include "quest/stage/stage_notices.h"
#include "quest/stage/stage_reward_window.h"
#include "quest/stage/stage_sl.h"
#include "quest/stage/stage_st.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/team_sl_pl.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/presents.h"
#include "story/events/npc_event_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "support/foes.h"
#include "ui/parts/menu/menu.h"

namespace {

using testing::AllOf, testing::HasSubstr, testing::StartsWith;

// From the map, past the notice of the stage already cleared, to the second stage's page.
void openTheWardensStage(Player& player) {
  player.sees("Stage Cleared");
  player.tap("OK");
  player.wait(2);
  player.tap("Stage102");
  player.sees("Ash Warden");
  player.wait(0.5);
}

// The map that a stage's won battle leads back to tells of the warden's fall; the second stage's
// boss is down, with the points that it paid.
void expectTheWardenFallen(Player& player, const std::string& screenshot) {
  player.sees("Ash Warden has fallen.");
  player.wait(0.5);
  player.screenshot(screenshot);
  player.tap("OK");
}

void expectTheSecondStagesBossDown() {
  const Ref<StageMgr> stage = StageMgr::getInstance();
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->_stage_list().at(1)._raid_boss().hp_rate, 0);
  EXPECT_EQ(stage->_stage_list().at(1)._raid_boss().point, 850);
}

class StageQuestJourney : public AppTest {
 protected:
  StageQuestJourney() {
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
    server.edit([](sandbox::Call& call) { call.state<sandbox::PresentBox>() = {}; });
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP,
                                                          TUTORIAL_FLAG::STAGE_QUEST_DETAIL));
  }

  // The sandbox keeps solo quests locked until their stage select has a screen, so this is as if
  // the next reply had unlocked them.
  static void unlockSoloQuests() {
    auto info = makePtr<proto::HomeNotificationInfo>(*gameMgr().notification_info());
    info->unlock_feature_flag |= int64_t{1} << toInt(FEATURE_TYPE::TEAMBATTLE_SOLO);
    gameMgr().setNotificationInfo(info);
  }

  void openMap() {
    unlockSoloQuests();
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT,
                                                          TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT));
    player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                   "the menu");
    player.wait(0.5);
    for (const char* button : {"Menu_Battle", "Menu_Quest", "Menu_Solo"}) {
      player.tap(button);
      player.wait(0.4);
    }
    // The area is a group of the solo raids' list.
    waitForScene(SCENE_TEAM_START_ONE);
    player.tap("Ember Marches");
    waitForScene(SCENE_STAGE_START);
  }
};

TEST_F(StageQuestJourney, TellsOfTheFallenStageThenShowsAStagesBossAndRewards) {
  openMap();
  player.sees("Stage Cleared");
  player.sees("Cinder Hound has fallen.");
  player.screenshot("stage_notice");
  player.tap("OK");
  player.wait(2);
  player.sees("Area Info");
  player.screenshot("stage_map");
  const Ref<StageMgr> stage = StageMgr::getInstance();
  EXPECT_EQ(stage->_stage_list().size(), 5u);
  EXPECT_TRUE(stage->_show_data->new_clear_stage.empty());

  player.tap("Area Info");
  player.wait(1);
  EXPECT_TRUE(browser.is_shown);
  EXPECT_THAT(browser.url, HasSubstr("web/ashen_marches.html"));
  browser.say("vexin:close");
  player.waitFor([] { return !webMgr().is_open(); }, "the page to close");

  // A locked stage cannot be chosen.
  player.tap("Stage104");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_SELECT);

  player.tap("Stage102");
  player.sees("Ash Warden");
  player.sees("HP 64%");
  player.sees("EXP Up");
  player.sees("Gold Up");
  player.sees("Hard");
  player.sees("Normal");
  player.wait(1);
  player.screenshot("stage_info");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_INFO);

  player.tap(Target("Rewards").nth(1));
  player.sees("Point Rewards");
  player.sees("300 pt");
  player.wait(0.5);
  player.screenshot("stage_point_rewards");
  {
    // A tap on a reward does nothing; holding it shows its details, and back closes those alone.
    const auto itemWindowOpen = [] {
      return std::ranges::any_of(SceneObject::findComponents<GachaLineupItemInfoWindow>(),
                                 [](const auto& window) { return window->isOpen(); });
    };
    const auto rows = SceneObject::findComponents<StageInfoRewardWindowListItem>();
    const auto goal = std::ranges::find_if(rows, [](const auto& row) {
      return row->object()->activeInHierarchy() && row->_reward_info(1).has_value();
    });
    ASSERT_NE(goal, rows.end());
    const auto slots =
        (*goal)->object()->getComponentsInChildren<ui::decksl::DeckListItemTouchControl>();
    ASSERT_GE(slots.size(), 2u);
    player.tap(slots[0]->object());
    player.wait(0.5);
    EXPECT_FALSE(itemWindowOpen());
    player.hold(slots[0]->object());
    player.waitFor(itemWindowOpen, "the reward's details");
    player.wait(0.5);
    player.screenshot("stage_reward_details");
    player.back();
    player.waitFor([&] { return !itemWindowOpen(); }, "the details to close");
    player.sees("Point Rewards");
  }
  player.tap("Close");
  player.doesNotSee("Given as your points against the boss grow.");

  // A new boss shows its information once before the first battle against it.
  StoredSettings::remove("1021");
  const auto page = [] { return StageSt::Instance()->page(); };
  player.tap("Hard");
  player.sees("Drops");
  player.sees("Today's Victors");
  player.wait(0.5);
  player.screenshot("stage_boss_info");
  EXPECT_EQ(page(), StageSt::PAGE_STAGE_INFO);
  EXPECT_TRUE(StoredSettings::has("1021"));
  player.tap("Entry");
  player.waitFor([&] { return page() == StageSt::PAGE_STAGE_DECK; }, "the deck page");
  player.sees("Choose a Deck");
  player.back();
  player.sees("Ash Warden");

  gameMgr().user_info()->bp = 5;
  player.tap("Hard");
  player.sees("Recover BP");
  player.wait(0.5);
  player.screenshot("stage_bp_short");
  EXPECT_EQ(page(), StageSt::PAGE_STAGE_INFO);
  player.tap("Close");
  player.doesNotSee("Recover BP");
  gameMgr().user_info()->bp = 30;

  player.tap("Back");
  player.sees("Area Info");
  player.tap("Back");
  waitForScene(SCENE_TEAM_START_ONE);
  EXPECT_FALSE(StageMgr::getInstance());
}

// A difficulty's information button shows that boss, whose winning decks open as a page.
TEST_F(StageQuestJourney, ADifficultysInformationOpensItsWinningDecks) {
  openMap();
  openTheWardensStage(player);
  player.tap(Target("Boss").nth(0));
  player.sees("Winning Decks");
  const Ref<StageMgr> stage = StageMgr::getInstance();
  const auto& chosen = TeamBtMgr::Instance()->mp_select_boss_info;
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->bossid, stage->_select_boss.bossid);
  player.tap("Winning Decks");
  player.sees("Partner's Deck");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_CLEAR_DECK_VIEW);
  EXPECT_EQ(server.lastJson("TeamBattleClearDeckShow"),
            fmt::format(R"({{"bossid":{}}})", stage->_select_boss.bossid));
  player.tap("Back");
  player.sees("Ash Warden");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_INFO);

  player.tap(Target("Boss").nth(0));
  player.tap("Today's Victors");
  player.sees("Maelis");
  player.wait(0.5);
  player.screenshot("stage_defeat_ranking");
  // A victor's deck is a page of its own; back on the boss's page the victors show again.
  player.tap(Target("Deck").nth(0));
  player.waitFor(
      [] { return StageSt::Instance()->page() == StageSt::PAGE_DEFEAT_RANKING_DECK_VIEW; },
      "the victor's deck");
  player.sees("Partner's Deck");
  player.tap("Back");
  player.sees("Today's Victors");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_INFO);
  player.tap("CloseButton");

  // The challenges close back onto the boss's information.
  player.tap(Target("Boss").nth(0));
  player.tap("Challenges");
  player.sees("Win within eight turns");
  player.tap("CloseButton");
  player.sees("Drops");
}

// A stage's story is read from its page, and the way back from it leads to the stage quest, where
// it counts as read.
TEST_F(StageQuestJourney, AStagesStoryIsReadFromItsPageAndLeadsBackToTheMap) {
  openMap();
  player.sees("Stage Cleared");
  player.tap("OK");
  player.wait(2);
  player.tap("Stage102");
  player.sees("Ash on the Wind");
  player.sees("Team story");
  player.wait(0.5);
  player.screenshot("stage_info_story");
  player.tap("Ash on the Wind");
  player.sees("Play this story now?");
  player.tap("OK");
  waitForScene(SCENE_STORY);
  player.sees("The ash is warm. Something up on the ridge is still burning.");
  const std::string last_words = "Bring water and a steady deck. The Warden does not tire.";
  for (int taps = 0; taps < 60 && !player.canSee(last_words); ++taps) {
    player.wait(1);
    player.tapScreen();
  }
  player.sees(last_words);
  player.wait(0.5);
  player.tapScreen();
  for (int taps = 0; taps < 40 && !sceneMgr().isNowSceneID(SCENE_STAGE_START); ++taps) {
    player.wait(1);
    if (!sceneMgr().isNowSceneID(SCENE_RESULT)) continue;
    player.canTap("Next") ? player.tap("Next") : player.tapScreen();
  }
  waitForScene(SCENE_STAGE_START);
  EXPECT_EQ(server.lastJson("StageQuestShow"), R"({"areaid":1,"is_solo":1})");
  const auto& stories = StageMgr::Instance()->_stage_list().at(1)._raid_boss().boss_group.stories;
  ASSERT_EQ(stories.size(), 1u);
  EXPECT_EQ(stories.front().state_flag & 2, 2);
}

// A stage fought to its end: the boss, the deck and partners, the battle, and a result with every
// step of a stage battle; back on the map the fallen stage's route lights on.
TEST_F(StageQuestJourney, AStageWonWithPartnersPaysItsPointsAndLightsTheRouteOn) {
  using Step = battle::BattleDirectionBase::STEP;
  openMap();
  openTheWardensStage(player);
  player.tap("Normal");
  // The first look at the boss shows what it is.
  player.sees("Drops");
  player.wait(0.5);
  player.screenshot("stage_battle_boss_info");
  player.tap("Entry");
  player.sees("Use deck");
  player.wait(0.5);
  player.screenshot("stage_battle_deck");
  player.tap("Use deck");
  player.sees("Recommend");
  player.tap("Recommend");
  player.sees("Tamsin");
  player.wait(0.5);
  player.screenshot("stage_battle_partners");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_PARTNER);
  // The stage's own background shows behind the partners, not the partner screen's empty box.
  const Ref<SceneObject> partner_bg = SceneObject::find("Bg_TeamSlPl00");
  ASSERT_TRUE(partner_bg);
  EXPECT_FALSE(partner_bg->getComponentInChildren<TextureWidget>());
  player.tap("Battle!");
  waitForScene(SCENE_BATTLE);
  EXPECT_TRUE(StageMgr::getInstance());
  const auto step = [] {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  };
  player.waitFor([&] { return step() == Step::USER_PHASE_INPUT; }, "the first input");
  player.wait(0.5);
  player.screenshot("stage_battle");
  EXPECT_EQ(server.lastJson("TeamBattleSoloStart").find(R"("bossid":1020)") != std::string::npos,
            true);
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  for (int second = 0; second < 300 && sceneMgr().isNowSceneID(SCENE_BATTLE); ++second) {
    player.wait(1);
  }
  waitForScene(SCENE_RESULT);

  // Each step of the result, once, in its order.
  std::vector<std::string> seen;
  const auto once = [&](std::string_view text, const std::string& picture) {
    if (!player.canSee(text) || std::ranges::find(seen, picture) != seen.end()) return false;
    seen.push_back(picture);
    player.wait(0.5);
    player.screenshot(picture);
    return true;
  };
  for (int taps = 0; taps < 60 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (once("Win the battle", "stage_result_challenge")) {
      player.tapScreen();
    } else if (once("reached these goals", "stage_result_points")) {
      EXPECT_TRUE(player.canSee("800 pt"));
      player.tap("Close");
    } else if (once("Next", "stage_result_drops")) {
      // The challenge list, over the commander's results and back.
      player.tap("Challenges");
      player.sees("Win within eight turns");
      player.sees("Turns taken");
      player.wait(0.5);
      EXPECT_TRUE(once("Turns taken", "stage_result_challenge_list"));
      player.back();
      player.doesNotSee("Win within eight turns");
      player.tap("Next");
    } else if (player.canSee("Fame Bonus") && player.canSee("Next") &&
               once("Fame Bonus", "stage_result_fame")) {
      // The player's own row opens its rewards; the partners' rows have none.
      EXPECT_TRUE(player.canSee("Tester"));
      player.tap("Next");
    } else if (player.canSee("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  EXPECT_THAT(seen, testing::IsSupersetOf({"stage_result_challenge", "stage_result_points",
                                           "stage_result_drops", "stage_result_challenge_list",
                                           "stage_result_fame"}));
  // The result leads back to the map, which tells of the fall and lights the way on.
  waitForScene(SCENE_STAGE_START);
  expectTheWardenFallen(player, "stage_battle_fallen");
  player.wait(2);
  player.screenshot("stage_battle_route");
  expectTheSecondStagesBossDown();
}

// A held slot of the partners opens its deck on the stage's own page: one of the player's own
// decks, or a partner's rental deck; back leads to the partners again.
TEST_F(StageQuestJourney, AHeldPartnerSlotOpensItsDeckOnTheStagesPage) {
  openMap();
  openTheWardensStage(player);
  player.tap("Normal");
  player.sees("Drops");
  player.tap("Entry");
  player.tap("Use deck");
  player.sees("Recommend");
  player.wait(0.5);
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  ASSERT_TRUE(partners);
  player.tap("My Decks");
  player.tap("Deck 1");
  ASSERT_TRUE(partners->member()->GetMemberInfo(0)->is_mydeck());
  player.hold(Target("m_button").nth(0), 0.6);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the own deck's view");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_MY_DECK_VIEW);
  player.wait(1);
  player.tap("Back");
  player.sees("Recommend");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_PARTNER);

  player.tap("Partners");
  player.sees("Tamsin");
  player.tap("Tamsin");
  const auto slot = partners->member()->GetMemberInfo(1);
  ASSERT_TRUE(slot->partner_info() && slot->partner_info()->partner);
  player.hold(Target("m_button").nth(1), 0.6);
  player.sees("Partner's Deck");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_DECK_VIEW);
  EXPECT_EQ(DeckSl::getInstance()->selectPartnerUserId(), slot->partner_info()->partner->userid);
}

}  // namespace

namespace {

// The third stage's Hard battle is fought on the field: the golem that guards it stands there as
// its own model, not the dragon's, and strikes the commanders with its own motion.
TEST_F(StageQuestJourney, AStageBattleWhoseBossIsAModelIsFoughtOnTheField) {
  using Member = BATTLE5_MEMBER_TYPE;
  using Step = battle::BattleDirectionBase::STEP;
  using ActionType = battle::BattleActionMgr::ACTION_TYPE;
  openMap();
  player.sees("Stage Cleared");
  player.tap("OK");
  player.wait(2);
  player.tap("Stage103");
  player.sees("Smoulder Twins");
  player.wait(0.5);
  player.tap("Hard");
  player.sees("Drops");
  player.tap("Entry");
  player.sees("Use deck");
  player.tap("Use deck");
  player.sees("Recommend");
  player.tap("Recommend");
  player.tap("Battle!");
  waitForScene(SCENE_BATTLE);
  const auto direction = [] { return battle::BattleDirectionMgr::getInstance(); };
  player.waitFor(
      [&] {
        return direction() && direction()->_direction() &&
               direction()->_direction()->step() == Step::USER_PHASE_INPUT;
      },
      "the first input");
  ASSERT_TRUE(direction()->_direction().as<battle::BattleDirection3D>());
  const auto* golem = battle::BattleModelManage::instance()->GetModelInfo(Member::ENEMY1);
  ASSERT_TRUE(golem);
  EXPECT_EQ(golem->model_id, "e000201");
  EXPECT_EQ(battle::BattleActionMgr::getInstance()->GetActionTag(Member::ENEMY1), "e000201");
  EXPECT_TRUE(fieldsFoe("Quarry Golem"));
  player.wait(0.5);
  player.screenshot("stage_battle_3d");

  // The computer plays the turn; the golem's blow is staged on the commanders.
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  const auto actions = [] { return battle::BattleActionMgr::getInstance(); };
  player.waitFor(
      [&] {
        return actions()->action_type() == ActionType::Enemy &&
               actions()->mp_action_member_type == Member::ENEMY1;
      },
      "the golem's blow");
  player.wait(0.7);
  player.screenshot("stage_battle_3d_golem_strikes");
  // The battle goes on to its end and its result, as a flat one does.
  for (int second = 0; second < 300 && sceneMgr().isNowSceneID(SCENE_BATTLE); ++second) {
    player.wait(1);
  }
  waitForScene(SCENE_RESULT);
  EXPECT_FALSE(battle::BattleModelManage::instance());
}

// Before a stage's battle, the deck choice offers the easy edit: its spheres are filled at once.
TEST_F(StageQuestJourney, TheDeckChoiceOffersTheEasyEdit) {
  openMap();
  openTheWardensStage(player);
  player.tap("Normal");
  player.sees("Drops");
  player.tap("Entry");
  player.sees("Use deck");
  player.sees("Easy Edit");
  player.wait(0.5);
  player.tap("Easy Edit");
  player.sees("Main Cards");
  EXPECT_FALSE(player.canSee("Copy a Deck")) << "a copy is the deck edit screen's";
  player.wait(0.5);
  player.screenshot("deck_select_easy_edit");
  server.requests.clear();
  player.tap("Spheres");
  player.sees("The chosen part of the deck will be replaced by the best that you own. Go ahead?");
  player.tap("OK");
  player.waitFor([&] { return std::ranges::count(server.requests, "CardDeckSet") > 0; },
                 "the deck to be kept");
  player.sees("Use deck");
}

}  // namespace

namespace {

class StageQuestRequests : public AppTest {
 protected:
  StageQuestRequests() { launchInto(SCENE_HOME); }

  // The envelope that reached the caller.
  std::optional<int32_t> show(bool is_err_chack) {
    std::optional<int32_t> heard;
    StageMgr::Instance()->StageQuestShowSend(
        is_err_chack,
        [&heard](const proto::CommonReceiveData& cmndata) { heard = cmndata.res_code; });
    player.waitFor([&] { return heard.has_value(); }, "the stage quest reply");
    return heard;
  }

  // The page of an area's one stage, past the map's and the page's tutorials.
  void openFirstStageOf(const proto::StageQuestObject& stage) {
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP,
                                                          TUTORIAL_FLAG::STAGE_QUEST_DETAIL));
    proto::StageQuestShowReceiveData reply;
    reply.stage_quest = {.areaid = 1, .reset_time = 2'000'000'000, .stage_object = {stage}};
    server.inject("StageQuestShow", Fault::body(toJson(reply)));
    StageMgr::Instance()->SetReturnParam(1);
    sceneMgr().setNextSceneID(SCENE_STAGE_START);
    waitForScene(SCENE_STAGE_START);
    player.waitFor([] { return !StageSl::Instance()->IsBusy(); }, "the map to settle");
    player.tap(fmt::format("Stage{}", stage.stageid));
    player.waitFor([] { return StageSt::Instance()->page() == StageSt::PAGE_STAGE_INFO; },
                   "the stage's page");
  }
};

TEST_F(StageQuestRequests, ARefusalKeepsTheMapShownAndStillReachesTheCaller) {
  const Ref<StageMgr> stage = StageMgr::Instance();
  stage->SetReturnParam(0);
  EXPECT_EQ(show(true), 0);
  EXPECT_EQ(server.lastJson("StageQuestShow"), R"({"areaid":0,"is_solo":1})");
  EXPECT_EQ(stage->_stage_list().size(), 5u);
  EXPECT_EQ(stage->_time_left_string, "Area: 5d left");

  server.inject("StageQuestShow", Fault::refusal(SV_ERR::SPHR_SIZE_OVER));
  const Ptr<proto::StageQuestShowReceiveData> shown = stage->_show_data;
  EXPECT_EQ(show(true), -2902);
  EXPECT_EQ(stage->_show_data, shown);
  EXPECT_EQ(stage->_stage_list().size(), 5u);
  player.sees("No Room Left");
  player.screenshot("stage_sphere_limit");
}

TEST_F(StageQuestRequests, OtherRefusalsOnlyCloseOrGoHome) {
  struct Case {
    SV_ERR code;
    bool is_err_chack;
    SCENE_ID after;
  };
  const Case cases[] = {{SV_ERR::GENERIC, true, SCENE_HOME},
                        {SV_ERR::STAGE_QUEST_AREA_IS_NOT_READY, false, SCENE_HOME}};
  for (const Case& each : cases) {
    server.inject("StageQuestShow", Fault::refusal(each.code, "The marches are ablaze."));
    show(each.is_err_chack);
    if (each.is_err_chack) {
      player.sees("The marches are ablaze.");
      player.tapScreen();
      player.doesNotSee("The marches are ablaze.");
    } else {
      EXPECT_FALSE(player.canSee("The marches are ablaze."));
    }
    EXPECT_EQ(sceneMgr().now_scene_id(), each.after);
  }
}

TEST_F(StageQuestRequests, ANoticeTellsOfTheFellingRewardOrThePointsItStillNeeds) {
  using stage::NotificationProcesser;
  EXPECT_THAT(
      NotificationProcesser::bodyOf({.is_break_reward_receive = 1, .stage_name = "Ash Warden"}),
      AllOf(StartsWith("Ash Warden has fallen."), HasSubstr("present box")));
  EXPECT_THAT(
      NotificationProcesser::bodyOf({.need_point = 5'000'000'000, .stage_name = "Ash Warden"}),
      HasSubstr("Reach 5000000000 points"));

  // One window after another, then the end.
  bool ended = false;
  NotificationProcesser::exec({{.stage_name = "One"}, {.stage_name = "Two"}},
                              [&] { ended = true; });
  player.sees("One has fallen.");
  player.tap("OK");
  player.sees("Two has fallen.");
  EXPECT_FALSE(ended);
  player.tap("OK");
  player.waitFor([&] { return ended; }, "the end of the notices");
  NotificationProcesser::exec({}, [&] { ended = false; });
  EXPECT_FALSE(ended);
}

TEST_F(StageQuestRequests, AResetAreaSaysSoOnceAndAnAreaWithoutStagesStillOpens) {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP));
  proto::StageQuestShowReceiveData reply;
  reply.stage_quest = {.areaid = 1, .reset_time = 2'000'000'000, .is_reset = 1};
  server.inject("StageQuestShow", Fault::body(toJson(reply)));
  StageMgr::Instance()->SetReturnParam(1);
  sceneMgr().setNextSceneID(SCENE_STAGE_START);
  waitForScene(SCENE_STAGE_START);
  player.sees("The Area Has Been Reset");
  player.screenshot("stage_reset");
  player.tap("OK");
  player.doesNotSee("The Area Has Been Reset");
  EXPECT_EQ(StageMgr::getInstance()->_show_data->stage_quest.is_reset, 0);
  player.waitFor([] { return !StageSl::Instance()->IsBusy(); }, "the map to settle");
  player.tap("Back");
  waitForScene(SCENE_TEAM_START_ONE);
}

// A map opened from the rooms' stage select leads back there, to the group it came from.
TEST_F(StageQuestRequests, TheWayBackLeadsToTheRoomsStageSelect) {
  constexpr int32_t kGroup = 92260100;
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP));
  const Ref<StageMgr> stage = StageMgr::Instance();
  stage->_return_scene = toInt(SCENE_TEAM_START_MAKE);
  stage->_return_boss_groupid = kGroup;
  stage->_stage_quest_areaid = 1;
  sceneMgr().setNextSceneID(SCENE_STAGE_START);
  waitForScene(SCENE_STAGE_START);
  EXPECT_EQ(server.lastJson("StageQuestShow"), R"({"areaid":1,"is_solo":0})");
  player.sees("Stage Cleared");
  player.tap("OK");
  player.waitFor([] { return !StageSl::Instance()->IsBusy(); }, "the map to settle");
  player.tap("Back");
  waitForScene(SCENE_TEAM_START_MAKE);
  EXPECT_EQ(sceneMgr().now_page_id(), kGroup);
  player.wait(1);
  player.screenshot("stage_back_to_rooms");
}

// An open stage that the reply gives no boss still opens its page, with nothing to choose.
TEST_F(StageQuestRequests, AnOpenStageWithoutABossOpensAnEmptyPage) {
  openFirstStageOf({.stageid = 101, .stage_type = 1, .is_release_now = 1});
  ASSERT_EQ(StageMgr::Instance()->_stage_list().size(), 1u);
  const auto pickers = SceneObject::findComponents<StageInfoDifficulty>();
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(pickers.front()->count(), 0);
  player.wait(0.5);
  player.screenshot("stage_info_no_boss");
  player.tap("Back");
  player.sees("Area Info");
}

// The key mark is for a difficulty that a key item opens, not for every one that is shut.
TEST_F(StageQuestRequests, TheKeyMarksADifficultyThatAKeyOpens) {
  proto::StageQuestRaidBoss boss{.hp_rate = 1000};
  boss.boss_group.name = "Ash Warden";
  boss.boss_group.bosses = {{.bossid = 1, .difficulty = "Shut", .is_lock = 1},
                            {.bossid = 2, .difficulty = "Keyed", .user_buff_id = {7}}};
  openFirstStageOf({.stageid = 101, .stage_type = 1, .is_release_now = 1, .raid_boss = {boss}});
  player.sees("Keyed");
  player.wait(0.5);
  std::map<std::string, bool> keyed;
  for (const auto& item : SceneObject::findComponents<StageInfoDifficultyListItem>()) {
    const auto labels = item->object()->getComponentsInChildren<Label>();
    std::string name;
    bool has_key = false;
    for (const auto& label : labels) {
      if (label->text() == "Shut" || label->text() == "Keyed") name = label->text();
      if (label->text() == "Locked") has_key = true;
    }
    if (!name.empty()) keyed[name] = has_key;
  }
  EXPECT_EQ(keyed, (std::map<std::string, bool>{{"Keyed", true}, {"Shut", false}}));
}

// The boss's hit points read to a tenth of a percent, as the server counts them.
TEST_F(StageQuestRequests, TheBossHitPointsReadInTenthsOfAPercent) {
  proto::StageQuestRaidBoss boss{.hp_rate = 28};
  boss.boss_group.bosses = {{.bossid = 1, .difficulty = "Hard"}};
  openFirstStageOf({.stageid = 101, .stage_type = 1, .is_release_now = 1, .raid_boss = {boss}});
  player.sees("HP 2.8%");
}

// A stage's mini story plays over the closed map, once, and the map, its icons and the menu come
// back after the last one; a blank talk plays nothing.
TEST_F(StageQuestRequests, AStagesMiniStoryPlaysOnceOverTheClosedMap) {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP));
  NPCEventMgr::Instance()->readEvents("MINISTORY_STAGEQUEST,stage_talk\n");
  Resources::add("script/npcevent/ministory/script/ember_watch.txt",
                 "MsgWindow scout CreateStory\nscout SetMiniStoryUniqTalk 0\nscout Open\n"
                 "Wait scout\nscout Close\nWait 0.2\n");
  Resources::add("npcevent/ministory/script/ember_watch.csv",
                 "0,Scout,The marches burn beyond this ridge.,-1\n");
  proto::StageQuestShowReceiveData reply;
  reply.stage_quest = {.areaid = 1, .reset_time = 2'000'000'000};
  reply.stage_quest.stage_object.push_back(
      {.stageid = 101,
       .stage_type = 1,
       .is_release_now = 1,
       .talk_info = {{.talkid = 0, .script_name = ""}, {.script_name = "ember_watch"}},
       .raid_boss = {{}}});
  server.inject("StageQuestShow", Fault::body(toJson(reply)));
  StageMgr::Instance()->SetReturnParam(1);
  sceneMgr().setNextSceneID(SCENE_STAGE_START);
  waitForScene(SCENE_STAGE_START);
  player.sees("The marches burn beyond this ridge.");
  EXPECT_FALSE(StageSl::Instance()->isOpen());
  EXPECT_TRUE(StageSl::Instance()->IsBusy());
  EXPECT_EQ(StageMgr::Instance()->_mini_story_scrname, "ember_watch");
  player.wait(0.5);
  player.screenshot("stage_mini_story");
  player.tapScreen();
  player.waitFor([] { return !StageSl::Instance()->IsBusy(); }, "the mini story's end");
  EXPECT_TRUE(StageSl::Instance()->isOpen());
  EXPECT_FALSE(NPCEventMgr::Instance()->isEvent());
  for (const auto& talk : StageMgr::Instance()->_show_data->stage_quest.stage_object[0].talk_info) {
    EXPECT_EQ(talk.script_name, "");
  }
  player.doesNotSee("The marches burn beyond this ridge.");
  player.tap("Back");
  waitForScene(SCENE_TEAM_START_ONE);
}

TEST_F(StageQuestRequests, TheWayBackAfterABattleKnowsItsArea) {
  const Ref<StageMgr> stage = StageMgr::Instance();
  stage->SetReturnParam(proto::TeamBattleSceneTransitionInfo{.stage_areaid = 1, .bossid = 77});
  EXPECT_EQ(stage->_return_boss_groupid, 0);
  EXPECT_EQ(stage->_return_scene, toInt(SCENE_TEAM_START_MAKE));
  EXPECT_FALSE(stage->IsSoloBattle());
  gameMgr().ChangeBattleScene({.stageid = 102, .stage_areaid = 1, .is_owner = 1, .is_solo = 1},
                              false);
  waitForScene(SCENE_STAGE_START);
  EXPECT_EQ(server.lastJson("StageQuestShow"), R"({"areaid":1,"is_solo":1})");
  // The boss lists are asked for first, so that the way back finds the area's group.
  const auto boss_list = std::ranges::find(server.requests, "TeamBattleSoloShow");
  ASSERT_NE(boss_list, server.requests.end());
  EXPECT_NE(std::find(boss_list, server.requests.end(), "StageQuestShow"), server.requests.end());
  // The map's tutorial plays before its notices.
  player.sees("Each stage you clear opens the road to the next. Tap one to see what waits there.");
  player.sees("Area: 5d left");
}

// A story read from a stage returns under its own id, as a boss does under the boss's: either
// leads the way back to the group that holds it.
TEST_F(StageQuestRequests, TheWayBackAfterAStoryFindsItsGroupAsABossDoes) {
  constexpr int32_t kGroup = 92260100;
  const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
  teams->Initialize(TeamBtMgr::PLAY_MODE::SOLO);
  std::optional<int32_t> heard;
  teams->TeamBattleSoloShowSend(
      [&heard](const proto::CommonReceiveData& cmndata) { heard = cmndata.res_code; });
  player.waitFor([&] { return heard.has_value(); }, "the boss lists");
  ASSERT_EQ(heard, 0);
  const Ref<StageMgr> stage = StageMgr::Instance();
  for (const int32_t id : {92260102, 92260103}) {
    stage->SetReturnParam(proto::TeamBattleSceneTransitionInfo{.bossid = id, .is_solo = 1});
    EXPECT_EQ(stage->_return_boss_groupid, kGroup) << id;
  }
}

}  // namespace

namespace {

// The stage quest reached from the rooms' boss list: its battles are fought in a room of the
// player's own.
class StageRoomJourney : public RoomJourney {
 protected:
  StageRoomJourney() {
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP,
                                                          TUTORIAL_FLAG::STAGE_QUEST_DETAIL));
  }

  // Every card of the player's decks strikes hard enough to end the battle in a turn or so.
  void strengthen() {
    server.edit([](sandbox::Call& call) {
      for (const Ptr<proto::CardInfo>& card : call.state<sandbox::Collection>().cards) {
        card->atkp = 40'000;
      }
    });
  }
};

// A stage's boss is fought in a room: the area is a group of the rooms' boss list, its deck page
// makes the room, the room's computer seats fight beside the player, and the room's result pays
// the stage's points and leads back to the map, where the boss has fallen.
TEST_F(StageRoomJourney, AStagesBossIsFoughtInARoomAndItsResultLeadsBackToTheMap) {
  room_journeys::openOnline(player, "RoomMake");
  waitForScene(SCENE_TEAM_START_MAKE);
  player.wait(1);
  room_journeys::tapThrough(player);
  player.tap("Ember Marches");
  waitForScene(SCENE_STAGE_START);
  ASSERT_FALSE(StageMgr::getInstance()->IsSoloBattle());
  openTheWardensStage(player);
  player.tap("Normal");
  player.sees("Use deck");
  player.wait(0.5);
  player.screenshot("stage_room_deck");
  player.tap("Use deck");
  waitForScene(SCENE_TEAMROOM);
  player.waitFor([] { return TeamRoom::getInstance()->state() == TeamRoom::STATE::Enter; },
                 "the room's stage");
  EXPECT_NE(server.lastJson("TeamBattleMultiRoomCreate").find(R"("bossid":1020)"),
            std::string::npos);
  player.wait(1);
  player.screenshot("stage_room");
  strengthen();
  player.tap("Start");
  RoomGuest::stepUntil([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); });
  waitForScene(SCENE_BATTLE);
  EXPECT_TRUE(StageMgr::getInstance()) << "the stage is kept for the way back";
  waitForTurn();
  player.wait(0.5);
  player.screenshot("stage_room_battle");
  for (int32_t turns = 0; turns < 20 && playATurn(); ++turns) {
  }
  waitForScene(SCENE_RESULT);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleResult"), 1);
  bool points_shown = false;
  for (int taps = 0; taps < 60 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canSee("reached these goals")) {
      points_shown = true;
      EXPECT_TRUE(player.canSee("800 pt"));
      player.wait(0.5);
      player.screenshot("stage_room_result_points");
      player.tap("Close");
    } else if (player.canTap("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  EXPECT_TRUE(points_shown) << "the room's result pays the stage's points";
  waitForScene(SCENE_STAGE_START);
  EXPECT_FALSE(StageMgr::getInstance()->IsSoloBattle()) << "back to the rooms' way in";
  expectTheWardenFallen(player, "stage_room_fallen");
  expectTheSecondStagesBossDown();
}

}  // namespace
