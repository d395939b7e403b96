/*
 * Carries out on the battle screen what staging scripts signal and what result commands report. A
 * script holds its commands as numbered variables; a signal names a kind and an index,
 * getScriptorVaribleResultCmd finds the command, and the answer goes back into the same scriptor,
 * with -1 for failure. Child commands run through execResultCmdChild, while grandson commands pass
 * through the valueStagers table to a method that updates data and panels. Card plays, plans and
 * passes move hands_data->play_state along, and m_step decides which of them the battle waits for.
 * SkillDirection keeps the skill being staged and counts its targets, from which it judges
 * messages and hit effects.
 */
#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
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

using staging_values::memberOf;
using staging_values::viewed;

// The burst state that a command carries after its member, whatever its kind: a burst script may
// ask about any command that tells of a burst.
USER_BURST_GAUGE_STATE burstStateOf(const ResultCmd& command) {
  return staging_values::leniently<cmd::USER_BURST_GAUGE_STATE_CHANGE>(command).state;
}

// The panel on which a member's play or plan shows, its row emptied when the play starts one.
Ref<ui::battle::DravelPanelBase> showingPanel(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member) : nullptr;
  // showsNewRow moves play_state on as it answers, and it stands first so that this happens even
  // for a member without a panel. The row has to be emptied before the caller adds its card, or
  // that card would be lost as well.
  if (Base::showsNewRow(member) && panel) panel->resetHand();
  return panel;
}

// Commands whose argument 1 is the index of the role that caused them.
bool carriesRole(Cmd cmd) {
  // The numeric test takes in every command from BUFF_VALUE_UP to CARD_NEED_COST_UP, so an enum
  // value inserted between them is treated as having a role in argument 1.
  const int32_t value = toInt(cmd);
  return cmd == Cmd::DMG || cmd == Cmd::HEAL || cmd == Cmd::BUFF || cmd == Cmd::HP_CUT ||
         cmd == Cmd::DEBUFF_FAILED || cmd == Cmd::BUFF_RELEASE || cmd == Cmd::BUFF_RELEASE_FAILED ||
         cmd == Cmd::SKILL_REVIVE ||
         (value >= toInt(Cmd::BUFF_VALUE_UP) && value <= toInt(Cmd::CARD_NEED_COST_UP)) ||
         cmd == Cmd::HOLD_SET || cmd == Cmd::HOLD_RELEASE || cmd == Cmd::TOKEN_SET;
}

// The child commands that "ExecResultCmd" shows; others are found but change nothing.
bool isExecutable(Cmd cmd) {
  // Two enum ranges count here, HP_CUT to SKILL_REVIVE and BUFF_VALUE_UP to CARD_NEED_COST_UP,
  // both ends included. Renumbering the commands changes what scripts can show.
  const int32_t value = toInt(cmd);
  return cmd == Cmd::DMG || cmd == Cmd::HEAL || cmd == Cmd::BUFF ||
         (value >= toInt(Cmd::HP_CUT) && value <= toInt(Cmd::SKILL_REVIVE)) ||
         cmd == Cmd::PARTS_BREAK || cmd == Cmd::ENEMY_BREAK ||
         cmd == Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE ||
         (value >= toInt(Cmd::BUFF_VALUE_UP) && value <= toInt(Cmd::CARD_NEED_COST_UP)) ||
         cmd == Cmd::USER_BURST_GAUGE_STATE_CHANGE || cmd == Cmd::HOLD_SET ||
         cmd == Cmd::HOLD_RELEASE || cmd == Cmd::CARD_BUFF || cmd == Cmd::TOKEN_SET;
}

// An absent variable and one that is not a number both give nullopt, so callers cannot tell them
// apart. Larger numbers are narrowed to 32 bits.
std::optional<int32_t> numberIn(const Ptr<ScriptorVariableBase>& value) {
  const ScriptorVariableNumber* number = value ? value->asNumber() : nullptr;
  if (!number) return std::nullopt;
  return static_cast<int32_t>(number->getLong());
}

// For values that a request cannot do without: the callers take nullopt as a failed request.
std::optional<int32_t> intValue(ScriptorBase& scriptor, std::string_view name) {
  return numberIn(scriptor.getValue(name));
}

// One that a script sets only where it differs from the usual.
std::optional<int32_t> optionalInt(ScriptorBase& scriptor, std::string_view name) {
  return numberIn(scriptor.findValue(name));
}

void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

// The kinds of an HP command that fells a member, and that brings a commander back with a
// continue.
constexpr int32_t kHpDown = 1;
constexpr int32_t kHpContinueRevive = 3;

// A fallen commander says its last word. A summons speaks with the voice of the card that called
// it; a commander only on the flat field, where no model of its own cries out.
void voiceDown(const MemberData& data) {
  if (!data.dravel) return;
  const MemberData::Dravel& dravel = *data.dravel;
  const DRAVEL_TYPE type = dravel.user_data.dravel_type;
  const auto battles = BattleMgr::getInstance();
  // Without a battle manager the mode counts as an ordinary one.
  const bool alchemist = battles && battles->_battle_mode() == BATTLE5_MODE::ALCHEMIST;
  // In the alchemist mode every type but ALCHEMIST counts as summoned; in other modes only NULL_
  // does. So the same commander type speaks with a card's voice in the first and with its own in
  // the others.
  const bool summoned = alchemist ? type != DRAVEL_TYPE::ALCHEMIST : type == DRAVEL_TYPE::NULL_;
  if (summoned) {
    const auto battle = BattleParamMgr::getInstance();
    const auto caller = battle ? battle->getMemberData(DRAVEL_TYPE::ALCHEMIST) : nullptr;
    // The calling card is sought in the alchemist's deck in both modes. Without that deck, or
    // without the fallen member's summons row, nothing is heard.
    if (!caller || !caller->dravel || !caller->dravel->deck_data || !dravel.summons_csvdata) return;
    const auto card =
        caller->dravel->deck_data->getCardBattleDataFromSummonsID(dravel.summons_csvdata->id);
    const int32_t voice =
        card && card->csvdata ? card->csvdata->GetVoiceID(CardCsvData::VOICE_TYPE::SUMMON_DOWN) : 0;
    // 0 means that no card was found or that the card has no such voice.
    if (voice != 0) Sound::onShotVoice(voice, 1.0f);
    return;
  }
  const auto directions = BattleDirectionMgr::getInstance();
  // If there is no direction manager the test does not hold the voice back, and it plays.
  if (directions && !directions->_is_2d()) return;
  // During a burst the voice follows the buddy's costume, provided that the buddy has a model row;
  // otherwise the commander's own costume decides.
  const int32_t costume = dravel.isBurst() && dravel.buddymodel_csvdata
                              ? dravel.buddymodel_csvdata->costumeId
                              : dravel.user_data.costume_id;
  Sound::onShotDravelVoice("LOSE", type, costume, 1.0f);
}

}  // namespace

// Signals.

Ptr<ScriptorVariableResultCmd> Base::getScriptorVaribleResultCmd(
    int32_t& val_idx, ScriptorBase& scriptor, BATTLE5_RESULT_CMD target_resultcmd,
    int32_t target_idx, int32_t target_role_idx) {
  // Finds the target_idx-th command of a kind, counted from 0, and puts its place among all the
  // script's commands in val_idx. With DMG role 0, BUFF, DMG role 1, DMG role 0 and a request for
  // DMG index 1, role 0 gives val_idx 3, while role -1 gives 2.
  val_idx = -1;
  if (!BattleDefs::isResultCmdGroupChild(target_resultcmd) &&
      !BattleDefs::isResultCmdGroupGrandson(target_resultcmd)) {
    return nullptr;
  }
  int32_t matches = 0;
  for (int32_t i = 0;; ++i) {
    Ptr<ScriptorVariableResultCmd> value = scriptor.findValue<ScriptorVariableResultCmd>(
        formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, i));
    // The walk ends at the first missing number, so the script's commands have to be numbered from
    // 0 without a gap; those after a gap would not be found.
    if (!value) return nullptr;
    const ResultCmd* command = value->getResultCmd();
    if (!command || command->cmd != target_resultcmd) continue;
    // The role narrows the search only for kinds that carry one, and -1 accepts any role. For
    // other kinds a given role is ignored.
    if (carriesRole(target_resultcmd) && target_role_idx != -1 &&
        staging_values::roleIndexOf(*command) != target_role_idx) {
      continue;
    }
    // matches is raised for each fitting command, also for those passed over, which is what makes
    // target_idx count fitting commands and not variables.
    if (matches++ != target_idx) continue;
    val_idx = i;
    return value;
  }
}

// Tells a script where the target of one of its commands stands on screen. Nothing is executed:
// the answer is the command's index and the position values that the target's panel supplies.
void Base::notifySignalGetResultCmdTarget(ScriptorBase& scriptor) {
  // Failure overwrites the requested index with -1 too. A script that asks again has to set it
  // anew, as a negative index is refused below.
  const auto fail = [&] {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, -1);
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
  };
  const std::optional<int32_t> target_idx = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  const auto name = scriptor.getValue(DIRECT_TARGET_RESULTCMD_VALUE_NAME);
  if (!target_idx || *target_idx < 0 || !name) return fail();
  const Cmd target = enumFromName<Cmd>(name->getString()).value_or(Cmd::ERR);
  // Grandson kinds are refused here, although the search itself would accept them.
  if (!BattleDefs::isResultCmdGroupChild(target)) return fail();
  int32_t val_idx = -1;
  const Ptr<ScriptorVariableResultCmd> value = getScriptorVaribleResultCmd(
      val_idx, scriptor, target, *target_idx,
      optionalInt(scriptor, DIRECT_TARGET_ROLE_IDX_VALUE_NAME).value_or(-1));
  const ResultCmd* command = value ? value->getResultCmd() : nullptr;
  if (!command) return fail();
  const Member member = memberOf(*command);
  // Only the player's own strengthened card is looked for: a team-mate's panel shows its values.
  const auto card = target == Cmd::CARD_BUFF && BattleDefs::isPlayerMemberType(member)
                        ? command->as<cmd::CARD_BUFF>().card_type
                        : BATTLE5_CARD_TYPE::NONE;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel =
      panels && BattleDefs::isUserMember(member) ? panels->getDravelPanel(member) : nullptr;
  if (panel) {
    setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
    setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(card));
    setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, 0);
    // With no card to look for, the panel fills in its own place and the work is done.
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
      if (place->icon()) icon = place->icon()->object();
    }
    setInt(scriptor, DIRECT_MEMBER_TYPE_VALUE_NAME, toInt(member));
    // The icon can be empty, when the card is neither in the hand nor on the panel. The script
    // then gets a variable without an object instead of none.
    scriptor.setValue(DIRECT_CARD_ICON_VALUE_NAME,
                      makePtr<ScriptorVariableSceneObject>(icon, false));
    return;
  }
  const auto enemies = ui::battle::EnemySet::getInstance();
  const auto enemy = enemies && BattleDefs::isEnemyMember(member)
                         ? enemies->getEnemyForMemberType(member)
                         : nullptr;
  // The command was found, but its member has no panel on either side, so the request counts as
  // failed.
  if (!enemy) return fail();
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, val_idx);
  setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, 0);
  enemy->setScriptorCommonValue(&scriptor);
}

void Base::failExecResultCmd(ScriptorBase& scriptor) {
  setInt(scriptor, DIRECT_RESULTCMD_IDX_VALUE_NAME, -1);
  setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
}

// Reads the request that a script left in its variables. target keeps the kind asked for even when
// no command fits; it stays ERR when the index or the name is missing, the index is negative or
// the name is unknown.
Ptr<ScriptorVariableResultCmd> Base::findExecResultCmd(ScriptorBase& scriptor, Cmd& target,
                                                       int32_t& val_idx) {
  target = Cmd::ERR;
  val_idx = -1;
  const std::optional<int32_t> target_idx = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  const auto name = scriptor.getValue(DIRECT_TARGET_RESULTCMD_VALUE_NAME);
  if (!target_idx || *target_idx < 0 || !name) return nullptr;
  target = enumFromName<Cmd>(name->getString()).value_or(Cmd::ERR);
  const Ptr<ScriptorVariableResultCmd> value = getScriptorVaribleResultCmd(
      val_idx, scriptor, target, *target_idx,
      optionalInt(scriptor, DIRECT_TARGET_ROLE_IDX_VALUE_NAME).value_or(-1));
  return value && value->getResultCmd() ? value : nullptr;
}

void Base::notifySignalExecResultCmd(ScriptorBase& scriptor) {
  Cmd target = Cmd::ERR;
  int32_t val_idx = -1;
  const Ptr<ScriptorVariableResultCmd> value = findExecResultCmd(scriptor, target, val_idx);
  if (!value) return failExecResultCmd(scriptor);
  // The command and its children are copied, so the run below does not depend on the script's
  // variable staying as it is.
  const ResultCmd command = *value->getResultCmd();
  const std::vector<ResultCmd> children = value->getResultCmdChild();
  if (BattleDefs::isResultCmdGroupChild(target)) {
    if (isExecutable(target)) execResultCmdChild(&scriptor, command, children);
  } else {
    // There is no parent here. A BUFF_EFFECT_COUNT run this way therefore cannot reach the damage
    // it belongs to, unlike one run through notifySignalExecResultCmdGrandson.
    execResultCmdGrandson(&scriptor, nullptr, command);
  }
  // Also reported for a child kind that isExecutable turns down: the script learns that the
  // command exists, though nothing was shown.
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
  const Ptr<ScriptorVariableResultCmd> value =
      getScriptorVaribleResultCmd(val_idx, scriptor, target, *target_idx, -1);
  const ResultCmd* found = value ? value->getResultCmd() : nullptr;
  const auto battle = params();
  const auto data = found && battle ? battle->getMemberData(memberOf(*found)) : nullptr;
  dravel = data ? data->dravel : nullptr;
  // val_idx can already hold a valid place when this gives null, because the member had no
  // commander. Callers have to go by the pointer and not by val_idx.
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
  // The leader is the deck's first buddy slot, and the subs the four after it.
  const auto buddyId = [&](int32_t slot) {
    const auto buddy =
        dravel.deck_data
            ? dravel.deck_data->getBuddyBattleData(BattleDefs::cnvIndex2BuddyType(slot))
            : nullptr;
    return buddy ? buddy->data.buddyid : 0;
  };
  setInt(scriptor, DIRECT_BURST_DECK_LEADER_ID_VALUE_NAME, buddyId(0));
  // Slots 1 to 4 become burst_deck_sub_id1 to burst_deck_sub_id4. An empty slot is written as 0,
  // so all four names are set on each call.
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
    // The costume follows the state that the command brings: BURST gives the buddy's costume, any
    // other state gives back the commander's own. If the burst changes no model, both the flag and
    // the costume are 0.
    const bool bursts = burstStateOf(*found) == USER_BURST_GAUGE_STATE::BURST;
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
  // The script reads 1 only if the display exists and its call answered true.
  setInt(scriptor, DIRECT_COST_HEAL_VALUE_NAME, cost && cost->playCostHeal() ? 1 : 0);
}

void Base::notifySignalCostAdd(ScriptorBase& scriptor) {
  const auto cost = ui::battle::CostSet::getInstance();
  setInt(scriptor, DIRECT_COST_ADD_VALUE_NAME, cost && cost->playCostAdd() ? 1 : 0);
}

void Base::notifySignalEnemyEntry(ScriptorBase& scriptor) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  const Ref<ui::battle::Enemy> target = enemies ? enemies->getEntryTarget() : nullptr;
  // Stands before the test for a target, so the chat, speed and auto controls come in even when no
  // enemy is left to enter.
  fastInOutUI(true);
  if (!target) return setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
  target->directEntry();
  const auto& list = enemies->_enemy_list();
  // The answer is the enemy's place in _enemy_list, the numbering that notifySignalEnemyCharge
  // reads back.
  setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, std::ranges::find(list, target) - list.begin());
}

void Base::notifySignalFastEnemyEntry(ScriptorBase& scriptor) { notifySignalEnemyEntry(scriptor); }

void Base::fastInOutUI(bool is_in) {
  if (!m_extend_direction) return;
  m_extend_direction->inoutChatUI(is_in);
  m_extend_direction->inoutSpeedUI(is_in);
  m_extend_direction->inoutAutoUI(is_in);
}

void Base::notifySignalEnemyCharge(ScriptorBase& scriptor) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  const std::optional<int32_t> index = intValue(scriptor, DIRECT_TARGET_IDX_VALUE_NAME);
  // Without an enemy set an empty list takes its place, so that case falls under the same range
  // test as an index past the end. The const reference keeps the temporary list alive to the end
  // of the function.
  const auto& list = enemies ? enemies->_enemy_list() : std::vector<Ref<ui::battle::Enemy>>{};
  if (!index || *index < 0 || *index >= std::ssize(list) || !list[*index]) {
    setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, -1);
    // An index past the last enemy is how the round of charges finishes; both flags are set so
    // that neither its setup nor its end is waited for.
    _charge_setup = _charge_end = true;
    return;
  }
  // When directCharge answers true the script gets -1; otherwise it gets the next index to ask
  // about. With three enemies, index 2 answers 3, and a request with 3 then ends the round above.
  setInt(scriptor, DIRECT_TARGET_IDX_VALUE_NAME, list[*index]->directCharge() ? -1 : *index + 1);
}

// Activates an enemy and its gauge and gives back the gauge's animation, stopped, for the caller
// to start as it needs. The result is empty when there is no gauge or no animation on it.
Ref<Animation> Base::showEnemyWithHp(ui::battle::Enemy& enemy) {
  enemy.object()->setActive(true);
  const auto hpset = enemy._hpset();
  if (!hpset) return {};
  hpset->object()->setActive(true);
  const Ref<Animation> anim = hpset->getComponent<Animation>();
  if (anim) anim->stop();
  return anim;
}

void Base::notifySignalShowEnemyUI(ScriptorBase&) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  if (!enemies) return;
  for (const Ref<ui::battle::Enemy>& enemy : enemies->_enemy_list()) {
    // Fallen enemies are passed over, so they are not activated again with the rest.
    if (!enemy || !enemy->_is_live()) continue;
    const Ref<Animation> anim = showEnemyWithHp(*enemy);
    if (!anim) continue;
    if (!enemy->_is_parent()) {
      anim->play();
    } else {
      // Only a parent chooses a clip by name, the boss gauge having its own; other enemies play
      // without naming one.
      anim->play(enemy->_is_boss() ? ENHPL_IN00_ANIM_NAME : ENHP_IN00_ANIM_NAME);
    }
  }
}

namespace {

// How rare a drawn card looks as it arrives: 0 for the commonest, 3 for the rarest.
int32_t rarityRank(RARITY rarity) {
  // QUORVEXRARE and EXRARE share rank 3. A rarity not listed, even one outside the enum, gives 0.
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
  // Set first, so that each early return below leaves -1 as the answer for nothing drawn.
  setInt(scriptor, DIRECT_HAND_IDX_VALUE_NAME, -1);
  const auto hands = HandSlotSet::getInstance();
  const Ref<ui::battle::HandSlot> slot = hands ? hands->getHandSlotFromDrawTarget() : nullptr;
  if (!slot) return;
  // The draw mark goes before the script is loaded. If the load fails, the slot is already set and
  // unmarked, and the script still reads -1.
  slot->set_is_draw_turn(false);
  slot->set(hands->_display() == HandSlotSet::DISPLAY::SUMMONS);
  Ptr<BattleScriptor> draw;
  loadScriptor(draw, DIRECT_DRAW_FILE_PATH);
  if (!draw) return;
  // The rank stays 0 when any step from the player to the card's row is missing, so the card
  // arrives like the commonest one.
  int32_t rank = 0;
  const auto battle = params();
  const auto self = battle ? battle->getPlayerMemberData() : nullptr;
  if (self && self->dravel && self->dravel->hands_data && self->dravel->deck_data) {
    const auto data = self->dravel->hands_data->getHandSlot(slot->handslot_index());
    const auto card =
        data ? self->dravel->deck_data->getCardBattleData(data->hand.card_type) : nullptr;
    if (card && card->csvdata) rank = rarityRank(RARITY(card->csvdata->rarity));
  }
  const Ref<ui::battle::Hand> hand = slot->hand();
  // The hand object is hidden before the draw script starts, and the script receives that same
  // object to work with.
  if (hand) hand->object()->setActive(false);
  draw->setValue(DIRECT_HAND_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(
                                             hand ? hand->object() : Ref<SceneObject>(), false));
  setInt(*draw, DIRECT_HAND_IDX_VALUE_NAME, slot->index());
  setInt(*draw, DIRECT_CARD_RARITYRANK_VALUE_NAME, rank);
  // Started by itself and not through startDirect, so the draw runs beside the managing script and
  // does not become the action that is waited for.
  draw->start();
  setInt(scriptor, DIRECT_HAND_IDX_VALUE_NAME, slot->index());
}

void Base::notifySignalApplyBuff(ScriptorBase& scriptor) {
  const auto value =
      scriptor.getValue<ScriptorVariableResultCmd>(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0));
  const ResultCmd* command = value ? value->getResultCmd() : nullptr;
  if (!command) return;
  // Only these three kinds are applied. If the script's first command is another kind, nothing
  // changes and no answer is written.
  if (command->cmd == Cmd::BUFF || command->cmd == Cmd::BUFF_RELEASE ||
      command->cmd == Cmd::PASSIVE_BUFF) {
    applyBuff(nullptr, *command, value->getResultCmdChild());
  }
}

// A skill's effects.

void Base::execResultCmdChild(ScriptorBase* scriptor, const ResultCmdGroup& res_cmd_grp) {
  // Accepts a group in two shapes: a command followed by its own grandsons, or a whole group under
  // a group command. An empty group does nothing.
  const ResultCmd* front = res_cmd_grp.front();
  if (!front) return;
  // The front is not a group command, so it is the command to run and all that follows it are its
  // grandsons. Skipping one element is valid because the front exists.
  if (!BattleDefs::isResultCmdGroup(front->cmd)) {
    const std::vector<ResultCmd> rest(res_cmd_grp.res_cmd_list.begin() + 1,
                                      res_cmd_grp.res_cmd_list.end());
    return execResultCmdChild(scriptor, *front, rest);
  }
  for (const ResultCmdGroup& part : res_cmd_grp.split(1)) {
    const ResultCmd* head = part.front();
    if (!head) continue;
    if (BattleDefs::isResultCmdGroupChild(head->cmd)) {
      // The part begins with a child, so this call takes the branch above and does not split
      // again.
      execResultCmdChild(scriptor, part);
    } else if (BattleDefs::isResultCmdGroupGrandson(head->cmd)) {
      // Grandsons that stand directly under the group have no parent to pass on, and the whole
      // part, its head included, is run.
      execResultCmdGrandson(
          nullptr, nullptr,
          std::vector<ResultCmd>(part.res_cmd_list.begin(), part.res_cmd_list.end()));
    }
  }
}

void Base::execEachResultCmdChild(const ResultCmdGroup& group) {
  for (const ResultCmdGroup& part : group.split(1)) execResultCmdChild(nullptr, part);
}

void Base::notifySignalExecResultCmdGrandson(ScriptorBase& scriptor) {
  const auto value =
      scriptor.findValue<ScriptorVariableResultCmd>(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0));
  // The first variable's command is handed on as the parent of its children. showBuffCount needs
  // it to tell how much damage a barrier met.
  const ResultCmd* command = value ? value->getResultCmd() : nullptr;
  if (command) execResultCmdGrandson(&scriptor, command, value->getResultCmdChild());
}

void Base::execResultCmdGrandson(ScriptorBase* scriptor, const ResultCmd* res_cmd_parent,
                                 const std::vector<ResultCmd>& res_cmd_list) {
  for (const ResultCmd& command : res_cmd_list)
    execResultCmdGrandson(scriptor, res_cmd_parent, command);
}

// The table is built once, on first use, from the methods listed. A new show method takes effect
// only when it is added to this list.
const Base::ValueStagers& Base::valueStagers() {
  static const ValueStagers table =
      ValueStagers::of<&Base::showHp, &Base::showBaseParams, &Base::showBattleParams,
                       &Base::showBuffLost, &Base::showBuffCount, &Base::showHoldLost,
                       &Base::showCardUpdate, &Base::showSphereUpdate, &Base::showCardState,
                       &Base::showRewrite, &Base::showCardPower, &Base::showSpherePower,
                       &Base::showBurstGauge, &Base::showTranceGauge, &Base::showOverHeat,
                       &Base::showTranceState, &Base::showEnemyDebuff, &Base::showAttrDefence>();
  return table;
}

void Base::execResultCmdGrandson(ScriptorBase*, const ResultCmd* res_cmd_parent,
                                 const ResultCmd& res_cmd) {
  const ValueStaging staging{.parent = res_cmd_parent, .command = res_cmd};
  // A command kind without a row is passed over silently, so a list may hold kinds that change
  // nothing on screen.
  if (const ValueStagers::Row stager = valueStagers().find(res_cmd.cmd)) {
    stager(*this, res_cmd, staging);
  }
}

namespace {

// Given to setBuff and setBuffCount for commands that bring no parameters of their own.
constexpr BuffData::Params kNoParams{-1, -1, -1, -1};

Ref<ui::battle::DravelPanelBase> panelOf(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  return panels && BattleDefs::isUserMember(member) ? panels->getDravelPanel(member) : nullptr;
}

Ref<ui::battle::Enemy> enemyOf(Member member) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies && BattleDefs::isEnemyMember(member) ? enemies->getEnemyForMemberType(member)
                                                      : nullptr;
}

// The panel of an opposing commander, in a battle between players.
Ref<ui::battle::EnemyDravel> rivalOf(Member member) {
  const auto enemy = enemyOf(member);
  return enemy ? enemy.as<ui::battle::EnemyDravel>() : nullptr;
}

// What a held card's or sphere's power update says.
struct HeldPower {
  // The two callers of showPower set either card or slot, and the other stays NONE.
  BATTLE5_CARD_TYPE card = BATTLE5_CARD_TYPE::NONE;
  BATTLE5_SPHR_SLOT slot = BATTLE5_SPHR_SLOT::NONE;
  int32_t power = 0;
  // Its presence, not its value, tells showPower that this is a card: a boost of false still takes
  // the card's path.
  std::optional<bool> boost;   // a card's alone
  std::vector<int64_t> flags;  // a sphere's alone, in the hand update's places
  int32_t append_index = 0;
};

Ptr<MemberData> dataOf(Member member) {
  const auto battle = params();
  return battle ? battle->getMemberData(member) : nullptr;
}

// The hand shows a card's or sphere's new state, and so does its commander's panel.
void showUpdated(Member member, BATTLE5_CARD_TYPE card, BATTLE5_SPHR_SLOT slot) {
  const auto data = dataOf(member);
  if (!data || !data->dravel) return;
  if (BattleDefs::isPlayerMemberType(member)) {
    // The hand on screen belongs to the player alone; other members show the change on their
    // panels.
    if (const auto hands = ui::battle::HandSlotSet::getInstance())
      hands->updateHandSlot(card, slot);
  }
  if (const auto panel = panelOf(member)) panel->updateCard(card, slot);
  if (const auto rival = rivalOf(member)) rival->updateCard(card, slot);
}

// The power of a held card or sphere as it stands now.
void showPower(Member member, const HeldPower& held) {
  const auto data = dataOf(member);
  if (!data || !data->dravel) return;
  HandsData& hands = *data->dravel->hands_data;
  if (held.boost) {
    hands.setHandUpdate2(*held.boost, held.card, held.slot);
  } else {
    hands.setHandUpdate(held.flags, held.card, held.slot);
  }
  hands.setHandPower(held.power, held.card, held.slot);
  // A commander without a field has no holds: its hand takes the power all the same.
  const Ptr<TerritoryData>& field = data->dravel->territory_data;
  if (field) field->setHoldPower(held.power, held.card, held.slot, held.append_index);
  // The opposing panel is refreshed before the test for a card that stays held, so that test holds
  // back only the panel on the player's side.
  if (const auto rival = rivalOf(member)) rival->updateCard2(held.card, held.slot);
  // A card that stays held keeps the power it was played with on its commander's panel.
  if (field && field->isExistHoldRemaind(held.card, held.slot, held.append_index)) return;
  if (const auto panel = panelOf(member)) panel->updateCard2(held.card, held.slot);
}

}  // namespace

void Base::showHp(const cmd::HP& hp, const ValueStaging&) {
  const Member member = viewed(hp.member);
  if (const auto panel = panelOf(member)) {
    // Read before setHP, which can change it. directContinueRevive needs the state from before and
    // after the new hit points.
    const bool was_live = panel->_is_live();
    panel->setHP(hp.hp, hp.hp_max);
    // A commander that a continue brings back is staged, and the action waits for it.
    if (hp.kind == kHpContinueRevive) {
      startDirect(panel->directContinueRevive(was_live, panel->_is_live()));
    }
    const auto data = dataOf(member);
    // The kind alone is not enough: a kHpDown command that leaves 5 hit points is silent.
    if (hp.kind == kHpDown && hp.hp <= 0 && data) voiceDown(*data);
  } else if (const auto enemy = enemyOf(member)) {
    if (hp.kind == kHpDown) {
      // An enemy's fall goes through setDamage with a damage of 0 and the remaining hit points;
      // other kinds simply set the gauge.
      enemy->setDamage(0, hp.hp, ATTR::NULL_, 0, 0);
    } else {
      enemy->setHP(hp.hp, hp.hp_max);
    }
  }
}

// The parameters before the battle changes them; the hit points start full.
void Base::showBaseParams(const cmd::BASE_PARAM& base, const ValueStaging&) {
  const Member member = viewed(base.member);
  if (const auto panel = panelOf(member)) {
    panel->setParam(base.hp_max, base.hp_max, base.atkp, base.intp, base.mndp, base.def, base.mdef,
                    base.limit_atkp, base.limit_intp, base.limit_mndp);
  } else if (const auto enemy = enemyOf(member)) {
    // Of all the parameters an enemy shows only its hit points here.
    enemy->setHP(base.hp_max, base.hp_max);
  }
}

void Base::showBattleParams(const cmd::BATTLE_PARAM& param, const ValueStaging&) {
  const Member member = viewed(param.member);
  if (const auto panel = panelOf(member)) {
    panel->setBattleParam(param.hp, param.hp_max, param.atkp, param.intp, param.mndp, param.def,
                          param.mdef, param.limit_atkp, param.limit_intp, param.limit_mndp);
  } else if (const auto enemy = enemyOf(member)) {
    enemy->setHP(param.hp, param.hp_max);
  }
}

void Base::showBuffLost(const cmd::BUFF_LOST& lost, const ValueStaging&) {
  const Member member = viewed(lost.member);
  if (const auto panel = panelOf(member)) {
    panel->setBuff(lost.bufflist, lost.buff, lost.param_flags, lost.attr_flags, &kNoParams, false);
  }
  if (const auto enemy = enemyOf(member)) {
    enemy->setBuff(lost.bufflist, lost.buff, lost.param_flags, lost.attr_flags, &kNoParams, false);
  }
}

void Base::showBuffCount(const cmd::BUFF_EFFECT_COUNT& count, const ValueStaging& staging) {
  const Member member = viewed(count.member);
  // Counted under role 0, as the command names no role. This adds to the target_list that
  // judgePlayHitFx measures, even when the member has no panel.
  m_skilldirection.addTarget(Cmd::BUFF_EFFECT_COUNT, 0, member);
  // Turns the attribute into a single bit: value 3 gives 8. The modulo keeps the shift below 32,
  // beyond which it would be undefined; a value of -1 becomes 31.
  const auto attr = static_cast<int32_t>(1u << (static_cast<uint32_t>(count.attr) % 32));
  const auto list = BATTLE5_BUFFLIST_TYPE::NORMAL;
  Ptr<ScriptorBase> script;
  if (const auto panel = panelOf(member)) {
    panel->setBuffCount(list, count.buff, 0, attr, &kNoParams, count.count);
    script = panel->directBuffEffectCount(count.buff, count.count);
  } else if (const auto enemy = enemyOf(member)) {
    enemy->setBuffCount(list, count.buff, 0, attr, &kNoParams, count.count);
    script = enemy->directBuffEffectCount(count.buff, count.count);
  }
  if (!script) return;
  const ResultCmd* parent = staging.parent;
  // Only the barrier's script shows a number. It is the damage of the parent hit, or 0 when the
  // effect did not come from a DMG command.
  if (count.buff == BATTLE_BUFF::ATTACK_BARRIER) {
    setInt(*script, DIRECT_DAMAGE_VALUE_NAME,
           parent && parent->cmd == Cmd::DMG ? parent->as<cmd::DMG>().damage : 0);
  }
  // The count itself is command 0 and its parent, if there is one, command 1. Without a parent, a
  // search through the script's commands ends after the first.
  script->setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 0),
                   makePtr<ScriptorVariableResultCmd>(&staging.command));
  if (parent) {
    script->setValue(formatText(DIRECT_RESULTCMD_VALUE_NAME_FMT, 1),
                     makePtr<ScriptorVariableResultCmd>(parent));
  }
  // Comes last, since the script must find its values in place when it starts.
  startDirect(script);
}

void Base::showHoldLost(const cmd::HOLD_LOST& lost, const ValueStaging&) {
  const Member member = viewed(lost.member);
  const auto data = dataOf(member);
  if (data && data->dravel && data->dravel->territory_data) {
    // The data drops the hold even if the member has no panel to show it.
    data->dravel->territory_data->removeHold(lost.card_type, lost.sphr_slot, lost.append_index);
  }
  if (const auto panel = panelOf(member)) {
    panel->setHold(lost.card_type, lost.sphr_slot, lost.append_index, false, true);
  }
  if (const auto enemy = enemyOf(member)) {
    enemy->setHold(lost.card_type, lost.sphr_slot, lost.append_index, false, true);
  }
}

void Base::showCardUpdate(const cmd::CARD_UPDATE& update, const ValueStaging&) {
  showUpdated(viewed(update.member), update.card_type, BATTLE5_SPHR_SLOT::NONE);
}

void Base::showSphereUpdate(const cmd::SPHR_UPDATE& update, const ValueStaging&) {
  showUpdated(viewed(update.member), BATTLE5_CARD_TYPE::NONE, update.sphr_slot);
}

void Base::showCardState(const cmd::CARD_STATE& state, const ValueStaging&) {
  const Member member = viewed(state.member);
  if (BattleDefs::isPlayerMemberType(member)) {
    if (const auto hands = ui::battle::HandSlotSet::getInstance()) {
      hands->updateHandSlot(state.card_type, BATTLE5_SPHR_SLOT::NONE);
    }
  }
  // The card shows its new state wherever the panel shows it as played.
  const auto panel = panelOf(member);
  const auto data = dataOf(member);
  if (!panel || !data || !data->dravel) return;
  for (const HandsData::Slot& slot : data->dravel->hands_data->getDecideHandSlots()) {
    if (slot->hand.card_type != state.card_type) continue;
    // The flags are taken from the hand's data and not from the command, so the data must already
    // hold the new state. There is no break: a card that stands in several decided slots is
    // updated in each.
    panel->setCardState(state.card_type, slot->hand.sphr_slot, slot->state.flags,
                        slot->hand.state.flags);
  }
}

void Base::showRewrite(const cmd::REWRITE& rewrite, const ValueStaging&) {
  const Member member = viewed(rewrite.member);
  const ATTR attr = rewrite.attr;
  if (const auto panel = panelOf(member)) return panel->updateAttr(attr);
  const auto enemies = ui::battle::EnemySet::getInstance();
  if (!enemies || !BattleDefs::isEnemyMember(member)) return;
  // The panel may still be in the making; it shows the attribute once it is there.
  enemies->getNotifyInitialize(bind(this, [member, attr] {
    // The set is looked up anew because this can run later, when the earlier pointer may no longer
    // hold. Member and attribute are captured by value for the same reason.
    const auto set = ui::battle::EnemySet::getInstance();
    if (const auto panel = set ? set->getEnemyForMemberType(member) : nullptr) {
      panel->updateAttr(attr);
    }
  }));
}

void Base::showCardPower(const cmd::CARD_UPDATE2& update, const ValueStaging&) {
  showPower(viewed(update.member), {.card = update.card_type,
                                    .power = update.power,
                                    .boost = update.boost,
                                    .append_index = update.append_index});
}

// The sphere's line holds its power where the hand update reads the awakening, and no flags
// after it: the update is given the line up to the power, so the sphere keeps its flags.
void Base::showSpherePower(const cmd::SPHR_UPDATE2& update, const ValueStaging&) {
  showPower(viewed(update.member), {.slot = update.sphr_slot,
                                    .power = update.power,
                                    .flags = {toInt(update.member), toInt(update.sphr_slot)}});
}

void Base::showBurstGauge(const cmd::USER_BURST_GAUGE_REACTION& reaction, const ValueStaging&) {
  const Member member = viewed(reaction.member);
  if (const auto panel = panelOf(member)) panel->setBurstGauge(reaction.gauge, true);
  if (const auto rival = rivalOf(member)) rival->setBurstGauge(reaction.gauge, true);
}

void Base::showTranceGauge(const cmd::ENEMY_TRANCE_GAUGE_REACTION& reaction, const ValueStaging&) {
  // reactionTrance takes the gauge change and the over-heat turns together. This command fills the
  // first and showOverHeat the second, each leaving the other at 0.
  if (const auto enemy = enemyOf(viewed(reaction.member)))
    enemy->reactionTrance(reaction.trance, 0);
}

void Base::showOverHeat(const cmd::ENEMY_OVER_HEAT_REMAINDER& remainder, const ValueStaging&) {
  if (const auto enemy = enemyOf(viewed(remainder.member))) {
    enemy->reactionTrance(0, remainder.overheat_turns);
  }
}

void Base::showTranceState(const cmd::ENEMY_TRANCE_GAUGE_STATE& state, const ValueStaging&) {
  const auto enemy = enemyOf(viewed(state.member));
  // An enemy without a gauge has nowhere to show the state, so the command is dropped.
  if (!enemy || !enemy->_hpset()) return;
  enemy->_hpset()->setTrance(state.state, state.trance, state.trance_max, state.overheat_turns);
}

void Base::showEnemyDebuff(const cmd::ENEMY_DEBUFF& debuff, const ValueStaging&) {
  const Member member = viewed(debuff.member);
  const auto data = dataOf(member);
  if (data && data->enemy) {
    data->enemy->debuff_atkp = debuff.atkp;
    data->enemy->debuff_atkp_max = debuff.atkp_max;
    data->enemy->debuff_intp = debuff.intp;
    data->enemy->debuff_intp_max = debuff.intp_max;
  }
  // SetDebuffValue takes no arguments, so the four values have to be stored in the member's data
  // before this call.
  if (const auto enemy = enemyOf(member)) enemy->SetDebuffValue();
}

void Base::showAttrDefence(const cmd::BUFF_ATTR_DEF_FIXED& fixed, const ValueStaging&) {
  const Member member = viewed(fixed.member);
  if (const auto data = dataOf(member)) {
    data->battle_param.attr_def_fire = fixed.fire;
    data->battle_param.attr_def_ice = fixed.ice;
    data->battle_param.attr_def_wind = fixed.wind;
    data->battle_param.attr_def_light = fixed.light;
    data->battle_param.attr_def_dark = fixed.dark;
  }
  // These refreshes take no values either: the five attribute defences must be in battle_param
  // first.
  if (const auto panel = panelOf(member)) panel->SetAttrBuff();
  if (const auto enemy = enemyOf(member)) enemy->SetDebuffValue();
}

// Card plays.

void Base::popActionDirectCardPlay(Member member, BATTLE5_CARD_TYPE card,
                                   BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                   int32_t state_flags, Ptr<ScriptorBase>& scriptor) {
  // A recorded play leaves scriptor as the caller passed it, so there is no action to wait for.
  if (isRecordedFirstPlay(member)) return;
  // scriptor is replaced only by an action that the battle must wait for. A play that merely
  // appears on the panel leaves it untouched.
  if (auto played =
          playCardOnPanel(member, card, sphr_slot, handslotstate_flags, state_flags, false)) {
    scriptor = std::move(played);
  }
}

Ptr<ScriptorBase> Base::playCardOnPanel(Member member, BATTLE5_CARD_TYPE card,
                                        BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                        int32_t state_flags, bool is_wait) {
  // showingPanel empties the row if this is the first card since the last reset, so it must be
  // asked once per play and before setHand.
  const auto panel = showingPanel(member);
  if (!panel) return nullptr;
  // Every play comes in with its presentation, but only the last play of the input is the action
  // that the battle waits for; the others run on by themselves.
  const Ptr<ScriptorBase> scriptor =
      panel->setHand(card, sphr_slot, handslotstate_flags, state_flags, is_wait, true);
  if (!scriptor) return nullptr;
  // The last play is the one staged when the input is over and no card or sphere play remains in
  // the queue. Of three plays staged then, the first two give null and the third becomes the
  // action.
  const bool is_last = m_step == STEP::USER_PHASE_INPUTEND && !isExistResCmd(Cmd::CARD_PLAY) &&
                       !isExistResCmd(Cmd::SPHR_PLAY);
  // Null does not mean failure here: the card is already on the panel and its presentation runs
  // on.
  if (!is_last) return nullptr;
  if (BattleDefs::isPlayerMemberType(member)) playChosenCards();
  // Its end is the action's: the panel stays in its card play until its hand is reset or passed.
  startDirect(scriptor);
  return scriptor;
}

// The turn's first play that the recorded log made for the player's own commander is not shown:
// the hand is the player's again once the log's plays are all in.
bool Base::isRecordedFirstPlay(Member member) {
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  // All of these must hold: the member is the player, the log is being played, it is the turn's
  // first play, and the command group in front is the one for automatic card plays. Otherwise the
  // play is shown as usual.
  if (!BattleDefs::isPlayerMemberType(member) || !data || !data->dravel ||
      !data->dravel->playlog.isPlayPlayLog() || !data->dravel->playlog.isTurnFirstPlay() ||
      m_rescmdgrp_list.empty() || m_rescmdgrp_list.front().name != "battle5_api_cpu_card_play") {
    return false;
  }
  // While more plays are queued this one is merely skipped. With three recorded plays the first
  // two end here, and the third goes on to free the hand.
  if (isExistResCmd(Cmd::CARD_PLAY) || isExistResCmd(Cmd::SPHR_PLAY)) return true;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (const auto panel = panels ? panels->getDravelPanel(member) : nullptr) {
    panel->setCardPlayedFlag(false);
  }
  // Cleared before updateHandSelect, which takes no argument and so can only go by the stored
  // state.
  data->dravel->hands_data->is_selected = false;
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->updateHandSelect();
  return true;
}

// The first play or plan that the rules report for a member since its last reset starts its row
// of cards anew, as a play replaces a plan.
bool Base::showsNewRow(Member member) {
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  if (!data || !data->dravel) return false;
  // A reference, so that the change below reaches the hand's data.
  HAND_PLAY_STATE& state = data->dravel->hands_data->play_state;
  if (state != HAND_PLAY_STATE::PLAY && state != HAND_PLAY_STATE::PLAN) return false;
  // Moving on to the SHOW state makes the answer true once. The first card of a play turns PLAY
  // into PLAY_SHOW and clears the row; the second finds PLAY_SHOW, gets false and joins the first.
  state = state == HAND_PLAY_STATE::PLAY ? HAND_PLAY_STATE::PLAY_SHOW : HAND_PLAY_STATE::PLAN_SHOW;
  return true;
}

// A commander whose play is planned, not yet made, shows it on its panel; the own commander's plan
// is the hand itself.
void Base::popActionDirectCardPlayPlan(Member member, BATTLE5_CARD_TYPE card,
                                       BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                       int32_t state_flags) {
  if (BattleDefs::isSelfMemberType(member)) return;
  // Shown, not played: the member is still asked for its play.
  if (const auto panel = showingPanel(member)) {
    // No script comes back as it does from setHand, so a plan gives the battle nothing to wait
    // for.
    panel->setPlannedHand(card, sphr_slot, handslotstate_flags, state_flags);
  }
}

// A planned play, of a card or of a sphere, goes to its commander's panel.
void Base::stageCardPlayPlan(Staging& staging) {
  // The group must not be empty: its first command is read without a test.
  const ResultCmd& command = *staging.group.front();
  if (command.cmd == Cmd::SPHR_PLAY_PLAN) {
    const auto plan = command.as<cmd::SPHR_PLAY_PLAN>();
    // A sphere's plan carries no state flags, so both are passed as 0.
    popActionDirectCardPlayPlan(viewed(plan.member), BATTLE5_CARD_TYPE::NONE, plan.sphr_slot, 0, 0);
  } else {
    const auto plan = command.as<cmd::CARD_PLAY_PLAN>();
    popActionDirectCardPlayPlan(viewed(plan.member), plan.card_type, BATTLE5_SPHR_SLOT::NONE,
                                plan.handslot_state_flags, plan.state_flags);
  }
}

void Base::popActionDirectCardPass(Member member, Ptr<ScriptorBase>& scriptor) {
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
    // With PLAY_SHOW, showsNewRow answers false, so the passed row is not cleared again until the
    // state returns to PLAY or PLAN.
    state = HAND_PLAY_STATE::PLAY_SHOW;
  }
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (const auto panel = panels ? panels->getDravelPanel(member) : nullptr) panel->pass();
  // Before the input is over, a pass shows on the panel but starts no action, and scriptor stays
  // as it was.
  if (m_step != STEP::USER_PHASE_INPUTEND) return;
  if (BattleDefs::isPlayerMemberType(member)) playChosenCards();
  // A pass is an action that ends at its first step.
  Ptr<BattleScriptor> pass;
  createDummyScriptor(pass, "card_pass");
  scriptor = pass;
  startDirect(scriptor);
}

// The hand's decided cards play and the others drop back, once the input's last play is staged.
void Base::playChosenCards() {
  if (const auto direction = BattleDirectionMgr::getInstance())
    direction->notifyCardPlayDirection();
}

void Base::notifyCardPlayDirection() {
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->notifyCardPlayDirection();
}

void Base::notifyUpDownHandSlotSet() {
  if (const auto hands = ui::battle::HandSlotSet::getInstance()) hands->notifyUpDownHandSlotSet();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->notifyUpDownHandSlotSet();
  if (m_extend_direction) m_extend_direction->notifyUpDownHandSlotSet();
}

void Base::popActionDirectCardPlayReset(Member member, Ptr<ScriptorBase>& /*scriptor*/) {
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  // PLAN makes showsNewRow answer true for the member's next card, which is how the old row gets
  // emptied. The panel itself is not touched here.
  if (data && data->dravel) data->dravel->hands_data->play_state = HAND_PLAY_STATE::PLAN;
}

void Base::popActionDirectCardDeck(Member member_type, int32_t shuffle, Ptr<ScriptorBase>& scriptor,
                                   bool& is_suspend) {
  if (!BattleDefs::isPlayerMemberType(member_type)) return;
  const auto hands = ui::battle::HandSlotSet::getInstance();
  // With no slot waiting for a card there is nothing to stage, and scriptor and is_suspend keep
  // the caller's values.
  if (!hands || !hands->getHandSlotFromDrawTarget()) return;
  Ptr<BattleScriptor> draw;
  loadScriptor(draw, DIRECT_DRAWMGR_FILE_PATH);
  if (!draw) return;
  // Connected before the script starts, so that its first Draw signal finds a receiver. Each
  // signal brings in one slot through notifySignalDraw.
  draw->AddSignalFunc("Draw", bind(this, &Base::notifySignalDraw));
  setInt(*draw, DIRECT_SHUFFLE_VALUE_NAME, shuffle);
  startDirect(draw);
  scriptor = draw;
  // Set only once the script has been loaded and started; a failed load returns earlier, and the
  // battle is not held up.
  is_suspend = true;
}

// Names.

std::string BattleDirectionNames::targetText(int32_t id) {
  return StrTable::getString(StrTable::BATTLE, 0, id);
}

std::string Base::getTargetName(Member member_type) const {
  // A member of neither side has no name to show and gives an empty text without a look at the
  // battle's data.
  if (!BattleDefs::isUserMember(member_type) && !BattleDefs::isEnemyMember(member_type)) return {};
  const auto battle = params();
  const auto data = battle ? battle->getMemberData(member_type) : nullptr;
  return data ? data->name : std::string();
}

std::string Base::getSkillTargetName(SKILL_TARGET target, Member target_member) const {
  switch (target) {
    case SKILL_TARGET::USER_ALL:
    case SKILL_TARGET::USER_ALL_INVOLVE_DEAD: return targetText(USER_ALL_TEXT);
    case SKILL_TARGET::ENEMY_ALL:
    case SKILL_TARGET::DEAD_ENEMY_ALL:
    case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD: return targetText(ENEMY_ALL_TEXT);
    case SKILL_TARGET::ALL: return targetText(EVERYONE_TEXT);
    // The remaining targets are split by their enum number: below 28 the target member is named,
    // from 28 on the text is empty. New enum values have to respect that border.
    default: return toInt(target) < 28 ? getTargetName(target_member) : std::string();
  }
}

std::string Base::getSkillTargetName(SKILL_TARGET target, SKILL_ROLE_TARGET role_target,
                                     Member member_type, Member target_member) const {
  using R = SKILL_ROLE_TARGET;
  switch (role_target) {
    case R::SELECT:
    case R::TEAMBATTLE_FRIEND_ONE:
    case R::TEAMBATTLE_ENEMY_ONE:
    case R::PVP_FRIEND_ONE:
    case R::PVP_ENEMY_ONE:
    // These roles aim where the skill aims, so the skill's own target decides. SELECT with
    // USER_ALL gives the text for the whole party; with a single target it gives that member's
    // name.
    case R::SELECT_TARGET_HAND_ALL: return getSkillTargetName(target, target_member);
    case R::SELF:
    // The user of the skill is named, not the member that it was aimed at.
    case R::SELF_INVOLVE_DEAD: return getTargetName(member_type);
    case R::FRIEND_ALL:
    case R::TEAMBATTLE_FRIEND_ALL:
    case R::PVP_FRIEND_ALL:
    case R::FRIEND_ALL_INVOLVE_DEAD:
    case R::FRIEND_HAND_ALL: return targetText(USER_ALL_TEXT);
    case R::ENEMY_ALL:
    case R::TEAMBATTLE_ENEMY_ALL:
    case R::PVP_ENEMY_ALL:
    case R::ENEMY_ALL_INVOLVE_DEAD: return targetText(ENEMY_ALL_TEXT);
    default: {
      const int32_t value = toInt(role_target);
      // Roles numbered 18 to 25, both included, name the target member. The others give an empty
      // text.
      return value >= 18 && value <= 25 ? getTargetName(target_member) : std::string();
    }
  }
}

// The skill being staged.

// Every flag is cleared; the battle's members stay as many.
void Base::SkillDirection::clear() {
  // Taken out before the reset, which would otherwise drop the vector and with it the number of
  // members. Five flags come back as five false ones.
  std::vector<bool> voices = std::move(is_play_damage_voices);
  *this = {};
  voices.assign(voices.size(), false);
  is_play_damage_voices = std::move(voices);
}

void Base::SkillDirection::initialize(Member member, Member tgt_member, int32_t skill_id,
                                      int32_t role_id, SKILL_TARGET skill_tgt, bool passive,
                                      bool burst, bool card_buff) {
  const auto battle = params();
  Dbg::LogBattleDirectionInfo(
      fmt::format("SkillDirection turn={} skill={} role={} member={} target={}",
                  battle ? battle->turn : 0, skill_id, role_id, toInt(member), toInt(tgt_member)));
  // Clears what the last skill left, its target counts above all, which would otherwise distort
  // judgeDispMsg and judgePlayHitFx.
  clear();
  member_type = member;
  tgt_member_type = tgt_member;
  if (const auto skills = SkillDataContainer::getInstance()) {
    // In a battle between players an enemy member uses the player tables, since it is a commander
    // as well. The two id ranges are looked up in different tables, so a wrong choice would give
    // another skill's row or none.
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

// Counts one effect on a member under its command kind and role. The count is of effects, not of
// different members: DMG for role 0 on A, A and B gives a cnt of 3, with 2 for A and 1 for B.
void Base::SkillDirection::addTarget(Cmd res_cmd, int32_t role_idx, Member member) {
  auto found = std::ranges::find_if(target_list, [&](const Target& target) {
    return target.res_cmd == res_cmd && target.role_idx == role_idx;
  });
  if (found == target_list.end()) {
    // A new pair starts at 0, and the increment below makes it 1.
    found = target_list.insert(target_list.end(), Target{res_cmd, role_idx, 0, {}});
  }
  ++found->cnt;
  const int32_t index = toInt(member);
  // A member outside the array is still in cnt but has no count of its own, so cnt can exceed the
  // sum of member_cnt.
  if (index >= 0 && index < std::ssize(found->member_cnt)) ++found->member_cnt[index];
}

// Null means that addTarget has not yet counted this pair. The pointer leads into target_list, so
// use it before the next addTarget or clear.
const Base::SkillDirection::Target* Base::SkillDirection::getTarget(Cmd res_cmd,
                                                                    int32_t role_idx) const {
  const auto found = std::ranges::find_if(target_list, [&](const Target& target) {
    return target.res_cmd == res_cmd && target.role_idx == role_idx;
  });
  return found == target_list.end() ? nullptr : &*found;
}

const SkillRoleCsvData::ROLE* Base::SkillDirection::role(int32_t role_idx) const {
  // A missing row, an index out of range and an empty entry all give null, so a role index taken
  // from a command can be passed as it is.
  if (!role_csvdata || role_idx < 0 || role_idx >= std::ssize(role_csvdata->roles)) return nullptr;
  const auto& entry = role_csvdata->roles[role_idx];
  return entry ? &*entry : nullptr;
}

bool Base::SkillDirection::isAllTarget(int32_t role_idx) const {
  // Without the skill's row or the role's entry the answer is false, as for a single target.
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
      // A selecting role reaches everyone only if the skill itself does: SELECT with ENEMY_ALL
      // gives true, SELECT with a single target gives false.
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
  // An effect on a single target shows its message each time.
  if (!isAllTarget(role_idx)) return true;
  const Target* target = getTarget(res_cmd, role_idx);
  // For an effect on all, the message shows with the first count and not after it: a cnt of 1
  // gives true, 2 gives false. addTarget has to be called beforehand, because an uncounted pair
  // gives false.
  return target && target->cnt < 2;
}

bool Base::SkillDirection::judgePlayHitFx() const {
  // The size counts pairs of command kind and role, not members: one DMG role that hits five
  // members is still one entry and plays the effect. With no entries or several, is_play_hit_fx
  // must be set.
  return isValid() && (target_list.size() == 1 || is_play_hit_fx);
}

}  // namespace battle
