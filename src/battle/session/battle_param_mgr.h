/*
 * Keeps the state of the running battle in one singleton: the member slots, the help card, a hand
 * put aside, and plain public values such as the turn, the phase and the seed. The setup functions
 * fill the slots from decks or an enemy party, the notify functions mark the steps of a battle,
 * and the getters hand members out by pointer. The public values have no setter to guard them, so
 * a write takes effect at once for every reader. The rules manager takes members, seed, help card
 * and end order from here, so the set-up has to come before its own.
 */
#pragma once

#include "rules/battle_enums.h"
#include "rules/commands/result_commands.h"
#include "rules/records.h"
#include "rules/tables/enemy_tables.h"
#include "shared/singleton/singleton.h"

namespace proto {
struct BuddyInfo;
struct CardInfo;
struct DeckInfo;
struct RewardInfo;
struct SphrInfo;
}  // namespace proto

namespace battle {

class HelpCardBattleData;
class HandsData;
class MemberData;
class SummonsCacheData;

// The state of the running battle on this side: its eight members, the help card, and the
// battle-wide values that the result commands write and the screens read.
class BattleParamMgr : public TSingleton<BattleParamMgr> {
 public:
  using Member = BATTLE5_MEMBER_TYPE;
  using CardInfos = std::vector<Ptr<const proto::CardInfo>>;
  using SphrInfos = std::vector<Ptr<const proto::SphrInfo>>;
  using BuddyInfos = std::vector<Ptr<const proto::BuddyInfo>>;
  static constexpr size_t kMembers = Const::BATTLE5_USER_MAX + Const::BATTLE5_ENEMY_MAX;

  BattleParamMgr();
  ~BattleParamMgr() override;

  bool initialize(BATTLE5_MODE mode);
  void clear();
  void release() { delete_(); }
  void battleStart();
  void battleEnd();
  void notifyRoomComeback();

  void setBattleEnd(BATTLE_END code);
  void setBattleEndType(BATTLE_END_TYPE type);

  void notifyTurnPhase();
  void notifyUserPhase();
  void notifyInputStart();
  void notifyCardPlayPlan();
  void notifyHandDiscardExec() { notifyCardPlayPlan(); }
  void notifyTurnEnd();
  void notifyRevive(Member member_type);
  void notifyGameOver(Member member_type);

  // The result can be null, and the rules manager tests it before each use. The overloads differ
  // only in the enum they take, so a raw number must be cast to the one that is meant.
  Ptr<MemberData> getMemberData(Member member_type) const;
  Ptr<MemberData> getMemberData(DRAVEL_TYPE dravel_type) const;
  Ptr<MemberData> getSelfMemberData() const;
  Ptr<MemberData> getPlayerMemberData() const;
  Ptr<MemberData> getSummonsMemberData(int32_t summons_id) const;
  int32_t getSummonsExecNum() const;
  // The rules manager asks with HELP_CARD and hands nothing to the plugin when this gives null.
  Ptr<HelpCardBattleData> getHelpCardBattleData(Member member_type) const;
  int32_t getEnemyID(Member member_type) const;
  // Builds the whole list just to count it, so number and list follow one rule. Code that needs
  // both should take the list once and count that.
  int32_t getContinueWaitNum() const { return std::ssize(getContinueWaitList()); }
  std::vector<Member> getContinueWaitList() const;
  // Side 0 the users, 1 the enemies, -1 both.
  int32_t getGameOverWaitNum(int32_t side) const { return std::ssize(getGameOverWaitList(side)); }
  std::vector<Member> getGameOverWaitList(int32_t side) const;
  bool isHandSelectedMember() const;
  // Stops at zero once the battle runs past its limit: with max_turn 10 and turn 12 this gives 0,
  // while getRemainingNegativeTurnNum gives -2. Before a limit is set, max_turn is -1, so at turn
  // 0 the two give 0 and -1.
  int32_t getRemainingTurnNum() const { return std::max(max_turn - turn, 0); }
  int32_t getRemainingNegativeTurnNum() const { return max_turn - turn; }
  // RewardInfo is only declared at the top, so code that calls this needs the full type from its
  // own header.
  std::vector<proto::RewardInfo> getDropRewardInfos(bool is_direct) const;
  // The answer comes in two parts: the record is filled through the reference, and the rules
  // manager passes it on only when the return value is true.
  bool getBattleEndOrder(BattleEndOrderData& record) const;

  void setCardBattleData(Member member_type, BATTLE5_CARD_TYPE card_type, int32_t card_id,
                         int32_t card_lv);
  void setSphrBattleData(Member member_type, BATTLE5_SPHR_SLOT sphr_slot, int32_t sphr_id);
  void setBuddyBattleData(Member member_type, BATTLE5_BUDDY_TYPE buddy_type, int32_t buddy_id,
                          int32_t buddy_lv);
  Ptr<MemberData> initializeSummonsMemberData(Member member_type, int32_t summons_id);

  // Around a commander switch: the operated commander's hand, kept and given back.
  void savePrevDravelDeck();
  // The kept cards and choices, with the costs, powers and states of now.
  void returnPrevDravelDeck();
  // Null is the mark for "no hand kept", so dropping the pointer is the whole reset.
  void resetPrevDravelDeck() { m_prev_user_hands_data = nullptr; }

  // For the skill information panel: every commander's card skills, bonus before normal, and
  // then its spheres' skills.
  void GetSkillDataAllForSkillInfoPanel(const Callback<void(SkillData)>& callback) const;
  static void EnumerateUserMember(const Callback<void(Member)>& callback);
  static void EnumerateCard(const Callback<void(BATTLE5_CARD_TYPE)>& callback);
  static void EnumerateSphere(const SphrSetData& sphr_set_data,
                              const Callback<void(const SphrData&)>& callback);

  // The member set-up.
  void setupUserMemberdata();
  bool setupDravel(int32_t index, int32_t cost, int32_t hold);
  bool setUserData(MemberData& member, Member member_type, int32_t cost, int32_t hold);
  Ptr<const proto::DeckInfo> getDeckInfo(Member member_type) const;
  static Ptr<const proto::DeckInfo> GetActiveDeckInfo(DRAVEL_TYPE dravel_type);
  // The optional keeps "no list" apart from a list without entries, so test it before reading. The
  // sphere and buddy getters answer in the same way.
  std::optional<CardInfos> getDeckCardInfos(Member member_type) const;
  std::optional<SphrInfos> getDeckSphrInfos(Member member_type) const;
  std::optional<BuddyInfos> getDeckBuddyInfos(Member member_type) const;
  void setupEnemyMemberdata();
  bool setupEnemyBattleData(const EnemyPartyCsvData& party, int32_t index);
  static void setEnemySkillData(EnemySkillData& record, const EnemyLevelupCsvData::SKILL& entry);
  bool setupHelpCardBattleData();
  void setupMaxTurn();
  void setupLimitTurn() { limit_turn = -1; }

  bool is_first_turn = false;
  int32_t turn = 0;
  int32_t max_turn = -1;
  int32_t limit_turn = -1;
  BATTLE_SIDE phase = BATTLE_SIDE::USER;
  // Handed to the plugin with each commander in UserSet, so a value written after that set-up does
  // not reach the commanders already set.
  int32_t seed = 0;
  bool is_continue = false;
  bool is_end = false;
  BATTLE_END_TYPE end_type = BATTLE_END_TYPE::STAY;

  // The selected boss's buddy deck for a commander type, which stands in for the deck's own.
  static std::optional<BuddyInfos> fixedBuddies(DRAVEL_TYPE dravel_type);

 private:
  static std::optional<CardInfos> ownCards(const Ptr<const proto::DeckInfo>& deck);
  static std::optional<SphrInfos> ownSpheres(const Ptr<const proto::DeckInfo>& deck);
  static std::optional<BuddyInfos> ownBuddies(const Ptr<const proto::DeckInfo>& deck);
  void updateBurst(MemberData& member) const;

  // The rules manager branches on an m_battle_mode of its own, not on this one.
  BATTLE5_MODE m_battle_mode = BATTLE5_MODE::EXPLORE;
  // Users and enemies share this one array, which is why its size is the sum of both maxima.
  std::array<Ptr<MemberData>, kMembers> m_member_datas;
  std::array<Ptr<HelpCardBattleData>, 1> m_helpcardbattle_datas;
  Ptr<HandsData> m_prev_user_hands_data;
  std::array<Ptr<SummonsCacheData>, Const::BATTLE5_USER_MAX - 1> m_summons_cachedatas;
};

}  // namespace battle
