#pragma once

#include "engine/core/fields.h"
#include "shared/global/const.h"
#include "shared/masterdata/game_enums.h"

namespace card_filtersort {
enum class FILTER_CONFIG : int32_t;
}
class SkillDataContainer;

// Everything about a card that is the same for every copy of it.
struct CardCsvData {
  NAMED_ENUM(COMMENT_TYPE, int32_t, DOWNLOADING, GACHA, EVOLUTION, LEVEL_UP, SKILL_LEVEL_UP,
             LEVEL_MAX, EXPLORE_START, EXPLORE_SUPPORT, EXPLORE_TREASURE, EXPLORE_ENEMY, LOVE_UP,
             LOVE_MAX, SKILL_INVOKE1, SKILL_INVOKE2, CONTINUE, SUMMON_EXEC, sizeof_COMMENT_TYPE);
  NAMED_ENUM(VOICE_TYPE, int32_t, GREETING, LEVEL_UP, EXPLORE_START, EXPLORE_SUPPORT,
             EXPLORE_TREASURE, EXPLORE_ENEMY, LOVE_UP, SKILL_INVOKE1, SKILL_INVOKE2, CONTINUE,
             SUMMON_EXEC, SUMMON_SKILL_INVOKE1, SUMMON_SKILL_INVOKE2, SUMMON_DOWN,
             sizeof_VOICE_TYPE);

  struct PARAM {
    int32_t hp = 0;
    int32_t atkp = 0;
    int32_t intp = 0;
    int32_t mndp = 0;
  };

  struct SKILL_ID {
    int32_t normal_skillid = 0;
    // The commander-bound skill, also called the bonus skill.
    int32_t dravel_skillid = 0;
    std::array<int32_t, Const::CARD_SUPPORT_SKILL_MAX> support_skillids{};
    int32_t call_skillid = 0;
    int32_t passive_skillid = 0;
    int32_t skilllv_max = 0;
    int32_t cutin_kind = 0;
    int32_t summon_id = 0;
    FIELDS(normal_skillid, dravel_skillid, support_skillids, call_skillid, passive_skillid,
           skilllv_max, cutin_kind, summon_id);
  };

  struct PICT_ID {
    int32_t normal = 0;
    int32_t normal_kind = 0;
    int32_t max = 0;
    int32_t max_kind = 0;
    FIELDS(normal, normal_kind, max, max_kind);
  };

  struct PROFILE {
    static constexpr int32_t kNoGroup = -1;

    SEX sex = SEX::MALE;
    int32_t bust = 0;
    int32_t waist = 0;
    int32_t hip = 0;
    int32_t height = 0;
    int32_t weight = 0;
    HAND hand = HAND::RIGHT;
    std::array<int32_t, Const::CARD_PROFILE_TAG_MAX> group_ids{
        kNoGroup, kNoGroup, kNoGroup, kNoGroup, kNoGroup, kNoGroup, kNoGroup, kNoGroup};
    FIELDS(sex, bust, waist, hip, height, weight, hand, group_ids);

    bool isValidGroupID(int32_t idx) const;
    std::vector<int32_t> GetValidGroupIDs() const;
    int32_t GetValidGroupIDCount() const;
  };

  struct DISP_PROFILE {
    std::string sex;
    std::string three_size;
    std::string height;
    std::string weight;
    std::string hand;
    FIELDS(sex, three_size, height, weight, hand);
  };

  int32_t id = 0;
  int32_t base_cardid = 0;
  int32_t same_cardid = 0;
  int32_t same_supportcardid = 0;
  std::string eponym;
  std::string name;
  // Held as a count, not as single cards.
  int32_t is_stack = 0;
  // A RARITY value.
  int32_t rarity = 0;
  // A RARITYPLUS value.
  int32_t rarity_plus = 0;
  int32_t cost = 0;
  // The bonus is what full affection adds.
  PARAM param_init, param_max, param_bonus;
  PARAM alchemist_param_init, alchemist_param_max, alchemist_param_bonus;
  int32_t limit_count = 0;
  int32_t lv_max = 0;
  int32_t love_max = 0;
  int32_t fame_max = 0;
  SKILL_ID skill_id;
  PICT_ID pict_id;
  // A ui::cardinfo::ENLARGED_SIZE value.
  int32_t enlarged_size = 0;
  int32_t exp_table_id = 0;
  int32_t sell = 0;
  CARD_MATERIAL_TYPE mat_type = CARD_MATERIAL_TYPE::NONE;
  std::string flavor_text;
  std::string author;
  std::string voicer;
  PROFILE profile;
  DISP_PROFILE disp_profile;
  std::array<std::string, toInt(COMMENT_TYPE::sizeof_COMMENT_TYPE)> comments;
  std::array<int32_t, toInt(VOICE_TYPE::sizeof_VOICE_TYPE)> voices{};
  bool is_downloading_view = false;

  int32_t GetNormalSkillID() const { return skill_id.normal_skillid; }
  int32_t GetBonusSkillID() const { return skill_id.dravel_skillid; }
  int32_t GetCallSkillID() const { return skill_id.call_skillid; }
  int32_t GetPassiveSkillID() const { return skill_id.passive_skillid; }
  int32_t GetSupportSkillID(int32_t idx) const { return skill_id.support_skillids.at(idx); }
  void EachValidSupportSkillID(const std::function<void(int32_t)>& action) const;

  // These ask the skill table, the game's own unless one is given, and give NULL where it has no
  // row. The attribute of a support card is that of its second support skill, if it has one.
  bool IsExistBonusSkill() const;
  ATTR GetAttr(bool is_support = false) const;
  ATTR GetAttr(const SkillDataContainer& skill_table, bool is_support = false) const;
  SKILL_KIND GetSkillKind() const;
  SKILL_KIND GetSkillKind(const SkillDataContainer& skill_table) const;
  // The commander type whose bonus skill it has.
  DRAVEL_TYPE GetDravelType() const;
  DRAVEL_TYPE GetDravelType(const SkillDataContainer& skill_table) const;
  // The commander type of the forms that a god evolution leads to: the last of them that has a
  // row. It asks the card box's evolution rules, and is defined beside them in cards/rules.
  DRAVEL_TYPE GetGodDravelType() const;
  bool isArousal(DRAVEL_TYPE dravel_type) const { return dravel_type == GetDravelType(); }

  bool isExistSummon() const { return skill_id.summon_id != 0; }
  bool isRoundTable() const;
  bool for_alchemist() const { return rarity_plus == toInt(RARITYPLUS::GREEN); }
  bool IsTradeRarity() const { return rarity_plus == toInt(RARITYPLUS::PURPLE); }
  bool IsPremiumRarity() const { return GetSortRarityPlusPriority() != 0; }
  int32_t GetSortRarityPlusPriority() const;

  // With its tags converted.
  std::string GetComment(COMMENT_TYPE type) const;
  std::string GetSkillInvokeComment(SKILL_KIND kind) const;
  int32_t GetVoiceID(VOICE_TYPE type) const { return voices.at(toInt(type)); }
  int32_t GetSkillInvokeVoiceID(SKILL_KIND kind) const;
  int32_t GetSummonsSkillInvokeVoiceID(SKILL_KIND kind) const;

  // Affection as a percentage of `love_max`, and back.
  float getLovePer(int32_t love) const;
  int32_t getLove(float love_per) const;
};

// A set of cards that the card list can be filtered by.
struct CardGroupCsvData {
  int32_t id = -1;
  std::string name;
  int32_t category_id = -1;
  card_filtersort::FILTER_CONFIG filter_config{};
  int32_t filter_value = 0;
  int32_t deck_limit_bossid = 0;
  // From the table file, not from the server.
  bool is_base = false;
};

struct CardCategoryCsvData {
  int32_t id = -1;
  std::string name;
  CARD_CATEGORY_VIEW_TYPE view_type = CARD_CATEGORY_VIEW_TYPE::S;
  bool is_base = false;
};
