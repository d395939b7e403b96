#include "gacha/gacha_mgr.h"

#include "app/session/game_mgr.h"
#include "net/api/core/home.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "sandbox/server/handlers/account.h"
#include "support/app_test.h"

namespace {

using namespace proto;
using testing::ElementsAre;

// The gacha requests and their server, without the screens.
class GachaRequests : public AppTest {
 protected:
  GachaRequests() {
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
    server.edit([](sandbox::Call& call) {
      call.user()->coin = 1000;
      call.user()->coin_free = 0;
    });
    gachas()->GachaShowSend();
    finish();
    server.requests.clear();
  }

  void finish() {
    player.waitFor([] { return !HttpMgr::Instance()->isBusy(); }, "the replies");
  }
  static Ref<GachaMgr> gachas() { return ServiceLocator<GachaMgr>::Instance(); }
  static const GachaInfo& listed(int32_t gachaid) {
    static const GachaInfo kUnlisted;
    const auto& list = gachas()->gachashow()->gacha_list;
    const auto found = std::ranges::find_if(
        list, [gachaid](const Ptr<GachaInfo>& each) { return each->gachaid == gachaid; });
    if (found != list.end()) return **found;
    ADD_FAILURE() << "gacha " << gachaid << " is not listed";
    return kUnlisted;
  }
  // The reply, with its envelope.
  std::pair<GachaPlay2ReceiveData, CommonReceiveData> draw(int32_t gachaid) {
    return draw(gachaid, listed(gachaid).pay_type);
  }
  std::pair<GachaPlay2ReceiveData, CommonReceiveData> draw(int32_t gachaid, PAY_TYPE pay_type) {
    std::pair<GachaPlay2ReceiveData, CommonReceiveData> got;
    gachas()->onGachaPlayFunc +=
        [&](const GachaPlay2ReceiveData& data, const CommonReceiveData& env) {
          got = {data, env};
        };
    gachas()->GachaPlaySend({.gachaid = gachaid, .pay_type = pay_type}, GACHA_TYPE::PREMIUM);
    finish();
    return got;
  }
  int32_t serverCoin() { return server.state<sandbox::Account>().user->coin; }
};

TEST_F(GachaRequests, ATenDrawIsPaidOnceAndGivesTenPrizesWhileAForgedHashIsRefused) {
  const auto [reply, envelope] = draw(202);
  ASSERT_TRUE(envelope.ok());
  EXPECT_EQ(reply.rewards.size(), 10U);
  EXPECT_EQ(reply.reward_adds, std::vector<int32_t>(10, 0));
  EXPECT_EQ(reply.user->coin, 500);
  EXPECT_EQ(serverCoin(), 500);

  api().GachaPlay2Send({.gachaid = 201, .pay_type = PAY_TYPE::COIN, .gacha_hash = "forged"});
  finish();
  EXPECT_EQ(serverCoin(), 500);
}

// A summon sent again with the key that it went with, as after a reply lost on its way, gets the
// answer of the first: it is neither paid for nor granted twice.
TEST_F(GachaRequests, ASummonResentWithItsKeyIsAnsweredAsBeforeAndPaidOnce) {
  const std::string key = HttpMgr::Instance()->sess_key;
  const auto [first, first_envelope] = draw(201);
  ASSERT_TRUE(first_envelope.ok());
  const int32_t coin = serverCoin();
  ASSERT_LT(coin, 1000);
  HttpMgr::Instance()->sess_key = key;
  const auto [again, again_envelope] = draw(201);
  EXPECT_TRUE(again_envelope.ok());
  EXPECT_EQ(serverCoin(), coin);
  EXPECT_EQ(toJson(again), toJson(first));
  // The next key carries on as usual.
  const auto [next, next_envelope] = draw(201);
  EXPECT_TRUE(next_envelope.ok());
  EXPECT_LT(serverCoin(), coin);
}

// The server makes a draw whose answer is then lost on its way: the transport says so and gives
// the draw up, which ends the wait without a word to its listener, and what the draw took and
// brought shows with the next reply.
TEST_F(GachaRequests, ADrawWhoseAnswerIsLostIsGivenUpAndShowsWithTheNextReply) {
  server.inject("GachaPlay2", Fault::lost());
  bool heard = false;
  gachas()->onGachaPlayFunc +=
      [&](const GachaPlay2ReceiveData&, const CommonReceiveData&) { heard = true; };
  gachas()->GachaPlaySend({.gachaid = 201, .pay_type = listed(201).pay_type}, GACHA_TYPE::PREMIUM);
  player.waitFor([] { return !gachas()->is_busy(); }, "the end of the wait");
  player.sees("The server could not be reached.");
  EXPECT_FALSE(heard);
  const int32_t coin = serverCoin();
  ASSERT_LT(coin, 1000);
  api().HomeShowSend({});
  finish();
  EXPECT_EQ(gameMgr().user_info()->coin, coin);
  EXPECT_FALSE(heard);
}

// A draw answered with a body that cannot be read may have been made: the error leads to the
// title, and the wait ends without a word to the listener.
TEST_F(GachaRequests, ADrawWhoseBodyCannotBeReadEndsInTheErrorThatLeadsToTheTitle) {
  expectError("Malformed JSON");
  server.inject("GachaPlay2", Fault::body("{bad"));
  bool heard = false;
  gachas()->onGachaPlayFunc +=
      [&](const GachaPlay2ReceiveData&, const CommonReceiveData&) { heard = true; };
  gachas()->GachaPlaySend({.gachaid = 201, .pay_type = listed(201).pay_type}, GACHA_TYPE::PREMIUM);
  player.waitFor([] { return !gachas()->is_busy(); }, "the end of the wait");
  EXPECT_FALSE(heard);
  player.sees("The game will return to the title screen.");
}

TEST_F(GachaRequests, AShortfallIsRefusedAndSpendsNothing) {
  ASSERT_TRUE(draw(201).second.ok());
  const Ptr<GachaPlay2ReceiveData> kept = gachas()->gachaPlayReceiveData;
  server.edit([](sandbox::Call& call) { call.user()->coin = 40; });
  const auto [reply, envelope] = draw(201);
  EXPECT_EQ(envelope.res_code, toInt(SV_ERR::USER_NOTENOUGH_COIN));
  EXPECT_TRUE(reply.rewards.empty());
  EXPECT_EQ(serverCoin(), 40);
  // The refusal is kept as received, but its blank record takes no gacha off the list shown.
  ASSERT_TRUE(gachas()->gachaPlayReceiveData);
  EXPECT_NE(gachas()->gachaPlayReceiveData, kept);
  EXPECT_TRUE(gachas()->gachaPlayReceiveData->rewards.empty());
  EXPECT_FALSE(gachas()->gachashow()->gacha_list.empty());
}

// A failed catalogue leaves the list shown and the user record as they were, and drops the
// lineups held.
TEST_F(GachaRequests, AFailedCatalogueDropsTheLineupsButNotTheListOrTheUser) {
  gachas()->GachaLineupShow2Send({201}, [] {});
  finish();
  ASSERT_TRUE(gachas()->GetGachaLineup(201));
  const int32_t coin = gameMgr().user_info()->coin;
  server.edit([](sandbox::Call& call) { call.user()->coin = 3; });
  server.inject("GachaShow", Fault::refusal(SV_ERR::GENERIC));
  gachas()->GachaShowSend();
  finish();
  EXPECT_FALSE(gachas()->is_busy());
  ASSERT_TRUE(gachas()->gachashow());
  EXPECT_FALSE(gachas()->gachashow()->gacha_list.empty());
  EXPECT_FALSE(gachas()->GetGachaLineup(201));
  EXPECT_EQ(gameMgr().user_info()->coin, coin);
}

TEST_F(GachaRequests, TheChestGivesEachPrizeOnceThenLeavesTheListUntilItIsReset) {
  // Once emptied, the chest is off the list that the draw's pay type is read from.
  const PAY_TYPE pay_type = listed(221).pay_type;
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 6; ++i) {
    const auto [reply, envelope] = draw(221);
    ASSERT_TRUE(envelope.ok()) << i;
    ids.push_back(reply.rewards.at(0).reward.reward_typeid);
  }
  std::ranges::sort(ids);
  EXPECT_THAT(ids, ElementsAre(0, 2000, 10025001, 10034001, 10037001, 10041001));
  EXPECT_EQ(std::ranges::count_if(gachas()->gachashow()->gacha_list,
                                  [](const Ptr<GachaInfo>& each) { return each->gachaid == 221; }),
            0);

  GachaBoxResetReceiveData reset;
  gachas()->onResetBoxGachaFunc +=
      [&](const GachaBoxResetReceiveData& data, const CommonReceiveData&) { reset = data; };
  gachas()->ResetBoxGachaSend(221);
  finish();
  EXPECT_EQ(reset.gacha.gachaid, 221);
  EXPECT_FALSE(gachas()->is_busy());
  EXPECT_TRUE(draw(221, pay_type).second.ok());
}

TEST_F(GachaRequests, LineupsAreAskedOnceUntilADrawIsSent) {
  int32_t answers = 0;
  gachas()->GachaLineupShow2Send({201, 202}, [&] { ++answers; });
  finish();
  gachas()->GachaLineupShow2Send({202}, [&] { ++answers; });
  EXPECT_EQ(answers, 2);
  EXPECT_THAT(server.requests, ElementsAre("GachaLineupShow2"));
  ASSERT_TRUE(gachas()->GetGachaLineup(201));
  EXPECT_EQ(gachas()->GetGachaLineup(201)->gachas.at(0).gacha_lineup_list.size(), 14U);

  draw(201);
  EXPECT_FALSE(gachas()->GetGachaLineup(201));

  gachas()->GachaOddsShowSend(201, 0, [&] { ++answers; });
  finish();
  EXPECT_EQ(answers, 3);
  int64_t total = 0;
  for (const auto& prize : gachas()->gachaOddData->lineup_infos.at(0).prize_list)
    total += prize.odds;
  EXPECT_NEAR(total, 10'000'000, 20);
}

// Two lookups asked one after the other are each answered once, by their own reply.
TEST_F(GachaRequests, ALookupAskedBeforeTheLastIsAnsweredHearsItsOwnReply) {
  std::vector<std::string> heard;
  gachas()->GachaOddsShowSend(201, 0, [&] {
    heard.push_back(gachas()->gachaOddData->lineup_infos.empty() ? "no odds" : "odds");
  });
  gachas()->GachaLineupShow2Send(
      {201}, [&] { heard.push_back(gachas()->GetGachaLineup(201) ? "lineup" : "no lineup"); });
  finish();
  EXPECT_THAT(heard, ElementsAre("odds", "lineup"));
}

// A lineup reply that cannot be read ends the session in the error that leads to the title; the
// one who asked for it is forgotten then, so that a later lineup reply does not reach it.
TEST_F(GachaRequests, AnUnreadableLineupForgetsItsAsker) {
  expectError("Malformed JSON");
  server.inject("GachaLineupShow2", Fault::body("{bad"));
  int32_t heard = 0;
  gachas()->GachaLineupShow2Send({201}, [&] { ++heard; });
  finish();
  player.wait(0.5);
  api().onGachaLineupShow2(makePtr<GachaLineupShow2ReceiveData>(), {});
  EXPECT_EQ(heard, 0);
}

// Only a refusal leads home, and keeps what was shown before. A reply with any other code that is
// no success is kept blank, so that the odds asked before do not stand for the ones asked now; and
// the one who asked hears of it either way.
TEST_F(GachaRequests, OnlyARefusedOddsReplyLeadsHome) {
  const auto ask = [&](std::optional<int32_t> code) {
    if (code)
      server.inject("GachaOddsShow", Fault::refusal(static_cast<SV_ERR>(*code), "Refused."));
    int32_t answers = 0;
    gachas()->GachaOddsShowSend(201, 0, [&] { ++answers; });
    finish();
    player.wait(0.5);
    EXPECT_EQ(answers, 1);
    return gachas()->gachaOddData;
  };
  ASSERT_FALSE(ask(std::nullopt)->lineup_infos.empty());
  EXPECT_TRUE(ask(5)->lineup_infos.empty());
  EXPECT_FALSE(player.canSee("Refused."));
  const auto shown = ask(std::nullopt);
  EXPECT_EQ(ask(-1), shown);
  EXPECT_TRUE(player.canSee("Refused."));
}

}  // namespace
