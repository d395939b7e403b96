#include "battle/hud/enemies/enemy.h"
#include "battle/state/member_data.h"
#include "script/scriptor.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/masterdata/skill_table.h"

// What happens to an enemy, staged on its panel by the battle's presentation scripts.

namespace ui::battle {

namespace {

void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

void setLong(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableLong>(value));
}

// Whether the script shows its message, whom it names, and whether a burst skill caused it.
void setMsgValues(ScriptorBase& scriptor, bool is_dispmsg, std::string_view target_name) {
  setInt(scriptor, "is_dispmsg", is_dispmsg);
  scriptor.setValue("target_name", makePtr<ScriptorVariableString>(std::string(target_name)));
}

std::optional<int32_t> intValue(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.getValue(name);
  const ScriptorVariableNumber* number = value ? value->asNumber() : nullptr;
  if (!number) return std::nullopt;
  return static_cast<int32_t>(number->getLong());
}

}  // namespace

Ptr<Scriptor> Enemy::startDirect(std::string_view file_name,
                                 const std::function<void(ScriptorBase&)>& values) {
  Ptr<Scriptor> scriptor;
  if (file_name.empty() || !_loadScriptor(scriptor, file_name)) return nullptr;
  setScriptorCommonValue(scriptor.get());
  if (values) values(*scriptor);
  scriptor->start(false);
  return scriptor;
}

Ptr<Scriptor> Enemy::directCharge() {
  const auto skills = SkillDataContainer::getInstance();
  if (!skills || !skills->getEnemySkillRoleCsvData(m_status.charge.role_id)) return nullptr;
  return startDirect("enemy_charge", {});
}

Ptr<Scriptor> Enemy::directDamage(int64_t damage, int64_t hp, ATTR attr, int32_t attr_rate,
                                  int32_t critical, int32_t cnt, int32_t physics,
                                  ::battle::BATTLE_DMG_TYPE damage_type) {
  setDamage(damage, hp, ATTR::NULL_, 0, 0);
  return startDirect("enemy_damage", [&](ScriptorBase& s) {
    setInt(s, "target_count", cnt);
    setLong(s, "damage", damage);
    setLong(s, "hp", hp);
    setInt(s, "attr", toInt(attr));
    setInt(s, "attr_rate", attr_rate);
    setInt(s, "critical", critical);
    setInt(s, "physics", physics);
    setInt(s, "damage_type", toInt(damage_type));
  });
}

Ptr<Scriptor> Enemy::directHpCut(int64_t damage, int64_t hp) {
  setDamage(damage, hp, ATTR::NULL_, 0, 0);
  return startDirect("enemy_hpcut", [&](ScriptorBase& s) {
    setLong(s, "damage", damage);
    setLong(s, "hp", hp);
  });
}

Ptr<Scriptor> Enemy::directHeal(int64_t heal, int64_t hp) {
  setHeal(heal, hp);
  return startDirect("enemy_heal", [&](ScriptorBase& s) {
    setLong(s, "heal", heal);
    setLong(s, "hp", hp);
  });
}

Ptr<Scriptor> Enemy::directRevive(int64_t heal, int64_t hp) {
  if (m_obj) m_obj->setActive(true);
  setHeal(heal, hp);
  return startDirect("enemy_revive", [&](ScriptorBase& s) {
    setLong(s, "heal", heal);
    setLong(s, "hp", hp);
  });
}

Ptr<Scriptor> Enemy::directBuff(bool is_dispmsg, std::string_view target_name,
                                BATTLE_BUFF battle_buff, BATTLE_BUFF_KIND buff_kind, bool is_failed,
                                bool is_burst_skill) {
  return startDirect("enemy_buff", [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, "buff", toInt(battle_buff));
    setInt(s, "buff_kind", toInt(buff_kind));
    setInt(s, "buff_failed", is_failed);
    setInt(s, "is_burst_skill", is_burst_skill);
  });
}

Ptr<Scriptor> Enemy::directBuffRelease(bool is_dispmsg, std::string_view target_name,
                                       const std::vector<SKILL_ROLE_KIND_BUFF>* buffs,
                                       const std::vector<SKILL_ROLE_KIND_DEBUFF>* debuffs,
                                       bool is_failed, bool is_burst_skill) {
  return startDirect("enemy_buff_release", [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, "is_burst_skill", is_burst_skill);
    for (size_t i = 0; buffs && i < buffs->size(); ++i) {
      setInt(s, fmt::format("skill_role_kind_buff{:02}", i), toInt((*buffs)[i]));
    }
    for (size_t i = 0; debuffs && i < debuffs->size(); ++i) {
      setInt(s, fmt::format("skill_role_kind_debuff{:02}", i), toInt((*debuffs)[i]));
    }
    setInt(s, "buff_failed", is_failed);
  });
}

Ptr<Scriptor> Enemy::directBuffEffectCount(BATTLE_BUFF battle_buff, int32_t rest_count) {
  return startDirect(fmt::format("enemy_buffeffect_count_{:03}", toInt(battle_buff)),
                     [&](ScriptorBase& s) { setInt(s, "buffeffect_rest_count", rest_count); });
}

Ptr<Scriptor> Enemy::directBuffValueUp(bool is_dispmsg, std::string_view target_name,
                                       bool is_failed, bool is_burst_skill) {
  return startDirect("enemy_buff_valueup", [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, "buff_failed", is_failed);
    setInt(s, "is_burst_skill", is_burst_skill);
  });
}

Ptr<Scriptor> Enemy::directAct() { return startDirect("enemy_act", {}); }

Ptr<Scriptor> Enemy::directTranceStateChange(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance,
                                             int32_t mtrance, int32_t ohturn) {
  return startDirect("enemy_trance_state_change", [&](ScriptorBase& s) {
    s.AddSignalFunc("TranceStateChange", bind(this, &Enemy::notifySignalTranceStateChange));
    setInt(s, "enemy_trance_state", toInt(trance_state));
    setInt(s, "enemy_trance_value", trance);
    setInt(s, "enemy_trance_max", mtrance);
    setInt(s, "enemy_overheat_turn", ohturn);
  });
}

void Enemy::notifySignalTranceStateChange(ScriptorBase& scriptor) {
  const auto state = intValue(scriptor, "enemy_trance_state");
  const auto value = intValue(scriptor, "enemy_trance_value");
  const auto max = intValue(scriptor, "enemy_trance_max");
  const auto turn = intValue(scriptor, "enemy_overheat_turn");
  if (!state || !value || !max || !turn) return;
  setTrance(static_cast<ENEMY_TRANCE_GAUGE_STATE>(*state), *value, *max, *turn);
}

Ptr<Scriptor> Enemy::directOverHeatTurnAdd(bool is_dispmsg, std::string_view target_name,
                                           bool is_failed, bool is_burst_skill) {
  return startDirect("enemy_overheat_turn_add", [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, "buff_failed", is_failed);
    setInt(s, "is_burst_skill", is_burst_skill);
  });
}

Ptr<Scriptor> Enemy::directAppendCardTurnAdd(bool is_dispmsg, std::string_view target_name,
                                             bool is_burst_skill) {
  return startDirect("enemy_appendcard_turn_add", [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, "is_burst_skill", is_burst_skill);
  });
}

}  // namespace ui::battle
