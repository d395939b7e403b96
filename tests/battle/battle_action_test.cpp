/*
 * Checks how battle actions are read from text, how names become asset paths, and how the action
 * manager shortens runs of skills and reports the end of an action. The parsing and naming tests
 * call static functions and need no set-up. The others use the manager's shared instance and call
 * initialize before they expect it to play or count, except where its refusal is the point.
 */
#include "battle/staging/battle_action_mgr.h"
#include "models/model_host.h"
#include "rules/tables_fixture.h"

using namespace testing;
using namespace battle;

namespace {

using Mgr = BattleActionMgr;
using ActionTables = TablesTest;

TEST(BattleActions, AnActionInfoKeepsTheLinesItUnderstands) {
  // The bad lines sit among good ones to show what each leaves behind. Player 4 and -1 are dropped
  // rather than moved to a valid slot, while the index x is read as 0, so slot 0 gets "wave". For
  // slot 2 the later line replaces the animation but does not clear the hide flag set before it.
  // An Enemy line with too few fields changes nothing.
  const Mgr::Info info = Mgr::ConvertActionInfo(
      "atk_01",
      "Genre\r\n"
      "Genre,PlayerOne\n"
      "# a note\n\n"
      "Player,4,True,a,,Far\nPlayer,-1,True,a,,Far\nPlayer,x,False,wave,ev,Near\n"
      "Player,2,True,,,Far\nPlayer,2,False,run,,Far\n"
      "Enemy,True,hit,,Near\nEnemy,no,atk_0001_a,ev,Near\nEnemy,True,x,y\n"
      "Camera,animation,cam,evcam,Sky,soon\n"
      "CameraOmit,Back,o,p,Enemy,0.4\n"
      "CanSkip,1\nNotOmitSkip\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, "atk_01");
  EXPECT_EQ(info->genre, Mgr::ACTION_GENRE::PlayerOne);
  EXPECT_EQ(info->player_infos[0].anim, "wave");
  EXPECT_EQ(info->player_infos[0].event_anim, "ev");
  EXPECT_FALSE(info->player_infos[0].hide);
  EXPECT_TRUE(info->player_infos[2].hide);
  EXPECT_EQ(info->player_infos[2].anim, "run");
  EXPECT_FALSE(info->player_infos[3].hide);
  EXPECT_TRUE(info->enemy_info.hide);
  EXPECT_EQ(info->enemy_info.anim, "atk_0001_a");
  EXPECT_EQ(info->enemy_info.placement, Mgr::PLACEMENT_TYPE::Near);
  EXPECT_EQ(info->camera_info.type, CAMERA_TYPE::Animation);
  // An unknown parent such as "Sky" falls back to Root, and a time that is no number to 0; the
  // rest of the line still counts.
  EXPECT_EQ(info->camera_info.parent, CAMERA_PARENT::Root);
  EXPECT_EQ(info->camera_info.move_time, 0);
  EXPECT_EQ(info->camera_omit_info.type, CAMERA_TYPE::Back);
  EXPECT_EQ(info->camera_omit_info.parent, CAMERA_PARENT::Enemy);
  EXPECT_FLOAT_EQ(info->camera_omit_info.move_time, 0.4f);
  EXPECT_TRUE(info->can_skip);
  EXPECT_TRUE(info->not_omit_skip);
  EXPECT_FALSE(info->omit_skip);
  // An empty name or an empty text gives no info at all.
  EXPECT_FALSE(Mgr::ConvertActionInfo("", "Genre,Movie\n"));
  EXPECT_FALSE(Mgr::ConvertActionInfo("x", ""));

  // A line is a comment only when "#" is its whole first field, so "#one" is kept as a name. Names
  // are whole lines: "step,in" is not split at its comma, and the carriage return is taken off.
  const auto list = Mgr::ConvertPlayList("enemy_entry", "#,a comment\n#one\r\nstep,in\n\n");
  ASSERT_TRUE(list);
  EXPECT_THAT(list->actioninfo_name_list, ElementsAre("#one", "step,in"));
}

TEST(BattleActions, NamesFromRowsStayInTheirFolder) {
  EXPECT_TRUE(Mgr::isSafeActionName("pl_001", "atk_01"));
  EXPECT_FALSE(Mgr::isSafeActionName("pl_001", "../../settings/settings.cfg"));
  EXPECT_FALSE(Mgr::isSafeActionName("..", "enemy_entry"));
  EXPECT_FALSE(Mgr::isSafeActionName("pl_001/../em", "enemy_entry"));
  EXPECT_FALSE(Mgr::isSafeActionName("pl_001", "/etc/passwd"));
  // The first two parts of the name give the folder and the rest the clip, so "em_0031_sweep_low"
  // splits into "em_0031" and "sweep_low". The flag selects camera_event over camera. With no clip
  // part, or one of dots, the path is empty.
  EXPECT_EQ(BattleCameraManage::clipAssetPath("pl_001_turn", false),
            "01_Character_Assets/player/pl_001/camera/turn");
  EXPECT_EQ(BattleCameraManage::clipAssetPath("em_0031_sweep_low", true),
            "01_Character_Assets/enemy/em_0031/camera_event/sweep_low");
  EXPECT_EQ(BattleCameraManage::clipAssetPath("pl_001", false), "");
  EXPECT_EQ(BattleCameraManage::clipAssetPath("pl_001_..", false), "");
}

TEST_F(ActionTables, ARunOfSkillsIsCountedFromTheFirstOnesKind) {
  const auto skill = [](int id, const char* kind) {
    return line({{1, std::to_string(id)}, {11, kind}, {50, "9"}});
  };
  loadSkills(skill(1, "ATTACK") + skill(2, "JAMMING") + skill(3, "RECOVERY") + skill(4, "DEFENSE") +
                 skill(5, "SUPPORT"),
             "");
  struct Case {
    std::vector<int32_t> skills;
    int32_t continuous;
    bool omit;
  };
  // The number is the length of the run less one. Skills 1 and 2 form a run that 3 breaks, giving
  // 1; 3, 4 and 5 run together, giving 2. An unknown id such as 99 ends the run, and in first
  // place prevents one.
  for (const Case& c : std::vector<Case>{{{1, 2, 3}, 1, true},
                                         {{3, 4, 5}, 2, true},
                                         {{5, 3}, 0, false},
                                         {{1, 99, 2}, 0, false},
                                         {{99, 1}, 0, false}}) {
    const engine::Ref<Mgr> actions = Mgr::Instance();
    // Each case has to start afresh, because a manager that is already shortening a run does not
    // count a new one.
    actions->initialize();
    actions->SetContinuousPlay(c.skills);
    EXPECT_EQ(actions->mp_continuous_play_num, c.continuous) << c.skills.front();
    EXPECT_EQ(actions->mp_omit_play, c.omit) << c.skills.front();
  }

  // A run of three: the first outside omit mode, then two inside it, and the third closes it.
  const engine::Ref<Mgr> actions = Mgr::Instance();
  actions->initialize();
  actions->SetContinuousPlay(3);
  std::vector<bool> modes;
  for (int i = 0; i < 3; ++i) {
    // The mode is read before the list's end is reported, so the first entry is the mode the first
    // skill plays in.
    modes.push_back(actions->mp_omit_play_mode());
    actions->OnPlayListEnd();
  }
  EXPECT_THAT(modes, ElementsAre(false, true, true));
  EXPECT_FALSE(actions->mp_omit_play);
  // Already shortening a run, a new one is not counted.
  actions->SetContinuousPlay(2);
  // Counted, these three would give 2; the 1 is what SetContinuousPlay(2) left.
  actions->SetContinuousPlay(std::vector<int32_t>{3, 4, 5});
  EXPECT_EQ(actions->mp_continuous_play_num, 1);
}

TEST_F(ActionTables, OnlyARegisteredActionThatStartsIsReported) {
  const engine::Ref<Mgr> actions = Mgr::Instance();
  EXPECT_FALSE(actions->playPreRegistAction());
  int ended = 0;
  actions->preregistAction(Mgr::ACTION_TYPE::Target, ResultCmdGroup("camera"), [&] { ++ended; });
  // A kind that is never played starts nothing, and nobody may wait for it.
  EXPECT_FALSE(actions->playPreRegistAction());
  // The failed start still uses up the registration, and its callback is not run, so a caller has
  // to look at the returned value.
  EXPECT_EQ(actions->preregistered(), 0u);
  EXPECT_EQ(ended, 0);

  // Without its action objects the manager refuses, and says so to whoever waits.
  actions->preregistAction(Mgr::ACTION_TYPE::Reaction, ResultCmdGroup("hit"), [&] { ++ended; });
  EXPECT_FALSE(actions->playPreRegistAction());
  EXPECT_EQ(ended, 1);

  // A reaction without anything to react to ends at once; starting another first ends the one
  // that runs, with its own callback.
  actions->initialize();
  actions->preregistAction(Mgr::ACTION_TYPE::Reaction, ResultCmdGroup("hit"), [&] { ++ended; });
  EXPECT_TRUE(actions->playPreRegistAction());
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(actions->IsAction());
  EXPECT_TRUE(actions->ChangeActionAllCamera([&] { ++ended; }));
  EXPECT_EQ(ended, 3);
  // Starts at -1, which neither answer gives, so the 0 below proves that the callback was called
  // with false.
  int played = -1;
  actions->ChangeActionPlayList(
      "", "enemy_entry", [&] { ++ended; }, [&](bool started) { played = started; });
  // A list that does not start still runs its end callback, so whoever waits for the end is
  // released.
  EXPECT_EQ(ended, 4);
  EXPECT_EQ(played, 0);
}

TEST_F(ActionTables, AModelEnteringTheBattleLeavesItsTagForItsMember) {
  const engine::Ref<Mgr> actions = Mgr::Instance();
  actions->initialize();
  // The tags are handed to ModelHost and read back from the manager, which tests the link between
  // them. NONE is a key like the others and keeps its own tag.
  ModelHost::registers_action_tag(BATTLE5_MEMBER_TYPE::ENEMY1, "e000201");
  ModelHost::registers_action_tag(BATTLE5_MEMBER_TYPE::NONE, "p000101");
  EXPECT_EQ(actions->GetActionTag(BATTLE5_MEMBER_TYPE::ENEMY1), "e000201");
  EXPECT_EQ(actions->GetActionTag(BATTLE5_MEMBER_TYPE::NONE), "p000101");
}

}  // namespace
