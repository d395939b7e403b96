#include <set>

#include "arena/pvp_mgr.h"
#include "arena/pvp_retire_window.h"
#include "arena/pvp_st.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/results/parts/pvp_rank_result_set.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/setup/battle_setup.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/texture_widget.h"
#include "journeys/arena_journeys.h"
#include "net/api/json.h"
#include "raid/partner_select/team_sl_pl.h"
#include "raid/partner_select/team_sl_pl_side_btn.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin.h"
#include "rules/commands/result_commands.h"
#include "rules/result_cmd.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "support/app_test.h"
#include "support/unfinished_decks.h"
#include "ui/looks/color_change.h"
#include "ui/parts/menu/locks.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Api = BATTLE5_INPUT_API;

constexpr int64_t kHp = 900;

// The arena from the Battle menu: the decks, a ranked battle watched to its result and its stars,
// watched again, fought again with the same decks, and skipped from the retire window.
class ArenaJourney : public AppTest {
 protected:
  // A new player, with the starter decks as they come.
  ArenaJourney() { launchInto(SCENE_HOME); }

  void openArena() { arena_journeys::openArena(player); }

  // A battle that the server fought: the player's commander fells the rival with one blow.
  proto::PvpStart2ReceiveData oneBlow(int32_t btluid, int32_t bf_point, int32_t af_point) const {
    const Ptr<proto::DeckInfo> deck = cardMgr().select_deck();
    const auto self = static_cast<Member>(toInt(deck->dravel_type));
    const auto card = cardMgr().GetCardInfoFromUniqID(deck->card_uniqid.at(0));
    const auto row = CardDataContainer::Instance()->getCardCsvData(card->cardid);
    const Member rival = Member::ENEMY1;
    proto::PvpStart2ReceiveData reply{.btluid = btluid,
                                      .fieldid = 1,
                                      .cost_initial = 3,
                                      .turn_max = 10,
                                      .seed = 5,
                                      .enemy_info = {.userid = 9201, .name = "Orsolya"},
                                      .result = 1,
                                      .bf_pvp_point = bf_point,
                                      .af_pvp_point = af_point};
    proto::PvpEnemyDeckInfo enemy{.dravel_type = DRAVEL_TYPE::THIEF,
                                  .job_type = JOB_TYPE::THIEF,
                                  .lv = 10,
                                  .hp = kHp,
                                  .atkp = 120};
    for (const int64_t uniqid : deck->card_uniqid) {
      if (const auto own = cardMgr().GetCardInfoFromUniqID(uniqid))
        enemy.cards.push_back({.cardid = own->cardid, .lv = own->lv});
    }
    reply.pvp_enemy_deck = {enemy};
    const auto add = [&reply](Api api, const std::vector<std::string>& lines) {
      std::string text;
      for (const std::string& line : lines) text += line + "\n";
      reply.result_cmds.push_back({toInt(api), text});
    };
    using cmd::encode;
    std::vector<std::string> start;
    for (const Member member :
         {Member::USER1, Member::USER2, Member::USER3, Member::USER4, rival}) {
      start.push_back(encode(cmd::BASE_PARAM{.member = member, .hp_max = kHp, .atkp = 100}));
      start.push_back(encode(cmd::HP{.member = member, .hp_max = kHp, .hp = kHp}));
    }
    add(Api::PVP_START, start);
    add(Api::PVP_TURN_PHASE, {encode(cmd::TURN{.turn = 1}), encode(cmd::COST{self, 3})});
    add(Api::PVP_USER_PHASE, {encode(cmd::CARD_DEAL{self, Card::CARD1})});
    add(Api::CPU_CARD_PLAY,
        {encode(cmd::CARD_PLAY{.member = self, .card_type = Card::CARD1, .target = rival})});
    for (const Member member :
         {Member::USER1, Member::USER2, Member::USER3, Member::USER4, rival}) {
      if (member != self) add(Api::CPU_CARD_PLAY, {encode(cmd::CARD_PASS{member})});
    }
    add(Api::PVP_USER_ATTACK,
        {encode(cmd::CARD_SKILL{.member = self,
                                .card_type = Card::CARD1,
                                .skill_id = row ? row->skill_id.normal_skillid : 0,
                                .target = rival,
                                .skill_lv = 1}),
         encode(cmd::DMG{.target = rival, .damage = 900, .hp = 0, .attr_rate = 100, .actor = self}),
         encode(cmd::HP{.member = rival, .hp_max = kHp, .hp = 0, .kind = 1}),
         encode(cmd::END{.end = BATTLE_END::USER_WIN})});
    return reply;
  }

  // The first slot by hand, and the others by the recommendation that a start offers.
  void choosePartners() { arena_journeys::choosePartners(player, "Ranked Battle"); }
  void startRanked() {
    player.tap("Ranked Battle");
    if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
  }

  // A log as a person writes it from the format: a line a command, its kind and its arguments in
  // order. Three turns: the player strikes, the rival strikes back and is healed and strengthened,
  // and the player's second blow fells the rival.
  proto::PvpStart2ReceiveData handWritten() const {
    const Ptr<proto::DeckInfo> deck = cardMgr().select_deck();
    const int32_t self = toInt(deck->dravel_type);
    const auto card = cardMgr().GetCardInfoFromUniqID(deck->card_uniqid.at(0));
    const auto row = CardDataContainer::Instance()->getCardCsvData(card->cardid);
    const int32_t skill = row ? row->skill_id.normal_skillid : 0;
    proto::PvpStart2ReceiveData reply = oneBlow(3, 0, 1);
    reply.result_cmds.clear();
    const auto add = [&reply](Api api, const std::string& text) {
      reply.result_cmds.push_back({toInt(api), text});
    };
    std::string start;
    for (const int32_t member : {1, 2, 3, 4, 5}) {
      start += fmt::format("5,{},900,100,0,0,0,0,0,0,0\n3,{},900,900,0\n", member, member);
    }

    add(Api::PVP_START, start);
    const auto passes = [&](int32_t player) {
      for (const int32_t member : {1, 2, 3, 4, 5})
        if (member != player) add(Api::CPU_CARD_PLAY, fmt::format("28,{}\n", member));
    };
    // 1: the player's card hits the rival for 300.
    add(Api::PVP_TURN_PHASE, fmt::format("1,1,0\n12,{},3\n", self));
    add(Api::PVP_USER_PHASE, fmt::format("20,{},1\n", self));
    add(Api::CPU_CARD_PLAY, fmt::format("22,{},1,5,0,0,0\n", self));
    passes(self);
    add(Api::PVP_USER_ATTACK, fmt::format("51,{0},1,{1},5,1,0,0,0,0,0,0,0\n"
                                          "60,5,0,300,600,0,0,100,0,0,{0}\n",
                                          self, skill));
    // 2: the rival's gauge fills to 60, and it strikes back for 200, heals 150 and raises its
    // attack.
    add(Api::PVP_TURN_PHASE, fmt::format("1,2,0\n12,{},3\n504,5,1\n506,5,60\n", self));
    add(Api::PVP_USER_PHASE, "20,5,1\n");
    add(Api::CPU_CARD_PLAY, fmt::format("22,5,1,{},0,0,0\n", self));
    passes(5);
    add(Api::PVP_USER_ATTACK, fmt::format("51,5,1,{1},{0},1,0,0,0,0,0,0,0\n"
                                          "60,{0},0,200,700,0,0,100,0,0,5\n"
                                          "61,5,0,150,750\n"
                                          "62,5,0,0,0,1,0,0,20,0,0,0\n",
                                          self, skill));
    // 3: the player's second card fells it, and the battle ends in the player's win.
    add(Api::PVP_TURN_PHASE, fmt::format("1,3,0\n12,{},3\n", self));
    add(Api::CPU_CARD_PLAY, fmt::format("22,{},1,5,0,0,0\n", self));
    passes(self);
    add(Api::PVP_USER_ATTACK, fmt::format("51,{0},1,{1},5,1,0,0,0,0,0,0,0\n"
                                          "60,5,0,750,0,0,0,100,0,0,{0}\n"
                                          "3,5,900,0,1\n"
                                          "2,1\n",
                                          self, skill));
    return reply;
  }

  // The commands that the battle applies, from the next battle scene on, as text.
  std::shared_ptr<std::vector<std::string>> recordCommands() {
    auto commands = std::make_shared<std::vector<std::string>>();
    player.waitFor([] { return bool(BattleResultCmdMgr::getInstance()); }, "the interpreter");
    BattleResultCmdMgr::Instance()->events().batch += [commands](const CommandBatch& batch) {
      for (const ResultCmd& command : batch.group->res_cmd_list)
        commands->push_back(fmt::format("{} {}", toInt(command.cmd), fmt::join(command.args, ",")));
    };
    return commands;
  }

  void serve(const proto::PvpStart2ReceiveData& reply) {
    server.inject("PvpStart2", Fault::body(toJson(reply)));
  }

  // The result once its rank has counted, with its buttons.
  Ref<ui::result::PvPRank> awaitResult() {
    player.patience = 900;
    waitForScene(SCENE_RESULT);
    player.sees("Fight again");
    player.sees("Watch again");
    return ui::result::PvPRankResultSet::Instance()->rank();
  }
};

TEST_F(ArenaJourney, ARankedBattleIsWatchedToItsStarsWatchedAgainFoughtAgainAndSkipped) {
  openArena();
  player.sees("Use deck");
  player.wait(0.5);
  player.screenshot("arena_deck_select");
  choosePartners();
  player.sees("Free Battle");
  player.sees("Ranked battles left: 10");
  player.wait(0.6);
  player.screenshot("arena_partner_select");

  serve(oneBlow(1, 1, 2));
  startRanked();
  player.sees("Watch the battle or go straight to its result?");
  player.wait(0.5);
  player.screenshot("arena_start_window");
  // Its close button leaves the partners as they were, with nothing started.
  player.tap("m_closeButton");
  player.waitFor([&] { return !player.canSee("Watch"); }, "the start window to close");
  EXPECT_FALSE(PvPMgr::Instance()->battleSetup().pvp->log);
  startRanked();
  player.tap("Watch");
  const auto watched = recordCommands();
  waitForScene(SCENE_BATTLE);
  // The replay plays the log that the manager keeps.
  ASSERT_TRUE(BattleHost::pvp_battle_log);
  const Ptr<const battle::PvPBattleLog> log = BattleHost::pvp_battle_log();
  ASSERT_TRUE(log);
  EXPECT_EQ(log->pvpTrunLogDataList.size(), 1u);
  const auto turnPhases = [](const battle::PvPBattleLog& played) {
    std::vector<std::string> texts;
    for (const auto& turn : played.pvpTrunLogDataList) texts.push_back(turn.PvPTurnPhaseCmd);
    return texts;
  };
  EXPECT_EQ(turnPhases(*PvPMgr::Instance()->battleSetup().pvp->log), turnPhases(*log));

  Ref<ui::result::PvPRank> rank = awaitResult();
  EXPECT_FALSE(watched->empty());
  EXPECT_EQ(rank->shownPoints(), 2);
  EXPECT_EQ(rank->shownRank(), 1);
  player.wait(1);
  player.screenshot("arena_result_stars");

  // Watching again stages the same log, and the result shows its count again without counting.
  player.tap("Watch again");
  const auto rewatched = recordCommands();
  waitForScene(SCENE_BATTLE);
  ASSERT_TRUE(BattleHost::pvp_battle_log());
  EXPECT_EQ(turnPhases(*BattleHost::pvp_battle_log()), turnPhases(*log));
  rank = awaitResult();
  EXPECT_EQ(*rewatched, *watched);
  EXPECT_EQ(rank->shownPoints(), 2);
  EXPECT_EQ(rank->shownRank(), 1);
  EXPECT_TRUE(rank->isEnd());

  // Another battle keeps the decks: partner select opens with them chosen.
  player.tap("Fight again");
  waitForScene(SCENE_PVP_START_NPC);
  player.sees("Ranked Battle");
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  ASSERT_TRUE(partners);
  serve(oneBlow(2, 2, 3));
  startRanked();
  player.tap("Watch");
  waitForScene(SCENE_BATTLE);
  player.waitFor([] { return battle::BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  // Once the field's opening has brought the panels in.
  player.wait(2);
  player.screenshot("arena_opponent_panel");
  // The back key asks, as the pause button does.
  player.back();
  player.sees("Go straight to the result of the battle against Orsolya?");
  player.sees("Its result was counted towards your rank when it was fought.");
  player.wait(0.6);
  player.screenshot("arena_retire_window");
  player.tap("Skip");
  rank = awaitResult();
  // Three points cross into the second rank.
  EXPECT_EQ(rank->shownPoints(), 3);
  EXPECT_EQ(rank->shownRank(), 2);
  player.wait(1);
  player.screenshot("arena_result_rank_up");
  player.tap("Home");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(PvPMgr::getInstance());
  // The rank table was the result's to hold.
  EXPECT_FALSE(PvPRankContainer::getInstance());
}

// Ranked battles against the arena's players are won and lost as they go: each result says which,
// and its rank counts the points from before the battle to after it.
TEST_F(ArenaJourney, EachRankedBattleSaysWhetherItWasWonAndCountsItsPoints) {
  server.edit([](sandbox::Call& call) { call.state<sandbox::ArenaRecord>().pvp_point = 4; });
  openArena();
  choosePartners();
  std::set<bool> verdicts;
  for (int32_t battle = 0; battle < 8 && verdicts.size() < 2; ++battle) {
    if (battle > 0) {
      player.tap("Fight again");
      waitForScene(SCENE_PVP_START_NPC);
    }
    const int32_t before = server.state<sandbox::ArenaRecord>().pvp_point;
    startRanked();
    player.tap("Skip");
    const Ref<ui::result::PvPRank> rank = awaitResult();
    const sandbox::ArenaBattle fought = server.state<sandbox::ArenaRecord>().battles.back();
    const bool is_win = fought.is_win != 0;
    EXPECT_EQ(fought.bf_pvp_point, before);
    EXPECT_EQ(fought.af_pvp_point, before + (is_win ? 1 : -1));
    EXPECT_EQ(rank->shownPoints(), fought.af_pvp_point);
    EXPECT_EQ(rank->showsWin(), is_win);
    if (!verdicts.contains(is_win)) {
      player.wait(1);
      player.screenshot(is_win ? "arena_result_won" : "arena_result_lost");
    }
    verdicts.insert(is_win);
  }
  EXPECT_EQ(verdicts.size(), 2u);
}

// A log written by hand from the format plays through the battle scene to its result: the blows,
// the heal and the buff land on the members that they name.
TEST_F(ArenaJourney, AHandWrittenLogPlaysThroughTheFieldToItsEnd) {
  openArena();
  choosePartners();
  serve(handWritten());
  startRanked();
  player.tap("Watch");
  const auto applied = recordCommands();
  waitForScene(SCENE_BATTLE);
  const auto rival = [] { return BattleParamMgr::Instance()->getMemberData(Member::ENEMY1); };
  player.waitFor([&] { return rival() && rival()->battle_param.hp == 750; }, "the rival's heal");
  // The card that the rival played shows in its row, with its picture.
  const auto panel = ui::battle::EnemySet::Instance()->getEnemyForMemberType(Member::ENEMY1);
  const auto played = dynamic_cast<ui::battle::EnemyDravel&>(*panel).getSelectCard(
      Card::CARD1, BATTLE5_SPHR_SLOT::NONE);
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->object()->activeInHierarchy());
  ASSERT_TRUE(played->mp_icon()->data());
  const auto picture = played->mp_icon()->getComponentInChildren<TextureWidget>(Search::All);
  ASSERT_TRUE(picture);
  player.waitFor([&] { return picture && picture->texture() && picture->enabled(); },
                 "the card's picture");
  player.wait(0.3);
  player.screenshot("arena_hand_written_log");
  awaitResult();
  const auto count = [&](int32_t kind) {
    return std::ranges::count_if(*applied, [kind](const std::string& line) {
      return line.starts_with(fmt::format("{} ", kind));
    });
  };
  EXPECT_EQ(count(toInt(BATTLE5_RESULT_CMD::DMG)), 3);
  EXPECT_EQ(count(toInt(BATTLE5_RESULT_CMD::HEAL)), 1);
  EXPECT_EQ(count(toInt(BATTLE5_RESULT_CMD::BUFF)), 1);
  EXPECT_EQ(count(toInt(BATTLE5_RESULT_CMD::END)), 1);
}

// The server fights the battle against another player's decks and counts it once: watching it
// again counts nothing, and a free battle changes no rank.
TEST_F(ArenaJourney, TheServerCountsEachBattleOnceAndAFreeOneNotAtAll) {
  openArena();
  choosePartners();
  startRanked();
  player.tap("Watch");
  waitForScene(SCENE_BATTLE);
  Ref<ui::result::PvPRank> rank = awaitResult();
  auto record = server.state<sandbox::ArenaRecord>();
  ASSERT_EQ(record.battles.size(), 1u);
  EXPECT_EQ(rank->shownPoints(), record.pvp_point);
  EXPECT_EQ(record.battles[0].af_pvp_point, record.pvp_point);
  player.wait(1);
  player.screenshot("arena_result_server_battle");

  player.tap("Watch again");
  waitForScene(SCENE_BATTLE);
  awaitResult();
  EXPECT_EQ(server.state<sandbox::ArenaRecord>().battles.size(), 1u);

  const int32_t points = record.pvp_point;
  player.tap("Fight again");
  waitForScene(SCENE_PVP_START_NPC);
  player.tap("Free Battle");
  if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
  player.tap("Skip");
  awaitResult();
  record = server.state<sandbox::ArenaRecord>();
  EXPECT_EQ(record.battles.size(), 2u);
  EXPECT_EQ(record.pvp_point, points);
  EXPECT_EQ(ui::result::PvPRankResultSet::Instance()->rank()->shownPoints(), points);
}

// A reply that the first request waits for holds the second, which goes out afterwards: the start
// is not answered with nothing while the schedule is asked again.
TEST_F(ArenaJourney, AStartWhileTheScheduleIsAskedWaitsForItsTurn) {
  openArena();
  choosePartners();
  server.inject("PvpShow", Fault::delay(2));
  PvPStNPC::getInstance()->startScheduleUpdateRoutine();
  player.wait(1.2);
  serve(oneBlow(1, 0, 1));
  startRanked();
  player.tap("Skip");
  awaitResult();
  EXPECT_FALSE(player.canSee("Error"));
}

// The schedule asked again after a change says why when the arena now refuses, and the partners
// stay where the player chose them.
TEST_F(ArenaJourney, AScheduleThatClosesTheArenaSaysSoOverThePartners) {
  openArena();
  choosePartners();
  proto::PvpShowReceiveData closed = PvPMgr::Instance()->mp_pvp_show_data();
  closed.result = 1;
  server.inject("PvpShow", Fault::body(toJson(closed)));
  PvPStNPC::getInstance()->startScheduleUpdateRoutine();
  player.sees("The arena is closed right now.");
  player.screenshot("arena_schedule_closed");
  EXPECT_TRUE(TeamSlPl::getInstance()->isOpen());
  EXPECT_FALSE(DeckSl::getInstance()->isOpen());
  EXPECT_EQ(PvPStNPC::getInstance()->page(), PvPStNPC::PAGE::SlPl);
}

// The ranked button is live only while the ranked session runs, and the buttons' tint is held only
// then, so that the button's own grey shows while the session is off.
TEST_F(ArenaJourney, TheRankedButtonIsLiveAndTintedOnlyWhileTheSessionRuns) {
  openArena();
  choosePartners();
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  ASSERT_TRUE(partners);
  const auto side = SceneObject::findComponent<TeamSlPlSideBtn>();
  ASSERT_TRUE(side);
  const auto tint = side->getComponent<WidgetChildColorChange>();
  ASSERT_TRUE(tint);
  const auto disabled = [&] {
    std::vector<Ref<engine::Button>> off;
    for (const auto& button : side->getComponentsInChildren<engine::Button>()) {
      if (!button->isEnabled()) off.push_back(button);
    }
    return off;
  };

  side->notifyUpdateSchedule(false, false);
  player.wait(0.2);
  EXPECT_FALSE(tint->enabled());
  const auto off = disabled();
  ASSERT_EQ(off.size(), 1u);
  const auto widget = off[0]->object()->getComponentInChildren<Widget>();
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->color(), off[0]->disabledColor);

  side->notifyUpdateSchedule(true, false);
  player.wait(0.2);
  EXPECT_TRUE(tint->enabled());
  EXPECT_TRUE(disabled().empty());
  EXPECT_EQ(widget->color(), off[0]->defaultColor());
}

// While the server resets the arena, the ranked button says how long the reset has left and takes
// the player home.
TEST_F(ArenaJourney, TheResetSendsThePlayerHomeFromThePartners) {
  openArena();
  choosePartners();
  const proto::PvpResetInfo reset = PvPMgr::getInstance()->mp_pvp_show_data().pvp_reset;
  player.wait(1);
  SVTime::Instance()->SetTime(reset.end_time - 20 * 60 - 30);
  ASSERT_TRUE(menu::TimeDeterminationExtensions::timeDetermination(reset));
  player.tap("Ranked Battle");
  player.sees("about 20 min");
  player.wait(0.5);
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

// Another battle asked for from a result while the arena resets says how long it has left, and
// closing that takes the player home.
TEST_F(ArenaJourney, AnotherBattleDuringTheResetSendsThePlayerHomeFromTheResult) {
  openArena();
  choosePartners();
  startRanked();
  player.tap("Skip");
  awaitResult();
  const proto::PvpResetInfo reset = PvPMgr::getInstance()->mp_pvp_show_data().pvp_reset;
  SVTime::Instance()->SetTime(reset.end_time - 12 * 60 - 30);
  player.tap("Fight again");
  player.sees("about 12 min");
  player.wait(0.5);
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

// The back key from a deck viewed from the partners goes back to the main deck, as it does from
// the partners themselves; the deck's own back button returns to the partners.
TEST_F(ArenaJourney, TheBackKeyFromADeckViewedFromThePartnersGoesBackToTheMainDeck) {
  openArena();
  choosePartners();
  const Ref<PvPStNPC> start = PvPStNPC::getInstance();
  ASSERT_EQ(start->page(), PvPStNPC::PAGE::SlPl);
  const auto viewPartnerDeck = [&] {
    start->OpenDeckMyDeckView(DRAVEL_TYPE::GOLDWARDEN, 0);
    player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the partner's deck");
    player.wait(1);
  };
  viewPartnerDeck();
  player.tap("Back");
  player.waitFor([] { return TeamSlPl::getInstance()->isOpen(); }, "the partners again");
  EXPECT_EQ(start->page(), PvPStNPC::PAGE::SlPl);
  player.wait(1);
  viewPartnerDeck();
  player.back();
  player.waitFor([] { return !DeckSl::getInstance()->isMyDeckView(); }, "the main deck");
  EXPECT_EQ(start->page(), PvPStNPC::PAGE::DeckSl);
  player.sees("Use deck");
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_PVP_START_NPC);
}

// The back button of a deck viewed from the partners answers while the schedule is asked again.
TEST_F(ArenaJourney, ADeckViewedFromThePartnersGoesBackWhileTheScheduleIsAsked) {
  openArena();
  choosePartners();
  const Ref<PvPStNPC> start = PvPStNPC::getInstance();
  start->OpenDeckMyDeckView(DRAVEL_TYPE::GOLDWARDEN, 0);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the partner's deck");
  player.wait(1);
  server.inject("PvpShow", Fault::delay(5));
  start->startScheduleUpdateRoutine();
  player.wait(1.2);
  ASSERT_TRUE(start->isBusy());
  DeckSl::getInstance()->backButton()->onClick();
  player.patience = 2;
  player.waitFor([] { return TeamSlPl::getInstance()->isOpen(); }, "the partners again");
  EXPECT_EQ(start->page(), PvPStNPC::PAGE::SlPl);
}

// The deck confirmed in its view from the partners is the one that joins the party, also when an
// unfinished deck before it sets the view's pages apart from the deck numbers.
TEST_F(ArenaJourney, TheDeckConfirmedInItsViewFromThePartnersJoinsTheParty) {
  leaveOutTheFirstDecks(server);
  openArena();
  player.tap("Use deck");
  player.sees("Ranked Battle");
  player.wait(0.5);
  player.tap("Deck 3");
  player.hold(Target("m_button").nth(0), 0.6);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the partner's deck");
  player.wait(1);
  player.tap("partnerOkBtn");
  player.waitFor([] { return TeamSlPl::getInstance()->isOpen(); }, "the partners again");
  const auto slot = TeamSlPl::getInstance()->member()->GetMemberInfo(0)->partner_info();
  ASSERT_TRUE(slot && slot->deck);
  EXPECT_EQ(slot->deck->idx, 2);
}

// The back key closes a card shown from the deck select, and only that: the arena stays open.
TEST_F(ArenaJourney, TheBackKeyClosesACardShownFromTheDecksFirst) {
  openArena();
  player.sees("Use deck");
  player.wait(0.5);
  player.hold("CardSlot0", 0.8);
  const auto info = [] { return ui::cardinfo::CardInfoWindow::getInstance(); };
  player.waitFor([&] { return info() && info()->isOpenEnd(); }, "the card's information");
  player.back();
  player.waitFor([&] { return !info()->isOpen(); }, "the card's information to close");
  player.wait(1);
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_PVP_START_NPC);
  player.sees("Use deck");
}

// The top page from a deck viewed from the partners is the main deck, whose back button leads home.
TEST_F(ArenaJourney, TheTopPageFromADeckViewedFromThePartnersIsTheMainDeck) {
  openArena();
  choosePartners();
  const Ref<PvPStNPC> start = PvPStNPC::getInstance();
  start->OpenDeckMyDeckView(DRAVEL_TYPE::GOLDWARDEN, 0);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the partner's deck");
  player.wait(1);
  start->notifyUpdatePage();
  player.waitFor([] { return !DeckSl::getInstance()->isMyDeckView(); }, "the main deck");
  EXPECT_EQ(start->page(), PvPStNPC::PAGE::DeckSl);
  const auto sprites = DeckSl::getInstance()->backButton()->getComponentsInChildren<Sprite>();
  EXPECT_TRUE(std::ranges::any_of(sprites, [](const Ref<Sprite>& sprite) {
    return sprite->spriteName() == "SideBtn_Home_00";
  }));
}

// A battle that runs out of turns goes to the side that holds more of the field: the result of one
// in which the player's side still stands over fallen rivals says that it was won.
TEST_F(ArenaJourney, ABattleOutOfTurnsGoesToTheSideWithMoreCommandersStanding) {
  openArena();
  choosePartners();
  bool won_at_the_limit = false;
  for (int32_t battle = 0; battle < 30 && !won_at_the_limit; ++battle) {
    if (battle > 0) {
      player.tap("Fight again");
      waitForScene(SCENE_PVP_START_NPC);
    }
    player.tap("Free Battle");
    if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
    player.tap("Skip");
    const Ref<ui::result::PvPRank> rank = awaitResult();
    const proto::PvpStart2ReceiveData& fought = PvPMgr::Instance()->mp_pvp_start_data;
    bool out_of_turns = false;
    std::map<int32_t, int64_t> hp;
    for (const proto::PvpResultCmdInfo& entry : fought.result_cmds) {
      std::string error;
      const auto group = ResultCmdGroup::decode(
          "log", BattlePlugin::ConvertString2ResultList(entry.result_cmd), error);
      ASSERT_TRUE(group) << error;
      for (const ResultCmd& command : group->res_cmd_list) {
        if (command.cmd == BATTLE5_RESULT_CMD::TURN)
          out_of_turns |= command.as<cmd::TURN>().turn > fought.turn_max;
        if (command.cmd == BATTLE5_RESULT_CMD::DMG)
          hp[toInt(command.as<cmd::DMG>().target)] = command.as<cmd::DMG>().hp;
      }
    }
    if (!out_of_turns) continue;
    const auto standing = [&hp](bool is_enemy, size_t members) {
      return static_cast<int64_t>(members) -
             std::ranges::count_if(hp, [is_enemy](const auto& entry) {
               return (entry.first >= toInt(Member::ENEMY1)) == is_enemy && entry.second == 0;
             });
    };
    const int64_t ours = standing(false, PvPMgr::Instance()->mp_select_deck_list().size());
    const int64_t theirs = standing(true, fought.pvp_enemy_deck.size());
    if (ours == theirs) continue;
    EXPECT_EQ(rank->showsWin(), ours > theirs) << ours << " against " << theirs;
    if (ours > theirs) {
      won_at_the_limit = true;
      player.wait(1);
      player.screenshot("arena_result_won_at_the_limit");
    }
  }
  EXPECT_TRUE(won_at_the_limit);
}

}  // namespace
