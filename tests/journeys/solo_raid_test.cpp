#include <set>

#include "battle/defs/battle_defs.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "collection/cardinfo/card_info_buttons.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "decks/select/deck_sl_windows.h"
#include "engine/device/device.h"
#include "engine/io/stored_settings.h"
#include "raid/flow/team_st.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/team_sl_pl.h"
#include "raid/stage_select/team_sl_st.h"
#include "raid/stage_select/team_sl_st_drop_info_window.h"
#include "raid/stage_select/team_sl_st_windows.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/rewards.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/parts/menu/menu.h"

namespace {

using Step = battle::BattleDirectionBase::STEP;
using OPERATE = battle::DRAVEL_OPERATE_MODE;

// Solo raids from the Battle menu: the boss lists, a boss, the deck and partners, the battle.
class SoloRaidJourney : public AppTest {
 protected:
  SoloRaidJourney() { launchInto(SCENE_HOME); }

  void openSoloRaids() {
    passHomeNotices();
    openFromTheBattleMenu("Menu_Quest", "Menu_Solo", SCENE_TEAM_START_ONE);
    player.sees("Normal Bosses");
    player.wait(1);
    player.screenshot("raid_lobby_tutorial");
    listenToTheNavigator("Great beasts are loose beyond the walls.");
  }

  // Taps through what the navigator says until the tutorial pauses or ends.
  void listenToTheNavigator(const std::string& first_words) {
    player.sees(first_words);
    for (int taps = 0; taps < 6 && player.canSee(first_words); ++taps) {
      player.tapScreen();
      player.wait(0.5);
    }
  }

  static Step step() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  }
  static bool inBattle() { return sceneMgr().isNowSceneID(SCENE_BATTLE); }
  // What the stage select's back button shows.
  static std::string backIcon() {
    const Ref<SceneObject> back = SceneObject::find("m_back_btn");
    if (!back) return "";
    for (const Ref<Sprite>& sprite : back->getComponentsInChildren<Sprite>(Search::All)) {
      if (sprite->object()->name() == "Icon") return sprite->spriteName();
    }
    return "";
  }
};

TEST_F(SoloRaidJourney, ABossIsChosenAndFoughtWithPartnersAndItsListShowsTheClear) {
  openSoloRaids();
  player.sees("Mirefen Gate");
  player.sees("Frostmarch Bastion");
  player.screenshot("raid_boss_groups");

  player.tap("Special");
  player.sees("Special Bosses");
  player.sees("Starless Vigil");
  player.sees("Limited");
  player.wait(0.6);
  player.screenshot("raid_special_groups");
  player.tap("Normal");
  player.sees("Normal Bosses");

  player.tap("Mirefen Gate");
  player.sees("Choose a Difficulty");
  listenToTheNavigator("The harder the boss the more it leaves behind.");
  player.sees("Hard");
  player.wait(0.5);
  // The map has zoomed onto the group's area, whose name it shows.
  const Ref<TeamSlStBackgroundSt> map = TeamSlSt::getInstance()->bg().bg_st();
  EXPECT_EQ(map->icom_mgr()->object()->localScale().x, TeamSlStBackgroundSt::ZOOM_SCALE);
  ASSERT_TRUE(map->icom_mgr()->select_icon());
  EXPECT_EQ(map->icom_mgr()->select_icon()->icon_id, 1);
  player.screenshot("raid_bosses");
  player.tap("Normal");
  // The first look at a new boss shows what it is.
  player.sees("Drops");
  player.wait(0.5);
  player.screenshot("raid_boss_info");
  player.tap("Entry");
  listenToTheNavigator("Choose your deck.");
  player.sees("Use deck");
  player.wait(0.5);
  player.screenshot("raid_deck_select");
  player.tap("Use deck");
  listenToTheNavigator("Nobody rides out alone.");
  player.sees("Recommend");
  player.sees("Partners");
  player.wait(0.5);
  player.screenshot("raid_partner_select");
  // A partner's row held opens the deck that partner lends; choosing it fills the slot.
  player.sees("Orrin Vale");
  // A beginner's rows start at the figures; the view switch steps through the rest.
  player.sees("15100");
  player.tap("View");
  player.sees("Shields up.");
  player.tap("View");
  player.wait(0.5);
  player.screenshot("raid_partner_rows_attributes");
  player.tap("View");
  player.sees("Guard");
  player.wait(0.5);
  player.screenshot("raid_partner_rows_skill_kinds");
  player.tap("View");
  player.sees("Orrin Vale's deck");
  player.wait(0.5);
  player.screenshot("raid_partner_rows_decks");
  player.hold("Orrin Vale", 0.6);
  player.sees("Choose");
  player.wait(0.6);
  player.screenshot("raid_partner_deck");
  player.tap("Choose");
  player.sees("Recommend");
  const auto slot = TeamSlPl::getInstance()->member()->GetMemberInfo(0);
  ASSERT_TRUE(slot->partner_info() && slot->partner_info()->partner);
  EXPECT_EQ(slot->partner_info()->partner->name, "Orrin Vale");
  player.tap("Recommend");
  player.sees("Tamsin");
  player.wait(0.5);
  player.screenshot("raid_partners_chosen");
  // The operate mode starts at the allies by computer; the player takes them all by hand.
  const auto partners = TeamSlPl::getInstance();
  EXPECT_EQ(partners->auto_btn()->operate_mode(), OPERATE::ONE_MANUAL);
  EXPECT_FALSE(engine::StoredSettings::has(battle::BattleDefs::DRAVEL_OPERATE_MODE_NAME));
  player.tap(partners->auto_btn());
  player.sees("Who plays the commanders?");
  player.wait(0.5);
  player.screenshot("raid_operate_mode");
  player.tap("I play them all");
  player.wait(0.6);
  player.doesNotSee("Who plays the commanders?");
  EXPECT_EQ(engine::StoredSettings::getInt(battle::BattleDefs::DRAVEL_OPERATE_MODE_NAME, -1),
            toInt(OPERATE::ALL_MANUAL));
  EXPECT_TRUE(player.canTap(partners->auto_btn()));
  player.tap("Battle!");
  waitForScene(SCENE_BATTLE);
  player.waitFor([] { return step() == Step::USER_PHASE_INPUT; }, "the first input");
  EXPECT_EQ(battle::BattleMgr::getInstance()->_dravel_operate_mode(), OPERATE::ALL_MANUAL);
  player.wait(0.5);
  player.screenshot("raid_battle");
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  for (int second = 0; second < 300 && inBattle(); ++second) player.wait(1);
  ASSERT_FALSE(inBattle());
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("raid_result");
  for (int taps = 0; taps < 30 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canSee("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  // The result leads back to the boss, now cleared, and the way back leads to its group.
  waitForScene(SCENE_TEAM_START_ONE);
  player.sees("Choose a Difficulty");
  player.sees("CLEAR");
  EXPECT_EQ(backIcon(), "SideBtn_Back_00");
  player.wait(1);
  player.screenshot("raid_boss_cleared");
  EXPECT_TRUE(TeamBtMgr::Instance()->mp_select_boss_info);
}

// A held reward opens the view of its kind: a card with the way to get it, a sphere or buddy in
// its own view, and anything else in the item details.
TEST_F(SoloRaidJourney, AHeldRewardOpensTheViewOfItsKind) {
  openSoloRaids();
  const Ref<TeamSlSt> stages = TeamSlSt::getInstance();
  ASSERT_TRUE(stages);
  using ui::cardinfo::CardInfoWindow;
  stages->OpenRewardWindow({.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = 10011001});
  player.waitFor(
      [] { return CardInfoWindow::getInstance() && CardInfoWindow::getInstance()->isOpenEnd(); },
      "the card's view");
  EXPECT_TRUE(stages->IsOpenRewardWindow());
  EXPECT_TRUE(stages->IsOpenChallengeConfirmWindow())
      << "the card's view counts as the challenges'";
  const auto how_to = ui::cardinfo::CardInfoHowToGetCardBtn::getInstance();
  EXPECT_TRUE(how_to && how_to->object()->activeInHierarchy());
  // A reward is shown as it is given, with no offer of its highest level.
  const auto lv_max = ui::cardinfo::CardInfoLvMaxStateChangeBtn::getInstance();
  ASSERT_TRUE(lv_max);
  EXPECT_FALSE(lv_max->object()->activeInHierarchy());
  CardInfoWindow::getInstance()->close();
  player.waitFor([] { return CardInfoWindow::getInstance()->isCloseEnd(); },
                 "the card's view closed");

  stages->OpenRewardWindow({.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = 40011001});
  player.waitFor(
      [] {
        return ui::sphrinfo::SphrInfoScene::getInstance() &&
               ui::sphrinfo::SphrInfoScene::getInstance()->isOpen();
      },
      "the sphere's view");
  EXPECT_FALSE(CardInfoWindow::getInstance()->isOpen());
  EXPECT_TRUE(stages->IsOpenRewardWindow());
  ui::sphrinfo::SphrInfoScene::getInstance()->Close();
  player.waitFor([&] { return !stages->IsOpenRewardWindow(); }, "the sphere's view closed");

  stages->OpenRewardWindow({.type = REWARD_TYPE::ITEM, .num = 1, .reward_typeid = 1001});
  player.sees("Trail Tonic");
  EXPECT_TRUE(stages->IsOpenRewardWindow());
  EXPECT_FALSE(CardInfoWindow::getInstance()->isOpen());
  player.screenshot("raid_reward_item");
}

// A won boss: a window for each challenge cleared the first time, the commander's gains with the
// challenges' results, the fame that the leader card gains with its rewards, then the boss again.
TEST_F(SoloRaidJourney, AWonBossShowsItsChallengesAndTheFameBonus) {
  openSoloRaids();
  player.tap("Mirefen Gate");
  listenToTheNavigator("The harder the boss the more it leaves behind.");
  player.tap("Normal");
  player.tap("Entry");
  listenToTheNavigator("Choose your deck.");
  player.tap("Use deck");
  listenToTheNavigator("Nobody rides out alone.");
  player.tap("Recommend");
  player.tap("Battle!");
  waitForScene(SCENE_BATTLE);
  player.waitFor([] { return step() == Step::USER_PHASE_INPUT; }, "the first input");
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  for (int second = 0; second < 300 && inBattle(); ++second) player.wait(1);
  waitForScene(SCENE_RESULT);
  // The clear bonus, then the challenges cleared for the first time.
  player.waitFor([this] { return player.canSee("Clear bonus!"); }, "the clear bonus");
  for (int taps = 0; taps < 6 && player.canSee("Clear bonus!"); ++taps) {
    player.wait(1);
    player.tapScreen();
  }
  player.sees("Challenge Cleared!");
  player.sees("Win the battle");
  // The first challenge wears the first star, as its row among the results does.
  const Ref<SceneObject> star = SceneObject::find("m_challenge_number");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->getComponent<Sprite>()->spriteName(), "Cmn_ChallengeStar_01_00");
  player.wait(0.6);
  player.screenshot("raid_challenge_cleared");
  for (int taps = 0; taps < 6 && player.canSee("Challenge Cleared!"); ++taps) {
    player.tapScreen();
    player.wait(0.8);
  }
  // The commander's gains, and the challenges' results behind their button.
  player.waitFor([this] { return player.canTap("Challenges"); }, "the challenges button");
  player.tap("Challenges");
  player.sees("Win within eight turns");
  player.sees("Turns taken");
  player.wait(0.6);
  player.screenshot("raid_challenge_results");
  player.back();
  player.doesNotSee("Turns taken");
  // The catcher beside the button shows its prompt while it waits.
  player.sees("Tap to continue");
  // The commander's gains keep their title while they wait, whatever named the screen meanwhile.
  const Ref<menu::Menu_Title> plate = menu::Menu::Instance()->title();
  plate->SetTitle(menu::Title::Mission, true);
  player.wait(0.1);
  EXPECT_EQ(plate->now_title(), menu::Title::ExplorePreparation_Result);
  player.tap("Next");
  // The fame bonus of the leader card, its rewards opening one after another.
  player.sees("Fame Bonus");
  player.wait(3);
  player.screenshot("raid_fame_bonus");
  player.tap("Next");
  for (int taps = 0; taps < 30 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canTap("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  waitForScene(SCENE_TEAM_START_ONE);
  player.sees("CLEAR");
}

}  // namespace

namespace {

class SoloRaidKeys : public AppTest {
 protected:
  SoloRaidKeys() {
    launchInto(SCENE_HOME);
    server.edit([](sandbox::Call& call) {
      sandbox::grantReward(call, {.type = REWARD_TYPE::ITEM, .num = 2, .reward_typeid = 5001});
    });
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT,
                                                          TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT));
  }

  void openSoloRaids() {
    passHomeNotices();
    openFromTheBattleMenu("Menu_Quest", "Menu_Solo", SCENE_TEAM_START_ONE);
  }
};

TEST_F(SoloRaidKeys, AKeyOpensTheLairForItsTimeAndThenItIsSealedAgain) {
  openSoloRaids();
  player.sees("Normal Bosses");
  player.tap("Keys");
  player.sees("Key Bosses");
  player.sees("Sealed Reliquary");
  player.wait(0.5);
  player.screenshot("raid_key_groups");
  player.tap("Sealed Reliquary");
  player.sees("Vault Guard");
  player.tap("Vault Guard");
  player.sees("Use a Key");
  player.sees("Open this lair for 60 minutes?");
  player.wait(0.5);
  player.screenshot("raid_key_use");
  player.tap("Use Key");
  // The lair's clock runs from the server's time: a slow frame may already show a minute less.
  player.waitFor(
      [&] { return player.canSee("Open for 60 min") || player.canSee("Open for 59 min"); },
      "the lair open for its hour");
  player.wait(0.5);
  player.screenshot("raid_key_opened");
  const auto& boss = TeamBtMgr::Instance()->mp_select_boss_info;
  ASSERT_TRUE(boss);
  EXPECT_FALSE(TeamBattleBossInfoExtension::IsLock(&*boss));

  // At its end time the lair is sealed again, and the boss is gone from the open ones.
  Time::setVirtualDate(Time::unixNow() + 3'601);
  player.wait(1);
  player.doesNotSee("Open for");
  player.screenshot("raid_key_sealed");
  EXPECT_TRUE(TeamBattleBossInfoExtension::IsLock(&*TeamBtMgr::Instance()->mp_select_boss_info));
}

// A code above 0 refuses the key as a negative one does: the player is told, and the lair stays
// sealed with the key unspent.
TEST_F(SoloRaidKeys, AKeyThatTheServerRefusesIsToldAndTheLairStaysSealed) {
  openSoloRaids();
  player.tap("Keys");
  player.tap("Sealed Reliquary");
  player.tap("Vault Guard");
  player.sees("Open this lair for 60 minutes?");
  server.inject("UserBuffExec",
                sandbox::Fault::refusal(static_cast<SV_ERR>(7), "The seal holds for now."));
  player.tap("Use Key");
  player.sees("The seal holds for now.");
  const auto& boss = TeamBtMgr::Instance()->mp_select_boss_info;
  ASSERT_TRUE(boss);
  EXPECT_TRUE(TeamBattleBossInfoExtension::IsLock(&*boss));
  player.tapScreen();
  player.doesNotSee("The seal holds for now.");
  player.doesNotSee("Open for");
}

// A lair that its story still shuts tells why; a key would not open it.
TEST_F(SoloRaidKeys, ALairItsStoryStillShutsTellsWhyInsteadOfOfferingAKey) {
  openSoloRaids();
  player.sees("Normal Bosses");
  TeamBtMgr& teams = *TeamBtMgr::Instance();
  ASSERT_TRUE(teams.mp_solo_show_data);
  proto::TeamBattleSoloShowReceiveData& shown = *teams.mp_solo_show_data;
  ASSERT_FALSE(shown.key_groups.empty());
  proto::TeamBattleBossInfo& guard = shown.key_groups.front().bosses.front();
  guard.is_lock = 1;
  guard.unlock.story_teambattle_group_name = "Ash Warden";
  guard.unlock.story_teambattle_title = "Embers";
  teams.SetBossInfo(shown.normal_groups, shown.special_groups, shown.key_groups, shown.event_groups,
                    shown.alchemist_groups);
  player.tap("Keys");
  player.tap("Sealed Reliquary");
  // Its row is shut to a tap; the entry button asks.
  player.sees("Vault Guard");
  player.tap("Entry");
  player.sees("Locked");
  player.sees("Clear Ash Warden (Embers).");
  player.doesNotSee("Use a Key");
}

// A boss that is not out yet: with push notices off, the reminder first asks to switch them on.
TEST_F(SoloRaidKeys, AScheduledBossIsRemindedOnceThePushNoticesAreOn) {
  server.edit(
      [](sandbox::Call& call) { call.state<sandbox::Account>().push_option.enable_flag = 0; });
  gameMgr().push_option.enable_flag = 0;
  openSoloRaids();
  player.tap("Schedule");
  player.sees("Coming Soon");
  player.sees("Ashen Tide");
  player.tap("Ashen Tide");
  player.tap("Remind Me");
  player.sees("Push notices are switched off.");
  player.wait(0.5);
  player.screenshot("raid_push_set");
  player.tap("OK");
  player.waitFor([] { return TeamBtMgr::Instance()->mp_boss_list().at(0).mp_is_push_enable; },
                 "the reminder");
  EXPECT_EQ(gameMgr().push_option.enable_flag, -1);
  player.wait(0.5);
  player.screenshot("raid_push_reminded");
  // With the notices on, the reminder goes off again without a question.
  player.tap("Remind Me");
  player.waitFor([] { return !TeamBtMgr::Instance()->mp_boss_list().at(0).mp_is_push_enable; },
                 "the reminder off");
  player.doesNotSee("Push notices are switched off.");
}

}  // namespace

namespace {

class SoloRaidBossInfo : public AppTest {
 protected:
  SoloRaidBossInfo() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT,
                                                          TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT));
  }

  void openTheBoss() {
    player.tap("Info");
    player.sees("Drops");
    player.wait(0.5);
  }

  void dismissTheBonuses() { passHomeNotices(); }

  // From home to the first boss's information, by the menu.
  void openTheBossFromHome() {
    openFromTheBattleMenu("Menu_Quest", "Menu_Solo", SCENE_TEAM_START_ONE);
    player.tap("Mirefen Gate");
    player.sees("Choose a Difficulty");
    openTheBoss();
  }
};

TEST_F(SoloRaidBossInfo, ShowsTheDaysVictorsTheirDecksAndTheChallenges) {
  dismissTheBonuses();
  openTheBossFromHome();

  player.tap("Today's Victors");
  player.sees("Maelis");
  player.sees("Brevik");
  player.wait(0.5);
  player.screenshot("raid_defeat_ranking");
  // Each row holds one card icon of its own, showing its deck's leader.
  const auto ranking = SceneObject::findComponent<TeamSlStDefeatRankingWindow>();
  ASSERT_TRUE(ranking);
  std::multiset<int32_t> leaders;
  for (int32_t row = 0; const proto::DailyClearRank* entry = ranking->rankAt(row); ++row) {
    const auto& deck = entry->partner_deck;
    leaders.insert(deck.deck.at(static_cast<size_t>(deck.leader_card_idx)).cardid);
  }
  std::multiset<int32_t> shown;
  for (const auto& icon : ranking->getComponentsInChildren<ui::common::CardIcon20_00>()) {
    EXPECT_EQ(icon->object()->parent()->name(), "cardLink");
    if (icon->data()) shown.insert(icon->data()->id);
  }
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, leaders);
  // The first victor is followed from the row.
  player.tap(Target("followBtn").nth(0));
  player.wait(1);
  EXPECT_TRUE(DeckSl::getInstance()->followButton()->IsAddUserList(9101));
  player.screenshot("raid_defeat_ranking_followed");
  player.tap("Thief");
  player.sees("Tamsin");
  player.doesNotSee("Maelis");
  player.tap("CloseButton");
  player.doesNotSee("Tamsin");

  openTheBoss();
  player.tap("Winning Decks");
  player.sees("Partner's Deck");
  player.sees("Maelis's deck");
  player.wait(0.5);
  player.screenshot("raid_clear_decks");
  // Maelis, followed from the victors, is not offered again; the next commander's player is.
  player.sees("Copy deck");
  player.doesNotSee("Follow");
  player.drag("dravelList", {-400, 0});
  player.wait(1);
  player.sees("Orrin Vale's deck");
  player.tap("Follow");
  player.wait(1);
  player.screenshot("raid_clear_deck_followed");
  player.doesNotSee("Follow");
  player.tap("Back");
  player.sees("Choose a Difficulty");

  // The challenges' window lowers its wall: the boss's information comes back and takes taps.
  openTheBoss();
  player.tap("Challenges");
  player.sees("Win within eight turns");
  player.wait(0.5);
  player.screenshot("raid_challenges");
  player.tap("CloseButton");
  player.sees("Drops");
  player.tap("CloseButton");
  player.doesNotSee("Drops");
  player.tap("Special");
  player.sees("Starless Vigil");

  // A special group's boss list has its hint and its button to the trade shop.
  player.tap("Starless Vigil");
  player.sees("Choose a Difficulty");
  player.sees("Break its guard before it gathers its strength.");
  player.sees("Trade Shop");
  player.wait(0.6);
  player.screenshot("raid_event_buttons");
  player.tap("Trade Shop");
  waitForScene(SCENE_CARD_EXCHANGE);
  EXPECT_EQ(sceneMgr().peekStack(), SCENE_TEAM_START_ONE);
}

}  // namespace

namespace {

// A boss whose challenges are ranked: the ranking's button asks the server for the ranking, and its
// page opens in the browser.
TEST_F(SoloRaidBossInfo, TheChallengeRankingOpensItsPageInTheBrowser) {
  std::string opened;
  Device::setUrlOpener([&](const std::string& url) {
    opened = url;
    return true;
  });
  dismissTheBonuses();
  // The hard boss, at the top, has no ranking; the normal one has.
  openTheBossFromHome();
  player.doesNotSee("Ranking");
  player.tap("CloseButton");
  player.doesNotSee("Drops");
  player.tap(Target("Info").nth(1));
  player.sees("Mirefen Gate  Normal");
  player.wait(0.5);
  player.screenshot("raid_boss_info_ranking");
  player.tap("Ranking");
  player.doesNotSee("Drops");
  player.waitFor([&] { return !opened.empty(); }, "the ranking's page");
  EXPECT_EQ(server.lastJson("WebScoreRankingShow"), R"({"score_rankingid":11})");
  EXPECT_TRUE(opened.ends_with("/web/challenge_ranking.html")) << opened;
  Device::setUrlOpener(nullptr);
}

// A drop held opens the view of its kind: a sphere in its own view, not the card's.
TEST_F(SoloRaidBossInfo, AHeldSphereDropOpensTheSpheresView) {
  dismissTheBonuses();
  openTheBossFromHome();
  constexpr int32_t kChalice = 40011001;
  TeamSlStDropInfoWindow::reward_list.clear();
  TeamSlStDropInfoWindow::reward_sphere_list = {{.sphrid = kChalice}};
  const auto drop = SceneObject::findComponent<TeamSlStDropItem>();
  ASSERT_TRUE(drop);
  drop->updateItem();
  player.hold(Target(drop), 0.5);
  player.waitFor(
      [] {
        return ui::sphrinfo::SphrInfoScene::getInstance() &&
               ui::sphrinfo::SphrInfoScene::getInstance()->isOpen();
      },
      "the sphere's view");
  EXPECT_EQ(ui::sphrinfo::SphrInfoScene::Instance()->sphrInfo()->sphrid, kChalice);
  const auto card_view = ui::cardinfo::CardInfoWindow::getInstance();
  EXPECT_FALSE(card_view && card_view->isOpen());
}

// A winning deck's skill list: holding a row's card opens the card's info over the list.
TEST_F(SoloRaidBossInfo, AWinningDecksSkillRowHeldOpensItsCard) {
  dismissTheBonuses();
  openTheBossFromHome();
  player.tap("Winning Decks");
  player.sees("Partner's Deck");
  player.tap("Skills");
  player.tap("Skills of the main deck");
  player.waitFor([] { return static_cast<bool>(ui::decksl::SkillListWindow::Instance); },
                 "the skill list");
  player.wait(0.6);
  player.screenshot("deck_skill_list");
  player.hold(Target("m_cardctrl").nth(0), 0.6);
  player.sees("Parameters");
  player.wait(0.5);
  player.screenshot("deck_skill_list_card_info");
  EXPECT_TRUE(player.canTap("Gift")) << "the card's view lies over the list";
  player.back();
  player.doesNotSee("Parameters");
  EXPECT_TRUE(ui::decksl::SkillListWindow::Instance) << "the list stays open";
}

}  // namespace
