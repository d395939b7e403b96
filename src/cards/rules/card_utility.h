#pragma once

#include "cards/box/owned_list.h"
#include "shared/masterdata/card_tables.h"

struct BuddyCsvData;
struct ItemCsvData;
struct SkillCsvData;
struct SphrCsvData;
class SkillDataContainer;

namespace card_inve {
enum class InventoryViewMode : int32_t;
}
namespace proto {
struct PartnerCardInfo;
}

// The rules of cards that many screens ask. An id that no table knows gives the neutral answer: 0,
// false, nothing.
namespace CardUtility {

using Card = Ptr<proto::CardInfo>;
using Sphr = Ptr<proto::SphrInfo>;
using Buddy = Ptr<proto::BuddyInfo>;
using CardRow = Ptr<const CardCsvData>;
using SphrRow = Ptr<const SphrCsvData>;
using BuddyRow = Ptr<const BuddyCsvData>;
using UniqIds = std::vector<int64_t>;
using MatInfos = std::vector<CardEvoCsvData::EvoInfo::MatInfo>;

inline constexpr int32_t MAX_STACK_CARD_NUM = 99999;
inline constexpr int32_t BASE_ATTR_NUM = 5;

// Levels, parameters and love: card_parameters.cpp.

enum class GET_CARD_PARAM_TYPE { CARD, ALCHEMIST, SUMMONS };
enum class SUMMON_DAMAGE_TYPE { ATK, INT };
// The place in a deck that parameters are asked for.
enum class Use { Plain, Leader, Support };
// Hp, attack, intelligence, mind. A summon's: hp, its stronger attack, defence, magic defence.
using Params = std::array<int32_t, 4>;

int32_t GetLevelFromTotalExp(int32_t exp_table_id, int32_t total_exp, int32_t max_lv,
                             bool is_sphere = false, bool is_buddy = false);
// An owned card's values are the server's; a row's are grown by the rules library.
Params GetCardParam(const Card& card_info, Use type = Use::Plain,
                    GET_CARD_PARAM_TYPE param_type = GET_CARD_PARAM_TYPE::CARD);
Params GetCardParam(const CardRow& card_csvdata, int32_t card_lv, int32_t love, int32_t fame,
                    Use type = Use::Plain,
                    GET_CARD_PARAM_TYPE param_type = GET_CARD_PARAM_TYPE::CARD);
SUMMON_DAMAGE_TYPE GetSummonParamDamageType(const Card& card_info);
SUMMON_DAMAGE_TYPE GetSummonParamDamageType(const CardRow& card_csv);
// Whether one deck may hold that many summons.
bool CheckSummonsCardCnt(const CardInfos& list);

int32_t calcAddLove(const Ptr<const ItemCsvData>& item_data, int32_t num);
int32_t calcAddLove(int32_t itemid, int32_t num);
int32_t GetSupportSkillID(const CardCsvData& card_data, int32_t skill_idx);
int32_t GetSupportSkillIDForLove(const CardCsvData& card_data, int32_t love);
int32_t GetSupportSkillIDForLoveRate(const CardCsvData& card_data, int32_t love_rate);
// 1 when the support skill at this love does something for that member, 0 when not, -1 if unknown.
int32_t getActiveSupportSkill(BATTLE5_MEMBER_TYPE member_type, const CardRow& card_data,
                              int32_t love);

inline int32_t GetNormalSkillID(const CardCsvData& data) { return data.GetNormalSkillID(); }
inline int32_t GetBonusSkillID(const CardCsvData& data) { return data.GetBonusSkillID(); }
Ptr<const SkillCsvData> GetSummonUseSkillCsvData(const CardRow& card_data);
Ptr<const SkillCsvData> GetSummonUseSkillCsvDataFromCardID(int32_t cardid);
DRAVEL_TYPE GetDravelType(const CardCsvData& card_data);
// The same, by the commander skill's row in that table.
DRAVEL_TYPE GetDravelType(const CardCsvData& card_data, const SkillDataContainer& skill_container);

// A bit for each of the five base attributes that it consists of.
int32_t toAttrBit(ATTR attr);
ATTR getWeaknessAttr(ATTR attr);

// Evolution: card_evolution.cpp. `future_index` picks one of a card's evolutions.

enum EVO_STATE {
  EVO_STATE_FINAL,
  EVO_STATE_GOD_BEFORE,
  EVO_STATE_GOD_AFTER,
  EVO_STATE_KNIGHT,
  EVO_STATE_LIMIT_BEFORE,
};

EVOLUTION_TYPE GetEvolutionType(int32_t cardid, int32_t future_index);
bool IsEvolutionType(int32_t cardid, EVOLUTION_TYPE evo_type);
int32_t GetEvoCardIDFromUniqID(int64_t uniqid, int32_t future_index);
std::vector<int32_t> GetEvolutionMaterialCardIDs(int32_t cardid, int32_t future_index);
MatInfos GetEvolutionMaterialInfos(int32_t cardid, int32_t future_index);

bool IsEvolutionState(int32_t cardid, EVO_STATE state);
inline bool IsEvolutionGodType(int32_t id) { return IsEvolutionState(id, EVO_STATE_GOD_BEFORE); }
inline bool IsGodEvolutionCard(int32_t id) { return IsEvolutionState(id, EVO_STATE_GOD_AFTER); }
inline bool IsLimitBreakCardType(int32_t id) {
  return IsEvolutionState(id, EVO_STATE_LIMIT_BEFORE);
}

RARITY getEvolutionMaxRarity(int32_t cardid);
RARITY getEvolutionMaxRarity(int32_t cardid, bool is_last_evo);
int32_t getMaxLimitBreak(int32_t cardid);
// Where the limit breaks end, before and at the EX card. With nothing ahead, the first forms give
// the card itself and the second ones 0.
int32_t getLastLimitBreakCardID(int32_t cardid);
int32_t getLastLimitBreakCardID(int32_t cardid, bool is_god);
int32_t getExCardID(int32_t cardid);
int32_t getExCardID(int32_t cardid, bool is_god);
int32_t GetLastEvolutionCardID(int32_t cardid, bool is_god, bool self_check);
// The commander type of the form on the other side of its god evolution.
DRAVEL_TYPE GetGodDravelType(const CardCsvData& card_data);
// The best owned card that evolves into this one.
int64_t GetEvoBeforeCardIDFromUniqID(int32_t cardid);

// What would fill each material slot, or 0. A locked or used card is the last resort of the first.
UniqIds GetEvoMatUniqueIDs(const MatInfos& material_infos, const UniqIds& neglect_uniqids);
std::vector<int32_t> GetEvoMatCardIDs(const MatInfos& material_infos);
std::vector<int32_t> GetEvoMatItemIDs(const MatInfos& material_infos);
// At most one.
UniqIds GetSphereEvoMatUniqueIDs(int64_t base_uniqid);
UniqIds GetBuddyEvoMatUniqueIDs(int64_t base_uniqid);

// Lookups, counts and copies: card_records.cpp.

enum class Place { Anywhere, Box, Warehouse };

// What one view of the card list shows.
struct CardListInfo {
  std::vector<int32_t> sortedCardIndexAry;
  CardInfos cardInfoAry;
  SphrInfos sphrInfoAry;
  BuddyInfos buddyInfoAry;
};

int32_t GetCardIDFromUniqID(int64_t uniqid);
Card GetCardInfoFromID(int64_t uniqid, int32_t cardid, Place place = Place::Anywhere);
// The one of the highest level.
int64_t GetUniqIDFromCardID(int32_t cardid);
int64_t GetUniqIDFromSphrID(int32_t sphrid);
int64_t GetUniqIDFromBuddyID(int32_t buddyid);
std::vector<CardRow> GetCardDataArrayFromCardInfoArray(const CardInfos& card_infos);
// In the box and the warehouse together.
int32_t GetCardNumFromID(int32_t cardid);
CardInfos GetCardInfoArray();
CardListInfo GetCardListInfo(card_inve::InventoryViewMode view_mode);

void UpdateCardInfo(const Card& card_info);
void MoveToWarehouse(CardInfos cards);
void MoveToInventory(CardInfos cards);

// How many families would be left without these.
int32_t GetCardTypeNum(const UniqIds& exclude_uniqids = {});
int32_t GetBuddyTypeNum(const UniqIds& exclude_uniqids = {});
int32_t GetAlchemistCardTypeNum(const UniqIds& exclude_uniqids = {});
// Whether the alchemist could use any of them, looked for in `place`.
bool GetAlchemistCardTypeCheck(const UniqIds& exclude_uniqids, Place place = Place::Box);

// A card keeps its `slot`, and the alchemist and summons parameters that `from` lacks.
bool CopyCardInfo(const Card& from, const Card& to);
bool CopySphrInfo(const Sphr& from, const Sphr& to);
bool CopyBuddyInfo(const Buddy& from, const Buddy& to);
Card CloneCardInfo(const Card& from);
Sphr CloneSphrInfo(const Sphr& from);
Buddy CloneBuddyInfo(const Buddy& from);
Card ConvCardStackInfoToCardInfo(const Ptr<proto::CardStackInfo>& from);
Card ConvPartnerCardInfoToCardInfo(const proto::PartnerCardInfo& from);

// Duplicates within and between decks: card_sameness.cpp. A group is one deck's slots; it may have
// more rows than records.

enum Sameness { NOT_SAME, SAME_FAMILY, SAME_RECORD };
// The family ids that must agree between two cards.
enum class SameTarget { Both, Main, Support };

Sameness IsSameCard(const Card& card_info1, const CardRow& card_data1, const Card& card_info2,
                    const CardRow& card_data2, bool is_ignore_self, SameTarget target);
Sameness IsSameCard(const Card& card_info1, const Card& card_info2, bool is_ignore_self,
                    SameTarget target);
Sameness IsSameCardFromGroup(const Card& card_info1, const CardRow& card_data1,
                             const CardInfos& card_infos2, const std::vector<CardRow>& card_datas2,
                             bool is_ignore_self, SameTarget target);
Sameness IsSameCardFromGroup(const Card& card_info1, const CardRow& card_data1,
                             const CardInfos& card_infos2, bool is_ignore_self, SameTarget target);
Sameness IsSameCardFromGroup(const Card& card_info1, const CardRow& card_data1,
                             const UniqIds& card_uniqids2, bool is_ignore_self, SameTarget target);
Sameness IsSameCardFromGroups(const std::vector<CardInfos>& card_infos_ary,
                              const std::vector<std::vector<CardRow>>& card_datas_ary,
                              SameTarget target, bool is_nocheck_self);
Sameness IsSameCardFromGroups(const std::vector<CardInfos>& card_infos_ary, SameTarget target,
                              bool is_nocheck_self);

Sameness IsSameSphr(const Sphr& sphr_info1, const SphrRow& sphr_data1, const Sphr& sphr_info2,
                    const SphrRow& sphr_data2, bool is_ignore_self);
Sameness IsSameSphr(const Sphr& sphr_info1, const Sphr& sphr_info2, bool is_ignore_self);
Sameness IsSameSphrFromGroup(const Sphr& sphr_info1, const SphrRow& sphr_data1,
                             const SphrInfos& sphr_infos2, const std::vector<SphrRow>& sphr_datas2,
                             bool is_ignore_self);
Sameness IsSameSphereFromGroup(const Sphr& src_info, const SphrRow& src_data,
                               const UniqIds& dst_uniqids);
Sameness IsSameSphrFromGroups(const std::vector<SphrInfos>& sphr_infos_ary,
                              const std::vector<std::vector<SphrRow>>& sphr_datas_ary,
                              bool is_nocheck_self);
Sameness IsSameSphrFromGroups(const std::vector<SphrInfos>& sphr_infos_ary, bool is_nocheck_self);

Sameness IsSameBuddy(const Buddy& buddy_info1, const BuddyRow& buddy_data1,
                     const Buddy& buddy_info2, const BuddyRow& buddy_data2, bool is_ignore_self);
Sameness IsSameBuddy(const Buddy& buddy_info1, const Buddy& buddy_info2, bool is_ignore_self);
Sameness IsSameBuddyFromGroup(const Buddy& buddy_info1, const BuddyRow& buddy_data1,
                              const BuddyInfos& buddy_infos2,
                              const std::vector<BuddyRow>& buddy_datas2, bool is_ignore_self);
Sameness IsSameBuddyFromGroup(const Buddy& src_info, const BuddyRow& src_data,
                              const UniqIds& dst_uniqids);
Sameness IsSameBuddyFromGroups(const std::vector<BuddyInfos>& buddy_infos_ary,
                               const std::vector<std::vector<BuddyRow>>& buddy_datas_ary,
                               bool is_nocheck_self);
Sameness IsSameBuddyFromGroups(const std::vector<BuddyInfos>& buddy_infos_ary,
                               bool is_nocheck_self);

// How often the cards list that profile group.
int32_t GetSameCardGroupID(const CardInfos& list, int32_t groupid);
// The first deck that lists it more than `check_num` times, or -1.
int32_t IsSameGroupIDCardFromGroup(const std::vector<CardInfos>& card_infos_ary, int32_t groupid,
                                   int32_t check_num);
// The names of the cards' groups, each once, from Z to A.
std::vector<std::string> GetProfileList(const CardInfos& cards);

}  // namespace CardUtility
