#include "decks/recommend/deck_recommend_mgr.h"
#include "gacha/gacha_mgr.h"
#include "net/api/core/home.h"
#include "net/proto_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "support/sandbox_test.h"

namespace {

// A logged-in player, whose managers' requests are lost on the way.
class GivenUpRequests : public SandboxTest {
 protected:
  GivenUpRequests() { logInAsUser(); }

  static Ref<GachaMgr> gachas() { return ServiceLocator<GachaMgr>::Instance(); }
};

// A request that the transport gives up, its own or one ahead of it in the queue, has no reply:
// the wait for it ends as on a refusal, and the transport's dialog is what the player sees.
TEST_F(GivenUpRequests, EndTheWaitsOfTheScreensThatAskedForThem) {
  struct Case {
    const char* name;
    std::function<Pending<>()> send;
    std::function<bool()> is_busy;
  };
  int32_t exchange_listed = 0;
  const Case cases[] = {
      {"MissionShow", [] { return MissionMgr::Instance()->MissionListShowSend(false); },
       [] { return MissionMgr::Instance()->is_busy(); }},
      {"GachaShow", [] { return gachas()->GachaShowSend(); }, [] { return gachas()->is_busy(); }},
      {"TradeShopShow2",
       [&] { return CardExchangeMgr::Instance()->TradeShopShow2Send([&] { ++exchange_listed; }); },
       [] { return CardExchangeMgr::Instance()->is_busy(); }},
  };
  for (const Case& each : cases) {
    for (const bool is_own : {true, false}) {
      SCOPED_TRACE(fmt::format("{} {}", each.name, is_own ? "itself" : "behind another"));
      dialogs.clear();
      server.inject(is_own ? each.name : "HomeShow", Fault::cut());
      if (!is_own) api().HomeShowSend({});
      const Pending<> done = each.send();
      EXPECT_TRUE(each.is_busy());
      finishRequests();
      EXPECT_TRUE(done.isDone());
      EXPECT_FALSE(each.is_busy());
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0].action, ERROR_DIALOG_CB::GOTO_TITLE);
    }
  }
  EXPECT_EQ(exchange_listed, 2);
}

// An exchange and a mission reward whose requests are given up report no success, and their
// listeners hear no later reply.
TEST_F(GivenUpRequests, ReportAnExchangeAsNotMadeAndDropTheListeners) {
  std::vector<bool> outcomes;
  server.inject("HomeShow", Fault::cut());
  api().HomeShowSend({});
  CardExchangeMgr::Instance()->TradeShopBuy2Send(1, std::nullopt, 1,
                                                 [&](bool made) { outcomes.push_back(made); });
  int32_t rewards_heard = 0;
  Object listener;
  MissionMgr::Instance()->OnMissionRewardReceiveFunc +=
      bind(&listener, [&](const Ptr<proto::MissionRewardReceiveData>&) { ++rewards_heard; });
  MissionMgr::Instance()->MissionRewardReceiveSend({1});
  finishRequests();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(MissionMgr::Instance()->is_busy());

  api().onMissionReward(makePtr<proto::MissionRewardReceiveData>(), {});
  EXPECT_EQ(rewards_heard, 0);
}

// The bosses' advice asked for twice before it comes goes out once and answers the later asker.
// Given up, it answers nobody, and the next ask goes out again instead of waiting for ever.
TEST_F(GivenUpRequests, TheBossAdviceGoesOutOnceAndAgainOnceGivenUp) {
  const Ref<DeckRecommendMgr> advice = DeckRecommendMgr::Instance();
  advice->Initialize();
  const auto sent = [this] {
    return std::ranges::count(server.requests, std::string("TeamBattleRecommendDeckShow"));
  };
  int32_t earlier = 0;
  int32_t later = 0;
  advice->Request([&] { ++earlier; });
  advice->Request([&] { ++later; });
  EXPECT_TRUE(advice->is_busy());
  finishRequests();
  EXPECT_EQ(sent(), 1);
  EXPECT_EQ(earlier, 0);
  EXPECT_EQ(later, 1);

  advice->Initialize();
  server.inject("TeamBattleRecommendDeckShow", Fault::cut());
  advice->Request([&] { ++earlier; });
  finishRequests();
  EXPECT_FALSE(advice->is_busy());
  EXPECT_EQ(earlier, 0);
  const auto before = sent();
  advice->Request([&] { ++later; });
  finishRequests();
  EXPECT_EQ(sent(), before + 1);
  EXPECT_EQ(earlier, 0);
  EXPECT_EQ(later, 2);
  advice->Initialize();
}

}  // namespace
