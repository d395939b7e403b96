#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/results/explore_run.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_hint_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/battle_pvp_function.h"
#include "battle/session/battle_scene.h"
#include "battle/session/battle_solo_function.h"
#include "battle/session/battle_team_function.h"
#include "battle/setup/battle_setup.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/map_loader.h"
#include "battle/state/member_data.h"
#include "battle/windows/battle_hint.h"
#include "cards/box/card_mgr.h"
#include "engine/io/stored_settings.h"
#include "engine/render/camera.h"
#include "models/motion/model_control_base.h"
#include "net/api/story/story_play.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/race/race_battle_panels.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/tables/story_battle_table.h"
#include "rules/tables/support_tables.h"
#include "script/scriptor_mgr.h"
#include "shared/singleton/asset_source.h"
#include "story/explore/explore_camera.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"
#include "support/room_frames.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;

// A story battle against the party of the one Bog Dollop, from the player's own deck.
class BattleSession : public AppTest {
 protected:
  static constexpr int32_t kBattle = 1;
  static constexpr int32_t kParty = 101;

  BattleSession() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend();
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    stories->initialize();
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return fmt::format("{},0,1,{},,,,,,3\n", kBattle, kParty); });
    stories->btl_csvdata = StoryBattleDataContainer::Instance()->getStoryBattleCsvData(kBattle);
    stories->mode = StoryMgr::MODE::MAIN_STORY;
    stories->mainstart_data = makePtr<proto::StoryMainStartReceiveData>();
    stories->mainstart_data->seed = 77;
    stories->mainstart_data->cost_initial = 4;
  }

  void enter(bool is_2d) {
    prepareBattle(StoryMgr::Instance()->battleSetup(BATTLE5_MODE::STORY, is_2d));
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(BATTLE5_MODE::STORY), .page_data = is_2d ? 1 : 0});
    waitForScene(SCENE_BATTLE);
    player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  }

  // A flat explore run of two battles, played by the computer until the second one starts.
  void playIntoTheSecondOfTwoBattles() {
    prepareBattle({.mode = BATTLE5_MODE::EXPLORE,
                   .seed = 77,
                   .waves = {{.enemy_party_id = kParty, .enemy_type = ENEMY_TYPE::MOB},
                             {.enemy_party_id = kParty, .enemy_type = ENEMY_TYPE::MOB}},
                   .cost_initial = 4});
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
    waitForScene(SCENE_BATTLE);
    const Ref<BattleMgr> battles = BattleMgr::Instance();
    battles->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
    player.patience = 120;
    player.waitFor([&] { return battles->_battle_count() == 2; }, "the second battle");
  }

  // Waits until the battle's start has been staged and the player may choose.
  void waitForInput() {
    player.waitFor(
        [] {
          const auto direction = BattleDirectionMgr::getInstance();
          const auto staging = direction ? direction->_direction() : nullptr;
          return staging && staging->step() == BattleDirectionBase::STEP::USER_PHASE_INPUT &&
                 staging->isIdle() && !staging->isAction();
        },
        "the player's input");
  }

  // A race battle against a boss, in a room of its own, under way.
  void startARace(Ref<BattlesvMgr>& rooms, Ptr<BattleTeamRaceFunction>& flow) {
    prepareBattle({.mode = BATTLE5_MODE::TEAMRACE,
                   .waves = {{.enemy_party_id = kParty, .enemy_type = ENEMY_TYPE::BOSS}}});
    rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
    flow = makePtr<BattleTeamRaceFunction>();
    ASSERT_TRUE(flow->initialize(BATTLE5_MODE::TEAMRACE, true));
    flow->notifyPreLoadEnd();
    flow->battleStart();
    player.waitFor([&] { return flow->_is_battle(); }, "the race battle's start");
  }

  static Ptr<MemberData> member(Member type) {
    return BattleParamMgr::Instance()->getMemberData(type);
  }
};

TEST_F(BattleSession, ABattleThatCannotBeSetUpSaysSoAndLeaves) {
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = 9, .page_data = 1});
  waitForScene(SCENE_BATTLE);
  player.sees("The battle could not be prepared. Please try again.");
  EXPECT_FALSE(BattleMgr::Instance()->_is_battle());
  player.wait(1);
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

TEST_F(BattleSession, AStoryBattleStartsFromThePlayersDeckOnTheField) {
  enter(false);
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  EXPECT_TRUE(mgr->function().as<BattleSoloFunction>());
  EXPECT_EQ(mgr->_battle_mode(), BATTLE5_MODE::STORY);
  EXPECT_FALSE(mgr->_is_2d());
  EXPECT_EQ(mgr->_battle_idx(), 0);
  EXPECT_EQ(mgr->_battle_max(), 1);
  EXPECT_TRUE(mgr->_is_boss());
  EXPECT_EQ(Time::targetFrameRate(), Battle::TARGET_FRAMERATE_3D);

  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  EXPECT_EQ(params->seed, 77);
  EXPECT_EQ(BattleDefs::getSelfMemberType(), Member::USER1);
  const Ptr<MemberData> self = member(Member::USER1);
  const auto deck = cardMgr().select_deck();
  ASSERT_TRUE(deck);
  EXPECT_EQ(self->name, gameMgr().user_info()->name);
  EXPECT_EQ(DRAVEL_TYPE(self->dravel->user_data.dravel_type), deck->dravel_type);
  EXPECT_EQ(self->dravel->user_data.cost_initial, 4);
  EXPECT_GT(self->battle_param.hp, 0);
  EXPECT_EQ(self->dravel->deck_data->cardbattle_datas.at(0)->info->uniqid, deck->card_uniqid.at(0));

  const Ptr<MemberData> enemy = member(Member::ENEMY1);
  EXPECT_EQ(enemy->name, "Bog Dollop");
  EXPECT_EQ(params->getEnemyID(Member::ENEMY1), 101);
  EXPECT_EQ(enemy->battle_param.hp, 2400);
  EXPECT_EQ(params->getEnemyID(Member::ENEMY2), -1);

  // The placement, the map, the enemy and each commander stand on the field.
  const auto placement = BattlePlacementManage::instance();
  EXPECT_EQ(placement->_placement_info().name, "placement_small");
  EXPECT_TRUE(MapLoader::Instance()->GetMapModel(1000));
  const auto models = BattleModelManage::instance();
  const auto* enemy_model = models->GetModelInfo(Member::ENEMY1);
  ASSERT_TRUE(enemy_model);
  EXPECT_EQ(enemy_model->GetPosition(), placement->GetEnemyPosition());
  for (const Member type : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
    const auto* model = models->GetModelInfo(type);
    if (!member(type)->dravel->user_data.hp_max) continue;
    ASSERT_TRUE(model) << enumName(type);
    EXPECT_EQ(model->GetPosition(), placement->GetPlayerPosition(type));
  }
  const auto camera = BattleCameraManage::instance()->getCameraObject();
  EXPECT_EQ(camera->position(), placement->_placement_info().cameras[0].camera_position);
  player.wait(1);
  player.screenshot("battle_field");
}

TEST_F(BattleSession, TheCameraGlidesToAPointAndAModelIsReusedForTheSameLooks) {
  enter(false);
  waitForInput();
  const auto setter = BattleFieldSetter::instance();
  const auto& placement = BattlePlacementManage::instance()->_placement_info();
  const auto camera = BattleCameraManage::instance()->getCameraObject();
  setter->SettingCamera(CAMERA_TYPE::Back, 0.5f);
  player.wait(0.2);
  EXPECT_NE(camera->position(), placement.cameras[3].camera_position);
  player.wait(0.5);
  EXPECT_EQ(camera->position(), placement.cameras[3].camera_position);

  // A commander that is down stays down, in the same model, when it is placed again as it looks.
  const auto* model = BattleModelManage::instance()->GetModelInfo(Member::USER1);
  const Ref<SceneObject> body = model->transform();
  model->control()->setStatus(ModelControlBase::STATUS::DOWN);
  bool placed = false;
  setter->SettingPlayer(0, Member::USER1, model->dravel_type, model->costume_id, model->parts_ids,
                        false, [&](bool done) { placed = done; });
  EXPECT_TRUE(placed);
  EXPECT_EQ(BattleModelManage::instance()->GetModelInfo(Member::USER1)->transform(), body);
  EXPECT_TRUE(model->control()->isDownState());
  // The wrong side is refused.
  setter->SettingPlayer(0, Member::ENEMY1, DRAVEL_TYPE::THIEF, 0, std::nullopt, false,
                        [&](bool done) { placed = done; });
  EXPECT_FALSE(placed);
}

TEST_F(BattleSession, EveryCameraRequestIsAnsweredOnceAlsoWhenAnotherTakesItsPlace) {
  enter(false);
  waitForInput();
  const auto camera = BattleCameraManage::instance();
  int first = 0;
  int second = 0;
  camera->ChangeCamera({.type = CAMERA_TYPE::Back, .move_time = 0.5f}, [&] { ++first; });
  player.wait(0.2);
  EXPECT_EQ(first, 0);
  camera->ChangeCamera({.type = CAMERA_TYPE::Select, .move_time = 0.2f}, [&] { ++second; });
  EXPECT_EQ(first, 1);
  player.wait(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  const auto& placement = BattlePlacementManage::instance()->_placement_info();
  EXPECT_EQ(camera->getCameraObject()->position(), placement.cameras[2].camera_position);
}

// A waiting caller that asks for another camera as its request is answered asks after the request
// that took its place: the newest request is the one that stands, and it is answered once the
// camera has got there, not at once on behalf of the one it replaced.
TEST_F(BattleSession, ARequestMadeWhileAnotherIsAnsweredComesAfterIt) {
  enter(false);
  waitForInput();
  const auto camera = BattleCameraManage::instance();
  std::string heard;
  camera->ChangeCamera({.type = CAMERA_TYPE::Back, .move_time = 0.5f}, [&] {
    heard += "back ";
    camera->ChangeCamera({.type = CAMERA_TYPE::Select, .move_time = 0.2f},
                         [&] { heard += "select "; });
  });
  player.wait(0.2);
  // A clip that is not there plays nothing, and its request is answered at once.
  camera->ChangeCamera({.type = CAMERA_TYPE::Animation, .anim = "pl_001_missing"},
                       [&] { heard += "clip "; });
  EXPECT_EQ(heard, "back clip ");
  player.wait(1);
  EXPECT_EQ(heard, "back clip select ");
  EXPECT_EQ(camera->cameraMode, BattleCameraManage::CAMERA_MODE::Normal);
  const auto& placement = BattlePlacementManage::instance()->_placement_info();
  EXPECT_EQ(camera->getCameraObject()->position(), placement.cameras[2].camera_position);
}

TEST_F(BattleSession, AHitEventTakesItsRolesSubGroupsAndTheTargetsReact) {
  enter(false);
  waitForInput();
  const auto raw = [](Member member) { return int64_t{toInt(member)}; };
  const auto dmg = [&](Member target, int64_t role, int64_t amount, int64_t hp) {
    return ResultCmd(BATTLE5_RESULT_CMD::DMG,
                     {raw(target), role, amount, hp, 0, 0, 0, 0, 0, raw(Member::ENEMY1)});
  };
  ResultCmdGroup skill("skill");
  skill.res_cmd_list = {
      ResultCmd(BATTLE5_RESULT_CMD::SKILL,
                {raw(Member::ENEMY1), 1, raw(Member::USER1), 1, 0, -1, 0}),
      dmg(Member::USER1, 0, 300, 0),
      dmg(Member::USER2, 0, 50, 900),
      dmg(Member::USER1, 1, 10, 0),
      ResultCmd(BATTLE5_RESULT_CMD::HEAL, {raw(Member::ENEMY1), 0, 40, 2000}),
  };
  const auto damage = BattleDamageMgr::Instance();
  int reactions = 0;
  damage->set_anim_end_callback([&] { ++reactions; });
  damage->setDamageData(Member::ENEMY1, -1, &skill);
  EXPECT_EQ(damage->getTargetTop(), Member::USER1);
  EXPECT_THAT(damage->getTargetList(),
              testing::ElementsAre(Member::USER1, Member::USER2, Member::ENEMY1));

  // A show of the blows takes nothing: each member is hit once by each of its two exec data.
  damage->DummyAttack(DAMAGE_TYPE::Upper);
  EXPECT_EQ(damage->damage_data().rescmdgrp_list->size(), 4u);
  // The blows of one role are shown together; a commander at 0 falls, the others flinch.
  damage->Damage(BattleDamageMgr::cnvDamageType("hit_Lower"));
  EXPECT_EQ(damage->damage_data().rescmdgrp_list->size(), 1u);
  EXPECT_EQ(damage->getResultCmdGroupList(BATTLE5_RESULT_CMD::DMG).size(), 3u);
  const auto models = BattleModelManage::instance();
  const auto anim = [&](Member member) {
    return models->GetModelInfo(member)->control()->now_anim();
  };
  using Anim = ModelControlBase::ANIMATION_TYPE;
  player.wait(0.1);
  EXPECT_EQ(anim(Member::USER1), Anim::down);
  if (models->GetModelInfo(Member::USER2)) {
    EXPECT_EQ(anim(Member::USER2), Anim::damage2);
  }
  // The enemy's own heal is no hit on it; once every sub-group is taken and shown, the data is
  // cleared.
  damage->Heal(DAMAGE_TYPE::Upper);
  player.waitFor([&] { return !damage->damage_data().isValid(); }, "the hits shown");
  EXPECT_NE(anim(Member::ENEMY1), Anim::damage1);
  player.wait(3);
  EXPECT_GE(reactions, 3);
}

// The presentation shows a blow's hits as they are handed over, and the damage staging hands over
// its next ones only once the scripts that show the first have ended.
TEST_F(BattleSession, TheNextHitsWaitUntilTheShownOnesScriptsEnd) {
  enter(false);
  waitForInput();
  const auto raw = [](Member member) { return int64_t{toInt(member)}; };
  const auto dmg = [&](int64_t role, int64_t amount, int64_t hp) {
    return ResultCmd(BATTLE5_RESULT_CMD::DMG,
                     {raw(Member::USER1), role, amount, hp, 0, 0, 0, 0, 0, raw(Member::ENEMY1)});
  };
  ResultCmdGroup skill("skill");
  skill.res_cmd_list = {
      ResultCmd(BATTLE5_RESULT_CMD::SKILL,
                {raw(Member::ENEMY1), 1, raw(Member::USER1), 1, 0, -1, 0}),
      dmg(0, 300, 1500),
      dmg(1, 10, 1490),
  };
  const auto damage = BattleDamageMgr::Instance();
  const auto staging = BattleDirectionMgr::getInstance()->_direction();
  damage->setDamageData(Member::ENEMY1, -1, &skill);
  damage->Damage(DAMAGE_TYPE::Upper);
  ASSERT_TRUE(staging->isDirect()) << "the first blow is shown by its script";
  EXPECT_TRUE(damage->damage_data().isValid()) << "the second blow waits";
  player.waitFor([&] { return !damage->damage_data().isValid(); }, "both blows shown");
  player.waitFor([&] { return !staging->isDirect(); }, "the blows' scripts");
}

// The win waits for the first enemy's fall to end; a model taken off the field meanwhile never ends
// its fall, and the battle's end comes all the same.
TEST_F(BattleSession, TheBattlesEndWaitsForNoFallOfAModelTakenOffTheField) {
  enter(false);
  waitForInput();
  const auto models = BattleModelManage::instance();
  const Ref<ModelControlBase> enemy = models->GetModelInfo(Member::ENEMY1)->control();
  enemy->playDownAnimation();
  ASSERT_EQ(enemy->now_anim(), ModelControlBase::ANIMATION_TYPE::down);
  const Stage end;
  BattleDirectionMgr::getInstance()->_direction()->notify(DIRECTION_NOTICE::BATTLE_END, end.hold());
  player.wait(0.1);
  models->DeleteModel(Member::ENEMY1);
  player.waitFor([] { return !BattleMgr::Instance()->_is_battle(); }, "the battle's end");
  EXPECT_TRUE(end.isOver());
}

TEST_F(BattleSession, TheEndReportKeepsEachBattlesInputAndDefeats) {
  enter(false);
  const auto flow = BattleMgr::Instance()->function();
  flow->setFirstInputCmd(std::string("S1,", 4));
  flow->setReport(std::string("P2\0\0", 4), 5);
  EXPECT_EQ(flow->getInputCmds(), (std::vector<std::string>{"S1,P2"}));
  EXPECT_EQ(flow->getEnemyDeadBits(), (std::vector<int32_t>{5}));

  BattleParamMgr::Instance()->setBattleEnd(BATTLE_END::USER_WIN);
  EXPECT_TRUE(BattleMgr::Instance()->isGameEnd());
  flow->calcNextBattleIndex();
  BattleMgr::Instance()->battleEnd();
  EXPECT_FALSE(BattleMgr::Instance()->_is_battle());
  EXPECT_FALSE(BattleMgr::Instance()->isNextBattle());
  // The end reports what the rules recorded; beyond the stage, a report changes nothing.
  const auto reported = flow->getInputCmds();
  ASSERT_TRUE(reported);
  EXPECT_THAT(*reported, testing::ElementsAre(testing::StartsWith("S1,")));
  flow->setReport("P3", 1);
  EXPECT_EQ(flow->getInputCmds(), reported);
}

TEST_F(BattleSession, LeavingTheSceneEndsTheSessionAndRestoresTheFrameRate) {
  const int32_t rate = Time::targetFrameRate();
  enter(false);
  BattleMgr::Instance()->set_battle_speed_mode(BATTLE_SPEED_MODE::SPEED_UP2);
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattleMgr::getInstance());
  EXPECT_FALSE(BattleParamMgr::getInstance());
  EXPECT_FALSE(MapLoader::getInstance());
  EXPECT_EQ(Time::targetFrameRate(), rate);
  EXPECT_EQ(BattleDefs::getSelfMemberType(), Member::NONE);
  EXPECT_EQ(StoredSettings::getInt("BattleGameSpeed"), 2);
}

TEST_F(BattleSession, TheEnemysHintOpensByItselfAndAgainFromItsButton) {
  enter(false);
  const Ref<BattleHintMgr> hints = BattleHintMgr::Instance();
  player.waitFor([&] { return hints->isGiveHint(); }, "the hint window and button");
  BattleParamMgr::Instance()->turn = 1;
  hints->notifyUserPhase();
  player.sees("tap a marked foe to aim it");
  player.wait(0.5);
  player.screenshot("battle_hint");
  // The first opening of a turn closes by itself, and leaves the button.
  player.wait(3);
  player.doesNotSee("tap a marked foe to aim it");
  player.tap("HintBtn");
  player.sees("tap a marked foe to aim it");
  player.tapScreen();
  player.doesNotSee("tap a marked foe to aim it");
  hints->notifyUserAttack();
  EXPECT_FALSE(player.canTap("HintBtn"));
  // A turn without a hint shows nothing new.
  BattleParamMgr::Instance()->turn = 9;
  hints->notifyUserPhase();
  player.doesNotSee("tap a marked foe to aim it");

  // A character without pictures shows none, not the last one's body beside an empty face.
  const auto window = SceneObject::findComponent<ui::battle::BattleHintWindow>();
  ASSERT_TRUE(window);
  const auto body = window->object()->findDescendant("m_char_icon")->getComponent<TextureWidget>();
  ASSERT_TRUE(body->texture());
  constexpr int32_t kWithoutPictures = 99999;
  window->setIconID(kWithoutPictures, 0);
  player.waitFor([&] { return !window->_isLoadIcon(); }, "the pictures");
  EXPECT_FALSE(body->texture());
}

TEST_F(BattleSession, TheStoredSpeedReturnsExceptTheRoomsOwnAndInTutorials) {
  const struct {
    int32_t stored;
    bool is_tutorial;
    BATTLE_SPEED_MODE speed;
    float scale;
  } cases[] = {{2, false, BATTLE_SPEED_MODE::SPEED_UP2, 2},
               {4, false, BATTLE_SPEED_MODE::SPEED_DEFAULT, 1},
               {3, true, BATTLE_SPEED_MODE::SPEED_DEFAULT, 1}};
  for (const auto& one : cases) {
    StoredSettings::setInt("BattleGameSpeed", one.stored);
    StoryBattleDataContainer::Instance()->loadNow([&](const std::string&) {
      return fmt::format("{},{},1,{},,,,,,3\n", kBattle, int(one.is_tutorial), kParty);
    });
    StoryMgr::Instance()->btl_csvdata =
        StoryBattleDataContainer::Instance()->getStoryBattleCsvData(kBattle);
    enter(false);
    EXPECT_EQ(BattleMgr::Instance()->_battle_speed_mode(), one.speed) << one.stored;
    EXPECT_FLOAT_EQ(Time::scale(), one.scale) << one.stored;
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
    EXPECT_FLOAT_EQ(Time::scale(), 1);
  }
}

TEST_F(BattleSession, ASpheresMoviePlaysOnceAndNotAtTheFastestSpeed) {
  installArchives({"sphere_01.cpk"});
  enter(false);
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  std::vector<bool> played;
  const auto heard = [&](bool did) { played.push_back(did); };
  EXPECT_TRUE(mgr->playMovie("sphere_01.cpk", heard));
  player.waitFor([&] { return !played.empty(); }, "the movie's end");
  EXPECT_FALSE(mgr->playMovie("sphere_01.cpk", heard));
  EXPECT_FALSE(mgr->playMovie("no_such_movie.cpk", heard));
  EXPECT_EQ(played, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(mgr->_is_movie_skip());
}

TEST_F(BattleSession, ASpheresMovieIsSkippedAtTheFastestSpeedAndWhenNotInstalled) {
  enter(false);
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  std::vector<bool> played;
  const auto heard = [&](bool did) { played.push_back(did); };
  mgr->set_battle_speed_mode(BATTLE_SPEED_MODE::SPEED_UP3);
  EXPECT_FALSE(mgr->playMovie("sphere_01.cpk", heard));
  EXPECT_FALSE(mgr->_is_movie_skip());
  // Not installed, it counts as touched: the battle's later movies are skipped too.
  mgr->set_battle_speed_mode(BATTLE_SPEED_MODE::SPEED_DEFAULT);
  EXPECT_FALSE(mgr->playMovie("sphere_01.cpk", heard));
  EXPECT_EQ(played, (std::vector<bool>{false, false}));
}

// In a team battle only the room's host skips a movie for everyone; without a room, a touch skips
// it as in a battle of one's own.
TEST_F(BattleSession, ATouchSkipsATeamBattlesMovieWhenNoRoomHoldsIt) {
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  mgr->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  ASSERT_FALSE(BattlesvMgr::getInstance());
  mgr->onClickMovie();
  EXPECT_TRUE(mgr->_is_movie_skip());
}

TEST_F(BattleSession, AComebackBeyondTheStageEndsAtOnceAndOneWithinItResumes) {
  enter(false);
  const auto flow = BattleMgr::Instance()->function();
  int32_t ended = 0;
  flow->comeback(5, 0, [&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_BATTLE));
  flow->comeback(0, 0, [&] { ++ended; });
  player.waitFor([&] { return ended == 2; }, "the comeback's end");
  EXPECT_TRUE(BattleMgr::Instance()->_is_battle());
  EXPECT_EQ(BattleMgr::Instance()->_battle_idx(), 0);
  EXPECT_EQ(member(Member::ENEMY1)->name, "Bog Dollop");
}

// A staging script takes models off the field and back, waits for their loads and motions, and
// carries out a comeback.
TEST_F(BattleSession, AStagingScriptReloadsModelsAndWaitsForTheirLoadsMotionsAndComebacks) {
  enter(false);
  waitForInput();
  const auto models = BattleModelManage::instance();
  const int32_t user = toInt(Member::USER1);
  const int32_t enemy = toInt(Member::ENEMY1);
  const auto scriptor = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("staging");
  scriptor->autoDestroy(false);
  scriptor->setScript(
      fmt::format("Int step = 0\nDeletBtlObj {0}\nDeletBtlObj {1}\nLoadBtlObj\nLoadBtlObj\n"
                  "WaitLoadBtlObj\nstep = 1\nDeletBtlObj {0}\nLoadBtlPlayer {0} 3\nWaitLoadBtlObj\n"
                  "step = 2\nPlayPvPEnemyTranceEntry {1}\nWaitPlayTranceAnim\nstep = 3\n"
                  "Comeback 0 0\nWaitComeback\nstep = 4\n"
                  "LoadBtlPlayer\nLoadBtlPlayer2D {0}\nPlayPvPEnemyTranceBreak 7\n",
                  user, enemy));
  const auto step = [&] { return scriptor->getValue("step")->getString(); };
  scriptor->start(true);
  player.waitFor([&] { return step() != "0"; }, "the battle objects' load");
  EXPECT_TRUE(models->GetModelInfo(Member::ENEMY1));
  // A trance motion is one of a commander on the field between players: a foe of this battle has
  // none, so nothing is waited for.
  player.waitFor([&] { return step() == "3"; }, "the line after the trance");
  EXPECT_EQ(models->GetModelInfo(Member::USER1)->costume_id, 3);
  // The three lines at its end lack what they need: each fails, and the script still ends.
  player.waitFor([&] { return !scriptor->isPlay(); }, "the comeback and the script's end");
  EXPECT_EQ(step(), "4");
  EXPECT_EQ(scriptor->getValue("battle_end_type")->getString(), "0");
  EXPECT_EQ(BattleMgr::Instance()->_battle_idx(), 0);
}

// A motion that could not start ends all the same; the wait for the motions then still lasts until
// the one that did start has ended.
TEST_F(BattleSession, AMotionThatCouldNotStartDoesNotEndTheWaitForAnother) {
  enter(false);
  const auto scriptor = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("motions");
  scriptor->autoDestroy(false);
  scriptor->cbStartAnimation(false);
  scriptor->cbEndAnimation();
  scriptor->cbStartAnimation(true);
  scriptor->setScript("Int step = 0\nWaitPlayTranceAnim\nstep = 1\n");
  scriptor->start(true);
  player.wait(0.5);
  EXPECT_EQ(scriptor->getValue("step")->getString(), "0");
  scriptor->cbEndAnimation();
  player.waitFor([&] { return !scriptor->isPlay(); }, "the script's end");
  EXPECT_EQ(scriptor->getValue("step")->getString(), "1");
}

// A foe has no commander to stand on the field: each load of one fails at once and leaves nothing
// to wait for. Without a presentation no action runs, so the wait for the actions ends.
TEST_F(BattleSession, LoadsOfAMemberWithoutACommanderAndActionsWithoutAPresentationEndAtOnce) {
  const auto idle = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("idle");
  idle->autoDestroy(false);
  idle->setScript("Int step = 0\nWaitAction\nstep = 1\n");
  idle->start(true);
  player.waitFor([&] { return !idle->isPlay(); }, "the idle script's end");
  EXPECT_EQ(idle->getValue("step")->getString(), "1");
  enter(false);
  const auto scriptor = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("foe");
  scriptor->autoDestroy(false);
  scriptor->setScript(
      fmt::format("Int step = 0\nLoadBtlPlayer {0} 3\nLoadBtlPvPEnemy {0} 3\n"
                  "LoadSummonsObj {0}\nWaitLoadBtlObj\nstep = 1\n",
                  toInt(Member::ENEMY1)));
  scriptor->start(true);
  player.waitFor([&] { return !scriptor->isPlay(); }, "the script's end");
  EXPECT_EQ(scriptor->getValue("step")->getString(), "1");
  EXPECT_TRUE(BattleModelManage::instance()->GetModelInfo(Member::ENEMY1));
}

TEST_F(BattleSession, RetiringAStoryBattleGoesHome) {
  enter(false);
  BattleMgr::Instance()->retire();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattleMgr::getInstance());
}

// A run that no raid started and nothing recorded still reports its retire as lost, and its
// answer takes the player home as from a lost battle.
TEST_F(BattleSession, RetiringARunThatNoRaidStartedStillSendsItsEnd) {
  ASSERT_FALSE(TeamBtMgr::getInstance());
  prepareBattle({.mode = BATTLE5_MODE::EXPLORE,
                 .seed = 77,
                 .waves = {{.enemy_party_id = kParty, .enemy_type = ENEMY_TYPE::MOB}},
                 .cost_initial = 4});
  sceneMgr().setNextSceneID(SCENE_BATTLE,
                            {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
  waitForScene(SCENE_BATTLE);
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  // Nothing at all is recorded of the battle.
  if (const Ref<ResultMgr> results = ResultMgr::getInstance()) results->clear();
  BattleMgr::Instance()->retire();
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
}

TEST_F(BattleSession, AFlatBattleLoadsNoModels) {
  enter(true);
  EXPECT_TRUE(BattleMgr::Instance()->_is_2d());
  EXPECT_FALSE(BattleModelManage::instance());
  EXPECT_TRUE(member(Member::ENEMY1)->enemy);
  // The field's flat form lies behind the flat battle.
  EXPECT_TRUE(MapLoader::Instance()->GetMapModel(1000).as<FieldMapModel>());
  // The flat camera is the main one, and the field gives it the explore's camera moves, whose
  // object the skill scripts are handed.
  const Ref<SceneObject> camera = SceneObject::findWithTag(Camera::kMainTag);
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->name(), "Camera2D");
  EXPECT_TRUE(camera->getComponent<Explore::Explore_Camera>());
  ASSERT_TRUE(ExploreRun::camera);
  EXPECT_EQ(ExploreRun::camera(), camera);
  player.screenshot("battle_flat");
}

}  // namespace

namespace {

TEST_F(BattleSession, ABattleThatCannotBeSetUpSaysSoAndGoesBackWhereItCameFrom) {
  // The story's start reply is what carries the seed; without it there is nothing to fight.
  StoryMgr::Instance()->mainstart_data = nullptr;
  BattleSetup setup = StoryMgr::Instance()->battleSetup(BATTLE5_MODE::STORY, true);
  EXPECT_EQ(setup.origin, SCENE_STORY_MENU);
  setup.origin = SCENE_HOME;  // home is the shortest way back for a test
  prepareBattle(setup);
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = toInt(BATTLE5_MODE::STORY), .page_data = 1});
  player.sees("The battle could not be prepared. Please try again.");
  EXPECT_FALSE(BattleMgr::Instance()->_is_battle());
  player.screenshot("battle_not_set_up");
  player.tapScreen();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattleMgr::getInstance());
}

// Without the computer's rules the rules would play a battle that the stage does not hold.
TEST_F(BattleSession, ABattleWhoseRulesCannotBeSetUpSaysSoAndGoesBack) {
  NpcAIDataContainer::Instance()->loadNow([](const std::string&) { return std::string(); });
  ASSERT_TRUE(NpcAIDataContainer::Instance()->datacontainer().empty());
  BattleSetup setup = StoryMgr::Instance()->battleSetup(BATTLE5_MODE::STORY, true);
  setup.origin = SCENE_HOME;
  prepareBattle(setup);
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = toInt(BATTLE5_MODE::STORY), .page_data = 1});
  player.sees("The battle could not be prepared. Please try again.");
  EXPECT_FALSE(BattleMgr::Instance()->_is_battle());
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

}  // namespace

namespace {

// Serves the game's texts, but for the scripts whose paths hold one of `lost`, which turn out to be
// missing once their loads are under way.
class LosesScripts : public AssetSource {
 public:
  Ref<AssetSource> real;
  std::vector<std::string_view> lost;

  // Stands in for the texts' source from now on.
  static void serve(std::vector<std::string_view> lost) {
    const Ref<AssetSource> real = AssetSource::Instance();
    ServiceLocator<LosesScripts>::set();
    const auto loses = ServiceLocator<LosesScripts>::getInstance();
    loses->real = real;
    loses->lost = std::move(lost);
  }

  void loadText(std::string_view path, TextCallback on_loaded) override {
    if (std::ranges::none_of(lost, [&](std::string_view name) {
          return path.find(name) != std::string_view::npos;
        })) {
      return real->loadText(path, std::move(on_loaded));
    }
    callAfter(0.001f, [on_loaded] { on_loaded(std::nullopt); });
  }
  bool isLoading() const override { return real->isLoading(); }
  void removeCallback(const Object* owner) override { real->removeCallback(owner); }
};

TEST_F(BattleSession, TheNextBattleComesWhenItsScriptTurnsOutMissing) {
  // The missing script is reported, as every missing staging script is.
  allowError("no staging script \"nextbattle\"");
  LosesScripts::serve({"nextbattle"});
  playIntoTheSecondOfTwoBattles();
}

// Serves the game's texts, and notes whether the battle screen still showed foes when the script
// between two battles was asked for.
class WatchesTheNextBattleScript : public AssetSource {
 public:
  Ref<AssetSource> real;
  std::optional<bool> had_foes;

  void loadText(std::string_view path, TextCallback on_loaded) override {
    if (path.find("nextbattle") != std::string_view::npos && !had_foes) {
      const auto enemies = ui::battle::EnemySet::getInstance();
      had_foes = enemies && !enemies->_enemy_list().empty();
    }
    real->loadText(path, std::move(on_loaded));
  }
  bool isLoading() const override { return real->isLoading(); }
  void removeCallback(const Object* owner) override { real->removeCallback(owner); }
};

TEST_F(BattleSession, TheBattleThatEndedLeavesTheScreenBeforeTheNextOne) {
  const Ref<AssetSource> real = AssetSource::Instance();
  const auto watch = ServiceLocator<WatchesTheNextBattleScript>::Instance();
  watch->real = real;
  playIntoTheSecondOfTwoBattles();
  ASSERT_TRUE(watch->had_foes.has_value());
  EXPECT_FALSE(*watch->had_foes);
}

// Serves the game's texts, and notes whether the script between two battles was among the
// presentation's running scripts when its text came.
class HoldsTheNextBattleScript : public AssetSource {
 public:
  Ref<AssetSource> real;
  std::optional<bool> was_running;

  void loadText(std::string_view path, TextCallback on_loaded) override {
    if (path.find("nextbattle") == std::string_view::npos) {
      return real->loadText(path, std::move(on_loaded));
    }
    const auto deliver = std::make_shared<TextCallback>(std::move(on_loaded));
    real->loadText(path, [this, deliver](std::optional<std::string_view> text) {
      std::optional<std::string> copy;
      if (text) copy.emplace(*text);
      callAfter(0.001f, [this, deliver, copy] {
        const auto direction = BattleDirectionMgr::getInstance();
        const auto staging = direction ? direction->_direction() : nullptr;
        if (!was_running) was_running = staging && !staging->isIdle();
        (*deliver)(copy ? std::optional<std::string_view>(*copy) : std::nullopt);
      });
    });
  }
  bool isLoading() const override { return real->isLoading(); }
  void removeCallback(const Object* owner) override { real->removeCallback(owner); }
};

TEST_F(BattleSession, TheScriptBetweenTwoBattlesKeepsThePresentationBusy) {
  const Ref<AssetSource> real = AssetSource::Instance();
  const auto hold = ServiceLocator<HoldsTheNextBattleScript>::Instance();
  hold->real = real;
  playIntoTheSecondOfTwoBattles();
  ASSERT_TRUE(hold->was_running.has_value());
  EXPECT_TRUE(*hold->was_running);
}

// A race battle starts once the scene has loaded and its field stands, whichever comes first; the
// scene's loading alone, before the battle is set up, starts nothing.
TEST_F(BattleSession, ARaceBattleStartsOnceItsSceneAndItsFieldAreReady) {
  for (const bool is_loaded_first : {true, false}) {
    SCOPED_TRACE(is_loaded_first ? "loaded first" : "set up first");
    prepareBattle({.mode = BATTLE5_MODE::TEAMRACE,
                   .waves = {{.enemy_party_id = kParty, .enemy_type = ENEMY_TYPE::BOSS}}});
    const auto flow = makePtr<BattleTeamRaceFunction>();
    ASSERT_TRUE(flow->initialize(BATTLE5_MODE::TEAMRACE, true));
    if (is_loaded_first) {
      flow->notifyPreLoadEnd();
      EXPECT_FALSE(flow->_is_battle());
      flow->battleStart();
      player.waitFor([&] { return flow->_is_battle(); }, "the race battle's start");
    } else {
      flow->battleStart();
      stepSeconds(2);
      EXPECT_FALSE(flow->_is_battle());
      flow->notifyPreLoadEnd();
      EXPECT_TRUE(flow->_is_battle());
    }
    flow->release();
  }
}

// A race battle that ends while its room still has the race's end to apply runs on until the room
// applies it; without such an end it ends.
TEST_F(BattleSession, ARaceBattleRunsOnWhileItsRoomHasTheRacesEndToApply) {
  for (const bool is_awaited : {true, false}) {
    SCOPED_TRACE(is_awaited ? "awaited" : "not awaited");
    Ref<BattlesvMgr> rooms;
    Ptr<BattleTeamRaceFunction> flow;
    ASSERT_NO_FATAL_FAILURE(startARace(rooms, flow));
    if (is_awaited) {
      arrive<room::GameEndResult>(*rooms->mp_battlesv_client,
                                  room::GameEndResult{.end_type = room::BATTLE_END::ESCAPE});
    }
    flow->battleEnd();
    EXPECT_EQ(flow->_is_battle(), is_awaited);
    EXPECT_EQ(flow->_battle_count(), 1);
    flow->release();
    rooms->Disconnect(true);
  }
}

// A race's previewed or fixed gimmicks, once shown, end the turn's phase or its attack: the room
// is told (a room that cannot hear it is a lost link, which offers the reconnect) and the
// gimmicks are dropped.
TEST_F(BattleSession, ARacesShownGimmicksTellTheRoomThatThePhaseIsPresented) {
  for (const bool is_fix : {false, true}) {
    SCOPED_TRACE(is_fix ? "fix" : "preview");
    Ref<BattlesvMgr> rooms;
    Ptr<BattleTeamRaceFunction> flow;
    ASSERT_NO_FATAL_FAILURE(startARace(rooms, flow));
    rooms->mp_gimmick_prev = room::GimmickPreview{};
    rooms->mp_gimmick_fix = room::GimmickFix{};
    const Ref<BattleDirectionMgr> staging = BattleDirectionMgr::getInstance();
    if (is_fix) {
      staging->notifyGimmickFix();
    } else {
      staging->notifyGimmickPreview();
    }
    stepSeconds(0.5);
    EXPECT_EQ(bool(rooms->mp_gimmick_prev), is_fix);
    EXPECT_EQ(bool(rooms->mp_gimmick_fix), !is_fix);
    EXPECT_EQ(rooms->mp_comeback_state, BattlesvMgr::COMEBACK_STATE::EXEC);
    flow->release();
    rooms->Disconnect(true);
  }
}

// A previewed gimmick is shown by its own script; the preview is over once that script has
// ended, also while another staging still plays beside it, whose end is no gimmick's.
TEST_F(BattleSession, ARacesPreviewEndsWithItsGimmickScriptsWhileAnotherStagingPlays) {
  Ref<BattlesvMgr> rooms;
  Ptr<BattleTeamRaceFunction> flow;
  ASSERT_NO_FATAL_FAILURE(startARace(rooms, flow));
  player.waitFor([] { return bool(ui::battle::TeamRaceReserveGimmick::getInstance()); },
                 "the race's gimmick slots");
  const Ref<BattleDirectionMgr> staging = BattleDirectionMgr::getInstance();
  const Ref<BattleDirectionBase> direction = staging->_direction();
  const auto other = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("other");
  other->setScript("Wait 30");
  direction->startDirect(other);
  room::GimmickPreview preview;
  preview.gimmick_type_list[0] = 1;
  preview.num_list[0] = 1;
  rooms->mp_gimmick_prev = preview;
  staging->notifyGimmickPreview();
  EXPECT_EQ(direction->direct_list().size(), 2u) << "the gimmick's script plays beside the other";
  player.waitFor([&] { return !rooms->mp_gimmick_prev; }, "the preview's end");
  EXPECT_TRUE(std::ranges::find(direction->direct_list(), other) != direction->direct_list().end());
  other->destroy(true);
  flow->release();
  rooms->Disconnect(true);
}

// A gimmick or a race message whose script turns out to be missing is over all the same: the
// room hears that the preview is presented, and the next message can be shown.
TEST_F(BattleSession, ARacesGimmickOrMessageWithoutItsScriptStillEnds) {
  allowError("no staging script \"gimmick_preview\"");
  allowError("no staging script \"race_message\"");
  Ref<BattlesvMgr> rooms;
  Ptr<BattleTeamRaceFunction> flow;
  ASSERT_NO_FATAL_FAILURE(startARace(rooms, flow));
  player.waitFor([] { return bool(ui::battle::TeamRaceReserveGimmick::getInstance()); },
                 "the race's gimmick slots");
  // The race's gimmick and message scripts.
  LosesScripts::serve({"gimmick_", "race_message"});
  const Ref<BattleDirectionMgr> staging = BattleDirectionMgr::getInstance();
  room::GimmickPreview preview;
  preview.gimmick_type_list[0] = 1;
  preview.num_list[0] = 1;
  rooms->mp_gimmick_prev = preview;
  staging->notifyGimmickPreview();
  ASSERT_TRUE(rooms->mp_gimmick_prev) << "the preview waits for its script to load";
  player.waitFor([&] { return !rooms->mp_gimmick_prev; }, "the preview's end");
  rooms->OnRaceMessage(room::RaceMessage{.type = 1, .msg = "First"});
  staging->notifyRaceMessage();
  ASSERT_TRUE(rooms->mp_race_message);
  player.waitFor([&] { return !rooms->mp_race_message; }, "the first message's end");
  rooms->OnRaceMessage(room::RaceMessage{.type = 1, .msg = "Second"});
  staging->notifyRaceMessage();
  ASSERT_TRUE(rooms->mp_race_message);
  EXPECT_EQ(rooms->mp_race_message->msg, "Second");
  flow->release();
  rooms->Disconnect(true);
}

class PvPSession : public AppTest {
 protected:
  PvPSession() { launchInto(SCENE_HOME); }
};

TEST_F(PvPSession, ABattleMakesTheManagersOfItsKind) {
  struct Case {
    BATTLE5_MODE mode;
    bool is_2d;
    bool actions;
  };
  for (const Case& c :
       {Case{BATTLE5_MODE::PVP, false, true}, Case{BATTLE5_MODE::PVP_ONLINE, false, false},
        Case{BATTLE5_MODE::PVP, true, false}}) {
    SCOPED_TRACE(fmt::format("{} {}", enumName(c.mode), c.is_2d ? "2D" : "3D"));
    const auto flow = c.mode == BATTLE5_MODE::PVP ? makePtr<BattlePvPFunction>()
                                                  : makePtr<BattlePvPOnlineFunction>();
    flow->initialize(c.mode, c.is_2d);
    EXPECT_EQ(bool(BattleActionMgr::getInstance()), c.actions);
    EXPECT_EQ(bool(BattleDamageMgr::getInstance()), !c.is_2d);
    flow->release();
  }
}

// An arena match whose room is gone has nobody to answer its retire: the player goes home.
TEST_F(PvPSession, RetiringAnArenaMatchWithoutItsRoomGoesHome) {
  ASSERT_FALSE(PvPsvMgr::getInstance());
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  battles->initialize(BATTLE5_MODE::PVP_ONLINE, false);
  ASSERT_EQ(battles->_battle_mode(), BATTLE5_MODE::PVP_ONLINE);
  battles->retire();
  EXPECT_FALSE(sceneMgr().step_none());
  EXPECT_EQ(sceneMgr().next_scene_id(), SCENE_HOME);
  battles->release();
}

}  // namespace
