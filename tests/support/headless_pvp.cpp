/*
 * Fights an arena battle with the arbiter and records what each call returned, then plays such a
 * record back. The recorder stores each result beside the number of the call that made it. The
 * replay offers the log to the playback rules through a global hook, asks for the same phases in
 * the same order, and applies the results through the interpreter to the shared battle state. Both
 * halves walk the members in one common order, which keeps the requests in step with the record.
 */
#include "support/headless_pvp.h"

#include "battle/session/battle_param_mgr.h"
#include "rules/battle_host.h"
#include "sandbox/rules/arbiter.h"

namespace battle {

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Api = BATTLE5_INPUT_API;

// The order in which card plays are recorded and later asked for. Changing it for one loop alone
// would set the replay against its log.
constexpr std::array kSides{Member::USER1,  Member::USER2,  Member::USER3,  Member::USER4,
                            Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4};

// All eight commanders get the same values, deck and seed.
void setUpCommander(rules::Arbiter& arbiter, Member member, int32_t seed) {
  UserSetData user{.seed = seed};
  user.user.hp = user.user.hp_max = 1'000'000;
  user.user.atkp = 200;
  user.user.mndp = 40;
  user.user.cost_initial = 3;
  arbiter.setUser(member, user);
  for (int32_t i = 1; i <= Const::BATTLE5_CARD_DECK_MAX; ++i) {
    CardData card{.cardid = 10 + i};
    card.normal_skill.skill_base.cost = 1 + i % 3;
    card.normal_skill.skill_base.skillid = 100 + i;
    // Every fourth card heals and the rest attack, so cards 4 and 8 are recoveries.
    card.normal_skill.skill_base.kind = i % 4 == 0 ? SKILL_KIND::RECOVERY : SKILL_KIND::ATTACK;
    arbiter.setCard(member, static_cast<Card>(i), card);
  }
}

}  // namespace

std::vector<proto::PvpResultCmdInfo> pvpDuelLog(int32_t turns, int32_t seed) {
  rules::Arbiter arbiter(BATTLE5_MODE::PVP);
  arbiter.setDuel(true);
  arbiter.setLimitTurn(turns);
  for (const Member member : kSides) setUpCommander(arbiter, member, seed);
  std::vector<proto::PvpResultCmdInfo> log;
  log.push_back({toInt(Api::PVP_START), arbiter.start()});
  // The bound allows one pass more than `turns`: with 3, a fourth turn phase can still be logged
  // if the arbiter has not ended the battle by then.
  for (int32_t turn = 0; turn <= turns && !arbiter.isOver(); ++turn) {
    log.push_back({toInt(Api::PVP_TURN_PHASE), arbiter.turnPhase()});
    // A battle that ends in the turn phase leaves a last turn with no user phase, card plays or
    // attack. The replay stops at the same point.
    if (arbiter.isOver()) break;
    log.push_back({toInt(Api::PVP_USER_PHASE), arbiter.userPhase()});
    for (const Member member : kSides) {
      log.push_back({toInt(Api::CPU_CARD_PLAY), arbiter.cpuCardPlay(member)});
    }
    log.push_back({toInt(Api::PVP_USER_ATTACK), arbiter.userAttack()});
  }
  return log;
}

HeadlessPvPReplay::HeadlessPvPReplay(const std::vector<proto::PvpResultCmdInfo>& log)
    : m_log(makePtr<PvPBattleLog>(PvPBattleLog::fromReply(log))) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::PVP);
  BattleHost::running_flow = [] {
    return std::optional(RunningFlow{.mode = BATTLE5_MODE::PVP,
                                     .operate_mode = DRAVEL_OPERATE_MODE::PLAY_RESCMD_LOG,
                                     .enemy_type = ENEMY_TYPE::USER});
  };
  // The hooks are in place before the rules are initialized and started, so the log can be had
  // from the first call on.
  BattleHost::pvp_battle_log = [this] { return Ptr<const PvPBattleLog>(m_log); };
  BattleHost::add_result_group = [this](const ResultGroup& group) {
    m_interpreter.add(group.name, group.lines, group.immediate, group.force_wait_direction,
                      group.self_only);
  };
  m_interpreter.events()->batch += [this](const CommandBatch& batch) {
    m_commands += static_cast<int32_t>(batch.group->res_cmd_list.size());
  };
  if (!m_rules.battle_api_init(BATTLE5_MODE::PVP, true)) fail("no rules library");
  m_rules.battle5_api_pvp_start();
  drain();
}

// Three hooks are global and two of them capture this object, so they are emptied once the rules
// are closed, and the shared battle state is released last.
HeadlessPvPReplay::~HeadlessPvPReplay() {
  m_rules.battle_api_final();
  BattleHost::add_result_group = {};
  BattleHost::pvp_battle_log = {};
  BattleHost::running_flow = {};
  if (const auto params = BattleParamMgr::getInstance()) params->release();
}

void HeadlessPvPReplay::drain() {
  while (m_interpreter.isDirect()) m_interpreter.update();
}

// A turn that ends the battle in its turn phase is not counted; one that ends it with the attack
// is.
int32_t HeadlessPvPReplay::play() {
  int32_t played = 0;
  for (size_t turn = 0; turn < m_log->pvpTrunLogDataList.size() && !state().is_end; ++turn) {
    m_rules.battle5_api_pvp_turn_phase();
    drain();
    if (state().is_end) break;
    m_rules.battle5_api_pvp_user_phase();
    // The card plays and the attack are queued together and applied by the one drain below.
    for (const Member member : kSides) m_rules.battle5_api_pvp_cpu_card_play(member);
    m_rules.battle5_api_pvp_user_attack();
    drain();
    ++played;
  }
  return played;
}

}  // namespace battle
