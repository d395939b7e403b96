/*
 * Sets up a small fixed battle, then drives the rules through their phases in order. The rules
 * hand their result groups to a hook, the hook queues them in the interpreter, and draining that
 * queue updates the shared battle state that `play` reads to see whether the battle is over. The
 * hooks are global and one captures this object, so they are set before the rules start and
 * cleared when it goes.
 */
#include "support/headless_battle.h"

#include "battle/session/battle_param_mgr.h"
#include "rules/battle_host.h"

namespace battle {

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

}  // namespace

HeadlessBattle::HeadlessBattle(const Fighters& fighters) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::STORY);
  BattleHost::running_flow = [] {
    return std::optional(RunningFlow{.mode = BATTLE5_MODE::STORY, .enemy_type = ENEMY_TYPE::BOSS});
  };
  BattleHost::add_result_group = [this](const ResultGroup& group) {
    m_interpreter.add(group.name, group.lines, group.immediate, group.force_wait_direction,
                      group.self_only);
  };
  m_interpreter.events()->batch += [this](const CommandBatch& batch) {
    m_commands += static_cast<int32_t>(batch.group->res_cmd_list.size());
  };
  if (!m_rules.battle_api_init(BATTLE5_MODE::STORY, true)) fail("no rules library");
  UserData user;
  user.hp = user.hp_max = fighters.commander_hp;
  user.atkp = fighters.commander_atk;
  user.mndp = 40;
  user.cost_initial = 3;
  m_rules.battle5_api_user_set(Member::USER1, user, fighters.seed);
  for (int32_t i = 1; i <= Const::BATTLE5_CARD_DECK_MAX; ++i) {
    CardData card{.cardid = 10 + i};
    // Costs run 2, 3, 1 and round again: card 1 costs 2, card 2 costs 3, card 3 costs 1.
    card.normal_skill.skill_base.cost = 1 + i % 3;
    card.normal_skill.skill_base.skillid = 100 + i;
    m_rules.battle5_api_user_card_set(Member::USER1, static_cast<Card>(i), card);
  }
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = fighters.foe_hp;
  foe.atkp = fighters.foe_atk;
  foe.def = 20;
  m_rules.battle5_api_enemy_set(Member::ENEMY1, foe);
  m_rules.battle5_api_start();
  // The start queues results of its own, which must be applied before the first turn.
  drain();
}

HeadlessBattle::~HeadlessBattle() {
  // The rules are closed while the hooks still stand; after that no hook may keep a pointer to
  // this object.
  m_rules.battle_api_final();
  BattleHost::add_result_group = {};
  BattleHost::running_flow = {};
  if (const auto params = BattleParamMgr::getInstance()) params->release();
}

void HeadlessBattle::drain() {
  while (m_interpreter.isDirect()) m_interpreter.update();
}

// A turn counts once its enemy phase is applied. If the foe falls to the attack of the third turn,
// the result is 2; if the commander falls in that turn's enemy phase, it is 3.
int32_t HeadlessBattle::play(int32_t turns) {
  int32_t played = 0;
  const auto over = [this] { return state().is_end; };
  while (played < turns && !over()) {
    m_rules.battle5_api_turn_phase();
    // The end of the battle shows in the state only after the queued results are applied, so each
    // check follows a drain.
    drain();
    if (over()) break;
    m_rules.battle5_api_user_phase();
    m_rules.battle5_api_cpu_card_play(Member::USER1);
    m_rules.battle5_api_user_attack();
    drain();
    if (over()) break;
    m_rules.battle5_api_enemy_phase();
    drain();
    ++played;
  }
  return played;
}

}  // namespace battle
