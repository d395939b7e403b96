#pragma once

#include "rules/records.h"
#include "rules/skills/skill_parameter_cache.h"

struct CardCsvData;
struct SkillCsvData;

namespace battle {

// What a card can do, as the rules library computes it: a skill's numbers, a card's parameters at a
// level, affection and fame, its support step and what it gives as leader, support or summons.
// These need no battle, so any screen may ask at any time; a missing library is an error that names
// it.
//
// A skill's extend set depends on the deck that it is in, so the card screens hand the deck on
// screen over as USER1 first. Outside a battle that opens the library for them; a battle that sets
// the library up takes it over, and the deck is handed over again afterwards.
class CardRules {
 public:
  using Card = Ptr<const CardCsvData>;
  using Skill = Ptr<const SkillCsvData>;
  using Member = BATTLE5_MEMBER_TYPE;

  static constexpr int32_t kDeckCardCount =
      Const::BATTLE5_CARD_DECK_MAX + Const::BATTLE5_CARD_SUPPORT_DECK_MAX;

  // A skill's explanation with its numbers filled in; as it is written when they are not to be had.
  static std::string GetSkillInfo(const std::string& explan_fmt, const SkillData& skill_data);
  static std::string GetSkillInfo2Explan(const std::string& explan_fmt, const Skill& skill_csvdata,
                                         int32_t skill_lv);
  // One of those numbers: by its place, or the one that the skill's row shows on icons. `param` is
  // 0 on failure.
  static bool GetSkillParam(int32_t& param, const SkillData& skill_data, int32_t no);
  static bool GetSkillParam(int32_t& param, const Skill& skill_csvdata, int32_t skill_lv);
  static bool GetSkillParam(int32_t& param, DRAVEL_TYPE dravel_type, int32_t card_id,
                            int32_t skill_lv);
  // The skill that a card uses with that commander: its bonus skill when it is the commander's.
  static Skill skillOfCard(DRAVEL_TYPE dravel_type, int32_t card_id);

  // Which of a card's support skills is in force; -1 without a card.
  static int32_t SupportSkillIndexGet(int32_t love_rate);
  static int32_t SupportSkillIndexGet(const Card& card_csvdata, int32_t love);

  // False, with `result` untouched, without a card (or a summons row).
  static bool CardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love, int32_t fame,
                            CardParamCalcResultData& result);
  static bool AlchemistCardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love,
                                     int32_t fame, CardParamCalcResultData& result);
  static bool CardSummonsParamCalc(const Card& card_csvdata, int32_t card_lv,
                                   SummonsParamCalcResultData& result);
  // What a card of those values gives from a support slot, and from the leader's.
  static bool SupportCardParamCalc(const Card& card_csvdata, CardParamCalcResultData param_base,
                                   int32_t love_rate, CardParamCalcResultData& result);
  static int32_t LeaderCardParamCalc(int32_t value);

  // Makes a deck that of the member, for the answers that depend on it. The same deck is not handed
  // over twice; false with fewer than twenty cards.
  static bool UserSetForSetDeck(Member member_type, const UserData& user_data,
                                std::span<const CardData> card_datas);
  static void clearDeckCheckData();
  // Which extend set of the skill holds for that member's deck; -1 before a deck is handed over.
  static int32_t GetSkillExtendIndex(Member user_type, const SkillData& skill);
  static int32_t GetSkillExtendIndex(Member user_type, const Skill& skill_csvdata);

  // The keeper of skill numbers. Only the disabled one is ever installed: the library answers at
  // once.
  static Ptr<SkillParameterCacheBase> GetSkillParameterCache();
  static void SetSkillParameterCache(Ptr<SkillParameterCacheBase> cache);

  // For the battle's rules manager, as it sets the library up or ends it.
  static void yieldLibrary();
};

}  // namespace battle
