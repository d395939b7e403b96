#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "rules/tables/support_tables.h"
#include "script/battle/result_cmd_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

// What the staging scripts and the result commands of a skill's effects do to the battle screen,
// and the names and counts that they show.

namespace battle {

using Base = BattleDirectionBase;
using STEP = Base::STEP;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;

namespace {

Ref<BattleParamMgr> params() { return BattleParamMgr::getInstance(); }

Member memberOf(const ResultCmd& command) {
  return command.args.empty() ? Member::NONE
                              : BattleDefs::cnvMemberType(static_cast<int32_t>(command.args[0]));
}

int32_t arg(const ResultCmd& command, size_t index) {
  return index < command.args.size() ? static_cast<int32_t>(command.args[index]) : 0;
}

// The panel on which a member's play or plan shows. The first play, or plan, that the rules report
// for a member empties the row of what it showed before, as a play replaces a plan.
Ref<ui::battle::DravelPanelBase> showingPanel(Member member) {
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member) : nullptr;
  if (data && data->dravel) {
    HAND_PLAY_STATE& state = data->dravel->hands_data->play_state;
    if (state == HAND_PLAY_STATE::PLAY || state == HAND_PLAY_STATE::PLAN) {
      if (panel) panel->resetHand();
      state =
          state == HAND_PLAY_STATE::PLAY ? HAND_PLAY_STATE::PLAY_SHOW : HAND_PLAY_STATE::PLAN_SHOW;
    }
  }
  return panel;
}

// Commands whose argument 1 is the index of the role that caused them.
bool carriesRole(Cmd cmd) {
  const int32_t value = toInt(cmd);
  return cmd == Cmd::DMG || cmd == Cmd::HEAL || cmd == Cmd::BUFF || cmd == Cmd::HP_CUT ||
         cmd == Cmd::DEBUFF_FAILED || cmd == Cmd::BUFF_RELEASE || cmd == Cmd::BUFF_RELEASE_FAILED ||
         cmd == Cmd::SKILL_REVIVE ||
         (value >= toInt(Cmd::BUFF_VALUE_UP) && value <= toInt(Cmd::CARD_NEED_COST_UP)) ||
         cmd == Cmd::HOLD_SET || cmd == Cmd::HOLD_RELEASE || cmd == Cmd::TOKEN_SET;
}

// The child commands that "ExecResultCmd" shows; others are found but change nothing.
bool isExecutable(Cmd cmd) {
  const int32_t value = toInt(cmd);
  return cmd == Cmd::DMG || cmd == Cmd::HEAL || cmd == Cmd::BUFF ||
         (value >= toInt(Cmd::HP_CUT) && value <= toInt(Cmd::SKILL_REVIVE)) ||
         cmd == Cmd::PARTS_BREAK || cmd == Cmd::ENEMY_BREAK ||
         cmd == Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE ||
         (value >= toInt(Cmd::BUFF_VALUE_UP) && value <= toInt(Cmd::CARD_NEED_COST_UP)) ||
         cmd == Cmd::USER_BURST_GAUGE_STATE_CHANGE || cmd == Cmd::HOLD_SET ||
         cmd == Cmd::HOLD_RELEASE || cmd == Cmd::CARD_BUFF || cmd == Cmd::TOKEN_SET;
}

std::optional<int32_t> intValue(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.getValue(name);
  const ScriptorVariableNumber* number = value ? value->asNumber() : nullptr;
  if (!number) return std::nullopt;
  return static_cast<int32_t>(number->getLong());
}

void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

// The kinds of an HP command that fells a member, and that brings a commander back with a
// continue.
constexpr int32_t kHpDown = 1;
constexpr int32_t kHpContinueRevive = 3;

std::string battleText(int32_t id) { return StrTable::getString(StrTable::BATTLE, 0, id); }

// A fallen commander says its last word. A summons speaks with the voice of the card that called
// it; a commander only on the flat field, where no model of its own cries out.
void voiceDown(const MemberData& data) {
  if (!data.dravel) return;
  const MemberData::Dravel& dravel = *data.dravel;
  const DRAVEL_TYPE type = dravel.user_data.dravel_type;
  const auto battles = BattleMgr::getInstance();
  const bool alchemist = battles && battles->_battle_mode() == BATTLE5_MODE::ALCHEMIST;
  const bool summoned = alchemist ? type != DRAVEL_TYPE::ALCHEMIST : type == DRAVEL_TYPE::NULL_;
  if (summoned) {
    const auto battle = BattleParamMgr::getInstance();
    const auto caller = battle ? battle->getMemberData(DRAVEL_TYPE::ALCHEMIST) : nullptr;
    if (!caller || !caller->dravel || !caller->dravel->deck_data || !dravel.summons_csvdata) return;
    const auto card =
        caller->dravel->deck_data->getCardBattleDataFromSummonsID(dravel.summons_csvdata->id);
    const int32_t voice =
        card && card->csvdata ? card->csvdata->GetVoiceID(CardCsvData::VOICE_TYPE::SUMMON_DOWN) : 0;
    if (voice != 0) Sound::onShotVoice(voice, 1.0f);
    return;
  }
  const auto directions = BattleDirectionMgr::getInstance();
  if (directions && !directions->_is_2d()) return;
  const int32_t costume = dravel.isBurst() && dravel.buddymodel_csvdata
                              ? dravel.buddymodel_csvdata->costumeId
                              : dravel.user_data.costume_id;
  Sound::onShotDravelVoice("LOSE", type, costume, 1.0f);
}

}  // namespace

// Signals.

const ResultCmd* Base::findResultCmd(ScriptorBase& scriptor, BATTLE5_RESULT_CMD target,
                                     int32_t target_idx, int32_t target_role_idx, int32_t& val_idx,
                                     std::vector<ResultCmd>* children) {
  val_idx = -1;
  if (!BattleDefs::isResultCmdGroupChild(target) && !BattleDefs::isResultCmdGroupGrandson(target)) {
    return nullptr;
  }
  int32_t matches = 0;
  for (int32_t i = 0;; ++i) {
    const auto value = scriptor.getValue<ScriptorVariableResultCmd>(
        formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, i));
    if (!value) return nullptr;
    const ResultCmd* command = value->getResultCmd();
    if (!command || command->cmd != target) continue;
    if (carriesRole(target) && target_role_idx != -1 && arg(*command, 1) != target_role_idx) {
      continue;
    }
    if (matches++ != target_idx) continue;
    val_idx = i;
    if (children) *children = value->getResultCmdChild();
    return command;
  }
}

void Base::notifySignalGetResultCmdTarget(ScriptorBase& scriptor) {
  const auto fail = [&] {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, -1);
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
  };
  const std::optional<int32_t> target_idx = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  const auto name = scriptor.getValue(DIRECT_TARGET_RESULTCMD_VALUE_NAME);
  if (!target_idx || *target_idx < 0 || !name) return fail();
  const Cmd target = enumFromName<Cmd>(name->getString()).value_or(Cmd::ERR);
  if (!BattleDefs::isResultCmdGroupChild(target)) return fail();
  int32_t val_idx = -1;
  const ResultCmd* command =
      findResultCmd(scriptor, target, *target_idx,
                    intValue(scriptor, DIRECT_TARGET_ROLE_IDX_VALUE_NAME).value_or(-1), val_idx);
  if (!command) return fail();
  const Member member = memberOf(*command);
  const auto card = target == Cmd::CARD_BUFF && BattleDefs::isUserMember(member)
                        ? static_cast<BATTLE5_CARD_TYPE>(arg(*command, 2))
                        : BATTLE5_CARD_TYPE::NONE;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel =
      panels && BattleDefs::isUserMember(member) ? panels->getDravelPanel(member) : nullptr;
  if (panel) {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
    setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(card));
    setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, 0);
    if (card == BATTLE5_CARD_TYPE::NONE) return panel->setScriptorCommonValue(&scriptor);
    // The card glows in the hand while the player chooses, and on the panel once played.
    Ref<SceneObject> icon;
    const bool in_input = m_step == STEP::USER_PHASE_INPUTSTART ||
                          m_step == STEP::USER_PHASE_INPUT || m_step == STEP::USER_PHASE_INPUTEND;
    if (in_input && BattleDefs::isPlayerMemberType(member)) {
      const auto hands = ui::battle::HandSlotSet::getInstance();
      const auto hand = hands ? hands->getHand(card, BATTLE5_SPHR_SLOT::NONE) : nullptr;
      if (hand && hand->icon()) icon = hand->icon()->object();
    } else if (const auto place = panel->getSelectCard(card, BATTLE5_SPHR_SLOT::NONE)) {
      icon = place->icon()->object();
    }
    setInt(scriptor, DIRECT_MEMBER_TYPE_VALUE_NAME, toInt(member));
    scriptor.setValue(DIRECT_CARD_ICON_VALUE_NAME,
                      makePtr<ScriptorVariableSceneObject>(icon, false));
    return;
  }
  const auto enemies = ui::battle::EnemySet::getInstance();
  const auto enemy = enemies && BattleDefs::isEnemyMember(member)
                         ? enemies->getEnemyForMemberType(member)
                         : nullptr;
  if (!enemy) return fail();
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
  setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, 0);
  enemy->setScriptorCommonValue(&scriptor);
}

void Base::notifySignalExecResultCmd(ScriptorBase& scriptor) {
  const auto fail = [&] {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, -1);
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
  };
  const std::optional<int32_t> target_idx = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  const auto name = scriptor.getValue(DIRECT_TARGET_RESULTCMD_VALUE_NAME);
  if (!target_idx || *target_idx < 0 || !name) return fail();
  const Cmd target = enumFromName<Cmd>(name->getString()).value_or(Cmd::ERR);
  int32_t val_idx = -1;
  std::vector<ResultCmd> children;
  const ResultCmd* found = findResultCmd(
      scriptor, target, *target_idx,
      intValue(scriptor, DIRECT_TARGET_ROLE_IDX_VALUE_NAME).value_or(-1), val_idx, &children);
  if (!found) return fail();
  const ResultCmd command = *found;
  if (const auto hit_fx = intValue(scriptor, DIRECT_IS_PLAY_HIT_FX_VALUE_NAME))
    m_is_play_hit_fx = *hit_fx > 0;
  if (BattleDefs::isResultCmdGroupChild(target)) {
    if (isExecutable(target)) execResultCmdChild(&scriptor, command, children);
  } else {
    execResultCmdGrandson(nullptr, command);
  }
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
}

// The burst change that the script asks about, and the commander that bursts; none when the script
// names nothing or the member has no commander.
const ResultCmd* Base::findBurstTarget(ScriptorBase& scriptor, int32_t& val_idx,
                                       Ptr<MemberData::Dravel>& dravel) {
  val_idx = -1;
  const std::optional<int32_t> target_idx = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  const auto name = scriptor.getValue(DIRECT_TARGET_RESULTCMD_VALUE_NAME);
  if (!target_idx || *target_idx < 0 || !name) return nullptr;
  const Cmd target = enumFromName<Cmd>(name->getString()).value_or(Cmd::ERR);
  const ResultCmd* found = findResultCmd(scriptor, target, *target_idx, -1, val_idx);
  const auto battle = params();
  const auto data = found && battle ? battle->getMemberData(memberOf(*found)) : nullptr;
  dravel = data ? data->dravel : nullptr;
  return dravel ? found : nullptr;
}

void Base::notifySignalBurstCutin(ScriptorBase& scriptor) {
  int32_t val_idx = -1;
  Ptr<MemberData::Dravel> dravel;
  const ResultCmd* found = findBurstTarget(scriptor, val_idx, dravel);
  if (!found) {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, -1);
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
    return;
  }
  setInt(scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(memberOf(*found)));
  setBurstDeckValues(scriptor, *dravel);
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
}

void Base::setBurstDeckValues(ScriptorBase& scriptor, const MemberData::Dravel& dravel) {
  const auto buddyId = [&](int32_t slot) {
    const auto buddy =
        dravel.deck_data
            ? dravel.deck_data->getBuddyBattleData(static_cast<BATTLE5_BUDDY_TYPE>(slot))
            : nullptr;
    return buddy ? buddy->data.buddyid : 0;
  };
  setInt(scriptor, DIRECT_BURST_DECK_LEADER_ID_VALUE_NAME, buddyId(0));
  for (int32_t slot = 1; slot <= 4; ++slot) {
    setInt(scriptor, fmt::format("burst_deck_sub_id{}", slot), buddyId(slot));
  }
}

void Base::notifySignalBurstChangeModel(ScriptorBase& scriptor) {
  int32_t val_idx = -1;
  Ptr<MemberData::Dravel> dravel;
  const ResultCmd* found = findBurstTarget(scriptor, val_idx, dravel);
  if (!found) {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, -1);
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
    return;
  }
  const bool changes = dravel->isBurstChangeModel();
  int32_t costume = 0;
  if (changes) {
    const bool bursts = arg(*found, 1) == toInt(USER_BURST_GAUGE_STATE::BURST);
    costume = bursts && dravel->buddymodel_csvdata ? dravel->buddymodel_csvdata->costumeId
                                                   : dravel->user_data.costume_id;
  }
  setInt(scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(memberOf(*found)));
  setInt(scriptor, DIRECT_IS_BURST_CHANGE_MODEL_VALUE_NAME, changes ? 1 : 0);
  setInt(scriptor, DIRECT_BURST_COSTUME_ID_VALUE_NAME, costume);
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
}

void Base::notifySignalCostHeal(ScriptorBase& scriptor) {
  const auto cost = ui::battle::CostSet::getInstance();
  setInt(scriptor, DIRECT_COST_HEAL_VALUE_NAME, cost && cost->playCostHeal() ? 1 : 0);
}

void Base::notifySignalCostAdd(ScriptorBase& scriptor) {
  const auto cost = ui::battle::CostSet::getInstance();
  setInt(scriptor, DIRECT_COST_ADD_VALUE_NAME, cost && cost->playCostAdd() ? 1 : 0);
}

void Base::notifySignalEnemyEntry(ScriptorBase& scriptor) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  const Ref<ui::battle::Enemy> target = enemies ? enemies->getEntryTarget() : nullptr;
  fastInOutUI(true);
  if (!target) return setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
  target->object()->setActive(true);
  target->directEntry();
  const auto& list = enemies->_enemy_list();
  setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, std::ranges::find(list, target) - list.begin());
}

void Base::fastInOutUI(bool is_in) {
  if (!m_extend_direction) return;
  m_extend_direction->inoutChatUI(is_in);
  m_extend_direction->inoutSpeedUI(is_in);
  m_extend_direction->inoutAutoUI(is_in);
}

void Base::notifySignalEnemyCharge(ScriptorBase& scriptor) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  const std::optional<int32_t> index = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  const auto& list = enemies ? enemies->_enemy_list() : std::vector<Ref<ui::battle::Enemy>>{};
  if (!index || *index < 0 || *index >= std::ssize(list) || !list[*index]) {
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
    _charge_setup = _charge_end = true;
    return;
  }
  setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, list[*index]->directCharge() ? -1 : *index + 1);
}

void Base::notifySignalShowEnemyUI(ScriptorBase&) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  if (!enemies) return;
  for (const Ref<ui::battle::Enemy>& enemy : enemies->_enemy_list()) {
    if (!enemy || !enemy->_is_live()) continue;
    enemy->object()->setActive(true);
    const auto hpset = enemy->_hpset();
    if (!hpset) continue;
    hpset->object()->setActive(true);
    const Ref<Animation> anim = hpset->getComponent<Animation>();
    if (!anim) continue;
    anim->stop();
    if (!enemy->_is_parent()) {
      anim->play();
    } else {
      anim->play(enemy->_is_boss() ? "Battle_EnHpL_In_00" : "Battle_EnHp_In_00");
    }
  }
}

namespace {

// How rare a drawn card looks as it arrives: 0 for the commonest, 3 for the rarest.
int32_t rarityRank(RARITY rarity) {
  switch (rarity) {
    case RARITY::SUPERRARE: return 1;
    case RARITY::ULTRARARE: return 2;
    case RARITY::QUORVEXRARE:
    case RARITY::EXRARE: return 3;
    default: return 0;
  }
}

}  // namespace

void Base::notifySignalDraw(ScriptorBase& scriptor) {
  using ui::battle::HandSlotSet;
  setInt(scriptor, DIRECT_HAND_IDX_VALUE_NAME, -1);
  const auto hands = HandSlotSet::getInstance();
  const Ref<ui::battle::HandSlot> slot = hands ? hands->getHandSlotFromDrawTarget() : nullptr;
  if (!slot) return;
  slot->set_is_draw_turn(false);
  slot->set(hands->_display() == HandSlotSet::DISPLAY::SUMMONS);
  const Ptr<BattleScriptor> draw = loadScriptor(DIRECT_DRAW_FILE_PATH);
  if (!draw) return;
  int32_t rank = 0;
  const auto battle = params();
  const auto self = battle ? battle->getPlayerMemberData() : nullptr;
  if (self && self->dravel && self->dravel->hands_data && self->dravel->deck_data) {
    const auto data = self->dravel->hands_data->getHandSlot(slot->handslot_index());
    const auto card =
        data ? self->dravel->deck_data->getCardBattleData(data->hand.card_type) : nullptr;
    if (card && card->csvdata) rank = rarityRank(card->csvdata->rarity);
  }
  const Ref<ui::battle::Hand> hand = slot->hand();
  if (hand) hand->object()->setActive(false);
  draw->setValue(DIRECT_HAND_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(
                                             hand ? hand->object() : Ref<SceneObject>(), false));
  setInt(*draw, DIRECT_HAND_IDX_VALUE_NAME, slot->index());
  setInt(*draw, DIRECT_CARD_RARITYRANK_VALUE_NAME, rank);
  draw->start();
  setInt(scriptor, DIRECT_HAND_IDX_VALUE_NAME, slot->index());
}

void Base::notifySignalApplyBuff(ScriptorBase& scriptor) {
  const auto value =
      scriptor.getValue<ScriptorVariableResultCmd>(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0));
  const ResultCmd* command = value ? value->getResultCmd() : nullptr;
  if (!command) return;
  if (command->cmd == Cmd::BUFF || command->cmd == Cmd::BUFF_RELEASE ||
      command->cmd == Cmd::PASSIVE_BUFF) {
    applyBuff(*command, value->getResultCmdChild());
  }
}

void Base::notifySignalExecResultCmdGrandson(ScriptorBase& scriptor) {
  const auto value =
      scriptor.getValue<ScriptorVariableResultCmd>(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0));
  const ResultCmd* command = value ? value->getResultCmd() : nullptr;
  if (command) execResultCmdGrandson(command, value->getResultCmdChild());
}

// A skill's effects.

void Base::execResultCmdChild(ScriptorBase* scriptor, const ResultCmdGroup& group) {
  const ResultCmd* front = group.front();
  if (!front) return;
  if (!BattleDefs::isResultCmdGroup(front->cmd)) {
    const std::vector<ResultCmd> rest(group.res_cmd_list.begin() + 1, group.res_cmd_list.end());
    return execResultCmdChild(scriptor, *front, rest);
  }
  for (const ResultCmdGroup& part : group.split(1)) {
    const ResultCmd* head = part.front();
    if (!head) continue;
    if (BattleDefs::isResultCmdGroupChild(head->cmd)) {
      execResultCmdChild(scriptor, part);
    } else if (BattleDefs::isResultCmdGroupGrandson(head->cmd)) {
      execResultCmdGrandson(
          nullptr, std::vector<ResultCmd>(part.res_cmd_list.begin(), part.res_cmd_list.end()));
    }
  }
}

void Base::execResultCmdGrandson(const ResultCmd* parent, const std::vector<ResultCmd>& list) {
  for (const ResultCmd& command : list) execResultCmdGrandson(parent, command);
}

void Base::execResultCmdGrandson(const ResultCmd* parent, const ResultCmd& res_cmd) {
  const Member member = memberOf(res_cmd);
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel =
      panels && BattleDefs::isUserMember(member) ? panels->getDravelPanel(member) : nullptr;
  const auto enemies = ui::battle::EnemySet::getInstance();
  const auto enemy = enemies && BattleDefs::isEnemyMember(member)
                         ? enemies->getEnemyForMemberType(member)
                         : nullptr;
  const auto arg64 = [&](size_t i) { return i < res_cmd.args.size() ? res_cmd.args[i] : 0; };
  constexpr BuffData::Params kNoParams{-1, -1, -1, -1};
  switch (res_cmd.cmd) {
    case Cmd::HP:
      if (panel) {
        const bool was_live = panel->_is_live();
        panel->setHP(arg64(2), arg64(1));
        // A commander that a continue brings back is staged, and the action waits for it.
        if (arg(res_cmd, 3) == kHpContinueRevive) {
          startDirect(panel->directContinueRevive(was_live, panel->_is_live()));
        }
        if (arg(res_cmd, 3) == kHpDown && arg64(2) <= 0 && data) voiceDown(*data);
      } else if (enemy && arg(res_cmd, 3) == kHpDown) {
        enemy->setDamage(0, arg64(2), ATTR::NULL_, 0, 0);
      } else if (enemy) {
        enemy->setHP(arg64(2), arg64(1));
      }
      break;
    case Cmd::BASE_PARAM:
      // The parameters before the battle changes them; the hit points start full.
      if (panel) {
        panel->setParam(arg64(1), arg64(1), arg64(2), arg64(3), arg64(4), arg64(5), arg64(6),
                        arg64(7), arg64(8), arg64(9));
      } else if (enemy) {
        enemy->setHP(arg64(1), arg64(1));
      }
      break;
    case Cmd::BATTLE_PARAM:
      if (panel) {
        panel->setBattleParam(arg64(1), arg64(2), arg64(3), arg64(4), arg64(5), arg64(6), arg64(7),
                              arg64(8), arg64(9), arg64(10));
      } else if (enemy) {
        enemy->setHP(arg64(1), arg64(2));
      }
      break;
    case Cmd::BUFF_LOST: {
      const auto list = static_cast<BATTLE5_BUFFLIST_TYPE>(arg(res_cmd, 1));
      const auto buff = static_cast<BATTLE_BUFF>(arg(res_cmd, 2));
      if (panel) panel->setBuff(list, buff, arg(res_cmd, 3), arg(res_cmd, 4), &kNoParams, false);
      if (enemy) enemy->setBuff(list, buff, arg(res_cmd, 3), arg(res_cmd, 4), &kNoParams, false);
      break;
    }
    case Cmd::BUFF_EFFECT_COUNT: {
      m_skilldirection.addTarget(res_cmd.cmd, 0, member);
      const auto buff = static_cast<BATTLE_BUFF>(arg(res_cmd, 1));
      const int32_t count = arg(res_cmd, 2);
      const int32_t attr =
          static_cast<int32_t>(1u << (static_cast<uint32_t>(arg(res_cmd, 3)) % 32));
      const auto list = BATTLE5_BUFFLIST_TYPE::NORMAL;
      Ptr<ScriptorBase> script;
      if (panel) {
        panel->setBuffCount(list, buff, 0, attr, &kNoParams, count);
        script = panel->directBuffEffectCount(buff, count);
      } else if (enemy) {
        enemy->setBuffCount(list, buff, 0, attr, &kNoParams, count);
        script = enemy->directBuffEffectCount(buff, count);
      }
      if (!script) break;
      if (buff == BATTLE_BUFF::ATTACK_BARRIER) {
        setInt(*script, DIRECT_DAMAGE_VALUE_NAME,
               parent && parent->cmd == Cmd::DMG ? arg(*parent, 2) : 0);
      }
      script->setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0),
                       makePtr<ScriptorVariableResultCmd>(&res_cmd));
      if (parent)
        script->setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 1),
                         makePtr<ScriptorVariableResultCmd>(parent));
      startDirect(script);
      break;
    }
    case Cmd::HOLD_LOST: {
      const auto card = static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 1));
      const auto slot = static_cast<BATTLE5_SPHR_SLOT>(arg(res_cmd, 2));
      if (data && data->dravel && data->dravel->territory_data) {
        data->dravel->territory_data->removeHold(card, slot, arg(res_cmd, 3));
      }
      if (panel) panel->setHold(card, slot, arg(res_cmd, 3), false, true);
      if (enemy) enemy->setHold(card, slot, arg(res_cmd, 3), false, true);
      break;
    }
    case Cmd::CARD_UPDATE:
    case Cmd::SPHR_UPDATE: {
      if (!data || !data->dravel) break;
      const bool is_card = res_cmd.cmd == Cmd::CARD_UPDATE;
      const auto card =
          is_card ? static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 1)) : BATTLE5_CARD_TYPE::NONE;
      const auto slot =
          is_card ? BATTLE5_SPHR_SLOT::NONE : static_cast<BATTLE5_SPHR_SLOT>(arg(res_cmd, 1));
      if (BattleDefs::isPlayerMemberType(member)) {
        if (const auto hands = ui::battle::HandSlotSet::getInstance()) {
          hands->updateHandSlot(card, slot);
        }
      }
      if (panel) panel->updateCard(card, slot);
      break;
    }
    case Cmd::CARD_STATE: {
      const auto card = static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 1));
      if (BattleDefs::isPlayerMemberType(member)) {
        if (const auto hands = ui::battle::HandSlotSet::getInstance()) {
          hands->updateHandSlot(card, BATTLE5_SPHR_SLOT::NONE);
        }
      }
      // The card shows its new state wherever the panel shows it as played.
      if (!panel || !data || !data->dravel) break;
      for (const HandsData::Slot& slot : data->dravel->hands_data->getDecideHandSlots()) {
        if (slot->hand.card_type != card) continue;
        panel->setCardState(card, slot->hand.sphr_slot, slot->state.flags, slot->hand.state.flags);
      }
      break;
    }
    case Cmd::REWRITE: {
      const auto attr = static_cast<ATTR>(arg(res_cmd, 1));
      if (panel) {
        panel->updateAttr(attr);
      } else if (enemies && BattleDefs::isEnemyMember(member)) {
        // The panel may still be in the making; it shows the attribute once it is there.
        enemies->getNotifyInitialize(bind(this, [member, attr] {
          const auto set = ui::battle::EnemySet::getInstance();
          if (const auto panel = set ? set->getEnemyForMemberType(member) : nullptr) {
            panel->updateAttr(attr);
          }
        }));
      }
      break;
    }
    case Cmd::CARD_UPDATE2:
    case Cmd::SPHR_UPDATE2: {
      // The power of a held card or sphere as it stands now.
      if (!data || !data->dravel || !data->dravel->territory_data) break;
      const bool is_card = res_cmd.cmd == Cmd::CARD_UPDATE2;
      const auto card =
          is_card ? static_cast<BATTLE5_CARD_TYPE>(arg(res_cmd, 1)) : BATTLE5_CARD_TYPE::NONE;
      const auto slot =
          is_card ? BATTLE5_SPHR_SLOT::NONE : static_cast<BATTLE5_SPHR_SLOT>(arg(res_cmd, 1));
      const int32_t power = arg(res_cmd, 2);
      const int32_t append_index = is_card ? arg(res_cmd, 4) : 0;
      HandsData& hands = *data->dravel->hands_data;
      // A sphere's line carries no flags after its power, which the flags of a card's full
      // update would read as its awakening.
      hands.setHandUpdate2(res_cmd.args, card, slot);
      hands.setHandPower(power, card, slot);
      TerritoryData& field = *data->dravel->territory_data;
      field.setHoldPower(power, card, slot, append_index);
      if (panel && !field.isExistHoldRemaind(card, slot, append_index)) {
        panel->updateCard2(card, slot);
      }
      break;
    }
    case Cmd::USER_BURST_GAUGE_REACTION:
      if (panel) panel->setBurstGauge(arg(res_cmd, 1), true);
      break;
    case Cmd::ENEMY_TRANCE_GAUGE_REACTION:
      if (enemy) enemy->reactionTrance(arg(res_cmd, 1), 0);
      break;
    case Cmd::ENEMY_OVER_HEAT_REMAINDER:
      if (enemy) enemy->reactionTrance(0, arg(res_cmd, 1));
      break;
    case Cmd::ENEMY_TRANCE_GAUGE_STATE:
      if (enemy && enemy->_hpset()) {
        enemy->_hpset()->setTrance(static_cast<ENEMY_TRANCE_GAUGE_STATE>(arg(res_cmd, 1)),
                                   arg(res_cmd, 2), arg(res_cmd, 3), arg(res_cmd, 4));
      }
      break;
    case Cmd::ENEMY_DEBUFF:
      if (data && data->enemy) {
        data->enemy->debuff_atkp = arg(res_cmd, 1);
        data->enemy->debuff_atkp_max = arg(res_cmd, 2) != 0;
        data->enemy->debuff_intp = arg(res_cmd, 3);
        data->enemy->debuff_intp_max = arg(res_cmd, 4) != 0;
      }
      if (enemy) enemy->SetDebuffValue();
      break;
    case Cmd::BUFF_ATTR_DEF_FIXED:
      if (data) {
        data->battle_param.attr_def_fire = arg(res_cmd, 1);
        data->battle_param.attr_def_ice = arg(res_cmd, 2);
        data->battle_param.attr_def_wind = arg(res_cmd, 3);
        data->battle_param.attr_def_light = arg(res_cmd, 4);
        data->battle_param.attr_def_dark = arg(res_cmd, 5);
      }
      if (panel) panel->SetAttrBuff();
      if (enemy) enemy->SetDebuffValue();
      break;
    default: break;
  }
}

// Card plays.

void Base::popActionDirectCardPlay(Member member, BATTLE5_CARD_TYPE card,
                                   BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                   int32_t state_flags) {
  // The turn's first play that the recorded log made for the player's own commander is not
  // shown: the hand is the player's again once the log's plays are all in.
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  if (BattleDefs::isPlayerMemberType(member) && data && data->dravel &&
      data->dravel->playlog.isPlayPlayLog() && data->dravel->playlog.isTurnFirstPlay() &&
      !m_rescmdgrp_list.empty() && m_rescmdgrp_list.front().name == "battle5_api_cpu_card_play") {
    if (isExistResCmd(Cmd::CARD_PLAY) || isExistResCmd(Cmd::SPHR_PLAY)) return;
    const auto panels = ui::battle::DravelPanelSet::getInstance();
    if (const auto panel = panels ? panels->getDravelPanel(member) : nullptr) {
      panel->setCardPlayedFlag(false);
    }
    data->dravel->hands_data->is_selected = false;
    if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->updateHandSelect();
    return;
  }
  const auto panel = showingPanel(member);
  if (!panel) return;
  // Only the last play of the input is presented: it is the action that the battle waits for.
  // Any other only shows its card, so that no presentation runs that nobody awaits.
  const bool is_last = m_step == STEP::USER_PHASE_INPUTEND && !isExistResCmd(Cmd::CARD_PLAY) &&
                       !isExistResCmd(Cmd::SPHR_PLAY);
  const Ptr<ScriptorBase> scriptor =
      panel->setHand(card, sphr_slot, handslotstate_flags, state_flags, false, is_last);
  if (!scriptor) return;
  // The panel's own end, which lets the commander be changed again, runs before the action's.
  if (std::ranges::find(m_direct_list, scriptor) == m_direct_list.end()) {
    m_direct_list.push_back(scriptor);
  }
  scriptor->start(false, bind(this, [this, panel](ScriptorBase& ended) {
                    if (panel) panel->onCardPlayScriptorEnd(ended);
                    onDirectEnd(ended);
                  }));
}

// A commander whose play is planned, not yet made, shows it on its panel; the own commander's plan
// is the hand itself.
void Base::popActionDirectCardPlayPlan(Member member, BATTLE5_CARD_TYPE card,
                                       BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                       int32_t state_flags) {
  if (BattleDefs::isSelfMemberType(member)) return;
  // Shown, not played: the member is still asked for its play.
  if (const auto panel = showingPanel(member)) {
    panel->setPlannedHand(card, sphr_slot, handslotstate_flags, state_flags);
  }
}

// A planned play, of a card or of a sphere, goes to its commander's panel.
void Base::stageCardPlayPlan(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  if (command.cmd == Cmd::SPHR_PLAY_PLAN) {
    popActionDirectCardPlayPlan(memberOf(command), BATTLE5_CARD_TYPE::NONE,
                                static_cast<BATTLE5_SPHR_SLOT>(arg(command, 1)), 0, 0);
  } else {
    popActionDirectCardPlayPlan(memberOf(command), static_cast<BATTLE5_CARD_TYPE>(arg(command, 1)),
                                BATTLE5_SPHR_SLOT::NONE, arg(command, 5), arg(command, 6));
  }
}

void Base::popActionDirectCardPass(Member member, bool&) {
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  if (data && data->dravel) {
    HAND_PLAY_STATE& state = data->dravel->hands_data->play_state;
    // While the input is open, a pass after the player cancelled what was chosen only resets the
    // plan. Once the input is over it is the turn's pass, which the battle waits for before it
    // goes on to the attack.
    if (state == HAND_PLAY_STATE::SELECT_CANCEL && m_step != STEP::USER_PHASE_INPUTEND) {
      state = HAND_PLAY_STATE::PLAN;
      return;
    }
    state = HAND_PLAY_STATE::PLAY_SHOW;
  }
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (const auto panel = panels ? panels->getDravelPanel(member) : nullptr) panel->pass();
  if (m_step != STEP::USER_PHASE_INPUTEND) return;
  // A pass is an action that ends at its first step.
  startDirect(createDummyScriptor("card_pass"));
}

void Base::popActionDirectCardPlayReset(Member member) {
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  if (data && data->dravel) data->dravel->hands_data->play_state = HAND_PLAY_STATE::PLAN;
}

void Base::popActionDirectCardDeck(Member member, int32_t shuffle, bool& is_suspend) {
  if (!BattleDefs::isPlayerMemberType(member)) return;
  const auto hands = ui::battle::HandSlotSet::getInstance();
  if (!hands || !hands->getHandSlotFromDrawTarget()) return;
  const Ptr<BattleScriptor> scriptor = loadScriptor(DIRECT_DRAWMGR_FILE_PATH);
  if (!scriptor) return;
  scriptor->AddSignalFunc("Draw", bind(this, &Base::notifySignalDraw));
  setInt(*scriptor, DIRECT_SHUFFLE_VALUE_NAME, shuffle);
  startDirect(scriptor);
  is_suspend = true;
}

// Names.

std::string Base::getTargetName(Member member_type) {
  if (!BattleDefs::isUserMember(member_type) && !BattleDefs::isEnemyMember(member_type)) return {};
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member_type) : nullptr;
  return data ? data->name : std::string();
}

std::string Base::getSkillTargetName(SKILL_TARGET target, Member target_member) {
  switch (target) {
    case SKILL_TARGET::USER_ALL:
    case SKILL_TARGET::USER_ALL_INVOLVE_DEAD: return battleText(100);
    case SKILL_TARGET::ENEMY_ALL:
    case SKILL_TARGET::DEAD_ENEMY_ALL:
    case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD: return battleText(101);
    case SKILL_TARGET::ALL: return battleText(102);
    default: return toInt(target) < 28 ? getTargetName(target_member) : std::string();
  }
}

std::string Base::getSkillTargetName(SKILL_TARGET target, SKILL_ROLE_TARGET role_target,
                                     Member member_type, Member target_member) {
  using R = SKILL_ROLE_TARGET;
  switch (role_target) {
    case R::SELECT:
    case R::TEAMBATTLE_FRIEND_ONE:
    case R::TEAMBATTLE_ENEMY_ONE:
    case R::PVP_FRIEND_ONE:
    case R::PVP_ENEMY_ONE:
    case R::SELECT_TARGET_HAND_ALL: return getSkillTargetName(target, target_member);
    case R::SELF:
    case R::SELF_INVOLVE_DEAD: return getTargetName(member_type);
    case R::FRIEND_ALL:
    case R::TEAMBATTLE_FRIEND_ALL:
    case R::PVP_FRIEND_ALL:
    case R::FRIEND_ALL_INVOLVE_DEAD:
    case R::FRIEND_HAND_ALL: return battleText(100);
    case R::ENEMY_ALL:
    case R::TEAMBATTLE_ENEMY_ALL:
    case R::PVP_ENEMY_ALL:
    case R::ENEMY_ALL_INVOLVE_DEAD: return battleText(101);
    default: {
      const int32_t value = toInt(role_target);
      return value >= 18 && value <= 25 ? getTargetName(target_member) : std::string();
    }
  }
}

// The skill being staged.

void Base::SkillDirection::clear() { *this = {}; }

void Base::SkillDirection::initialize(Member member, Member tgt_member, int32_t skill_id,
                                      int32_t role_id, SKILL_TARGET skill_tgt, bool passive,
                                      bool burst, bool card_buff) {
  const auto battle = params();
  Dbg::Log(fmt::format("SkillDirection turn={} skill={} role={} member={} target={}",
                       battle ? battle->turn : 0, skill_id, role_id, toInt(member),
                       toInt(tgt_member)));
  clear();
  member_type = member;
  tgt_member_type = tgt_member;
  if (const auto skills = SkillDataContainer::getInstance()) {
    if (BattleDefs::isEnemyMember(member) && !BattleDefs::isPvPMode()) {
      skill_csvdata = skills->getEnemySkillCsvData(skill_id);
      role_csvdata = skills->getEnemySkillRoleCsvData(role_id);
    } else {
      skill_csvdata = skills->getPlayerSkillCsvData(skill_id);
      role_csvdata = skills->getPlayerSkillRoleCsvData(role_id);
    }
  }
  tgt = skill_tgt;
  is_passive = passive;
  is_burst = burst;
  is_card_buff = card_buff;
}

void Base::SkillDirection::addTarget(Cmd res_cmd, int32_t role_idx, Member member) {
  auto found = std::ranges::find_if(target_list, [&](const Target& target) {
    return target.res_cmd == res_cmd && target.role_idx == role_idx;
  });
  if (found == target_list.end()) {
    found = target_list.insert(target_list.end(), Target{res_cmd, role_idx, 0, {}});
  }
  ++found->cnt;
  const int32_t index = toInt(member);
  if (index >= 0 && index < std::ssize(found->member_cnt)) ++found->member_cnt[index];
}

const Base::SkillDirection::Target* Base::SkillDirection::getTarget(Cmd res_cmd,
                                                                    int32_t role_idx) const {
  const auto found = std::ranges::find_if(target_list, [&](const Target& target) {
    return target.res_cmd == res_cmd && target.role_idx == role_idx;
  });
  return found == target_list.end() ? nullptr : &*found;
}

const SkillRoleCsvData::ROLE* Base::SkillDirection::role(int32_t role_idx) const {
  if (!role_csvdata || role_idx < 0 || role_idx >= std::ssize(role_csvdata->roles)) return nullptr;
  const auto& entry = role_csvdata->roles[role_idx];
  return entry ? &*entry : nullptr;
}

bool Base::SkillDirection::isAllTarget(int32_t role_idx) const {
  const SkillRoleCsvData::ROLE* entry = skill_csvdata ? role(role_idx) : nullptr;
  if (!entry) return false;
  using R = SKILL_ROLE_TARGET;
  switch (entry->role_target) {
    case R::FRIEND_ALL:
    case R::ENEMY_ALL:
    case R::TEAMBATTLE_FRIEND_ALL:
    case R::TEAMBATTLE_ENEMY_ALL:
    case R::PVP_FRIEND_ALL:
    case R::PVP_ENEMY_ALL:
    case R::FRIEND_ALL_INVOLVE_DEAD:
    case R::ENEMY_ALL_INVOLVE_DEAD:
    case R::HAND_ALL:
    case R::FRIEND_HAND_ALL: return true;
    case R::SELECT:
    case R::SELECT_TARGET_HAND_ALL:
      switch (skill_csvdata->target) {
        case SKILL_TARGET::USER_ALL:
        case SKILL_TARGET::ENEMY_ALL:
        case SKILL_TARGET::DEAD_ENEMY_ALL:
        case SKILL_TARGET::ALL:
        case SKILL_TARGET::USER_ALL_INVOLVE_DEAD:
        case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD:
        case SKILL_TARGET::HAND_ALL: return true;
        default: return false;
      }
    default: return false;
  }
}

bool Base::SkillDirection::judgeDispMsg(Cmd res_cmd, int32_t role_idx) const {
  if (!isValid()) return false;
  if (!isAllTarget(role_idx)) return true;
  const Target* target = getTarget(res_cmd, role_idx);
  return target && target->cnt < 2;
}

bool Base::SkillDirection::judgePlayHitFx() const {
  return isValid() && (target_list.size() == 1 || is_play_hit_fx);
}

}  // namespace battle
