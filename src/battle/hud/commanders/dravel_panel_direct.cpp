/*
 * Turns battle results such as damage, healing, buffs and holds into running scripts, handing each
 * result over as named script variables. Most methods go through startDirect, which loads the
 * script, sets the panel's common values, lets the caller's lambda add its own and only then
 * starts it. directHoldStore takes the same steps by hand, since it rebuilds m_territory_data
 * between the load and the start. Damage, healing and HP cuts give the panel its new HP before the
 * load, so the HP changes even when nullptr comes back. The two hold-storing scripts report back
 * through the "HoldStore" signal, which redraws the held cards.
 */
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/state/member_data.h"
#include "battle/state/territory_data.h"
#include "script/display/scene_object_variable.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

// What happens to a commander, staged on its panel by the battle's presentation scripts.

namespace ui::battle {

namespace {

namespace bt = ::battle;

// Narrows to 32 bits, so a larger value wraps: 4294967297 would arrive as 1. Flags passed as bool
// arrive as 0 or 1.
void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

// Keeps all 64 bits. Damage, healing and HP are int64_t and go this way, not through setInt.
void setLong(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableLong>(value));
}

// The view is copied into a string of its own, since the script can still be running after the
// caller's text is gone.
void setText(ScriptorBase& scriptor, std::string_view name, std::string_view value) {
  scriptor.setValue(name, makePtr<ScriptorVariableString>(std::string(value)));
}

void setObject(ScriptorBase& scriptor, std::string_view name, Ref<SceneObject> value) {
  scriptor.setValue(name, makePtr<ScriptorVariableSceneObject>(std::move(value), false));
}

// Whether the script shows its message, and whom it names.
void setMsgValues(ScriptorBase& scriptor, bool is_dispmsg, std::string_view target_name) {
  setInt(scriptor, DravelPanelBase::DIRECT_IS_DISPMSG_VALUE_NAME, is_dispmsg);
  setText(scriptor, DravelPanelBase::DIRECT_TARGET_NAME_VALUE_NAME, target_name);
}

}  // namespace

// The lambda runs inside this call and is not kept, which is why callers may capture their
// parameters by reference. Deferring it past the return would leave those references dangling.
Ptr<ScriptorBase> DravelPanelBase::startDirect(std::string_view file_name,
                                               const std::function<void(ScriptorBase&)>& values) {
  Ptr<bt::BattleScriptor> scriptor;
  if (!_loadScriptor(scriptor, file_name)) return nullptr;
  setScriptorCommonValue(scriptor.get());
  // directGameOver, directContinueRevive and directAct pass {}, an empty function; calling that
  // would throw std::bad_function_call.
  if (values) values(*scriptor);
  scriptor->start(false);
  return scriptor;
}

// With hold_max 3, three holds give 0 and four give 3. A missing member, commander or territory,
// or a hold_max below 1, also gives 0, so 0 means that there is no excess to report.
int32_t DravelPanelBase::holdLimitNum(int32_t holds) const {
  const auto member = member_data();
  const auto& field = member && member->dravel ? member->dravel->territory_data : nullptr;
  if (!field || field->hold_max < 1 || holds <= field->hold_max) return 0;
  return field->hold_max;
}

Ptr<ScriptorBase> DravelPanelBase::directDamage(int64_t damage, int64_t hp, ATTR attr,
                                                int32_t attr_rate, int32_t critical, int32_t cnt,
                                                int32_t physics, bt::BATTLE_DMG_TYPE damage_type) {
  setHP(hp);
  return startDirect(DIRECT_PLAYER_DAMAGECOUNT_FILE_PATH, [&](ScriptorBase& s) {
    setInt(s, DIRECT_TARGET_COUNT_VALUE_NAME, cnt);
    setLong(s, DIRECT_DAMAGE_VALUE_NAME, damage);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
    setInt(s, DIRECT_ATTR_VALUE_NAME, toInt(attr));
    setInt(s, DIRECT_ATTR_RATE_VALUE_NAME, attr_rate);
    setInt(s, DIRECT_CRITICAL_VALUE_NAME, critical);
    setInt(s, DIRECT_PHYSICS_VALUE_NAME, physics);
    setInt(s, DIRECT_DAMAGE_TYPE_VALUE_NAME, toInt(damage_type));
    // One skill voices each commander's damage at most once, and an alchemist's battle only its
    // alchemist's.
    const auto battles = bt::BattleMgr::getInstance();
    // This return leaves only the lambda: the script still starts, with its voice value and the
    // voice marks untouched.
    if (!battles || !battles->_is_battle()) return;
    const auto direction = bt::BattleDirectionMgr::getInstance();
    const Ref<bt::BattleDirectionBase> staging = direction ? direction->_direction() : nullptr;
    // USER1 gives 0 and the following value 1. For a member that is not a user the index may lie
    // outside the marks, so it is used only once isUserMember has let voices be set.
    const int32_t index = toInt(m_member_type) - toInt(BATTLE5_MEMBER_TYPE::USER1);
    std::vector<bool>* voices = nullptr;
    // The marks belong to the current staging, not to the panel, so all the panels it serves share
    // them. Without a staging, or for a member that is not a user, voices stays null and the
    // once-only rule is not applied; the alchemist rule below still is.
    if (staging && bt::BattleDefs::isUserMember(m_member_type)) voices = &staging->damage_voices();
    const bool is_voiced = voices && voices->at(index);
    // Silencing a commander here leaves its mark as it was, so one muted only by the alchemist
    // rule does not use up its voice.
    if (is_voiced || (battles->_battle_mode() == BATTLE5_MODE::ALCHEMIST &&
                      m_dravel_type != DRAVEL_TYPE::ALCHEMIST)) {
      setInt(s, DIRECT_IS_VOICE_VALUE_NAME, 0);
      return;
    }
    // The mark is set only if the script already holds a voice value of exactly 1; a missing or
    // non-numeric value leaves it clear. For two hits on USER1 under one staging, the first finds
    // mark 0 clear and sets it, and the second finds it set and gets is_voice 0.
    const auto is_voice = s.getValue(DIRECT_IS_VOICE_VALUE_NAME);
    const ScriptorVariableNumber* number = is_voice ? is_voice->asNumber() : nullptr;
    if (voices && number && number->getLong() == 1) voices->at(index) = true;
  });
}

Ptr<ScriptorBase> DravelPanelBase::directHeal(int64_t heal, int64_t hp) {
  setHP(hp);
  return startDirect(DIRECT_PLAYER_HEALCOUNT_FILE_PATH, [&](ScriptorBase& s) {
    setLong(s, DIRECT_HEAL_VALUE_NAME, heal);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directHpCut(int64_t damage, int64_t hp) {
  setHP(hp);
  return startDirect(DIRECT_PLAYER_HPCUT_FILE_PATH, [&](ScriptorBase& s) {
    setLong(s, DIRECT_DAMAGE_VALUE_NAME, damage);
    setLong(s, DIRECT_HP_VALUE_NAME, hp);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directBurst(bool is_dispmsg, std::string_view target_name,
                                               bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_BURST_GAGE_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directBuff(bool is_dispmsg, std::string_view target_name,
                                              BATTLE_BUFF battle_buff, BATTLE_BUFF_KIND buff_kind,
                                              bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_BUFF_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_BUFF_VALUE_NAME, toInt(battle_buff));
    setInt(s, DIRECT_BUFF_KIND_VALUE_NAME, toInt(buff_kind));
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directBuffRelease(
    bool is_dispmsg, std::string_view target_name, const std::vector<SKILL_ROLE_KIND_BUFF>* buffs,
    const std::vector<SKILL_ROLE_KIND_DEBUFF>* debuffs, bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_BUFF_RELEASE_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
    // Either list may be null, which counts as empty; the pointer is tested before size() is
    // reached. The names count from zero with two digits, so the first two entries become
    // skill_role_kind_buff00 and skill_role_kind_buff01.
    for (size_t i = 0; buffs && i < buffs->size(); ++i) {
      setInt(s, formatText(DIRECT_SKILL_ROLL_KIND_BUFF_VALUE_NAME_FMT, static_cast<int32_t>(i)),
             toInt((*buffs)[i]));
    }
    // Debuffs restart at zero under their own prefix, so they do not overwrite the buffs of the
    // same index.
    for (size_t i = 0; debuffs && i < debuffs->size(); ++i) {
      setInt(s, formatText(DIRECT_SKILL_ROLL_KIND_DEBUFF_VALUE_NAME_FMT, static_cast<int32_t>(i)),
             toInt((*debuffs)[i]));
    }
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directBuffValueUp(bool is_dispmsg, std::string_view target_name,
                                                     bool is_failed, bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_BUFF_VALUEUP_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_BUFF_FAILED_VALUE_NAME, is_failed);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

// The script file is chosen by the buff's number, padded to three digits: a buff of value 7 plays
// player_buffeffect_count_007.
Ptr<ScriptorBase> DravelPanelBase::directBuffEffectCount(BATTLE_BUFF battle_buff,
                                                         int32_t rest_count) {
  const std::string name =
      formatText(DIRECT_PLAYER_BUFFEFFECT_COUNT_FILE_PATH_FMT, toInt(battle_buff));
  return startDirect(name, [&](ScriptorBase& s) {
    setInt(s, DIRECT_BUFFEFFECT_REST_COUNT_VALUE_NAME, rest_count);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directGameOver() {
  return startDirect(DIRECT_PLAYER_GAMEOVER_FILE_PATH, {});
}

// Only the step from fallen to live is staged. The other three combinations return nullptr before
// any script is loaded.
Ptr<ScriptorBase> DravelPanelBase::directContinueRevive(bool old_is_live, bool is_live) {
  if (old_is_live || !is_live) return nullptr;
  return startDirect(DIRECT_PLAYER_CONTINUE_REVIVE_FILE_PATH, {});
}

Ptr<ScriptorBase> DravelPanelBase::directExecContinue() {
  return startDirect(DIRECT_PLAYER_CONTINUE_FILE_PATH, [&](ScriptorBase& s) {
    // The row may have no places, or an empty first place; in both cases the script gets a null
    // object as its card icon.
    const Ref<DravelSelectCard> first = m_selectcards.empty() ? nullptr : m_selectcards.front();
    setObject(s, DIRECT_CARD_ICON_VALUE_NAME, first ? first->icon()->object() : nullptr);
    const auto battles = bt::BattleMgr::getInstance();
    setInt(s, DIRECT_IS_TEAMRACE_VALUE_NAME,
           battles && battles->_battle_mode() == BATTLE5_MODE::TEAMRACE);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directHoldStore() {
  const auto member = member_data();
  // The territory is dereferenced just below, so its absence ends the call before a script is
  // loaded.
  if (!member || !member->dravel || !member->dravel->territory_data) return nullptr;
  const bt::TerritoryData& field = *member->dravel->territory_data;
  Ptr<bt::BattleScriptor> scriptor;
  if (!_loadScriptor(scriptor, DIRECT_PLAYER_HOLD_STORE_FILE_PATH)) return nullptr;
  // Cleared only after the load has succeeded, so a failed load leaves the panel's hold data as it
  // was. The list is then rebuilt from the remaining holds, skipping null entries, but it is not
  // drawn here: that waits for the script's signal.
  m_territory_data.clear();
  for (const auto& hold : field.remaind_holds) {
    if (hold)
      m_territory_data.setHold(hold->card_type, hold->sphr_slot, hold->append_card_index, true);
  }
  setScriptorCommonValue(scriptor.get());
  int32_t n = 0;
  // n counts only the places whose icon is active, so the numbers have no gaps: with places 0 and
  // 2 showing, the script gets card_icon0 and card_icon1. The is_hold_store flag carries the same
  // n as its icon, so ++n must stay after both.
  for (const Ref<DravelSelectCard>& place : m_selectcards) {
    if (!place || !place->icon()->object()->activeSelf()) continue;
    setObject(*scriptor, fmt::format("{}{}", DIRECT_CARD_ICON_VALUE_NAME, n),
              place->icon()->object());
    setInt(*scriptor, fmt::format("{}{}", DIRECT_IS_HOLD_STORE_VALUE_NAME, n),
           field.isExistHoldRemaind(place->card_type(), place->sphr_slot(), 0));
    ++n;
  }
  // Counts the territory's holds, not the remaining holds copied above, so the number can differ
  // from the length of the panel's list.
  setInt(*scriptor, DIRECT_HOLD_LIMIT_NUM_VALUE_NAME, holdLimitNum(std::ssize(field.holds)));
  // Connected before the start, so that a signal raised as soon as the script runs still finds its
  // handler.
  scriptor->AddSignalFunc("HoldStore", bind(this, &DravelPanelBase::notifySignalHoldStore));
  scriptor->start(false);
  return scriptor;
}

Ptr<ScriptorBase> DravelPanelBase::directAppendHoldStore(
    bool is_dispmsg, std::string_view target_name, BATTLE5_CARD_TYPE card_type, int32_t skill_id,
    int32_t skill_lv, int32_t power, int32_t turn, bool is_burst_skill) {
  const auto member = member_data();
  if (!member || !member->dravel) return nullptr;
  return startDirect(DIRECT_PLAYER_HOLD_STORE_APPENDCARD_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_CARD_TYPE_VALUE_NAME, toInt(card_type));
    setInt(s, DIRECT_SKILL_ID_VALUE_NAME, skill_id);
    setInt(s, DIRECT_SKILL_LV_VALUE_NAME, skill_lv);
    setInt(s, DIRECT_POWER_VALUE_NAME, power);
    setInt(s, DIRECT_HOLD_TURN_VALUE_NAME, turn);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
    // Counts the panel's own list as it stands now, unlike directHoldStore, which counts the
    // territory's holds. This method does not add the new card, so it is counted only if the list
    // already has it.
    setInt(s, DIRECT_HOLD_LIMIT_NUM_VALUE_NAME,
           holdLimitNum(std::ssize(m_territory_data.hold_list)));
    s.AddSignalFunc("HoldStore", bind(this, &DravelPanelBase::notifySignalHoldStore));
  });
}

// Draws what m_territory_data already holds, so that data must be up to date before the script
// raises the signal.
void DravelPanelBase::notifySignalHoldStore(ScriptorBase&) { updateHoldUI(); }

Ptr<ScriptorBase> DravelPanelBase::directHoldRelease(bool is_dispmsg, std::string_view target_name,
                                                     bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_HOLD_RELEASE_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

// The member is only a condition here: without a commander nothing is staged, but none of its data
// goes to the script. The script gets the effect's link object from the panel.
Ptr<ScriptorBase> DravelPanelBase::directTokenSet(std::string_view target_name) {
  const auto member = member_data();
  if (!member || !member->dravel) return nullptr;
  return startDirect(DIRECT_PLAYER_TOKEN_SET_FILE_PATH, [&](ScriptorBase& s) {
    setText(s, DIRECT_TARGET_NAME_VALUE_NAME, target_name);
    setObject(s, DIRECT_TOKEN_LINKE_VALUE_NAME, m_token_ef_link);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directAct() {
  return startDirect(DIRECT_PLAYER_ACT_FILE_PATH, {});
}

Ptr<ScriptorBase> DravelPanelBase::directAppendCardTurnAdd(bool is_dispmsg,
                                                           std::string_view target_name,
                                                           bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_APPENDCARD_TURN_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directBurstSkillRechargeAdd(bool is_dispmsg,
                                                               std::string_view target_name,
                                                               bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_BURST_SKILL_RECHARGE_ADD_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

Ptr<ScriptorBase> DravelPanelBase::directCardNeedCostUp(
    bool is_dispmsg, std::string_view target_name, std::string_view attr_name,
    std::string_view kind_name, std::string_view tagid1_name, std::string_view tagid2_name,
    int32_t min_cost, int32_t max_cost, bool is_burst_skill) {
  return startDirect(DIRECT_PLAYER_NEED_COST_UP_FILE_PATH, [&](ScriptorBase& s) {
    setMsgValues(s, is_dispmsg, target_name);
    // Here "attr" carries a text, while directDamage puts an integer under the same name; each
    // script has to read it accordingly.
    setText(s, DIRECT_ATTR_VALUE_NAME, attr_name);
    setText(s, DIRECT_SKILL_KIND_VALUE_NAME, kind_name);
    // These names count from one, card_group_name1 and card_group_name2, unlike the zero-based
    // names in directBuffRelease.
    setText(s, formatText(DIRECT_CARD_GROUP_NAME_VALUE_NAME, 1), tagid1_name);
    setText(s, formatText(DIRECT_CARD_GROUP_NAME_VALUE_NAME, 2), tagid2_name);
    setInt(s, DIRECT_MIN_COST_VALUE_NAME, min_cost);
    setInt(s, DIRECT_MAX_COST_VALUE_NAME, max_cost);
    setInt(s, DIRECT_IS_BURST_SKILL_VALUE_NAME, is_burst_skill);
  });
}

}  // namespace ui::battle
