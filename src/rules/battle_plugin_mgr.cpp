/*
 * Answers the game's questions about skills and cards through a manager that owns the battle's
 * rules plug-in. While the plug-in is held, questions go on to `CardRules` or to the plug-in;
 * otherwise most of them end at once in a fallback value. Overloads that take a table row turn it
 * into a skill record and call the record overload, which keeps the check for the plug-in in one
 * place. Starting and releasing also settle who has the library, since the card screens may have
 * set it up before the battle.
 */
#include "rules/battle_plugin_mgr.h"

#include "rules/battle_plugin.h"
#include "rules/rules_defs.h"
#include "shared/log/dbg.h"

namespace battle {

namespace {

void OnErrorGetSkillInfo(const SkillData& skill) {
  Dbg::LogWarning(
      fmt::format("Invalid skill info [SkillID:{}, LV:{}]", skill.skill_base.skillid, skill.lv));
}

}  // namespace

bool BattlePluginMgr::initialize(BATTLE5_MODE battle_mode, bool canCallPluginInit) {
  m_battle_mode = battle_mode;
  // A second call keeps the existing plug-in, so the PvP flag given to its constructor stays that
  // of the first call even when the mode changes.
  if (!m_plugin) m_plugin = makePtr<BattlePlugin>(battle_mode == BATTLE5_MODE::PVP);
  // Has to come before the set-up below: if the card screens hold the library, this ends their use
  // of it. In the other order it would end the library that the battle has just set up.
  CardRules::yieldLibrary();
  // A failure leaves the plug-in in place, so `isValid` is true even then; `holdsLibrary` is the
  // stricter question.
  if (!m_plugin->battle_api_init(m_battle_mode, canCallPluginInit)) return false;
  InitializeSkillParameterCache();
  return true;
}

bool BattlePluginMgr::startForScreen() {
  if (getInstance()) return false;
  Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  return true;
}

void BattlePluginMgr::releaseForScreen(bool& started) {
  // Clearing the flag while reading it makes a second call do nothing, and a screen that found a
  // bridge already running never ends it.
  if (!std::exchange(started, false)) return;
  // The bridge may already have been released by someone else, in which case nothing is left to
  // do.
  if (const Ref<BattlePluginMgr> bridge = getInstance()) bridge->release();
}

void BattlePluginMgr::release() {
  // The member is emptied before the plug-in is shut down, so a call that reaches the manager
  // meanwhile finds no plug-in and gets the fallback.
  if (m_plugin) std::exchange(m_plugin, nullptr)->battle_api_final();
  CardRules::clearDeckCheckData();
  // Comes last, because no member may be used once the instance has ended.
  delete_();
}

bool BattlePluginMgr::holdsLibrary() const { return m_plugin && !m_plugin->IsInvalid(); }

void BattlePluginMgr::InitializeSkillParameterCache() {
  CardRules::SetSkillParameterCache(makePtr<DisableSkillParameterCache>());
}

Ptr<SkillParameterCacheBase> BattlePluginMgr::GetSkillParameterCache() const {
  return CardRules::GetSkillParameterCache();
}

std::string BattlePluginMgr::GetSkillInfo(const std::string& explan_fmt,
                                          const SkillData& skill_data) {
  if (m_plugin) return CardRules::GetSkillInfo(explan_fmt, skill_data);
  OnErrorGetSkillInfo(skill_data);
  return explan_fmt;
}

std::string BattlePluginMgr::GetSkillInfo2Explan(const std::string& explan_fmt,
                                                 const Skill& skill_csvdata, int32_t skill_lv) {
  SkillData skill;
  RulesDefs::cnvSkillCsvData2SkillData(skill, skill_csvdata, skill_lv);
  return GetSkillInfo(explan_fmt, skill);
}

bool BattlePluginMgr::GetSkillParam(int32_t& param, const SkillData& skill_data, int32_t no) {
  if (m_plugin) return CardRules::GetSkillParam(param, skill_data, no);
  OnErrorGetSkillInfo(skill_data);
  // Overwrites the old value, so a caller that ignores the result does not go on with a stale
  // number.
  param = 0;
  return false;
}

bool BattlePluginMgr::GetSkillParam(int32_t& param, const Skill& skill_csvdata, int32_t skill_lv) {
  SkillData skill;
  RulesDefs::cnvSkillCsvData2SkillData(skill, skill_csvdata, skill_lv);
  // A missing row gives place -1, which lies outside any list of numbers.
  return GetSkillParam(param, skill, skill_csvdata ? skill_csvdata->skill_info_param_no : -1);
}

bool BattlePluginMgr::GetSkillParam(int32_t& param, DRAVEL_TYPE dravel_type, int32_t card_id,
                                    int32_t skill_lv) {
  return GetSkillParam(param, CardRules::skillOfCard(dravel_type, card_id), skill_lv);
}

int32_t BattlePluginMgr::GetSkillExtendIndex(BATTLE5_MEMBER_TYPE user_type,
                                             const SkillData& skill) {
  return m_plugin ? m_plugin->battle5_api_get_skill_extend_index(user_type, skill) : -1;
}

int32_t BattlePluginMgr::GetSkillExtendIndex(BATTLE5_MEMBER_TYPE user_type,
                                             const Skill& skill_csvdata) {
  SkillData skill;
  // The record is made for level 0, so the index found this way does not reflect a member's skill
  // level.
  RulesDefs::cnvSkillCsvData2SkillData(skill, skill_csvdata, 0);
  return GetSkillExtendIndex(user_type, skill);
}

int32_t BattlePluginMgr::SupportSkillIndexGet(int32_t love_rate) {
  return m_plugin ? CardRules::SupportSkillIndexGet(love_rate) : -1;
}

int32_t BattlePluginMgr::SupportSkillIndexGet(const Card& card_csvdata, int32_t love) {
  return m_plugin ? CardRules::SupportSkillIndexGet(card_csvdata, love) : -1;
}

bool BattlePluginMgr::CardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love,
                                    int32_t fame, CardParamCalcResultData& result) {
  return m_plugin && CardRules::CardParamCalc(card_csvdata, card_lv, love, fame, result);
}

bool BattlePluginMgr::AlchemistCardParamCalc(const Card& card_csvdata, int32_t card_lv,
                                             int32_t love, int32_t fame,
                                             CardParamCalcResultData& result) {
  return m_plugin && CardRules::AlchemistCardParamCalc(card_csvdata, card_lv, love, fame, result);
}

bool BattlePluginMgr::CardSummonsParamCalc(const Card& card_csvdata, int32_t card_lv,
                                           SummonsParamCalcResultData& result) {
  return m_plugin && CardRules::CardSummonsParamCalc(card_csvdata, card_lv, result);
}

bool BattlePluginMgr::SupportCardParamCalc(const Card& card_csvdata,
                                           CardParamCalcResultData param_base, int32_t love_rate,
                                           CardParamCalcResultData& result) {
  return m_plugin && CardRules::SupportCardParamCalc(card_csvdata, param_base, love_rate, result);
}

int32_t BattlePluginMgr::LeaderCardParamCalc(int32_t value) {
  return m_plugin ? CardRules::LeaderCardParamCalc(value) : 0;
}

bool BattlePluginMgr::UserSetForSetDeck(BATTLE5_MEMBER_TYPE member_type, const UserData& user_data,
                                        std::span<const CardData> card_datas) {
  // Without a plug-in this stops here, whereas `CardRules` called directly would set the library
  // up by itself.
  return m_plugin && CardRules::UserSetForSetDeck(member_type, user_data, card_datas);
}

// Needs no plug-in, since it only drops a remembered deck.
void BattlePluginMgr::clearDeckCheckData() { CardRules::clearDeckCheckData(); }

}  // namespace battle
