#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/battle_message.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_scriptor.h"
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

Member memberAt(const ResultCmd& command, size_t index) {
  return index < command.args.size()
             ? BattleDefs::cnvMemberType(static_cast<int32_t>(command.args[index]))
             : Member::NONE;
}

int32_t arg(const ResultCmd& command, size_t index) {
  return index < command.args.size() ? static_cast<int32_t>(command.args[index]) : 0;
}

int64_t arg64(const ResultCmd& command, size_t index) {
  return index < command.args.size() ? command.args[index] : 0;
}

bool flag(ScriptorBase* scriptor, std::string_view name) {
  const auto value = scriptor ? scriptor->getValue(name) : nullptr;
  const ScriptorVariableNumber* number = value ? value->asNumber() : nullptr;
  return number && number->getLong() != 0;
}

void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

Ref<ui::battle::DravelPanelBase> panelOf(Member member) {
  if (!BattleDefs::isUserMember(member)) return nullptr;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  return panels ? panels->getDravelPanel(member) : nullptr;
}

Ref<ui::battle::Enemy> enemyOf(Member member) {
  if (!BattleDefs::isEnemyMember(member)) return nullptr;
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies ? enemies->getEnemyForMemberType(member) : nullptr;
}

template <class T, size_t N>
std::vector<T> kindsAt(const ResultCmd& command, size_t first) {
  std::vector<T> kinds;
  for (size_t i = first; i < first + N; ++i) kinds.push_back(static_cast<T>(arg(command, i)));
  return kinds;
}

}  // namespace

void Base::registerChildScript(const Ptr<ScriptorBase>& script, const ResultCmd& res_cmd,
                               const std::vector<ResultCmd>& children, bool is_top_down_msg,
                               bool is_owner) {
  if (!script) return;
  if (is_top_down_msg) {
    script->AddSignalFunc("TopDownMsg", bind(this, &Base::notifySignalDispTopdownMessage));
  }
  script->setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0),
                   makePtr<ScriptorVariableResultCmd>(&res_cmd, children));
  if (is_owner) {
    setInt(*script, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(m_skilldirection.member_type));
    setInt(*script, DIRECT_ROLE_ID_VALUE_NAME,
           m_skilldirection.isValid() ? m_skilldirection.role_csvdata->id : -1);
    setInt(*script, DIRECT_IS_PLAY_HIT_FX_VALUE_NAME, m_skilldirection.judgePlayHitFx());
  }
  startDirect(script);
}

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
  const auto& dravel = data->dravel;
  strip->AddMessage(text->getString(),
                    dravel ? DRAVEL_TYPE(dravel->user_data.dravel_type) : DRAVEL_TYPE::NULL_,
                    dravel && dravel->isBurst());
  strip->Play();
}

void Base::popActionDirectContinue(Member member, bool& is_suspend) {
  closeContinue();
  const auto panel = panelOf(member);
  const Ptr<ScriptorBase> script = panel ? panel->directExecContinue() : nullptr;
  if (!script) return;
  startDirect(script);
  is_suspend = true;
}

void Base::notifySignalUpdateHoldUI(ScriptorBase&) {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->updateHoldUI();
}

void Base::notifySignalBuddyUIClose(ScriptorBase&) {
  if (const auto buddy = ui::battle::BuddyBtn::getInstance()) buddy->notifyChangeDisplay();
}

void Base::applyBuff(const ResultCmd& res_cmd, const std::vector<ResultCmd>& children) {
  switch (res_cmd.cmd) {
    case Cmd::BUFF:
    case Cmd::PASSIVE_BUFF:
    case Cmd::RESUME_BUFF: {
      // The resumed form has the buff list at argument 1; the others at argument 2.
      const bool resumed = res_cmd.cmd == Cmd::RESUME_BUFF;
      const auto list = static_cast<BATTLE5_BUFFLIST_TYPE>(arg(res_cmd, resumed ? 1 : 2));
      const auto buff = static_cast<BATTLE_BUFF>(arg(res_cmd, resumed ? 2 : 3));
      const BuffData::Params params{arg(res_cmd, 7), arg(res_cmd, 8), arg(res_cmd, 9),
                                    arg(res_cmd, 10)};
      const Member member = memberAt(res_cmd, 0);
      if (const auto panel = panelOf(member)) {
        panel->setBuff(list, buff, arg(res_cmd, 5), arg(res_cmd, 6), &params, true);
      } else if (const auto enemy = enemyOf(member)) {
        enemy->setBuff(list, buff, arg(res_cmd, 5), arg(res_cmd, 6), &params, true);
      }
      break;
    }
    default: break;
  }
  switch (res_cmd.cmd) {
    case Cmd::BUFF_RELEASE:
    case Cmd::CARD_BUFF:
    case Cmd::BUFF:
    case Cmd::PASSIVE_BUFF:
    case Cmd::RESUME_BUFF: execResultCmdGrandson(&res_cmd, children); break;
    default: break;
  }
}

// The script's "ApplyBuff" applies the buff, once. One that ends without raising it, as a script
// that turns out to be missing does, applies it at its end: the buff and the values that follow it
// are never lost.
void Base::applyBuffBy(const Ptr<ScriptorBase>& script, const ResultCmd& res_cmd,
                       const std::vector<ResultCmd>& children) {
  const auto applied = std::make_shared<bool>(false);
  script->AddSignalFunc("ApplyBuff", bind(this, [this, applied](ScriptorBase& raised) {
                          if (!std::exchange(*applied, true)) notifySignalApplyBuff(raised);
                        }));
  script->setEndFunc(bind(this, [this, applied, res_cmd, children](ScriptorBase& ended) {
    if (!std::exchange(*applied, true)) applyBuff(res_cmd, children);
    forget(ended);
  }));
}

void Base::stageBreak(ScriptorBase* scriptor, const ResultCmd& res_cmd) {
  const Member member = memberAt(res_cmd, 0);
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  // The largest card among the drops is shown as the break's drop; the others count as shown.
  Ptr<DropData> chosen;
  if (data && data->enemy) {
    const auto isCard = [](const DropData& drop) {
      return drop.reward_info.type == REWARD_TYPE::CARD ||
             drop.reward_info.type == REWARD_TYPE::CARD_STACK;
    };
    int32_t largest = 0;
    for (const Ptr<DropData>& drop : data->enemy->drop_data_list) {
      if (!isCard(*drop)) continue;
      largest = std::max(largest, drop->reward_info.reward_typeid);
      if (!drop->is_direct &&
          (!chosen || drop->reward_info.reward_typeid > chosen->reward_info.reward_typeid)) {
        chosen = drop;
      }
    }
    for (const Ptr<DropData>& drop : data->enemy->drop_data_list) {
      if (drop != chosen) drop->is_direct = true;
    }
    if (scriptor) setInt(*scriptor, DIRECT_DROP_VALUE_NAME, largest);
  }
  const auto enemy = enemyOf(member);
  if (!enemy) return;
  const proto::RewardInfo shown = chosen ? chosen->reward_info : proto::RewardInfo{};
  const Ptr<ScriptorBase> script =
      enemy->directBreak(shown.reward_typeid, toInt(shown.type), shown.num);
  if (script) {
    setInt(*script, DIRECT_IS_DIRECTION_EASY_VALUE_NAME,
           flag(scriptor, DIRECT_IS_DIRECTION_EASY_VALUE_NAME));
  }
  // A death that stops what is being staged leaves the break's own presentation playing.
  enemy->directDeath();
  if (script) registerChildScript(script, res_cmd, {}, false, false);
}

void Base::execResultCmdChild(ScriptorBase* scriptor, const ResultCmd& res_cmd,
                              const std::vector<ResultCmd>& children) {
  const Member member = memberAt(res_cmd, 0);
  const int32_t role_idx = arg(res_cmd, 1);
  const auto panel = panelOf(member);
  const auto enemy = enemyOf(member);
  // Records the hit, and decides whether the message is shown and whom it names.
  bool shown = false;
  bool burst = false;
  std::string target_name;
  const auto decide = [&] {
    m_skilldirection.addTarget(res_cmd.cmd, role_idx, member);
    if (!m_skilldirection.is_passive) {
      burst = flag(scriptor, DIRECT_IS_BURST_SKILL_VALUE_NAME);
      shown = !flag(scriptor, DIRECT_IS_IGNORE_DISPMSG_VALUE_NAME) &&
              m_skilldirection.judgeDispMsg(res_cmd.cmd, role_idx);
      if (shown) {
        const SkillRoleCsvData::ROLE* role = m_skilldirection.role(role_idx);
        target_name = getSkillTargetName(m_skilldirection.tgt,
                                         role ? role->role_target : SKILL_ROLE_TARGET::SELF,
                                         m_skilldirection.member_type, member);
      }
    }
    if (scriptor) setInt(*scriptor, DIRECT_IS_DISPMSG_VALUE_NAME, shown);
  };
  const auto hit = [&] { m_skilldirection.is_play_hit_fx = m_is_play_hit_fx; };
  const auto reg = [&](const Ptr<ScriptorBase>& script, bool is_msg) {
    registerChildScript(script, res_cmd, children, is_msg, true);
  };
  switch (res_cmd.cmd) {
    case Cmd::DMG: {
      m_skilldirection.addTarget(res_cmd.cmd, role_idx, member);
      const SkillDirection::Target* target = m_skilldirection.getTarget(res_cmd.cmd, role_idx);
      const int32_t count = target && toInt(member) >= 0 && toInt(member) < 12
                                ? target->member_cnt[toInt(member)]
                                : 0;
      const SkillRoleCsvData::ROLE* role = m_skilldirection.role(role_idx);
      const int32_t physics = role && role->role_params.size() > 8 ? role->role_params[8] : -1;
      const auto attr = static_cast<ATTR>(arg(res_cmd, 5));
      const auto type = static_cast<BATTLE_DMG_TYPE>(arg(res_cmd, 8));
      Ptr<ScriptorBase> script;
      if (panel) {
        script = panel->directDamage(arg64(res_cmd, 2), arg64(res_cmd, 3), attr, arg(res_cmd, 6),
                                     arg(res_cmd, 7), count, physics, type);
      } else if (enemy) {
        script = enemy->directDamage(arg64(res_cmd, 2), arg64(res_cmd, 3), attr, arg(res_cmd, 6),
                                     arg(res_cmd, 7), count, physics, type);
      }
      reg(script, false);
      const Member actor = memberAt(res_cmd, 9);
      Ptr<ScriptorBase> act;
      if (const auto actor_panel = panelOf(actor)) {
        act = actor_panel->directAct();
      } else if (const auto actor_enemy = enemyOf(actor)) {
        act = actor_enemy->directAct();
      }
      registerChildScript(act, res_cmd, children, false, false);
      break;
    }
    case Cmd::HEAL:
    case Cmd::HP_CUT:
    case Cmd::SKILL_REVIVE: {
      if (res_cmd.cmd != Cmd::SKILL_REVIVE)
        m_skilldirection.addTarget(res_cmd.cmd, role_idx, member);
      if (res_cmd.cmd == Cmd::HEAL) hit();
      const int64_t amount = arg64(res_cmd, 2);
      const int64_t hp = arg64(res_cmd, 3);
      Ptr<ScriptorBase> script;
      if (res_cmd.cmd == Cmd::HEAL) {
        script = panel   ? panel->directHeal(amount, hp)
                 : enemy ? enemy->directHeal(amount, hp)
                         : nullptr;
      } else if (res_cmd.cmd == Cmd::HP_CUT) {
        script = panel   ? panel->directHpCut(amount, hp)
                 : enemy ? enemy->directHpCut(amount, hp)
                         : nullptr;
      } else {
        script = panel   ? panel->directRevive(amount, hp)
                 : enemy ? enemy->directRevive(amount, hp)
                         : nullptr;
      }
      reg(script, false);
      break;
    }
    case Cmd::BUFF:
    case Cmd::DEBUFF_FAILED: {
      decide();
      hit();
      const bool failed = res_cmd.cmd == Cmd::DEBUFF_FAILED;
      const auto buff = static_cast<BATTLE_BUFF>(arg(res_cmd, failed ? 2 : 3));
      const auto kind =
          failed ? BATTLE_BUFF_KIND::NULL_ : static_cast<BATTLE_BUFF_KIND>(arg(res_cmd, 4));
      if (!panel && !enemy) return;
      const Ptr<ScriptorBase> script =
          panel ? panel->directBuff(shown, target_name, buff, kind, failed, burst)
                : enemy->directBuff(shown, target_name, buff, kind, failed, burst);
      if (failed) {
        reg(script, true);
        break;
      }
      // The script's "ApplyBuff" applies the buff and shows its values; without one, at once.
      if (!script) return applyBuff(res_cmd, children);
      setBuffMsgValue(*script, buff, kind, arg(res_cmd, 5), arg(res_cmd, 6),
                      {arg(res_cmd, 7), arg(res_cmd, 8), arg(res_cmd, 9), arg(res_cmd, 10)});
      reg(script, true);
      return applyBuffBy(script, res_cmd, children);
    }
    case Cmd::BUFF_RELEASE:
    case Cmd::BUFF_RELEASE_FAILED: {
      decide();
      const bool failed = res_cmd.cmd == Cmd::BUFF_RELEASE_FAILED;
      const auto buffs = kindsAt<SKILL_ROLE_KIND_BUFF, 3>(res_cmd, 2);
      const auto debuffs = kindsAt<SKILL_ROLE_KIND_DEBUFF, 3>(res_cmd, 5);
      if (!panel && !enemy) return;
      const auto* b = failed ? nullptr : &buffs;
      const auto* d = failed ? nullptr : &debuffs;
      const Ptr<ScriptorBase> script =
          panel ? panel->directBuffRelease(shown, target_name, b, d, failed, burst)
                : enemy->directBuffRelease(shown, target_name, b, d, failed, burst);
      if (failed) {
        reg(script, true);
        break;
      }
      if (!script) return applyBuff(res_cmd, children);
      setBuffReleaseMsgValue(*script, buffs, debuffs);
      reg(script, true);
      return applyBuffBy(script, res_cmd, children);
    }
    case Cmd::PASSIVE_BUFF:
    case Cmd::RESUME_BUFF: return applyBuff(res_cmd, children);
    case Cmd::BUFF_VALUE_UP:
    case Cmd::BUFF_VALUE_UP_FAILED: {
      decide();
      const bool failed = res_cmd.cmd == Cmd::BUFF_VALUE_UP_FAILED;
      if (!failed) hit();
      const Ptr<ScriptorBase> script =
          panel   ? panel->directBuffValueUp(shown, target_name, failed, burst)
          : enemy ? enemy->directBuffValueUp(shown, target_name, failed, burst)
                  : nullptr;
      if (script && !failed) {
        setBuffValueUpMsgValue(*script, arg(res_cmd, 2), arg(res_cmd, 3),
                               {arg(res_cmd, 4), arg(res_cmd, 5), arg(res_cmd, 6)});
      }
      reg(script, true);
      break;
    }
    case Cmd::CARD_BUFF:
      m_skilldirection.addTarget(res_cmd.cmd, role_idx, member);
      hit();
      break;
    case Cmd::PARTS_BREAK:
    case Cmd::ENEMY_BREAK: stageBreak(scriptor, res_cmd); break;
    case Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE:
      if (enemy) {
        registerChildScript(
            enemy->directTranceStateChange(static_cast<ENEMY_TRANCE_GAUGE_STATE>(arg(res_cmd, 1)),
                                           0, arg(res_cmd, 2), arg(res_cmd, 3)),
            res_cmd, {}, false, false);
      }
      break;
    case Cmd::OVER_HEAT_TURN_ADD:
    case Cmd::OVER_HEAT_TURN_ADD_FAILED: {
      decide();
      const bool failed = res_cmd.cmd == Cmd::OVER_HEAT_TURN_ADD_FAILED;
      if (!failed) hit();
      if (enemy) reg(enemy->directOverHeatTurnAdd(shown, target_name, failed, burst), true);
      break;
    }
    case Cmd::TRANCE_GAUGE_ADD:
      if (enemy) enemy->reactionTrance(arg(res_cmd, 2), 0);
      break;
    case Cmd::RESUME_ENEMY:
      if (enemy) {
        enemy->updateHP();
        enemy->object()->setActive(enemy->_is_live());
      }
      if (const auto counter = ui::battle::GetItemSet::getInstance()) counter->update(false);
      break;
    case Cmd::GAME_OVER:
      if (panel) panel->notifyGameOver();
      stageSummonsDown(member);
      if (const auto window = ui::battle::SphrSelectWindow::getInstance()) {
        window->CloseReservedIcon(member);
      }
      break;
    case Cmd::RESUME_GAME_OVER:
      if (panel) panel->notifyGameOver();
      // A fallen commander's reserved sphere is not played.
      if (const auto window = ui::battle::SphrSelectWindow::getInstance()) {
        window->CloseReservedIcon(member);
      }
      break;
    case Cmd::BURST_GAUGE_VALUE:
    case Cmd::BURST_SKILL_RECHARGE_ADD: {
      decide();
      hit();
      if (!panel) break;
      if (res_cmd.cmd == Cmd::BURST_GAUGE_VALUE) {
        const Ptr<ScriptorBase> script = panel->directBurst(shown, target_name, burst);
        if (script) setInt(*script, DIRECT_GAUGE_ADD_TYPE_VALUE_NAME, arg(res_cmd, 3));
        reg(script, true);
      } else {
        const Ptr<ScriptorBase> script =
            panel->directBurstSkillRechargeAdd(shown, target_name, burst);
        if (script)
          setInt(*script, formatText(DIRECT_BUFF_PARAM_VALUE_NAME_FMT, 0), arg(res_cmd, 2));
        reg(script, true);
      }
      break;
    }
    case Cmd::USER_BURST_GAUGE_STATE_CHANGE:
    case Cmd::USER_BURST_GAUGE_STATE:
      if (panel) {
        if (BattleDefs::isPlayerMemberType(member)) {
          if (const auto slots = ui::battle::BuddySlotSet::getInstance()) slots->set();
        }
        panel->SetBuddy();
        panel->changeBurstGaugeState(static_cast<USER_BURST_GAUGE_STATE>(arg(res_cmd, 1)));
        if (res_cmd.cmd == Cmd::USER_BURST_GAUGE_STATE)
          panel->setBurstGauge(arg(res_cmd, 2), false);
      }
      break;
    case Cmd::APPEND_CARD_TURN_ADD: {
      decide();
      hit();
      const Ptr<ScriptorBase> script =
          panel   ? panel->directAppendCardTurnAdd(shown, target_name, burst)
          : enemy ? enemy->directAppendCardTurnAdd(shown, target_name, burst)
                  : nullptr;
      if (script) setAppendCardMsgValue(*script, arg(res_cmd, 2), arg(res_cmd, 3), arg(res_cmd, 4));
      reg(script, true);
      break;
    }
    case Cmd::CARD_NEED_COST_UP: {
      decide();
      hit();
      if (!panel) break;
      const int32_t attr = arg(res_cmd, 2);
      const auto groups = CardGroupDataContainer::getInstance();
      const auto groupName = [&](int32_t id) {
        const auto row = groups ? groups->getGroupCsvData(id) : nullptr;
        return row ? row->name : std::string();
      };
      reg(panel->directCardNeedCostUp(shown, target_name, attr ? getAttrMsg(1 << attr) : "",
                                      getSkillKindMsg(1 << arg(res_cmd, 3)),
                                      groupName(arg(res_cmd, 4)), groupName(arg(res_cmd, 5)),
                                      arg(res_cmd, 6), arg(res_cmd, 7), burst),
          false);
      break;
    }
    case Cmd::HOLD_SET: {
      const auto card = static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 2));
      if (!BattleDefs::isAppendCard(card)) return;
      decide();
      hit();
      const auto slot = static_cast<BATTLE5_SPHR_SLOT>(arg(res_cmd, 3));
      Ptr<ScriptorBase> script;
      if (panel) {
        panel->setHold(card, slot, arg(res_cmd, 5), true, false);
        script =
            panel->directAppendHoldStore(shown, target_name, card, arg(res_cmd, 4), arg(res_cmd, 7),
                                         arg(res_cmd, 8), arg(res_cmd, 6), burst);
      } else if (enemy) {
        enemy->setHold(card, slot, arg(res_cmd, 5), true, false);
        script =
            enemy->directAppendHoldStore(shown, target_name, card, arg(res_cmd, 4), arg(res_cmd, 7),
                                         arg(res_cmd, 8), arg(res_cmd, 6), burst);
      }
      registerChildScript(script, res_cmd, children, true, false);
      break;
    }
    case Cmd::HOLD_RELEASE: {
      decide();
      hit();
      const Ptr<ScriptorBase> script = panel   ? panel->directHoldRelease(shown, target_name, burst)
                                       : enemy ? enemy->directHoldRelease(shown, target_name, burst)
                                               : nullptr;
      if (script) {
        setHoldReleaseMsgValue(*script, static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 2)),
                               arg(res_cmd, 3));
      }
      reg(script, true);
      break;
    }
    case Cmd::RESUME_HOLD: {
      const auto card = static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 1));
      if (!BattleDefs::isAppendCard(card)) return;
      const auto slot = static_cast<BATTLE5_SPHR_SLOT>(arg(res_cmd, 2));
      if (panel) panel->setHold(card, slot, arg(res_cmd, 6), true, true);
      if (enemy) enemy->setHold(card, slot, arg(res_cmd, 6), true, true);
      break;
    }
    case Cmd::HAND_DISCARD: {
      const auto battle = BattleParamMgr::getInstance();
      const auto data = battle ? battle->getMemberData(member) : nullptr;
      if (!data || !data->dravel || !battle->getSelfMemberData()) return;
      const bool follows = BattleDefs::isSelfMemberType(member) || !BattleDefs::isOnlineBattle();
      const auto hands = ui::battle::HandSlotSet::getInstance();
      for (size_t i = 1; i <= Const::BATTLE5_TEAM_PLAY_MAX && i < res_cmd.args.size(); ++i) {
        const auto card = static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, i));
        if (card == BATTLE5_CARD_TYPE::NONE) continue;
        data->dravel->hands_data->removeHand(card);
        // The local hand's card goes, with its card-play effect.
        const auto hand =
            follows && hands ? hands->getHand(card, BATTLE5_SPHR_SLOT::NONE) : nullptr;
        if (!hand) continue;
        hand->updateSelect();
        hand->cardplay();
        hand->clear();
      }
      break;
    }
    case Cmd::CARD_PLAY_RESET: {
      const auto battle = BattleParamMgr::getInstance();
      const auto data = battle ? battle->getMemberData(member) : nullptr;
      if (!data || !data->dravel || !battle->getSelfMemberData()) return;
      if (!BattleDefs::isSelfMemberType(member) && BattleDefs::isOnlineBattle()) {
        data->dravel->hands_data->clearSelectAll();
      } else if (const auto hands = ui::battle::HandSlotSet::getInstance()) {
        hands->selectCancelAll(false);
      }
      break;
    }
    case Cmd::RESUME_TOKEN_CARD:
    case Cmd::TOKEN_SET: break;
    default: return;
  }
  execResultCmdGrandson(&res_cmd, children);
}

}  // namespace battle
