/*
 * Runs the session from login to the scene it leads to, and checks how GameMgr handles server
 * replies afterwards. connect() takes the title screen's steps in order: login, patch list, then
 * the connect request whose reply GameMgr::onConnect routes. Tests prepare the user, stored
 * progress, settings and injected server faults before the request that reads them. Others launch
 * straight into a scene and send single requests or call GameMgr directly. Outcomes are read from
 * the scene manager, the managers' state and the requests the test server recorded.
 */
#include "net/api/core/session.h"
#include "app/core/app.h"
#include "app/session/resource_version_checker.h"
#include "app/session/stored_progress.h"
#include "assets/download/download_mgr.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "net/api/core/home.h"
#include "net/api/json.h"
#include "net/api/records/battle.h"
#include "net/login_mgr.h"
#include "net/proto_mgr.h"
#include "quest/stage/stage_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"
#include "title/intro/intro_mgr.h"
#include "title/save_data_mgr.h"

namespace {

// The least a scene needs to start: a root behaviour and a UI root. Routing can then be checked
// without the real screens and their own requests.
constexpr std::string_view kPlainScene =
    R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)";

class Session : public AppTest {
 protected:
  Session() {
    for (const char* name : {"Title", "Home", "Download", "Shop", "Menu"})
      setScene(name, kPlainScene);
  }

  // What the title screen does, up to the session's own routing.
  void connect() {
    launch();
    const Ref<LoginMgr> login = LoginMgr::Instance();
    login->login({}, true);
    // Each step waits for the one before it. When connect() returns, the reply has been handled,
    // but a scene change it asked for may still be running, so tests wait for the scene
    // themselves.
    player.waitFor([&] { return login->is_login(); });
    const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::Instance();
    patch->initialize(fileLoader()._catalog(), fileLoader()._source_url());
    patch->requestPatchList();
    player.waitFor([&] { return !patch->isUpdating(); });
    login->connect(bind(GameMgr::Instance(), &GameMgr::onConnect));
    player.waitFor([&] { return !login->is_busy(); });
  }

  static void unlock(std::vector<FEATURE_TYPE> features) {
    const auto info = makePtr<proto::HomeNotificationInfo>();
    // The one is widened to 64 bits before the shift, since feature flags reach past bit 31, where
    // shifting a plain int would overflow. A new record is filled on each call, so a later
    // unlock() replaces the earlier set.
    for (const FEATURE_TYPE type : features) info->unlock_feature_flag |= int64_t{1} << toInt(type);
    gameMgr().setNotificationInfo(info);
  }
};

TEST_F(Session, AReturningPlayerWithMissingDataGoesToTheDownloadScene) {
  createUser();
  connect();
  player.waitFor([] { return sceneMgr().next_scene_id() == SCENE_DOWNLOAD; });
  // Read between the request for the download scene and its arrival: downloads are already paused
  // by then.
  EXPECT_TRUE(DownloadMgr::Instance()->_pause());
  waitForScene(SCENE_DOWNLOAD);
  EXPECT_TRUE(gameMgr().is_user_created);
}

TEST_F(Session, AVersionCheckWhoseListDoesNotArriveLeadsNowhere) {
  createUser();
  server.inject("cpk_patch.txt", Fault::cut());
  connect();
  player.sees("The download failed");
  player.wait(2);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TITLE));
  EXPECT_TRUE(sceneMgr().step_none());
  // The failed list must also end the update, or anything that waits for isUpdating() to turn
  // false would hang.
  EXPECT_FALSE(ServiceLocator<PatchSystem>::Instance()->isUpdating());
}

TEST_F(Session, ASecondVersionCheckTakesThePlaceOfTheFirst) {
  launch();
  LoginMgr::Instance()->login({}, true);
  player.waitFor([] { return LoginMgr::Instance()->is_login(); });
  // A reference to the live settings, so each change below applies to the next checkResource().
  // With patching on, the first check has to wait for its list; with it off, the second answers
  // within the call.
  SettingsMgr::Settings& settings = *SettingsMgr::Instance()->settings();
  settings.download_patch = true;
  std::string answers;
  const Ref<ResourceVersionChecker> checker = ResourceVersionChecker::Instance();
  checker->checkResource([&](bool, bool) { answers += "first "; });
  settings.download_patch = false;
  checker->checkResource([&](bool is_update, bool is_error) {
    answers += fmt::format("second {} {} ", is_update, is_error);
  });
  EXPECT_EQ(answers, "second false false ");
  // Gives the first check's download time to finish, so that a late "first" would show in the
  // string.
  player.waitFor([] { return !DownloadMgr::Instance()->is_busy(); });
  player.wait(1);
  EXPECT_EQ(answers, "second false false ");
}

TEST_F(Session, WithoutPatchingAReturningPlayerGoesHomeOnReloadedData) {
  SettingsMgr::Instance()->addOverrides("download_patch,0");
  const int32_t id = createUser();
  connect();
  waitForScene(SCENE_HOME);
  EXPECT_EQ(sceneMgr().page_data(), GameMgr::kReLogin);
  EXPECT_EQ(gameMgr().user_id(), id);
  EXPECT_EQ(App::Instance()->_initassets_state(), App::INITASSETS_STATE::COMPLETE);
}

// A player who has just linked the account downloads everything again, even with the first
// download behind them.
TEST_F(Session, ABridgedPlayerStartsTheFullDownload) {
  createUser();
  StoredProgress::set_firstDownloadComplete(true);
  StoredProgress::set_justBridged(true);
  connect();
  // getInstance() may give null, so the assertion guards the calls below.
  const Ref<IntroMgr> intro = ServiceLocator<IntroMgr>::getInstance();
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->main_step(), IntroMgr::STEP::BRIDGE_LOGIN);
  EXPECT_TRUE(gameMgr().is_user_created);
}

TEST_F(Session, AnIntroThatEndedWithoutAUserStartsAgain) {
  // No user is created here. The stored step 6 and the finished download alone do not count as a
  // completed intro, and connecting sets the step back to 2.
  StoredProgress::set_introStep(6);
  StoredProgress::set_firstDownloadComplete(true);
  connect();
  EXPECT_FALSE(gameMgr().is_user_created);
  EXPECT_EQ(StoredProgress::introStep(), 2);
}

TEST_F(Session, ARefusedConnectionStoresNothing) {
  server.inject("Connect", Fault::refusal(SV_ERR{-1}, "The gates are shut."));
  connect();
  player.sees("The gates are shut.");
  EXPECT_EQ(gameMgr()._revision, -1);
}

TEST_F(Session, ANewDataRevisionLeadsOnlyToTheTitle) {
  launchInto(SCENE_HOME);
  // Puts the client one revision behind the server. The next reply reveals the difference and sets
  // the update flag, after which scene requests other than the title are refused.
  --gameMgr()._revision;
  gameMgr().HomeShowSend();
  player.waitFor([] { return gameMgr()._is_patch_or_app_update; });
  EXPECT_FALSE(sceneMgr().setNextSceneID(SCENE_SHOP));
  player.wait(1);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

TEST_F(Session, TheHomeReplySetsTheClockAndUnlocksGiftedNavigators) {
  launchInto(SCENE_HOME);
  const auto navigator = [](int32_t id) {
    return proto::ResultRewardInfo{{.type = REWARD_TYPE::NAVI_CHARACTER, .reward_typeid = id}};
  };
  // A day that the server counts past either end of the list unlocks nothing of the list.
  const std::pair<int32_t, int64_t> kDayAndFlags[] = {{2, 0b1001000},
                                                      {0, 0b1000000},
                                                      {3, 0b1000000},
                                                      {100000000, 0b1000000},
                                                      {-100000000, 0b1000000}};
  for (const auto& [day, flags] : kDayAndFlags) {
    const proto::HomeShowReceiveData reply{
        .login_bonus_daily = {{navigator(70)}},
        .login_bonus_beginner = {{{navigator(2), navigator(3)}, day}},
        .server_time = 5000,
        .purchase_bonus_end_time = 6000 + day,
        .purchase_present_end_time = 7000};
    server.inject("HomeShow", Fault::body(toJson(reply)));
    // Cleared in each round, so that bits unlocked by an earlier day are not counted again.
    gameMgr().navi_unlock_flag = 0;
    // The server time of 5000 lies inside 4000 to 6000, so isRookie() in the callback depends on
    // the clock that this reply sets.
    gameMgr().rookie_bonus = makePtr<proto::RookieBonusInfo>(proto::RookieBonusInfo{4000, 6000});
    bool answered = false;
    bool is_rookie_when_answered = false;
    gameMgr().HomeShowSend([&] {
      answered = true;
      is_rookie_when_answered = gameMgr().isRookie();
    });
    player.waitFor([&] { return answered; });
    EXPECT_TRUE(is_rookie_when_answered) << "the clock is set before the reply is handed on";
    EXPECT_EQ(gameMgr().navi_unlock_flag, flags) << day;
    EXPECT_EQ(gameMgr().purchase_bonus.bonus_end_time, 6000 + day);
    EXPECT_EQ(gameMgr().purchase_bonus.present_end_time, 7000);
  }

  // The clock still stands near 5000 from the replies above, so the three ranges below are
  // current, past and still to come.
  const auto isRookieIn = [](int32_t start, int32_t end) {
    gameMgr().rookie_bonus = makePtr<proto::RookieBonusInfo>(proto::RookieBonusInfo{start, end});
    return gameMgr().isRookie();
  };
  EXPECT_TRUE(isRookieIn(4000, 6000));
  EXPECT_FALSE(isRookieIn(3000, 4000));
  EXPECT_FALSE(isRookieIn(6000, 7000));
}

TEST_F(Session, OptionSubscribersHearOneReply) {
  launchInto(SCENE_HOME);
  int32_t replies = 0;
  gameMgr().onGameOptionChangeCallback += [&] { ++replies; };
  // Both changes are sent, as the last request carries 2, but the subscriber is dropped after the
  // first reply. The -1 leaves its own field out of the request.
  for (const int32_t bits : {1, 2}) {
    gameMgr().OptionChangeSend(-1, bits);
    player.wait(1);
  }
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(server.lastJson("UpdGameOption"), R"({"game_option":{"enable_flag":2}})");
}

// The intro hears the creation first; a refusal's blank record keeps the switches that were set.
TEST_F(Session, AUserCreationStoresThePushSwitchesAfterTheIntroAndOnlyWhenGranted) {
  launch();
  gameMgr().push_option.enable_flag = 5;
  std::vector<int32_t> seen;
  api().onUserCreate +=
      [&](const Ptr<proto::UserCreateReceiveData>&, const proto::CommonReceiveData&) {
        // Notes the flag as it stands when the event arrives: 5 shows that the granted value is
        // stored only afterwards. The second entry shows that a refusal is announced too.
        seen.push_back(gameMgr().push_option.enable_flag);
      };
  // A reply is two JSON lines, the common part with the result code and then the body. The refusal
  // below has only the first.
  const char* granted = "{\"res_code\":0}\n{\"user\":{},\"push_option\":{\"enable_flag\":-1}}";
  api().Receive(PROTO_METHOD_DEF::USERCREATE, granted);
  EXPECT_EQ(gameMgr().push_option.enable_flag, -1);
  api().Receive(PROTO_METHOD_DEF::USERCREATE, "{\"res_code\":-1011}");
  EXPECT_EQ(gameMgr().push_option.enable_flag, -1);
  EXPECT_THAT(seen, testing::ElementsAre(5, -1));
}

TEST_F(Session, FeaturesUnlockScenesAndBursts) {
  // Before any notification has come, nothing is unlocked.
  for (const auto& check : gameMgr().IsBurstDravelChecks()) EXPECT_FALSE(check.second());
  EXPECT_EQ(gameMgr().GetUnlockBurstDravelNum(), 0);
  EXPECT_TRUE(gameMgr().isUnlockScene(SCENE_HOME));
  EXPECT_FALSE(gameMgr().isUnlockScene(SCENE_GACHA));
  unlock({FEATURE_TYPE::GACHA_BUY, FEATURE_TYPE::COSTUME, FEATURE_TYPE::BURST_DRAVEL_THIEF});
  EXPECT_TRUE(gameMgr().isUnlockScene(SCENE_GACHA));
  EXPECT_FALSE(gameMgr().isUnlockScene(SCENE_AVATAR));
  EXPECT_TRUE(gameMgr().IsBurstDravelChecks().at(2).second());
  EXPECT_EQ(gameMgr().GetUnlockBurstDravelNum(), 1);

  using Found = std::pair<bool, FEATURE_TYPE>;
  const auto found = [](int64_t feature_flag) {
    const auto type = QuestUtility::GetFeatureType(feature_flag);
    return Found(type.first(), type.second());
  };
  // The shift binds tighter than the bitwise or, so this mask has bits 40 and 2. Bit 37 is
  // recognised but yields the end marker instead of a feature. When the first value is false the
  // type is still DRAVEL_MERCENARY, so callers must test the bool before using it.
  EXPECT_EQ(found(int64_t{1} << 40 | 4), Found(true, FEATURE_TYPE::DRAVEL_THIEF));
  EXPECT_EQ(found(int64_t{1} << 37), Found(true, FEATURE_TYPE::sizeof_FEATURE_TYPE));
  EXPECT_EQ(found(int64_t{1} << 50), Found(false, FEATURE_TYPE::DRAVEL_MERCENARY));
  EXPECT_EQ(found(0), Found(false, FEATURE_TYPE::DRAVEL_MERCENARY));
}

TEST_F(Session, AFullBoxOpensItsDialog) {
  launchInto(SCENE_HOME);
  EXPECT_TRUE(gameMgr().IsCardSizeCheck());
  // The box is full once the count equals the maximum. The check then returns false and also opens
  // the dialog, which shows the number.
  gameMgr().user_info()->card_num = gameMgr().user_info()->card_max = 123;
  EXPECT_FALSE(gameMgr().IsCardSizeCheck());
  player.sees("123");
}

TEST_F(Session, ATeamBattleLeadsBackToWhereItBegan) {
  launch();
  using Info = proto::TeamBattleSceneTransitionInfo;
  const std::pair<Info, SCENE_ID> kCases[] = {
      {{.stageid = 5}, SCENE_TEAM_START_SEARCH},
      {{.is_owner = 1, .tower_floor = 3}, SCENE_TEAM_START_MAKE},
      {{.is_solo = 1}, SCENE_TEAM_START_ONE},
      {{.is_solo = 1, .stage_type = STAGE_TYPE::ALCHEMIST}, SCENE_TOWER_QUEST_ENTRY}};
  for (const auto& [info, scene] : kCases) {
    gameMgr()._team_battle_scean_transition_info = makePtr<Info>(info);
    gameMgr().ChangeBattleScene(true);
    EXPECT_EQ(sceneMgr().next_scene_id(), scene);
    // The comparison turns into the expected page value: 0 for the search scene, 1 for the others.
    EXPECT_EQ(sceneMgr().page_data(), scene != SCENE_TEAM_START_SEARCH);
    // The record is used up by the change, so a later return cannot follow an old battle.
    EXPECT_FALSE(gameMgr()._team_battle_scean_transition_info);
  }
}

// A stage battle goes back through the boss list of its kind, solo or the owner's room.
TEST_F(Session, AStageTeamBattleListsItsBossesBeforeTheStage) {
  setScene("StageSt", kPlainScene);
  launchInto(SCENE_HOME);
  using Info = proto::TeamBattleSceneTransitionInfo;
  const std::pair<Info, std::string> kCases[] = {
      {{.stageid = 101, .is_solo = 1}, "TeamBattleSoloShow"},
      {{.stageid = 101, .is_owner = 1}, "TeamBattleMultiShow"}};
  for (const auto& [info, boss_list] : kCases) {
    // Without this, the second round would find the first round's StageQuestShow and stop waiting
    // at once.
    server.requests.clear();
    gameMgr().ChangeBattleScene(info, false);
    player.waitFor([&] { return std::ranges::count(server.requests, "StageQuestShow") > 0; });
    const auto first = std::ranges::find(server.requests, boss_list);
    ASSERT_NE(first, server.requests.end()) << boss_list;
    // Iterators into the request log compare by position, so this checks the order sent. Nothing
    // steps the app between the two searches, so the log does not grow and the iterators stay
    // valid.
    EXPECT_LT(first, std::ranges::find(server.requests, "StageQuestShow"));
    waitForScene(SCENE_STAGE_START);
  }
}

// A refused boss list or stage map leads home, and the team battle is forgotten.
TEST_F(Session, ARefusedWayBackToAStageGoesHome) {
  setScene("StageSt", kPlainScene);
  launchInto(SCENE_SHOP);
  // The first refusal stops the way back at the boss list, the second only at the stage map after
  // it. Both must leave neither manager behind.
  for (const std::string_view refused : {"TeamBattleSoloShow", "StageQuestShow"}) {
    server.inject(std::string(refused), Fault::refusal(SV_ERR{-1}, "The road is washed out."));
    gameMgr().ChangeBattleScene({.stageid = 101, .is_solo = 1}, false);
    waitForScene(SCENE_HOME);
    EXPECT_FALSE(TeamBtMgr::getInstance()) << refused;
    EXPECT_FALSE(StageMgr::getInstance()) << refused;
    // Leaves home again, so that the next round's wait for it needs a real change.
    sceneMgr().setNextSceneID(SCENE_SHOP);
    waitForScene(SCENE_SHOP);
  }
}

TEST_F(Session, TheFirstUsersInviteIdIsKeptAndADamagedFileReadsAsEmpty) {
  const Ref<SaveDataMgr> saves = SaveDataMgr::Instance();
  saves->initialize();
  EXPECT_EQ(saves->getInviteID(), "");
  // A null record must be accepted and must not take the place of the first id. Of the two ids
  // that follow, only the first is kept.
  gameMgr().setUserInfo(nullptr);
  for (const char* id : {"123456789", "later"}) {
    gameMgr().setUserInfo(makePtr<proto::UserInfo>(proto::UserInfo{.inviteid = id}));
  }
  EXPECT_EQ(saves->getInviteID(), "123456789");

  const std::string path = Paths::data() + "/save/id.txt";
  EXPECT_THAT(readFile(path), testing::Not(testing::HasSubstr("123456789")));
  for (const std::string& damaged :
       {std::string("abc"), std::string(), AES2::EncryptRJ256("[1]")}) {
    // The file is changed without another initialize(), so getInviteID() has to read it anew on
    // each call. The encrypted sample holds a JSON array, so content of an unexpected shape is
    // covered as well as text that was never encrypted.
    writeFile(path, damaged);
    EXPECT_EQ(saves->getInviteID(), "");
  }
}

}  // namespace
