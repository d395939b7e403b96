#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/setup/battle_setup.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "net/api/raid/partners.h"
#include "net/api/story/story_play.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/story_battle_table.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using N = DIRECTION_NOTICE;

// A story battle of the player's deck against one Bog Dollop, played to its end by the rules
// stand-in. The test stages nothing: it answers each notice as the presentation would, and
// leaves every commander to the computer.
class SoloBattle : public AppTest {
 protected:
  SoloBattle() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend();
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    stories->initialize();
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,0,1,101,,,,,,3\n"); });
    stories->btl_csvdata = StoryBattleDataContainer::Instance()->getStoryBattleCsvData(1);
    stories->mode = StoryMgr::MODE::MAIN_STORY;
    stories->mainstart_data = makePtr<proto::StoryMainStartReceiveData>();
    stories->mainstart_data->seed = 77;
    stories->mainstart_data->cost_initial = 4;
    BattleResultCmdMgr::Instance()->events().phase +=
        [this](const PhaseNotice& phase) { on_notice(phase.notice); };
  }

  void stage(N notice) {
    notices.push_back(notice);
    const auto results = BattleResultCmdMgr::getInstance();
    const auto rules = BattlePluginMgr::getInstance();
    switch (notice) {
      case N::BATTLE_START_END:
        results->notifyDirectionEnd();
        rules->TurnPhase();
        return;
      case N::USER_PHASE:
        // As the presentation begins the user phase, no commander's panel holds a play: the
        // computer plays for every one of them.
        if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->resetHand();
        results->notifyDirectionEnd();
        return;
      case N::INPUT_START:
        is_input_open = true;
        if (!auto_play) return;
        if (!pass) rules->CPUCardPlay();
        rules->UserAttack();
        return;
      case N::BATTLE_START:
      case N::CONTINUE:
      case N::BATTLE_END: return;
      default: results->notifyDirectionEnd();
    }
  }

  static Ptr<MemberData> member(Member type) {
    return BattleParamMgr::Instance()->getMemberData(type);
  }

  // The test stages the battle in place of its presentation, which is taken down before the
  // battle starts.
  void enter(int32_t max_turn = -1) {
    BattleSetup setup = StoryMgr::Instance()->battleSetup(BATTLE5_MODE::STORY, true);
    setup.max_turn = max_turn;
    prepareBattle(std::move(setup));
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(BATTLE5_MODE::STORY), .page_data = 1});
    player.waitFor([] { return bool(BattleDirectionMgr::getInstance()); }, "the presentation");
    BattleDirectionMgr::getInstance()->release();
    waitForScene(SCENE_BATTLE);
  }

  std::function<void(N)> on_notice = [this](N notice) { stage(notice); };
  std::vector<N> notices;
  bool auto_play = true;
  bool pass = false;
  bool is_input_open = false;
};

TEST_F(SoloBattle, IsPlayedPhaseByPhaseUntilOneSideFalls) {
  enter();
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  const int64_t enemy_hp = member(Member::ENEMY1)->battle_param.hp_max.param;
  ASSERT_GT(enemy_hp, 0);
  player.waitFor([&] { return !notices.empty() && notices.back() == N::BATTLE_END; },
                 "the battle's end");
  EXPECT_TRUE(params->is_end);
  // Under the story's seed the commander needs three turns.
  EXPECT_EQ(params->turn, 3);

  const auto first = [&](N notice) { return std::ranges::find(notices, notice) - notices.begin(); };
  EXPECT_LT(first(N::TURN_PHASE), first(N::USER_PHASE));
  EXPECT_LT(first(N::USER_PHASE), first(N::INPUT_START));
  EXPECT_LT(first(N::INPUT_START), first(N::USER_ATTACK));
  EXPECT_LT(first(N::USER_ATTACK), first(N::ENEMY_PHASE));
  EXPECT_LT(first(N::ENEMY_PHASE), std::ssize(notices));
  EXPECT_EQ(std::ranges::count(notices, N::TURN_PHASE), 3);

  const Ptr<MemberData> self = member(Member::USER1);
  const Ptr<MemberData> enemy = member(Member::ENEMY1);
  if (params->end_type == BATTLE_END_TYPE::USER_WIN) {
    EXPECT_EQ(enemy->battle_param.hp, 0);
    EXPECT_TRUE(enemy->is_gameover);
    EXPECT_TRUE(enemy->enemy->is_valid_dead_bit);
  } else {
    EXPECT_EQ(params->end_type, BATTLE_END_TYPE::ENEMY_WIN);
    EXPECT_EQ(self->battle_param.hp, 0);
    EXPECT_TRUE(self->is_gameover);
    EXPECT_LT(enemy->battle_param.hp, enemy_hp);
  }
  // Each turn's cost reached the hand: one more than the turn before, from the initial 4.
  if (!self->is_gameover) {
    EXPECT_EQ(self->dravel->hands_data->cost.cost, std::min(4 + params->turn - 1, 10));
  }
  EXPECT_LT(enemy->battle_param.hp, enemy_hp);
  RecordProperty("turns", params->turn);
  EXPECT_FALSE(BattleResultCmdMgr::Instance()->isDirect() &&
               BattleResultCmdMgr::Instance()->function()->wait_direction());
}

TEST_F(SoloBattle, ACommanderWhoNeverPlaysFallsAndTheBattleIsLost) {
  pass = true;
  enter();
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  player.waitFor([&] { return !notices.empty() && notices.back() == N::BATTLE_END; },
                 "the battle's end");
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::ENEMY_WIN);
  const Ptr<MemberData> self = member(Member::USER1);
  EXPECT_EQ(self->battle_param.hp, 0);
  EXPECT_TRUE(self->is_gameover);
  // A story battle offers no continue: the fall goes straight to the game over.
  EXPECT_EQ(std::ranges::count(notices, N::CONTINUE), 0);
  EXPECT_FALSE(params->is_continue);
  EXPECT_EQ(member(Member::ENEMY1)->battle_param.hp,
            member(Member::ENEMY1)->battle_param.hp_max.param);
}

// A battle fought to a number of turns tells the rules so, and is lost once they are up.
TEST_F(SoloBattle, ABattleFoughtToANumberOfTurnsIsLostOnceTheyAreUp) {
  enter(1);
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  player.waitFor([&] { return !notices.empty() && notices.back() == N::BATTLE_END; },
                 "the battle's end");
  EXPECT_EQ(params->limit_turn, 1);
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::ENEMY_WIN);
  EXPECT_EQ(params->turn, 2);
  EXPECT_GT(member(Member::ENEMY1)->battle_param.hp, 0);
}

TEST_F(SoloBattle, ThePlayersDecidedCardsAreWhatTheRulesPlay) {
  auto_play = false;
  enter();
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ONE_MANUAL);
  player.waitFor([&] { return is_input_open; }, "the player's input");
  const Ref<BattlePluginMgr> rules = BattlePluginMgr::Instance();
  HandsData& hands = *member(Member::USER1)->dravel->hands_data;
  // The computer does not play for the player's own commander.
  rules->CPUCardPlay();
  step(2);
  EXPECT_TRUE(hands.hands_decide.decide_list.empty());

  std::vector<BATTLE5_CARD_TYPE> chosen;
  int32_t cost = hands.cost.getEnableCost();
  for (int32_t i = 0; i < HandsData::CARD_SLOT_MAX; ++i) {
    const auto& hand = hands.getHandSlot(i)->hand;
    if (hand.isEmpty() || hand.cost > cost) continue;
    cost -= hand.cost;
    chosen.insert(chosen.begin(), hand.card_type);
  }
  ASSERT_FALSE(chosen.empty());
  for (const BATTLE5_CARD_TYPE card : chosen) {
    hands.setHandSelect(true, card, BATTLE5_SPHR_SLOT::NONE);
    hands.setHandTarget(Member::ENEMY1, card, BATTLE5_SPHR_SLOT::NONE, false);
  }
  rules->UserCardPlay(Member::USER1);
  const int64_t enemy_hp = member(Member::ENEMY1)->battle_param.hp;
  rules->UserAttack();
  player.waitFor([&] { return std::ranges::count(notices, N::ENEMY_PHASE) == 1; },
                 "the foe's turn");
  // The reported plays are decided again, in the order in which they were chosen.
  std::vector<BATTLE5_CARD_TYPE> played;
  for (const auto& decide : hands.hands_decide.decide_list) played.push_back(decide.card_type);
  EXPECT_EQ(played, chosen);
  EXPECT_LT(member(Member::ENEMY1)->battle_param.hp, enemy_hp);

  // A comeback replaces what waits with the resumed battle, which runs once the battle is rebuilt.
  rules->OnComeback(2, 3, "1,4,0\n");
  const Ref<BattleResultCmdMgr> results = BattleResultCmdMgr::Instance();
  EXPECT_EQ(BattleMgr::Instance()->_comeback_battle_idx(), 2);
  EXPECT_EQ(BattleMgr::Instance()->_comeback_progress(), 3);
  EXPECT_TRUE(results->function()->wait_comeback());
  step(2);
  EXPECT_NE(BattleParamMgr::Instance()->turn, 4);
  results->execComeback();
  EXPECT_EQ(BattleParamMgr::Instance()->turn, 4);
}

// A deck that another player lends to a solo raid fights with the spheres and buddies that its
// owner set, and its commander can burst with them. Its plate names the lender, or its commander
// type when the boss takes the player's own decks alone.
TEST_F(SoloBattle, ALentDeckFightsWithItsOwnSpheresAndBuddiesUnderItsLendersName) {
  const auto own = cardMgr().select_deck();
  const auto& spheres = SphrContainer::Instance()->datacontainer();
  const auto& buddies = BuddyDataContainer::Instance()->datacontainer();
  ASSERT_FALSE(spheres.empty());
  ASSERT_FALSE(buddies.empty());
  const proto::SphrInfo sphere{.sphrid = spheres.begin()->first};
  const proto::BuddyInfo buddy{.buddyid = buddies.begin()->first};
  auto lent =
      makePtr<proto::PartnerDeckInfo>(proto::PartnerDeckInfo{.userid = 77,
                                                             .dravel_type = DRAVEL_TYPE::THIEF,
                                                             .hp = 5000,
                                                             .atkp = 900,
                                                             .name = "Ayla's deck"});
  for (const int64_t uniqid : own->card_uniqid) {
    if (const auto card = cardMgr().GetCardInfoFromUniqID(uniqid)) {
      lent->deck.push_back({.cardid = card->cardid, .lv = card->lv});
    }
  }
  lent->sphrs = {{.sphrid = sphere.sphrid, .lv = 2}};
  lent->buddys = {{.buddyid = buddy.buddyid, .lv = 3}};
  const std::string thief = StrTable::format(StrTable::STORY, 1, toInt(DRAVEL_TYPE::THIEF) - 1);
  for (const auto& [is_only_my_deck, name] :
       {std::pair{false, std::string("Ayla")}, std::pair{true, thief}}) {
    SCOPED_TRACE(name);
    prepareBattle({.mode = BATTLE5_MODE::EXPLORE,
                   .seed = 77,
                   .partner_decks = {nullptr, lent},
                   .partner_names = {"", "Ayla"},
                   .is_only_my_deck = is_only_my_deck,
                   .waves = {{.enemy_party_id = 101, .enemy_type = ENEMY_TYPE::MOB}},
                   .cost_initial = 4});
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
    player.waitFor([] { return bool(BattleDirectionMgr::getInstance()); }, "the presentation");
    BattleDirectionMgr::getInstance()->release();
    waitForScene(SCENE_BATTLE);
    player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
    const Ptr<MemberData> mate = member(Member::USER2);
    ASSERT_TRUE(mate && mate->dravel);
    EXPECT_EQ(mate->name, name);
    const DeckData& deck = *mate->dravel->deck_data;
    ASSERT_TRUE(deck.sphrbattle_datas.at(0) && deck.sphrbattle_datas.at(0)->info);
    EXPECT_EQ(deck.sphrbattle_datas.at(0)->info->sphrid, sphere.sphrid);
    ASSERT_TRUE(deck.buddybattle_datas.at(0));
    EXPECT_EQ(deck.buddybattle_datas.at(0)->data.buddyid, buddy.buddyid);
    EXPECT_TRUE(mate->dravel->isSetBuddy());
    EXPECT_EQ(mate->dravel->burst_state, USER_BURST_GAUGE_STATE::NORMAL);
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
  }
}

// A boss fought against the clock: the rules hear of its turns, and the foe that holds out past
// them wins.
TEST_F(SoloBattle, ABossWithATurnLimitWinsWhenItsTurnsRunOut) {
  prepareBattle({.mode = BATTLE5_MODE::EXPLORE,
                 .seed = 77,
                 .waves = {{.enemy_party_id = 101, .enemy_type = ENEMY_TYPE::BOSS}},
                 .cost_initial = 4,
                 .max_turn = 1});
  sceneMgr().setNextSceneID(SCENE_BATTLE,
                            {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
  player.waitFor([] { return bool(BattleDirectionMgr::getInstance()); }, "the presentation");
  BattleDirectionMgr::getInstance()->release();
  waitForScene(SCENE_BATTLE);
  pass = true;
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  player.waitFor([&] { return !notices.empty() && notices.back() == N::BATTLE_END; },
                 "the battle's end");
  EXPECT_EQ(params->limit_turn, 1);
  // The turn limit is a limit: the battle's last turn is the rules' to announce.
  EXPECT_EQ(params->max_turn, -1);
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::ENEMY_WIN);
  EXPECT_GT(member(Member::ENEMY1)->battle_param.hp, 0);
}

// Two waves of the same foes, one after the other, with nothing staged: each end is followed by
// the next wave's start, as the presentation's next-battle picture would lead to it.
TEST_F(SoloBattle, TwoWavesAreFoughtOneAfterTheOtherToTheLastEnd) {
  prepareBattle({.mode = BATTLE5_MODE::EXPLORE,
                 .seed = 77,
                 .waves = {{.enemy_party_id = 101, .enemy_type = ENEMY_TYPE::MOB},
                           {.enemy_party_id = 101, .enemy_type = ENEMY_TYPE::BOSS}},
                 .cost_initial = 4});
  sceneMgr().setNextSceneID(SCENE_BATTLE,
                            {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
  player.waitFor([] { return bool(BattleDirectionMgr::getInstance()); }, "the presentation");
  BattleDirectionMgr::getInstance()->release();
  waitForScene(SCENE_BATTLE);
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  battles->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
  // The skills that the rules report name roles that the presentation has a script for.
  std::vector<std::string> scripts;
  BattleResultCmdMgr::Instance()->events().batch += [&](const CommandBatch& batch) {
    const Ref<SkillDataContainer> skills = SkillDataContainer::getInstance();
    for (const ResultCmd& command : batch.group->res_cmd_list) {
      int32_t role_id = 0;
      if (command.is<cmd::CARD_SKILL>()) role_id = command.as<cmd::CARD_SKILL>().role_id;
      const auto row = skills && role_id > 0 ? skills->getPlayerSkillRoleCsvData(role_id) : nullptr;
      if (command.is<cmd::CARD_SKILL>()) scripts.push_back(row ? row->direct.script2d_name : "");
    }
  };
  std::vector<BATTLE_END_TYPE> ends;
  bool next_wave = false;
  on_notice = [&](N notice) {
    if (notice != N::BATTLE_END) return stage(notice);
    ends.push_back(BattleParamMgr::Instance()->end_type);
    battles->function()->calcNextBattleIndex();
    battles->battleEnd();
    next_wave = ends.back() == BATTLE_END_TYPE::USER_WIN && battles->isNextBattle();
  };
  player.waitFor(
      [&] {
        if (std::exchange(next_wave, false)) battles->battleStart();
        return ends.size() == 2 || (ends.size() == 1 && ends[0] != BATTLE_END_TYPE::USER_WIN);
      },
      "the last wave's end");
  EXPECT_EQ(ends, (std::vector{BATTLE_END_TYPE::USER_WIN, BATTLE_END_TYPE::USER_WIN}));
  EXPECT_EQ(battles->_battle_count(), 2);
  EXPECT_FALSE(battles->isNextBattle());
  // The second wave's foe came on afresh and fell in its turn.
  EXPECT_EQ(member(Member::ENEMY1)->battle_param.hp, 0);
  EXPECT_TRUE(member(Member::ENEMY1)->is_gameover);
  EXPECT_TRUE(BattleParamMgr::Instance()->is_end);
  ASSERT_FALSE(scripts.empty());
  EXPECT_THAT(scripts, testing::Each(testing::Not(testing::IsEmpty())));
}

}  // namespace

namespace {

// What a solo team battle's start reply brings for a wave reaches the battle: the foes' drops, a
// later entry for the same foe in place of an earlier one, and the talks at its start and end.
TEST_F(SoloBattle, AWaveCarriesItsDropsAndTalks) {
  const proto::RewardInfo gold{.type = REWARD_TYPE::GOLD, .num = 50};
  const proto::RewardInfo item{.type = REWARD_TYPE::ITEM, .num = 2, .reward_typeid = 1001};
  prepareBattle({.mode = BATTLE5_MODE::EXPLORE,
                 .seed = 77,
                 .waves = {{.enemy_party_id = 101,
                            .enemy_type = ENEMY_TYPE::MOB,
                            .drops = {{.enemy_idx = 0, .drops = {gold}},
                                      {.enemy_idx = 0, .drops = {gold, item}},
                                      {.enemy_idx = 3, .drops = {item}}},
                            .talks = {{.talkid = 5, .script_name = "bog_hello"},
                                      {.talkid = 6, .script_name = "bog_farewell"}}}},
                 .cost_initial = 4});
  sceneMgr().setNextSceneID(SCENE_BATTLE,
                            {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
  player.waitFor([] { return bool(BattleDirectionMgr::getInstance()); }, "the presentation");
  BattleDirectionMgr::getInstance()->release();
  waitForScene(SCENE_BATTLE);
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const EnemyBattleData& first = *member(Member::ENEMY1)->enemy->battle_data;
  EXPECT_EQ(first.data.drop_num, 2);
  const Ptr<BattleFunctionBase> flow = BattleMgr::Instance()->function();
  EXPECT_EQ(flow->getEventScriptName(0, TEAMBATTLE_MINISTORY::BATTLE_START), "bog_hello");
  EXPECT_EQ(flow->getEventTalkID(0, TEAMBATTLE_MINISTORY::BATTLE_END), 6);
  EXPECT_EQ(flow->getEventScriptName(1, TEAMBATTLE_MINISTORY::BATTLE_START), "");
}

}  // namespace
