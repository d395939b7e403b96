#include "battle/presentation/battle_direction_pvp.h"

#include "app/session/game_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/battle_model_variable.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/staging/pvp_model_mgr.h"
#include "models/chara_model.h"
#include "script/battle/result_cmd_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/variables/number_variable.h"

// How the skills of both commanders are staged between players: each by the script that its role
// names, which applies the commands of each target at its hits.

namespace battle {

using PvP = BattleDirectionPvP;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using staging_values::setInt;
using staging_values::setText;
using staging_values::SkillHead;

namespace {

// A role's script of the player's side, whose twin for the opposing side starts "enemy".
constexpr std::string_view kPlayerScriptPrefix = "player";
constexpr std::string_view kEnemyScriptFmt = "enemy{0}";

// The member whose skill it is: a held card's is its holder's.
Member ownerOf(const SkillHead& head) {
  return head.kind == Cmd::HOLD_SKILL ? head.target : head.member;
}

bool isExecutableInPvP(Cmd cmd) {
  const int32_t value = toInt(cmd);
  return cmd == Cmd::DMG || cmd == Cmd::HEAL || cmd == Cmd::BUFF ||
         (value >= toInt(Cmd::HP_CUT) && value <= toInt(Cmd::BUFF_RELEASE_FAILED)) ||
         cmd == Cmd::BUFF_VALUE_UP || cmd == Cmd::BUFF_VALUE_UP_FAILED ||
         (value >= toInt(Cmd::APPEND_CARD_TURN_ADD) &&
          value <= toInt(Cmd::BURST_SKILL_RECHARGE_ADD)) ||
         cmd == Cmd::HOLD_SET || cmd == Cmd::HOLD_RELEASE || cmd == Cmd::TOKEN_SET ||
         cmd == Cmd::USER_BURST_GAUGE_STATE_CHANGE;
}

}  // namespace

void PvP::notifySignalExecResultCmd(ScriptorBase& scriptor) {
  const auto fx = scriptor.findValue(DIRECT_IS_PLAY_HIT_FX_VALUE_NAME);
  const ScriptorVariableNumber* shown = fx ? fx->asNumber() : nullptr;
  m_is_play_hit_fx = shown && shown->getLong() > 0;
  Cmd target = Cmd::ERR;
  int32_t val_idx = -1;
  const Ptr<ScriptorVariableResultCmd> value = findExecResultCmd(scriptor, target, val_idx);
  const bool is_child = BattleDefs::isResultCmdGroupChild(target);
  if (!value || (!is_child && !BattleDefs::isResultCmdGroupGrandson(target))) {
    return failExecResultCmd(scriptor);
  }
  const ResultCmd command = *value->getResultCmd();
  if (!is_child) {
    execResultCmdGrandson(&scriptor, nullptr, command);
  } else if (isExecutableInPvP(target)) {
    const std::vector<ResultCmd> children = value->getResultCmdChild();
    execResultCmdChild(&scriptor, command, children);
  }
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
}

const PvP::ActionTable<PvP>& PvP::stagedActions() {
  static const ActionTable<PvP> table = [] {
    ActionTable<PvP> map = commonActions<PvP>();
    // What only foes do, and what the recorded battle leaves to the hand, is not staged.
    for (const Cmd kind : {Cmd::CARD_STATE, Cmd::ENEMY_ATTACK_SIGN, Cmd::ENEMY_TRANCE_GAUGE_STATE,
                           Cmd::ENEMY_TRANCE_GAUGE_REACTION, Cmd::ENEMY_OVER_HEAT_REMAINDER,
                           Cmd::CHALICE_SPHR_RESERVE, Cmd::HAND_DISCARD, Cmd::CARD_PLAY_RESET,
                           Cmd::PLAY_LOG_RECALL_RESULT}) {
      map.erase(kind);
    }
    // A token that joins a hand shows its values only: no commander's panel presents it.
    map[Cmd::TOKEN_SET] = &PvP::stageChildren;
    addActions<PvP>(map, {Cmd::CARD_SKILL, Cmd::SPHR_SKILL, Cmd::HOLD_SKILL, Cmd::BURST_SKILL},
                    &PvP::stageCommanderSkill);
    addActions<PvP>(map, {Cmd::BUFF_EFFECT}, &PvP::stageBuffEffectAlongside);
    // A skill's effects are shown at its hits, by its script: a run of them that no skill leads
    // is not staged between players, and what they changed shows through the values that follow.
    // What stands outside a skill still shows.
    addActions<PvP>(
        map,
        {Cmd::GAME_OVER, Cmd::RESUME_BUFF, Cmd::RESUME_ENEMY, Cmd::RESUME_GAME_OVER,
         Cmd::RESUME_HOLD, Cmd::RESUME_TOKEN_CARD, Cmd::BURST_GAUGE_VALUE, Cmd::HOLD_SET},
        &PvP::stageChildren);
    addActions<PvP>(map, {Cmd::CARD_PLAY_PLAN, Cmd::SPHR_PLAY_PLAN}, &PvP::stageCardPlayPlan);
    addActions<PvP>(map, {Cmd::USER_BURST_GAUGE_STATE_CHANGE}, &PvP::stageBurst);
    return map;
  }();
  return table;
}

void PvP::execActionDirect(std::deque<ResultCmdGroup>& list) {
  stageThrough(stagedActions(), list);
}

void PvP::stageCommanderSkill(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  const SkillHead head = staging_values::skillHeadOf(command);
  // The card is read before it is spent, which takes a token away.
  const SkillCard card =
      head.kind == Cmd::CARD_SKILL ? skillCardOf(head.member, *head.card_type) : SkillCard{};
  // The card or sphere is marked used at once: no model play waits for it here.
  beginSkill(head)();
  // An opposing commander's token is not known here, so the skill of its token card is not staged.
  const bool is_opponent_token = card.is_token && BattleDefs::isEnemyMember(head.member);
  if (!m_skilldirection.isValid() ||
      (head.kind == Cmd::CARD_SKILL && (!card.row || is_opponent_token))) {
    // Unstaged, the skill still shows what it did, so the panels keep up with the battle.
    execResultCmdChild(nullptr, staging.group);
    return;
  }
  Ptr<BattleScriptor> scriptor;
  if (!loadSkillScriptor(scriptor, commanderSkillScriptName(head), staging.group)) return;
  scriptor->AddSignalFunc(
      "UpdateHoldUI", bind(this, [](ScriptorBase& script) { notifySignalUpdateHoldUI(script); }));
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &PvP::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(this, &PvP::notifySignalExecResultCmd));
  setCommanderSkillValues(*scriptor, head);
  setSkillKindValues(*scriptor, command, head, card);
  setResultCmdValue(*scriptor, staging.group);
  run(staging, scriptor);
}

std::string PvP::commanderSkillScriptName(const SkillHead& head) const {
  if (head.kind == Cmd::BURST_SKILL) {
    return head.passive ? std::string() : std::string(DIRECT_PLAYER_BURST_SKILL_FILE_PATH);
  }
  const std::string& name = m_skilldirection.role_csvdata->direct.script2d_name;
  if (!BattleDefs::isEnemyMember(ownerOf(head)) || !name.starts_with(kPlayerScriptPrefix)) {
    return name;
  }
  return fmt::format(fmt::runtime(kEnemyScriptFmt), name.substr(kPlayerScriptPrefix.size()));
}

// What every skill's script is told of the skill, whoever uses it.
void PvP::setCommanderSkillValues(ScriptorBase& scriptor, const SkillHead& head) {
  const SkillDirection& skill = m_skilldirection;
  const SkillCsvData& row = *skill.skill_csvdata;
  scriptor.setValue(DIRECT_CAMERA_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(getCameraObj()));
  setInt(scriptor, DIRECT_IS_2D_VALUE_NAME, 1);
  setInt(scriptor, DIRECT_IS_SOLO_VALUE_NAME, m_is_solo);
  // A held card's skill is shown as the side's that set it off.
  setInt(scriptor, DIRECT_IS_SELF_VALUE_NAME, BattleDefs::isPlayerMemberType(head.member));
  setInt(scriptor, DIRECT_IS_HELP_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_IS_SKILL_VALUE_NAME, 1);
  if (head.chain) setInt(scriptor, DIRECT_CHAIN_NUM_VALUE_NAME, *head.chain);
  if (head.boost) setInt(scriptor, DIRECT_IS_BOOST_VALUE_NAME, *head.boost);
  setInt(scriptor, DIRECT_IS_COUNTER_VALUE_NAME, row.isDelay());
  if (head.card_type) setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(*head.card_type));
  setInt(scriptor, DIRECT_SKILL_ID_VALUE_NAME, row.id);
  setText(scriptor, DIRECT_SKILL_NAME_VALUE_NAME, row.name);
  setText(scriptor, DIRECT_SKILL_SUBNAME_VALUE_NAME, row.sub_name);
  setInt(scriptor, DIRECT_SKILL_LV_VALUE_NAME, head.skill_lv);
  setInt(scriptor, DIRECT_SKILL_TARGET_VALUE_NAME, head.skill_target);
  setInt(scriptor, DIRECT_SKILL_ATTR_VALUE_NAME, toInt(row.attr));
  setInt(scriptor, DIRECT_SKILL_PHYSICS_TYPE_VALUE_NAME, toInt(row.physics_type));
  setText(scriptor, DIRECT_TARGET_NAME_VALUE_NAME,
          getSkillTargetName(skill.tgt, skill.tgt_member_type));
}

// What each kind of skill tells its script of what uses it.
void PvP::setSkillKindValues(ScriptorBase& scriptor, const ResultCmd& command,
                             const SkillHead& head, const SkillCard& card) {
  switch (head.kind) {
    case Cmd::CARD_SKILL:
      setInt(scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(head.member));
      setCardSkillValues(scriptor, command.as<cmd::CARD_SKILL>(), head.member, card,
                         *m_skilldirection.skill_csvdata);
      break;
    case Cmd::SPHR_SKILL:
      setSphereSkillValues(scriptor, command.as<cmd::SPHR_SKILL>(), head.member);
      break;
    case Cmd::HOLD_SKILL:
      setHoldSkillValues(scriptor, command.as<cmd::HOLD_SKILL>(), head.target);
      break;
    case Cmd::BURST_SKILL:
      setInt(scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(head.member));
      setInt(scriptor, DIRECT_SKILL_TYPE_VALUE_NAME, 0);
      setInt(scriptor, DIRECT_IS_BURST_SKILL_VALUE_NAME, 1);
      setText(scriptor, DIRECT_MOVIE_NAME_VALUE_NAME,
              m_skilldirection.role_csvdata->direct.movie_name);
      setBurstSkillValues(scriptor, head.member);
      return;
    default: return;
  }
  setOwnerValues(scriptor, ownerOf(head));
}

void PvP::setOwnerValues(ScriptorBase& scriptor, Member owner) const {
  const bool is_user = BattleDefs::isUserMember(owner);
  if (!is_user && !BattleDefs::isEnemyMember(owner)) {
    setText(scriptor, DIRECT_USER_NAME, std::string());
    return;
  }
  const auto models = PvPModelMgr::getInstance();
  const auto model = models ? models->getPlayerModel(owner) : nullptr;
  if (model && model->model()) {
    scriptor.setValue(DIRECT_MODEL_VALUE_NAME,
                      makePtr<ui::battle::ScriptorVariableBattleModel>(model->model(), false));
  }
  const Ref<GameMgr> game = GameMgr::getInstance();
  setText(scriptor, DIRECT_USER_NAME,
          !is_user                    ? getEnemyName()
          : game && game->user_info() ? game->user_info()->name
                                      : std::string());
}

void PvP::stageBuffEffectAlongside(Staging& staging) {
  const std::string name = gatherBuffEffect(staging);
  Ptr<BattleScriptor> scriptor;
  if (!loadSkillScriptor(scriptor, name, staging.group)) return;
  scriptor->AddSignalFunc("GetResultCmdTarget", bind(this, &PvP::notifySignalGetResultCmdTarget));
  scriptor->AddSignalFunc("ExecResultCmd", bind(this, &PvP::notifySignalExecResultCmd));
  setInt(*scriptor, DIRECT_IS_2D_VALUE_NAME, 1);
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 0);
  setInt(*scriptor, DIRECT_IS_SKILL_VALUE_NAME, 0);
  setResultCmdValue(*scriptor, staging.group);
  // Unlike a skill, it holds back nothing that follows it.
  startDirect(scriptor);
}

}  // namespace battle
