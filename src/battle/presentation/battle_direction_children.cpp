/*
 * Turns the result commands beneath a skill into panel scripts and displayed values.
 * execResultCmdChild looks a command up in the childStagers table and runs its stager, which asks
 * the member's panel for a script, sets the values that the script reads and hands it to
 * registerChildScript to be started. The stager's ChildEnd then decides whether
 * execResultCmdGrandson shows the following values at once; a staged buff or buff release leaves
 * that to applyBuff, reached through the script's signal or its end. The stagers share
 * m_skilldirection, which collects the targets reached and answers whether messages and hit
 * effects are due.
 */
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/battle_message.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "script/battle/result_cmd_variable.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/masterdata/card_group_tables.h"

// The effects of a skill on each member it reached: the presentation of the member's panel, with
// the values that the battle scripts read, and then the plain values that the effect changed.

namespace battle {

using Base = BattleDirectionBase;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;

namespace {

using staging_values::viewed;

// A missing script, a missing value and a value that is not a number all read as false, so callers
// may pass a null scriptor.
bool flag(ScriptorBase* scriptor, std::string_view name) {
  const auto value = scriptor ? scriptor->findValue(name) : nullptr;
  const ScriptorVariableNumber* number = value ? value->asNumber() : nullptr;
  return number && number->getLong() != 0;
}

// The value is narrowed to 32 bits, so a larger number would not survive the trip into the script.
void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

// Null for a member that is not on the user side, and also while no panel set exists, so callers
// test the result before use.
Ref<ui::battle::DravelPanelBase> panelOf(Member member) {
  if (!BattleDefs::isUserMember(member)) return nullptr;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  return panels ? panels->getDravelPanel(member) : nullptr;
}

// The counterpart of panelOf for enemy members, with the same null result when the member is of
// another kind or the enemy set does not exist.
Ref<ui::battle::Enemy> enemyOf(Member member) {
  if (!BattleDefs::isEnemyMember(member)) return nullptr;
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies ? enemies->getEnemyForMemberType(member) : nullptr;
}

// A buff that a command gives a member shows on the member's panel.
template <class Buff>
void showBuff(Member member, const Buff& buff) {
  // BUFF, PASSIVE_BUFF and RESUME_BUFF need no common base for this: the template relies on their
  // sharing the field names bufflist, buff, param_flags, attr_flags and params.
  if (const auto panel = panelOf(member)) {
    panel->setBuff(buff.bufflist, buff.buff, buff.param_flags, buff.attr_flags, &buff.params, true);
  } else if (const auto enemy = enemyOf(member)) {
    enemy->setBuff(buff.bufflist, buff.buff, buff.param_flags, buff.attr_flags, &buff.params, true);
  }
}

// What the member's commander panel stages, or else its enemy panel; none for a member that has
// neither.
template <class Direct>
Ptr<ScriptorBase> directOn(Member member, const Direct& direct) {
  // The callable is compiled for both panel types, so a method named in a stager's generic lambda
  // must exist on DravelPanelBase and on Enemy with compatible arguments. The panel can also
  // return a null script, which callers cannot tell from a missing panel without hasPanel.
  if (const auto panel = panelOf(member)) return direct(*panel);
  if (const auto enemy = enemyOf(member)) return Ptr<ScriptorBase>(direct(*enemy));
  return nullptr;
}

// Separates a member with nowhere to show a buff from one whose panel merely gave no script;
// directOn returns null for both.
bool hasPanel(Member member) { return panelOf(member) || enemyOf(member); }

// The panel of an opposing commander, in a battle between players.
Ref<ui::battle::EnemyDravel> rivalOf(Member member) {
  // An enemy that is not an EnemyDravel gives null here, which is how the burst code leaves
  // ordinary enemies out.
  const auto enemy = enemyOf(member);
  return enemy ? enemy.as<ui::battle::EnemyDravel>() : nullptr;
}

// What a commander's plate stages, the player's side or the opposing one.
template <class Direct>
Ptr<ScriptorBase> directOnCommander(Member member, const Direct& direct) {
  // Differs from directOn in the second step: an ordinary enemy stages nothing, so the callable
  // needs its methods on DravelPanelBase and EnemyDravel but not on Enemy.
  if (const auto panel = panelOf(member)) return direct(*panel);
  if (const auto rival = rivalOf(member)) return Ptr<ScriptorBase>(direct(*rival));
  return nullptr;
}

// Commands hold their kinds in fixed arrays while the message setters and release panels take
// vectors, so the whole array is copied, unused entries included.
template <class T, size_t N>
std::vector<T> listOf(const std::array<T, N>& kinds) {
  return {kinds.begin(), kinds.end()};
}

}  // namespace

// Prepares a child script and starts it. A null script is ignored, which lets stagers pass on the
// result of directOn unchecked. The signal, the command value and the owner values are all in
// place before startDirect, so the script can read them from its first step.
void Base::registerChildScript(const Ptr<ScriptorBase>& script, const ResultCmd& res_cmd,
                               const std::vector<ResultCmd>& children, bool is_top_down_msg,
                               bool is_owner) {
  if (!script) return;
  if (is_top_down_msg) {
    script->AddSignalFunc("TopDownMsg", bind(this, &Base::notifySignalDispTopdownMessage));
  }
  // The command and its children go in under index 0 of the numbered value name, so a script finds
  // its own command there.
  script->setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0),
                   makePtr<ScriptorVariableResultCmd>(&res_cmd, children));
  // Scripts registered without ownership, such as the actor's reaction to a hit or an enemy's
  // break, get neither the owner's identity nor the hit effect decision.
  if (is_owner) {
    setSkillOwnerValues(*script);
    setInt(*script, DIRECT_IS_PLAY_HIT_FX_VALUE_NAME, m_skilldirection.judgePlayHitFx());
  }
  startDirect(script);
}

// Called for owned scripts by registerChildScript, and directly by stageHoldSet, whose script is
// registered as not owned but still raises a message that needs the owner.
void Base::setSkillOwnerValues(ScriptorBase& script) const {
  setInt(script, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(m_skilldirection.member_type));
  // The role row is read only for a valid direction; otherwise the script sees -1 as its role id.
  setInt(script, DIRECT_ROLE_ID_VALUE_NAME,
         m_skilldirection.isValid() ? m_skilldirection.role_csvdata->id : -1);
}

// Answers a script's "TopDownMsg" by putting its text on the message strip. The owner comes from
// the value that setSkillOwnerValues stored, so a script without that number, or without a text,
// shows no message.
void Base::notifySignalDispTopdownMessage(ScriptorBase& scriptor) {
  const auto strip = ui::battle::BattleMessage::getInstance();
  const auto owner = scriptor.getValue(DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME);
  const auto text = scriptor.getValue(DIRECT_SYSMSG_VALUE_NAME);
  const ScriptorVariableNumber* number = owner ? owner->asNumber() : nullptr;
  if (!strip || !number || !text) return;
  const auto battle = BattleParamMgr::getInstance();
  const auto data =
      battle ? battle->getMemberData(static_cast<Member>(number->getLong())) : nullptr;
  if (!data) return;
  // An owner with no commander data still gets its message, with the NULL_ type and no burst look.
  const auto& dravel = data->dravel;
  strip->AddMessage(text->getString(),
                    dravel ? DRAVEL_TYPE(dravel->user_data.dravel_type) : DRAVEL_TYPE::NULL_,
                    dravel && dravel->isBurst());
  strip->Play();
}

// Replaces the caller's scriptor and raises is_suspend only when the panel supplies a continue
// script. Otherwise both keep the values they came with, though closeContinue has already run.
void Base::popActionDirectContinue(Member member, Ptr<ScriptorBase>& scriptor, bool& is_suspend) {
  closeContinue();
  const auto panel = panelOf(member);
  const Ptr<ScriptorBase> script = panel ? panel->directExecContinue() : nullptr;
  if (!script) return;
  scriptor = script;
  startDirect(script);
  is_suspend = true;
}

void Base::notifySignalUpdateHoldUI(ScriptorBase&) {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->updateHoldUI();
}

void Base::notifySignalBuddyUIClose(ScriptorBase&) {
  if (const auto buddy = ui::battle::BuddyBtn::getInstance()) buddy->notifyChangeDisplay();
}

// Puts a buff on the member's panel and then shows the values that follow the command. Since it
// calls execResultCmdGrandson itself, a stager that uses it returns DONE; returning SHOW_VALUES
// would show those values twice.
void Base::applyBuff(ScriptorBase* /*scriptor*/, const ResultCmd& res_cmd,
                     const std::vector<ResultCmd>& res_cmd_child_list) {
  switch (res_cmd.cmd) {
    case Cmd::BUFF: {
      const auto buff = res_cmd.as<cmd::BUFF>();
      showBuff(viewed(buff.target), buff);
      break;
    }
    case Cmd::PASSIVE_BUFF: {
      const auto buff = res_cmd.as<cmd::PASSIVE_BUFF>();
      showBuff(viewed(buff.target), buff);
      break;
    }
    case Cmd::RESUME_BUFF: {
      const auto buff = res_cmd.as<cmd::RESUME_BUFF>();
      showBuff(viewed(buff.member), buff);
      break;
    }
    // These two place no buff on a panel here, but break out of the switch so that their following
    // values are still shown. A command outside the listed cases returns without showing any.
    case Cmd::BUFF_RELEASE:
    case Cmd::CARD_BUFF: break;
    default: return;
  }
  execResultCmdGrandson(nullptr, &res_cmd, res_cmd_child_list);
}

// The script's "ApplyBuff" applies the buff, once. One that ends without raising it, as a script
// that turns out to be missing does, applies it at its end: the buff and the values that follow it
// are never lost. Its end is then that of every staged script.
void Base::applyBuffBy(const Ptr<ScriptorBase>& script, const ResultCmd& res_cmd,
                       const std::vector<ResultCmd>& children) {
  // Both callbacks share this flag on the heap because they run after this method has returned.
  // The first one to arrive reads false and leaves true behind, so it applies the buff; a later
  // signal or the end reads true and skips it.
  const auto applied = std::make_shared<bool>(false);
  script->AddSignalFunc("ApplyBuff", bind(this, [this, applied](ScriptorBase& raised) {
                          if (!std::exchange(*applied, true)) notifySignalApplyBuff(raised);
                        }));
  // The command and its children are captured by value, since the references given to this method
  // need not live until the script ends. The callback calls onDirectEnd last, so a buff still to
  // be applied is applied before the script counts as finished.
  script->setEndFunc(bind(this, [this, applied, res_cmd, children](ScriptorBase& ended) {
    if (!std::exchange(*applied, true)) applyBuff(nullptr, res_cmd, children);
    onDirectEnd(ended);
  }));
}

// Shared by part breaks and enemy breaks. It settles which drop to show, tells the parent script,
// then stages the break and the death on the enemy's panel. The order matters at the end: the
// break's script is obtained before directDeath and registered after it.
void Base::stageBreak(const ChildStaging& staging, Member member) {
  ScriptorBase* const scriptor = staging.scriptor;
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  // The largest card among the drops is shown as the break's drop; the others count as shown.
  Ptr<DropData> chosen;
  // Stays 0 when the member has no enemy data or no card among its drops, and that 0 is what the
  // parent script then reads.
  int32_t largest = 0;
  if (data && data->enemy) {
    const auto isCard = [](const DropData& drop) {
      return drop.reward_info.type == REWARD_TYPE::CARD ||
             drop.reward_info.type == REWARD_TYPE::CARD_STACK;
    };
    for (const Ptr<DropData>& drop : data->enemy->drop_data_list) {
      if (!isCard(*drop)) continue;
      // The largest id counts cards that were already shown, while chosen considers only those
      // with is_direct still false. With card ids 10 (already shown), 7 and 5, largest becomes 10
      // and chosen is the 7. On equal ids the earlier drop stays chosen.
      largest = std::max(largest, drop->reward_info.reward_typeid);
      if (!drop->is_direct &&
          (!chosen || drop->reward_info.reward_typeid > chosen->reward_info.reward_typeid)) {
        chosen = drop;
      }
    }
    // Drops that are not cards are marked too, and with nothing chosen every drop is marked. In
    // the example above 10 and 5 end up marked, while the chosen 7 keeps its flag as it was.
    for (const Ptr<DropData>& drop : data->enemy->drop_data_list) {
      if (drop != chosen) drop->is_direct = true;
    }
  }
  // An enemy that drops nothing says so, rather than leaving the drop of one broken before it.
  if (scriptor) setInt(*scriptor, DIRECT_DROP_VALUE_NAME, largest);
  // The parent script has its drop value by now, so a member without an enemy panel skips only the
  // panel's part of the break.
  const auto enemy = enemyOf(member);
  if (!enemy) return;
  const proto::RewardInfo shown = chosen ? chosen->reward_info : proto::RewardInfo{};
  const Ptr<ScriptorBase> script =
      enemy->directBreak(shown.reward_typeid, toInt(shown.type), shown.num);
  if (script) {
    // The break's script is a separate one and does not inherit values, so the parent's
    // easy-direction flag is copied across; without a parent it becomes 0.
    setInt(*script, DIRECT_IS_DIRECTION_EASY_VALUE_NAME,
           flag(scriptor, DIRECT_IS_DIRECTION_EASY_VALUE_NAME));
  }
  // A death that stops what is being staged leaves the break's own presentation playing.
  enemy->directDeath();
  if (script) registerChildScript(script, staging.command, staging.children, false, false);
}

// The table is built once, on first use, and shared by all instances. A stager takes effect only
// when it is listed here, because execResultCmdChild drops a command for which find returns no
// row.
const Base::ChildStagers& Base::childStagers() {
  static const ChildStagers table = ChildStagers::of<
      &Base::stageDamage, &Base::stageHeal, &Base::stageHpCut, &Base::stageRevive, &Base::stageBuff,
      &Base::stageDebuffFailed, &Base::stageBuffRelease, &Base::stageBuffReleaseFailed,
      &Base::stagePassiveBuff, &Base::stageResumedBuff, &Base::stageBuffValueUp,
      &Base::stageBuffValueUpFailed, &Base::stageCardBuff, &Base::stagePartsBreak,
      &Base::stageEnemyBreak, &Base::stageTranceState, &Base::stageOverHeat,
      &Base::stageOverHeatFailed, &Base::stageTranceGain, &Base::stageResumedEnemy,
      &Base::stageGameOver, &Base::stageResumedGameOver, &Base::stageBurstGauge,
      &Base::stageBurstRecharge, &Base::stageBurstStateChange, &Base::stageBurstState,
      &Base::stageAppendCardTurns, &Base::stageCardCostUp, &Base::stageHoldSet,
      &Base::stageHoldRelease, &Base::stageResumedHold, &Base::stageDiscard, &Base::stagePlayReset,
      &Base::stageResumedToken, &Base::stageTokenJoin>();
  return table;
}

// Entry point for one child command. A command without a stager shows nothing, not even its
// values. With SHOW_VALUES the values appear as soon as the stager has started its script, without
// waiting for the script to end; with DONE the stager has dealt with them itself or means them not
// to be shown.
void Base::execResultCmdChild(ScriptorBase* scriptor, const ResultCmd& res_cmd,
                              const std::vector<ResultCmd>& res_cmd_child_list) {
  const ChildStagers::Row stager = childStagers().find(res_cmd.cmd);
  if (!stager) return;
  ChildStaging staging{.scriptor = scriptor, .command = res_cmd, .children = res_cmd_child_list};
  if (stager(*this, res_cmd, staging) == ChildEnd::SHOW_VALUES) {
    execResultCmdGrandson(scriptor, &res_cmd, res_cmd_child_list);
  }
}

// Records that a role touched a member and works out how its message should look. The target is
// recorded even when the skill is passive or the member has no panel, since stagers call this
// before they look for one.
Base::Reach Base::reach(const ChildStaging& staging, Member member, int32_t role_idx) {
  Reach reached;
  m_skilldirection.addTarget(staging.command.cmd, role_idx, member);
  // For a passive skill the result keeps the defaults of Reach, and no message judgement is made.
  if (!m_skilldirection.is_passive) {
    reached.burst = flag(staging.scriptor, DIRECT_IS_BURST_SKILL_VALUE_NAME);
    // The script's ignore flag is tested first, so judgeDispMsg is not asked at all when messages
    // are switched off.
    reached.shown = !flag(staging.scriptor, DIRECT_IS_IGNORE_DISPMSG_VALUE_NAME) &&
                    m_skilldirection.judgeDispMsg(staging.command.cmd, role_idx);
    if (reached.shown) {
      // The name is looked up only for a message that will be shown. A role index without a role
      // falls back to SELF as its target kind.
      const SkillRoleCsvData::ROLE* role = m_skilldirection.role(role_idx);
      reached.target_name = getSkillTargetName(m_skilldirection.tgt,
                                               role ? role->role_target : SKILL_ROLE_TARGET::SELF,
                                               m_skilldirection.member_type, member);
    }
  }
  // Written back for passive skills as well, so the parent script does not keep the answer given
  // for an earlier target.
  if (staging.scriptor) setInt(*staging.scriptor, DIRECT_IS_DISPMSG_VALUE_NAME, reached.shown);
  return reached;
}

// Stagers that use this call it before registering their script, because registerChildScript asks
// judgePlayHitFx at that point. The stagers for failed effects leave it out.
void Base::markHitFx() { m_skilldirection.is_play_hit_fx = m_is_play_hit_fx; }

// The script may be null, as in registerChildScript; is_msg decides whether its "TopDownMsg"
// signal is connected.
void Base::registerOwned(const Ptr<ScriptorBase>& script, const ChildStaging& staging,
                         bool is_msg) {
  registerChildScript(script, staging.command, staging.children, is_msg, true);
}

// Hits, heals and cuts.

Base::ChildEnd Base::stageDamage(const cmd::DMG& dmg, ChildStaging& staging) {
  // Stages the hit on the target and a separate acting script on whoever dealt it. The target is
  // added before getTarget so that the count below is read from the updated record.
  const Member member = viewed(dmg.target);
  m_skilldirection.addTarget(Cmd::DMG, dmg.role_index, member);
  const SkillDirection::Target* target = m_skilldirection.getTarget(Cmd::DMG, dmg.role_index);
  const int32_t index = toInt(member);
  // Both ends of the index are checked, because the member number is used directly as a position
  // in member_cnt. A member outside the list, or a missing target, counts as 0.
  const int32_t count = target && index >= 0 && index < std::ssize(target->member_cnt)
                            ? target->member_cnt[index]
                            : 0;
  const SkillRoleCsvData::ROLE* role = m_skilldirection.role(dmg.role_index);
  // Parameter 8 is the ninth entry, so it is read only from a list of at least nine: with eight
  // entries, or without a role, the panel receives -1.
  const int32_t physics = role && role->role_params.size() > 8 ? role->role_params[8] : -1;
  registerOwned(directOn(member,
                         [&](auto& on) {
                           return on.directDamage(dmg.damage, dmg.hp, dmg.attr, dmg.attr_rate,
                                                  dmg.critical, count, physics, dmg.damage_type);
                         }),
                staging, false);
  // Whoever dealt it shows that it acts.
  registerChildScript(directOn(viewed(dmg.actor), [](auto& on) { return on.directAct(); }),
                      staging.command, staging.children, false, false);
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageHeal(const cmd::HEAL& heal, ChildStaging& staging) {
  const Member member = viewed(heal.target);
  m_skilldirection.addTarget(Cmd::HEAL, heal.role_index, member);
  // Has to come before registerOwned, which settles the script's hit effect value and starts it.
  markHitFx();
  registerOwned(directOn(member, [&](auto& on) { return on.directHeal(heal.heal, heal.hp); }),
                staging, false);
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageHpCut(const cmd::HP_CUT& cut, ChildStaging& staging) {
  const Member member = viewed(cut.target);
  m_skilldirection.addTarget(Cmd::HP_CUT, cut.role_index, member);
  registerOwned(directOn(member, [&](auto& on) { return on.directHpCut(cut.damage, cut.hp); }),
                staging, false);
  return ChildEnd::SHOW_VALUES;
}

// Unlike a heal, a revive records no target in m_skilldirection and leaves the hit effect setting
// as it is.
Base::ChildEnd Base::stageRevive(const cmd::SKILL_REVIVE& revive, ChildStaging& staging) {
  const Member member = viewed(revive.member);
  registerOwned(directOn(member, [&](auto& on) { return on.directRevive(revive.heal, revive.hp); }),
                staging, false);
  return ChildEnd::SHOW_VALUES;
}

// Buffs. The script's "ApplyBuff" applies a buff and shows its values; without a script, they are
// applied at once.

Base::ChildEnd Base::stageBuff(const cmd::BUFF& buff, ChildStaging& staging) {
  const Member member = viewed(buff.target);
  const Reach reached = reach(staging, member, buff.role_index);
  markHitFx();
  if (!hasPanel(member)) return ChildEnd::DONE;
  const Ptr<ScriptorBase> script = directOn(member, [&](auto& on) {
    return on.directBuff(reached.shown, reached.target_name, buff.buff, buff.buff_kind, false,
                         reached.burst);
  });
  if (!script) {
    applyBuff(nullptr, staging.command, staging.children);
    return ChildEnd::DONE;
  }
  // The message values go in before registerOwned starts the script, which may raise its message
  // signal as it runs.
  setBuffMsgValue(*script, buff.buff, buff.buff_kind, buff.param_flags, buff.attr_flags,
                  listOf(buff.params));
  registerOwned(script, staging, true);
  applyBuffBy(script, staging.command, staging.children);
  return ChildEnd::DONE;
}

// Uses the same directBuff as a success, with the failure argument set to true and no buff kind.
// There is nothing to apply, so applyBuffBy is not involved and the values follow at once.
Base::ChildEnd Base::stageDebuffFailed(const cmd::DEBUFF_FAILED& failed, ChildStaging& staging) {
  const Member member = viewed(failed.target);
  const Reach reached = reach(staging, member, failed.role_index);
  // A failure changes no buff: a member without a panel still shows the values that followed it.
  registerOwned(directOn(member,
                         [&](auto& on) {
                           return on.directBuff(reached.shown, reached.target_name, failed.buff,
                                                BATTLE_BUFF_KIND::NULL_, true, reached.burst);
                         }),
                staging, true);
  return ChildEnd::SHOW_VALUES;
}

// Follows the same three paths as stageBuff. applyBuff places nothing on the panel for a release,
// so what the signal or the end brings is the values after the command.
Base::ChildEnd Base::stageBuffRelease(const cmd::BUFF_RELEASE& release, ChildStaging& staging) {
  const Member member = viewed(release.target);
  const Reach reached = reach(staging, member, release.role_index);
  if (!hasPanel(member)) return ChildEnd::DONE;
  // The panel receives pointers to these local lists, which is why they are named variables that
  // outlive the call and not temporaries.
  const std::vector<SKILL_ROLE_KIND_BUFF> buffs = listOf(release.buffs);
  const std::vector<SKILL_ROLE_KIND_DEBUFF> debuffs = listOf(release.debuffs);
  const Ptr<ScriptorBase> script = directOn(member, [&](auto& on) {
    return on.directBuffRelease(reached.shown, reached.target_name, &buffs, &debuffs, false,
                                reached.burst);
  });
  if (!script) {
    applyBuff(nullptr, staging.command, staging.children);
    return ChildEnd::DONE;
  }
  setBuffReleaseMsgValue(*script, buffs, debuffs);
  registerOwned(script, staging, true);
  applyBuffBy(script, staging.command, staging.children);
  return ChildEnd::DONE;
}

Base::ChildEnd Base::stageBuffReleaseFailed(const cmd::BUFF_RELEASE_FAILED& failed,
                                            ChildStaging& staging) {
  const Member member = viewed(failed.target);
  const Reach reached = reach(staging, member, failed.role_index);
  registerOwned(directOn(member,
                         [&](auto& on) {
                           // Null lists and the true failure argument set this apart from a
                           // release that worked.
                           return on.directBuffRelease(reached.shown, reached.target_name, nullptr,
                                                       nullptr, true, reached.burst);
                         }),
                staging, true);
  return ChildEnd::SHOW_VALUES;
}

// Passive buffs have no script: the panel is updated at once, and applyBuff also shows the values,
// hence DONE.
Base::ChildEnd Base::stagePassiveBuff(const cmd::PASSIVE_BUFF&, ChildStaging& staging) {
  applyBuff(nullptr, staging.command, staging.children);
  return ChildEnd::DONE;
}

Base::ChildEnd Base::stageResumedBuff(const cmd::RESUME_BUFF&, ChildStaging& staging) {
  applyBuff(nullptr, staging.command, staging.children);
  return ChildEnd::DONE;
}

Base::ChildEnd Base::stageBuffValueUp(const cmd::BUFF_VALUE_UP& up, ChildStaging& staging) {
  const Member member = viewed(up.target);
  const Reach reached = reach(staging, member, up.role_index);
  markHitFx();
  const Ptr<ScriptorBase> script = directOn(member, [&](auto& on) {
    return on.directBuffValueUp(reached.shown, reached.target_name, false, reached.burst);
  });
  // Only the message values need a script to exist; registerOwned accepts null, and the changed
  // values are shown in either case.
  if (script) setBuffValueUpMsgValue(*script, up.buff_flags, up.debuff_flags, listOf(up.params));
  registerOwned(script, staging, true);
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageBuffValueUpFailed(const cmd::BUFF_VALUE_UP_FAILED& failed,
                                            ChildStaging& staging) {
  const Member member = viewed(failed.target);
  const Reach reached = reach(staging, member, failed.role_index);
  registerOwned(directOn(member,
                         [&](auto& on) {
                           return on.directBuffValueUp(reached.shown, reached.target_name, true,
                                                       reached.burst);
                         }),
                staging, true);
  return ChildEnd::SHOW_VALUES;
}

// Stages no script. It records the target and the hit effect setting, and the values after the
// command carry the visible change.
Base::ChildEnd Base::stageCardBuff(const cmd::CARD_BUFF& buff, ChildStaging&) {
  m_skilldirection.addTarget(Cmd::CARD_BUFF, buff.role_index, viewed(buff.target));
  markHitFx();
  return ChildEnd::SHOW_VALUES;
}

// Enemies.

Base::ChildEnd Base::stagePartsBreak(const cmd::PARTS_BREAK& broken, ChildStaging& staging) {
  stageBreak(staging, viewed(broken.member));
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageEnemyBreak(const cmd::ENEMY_BREAK& broken, ChildStaging& staging) {
  stageBreak(staging, viewed(broken.member));
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageTranceState(const cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE& change,
                                      ChildStaging& staging) {
  if (const auto enemy = enemyOf(viewed(change.member))) {
    // The script is given an empty child list, while the real children are still shown through
    // SHOW_VALUES when this returns.
    registerChildScript(
        enemy->directTranceStateChange(change.state, 0, change.trance_max, change.overheat_turns),
        staging.command, {}, false, false);
  }
  return ChildEnd::SHOW_VALUES;
}

// Only enemies show overheat, but reach runs first for whichever member is named, so the target is
// recorded even if no script follows.
Base::ChildEnd Base::stageOverHeat(const cmd::OVER_HEAT_TURN_ADD& added, ChildStaging& staging) {
  const Member member = viewed(added.target);
  const Reach reached = reach(staging, member, added.role_index);
  markHitFx();
  if (const auto enemy = enemyOf(member)) {
    registerOwned(
        enemy->directOverHeatTurnAdd(reached.shown, reached.target_name, false, reached.burst),
        staging, true);
  }
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageOverHeatFailed(const cmd::OVER_HEAT_TURN_ADD_FAILED& failed,
                                         ChildStaging& staging) {
  const Member member = viewed(failed.target);
  const Reach reached = reach(staging, member, failed.role_index);
  if (const auto enemy = enemyOf(member)) {
    registerOwned(
        enemy->directOverHeatTurnAdd(reached.shown, reached.target_name, true, reached.burst),
        staging, true);
  }
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageTranceGain(const cmd::TRANCE_GAUGE_ADD& added, ChildStaging&) {
  // A member that is not an enemy simply has no reaction; its values are still shown.
  if (const auto enemy = enemyOf(viewed(added.member))) enemy->reactionTrance(added.trance, 0);
  return ChildEnd::SHOW_VALUES;
}

// Restores an enemy without staging anything: the hit points are refreshed and its object is shown
// or hidden by whether it is alive.
Base::ChildEnd Base::stageResumedEnemy(const cmd::RESUME_ENEMY& resumed, ChildStaging&) {
  if (const auto enemy = enemyOf(viewed(resumed.member))) {
    enemy->updateHP();
    enemy->object()->setActive(enemy->_is_live());
  }
  // Stands outside the enemy check, so the item counter is refreshed even when the member has no
  // enemy panel.
  if (const auto counter = ui::battle::GetItemSet::getInstance()) counter->update(false);
  return ChildEnd::SHOW_VALUES;
}

// Commanders that fall.

Base::ChildEnd Base::stageGameOver(const cmd::GAME_OVER& over, ChildStaging&) {
  const Member member = viewed(over.member);
  if (const auto panel = panelOf(member)) panel->notifyGameOver();
  // This step is what sets a live defeat apart from stageResumedGameOver, which notifies the panel
  // and closes the reserved icon but leaves the summons alone.
  stageSummonsDown(member);
  if (const auto window = ui::battle::SphrSelectWindow::getInstance()) {
    window->CloseReservedIcon(member);
  }
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageResumedGameOver(const cmd::RESUME_GAME_OVER& over, ChildStaging&) {
  const Member member = viewed(over.member);
  if (const auto panel = panelOf(member)) panel->notifyGameOver();
  // A fallen commander's reserved sphere is not played.
  if (const auto window = ui::battle::SphrSelectWindow::getInstance()) {
    window->CloseReservedIcon(member);
  }
  return ChildEnd::SHOW_VALUES;
}

// Bursts.

Base::ChildEnd Base::stageBurstGauge(const cmd::BURST_GAUGE_VALUE& gauge, ChildStaging& staging) {
  const Member member = viewed(gauge.target);
  const Reach reached = reach(staging, member, gauge.role_index);
  markHitFx();
  const Ptr<ScriptorBase> script = directOnCommander(member, [&](auto& on) {
    return on.directBurst(reached.shown, reached.target_name, reached.burst);
  });
  // Set before registration so that the running script can read it; an ordinary enemy has no
  // script here and is skipped by directOnCommander.
  if (script) setInt(*script, DIRECT_GAUGE_ADD_TYPE_VALUE_NAME, gauge.add_type);
  registerOwned(script, staging, true);
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageBurstRecharge(const cmd::BURST_SKILL_RECHARGE_ADD& added,
                                        ChildStaging& staging) {
  const Member member = viewed(added.target);
  const Reach reached = reach(staging, member, added.role_index);
  markHitFx();
  const Ptr<ScriptorBase> script = directOnCommander(member, [&](auto& on) {
    return on.directBurstSkillRechargeAdd(reached.shown, reached.target_name, reached.burst);
  });
  // The recharge amount uses index 0 of the numbered buff parameter values, so the script reads it
  // as its first parameter.
  if (script) setInt(*script, formatText(DIRECT_BUFF_PARAM_VALUE_NAME_FMT, 0), added.recharge);
  registerOwned(script, staging, true);
  return ChildEnd::SHOW_VALUES;
}

namespace {

// A commander's burst gauge shows its state, and its buddies with it.
void showBurstState(Member member, USER_BURST_GAUGE_STATE state) {
  if (const auto rival = rivalOf(member)) {
    rival->SetBuddy();
    rival->changeBurstGaugeState(toInt(state));
    return;
  }
  // The separate buddy slots are refreshed only for a user member that is also of the player type.
  // This happens before the panel lookup, so it does not depend on that panel existing.
  if (BattleDefs::isUserMember(member) && BattleDefs::isPlayerMemberType(member)) {
    if (const auto slots = ui::battle::BuddySlotSet::getInstance()) slots->set();
  }
  const auto panel = panelOf(member);
  if (!panel) return;
  panel->SetBuddy();
  panel->changeBurstGaugeState(state);
}

}  // namespace

Base::ChildEnd Base::stageBurstStateChange(const cmd::USER_BURST_GAUGE_STATE_CHANGE& change,
                                           ChildStaging&) {
  showBurstState(viewed(change.member), change.state);
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageBurstState(const cmd::USER_BURST_GAUGE_STATE& state, ChildStaging&) {
  const Member member = viewed(state.member);
  // A restored state carries a gauge amount as well, so the state goes in first and the amount is
  // then set on the panel or the rival.
  showBurstState(member, state.state);
  if (const auto panel = panelOf(member)) panel->setBurstGauge(state.gauge, false);
  if (const auto rival = rivalOf(member)) rival->setBurstGauge(state.gauge, false);
  return ChildEnd::SHOW_VALUES;
}

// Cards and holds.

Base::ChildEnd Base::stageAppendCardTurns(const cmd::APPEND_CARD_TURN_ADD& added,
                                          ChildStaging& staging) {
  const Member member = viewed(added.target);
  const Reach reached = reach(staging, member, added.role_index);
  markHitFx();
  const Ptr<ScriptorBase> script = directOn(member, [&](auto& on) {
    return on.directAppendCardTurnAdd(reached.shown, reached.target_name, reached.burst);
  });
  if (script) setAppendCardMsgValue(*script, added.append_card_type, added.attr, added.value);
  registerOwned(script, staging, true);
  return ChildEnd::SHOW_VALUES;
}

// Shown on user panels only. For other members the target and the hit effect setting are still
// recorded, and the values follow without a script.
Base::ChildEnd Base::stageCardCostUp(const cmd::CARD_NEED_COST_UP& up, ChildStaging& staging) {
  const Member member = viewed(up.target);
  const Reach reached = reach(staging, member, up.role_index);
  markHitFx();
  const auto panel = panelOf(member);
  if (!panel) return ChildEnd::SHOW_VALUES;
  const auto groups = CardGroupDataContainer::getInstance();
  // An id without a row, or a missing group table, gives an empty name, so the unused second of
  // the two groups needs no special case.
  const auto groupName = [&](int32_t id) {
    const auto row = groups ? groups->getGroupCsvData(id) : nullptr;
    return row ? row->name : std::string();
  };
  // A number beyond the flags' bits names nothing, rather than the one that its shift wraps to.
  const auto flagOf = [](int32_t number) { return number >= 0 && number < 31 ? 1 << number : 0; };
  // Zero is kept apart here because flagOf(0) would give 1, the flag of the first bit, and the
  // message would then name an attribute that the command did not set.
  const int32_t attr = up.attr != 0 ? flagOf(up.attr) : 0;
  registerOwned(panel->directCardNeedCostUp(
                    reached.shown, reached.target_name, attr ? getAttrMsg(attr) : "",
                    getSkillKindMsg(flagOf(up.skill_kind)), groupName(up.card_groups[0]),
                    groupName(up.card_groups[1]), up.cost_min, up.cost_max, reached.burst),
                staging, false);
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stageHoldSet(const cmd::HOLD_SET& hold, ChildStaging& staging) {
  // A card that is not an append card ends here with DONE, so neither a hold nor the values after
  // the command are shown.
  if (!BattleDefs::isAppendCard(hold.card_type)) return ChildEnd::DONE;
  const Member member = viewed(hold.member);
  const Reach reached = reach(staging, member, hold.role_index);
  markHitFx();
  const Ptr<ScriptorBase> script = directOn(member, [&](auto& on) {
    // The slot is filled before its storing script is requested. Both happen inside the callable,
    // so a member without a panel gets neither.
    on.setHold(hold.card_type, hold.sphr_slot, hold.append_index, true, false);
    return on.directAppendHoldStore(reached.shown, reached.target_name, hold.card_type,
                                    hold.skill_id, hold.skill_lv, hold.power, hold.turns,
                                    reached.burst);
  });
  // The strip names the laid curse or blessing for the skill's owner, so the script carries it.
  if (script) setSkillOwnerValues(*script);
  registerChildScript(script, staging.command, staging.children, true, false);
  return ChildEnd::SHOW_VALUES;
}

// Releasing leaves the hit effect setting alone, and the message values are set before
// registration because the script is started there.
Base::ChildEnd Base::stageHoldRelease(const cmd::HOLD_RELEASE& release, ChildStaging& staging) {
  const Member member = viewed(release.target);
  const Reach reached = reach(staging, member, release.role_index);
  const Ptr<ScriptorBase> script = directOn(member, [&](auto& on) {
    return on.directHoldRelease(reached.shown, reached.target_name, reached.burst);
  });
  if (script) setHoldReleaseMsgValue(*script, release.card_type, release.attr_flags);
  registerOwned(script, staging, true);
  return ChildEnd::SHOW_VALUES;
}

// Puts a hold back without a script, target record or message. The last argument of setHold is
// true here and false when a hold is newly set.
Base::ChildEnd Base::stageResumedHold(const cmd::RESUME_HOLD& hold, ChildStaging&) {
  if (!BattleDefs::isAppendCard(hold.card_type)) return ChildEnd::DONE;
  const Member member = viewed(hold.member);
  if (const auto panel = panelOf(member)) {
    panel->setHold(hold.card_type, hold.sphr_slot, hold.append_index, true, true);
  }
  if (const auto enemy = enemyOf(member)) {
    enemy->setHold(hold.card_type, hold.sphr_slot, hold.append_index, true, true);
  }
  return ChildEnd::SHOW_VALUES;
}

// Removes discarded cards from the member's hand data and, where the hand on screen belongs to the
// play, from the display as well.
Base::ChildEnd Base::stageDiscard(const cmd::HAND_DISCARD& discard, ChildStaging&) {
  const Member member = viewed(discard.member);
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  // A missing battle leaves data null, so the first test returns before battle is used. DONE here
  // means that the values are not shown either.
  if (!data || !data->dravel || !battle->getSelfMemberData()) return ChildEnd::DONE;
  // In an online battle another member's discard changes only that member's data, and the hand on
  // screen stays as it is. Offline, a discard by any member also looks in the displayed hand.
  const bool follows = BattleDefs::isSelfMemberType(member) || !BattleDefs::isOnlineBattle();
  const auto hands = ui::battle::HandSlotSet::getInstance();
  // Only the cards that a turn can play are looked at.
  const size_t most = std::min<size_t>(Const::BATTLE5_TEAM_PLAY_MAX, discard.cards.size());
  for (const BATTLE5_CARD_TYPE card : std::span(discard.cards).first(most)) {
    // An empty entry is skipped and does not end the loop, so cards after a gap are still
    // discarded.
    if (card == BATTLE5_CARD_TYPE::NONE) continue;
    data->dravel->hands_data->removeHand(card);
    // The local hand's card goes, with its card-play effect.
    const auto hand = follows && hands ? hands->getHand(card, BATTLE5_SPHR_SLOT::NONE) : nullptr;
    if (!hand) continue;
    // The slot is cleared last, after the selection update and the play effect have used the card
    // it holds.
    hand->updateSelect();
    hand->cardplay();
    hand->clear();
  }
  return ChildEnd::SHOW_VALUES;
}

Base::ChildEnd Base::stagePlayReset(const cmd::CARD_PLAY_RESET& reset, ChildStaging&) {
  const Member member = viewed(reset.member);
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  if (!data || !data->dravel || !battle->getSelfMemberData()) return ChildEnd::DONE;
  // This is the opposite of the test in stageDiscard: another member in an online battle has its
  // selection cleared in the data, while in the remaining cases the displayed hand cancels its
  // own.
  if (!BattleDefs::isSelfMemberType(member) && BattleDefs::isOnlineBattle()) {
    data->dravel->hands_data->clearSelectAll();
  } else if (const auto hands = ui::battle::HandSlotSet::getInstance()) {
    hands->selectCancelAll(false);
  }
  return ChildEnd::SHOW_VALUES;
}

// Tokens show only the values that they change.

Base::ChildEnd Base::stageResumedToken(const cmd::RESUME_TOKEN_CARD&, ChildStaging&) {
  return ChildEnd::SHOW_VALUES;
}

// Listed for the same reason as stageResumedToken, to let the values of a joining token through.
Base::ChildEnd Base::stageTokenJoin(const cmd::TOKEN_SET&, ChildStaging&) {
  return ChildEnd::SHOW_VALUES;
}

}  // namespace battle
