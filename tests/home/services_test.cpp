/*
 * Checks the services behind the home screen: the playlist of the navi, the point timers, honors,
 * banners and the commands that banners carry. The playlist and timer tests drive their objects
 * directly and step the clock by hand, while the honor table test parses a text of its own. The
 * HomeServices tests run the launched app against the sandbox server: they change or break the
 * server's side first, send a request through a manager, wait for the reply, then compare the
 * manager's state with what the player sees. The managers and the locator's services are reached
 * as shared instances, so each test sets the user, time or unlock flags that it relies on.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "engine/render/texture.h"
#include "home/banners/banner.h"
#include "home/banners/banner_cache.h"
#include "home/honors/honor_mgr.h"
#include "home/points/point_timer.h"
#include "home/scene/navi_playlist.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/navi_tables.h"
#include "support/app_test.h"

namespace {

using Ids = std::vector<int32_t>;
using Points = WorldTest;
using Playlist = WorldTest;

class HomeServices : public AppTest {
 protected:
  // Both scenes are stubbed before the launch, since the launch already enters Shop. Deck is there
  // for the test that leaves Shop while a picture is on its way.
  HomeServices() {
    for (const char* name : {"Shop", "Deck"})
      setScene(name, R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
  }

  // The address is known only to the server's realm, so it is read inside an edit and carried out
  // through the captured local. This relies on the edit having run by the time it returns.
  std::string urlOf(std::string_view name) {
    std::string url;
    server.edit(
        [&](sandbox::Call& call) { url = call.realm.urlOf(fmt::format("banners/{}", name)); });
    return url;
  }

  // Waits on the manager's busy flag rather than on a result, so it serves refused requests as
  // well as granted ones. Call it after a send.
  void awaitHonors() {
    player.waitFor([] { return !HonorMgr::Instance()->isBusy(); });
  }
};

TEST_F(Playlist, ATimeMessageIncludesBothEndsAndMayCrossMidnight) {
  const struct {
    int32_t start, end, now;
    bool is_due;
  } cases[] = {{300, 600, 300, true},  {300, 600, 600, true},   {300, 600, 601, false},
               {300, 600, 299, false}, {1320, 120, 1320, true}, {1320, 120, 0, true},
               {1320, 120, 120, true}, {1320, 120, 121, false}, {1320, 120, 1319, false},
               {60, 60, 700, true},    {60, 60, 5, true}};
  // A start later than the end wraps round: 1320 to 120 takes in 1320 and 0, but neither 121 nor
  // 1319. Equal ends stand for the whole day, so 60 to 60 is due at 5 and at 700.
  for (const auto& c : cases) {
    EXPECT_EQ(NaviPlaylist::isDue({c.start, c.end}, c.now), c.is_due)
        << c.start << " " << c.end << " " << c.now;
  }
}

TEST_F(Playlist, TheGreetingComesFirstAndOnceAndTheRestInEveryPass) {
  NaviPlaylist playlist;
  playlist.addNaviEvent(NaviBehaviourID::Chat);
  playlist.addNaviEvent(NaviBehaviourID::ReLogin);
  playlist.shufflePuppetMotion();
  EXPECT_EQ(playlist.next()->id, NaviBehaviourID::ReLogin);
  // The greeting was the first step of a pass of four, so three more steps finish it and the next
  // loop starts on a fresh pass.
  for (int rest_of_pass = 0; rest_of_pass < 3; ++rest_of_pass) playlist.next();
  std::set<int32_t> pass;
  for (int step = 0; step < 4; ++step) pass.insert(playlist.next()->no);
  // Four steps must give four different numbers: a repeat within the pass would leave the set one
  // short.
  EXPECT_EQ(pass, std::set({1, 3, 5, 6}));
}

TEST_F(Points, CountUpOnTheServersClockUntilFull) {
  Time::setVirtualDate(1'700'000'000);
  const auto timer = ServiceLocator<PointTimer>::Instance();
  const DateTime start = SVTime::Instance()->GetNow();
  timer->Set(3, 5);
  // The next point is due in 10 seconds and each one after it takes 3723.
  timer->SetTimer(10, 3723);
  // Two points are missing from 3 of 5: 10 seconds for the first and 3723 for the second make
  // 3733.
  EXPECT_EQ(timer->max_time(), start.AddSeconds(3733));
  stepSeconds(9.5);
  EXPECT_EQ(timer->mp_now(), 3);
  stepSeconds(1);
  EXPECT_EQ(timer->mp_now(), 4);
  // At 10.5 seconds the second point has just begun its 3723 seconds, which is 62 minutes and a
  // few seconds.
  EXPECT_EQ(timer->mp_min(), 62);

  // The server's clock leaps far past the 3733 seconds that were needed. The count must stop at
  // the maximum of 5, with no time left to show.
  SVTime::Instance()->SetTime(static_cast<int32_t>(start.unixSeconds() + 100'000));
  stepSeconds(2);
  EXPECT_EQ(timer->mp_now(), 5);
  EXPECT_EQ(timer->mp_min() + timer->mp_sec(), 0);

  timer->Set(3, 5);
  // A first wait of 0 grants nothing at once: it counts as a whole interval, so the two missing
  // points take 2 times 300 seconds.
  timer->SetTimer(0, 300);
  EXPECT_EQ(timer->mp_now(), 3);
  EXPECT_EQ(timer->max_time(), SVTime::Instance()->GetNow().AddSeconds(600));
}

TEST_F(Points, BattlePointsThatComeBackAreWrittenIntoTheUser) {
  Time::setVirtualDate(1'700'000'000);
  auto user = makePtr<proto::UserInfo>();
  user->bp = 5;
  user->bp_max = 10;
  user->bp_next_sec = 30;
  user->bp_heal_sec = 300;
  gameMgr().setUserInfo(user);
  // The timer is asked for only to bring it to life, after the user is set. Nothing calls Set or
  // SetTimer here, so its counts have to come from the user's record: one point after 30 seconds,
  // the next 300 later.
  ServiceLocator<BPTimer>::Instance();
  stepSeconds(30.5);
  EXPECT_EQ(gameMgr().user_info()->bp, 6);
  stepSeconds(300);
  EXPECT_EQ(gameMgr().user_info()->bp, 7);
}

// Points that keep counting after the session has gone, as the game shuts down, go nowhere.
TEST_F(Points, PointsCountedWithoutASessionMakeNone) {
  auto user = makePtr<proto::UserInfo>();
  user->ap = 1;
  user->ap_max = 3;
  user->bp = 1;
  user->bp_max = 3;
  gameMgr().setUserInfo(user);
  // Both timers are fetched while the session lives and held past its end, so that the later calls
  // reach them without a session.
  const auto ap = ServiceLocator<APTimer>::Instance();
  const auto bp = ServiceLocator<BPTimer>::Instance();
  ap->Set(2, 3);
  bp->Set(2, 3);
  EXPECT_EQ(user->ap, 2);
  EXPECT_EQ(user->bp, 2);
  GameMgr::delete_();
  ap->Set(3, 3);
  bp->Set(3, 3);
  // Writing the points must not bring a new manager into being just to hold them.
  EXPECT_FALSE(GameMgr::getInstance());
}

TEST(HonorTable, ReadsSlotsAndWhatGrantsThem) {
  HonorDataContainer table;
  table.loadNow([](const std::string&) {
    return "1,a,1,,1,0,0,LOVE\n2,b,0,0,0,1,12,LOVE\n3,c,1,,,,12,what\n4,d,1,,,,12,BUDDY\n";
  });
  // The four columns after the name are slot bits, lowest first, and an empty one counts as 0: 1,
  // empty, 1, 0 gives 1 + 4 = 5.
  EXPECT_EQ(table.getHonorData(1)->slot_flag, 5);
  // Row 1 says LOVE but has 0 in the column before it, where row 2 has 12, and so it reads as
  // granted by nothing.
  EXPECT_EQ(table.getHonorData(1)->get_type, HONOR_GET_TYPE::NONE);
  EXPECT_EQ(table.getHonorData(2)->get_type, HONOR_GET_TYPE::LOVE);
  // A word that the table does not know falls back to CARD.
  EXPECT_EQ(table.getHonorData(3)->get_type, HONOR_GET_TYPE::CARD);
  // Rows 2, 3 and 4 all carry 12, but only the BUDDY row answers this lookup. An id without such a
  // row still gives a record, one that is not valid.
  EXPECT_EQ(table.getHonorDataFromSameBuddyID(12)->honor_id, 4);
  EXPECT_FALSE(table.getHonorDataFromSameBuddyID(13)->IsValid());
}

TEST_F(HomeServices, HonorsFollowTheServer) {
  const auto honors = HonorMgr::Instance();
  // The honor is granted on the server alone, so the client learns of it only through the request
  // that follows.
  server.edit([](sandbox::Call& call) {
    grantReward(call, {.type = REWARD_TYPE::HONOR, .num = 1, .reward_typeid = 4001});
  });
  honors->HonorShowSend();
  awaitHonors();
  EXPECT_EQ(honor::HonorDefs::getSelfHonorDeckName(), "Fledgling Dawn Commander");
  EXPECT_EQ(honors->honor_collect.new_ids, Ids{4001});

  // The deck has four places, and 0 leaves one empty. Honor 4001 can be set because it was granted
  // above, while 1002 further down is refused as not owned.
  honors->HonorDeckSetSend({1001, 0, 0, 4001});
  honors->HonorDeckShowSend();
  player.waitFor(
      [] { return honor::HonorDefs::getSelfHonorDeckName() == "Friend of the Citadel"; });
  honors->HonorDeckSetSend({1002, 0, 0, 0});
  player.sees("You do not have that honor.");
}

// Any code but 0 is a refusal, whose blank record is never applied: the player is told, and the
// honors stay as they were.
TEST_F(HomeServices, APositiveCodeIsARefusalThatKeepsTheHonors) {
  const auto honors = HonorMgr::Instance();
  honors->HonorShowSend();
  awaitHonors();
  // Deck and collection are copied, so that the later comparison is with the values from before
  // the refusal.
  const std::vector<int32_t> deck = honors->honor_deck.ids;
  const std::vector<int32_t> owned = honors->honor_collect.ids;
  // With nothing owned, an unchanged collection would prove nothing.
  ASSERT_FALSE(owned.empty());
  int saved = 0;
  honors->deck_saved += [&] { ++saved; };
  server.inject("HonorDeckSet",
                Fault{.canned = {{.envelope = {.res_code = 7, .res_str = "Not now."}}}});
  honors->HonorDeckSetSend({0, 0, 0, 0});
  awaitHonors();
  player.sees("Not now.");
  EXPECT_EQ(honors->honor_deck.ids, deck);
  EXPECT_EQ(honors->honor_collect.ids, owned);
  EXPECT_EQ(saved, 0);
}

TEST_F(HomeServices, NewHonorsAreAnnouncedOneAfterAnother) {
  const auto honor = [](int32_t id) {
    return proto::RewardInfo{.type = REWARD_TYPE::HONOR, .reward_typeid = id};
  };
  const std::vector<proto::ResultRewardInfo> rewards = {
      {.reward = honor(77),
       .is_new = 1,
       .add = {{honor(1002), 0}, {honor(3002), 1}, {honor(4001), 1}}}};
  // The reward's own honor, 77, is left out although it is marked new. The added ones come in
  // their order, including 1002, whose number is 0.
  EXPECT_EQ(HonorMgr::GetHonorNewHonorIDs(rewards, false, true), (Ids{1002, 3002, 4001}));

  const auto is_done = makePtr<bool>(false);
  HonorMgr::Instance()->OpenGetHonorWindow(HonorMgr::GetHonorNewHonorIDs(rewards[0], false),
                                           [is_done] { *is_done = true; });
  player.sees("New honor: Wayfarer");
  // The windows must not overlap: the special honor may not show while the first one is still up.
  EXPECT_FALSE(player.canSee("special"));
  player.sees("New special honor: Friend of the Citadel");
  // The callback belongs to the whole row of windows, so it has not run while a later one is open.
  EXPECT_FALSE(*is_done);
  player.waitFor([&] { return *is_done; });
}

TEST_F(HomeServices, BannersAreFiledByTypeAndUnlock) {
  using KIND = BannerCache::KIND;
  // Only the home banners are unlocked, which leaves team battles locked for the tap below.
  gameMgr().notification_info()->unlock_feature_flag = 1 << toInt(FEATURE_TYPE::HOME_BANNER);
  proto::HomeShowReceiveData reply;
  for (const int32_t type : {0, 1, 3, 4, 7, -1})
    reply.banners.push_back({.home_banner_type = type, .open_url = "review"});
  // Team battles are locked: the banner is filed by its type all the same.
  reply.banners.push_back({.home_banner_type = 0, .open_url = "teambattle:3"});
  const auto cache = BannerCache::Instance();
  cache->SetBannerData(reply);
  Ids counts;
  for (int32_t kind = -1; kind <= 5; ++kind) counts.push_back(cache->GetBannerNum(KIND{kind}));
  // The counts run from kind -1 to 5. Kind 4 holds all seven banners. Kind 0 holds three, one more
  // than the two of type 0, so another type is filed there too. Kinds -1 and 5 count 0 instead of
  // failing.
  EXPECT_EQ(counts, (Ids{0, 3, 1, 0, 0, 7, 0}));

  // A tap on it leads nowhere and says nothing.
  const auto changes = makePtr<int>(0);
  sceneMgr().before_change_scene_callback += [changes](auto...) {
    ++*changes;
    return false;
  };
  // The team battle banner was added last, so it is the last of its list; the type check below
  // confirms it.
  const Ptr<Banner> locked = cache->GetBannerList(KIND::HOME).back();
  ASSERT_EQ(locked->type(), CommandExecutor::TYPE::TEAM_BATTLE);
  const std::vector<std::string> shown = player.visibleTexts();
  locked->OnClick();
  player.wait(0.5);
  EXPECT_EQ(*changes, 0);
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_SHOP);
  EXPECT_EQ(player.visibleTexts(), shown);
}

TEST_F(HomeServices, APictureIsFetchedOnceAndAFailureFiveTimes) {
  const auto answers = makePtr<std::string>();
  const auto note = [answers](Ptr<Texture> tex) { *answers += tex ? 'y' : 'n'; };
  // The second request for story.png comes while the first is still open and has to share its
  // download, as the count of one request shows.
  for (const char* name : {"none.png", "story.png", "story.png"})
    BannerCache::Instance()->LoadBannerTex(urlOf(name), note);
  player.waitFor([&] { return answers->size() == 3; });
  BannerCache::Instance()->LoadBannerTex(urlOf("story.png"), note);
  // The missing picture was asked for first but answers third, after its five tries. The fourth
  // letter is there without a wait, so a picture already held is answered within the call.
  EXPECT_EQ(*answers, "yyny");
  EXPECT_EQ(std::ranges::count(server.requests, "story.png"), 1);
  EXPECT_EQ(std::ranges::count(server.requests, "none.png"), 5);
}

TEST_F(HomeServices, APictureThatComesLateIsNotTakenForAnother) {
  const auto cache = BannerCache::Instance();
  server.inject("story.png", Fault::delay(10));
  cache->LoadBannerTex(urlOf("story.png"));
  sceneMgr().setNextSceneID(SCENE_DECK);
  waitForScene(SCENE_DECK);

  const auto pictures = makePtr<std::vector<Ptr<Texture>>>();
  const auto keep = [pictures](Ptr<Texture> tex) { pictures->push_back(tex); };
  cache->LoadBannerTex(urlOf("raid.png"), keep);
  player.waitFor([&] { return !pictures->empty(); });
  cache->LoadBannerTex(urlOf("story.png"), keep);
  // The second answer is there without a wait: story.png, asked for in the scene before, had
  // arrived and was kept.
  ASSERT_EQ(pictures->size(), 2u);
  EXPECT_TRUE(pictures->back());
  // Had the late story.png been handed to the one waiting for raid.png, both entries would be the
  // same texture.
  EXPECT_NE(pictures->front(), pictures->back());
}

TEST_F(HomeServices, ACommandLeadsOnlyWhereThePlayerMayGo) {
  using TYPE = CommandExecutor::TYPE;
  const auto target = makePtr<std::string>();
  // The exchange reads which card it is to show as it opens.
  const auto exchange_target = makePtr<int32_t>(-1);
  sceneMgr().before_change_scene_callback +=
      [target, exchange_target](SCENE_ID scene, int32_t page, auto data, auto) {
        *target = fmt::format("{} {} {:x}", toInt(scene), page, data[0]);
        *exchange_target = gameMgr().how_to_info_id;
        // The change is noted and turned down, so one command after another can run from the same
        // scene.
        return false;
      };
  // Every feature but PVP is open, so the arena command has a locked goal.
  gameMgr().notification_info()->unlock_feature_flag = ~(int64_t{1} << toInt(FEATURE_TYPE::PVP));
  // The expected text is scene, page and first data value, the last in hexadecimal: mission:3
  // gives 100000003, a 3 with bit 32 set. An empty text means that no scene change was asked for.
  const struct {
    const char* command;
    TYPE type;
    const char* target;
  } cases[] = {{"teambattleone:12.top", TYPE::TEAM_BATTLE_ONE, "28 12 0"},
               {"teambattle:12.in", TYPE::TEAM_BATTLE, "29 12 1"},
               {"teambattle:.top", TYPE::TEAM_BATTLE, "29 0 1"},
               {"teambattle_join:5", TYPE::TEAM_BATTLE_JOIN, "30 0 0"},
               {"gacha:", TYPE::GACHA, "49 0 0"},
               {"mission:3", TYPE::MISSION, "32 0 100000003"},
               {"gacha:x", TYPE::NONE, ""},
               {"arena", TYPE::NONE, ""},
               {"explore:3", TYPE::NONE, ""},
               // Named a web page, but no address that the web view can open.
               {"javascript:http", TYPE::NONE, ""}};
  for (const auto& c : cases) {
    // Cleared each time, or a command that leads nowhere would show the target of the one before.
    target->clear();
    EXPECT_EQ(CommandExecutor::ExecCommand(c.command, false), c.type) << c.command;
    EXPECT_EQ(*target, c.target) << c.command;
  }
  // The address is taken as a web page although it ends in the name of a command.
  EXPECT_EQ(CommandExecutor::GetCommandType("http://host/gacha"), TYPE::WEB);

  gameMgr().how_to_info_id = 0;
  EXPECT_EQ(CommandExecutor::ExecCommand("trade:7", false), TYPE::TRADE);
  // The callback reads the id during the scene change, so it must be set before the change is
  // asked for. A trade without a number leaves the 7 in place.
  EXPECT_EQ(*exchange_target, 7);
  EXPECT_EQ(CommandExecutor::ExecCommand("trade", false), TYPE::TRADE);
  EXPECT_EQ(*exchange_target, 7);
}

}  // namespace
