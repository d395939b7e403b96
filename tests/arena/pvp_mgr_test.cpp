#include "arena/pvp_mgr.h"

#include <set>

#include "battle/results/result_data.h"
#include "battle/results/result_mgr.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "net/api/json.h"
#include "raid/partner_select/partner_data.h"
#include "rules/result_cmd_enum.h"
#include "sandbox/server/handlers/arena.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;
using Api = BATTLE5_INPUT_API;

teamslpl::PartnerData partnerOf(DRAVEL_TYPE type, int8_t deck_idx) {
  teamslpl::PartnerData partner;
  partner.select_info = {.dravel_type = type, .deck_idx = deck_idx};
  return partner;
}

class Arena : public SandboxTest {
 protected:
  Arena() {
    logInAsUser();
    cardMgr().CardShowSend();
    finishRequests();
    server.requests.clear();
  }
  ~Arena() override { PvPMgr::release(); }

  // Hears the envelopes; a callback that hears of none counts in `unsent`.
  PvPMgr::EndCallback heard(std::vector<CommonReceiveData>& into) {
    return bind(&listener, [this, &into](const CommonReceiveData* cmndata) {
      if (cmndata) {
        into.push_back(*cmndata);
      } else {
        ++unsent;
      }
    });
  }
  // What the request sent last carried.
  template <class Send>
  Send sent(const std::string& name) {
    return fromJson<Send>(server.lastJson(name));
  }

  Object listener;
  int32_t unsent = 0;
  Ref<PvPMgr> arena = PvPMgr::Instance();
};

// A request made while another waits is not sent: its asker hears at once of no envelope, and the
// waiting asker still hears its own answer.
TEST_F(Arena, ARequestMadeWhileOneWaitsIsNotSentAndHearsOfNoEnvelope) {
  std::vector<CommonReceiveData> shows, starts, entries;
  server.inject("PvpStart2", Fault::body(toJson(PvpStart2ReceiveData{.btluid = 7})));
  arena->pvpStartSend(PVP_BATTLE_TYPE::RANK, {}, heard(starts));
  arena->mp_is_change_schedule = true;
  arena->pvpShow(heard(shows));
  EXPECT_FALSE(arena->mp_is_change_schedule);
  EXPECT_EQ(unsent, 1);
  arena->pvpEntrySend(PVP_BATTLE_TYPE::FREE, {}, heard(entries));
  arena->pvpEntrySendRetry(heard(entries));
  EXPECT_EQ(unsent, 3);
  EXPECT_TRUE(arena->isBusy());
  finishRequests();
  EXPECT_EQ(server.requests, std::vector<std::string>{"PvpStart2"});
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts[0].ok());
  EXPECT_TRUE(shows.empty() && entries.empty());
  EXPECT_EQ(arena->mp_pvp_start_data.btluid, 7);
  EXPECT_FALSE(arena->isBusy());

  // Once answered, the next request goes out.
  arena->pvpShow(heard(shows));
  finishRequests();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_TRUE(arena->has_show_data());
  EXPECT_EQ(arena->mp_pvp_show_data().challenge, 10);
  EXPECT_EQ(unsent, 3);
}

// A manager made anew while the released one still waits for its reply takes only its own: the
// old reply answers nobody.
TEST_F(Arena, AReplyForAReleasedManagerIsNotTakenByTheNextOne) {
  std::vector<CommonReceiveData> old_starts;
  server.inject("PvpStart2", Fault::body(toJson(PvpStart2ReceiveData{.btluid = 5})));
  server.inject("PvpStart2", Fault::body(toJson(PvpStart2ReceiveData{.btluid = 7})));
  arena->pvpStartSend(PVP_BATTLE_TYPE::RANK, {}, heard(old_starts));
  PvPMgr::release();
  arena = PvPMgr::Instance();
  // The battle that the answer brought, as its asker finds it.
  std::vector<int32_t> answered;
  arena->pvpStartSend(PVP_BATTLE_TYPE::RANK, {},
                      bind(&listener, [&answered](const CommonReceiveData* cmndata) {
                        ASSERT_TRUE(cmndata);
                        EXPECT_TRUE(cmndata->ok());
                        answered.push_back(PvPMgr::Instance()->mp_pvp_start_data.btluid);
                      }));
  finishRequests();
  EXPECT_EQ(server.requests, (std::vector<std::string>{"PvpStart2", "PvpStart2"}));
  EXPECT_TRUE(old_starts.empty());
  EXPECT_EQ(answered, std::vector<int32_t>{7});
  EXPECT_FALSE(arena->isBusy());

  // And the manager goes on answering its own requests after the one it let pass.
  std::vector<CommonReceiveData> shows;
  arena->pvpShow(heard(shows));
  finishRequests();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_TRUE(shows[0].ok());
}

// A request whose answer the transport gives up ends the wait without a word to its asker, and
// the requests after it go out and take their own replies.
TEST_F(Arena, ARequestThatTheTransportGivesUpEndsTheWait) {
  std::vector<CommonReceiveData> lost, shows;
  server.inject("PvpShow", Fault::lost());
  arena->pvpShow(heard(lost));
  finishRequests();
  EXPECT_FALSE(arena->isBusy());
  EXPECT_TRUE(lost.empty());
  EXPECT_FALSE(arena->has_show_data());

  arena->pvpShow(heard(shows));
  finishRequests();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_TRUE(shows[0].ok());
  EXPECT_TRUE(arena->has_show_data());
  EXPECT_TRUE(lost.empty());
  EXPECT_EQ(unsent, 0);
}

// A refused show or entry brings an empty record: the points and the room known before stay.
TEST_F(Arena, ARefusedShowOrEntryKeepsWhatWasKnown) {
  std::vector<CommonReceiveData> replies;
  server.inject("PvpShow",
                Fault::body(toJson(PvpShowReceiveData{.pvp_point = 120, .challenge = 4})));
  server.inject("PvpShow", Fault::refusal(SV_ERR::GENERIC));
  server.inject("PvpOnlineEntry",
                Fault::body(toJson(PvpOnlineEntryReceiveData{.fieldid = 3, .roomid = 9})));
  server.inject("PvpOnlineEntry", Fault::refusal(SV_ERR::PVP_GENERAL));
  for (int i = 0; i < 2; ++i) {
    arena->pvpShow(heard(replies));
    finishRequests();
    arena->pvpEntrySend(PVP_BATTLE_TYPE::FREE, {}, heard(replies));
    finishRequests();
  }
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_FALSE(replies[2].ok());
  EXPECT_FALSE(replies[3].ok());
  EXPECT_EQ(arena->mp_pvp_show_data().pvp_point, 120);
  EXPECT_EQ(arena->mp_pvp_show_data().challenge, 4);
  EXPECT_EQ(arena->mp_pvp_entry_data.fieldid, 3);
  EXPECT_EQ(arena->mp_pvp_entry_data.roomid, 9);
}

// An entry whose reply names no room server cannot be read: its asker hears nothing, and the
// reset of the transport that follows the error ends the wait.
TEST_F(Arena, AnEntryWithoutItsRoomServerCannotBeRead) {
  expectError("pvpsv is missing");
  std::vector<CommonReceiveData> replies;
  server.inject("PvpOnlineEntry", Fault::body(R"({"result":0,"fieldid":1,"turn_max":10})"));
  arena->pvpEntrySend(PVP_BATTLE_TYPE::FREE, {}, heard(replies));
  finishRequests();
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(arena->mp_pvp_entry_data.fieldid, 0);
  HttpMgr::Instance()->forced_release();
  EXPECT_FALSE(arena->isBusy());
}

// Without a partner of a commander type, nothing is kept for it, so that the entry sent again
// puts every deck under its own type.
TEST_F(Arena, TheEntrySentAgainKeepsEachDeckUnderItsCommanderType) {
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::GOLDWARDEN);
  std::vector<CommonReceiveData> replies;
  for (int i = 0; i < 2; ++i)
    server.inject("PvpOnlineEntry", Fault::body(toJson(PvpOnlineEntryReceiveData{})));
  arena->pvpEntrySend(PVP_BATTLE_TYPE::FREE, {partnerOf(DRAVEL_TYPE::SINGER, 0)}, heard(replies));
  finishRequests();
  const std::vector<int8_t> expected{0, cardMgr().select_deck_dravel_type_idx, 0, 0};
  EXPECT_EQ(sent<PvpOnlineEntrySendData>("PvpOnlineEntry").deck_idx, expected);
  const std::vector<DeckInfo> kept = arena->mp_select_deck_list();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].dravel_type, DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(kept[1].dravel_type, DRAVEL_TYPE::SINGER);

  arena->pvpEntrySendRetry(heard(replies));
  finishRequests();
  EXPECT_EQ(sent<PvpOnlineEntrySendData>("PvpOnlineEntry").deck_idx, expected);
  EXPECT_EQ(sent<PvpOnlineEntrySendData>("PvpOnlineEntry").dravel_type, DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(replies.size(), 2u);
}

// The entry names the chosen index of each commander type, also one that names no deck of the
// player's; only the decks that exist are kept.
TEST_F(Arena, TheEntryNamesTheChosenIndexOfEachType) {
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::GOLDWARDEN);
  constexpr int8_t kNoSuchDeck = 90;
  ASSERT_FALSE(cardMgr().GetDeckInfo(DRAVEL_TYPE::SINGER, kNoSuchDeck));
  std::vector<CommonReceiveData> replies;
  server.inject("PvpOnlineEntry", Fault::body(toJson(PvpOnlineEntryReceiveData{})));
  arena->pvpEntrySend(PVP_BATTLE_TYPE::FREE, {partnerOf(DRAVEL_TYPE::SINGER, kNoSuchDeck)},
                      heard(replies));
  finishRequests();
  const std::vector<int8_t> expected{0, cardMgr().select_deck_dravel_type_idx, 0, kNoSuchDeck};
  EXPECT_EQ(sent<PvpOnlineEntrySendData>("PvpOnlineEntry").deck_idx, expected);
  EXPECT_EQ(arena->mp_select_deck_list().size(), 1u);
}

TEST_F(Arena, TheStartSendsADeckForEachCommanderType) {
  std::vector<CommonReceiveData> replies;
  server.inject("PvpStart2", Fault::body(toJson(PvpStart2ReceiveData{})));
  arena->pvpStartSend(PVP_BATTLE_TYPE::RANK, {partnerOf(DRAVEL_TYPE::THIEF, 0)}, heard(replies));
  finishRequests();
  const auto request = sent<PvpStart2SendData>("PvpStart2");
  EXPECT_EQ(request.type, PVP_BATTLE_TYPE::RANK);
  EXPECT_EQ(request.select_dravel_type, DRAVEL_TYPE::MERCENARY);
  ASSERT_EQ(request.pvp_my_deck.size(), 4u);
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(request.pvp_my_deck[i].dravel_type, static_cast<DRAVEL_TYPE>(i + 1));
  EXPECT_FALSE(request.pvp_my_deck[0].card_uniqid.empty()) << "the player's own deck";
  EXPECT_FALSE(request.pvp_my_deck[2].card_uniqid.empty()) << "the partner deck";
  EXPECT_TRUE(request.pvp_my_deck[1].card_uniqid.empty()) << "no partner of that type";
}

// The log is split at each turn phase; what comes before the first is dropped, a member's first
// card play of a turn and its last attack stay. A refused start keeps the battle before it.
TEST_F(Arena, TheStartLogIsSplitIntoTurnsAndARefusalKeepsTheLastBattle) {
  PvpStart2ReceiveData reply{.btluid = 3, .result = 1, .bf_pvp_point = 4, .af_pvp_point = 5};
  const auto entry = [&](Api api, std::string text) {
    reply.result_cmds.push_back({toInt(api), std::move(text)});
  };
  entry(Api::CPU_CARD_PLAY, "7,5,1");
  entry(Api::PVP_START, "start");
  entry(Api::PVP_TURN_PHASE, "turn 1");
  entry(Api::CPU_CARD_PLAY, "7,5,first");
  entry(Api::CPU_CARD_PLAY, "7,5,second");
  entry(Api::PVP_USER_ATTACK, "attack a");
  entry(Api::PVP_USER_ATTACK, "attack b");
  entry(Api::PVP_TURN_PHASE, "turn 2");
  server.inject("PvpStart2", Fault::body(toJson(reply)));
  std::vector<CommonReceiveData> replies;
  arena->pvpStartSend(PVP_BATTLE_TYPE::FREE, {}, heard(replies));
  finishRequests();

  const Ptr<const battle::PvPBattleLog> log = arena->battleSetup().pvp->log;
  ASSERT_TRUE(log);
  ASSERT_TRUE(log->pvpInitLogData);
  EXPECT_EQ(log->pvpInitLogData->PvPStartCmd, "start");
  ASSERT_EQ(log->pvpTrunLogDataList.size(), 2u);
  EXPECT_EQ(log->pvpTrunLogDataList[0].cpuCardPlayCmds.at(BATTLE5_MEMBER_TYPE(5)), "7,5,first");
  EXPECT_EQ(log->pvpTrunLogDataList[0].PvPUserAttackCmd, "attack b");
  arena->PvPEnd();
  const auto result = ResultMgr::Instance()->res_data().as<results::PvPResultData>();
  ASSERT_TRUE(result) << "the battle's end reaches the result";
  EXPECT_TRUE(result->pvp.is_win);
  EXPECT_EQ(result->pvp.bf_pvp_point, 4);
  EXPECT_EQ(result->pvp.af_pvp_point, 5);

  server.inject("PvpStart2", Fault::refusal(SV_ERR::GENERIC));
  arena->pvpStartSend(PVP_BATTLE_TYPE::FREE, {}, heard(replies));
  finishRequests();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_FALSE(replies[1].ok());
  EXPECT_EQ(arena->mp_pvp_start_data.btluid, 3);
  const Ptr<const battle::PvPBattleLog> kept = arena->battleSetup().pvp->log;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pvpInitLogData->PvPStartCmd, "start");
  EXPECT_EQ(kept->pvpTrunLogDataList.size(), 2u);

  // The next battle's log replaces it whole: without a start of its own it has none.
  PvpStart2ReceiveData next{.btluid = 4, .result = 0};
  next.result_cmds.push_back({toInt(Api::PVP_TURN_PHASE), "turn"});
  server.inject("PvpStart2", Fault::body(toJson(next)));
  arena->pvpStartSend(PVP_BATTLE_TYPE::FREE, {}, heard(replies));
  finishRequests();
  const Ptr<const battle::PvPBattleLog> replaced = arena->battleSetup().pvp->log;
  ASSERT_TRUE(replaced);
  EXPECT_FALSE(replaced->pvpInitLogData);
  ASSERT_EQ(replaced->pvpTrunLogDataList.size(), 1u);
  EXPECT_EQ(replaced->pvpTrunLogDataList[0].PvPTurnPhaseCmd, "turn");
  EXPECT_EQ(replaced->is_win, false);
}

// The server counts a rank battle once, when it is fought; a free one changes no rank, and its end
// asked again tells the same count.
TEST_F(Arena, ARankBattleCountsOnceAndAFreeOneNotAtAll) {
  int32_t rank_battle = 0;
  server.edit([&](sandbox::Call& call) {
    rank_battle = sandbox::recordArenaBattle(call, PVP_BATTLE_TYPE::RANK, 9201, true).btluid;
    sandbox::recordArenaBattle(call, PVP_BATTLE_TYPE::FREE, 9202, false);
  });
  const auto record = server.state<sandbox::ArenaRecord>();
  EXPECT_EQ(record.pvp_point, 1);
  ASSERT_EQ(record.battles.size(), 2u);
  EXPECT_EQ(record.battles[1].bf_pvp_point, record.battles[1].af_pvp_point);
  for (int i = 0; i < 2; ++i) {
    api().PvpEndSend({.btluid = rank_battle, .is_win = 1});
    const auto end = await(api().onPvpEnd);
    ASSERT_TRUE(end.cmndata.ok());
    EXPECT_EQ(end.data->bf_pvp_point, 0);
    EXPECT_EQ(end.data->af_pvp_point, 1);
  }
  EXPECT_EQ(server.state<sandbox::ArenaRecord>().pvp_point, 1);
  api().PvpEndSend({.btluid = 99});
  EXPECT_FALSE(await(api().onPvpEnd).cmndata.ok());
}

TEST_F(Arena, TheOtherPlayersAreOpponentsWithTheirDecks) {
  const int32_t other = server.createUser("other device", "Rival", DRAVEL_TYPE::THIEF);
  const auto opponentIds = [&] {
    std::vector<int32_t> ids;
    server.edit([&](sandbox::Call& call) {
      for (const auto& opponent : sandbox::arenaOpponents(call)) {
        ids.push_back(opponent.info.userid);
        for (int32_t t = 1; t <= 4; ++t) {
          const auto deck = opponent.owned.activeDeck(static_cast<DRAVEL_TYPE>(t));
          ASSERT_TRUE(deck) << opponent.info.name;
          EXPECT_TRUE(sandbox::findOwned(opponent.owned.cards, deck->card_uniqid.at(0)));
        }
      }
    });
    return ids;
  };
  EXPECT_EQ(opponentIds(), (std::vector{9201, 9202, 9203, other}));
  const auto thief = server.state<sandbox::Collection>(other).activeDeck(DRAVEL_TYPE::THIEF);
  server.edit([&](sandbox::Call& call) {
    const auto rival = sandbox::arenaOpponents(call).back();
    EXPECT_EQ(rival.info.name, "Rival");
    EXPECT_EQ(rival.owned.activeDeck(DRAVEL_TYPE::THIEF)->card_uniqid, thief->card_uniqid);
  });
}

// An account meets those nearest to it in points: a new player the arena's newcomer, a veteran
// the veteran, and two players of one standing each other.
TEST_F(Arena, APlayerMeetsTheOpponentsNearestInPoints) {
  const auto metAt = [&](int32_t points) {
    std::set<int32_t> met;
    server.edit([&](sandbox::Call& call) {
      call.state<sandbox::ArenaRecord>().pvp_point = points;
      const auto opponents = sandbox::arenaOpponents(call);
      for (int i = 0; i < 20; ++i)
        met.insert(sandbox::matchedOpponent(call, opponents).info.userid);
    });
    return met;
  };
  EXPECT_EQ(metAt(0), (std::set{9201}));
  EXPECT_EQ(metAt(30), (std::set{9203}));
  const int32_t other = server.createUser("other device", "Rival", DRAVEL_TYPE::THIEF);
  EXPECT_EQ(metAt(0), (std::set{other}));
}

}  // namespace
