/*
 * Works out skill texts, skill numbers and card values by turning table data into plain records
 * and passing them to the rules library, inside a battle or outside one. Skill numbers are first
 * looked up in a cache. One static record holds that cache, the deck last sent and whether the
 * card screens set the library up. Answers that depend on a deck need the library set up:
 * `UserSetForSetDeck` does so when no battle has, and `yieldLibrary` must run before a battle
 * takes over.
 */
#include "rules/card_rules.h"

#include "engine/core/text.h"
#include "rules/battle_dll_import.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/param_bases.h"
#include "rules/rules_defs.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

namespace battle {

namespace {

using Dll = BattleDllImport;
using BonusCategory = CardParamBonusDataContainer::CARD_PARAM_BONUS_CATEGORY;

// What tells one deck from another.
struct DeckCheckData {
  JOB_TYPE job_type;
  DRAVEL_TYPE dravel_type;
  // Kept in slot order, so the same cards in other slots count as another deck. The pairs hold
  // card id and level.
  std::vector<std::pair<int32_t, int32_t>> card_ids_and_levels;
  // Compares every field, so a field added above takes part without a change here.
  bool operator==(const DeckCheckData&) const = default;
};

struct Keeper {
  // Holds an object from the start, because its users call it without a null test; a replacement
  // must not be null either.
  Ptr<SkillParameterCacheBase> m_skillParameterCache = makePtr<DisableSkillParameterCache>();
  // Empty when no deck is known, and then unequal to every deck, so the next one is sent in full.
  std::optional<DeckCheckData> m_deckcheck_data;
  // Whether the library was set up for the card screens, rather than by a battle.
  bool owns_library = false;
};

// Built on first use, so it does not depend on the order in which static objects of other sources
// are set up.
Keeper& keeper() {
  static Keeper kept;
  return kept;
}

// A manager alone is not enough: it may exist while its plug-in is missing or not valid.
bool battleHoldsLibrary() {
  const auto rules = BattlePluginMgr::getInstance();
  return rules && rules->holdsLibrary();
}

bool libraryIsSetUp() { return keeper().owns_library || battleHoldsLibrary(); }

SkillData recordOf(const CardRules::Skill& row, int32_t lv) {
  SkillData skill;
  RulesDefs::cnvSkillCsvData2SkillData(skill, row, lv);
  return skill;
}

CardParamBonusData bonusOf(const CardRules::Card& card, BonusCategory category) {
  CardParamBonusData bonus;
  CardParamBonusDataContainer::Instance()->createCardParamBonusData(bonus, card, category);
  return bonus;
}

// The library's text, copied at once: it is good only until the next call.
std::string parameterTextOf(const SkillData& skill) {
  // A null answer becomes an empty text, so callers have just one kind of failure to test for.
  const char* text = Dll::GetSkillInfoParam(skill);
  return text ? text : "";
}

// A template because the values come in two forms: as the cache keeps them, or as pieces of text
// fresh from the library.
template <class Value>
std::string fillIn(std::string_view format, const std::vector<Value>& values) {
  return formatTextList(format, std::vector<FormatArg>(values.begin(), values.end()));
}

void OnErrorGetSkillInfo(const SkillData& skill) {
  Dbg::LogWarning(
      fmt::format("Invalid skill info [SkillID:{}, LV:{}]", skill.skill_base.skillid, skill.lv));
}

// The alchemist flag changes the base values alone; the fame bonus is looked up the same way for
// both. Without a card the result is left untouched.
bool calcCardParam(const CardRules::Card& card, bool as_alchemist, int32_t card_lv, int32_t love,
                   int32_t fame, CardParamCalcResultData& result) {
  if (!card) return false;
  Dll::CardParamCalc(card_lv, love, cardParamBase(*card, as_alchemist), fame,
                     bonusOf(card, BonusCategory::FAME), result);
  return true;
}

}  // namespace

// Only id and level make up the key, so records that differ in anything else share one cache
// entry.
CacheSkillInfo::CacheSkillInfo(const SkillData& skill)
    : CacheSkillInfo(skill.skill_base.skillid, skill.lv) {}

std::string CardRules::GetSkillInfo(const std::string& explan_fmt, const SkillData& skill_data) {
  const CacheSkillInfo key(skill_data);
  if (const auto kept = keeper().m_skillParameterCache->TryGetValues(key))
    return fillIn(explan_fmt, *kept);

  const std::string text = parameterTextOf(skill_data);
  // A failure is not cached, so the library is asked again next time, and the caller gets the
  // explanation with its places unfilled.
  if (text.empty()) {
    OnErrorGetSkillInfo(skill_data);
    return explan_fmt;
  }
  keeper().m_skillParameterCache->Add(key, text);
  // With the text "10,25" the first place in the explanation gets 10 and the second 25.
  return fillIn(explan_fmt, split(text, ','));
}

std::string CardRules::GetSkillInfo2Explan(const std::string& explan_fmt,
                                           const Skill& skill_csvdata, int32_t skill_lv) {
  return GetSkillInfo(explan_fmt, recordOf(skill_csvdata, skill_lv));
}

bool CardRules::GetSkillParam(int32_t& param, const SkillData& skill_data, int32_t no) {
  const CacheSkillInfo key(skill_data);
  if (const auto kept = keeper().m_skillParameterCache->TryGetValue(key, no)) {
    param = *kept;
    return true;
  }
  const std::string text = parameterTextOf(skill_data);
  const std::vector<std::string> pieces = split(text, ',');
  // With "10,25", place 0 gives 10 and place 1 gives 25, while 2 and -1 fail. The signed size
  // matters: against an unsigned one, -1 would compare as a huge number.
  if (!text.empty() && no >= 0 && no < std::ssize(pieces)) {
    param = Global::parseInt(pieces[no]);
    // The whole text is stored, not just the piece asked for, so the skill's other numbers and its
    // explanation can be served from the same entry.
    keeper().m_skillParameterCache->Add(key, text);
    return true;
  }
  OnErrorGetSkillInfo(skill_data);
  param = 0;
  return false;
}

bool CardRules::GetSkillParam(int32_t& param, const Skill& skill_csvdata, int32_t skill_lv) {
  const int32_t no = skill_csvdata ? skill_csvdata->skill_info_param_no : -1;
  return GetSkillParam(param, recordOf(skill_csvdata, skill_lv), no);
}

bool CardRules::GetSkillParam(int32_t& param, DRAVEL_TYPE dravel_type, int32_t card_id,
                              int32_t skill_lv) {
  return GetSkillParam(param, skillOfCard(dravel_type, card_id), skill_lv);
}

CardRules::Skill CardRules::skillOfCard(DRAVEL_TYPE dravel_type, int32_t card_id) {
  const Card card = CardDataContainer::Instance()->getCardCsvData(card_id);
  // The null goes on as a missing skill, for which `GetSkillParam` asks for place -1.
  if (!card) return nullptr;
  // Without a bonus skill its type is NULL, which a caller without a commander also passes.
  const bool has_bonus = card->IsExistBonusSkill() && card->isArousal(dravel_type);
  return findSkill(has_bonus ? card->GetBonusSkillID() : card->GetNormalSkillID());
}

int32_t CardRules::SupportSkillIndexGet(int32_t love_rate) {
  SupportSkillLvupPartitionData partition;
  SupportSkillLvupDataContainer::Instance()->createSupportSkillLvupPartitionData(partition);
  return Dll::SupportSkillIndexGet(partition, love_rate);
}

int32_t CardRules::SupportSkillIndexGet(const Card& card_csvdata, int32_t love) {
  // The fraction is dropped, so a rate of 59.9 counts as 59 and does not reach a step at 60 early.
  return card_csvdata ? SupportSkillIndexGet(truncateToInt(card_csvdata->getLovePer(love))) : -1;
}

bool CardRules::CardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love, int32_t fame,
                              CardParamCalcResultData& result) {
  return calcCardParam(card_csvdata, false, card_lv, love, fame, result);
}

bool CardRules::AlchemistCardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love,
                                       int32_t fame, CardParamCalcResultData& result) {
  return calcCardParam(card_csvdata, true, card_lv, love, fame, result);
}

bool CardRules::CardSummonsParamCalc(const Card& card_csvdata, int32_t card_lv,
                                     SummonsParamCalcResultData& result) {
  if (!card_csvdata) return false;
  const auto summons =
      SummonsDataContainer::Instance()->getSummonsCsvData(card_csvdata->skill_id.summon_id);
  // The card may exist and still have no summons row; the result is then left untouched too.
  if (!summons) return false;
  Dll::SummonsParamCalc(card_lv, summonsParamBase(*summons, *card_csvdata), result);
  return true;
}

// The base values are taken as a copy, so a caller may pass the same object as base and as result.
bool CardRules::SupportCardParamCalc(const Card& card_csvdata, CardParamCalcResultData param_base,
                                     int32_t love_rate, CardParamCalcResultData& result) {
  if (!card_csvdata) return false;
  Dll::SupportCardParamCalc(param_base, bonusOf(card_csvdata, BonusCategory::SUPPORT), love_rate,
                            result);
  return true;
}

int32_t CardRules::LeaderCardParamCalc(int32_t value) { return Dll::LeaderCardParamCalc(value); }

bool CardRules::UserSetForSetDeck(Member member_type, const UserData& user_data,
                                  std::span<const CardData> card_datas) {
  // Checked before anything is changed, so a short deck leaves the library and the remembered deck
  // as they were. Cards beyond the count are ignored.
  if (card_datas.size() < kDeckCardCount) return false;

  DeckCheckData deck{user_data.job_type, user_data.dravel_type, {}};
  for (const CardData& card : card_datas.first(kDeckCardCount))
    deck.card_ids_and_levels.emplace_back(card.cardid, card.lv);
  // Both halves are needed: an equal deck means nothing once the library that received it has been
  // shut down.
  if (libraryIsSetUp() && keeper().m_deckcheck_data == deck) return true;

  if (!libraryIsSetUp()) {
    Dll::ApiInit(BattlePlugin::RESULT_BUFF_SIZE, BattlePlugin::INPUT_BUFF_SIZE,
                 BATTLE5_MODE::TEAMBATTLE);
    // Set only here, so that `yieldLibrary` ends a set-up made by this function and never one made
    // by a battle.
    keeper().owns_library = true;
  }
  keeper().m_deckcheck_data = deck;
  Dll::UserSet(member_type, {user_data, 0});
  // Card types count from 1 and the span from 0, so the card at index 0 goes in as type 1.
  for (int32_t i = 0; i < kDeckCardCount; ++i)
    Dll::UserCardSet(member_type, static_cast<BATTLE5_CARD_TYPE>(i + 1), card_datas[i]);
  return true;
}

// Only the memory is dropped; the library is not told, and the next deck is sent even if it is the
// same.
void CardRules::clearDeckCheckData() { keeper().m_deckcheck_data.reset(); }

int32_t CardRules::GetSkillExtendIndex(Member user_type, const SkillData& skill) {
  // The answer depends on a deck held by the library, so without a set-up the library is not
  // asked.
  return libraryIsSetUp() ? Dll::GetSkillExtendIndex(user_type, skill) : -1;
}

int32_t CardRules::GetSkillExtendIndex(Member user_type, const Skill& skill_csvdata) {
  return GetSkillExtendIndex(user_type, recordOf(skill_csvdata, 0));
}

Ptr<SkillParameterCacheBase> CardRules::GetSkillParameterCache() {
  return keeper().m_skillParameterCache;
}

void CardRules::SetSkillParameterCache(Ptr<SkillParameterCacheBase> cache) {
  keeper().m_skillParameterCache = std::move(cache);
}

void CardRules::yieldLibrary() {
  clearDeckCheckData();
  // The flag is cleared as it is read, so a repeated call does not shut the library down twice.
  // When a battle did the set-up the flag is false and its library stays up, although the
  // remembered deck is dropped either way.
  if (std::exchange(keeper().owns_library, false)) Dll::ApiFinal();
}

}  // namespace battle
