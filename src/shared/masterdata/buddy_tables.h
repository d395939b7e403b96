#pragma once

#include <optional>

#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_enums.h"

// One evolution stage of a buddy: a partner that gives the commander burst skills.
struct BuddyCsvData {
  NAMED_ENUM(VOICE_TYPE, int32_t, GREETING, LEVEL_UP, EVOLUTION, BURST, sizeof_VOICE_TYPE);

  struct SKILL {
    int32_t skillid = 0;  // 0 in an empty slot
    int32_t call_skillid = 0;
    int32_t release_lv = 0;
    int32_t skillicon_id = 0;  // also its genre
    int32_t gauge_cost = 0;
    int32_t charge_turn = 0;
    FIELDS(skillid, call_skillid, release_lv, skillicon_id, gauge_cost, charge_turn);
  };
  using Skills = std::array<SKILL, Const::BURST_SKILL_MAX>;

  struct SKILL_ID {
    Skills skills;
    int32_t passive_skillid = 0;
    FIELDS(skills, passive_skillid);
  };

  struct PICT_ID {
    int32_t normal = 0;
    FIELDS(normal);
  };

  int32_t id = 0;
  int32_t same_cardid = 0;  // shared by all stages
  std::string name;
  int32_t rarity = 0;  // a RARITY value
  int32_t limit_count = 0;
  int32_t lv_max = 0;
  SKILL_ID skill_id;
  PICT_ID pict_id;
  int32_t exp_table_id = 0;
  int32_t sell = 0;
  int32_t evo_id = 0;  // the next stage; 0 at the last
  int32_t overlimit_item = 0;
  int32_t overlimit_item_num = 0;
  std::string flavor_text;
  std::string author;
  std::string voicer;
  std::array<int32_t, toInt(VOICE_TYPE::sizeof_VOICE_TYPE)> voices{};
  FIELDS(id, same_cardid, name, rarity, limit_count, lv_max, skill_id, pict_id, exp_table_id, sell,
         evo_id, overlimit_item, overlimit_item_num, flavor_text, author, voicer, voices);

  // These give 0 out of range.
  int32_t GetSkillID(int32_t idx) const;
  int32_t GetSkillGenre(BATTLE5_BURST_SKILL_SLOT skill_slot) const;
  int32_t GetVoiceID(VOICE_TYPE type) const;
  // Of the slots before the first empty one.
  int32_t GetSkillNum() const;
  int32_t GetPassiveSkillID() const { return skill_id.passive_skillid; }
  // Those of the first slot's skill, in the given skill table or the game's own.
  ATTR GetAttr(const SkillDataContainer& skill_container) const;
  ATTR GetAttr() const;
  SKILL_KIND GetSkillKind(const SkillDataContainer& skill_container) const;
  SKILL_KIND GetSkillKind() const;
};

class BuddyDataContainer : public DataContainerBase<BuddyDataContainer, int32_t, BuddyCsvData> {
 public:
  using Buddies = std::vector<Ptr<const BuddyCsvData>>;
  static constexpr std::string_view BUDDY_CSV_FILE_PATH = "Container/buddy/buddy.csv";
  // The skills of a row whose skill block is empty.
  static constexpr BuddyCsvData::Skills EmptySkills{};
  // The fields of the skill block: six for each slot.
  static constexpr int32_t BurstSkillDetailFrames = Const::BURST_SKILL_MAX * 6;

  BuddyDataContainer();

  Ptr<const BuddyCsvData> getBuddyCsvData(int32_t id) const { return find(id); }
  // One entry for each id, owned buddy or partner's card; absent where there is no row.
  template <class Element>
  Buddies getBuddyCsvDataArray(const std::vector<Element>& elements) const {
    Buddies buddies;
    for (const Element& element : elements) buddies.push_back(find(idOf(element)));
    return buddies;
  }
  // All stages of that buddy, by id; none when the id has no row.
  std::optional<Buddies> getBuddyCsvDataArray(int32_t cardid) const;

  // An empty slot gives the skill that a later stage brings.
  BuddyCsvData::Skills GetSkills(const BuddyCsvData& data) const;
  BuddyCsvData::SKILL GetSkill(const BuddyCsvData& data, int32_t index) const;
  // The stage at which an empty slot is filled, as a number and as that many "+"; else 0 and "".
  int32_t GetMissingLimitCount(const BuddyCsvData& data, int32_t index) const;
  std::string GetMissingLimit(const BuddyCsvData& data, int32_t index) const;

 private:
  struct Unlock {
    BuddyCsvData::SKILL skill;
    int32_t stage = 0;
  };

  template <class Element>
  static int32_t idOf(const Element& element) {
    if constexpr (std::is_integral_v<Element>) {
      return element;
    } else if constexpr (requires { element.get(); }) {
      return element ? idOf(*element) : -1;
    } else if constexpr (requires { element.buddyid; }) {
      return element.buddyid;
    } else {
      return element.cardid;
    }
  }

  void onCsvParser(CSV& row);
  static BuddyCsvData::Skills ParseSkills(CSV& row);
  Unlock findUnlock(const BuddyCsvData& data, int32_t index) const;
};

// The costume that a commander changes into at a burst.
struct BuddyChangeModelCsvData {
  int32_t costumeId = 0;
  // Even when the player has chosen another.
  bool isForce = true;
  FIELDS(costumeId, isForce);

  void Initialize(int32_t id, bool force) {
    costumeId = id;
    isForce = force;
  }
};

class BuddyChangeModelDataContainer
    : public DataContainerBase<BuddyChangeModelDataContainer, int32_t, BuddyChangeModelCsvData> {
 public:
  static constexpr std::string_view CSV_FILE_PATH = "Container/buddy/buddy_change_model.csv";

  BuddyChangeModelDataContainer();
  bool initialize(EndCall initialize_end_call = {}) override;
  Ptr<const BuddyChangeModelCsvData> GetCsvData(DRAVEL_TYPE dravel_type) const;
};

// The gold that reaching each evolution count costs; the last is for going over the limit.
struct BuddyEvoPriceCsvData {
  int32_t rarity = 0;  // a RARITY value
  int32_t evo1_price = 0;
  int32_t evo2_price = 0;
  int32_t evo3_price = 0;
  int32_t evo4_price = 0;
  int32_t evo_overlimit_price = 0;
  FIELDS(rarity, evo1_price, evo2_price, evo3_price, evo4_price, evo_overlimit_price);
};

class BuddyEvoPriceContainer
    : public DataContainerBase<BuddyEvoPriceContainer, int32_t, BuddyEvoPriceCsvData> {
 public:
  static constexpr std::string_view CSV_FILE_PATH = "Container/buddy/buddy_evolution_price.csv";

  BuddyEvoPriceContainer();
  // 0 for an unknown rarity or count.
  int32_t getPrice(int32_t rarity, int32_t evo_count) const;
};

using BuddyExpCsvData = CardExpCsvData;

class BuddyExpDataContainer
    : public DataContainerBase<BuddyExpDataContainer, int32_t, BuddyExpCsvData> {
 public:
  static constexpr std::string_view BUDDY_EXP_CSV_FILE_PATH = "Container/buddy/buddy_lvup_exp.csv";

  BuddyExpDataContainer();
  Ptr<const BuddyExpCsvData> getBuddyExpCsvData(int32_t table_id) const { return find(table_id); }
};
