#include "rules/battle_plugin_mgr.h"

#include "battle/defs/battle_defs.h"
#include "engine/core/text.h"
#include "rules/battle_plugin.h"
#include "rules/param_bases.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

namespace battle {

namespace {

using BonusCategory = CardParamBonusDataContainer::CARD_PARAM_BONUS_CATEGORY;

SkillData recordOf(const BattlePluginMgr::Skill& row, int32_t lv) {
  SkillData skill;
  BattleDefs::cnvSkillCsvData2SkillData(skill, row, lv);
  return skill;
}

CardParamBonusData bonusOf(const BattlePluginMgr::Card& card, BonusCategory category) {
  CardParamBonusData bonus;
  CardParamBonusDataContainer::Instance()->createCardParamBonusData(bonus, card, category);
  return bonus;
}

template <class Value>
std::string fillIn(std::string_view format, const std::vector<Value>& values) {
  return formatTextList(format, std::vector<FormatArg>(values.begin(), values.end()));
}

void OnErrorGetSkillInfo(const SkillData& skill) {
  Dbg::LogWarning(
      fmt::format("Invalid skill info [SkillID:{}, LV:{}]", skill.skill_base.skillid, skill.lv));
}

}  // namespace

CacheSkillInfo::CacheSkillInfo(const SkillData& skill)
    : CacheSkillInfo(skill.skill_base.skillid, skill.lv) {}

bool BattlePluginMgr::initialize(BATTLE5_MODE battle_mode, bool canCallPluginInit) {
  m_battle_mode = battle_mode;
  if (!m_plugin) m_plugin = makePtr<BattlePlugin>(battle_mode == BATTLE5_MODE::PVP);
  clearDeckCheckData();
  if (!m_plugin->battle_api_init(m_battle_mode, canCallPluginInit)) return false;
  InitializeSkillParameterCache();
  return true;
}

void BattlePluginMgr::release() {
  if (m_plugin) std::exchange(m_plugin, nullptr)->battle_api_final();
  delete_();
}

void BattlePluginMgr::InitializeSkillParameterCache() {
  m_skillParameterCache = makePtr<DisableSkillParameterCache>();
}

std::string BattlePluginMgr::GetSkillInfo(const std::string& explan_fmt,
                                          const SkillData& skill_data) {
  if (m_plugin) {
    const CacheSkillInfo key = GetCacheKey(skill_data);
    if (const auto kept = m_skillParameterCache->TryGetValues(key))
      return fillIn(explan_fmt, *kept);

    const std::string text = m_plugin->battle5_api_get_skill_info_param(skill_data);
    if (!text.empty()) {
      m_skillParameterCache->Add(key, text);
      return fillIn(explan_fmt, split(text, ','));
    }
  }
  OnErrorGetSkillInfo(skill_data);
  return explan_fmt;
}

std::string BattlePluginMgr::GetSkillInfo2Explan(const std::string& explan_fmt,
                                                 const Skill& skill_csvdata, int32_t skill_lv) {
  return GetSkillInfo(explan_fmt, recordOf(skill_csvdata, skill_lv));
}

bool BattlePluginMgr::GetSkillParam(int32_t& param, const SkillData& skill_data, int32_t no) {
  if (m_plugin) {
    const CacheSkillInfo key = GetCacheKey(skill_data);
    if (const auto kept = m_skillParameterCache->TryGetValue(key, no)) {
      param = *kept;
      return true;
    }

    const std::string text = m_plugin->battle5_api_get_skill_info_param(skill_data);
    const std::vector<std::string> pieces = split(text, ',');
    if (!text.empty() && no >= 0 && no < std::ssize(pieces)) {
      param = Global::parseInt(pieces[no]);
      m_skillParameterCache->Add(key, text);
      return true;
    }
  }
  OnErrorGetSkillInfo(skill_data);
  param = 0;
  return false;
}

bool BattlePluginMgr::GetSkillParam(int32_t& param, const Skill& skill_csvdata, int32_t skill_lv) {
  const int32_t no = skill_csvdata ? skill_csvdata->skill_info_param_no : -1;
  return GetSkillParam(param, recordOf(skill_csvdata, skill_lv), no);
}

bool BattlePluginMgr::GetSkillParam(int32_t& param, DRAVEL_TYPE dravel_type, int32_t card_id,
                                    int32_t skill_lv) {
  Skill skill;
  if (const Card card = CardDataContainer::Instance()->getCardCsvData(card_id)) {
    // Without a bonus skill its type is NULL, which a caller without a commander also passes.
    const bool has_bonus = card->IsExistBonusSkill() && card->isArousal(dravel_type);
    skill = findSkill(has_bonus ? card->GetBonusSkillID() : card->GetNormalSkillID());
  }
  return GetSkillParam(param, skill, skill_lv);
}

int32_t BattlePluginMgr::GetSkillExtendIndex(BATTLE5_MEMBER_TYPE user_type,
                                             const SkillData& skill) {
  return m_plugin ? m_plugin->battle5_api_get_skill_extend_index(user_type, skill) : -1;
}

int32_t BattlePluginMgr::GetSkillExtendIndex(BATTLE5_MEMBER_TYPE user_type,
                                             const Skill& skill_csvdata) {
  return GetSkillExtendIndex(user_type, recordOf(skill_csvdata, 0));
}

int32_t BattlePluginMgr::SupportSkillIndexGet(int32_t love_rate) {
  if (!m_plugin) return -1;
  SupportSkillLvupPartitionData partition;
  SupportSkillLvupDataContainer::Instance()->createSupportSkillLvupPartitionData(partition);
  return m_plugin->battle5_api_support_skill_index_get(partition, love_rate);
}

int32_t BattlePluginMgr::SupportSkillIndexGet(const Card& card_csvdata, int32_t love) {
  return card_csvdata ? SupportSkillIndexGet(truncateToInt(card_csvdata->getLovePer(love))) : -1;
}

bool BattlePluginMgr::CardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love,
                                    int32_t fame, CardParamCalcResultData& result) {
  return calcCardParam(card_csvdata, false, card_lv, love, fame, result);
}

bool BattlePluginMgr::AlchemistCardParamCalc(const Card& card_csvdata, int32_t card_lv,
                                             int32_t love, int32_t fame,
                                             CardParamCalcResultData& result) {
  return calcCardParam(card_csvdata, true, card_lv, love, fame, result);
}

bool BattlePluginMgr::calcCardParam(const Card& card, bool as_alchemist, int32_t card_lv,
                                    int32_t love, int32_t fame, CardParamCalcResultData& result) {
  if (!m_plugin || !card) return false;
  m_plugin->battle5_api_card_param_calc(card->id, card_lv, love, cardParamBase(*card, as_alchemist),
                                        fame, bonusOf(card, BonusCategory::FAME), result);
  return true;
}

bool BattlePluginMgr::CardSummonsParamCalc(const Card& card_csvdata, int32_t card_lv,
                                           SummonsParamCalcResultData& result) {
  if (!m_plugin || !card_csvdata) return false;
  const auto summons =
      SummonsDataContainer::Instance()->getSummonsCsvData(card_csvdata->skill_id.summon_id);
  if (!summons) return false;
  m_plugin->battle5_api_summons_param_calc(card_lv, summonsParamBase(*summons, *card_csvdata),
                                           result);
  return true;
}

bool BattlePluginMgr::SupportCardParamCalc(const Card& card_csvdata,
                                           CardParamCalcResultData param_base, int32_t love_rate,
                                           CardParamCalcResultData& result) {
  if (!m_plugin) return false;
  m_plugin->battle5_api_support_card_param_calc(
      param_base, bonusOf(card_csvdata, BonusCategory::SUPPORT), love_rate, result);
  return true;
}

int32_t BattlePluginMgr::LeaderCardParamCalc(int32_t value) {
  return m_plugin ? m_plugin->battle5_api_leader_card_param_calc(value) : 0;
}

bool BattlePluginMgr::UserSetForSetDeck(BATTLE5_MEMBER_TYPE member_type, const UserData& user_data,
                                        std::span<const CardData> card_datas) {
  if (!m_plugin || card_datas.size() < kDeckCardCount) return false;

  DeckCheckData deck{user_data.job_type, user_data.dravel_type};
  for (const CardData& card : card_datas.first(kDeckCardCount))
    deck.card_ids_and_levels.emplace_back(card.cardid, card.lv);
  if (m_deckcheck_data == deck) return true;
  m_deckcheck_data = deck;

  m_plugin->battle5_api_user_set(member_type, user_data, 0);
  for (int32_t i = 0; i < kDeckCardCount; ++i) {
    m_plugin->battle5_api_user_card_set(member_type, static_cast<BATTLE5_CARD_TYPE>(i + 1),
                                        card_datas[i]);
  }
  return true;
}

}  // namespace battle
