#include <ranges>

#include "app/session/stored_progress.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/buddies/burst_skill.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/panels/end_btn.h"
#include "engine/io/resources.h"
#include "home/banners/banner_cache.h"
#include "journeys/battle_journey.h"
#include "journeys/home_entries.h"
#include "platform/web/web_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "quest/missions/mission_views.h"
#include "quest/tower/tower_quest_entry.h"
#include "sandbox/server/handlers/story.h"
#include "story/playback/story_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "support/foes.h"
#include "ui/lists/banner_list.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/command_executor.h"

// What a new player meets in the first hour: every entry leads somewhere, or says why it does not.
namespace {

class FirstHour : public BattleJourney {
 protected:
  FirstHour() {
    launchInto(SCENE_HOME);
    waitForMenu();
  }

  void waitForMenu() {
    player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                   "the menu");
    player.wait(0.5);
  }

  void tap(const std::string& button) {
    player.tap("Menu_" + button);
    player.wait(0.4);
  }

  void goHomeThroughTheMenu() {
    // A first visit may open with a talk or a guide, which a tap moves on.
    player.waitFor(
        [&] {
          if (player.canTap("MenuButton")) return true;
          player.tapScreen();
          player.wait(0.5);
          return false;
        },
        "the menu button");
    player.tap("MenuButton");
    tap("Home");
    waitForScene(SCENE_HOME);
    waitForMenu();
  }

  void dismiss(std::string_view message) {
    player.sees(message);
    player.wait(0.5);
    player.tapScreen();
    player.doesNotSee(message);
  }
};

TEST_F(FirstHour, TheArenaOpensFromTheBattleMenu) {
  // The arena is open to a new player.
  tap("Battle");
  tap("Contests");
  tap("Duel");
  waitForScene(SCENE_PVP_START_NPC);
}

// The beginner quest asks to read the chronicle under Story, and the way there is open.
TEST_F(FirstHour, TheFirstQuestsChronicleIsUnderStory) {
  tap("HomeBtn01");
  player.tap("Chronicle");
  waitForScene(SCENE_STORY_MENU);
  player.sees("Prologue");
  player.wait(1);
  player.screenshot("first_hour_chronicle");
  player.tap("Prologue");
  player.sees("Start");
  player.back();
  player.sees("Prologue");
  player.back();
  waitForScene(SCENE_HOME);
}

TEST_F(FirstHour, TheTowerLeadsFromItsFloorToTheDeckAndBackGoesOneStepAtATime) {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::TOWERQUEST_ENTRY));
  tap("HomeBtn05");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("Mercury Twins");
  // A new player has fallen nowhere yet.
  player.wait(1);
  player.screenshot("first_hour_tower");
  player.tap("Challenge");
  player.sees("Use deck");
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::SelectDeck);
  player.back();
  player.sees("Mercury Twins");
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::SelectQuest);

  player.tap("Past Floors");
  player.sees("Brass Golem");
  player.back();
  player.sees("Mercury Twins");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TOWER_QUEST_ENTRY));
  player.back();
  waitForScene(SCENE_HOME);
}

// Back from an episode of one chapter, Start in the next plays the episode that it highlights.
TEST_F(FirstHour, TheStoryMenusStartPlaysTheEpisodeOfTheChapterShown) {
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102};
  });
  player.wait(1);
  while (player.canSee("OK")) {
    player.tap("OK");
    player.wait(1);
  }
  player.tap("Story");
  player.tap("Chronicle");
  waitForScene(SCENE_STORY_MENU);
  player.tap("Ember Road");
  player.tap("Wickeater Tracks");
  player.tap("Start");
  waitForScene(SCENE_STORY);
  for (int taps = 0; taps < 40 && !sceneMgr().isNowSceneID(SCENE_STORY_MENU); ++taps) {
    player.wait(1);
    if (player.canSee("OK")) {
      player.tap("OK");
    } else if (player.canSee("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  waitForScene(SCENE_STORY_MENU);
  player.wait(1);
  player.tap("Back");
  player.tap("The Drowned Bell");
  player.sees("A Bell Under the Water");
  player.wait(1);
  player.screenshot("first_hour_chapter_switch");
  // Start on a locked one says what opens it.
  player.tap("The Bell Tower");
  player.tap("Start");
  player.sees("Read “The Ferryman's Price” first.");
  player.tap("Close");
  player.doesNotSee("Read “The Ferryman's Price” first.");
  player.tap("A Bell Under the Water");
  player.tap("Start");
  waitForScene(SCENE_STORY);
  player.sees(
      "The lake is flat as glass. Far below its surface something bronze catches the light.");
}

// A web page closes from the close button of its strip, as from its own Close and the back key.
TEST_F(FirstHour, AWebPagesCloseButtonClosesIt) {
  player.tap("News");
  player.wait(1);
  ASSERT_TRUE(webMgr().is_open());
  player.screenshot("first_hour_web_page");
  player.tap("m_close_btn_obj");
  player.waitFor([] { return !webMgr().is_open(); }, "the page to close");
  player.tap("Options");
}

// A lost tower battle shows its defeat before the tower's page comes back, with the lost floor.
TEST_F(FirstHour, ALostTowerBattleShowsItsDefeatAndReturnsToTheFloor) {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::TOWERQUEST_ENTRY));
  tap("HomeBtn05");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("Mercury Twins");
  player.wait(1);
  player.tap("Challenge");
  player.tap("Use deck");
  waitForScene(SCENE_BATTLE);
  waitForInput();
  // The floor fields the boss that it is named for.
  EXPECT_TRUE(fieldsFoe("Mercury Twin"));
  // Every card in hand shows the strength that its text names.
  int32_t cards = 0;
  for (const auto& icon : SceneObject::findComponents<ui::common::BattleCardIcon>()) {
    if (!icon->object()->activeInHierarchy() || !icon->skill_data()) continue;
    ++cards;
    EXPECT_TRUE(icon->isPowerShown()) << icon->skill_data()->id;
    EXPECT_GT(icon->power(), 0) << icon->skill_data()->id;
  }
  EXPECT_GE(cards, 5);
  player.screenshot("first_hour_tower_battle");
  // Nothing is played: the floor's pair strikes the alchemist down.
  bool defeat_seen = false;
  bool plate_seen = false;
  int32_t plate_ticks = 0;
  std::string plate_sub;
  for (int tick = 0; tick < 300 && !isOver() && !defeat_seen; ++tick) {
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    player.wait(0.2);
    defeat_seen = player.canSee("Defeat");
    // A foe's skill plate names the skill; its second line is a card's, which a foe has none of.
    for (const auto& label : SceneObject::findComponents<Label>()) {
      const auto plate = label->object()->parent();
      if (!label->object()->activeInHierarchy() || !plate ||
          !plate->name().starts_with("SkillName")) {
        continue;
      }
      if (label->object()->name() == "Sub" && !label->text().empty()) plate_sub = label->text();
      if (label->object()->name() == "Text" && !label->text().empty()) plate_seen = true;
    }
    // Drawn once the plate has slid in.
    if (plate_seen && ++plate_ticks == 3) player.screenshot("first_hour_foe_skill_plate");
  }
  EXPECT_TRUE(plate_seen);
  EXPECT_EQ(plate_sub, "");
  player.sees("Defeat");
  player.screenshot("first_hour_tower_defeat");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("Mercury Twins");
}

// Every banner at home opens the screen that it shows.
TEST_F(FirstHour, EveryBannerAtHomeLeadsToItsScreen) {
  using TYPE = CommandExecutor::TYPE;
  const std::map<TYPE, SCENE_ID> leads = {{TYPE::GACHA, SCENE_GACHA},
                                          {TYPE::MAIN_STORY, SCENE_STORY_MENU},
                                          {TYPE::TEAM_BATTLE, SCENE_TEAM_START_MAKE}};
  std::set<SCENE_ID> offered, reached;
  const auto banners = BannerCache::Instance()->GetBannerList(BannerCache::KIND::HOME);
  ASSERT_EQ(banners.at(0)->type(), TYPE::QUEST) << "the quest first, whose task is told at home";
  for (const auto& banner : banners | std::views::drop(1)) {
    ASSERT_TRUE(leads.contains(banner->type())) << enumName(banner->type());
    offered.insert(leads.at(banner->type()));
  }
  const auto carousel = [] { return SceneObject::findComponent<ui::common::BannerList>(); };
  const int32_t count = carousel()->item_count();
  ASSERT_EQ(count, std::ssize(offered) + 1) << "one banner a feature";
  for (int32_t index = 1; index < count; ++index) {
    player.waitFor([&] { return carousel()->item_index() == index; }, "the banner");
    player.wait(2);
    player.tap(carousel()->object());
    player.waitFor([] { return !sceneMgr().isNowSceneID(SCENE_HOME) && sceneMgr().step_none(); },
                   "the banner's screen");
    for (const auto& [type, scene] : leads) {
      if (sceneMgr().isNowSceneID(scene)) reached.insert(scene);
    }
    goHomeThroughTheMenu();
  }
  EXPECT_EQ(reached, offered);
}

TEST_F(FirstHour, AMissionWithALinkOffersGo) {
  tap("HomeBtn04");
  waitForScene(SCENE_MISSION);
  player.sees("Report for duty");
  const auto missions = MissionMgr::Instance()->missionInfos();
  const auto level = std::ranges::find(missions, 106, &proto::MissionInfo::missionid);
  ASSERT_NE(level, missions.end());
  // Any link is offered, even one that names a screen no link can start.
  ASSERT_FALSE(level->open_url.empty());
  EXPECT_EQ(MissionInfoExtension::GetActionType(*level),
            MissionInfoExtension::ActionType::Challenge);
}

// From the title, every entry of home opens its own screen and comes back, and nothing on the way
// logs an error: the fixture fails on any error line.
TEST_F(FirstHour, FromTheTitleEveryHomeEntryOpensWithoutAnError) {
  quit();
  createUser();
  StoredProgress::set_firstDownloadComplete(false);
  launch();
  player.tap("TAP TO START");
  waitForScene(SCENE_HOME);
  waitForMenu();
  for (const Route& route : kHomeEntries) {
    SCOPED_TRACE(route.buttons.back());
    auto info = makePtr<proto::HomeNotificationInfo>(*gameMgr().notification_info());
    info->unlock_feature_flag = -1;
    gameMgr().setNotificationInfo(info);
    for (const std::string& button : route.buttons) tap(button);
    if (!Resources::contains(fmt::format("scenes/{}", scene::nameOf(route.scene)))) {
      dismiss("This is still locked.");
      continue;
    }
    waitForScene(route.scene);
    goHomeThroughTheMenu();
  }
}

}  // namespace

namespace {

using namespace ui::battle;
using Member = BATTLE5_MEMBER_TYPE;

class FirstHourBattle : public BattleJourney {
 protected:
  void SetUp() override {
    createUser();
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103, 10201, 10202};
    });
    launchInto(SCENE_HOME);
  }
  static Ptr<battle::MemberData::Dravel> self() {
    return battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  }
  static Ref<Enemy> livingFoe() {
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (data && data->battle_param.hp > 0)
        return EnemySet::getInstance()->getEnemyForMemberType(foe);
    }
    return {};
  }
  void playTheHand() {
    if (!isInput()) return;
    tapAffordableCards([this](const Ref<Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    player.tap(EndBtn::getInstance());
  }
  // Whether a foe has fallen so far; each one that has is checked to be gone from the field.
  bool checkTheFallen(int turn) {
    bool fallen = false;
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (!data || data->battle_param.hp > 0) continue;
      fallen = true;
      const auto enemy = EnemySet::getInstance()->getEnemyForMemberType(foe);
      if (!enemy) continue;
      EXPECT_FALSE(enemy->_obj()->activeInHierarchy()) << enumName(foe) << " turn " << turn;
      EXPECT_FALSE(enemy->_hpset() && enemy->_hpset()->object()->activeInHierarchy())
          << enumName(foe) << "'s plate, turn " << turn;
    }
    return fallen;
  }
  // Raises the hand to the buddy and chooses the burst skill in `slot`.
  Ref<BurstSkill> chooseBurstSkill(BATTLE5_BURST_SKILL_SLOT slot) {
    const Ref<BuddyBtn> buddy = BuddyBtn::getInstance();
    player.tap(buddy);
    player.waitFor([&] { return buddy->is_up(); }, "the hand raised to the buddies");
    player.wait(0.5);
    const Ref<BurstSkill> skill = BuddySlotSet::getInstance()->getBurstSkill(slot);
    player.tap(skill->icon());
    player.wait(0.5);
    return skill;
  }
};

TEST_F(FirstHourBattle, ABuddySkillChosenFires) {
  openEpisode("The Drowned Bell", "The Bell Tower");
  waitForInput();
  for (int turn = 0; turn < 12 && !isOver() && !self()->isUseBurstSkill(); ++turn) {
    playTheHand();
    waitForInput();
  }
  ASSERT_TRUE(self()->isUseBurstSkill()) << self()->burst_gauge;
  const int32_t gauge = self()->burst_gauge;
  player.wait(0.5);
  chooseBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL2);
  player.screenshot("first_hour_burst_chosen");
  // The mark frames the whole column: a tap on it between the panels aims the skill too.
  player.tap(Vec2{260, 440});
  player.sees("Use this burst skill?");
  player.tap("Cancel");
  player.doesNotSee("Use this burst skill?");
  player.tap(BuddySlotSet::getInstance()->getBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL2)->icon());
  player.wait(0.5);
  // The skill aims at all allies: a tap on a team-mate's face lands on the mark over it and aims
  // the skill, and does not hand the orders over to them.
  const Ref<SceneObject> face =
      DravelPanelSet::getInstance()->dravelpanels().at(2)->_dravel_img()->object();
  player.tap(Vec2(Camera::forLayer(face->layer())->worldToScreen(face->position())));
  player.sees("Use this burst skill?");
  player.screenshot("first_hour_burst_target");
  EXPECT_EQ(battle::BattleDefs::getPlayerMemberType(), Member::USER1);
  player.tap("OK");
  player.waitFor([&] { return self()->burst_gauge != gauge; }, "the gauge spent");
}

}  // namespace

namespace {

// Every foe that falls leaves the field, its picture and its plate, before the player's next
// choice: struck by a card aimed at it or by the buddy's blow.
TEST_F(FirstHourBattle, ABeatenFoeLeavesTheField) {
  // Three commanders' plays and three foes' make a long turn.
  player.patience = 40;
  openEpisode("The Drowned Bell", "The Bell Tower");
  waitForInput();
  bool seen_fallen = false;
  int blows = 0;
  for (int turn = 0; turn < 30 && !isOver(); ++turn) {
    // The buddy's blow strikes first, whenever the gauge pays for it.
    const auto* blow = self()->hands_data->getBurstSkill(BATTLE5_BUDDY_TYPE::BUDDY1,
                                                         BATTLE5_BURST_SKILL_SLOT::SKILL1);
    if (self()->isUseBurstSkill() && blow && blow->isUse(self()->burst_gauge)) {
      player.wait(0.5);
      chooseBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL1);
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
      player.tap("OK");
      ++blows;
      player.wait(0.5);
      waitForInput();
      if (isOver()) break;
    }
    playTheHand();
    waitForInput();
    if (isOver()) break;
    if (checkTheFallen(turn) && !std::exchange(seen_fallen, true))
      player.screenshot("first_hour_foe_fallen");
  }
  EXPECT_TRUE(seen_fallen);
  EXPECT_GT(blows, 0);
}

// The first cards of the hand tapped and sent at whom they aim by themselves: the team-mates'
// hindrances lay curses, and a foe falls to a curse's blow at the end of an attack.
TEST_F(FirstHourBattle, AFoeFellByACurseLeavesTheField) {
  player.patience = 40;
  openEpisode("The Drowned Bell", "The Bell Tower");
  waitForInput();
  bool seen_fallen = false;
  bool seen_curse = false;
  for (int turn = 0; turn < 30 && !isOver(); ++turn) {
    for (int32_t i = 0; i < 3 && isInput(); ++i) {
      if (const auto hand = card(i); hand && hand->icon()) player.tap(hand->icon());
      player.wait(0.3);
    }
    if (isInput()) player.tap(EndBtn::getInstance());
    player.waitFor(
        [&] {
          const auto enemies = EnemySet::getInstance();
          if (isOver() || !enemies) return isOver();
          for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
            const auto enemy = enemies->getEnemyForMemberType(foe);
            if (enemy && enemy->_status().buff_data.isBuff(BATTLE_BUFF::CURSE)) seen_curse = true;
          }
          return isInput() || isOver();
        },
        "the player's input");
    if (isOver()) break;
    if (checkTheFallen(turn) && !std::exchange(seen_fallen, true))
      player.screenshot("first_hour_foe_fallen_tapped_cards");
  }
  EXPECT_TRUE(seen_curse);
  EXPECT_TRUE(seen_fallen);
}

}  // namespace

namespace {

// A commander of a lent story deck wears its type's face, so none bears the name of someone whom
// the story draws with a face of their own.
TEST_F(FirstHourBattle, TheBellTowersCommandersAreNoneOfTheStorysPortraits) {
  std::vector<std::string> speakers;
  openEpisode("The Drowned Bell", "The Bell Tower", {}, [&] {
    player.waitFor([] { return !StoryMgr::Instance()->m_log_list.empty(); }, "the first line");
    player.wait(4);
    player.screenshot("first_hour_bell_tower_story");
    for (const auto& line : StoryMgr::Instance()->m_log_list)
      speakers.push_back(line.name.value_or(""));
  });
  ASSERT_THAT(speakers, testing::Contains("Corvane"));
  waitForInput();
  player.screenshot("first_hour_bell_tower_battle");
  const auto& panels = DravelPanelSet::getInstance()->dravelpanels();
  ASSERT_EQ(panels.size(), 4u);
  for (const Ref<DravelPanelBase>& panel : panels) {
    EXPECT_THAT(speakers, testing::Not(testing::Contains(panel->_dravel_name())));
  }
  EXPECT_EQ(DravelPanelSet::getInstance()->getDravelPanel(Member::USER1)->_dravel_name(),
            "Mercenary");
}

}  // namespace
