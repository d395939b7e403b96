/*
 * Turns battle events on an enemy into running presentation scripts. Damage, HP cuts, heals,
 * revivals and breaks change the panel first and then start a script, so the panel is current even
 * when no script loads. Buff, act and turn events hand their values to a script and leave the
 * panel alone. The trance change works the other way round: its script carries the new values and
 * signals when the gauge should take them. All of them go through startDirect, which loads, fills
 * and starts the script in that order.
 */
#include "battle/hud/enemies/enemy.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "engine/core/text.h"
#include "script/scriptor.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/masterdata/skill_table.h"

// What happens to an enemy, staged on its panel by the battle's presentation scripts.

namespace ui::battle {

namespace {

// Narrows to 32 bits, which suits flags, enumerations and small counts; a bool arrives as 0 or 1.
// HP, damage and heal amounts go through setLong instead, since they may not fit.
void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

void setLong(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableLong>(value));
}

// Whether the script shows its message, and whom it names.
void setMsgValues(ScriptorBase& scriptor, bool is_dispmsg, std::string_view target_name) {
  setInt(scriptor, Enemy::DIRECT_IS_DISPMSG_VALUE_NAME, is_dispmsg);
  scriptor.setValue(Enemy::DIRECT_TARGET_NAME_VALUE_NAME,
                    makePtr<ScriptorVariableString>(std::string(target_name)));
}

// Empty both when the script has no value of that name and when the value is not a number, so a
// caller can tell a missing value from a real 0.
std::optional<int32_t> intValue(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.getValue(name);
  const ScriptorVariableNumber* number = value ? value->asNumber() : nullptr;
  if (!number) return std::nullopt;
  return static_cast<int32_t>(number->getLong());
}

}  // namespace

// The callback runs before this returns, so callers may capture their arguments by reference. It
// is skipped when the name is empty or loading fails, so nothing a caller depends on without a
// script should be done inside it.
Ptr<Scriptor> Enemy::startDirect(std::string_view file_name,
                                 const std::function<void(ScriptorBase&)>& values) {
  Ptr<Scriptor> scriptor;
  if (file_name.empty() || !_loadScriptor(scriptor, file_name)) return nullptr;
  // The common values go in before the caller's own, and both before the start, so that the
  // script's first step already finds them.
  setScriptorCommonValue(scriptor.get());
  if (values) values(*scriptor);
  scriptor->start(false);
  return scriptor;
}

// A member without a parent member type counts as whole; one with a parent is a part.
std::string_view Enemy::breakFileName() const {
  return _is_parent() ? DIRECT_ENEMY_BREAK_FILE_PATH : DIRECT_ENEMY_PART_BREAK_FILE_PATH;
}

// The drop is passed twice: as the raw number, and as the rank that its rarity converts to. The
// number must therefore be a valid RARITY value.
void Enemy::setBreakValues(ScriptorBase& scriptor, int32_t drop, int32_t drop_type,
                           int32_t drop_num) {
  setInt(scriptor, DIRECT_DROP_VALUE_NAME, drop);
  setInt(scriptor, DIRECT_DROP_RANK_VALUE_NAME,
         toInt(CardMgr::convRarity2RarityRank(static_cast<RARITY>(drop))));
  setInt(scriptor, DIRECT_DROP_TYPE_VALUE_NAME, drop_type);
  setInt(scriptor, DIRECT_DROP_NUM_VALUE_NAME, drop_num);
}

// Sets the staged flag, which isStateDirect reads. _is_live asks isState, which looks at the
// separate state_flags.
void Enemy::markBroken() {
  m_status.setStateDirect(STATUS_STATE::BREAK, true);
  // A fallen enemy can no longer be aimed at. A skill used during the input, a burst skill's,
  // fells it while the marks of that input stand: they go with it, not at the next selection.
  setTarget(::battle::TARGET_STATE::OFF);
}

Ptr<Scriptor> Enemy::directBreak(int32_t drop, int32_t drop_type, int32_t drop_num) {
  // Done before loading, so the break counts as staged and the marks go even if there is no script
  // to play.
  markBroken();
  return startDirect(breakFileName(),
                     [&](ScriptorBase& s) { setBreakValues(s, drop, drop_type, drop_num); });
}

// Needs the charge in m_status to be filled beforehand. The role id starts at -1, and an id
// without a role row gives no presentation.
Ptr<Scriptor> Enemy::directCharge() {
  const auto skills = SkillDataContainer::getInstance();
  if (!skills || !skills->getEnemySkillRoleCsvData(m_status.charge.role_id)) return nullptr;
  return startDirect(DIRECT_ENEMY_CHARGE_FILE_PATH, {});
}

Ptr<Scriptor> Enemy::directDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate,
                                  int32_t critical, int32_t cnt, int32_t physics,
                                  ::battle::BATTLE_DMG_TYPE damage_type) {
  // The panel gets the amount and the HP with a neutral attribute, rate and critical; the real
  // ones go to the script below. The HP is taken as given, not worked out from the damage.
  setDamage(damage, hp, ATTR::NULL_, 0, 0);
  return startDirect(DIRECT_ENEMY_DAMAGE_FILE_PATH, [&](ScriptorBase& s) {
    setInt(s, DIRECT_TARGET_COUNT_VALUE_NAME, cnt);
    setLong(s, DIRECT_DAMAGE_VALUE_NAME, damage);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
    setInt(s, DIRECT_ATTR_VALUE_NAME, toInt(attr));
    setInt(s, DIRECT_ATTR_RATE_VALUE_NAME, attr_rate);
    setInt(s, DIRECT_CRITICAL_VALUE_NAME, critical);
    setInt(s, DIRECT_PHYSICS_VALUE_NAME, physics);
    setInt(s, DIRECT_DAMAGE_TYPE_VALUE_NAME, toInt(damage_type));
  });
}

// Like directDamage, but the script is told just the amount and the HP: no attribute, critical or
// damage type.
Ptr<Scriptor> Enemy::directHpCut(int64_t damage, int64_t hp) {
  setDamage(damage, hp, ATTR::NULL_, 0, 0);
  return startDirect(DIRECT_ENEMY_HPCUT_FILE_PATH, [&](ScriptorBase& s) {
    setLong(s, DIRECT_DAMAGE_VALUE_NAME, damage);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
  });
}

Ptr<Scriptor> Enemy::directHeal(int64_t heal, int64_t hp) {
  setHeal(heal, hp);
  return startDirect(DIRECT_ENEMY_HEAL_FILE_PATH, [&](ScriptorBase& s) {
    setLong(s, DIRECT_HEAL_VALUE_NAME, heal);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
  });
}

Ptr<Scriptor> Enemy::directRevive(int64_t heal, int64_t hp) {
  // The object is switched on before its HP is changed and the script starts, as it may have been
  // inactive since the enemy fell.
  if (m_obj) m_obj->setActive(true);
  setHeal(heal, hp);
  return startDirect(DIRECT_ENEMY_REVIVE_FILE_PATH, [&](ScriptorBase& s) {
    setLong(s, DIRECT_HEAL_VALUE_NAME, heal);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
  });
}

// Plays for a failed buff too, with the failure passed as a flag. The panel's own buff copy is not
// touched here; setBuff and updateBuffData are separate calls.
Ptr<Scriptor> Enemy::directBuff(bool is_dispmsg, std::string_view target_name, BATTLE_BUFF buff,
                                BATTLE_BUFF_KIND buff_kind, bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_BUFF_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_BUFF_VALUE_NAME, toInt(buff));
    setInt(s, DIRECT_BUFF_KIND_VALUE_NAME, toInt(buff_kind));
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

Ptr<Scriptor> Enemy::directBuffRelease(bool is_dispmsg, std::string_view target_name,
                                       const std::vector<SKILL_ROLE_KIND_BUFF>* buffs,
                                       const std::vector<SKILL_ROLE_KIND_DEBUFF>* debuffs,
                                       bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_BUFF_RELEASE_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
    // Each released kind gets a numbered name counted from 0: two buffs fill places 0 and 1. A
    // null list counts as empty, and no total is passed to the script.
    for (size_t i = 0; buffs && i < buffs->size(); ++i) {
      setInt(s, formatText(DIRECT_SKILL_ROLL_KIND_BUFF_VALUE_NAME_FMT, static_cast<int32_t>(i)),
             toInt((*buffs)[i]));
    }
    for (size_t i = 0; debuffs && i < debuffs->size(); ++i) {
      setInt(s, formatText(DIRECT_SKILL_ROLL_KIND_DEBUFF_VALUE_NAME_FMT, static_cast<int32_t>(i)),
             toInt((*debuffs)[i]));
    }
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
  });
}

// The script's file name is built from the buff's number, so a buff without a file of its own
// simply gives nullptr.
Ptr<Scriptor> Enemy::directBuffEffectCount(BATTLE_BUFF buff, int32_t rest_count) {
  return startDirect(
      formatText(DIRECT_ENEMY_BUFFEFFECT_COUNT_FILE_PATH_FMT, toInt(buff)),
      [&](ScriptorBase& s) { setInt(s, DIRECT_BUFFEFFECT_REST_COUNT_VALUE_NAME, rest_count); });
}

Ptr<Scriptor> Enemy::directBuffValueUp(bool is_dispmsg, std::string_view target_name,
                                       bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_BUFF_VALUEUP_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

Ptr<Scriptor> Enemy::directAct() { return startDirect(DIRECT_ENEMY_ACT_FILE_PATH, {}); }

// Does not move the gauge itself. The values wait in the script until it raises the signal; if no
// script starts, setTrance is not called from here.
Ptr<Scriptor> Enemy::directTranceStateChange(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance,
                                             int32_t mtrance, int32_t ohturn) {
  return startDirect(DIRECT_ENEMY_TRANCE_STATE_CHANGE_FILE_PATH, [&](ScriptorBase& s) {
    // Registered before the script starts, so a signal raised in its very first step is still
    // caught.
    s.AddSignalFunc("TranceStateChange", bind(this, &Enemy::notifySignalTranceStateChange));
    setInt(s, DIRECT_ENEMY_TRANCE_STATE_VALUE_NAME, toInt(trance_state));
    setInt(s, DIRECT_ENEMY_TRANCE_VALUE_VALUE_NAME, trance);
    setInt(s, DIRECT_ENEMY_TRANCE_MAX_VALUE_NAME, mtrance);
    setInt(s, DIRECT_ENEMY_OVERHEAT_TURN_VALUE_NAME, ohturn);
  });
}

// Reads back the values that directTranceStateChange stored, so both must use the same four names.
void Enemy::notifySignalTranceStateChange(ScriptorBase& scriptor) {
  const auto state = intValue(scriptor, DIRECT_ENEMY_TRANCE_STATE_VALUE_NAME);
  const auto value = intValue(scriptor, DIRECT_ENEMY_TRANCE_VALUE_VALUE_NAME);
  const auto max = intValue(scriptor, DIRECT_ENEMY_TRANCE_MAX_VALUE_NAME);
  const auto turn = intValue(scriptor, DIRECT_ENEMY_OVERHEAT_TURN_VALUE_NAME);
  // Tests presence, not value: 0 turns is accepted. If one of the four is missing, the gauge stays
  // as it was rather than being partly updated.
  if (!state || !value || !max || !turn) return;
  setTrance(static_cast<ENEMY_TRANCE_GAUGE_STATE>(*state), *value, *max, *turn);
}

Ptr<Scriptor> Enemy::directOverHeatTurnAdd(bool is_dispmsg, std::string_view target_name,
                                           bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_OVERHEAT_TURN_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

// Unlike directOverHeatTurnAdd, this passes no failure flag to its script.
Ptr<Scriptor> Enemy::directAppendCardTurnAdd(bool is_dispmsg, std::string_view target_name,
                                             bool is_burst_skill) {
  return startDirect(DIRECT_ENEMY_APPENDCARD_TURN_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

}  // namespace ui::battle
