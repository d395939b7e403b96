#pragma once

#include "net/api/records/user.h"
#include "rules/battle_enums.h"
#include "rules/records.h"
#include "rules/result_cmd_enum.h"
#include "rules/tables/enemy_tables.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"

namespace proto {
struct BuddyInfo;
struct CardInfo;
struct PartnerDeckInfo;
struct PvpEnemyDeckInfo;
struct SphrInfo;
}  // namespace proto

namespace battle {

// What the rules and every user of them share: members and slots, how result commands are grouped,
// and the records that the rules take, made from table rows and owned things.
class RulesDefs {
 public:
  using Member = BATTLE5_MEMBER_TYPE;
  using CardType = BATTLE5_CARD_TYPE;
  template <class T>
  using Row = Ptr<const T>;

  static constexpr int32_t BATTLE_MEMBER_MAX = Const::BATTLE5_USER_MAX + Const::BATTLE5_ENEMY_MAX;
  static constexpr int32_t BATTLE_PVP_MEMBER_MAX = Const::BATTLE5_PVP_USER_MAX;
  static constexpr int32_t ALCHEMIST_COSTUME_ID = 34;
  static constexpr int32_t SUMMON_KNIGHT_COSTUME_ID = 36;

  // The local user's own commander, the one being operated, and the one whose play is being shown.
  static Member getSelfMemberType() { return self_member_type; }
  static Member getPlayerMemberType() { return player_member_type; }
  static Member getCardPlayMemberType() { return card_play_member_type; }
  static void setSelfMemberType(Member type) { self_member_type = type; }
  static void setPlayerMemberType(Member type) { player_member_type = type; }
  static void setCardPlayMemberType(Member type) { card_play_member_type = type; }
  static bool isSelfMemberType(Member type) { return type == self_member_type; }
  static bool isPlayerMemberType(Member type) { return type == player_member_type; }

  // Members. Within a side, what is out of range gives -1 or NONE.
  static bool isUserMember(Member type) { return type >= Member::USER1 && type <= Member::USER4; }
  static bool isEnemyMember(Member type) {
    return type >= Member::ENEMY1 && type <= Member::ENEMY4;
  }
  static bool isHelpCardMember(Member type) { return type == Member::HELP_CARD; }
  static int32_t getMemberTypeIndex(Member type) { return toInt(type) - 1; }
  static int32_t getUserMemberTypeIndex(Member type);
  static int32_t getEnemyMemberTypeIndex(Member type);
  static Member cnvIndex2MemberType(int32_t index) { return static_cast<Member>(index + 1); }
  static Member cnvIndex2UserMemberType(int32_t index);
  static Member cnvIndex2EnemyMemberType(int32_t index);
  // As this device sees it: in online PvP each player's own side is the user side.
  static Member cnvMemberType(Member type);
  static Member cnvMemberType(int32_t type) { return cnvMemberType(static_cast<Member>(type)); }

  // Slots of a deck. An index is clamped to the slots that there are.
  static int32_t getCardTypeIndex(CardType type);
  static int32_t getSphrSlotIndex(BATTLE5_SPHR_SLOT slot);
  static int32_t getBuddyTypeIndex(BATTLE5_BUDDY_TYPE type);
  static int32_t getBurstSkillSlotIndex(BATTLE5_BURST_SKILL_SLOT slot);
  static BATTLE5_BUDDY_TYPE cnvIndex2BuddyType(int32_t index);
  static BATTLE5_BURST_SKILL_SLOT cnvIndex2BurstSkillSlot(int32_t index);
  static bool isHandCard(CardType type);
  static bool isSupportCard(CardType type);
  static bool isAppendCard(CardType type);
  static bool isTokenCard(CardType type);

  // How result commands are staged. A single one stands alone; a group's head gathers the children
  // that follow it, and a child the grandchildren. A partition is a single one or a head.
  static bool isResultCmdSingle(BATTLE5_RESULT_CMD cmd);
  static bool isResultCmdGroup(BATTLE5_RESULT_CMD cmd);
  static bool isResultCmdPartition(BATTLE5_RESULT_CMD cmd);
  static bool isResultCmdGroupChild(BATTLE5_RESULT_CMD cmd);
  static bool isResultCmdGroupGrandson(BATTLE5_RESULT_CMD cmd);
  static bool isResultCmdDebug(BATTLE5_RESULT_CMD cmd);

  // The records of the rules library: rules_records.cpp. What a source does not have, or an absent
  // source, leaves the record as it was.
  static void cnvPartnerDeckInfo2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                          const proto::PartnerDeckInfo& deck);
  static void cnvPvpEnemyDeckInfo2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                           const proto::PvpEnemyDeckInfo& deck);
  template <class StoryDeckRow>
  static void cnvStoryDeckCsvData2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                           const StoryDeckRow& row) {
    setCommander(user, cost_initial, hold_max, row, row.hp);
    user.costume_id = user.dravel_type == DRAVEL_TYPE::ALCHEMIST ? ALCHEMIST_COSTUME_ID : -1;
  }
  template <class RoomMember>
  static void cnvRoomMemberInfo2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                         const RoomMember& member) {
    setCommander(user, cost_initial, hold_max, member, member.hp_max);
    setAvatar(user, member.costume_id, member.parts_ids);
  }

  static void cnvEnemyCsvData2EnemyData(EnemyData& enemy, const Row<EnemyCsvData>& row,
                                        const Row<EnemyLevelupCsvData>& levelup,
                                        const EnemyPartyCsvData::ENEMY& party);
  static void cnvNpcAICsvData2NpcAIData(NpcAIData& npc, const Row<NpcAICsvData>& row);

  // An id without a row still gives the id and the level.
  static void cnvSkillCsvData2SkillData(SkillData& skill, const Row<SkillCsvData>& row, int32_t lv);
  static void cnvSkillCsvData2SkillData(SkillData& skill, int32_t skill_id, int32_t lv);
  static void setSkillExtendData(SkillExtendData& extend, const SkillCsvData& row, int32_t idx);
  static void setSkillRoleData(SkillRoleData& role, const SkillRoleCsvData& row, int32_t idx);

  static void cnvCardCsvData2CardData(CardData& card, const Row<CardCsvData>& row, int32_t card_lv,
                                      int32_t skill_lv, int32_t fame, int32_t love);
  static void cnvCardCsvData2CardData(CardData& card, int32_t card_id, int32_t card_lv,
                                      int32_t skill_lv, int32_t fame, int32_t love);
  static void cnvCardInfo2CardData(CardData& card, const Ptr<const proto::CardInfo>& info);
  static void setProfileData(ProfileData& profile, const CardCsvData& row);

  // Without a source, these set the id to 0.
  static void cnvCardInfo2SummonsData(SummonsData& summons, const Ptr<const proto::CardInfo>& info);
  static void cnvSphrCsvData2SphrData(SphrData& sphere, const Row<SphrCsvData>& row,
                                      int32_t skill_lv);
  static void cnvSphrCsvData2SphrData(SphrData& sphere, int32_t sphr_id, int32_t skill_lv);
  static void cnvSphrInfo2SphrData(SphrData& sphere, const Ptr<const proto::SphrInfo>& info);

  static void cnvBuddyCsvData2BurstSkillData(BurstSkillData& burst,
                                             const BuddyCsvData::SKILL& entry, int32_t skill_lv);
  static void cnvBuddyCsvData2BuddyData(BuddyData& buddy, const Row<BuddyCsvData>& row, int32_t lv);
  static void cnvBuddyCsvData2BuddyData(BuddyData& buddy, int32_t buddy_id, int32_t lv);
  static void cnvBuddyInfo2BuddyData(BuddyData& buddy, const Ptr<const proto::BuddyInfo>& info);

  // The commander of a user record, from anything with its parameters and types.
  template <class Source>
  static void setCommander(UserData& user, int32_t cost_initial, int32_t hold_max,
                           const Source& source, int32_t hp) {
    user.cost_initial = cost_initial;
    user.hold_max = hold_max;
    user.hp = user.hp_max = hp;
    user.atkp = source.atkp;
    user.intp = source.intp;
    user.mndp = source.mndp;
    user.job_type = static_cast<JOB_TYPE>(source.job_type);
    user.dravel_type = static_cast<DRAVEL_TYPE>(source.dravel_type);
  }
  static void setAvatar(UserData& user, int32_t costume_id, std::span<const int32_t> parts_ids);

 private:
  static inline Member self_member_type = Member::NONE;
  static inline Member player_member_type = Member::NONE;
  static inline Member card_play_member_type = Member::NONE;
};

}  // namespace battle
