/*
 * Sets the contract between BattlePlugin and whatever computes a battle. Control goes in through a
 * virtual call, and the answer comes back through the callback given with it or, for the
 * questions, mostly as a return value or a filled result. Init has to come before the other work
 * and Final ends it, with IsValid telling the caller which side of that line it is on. A second,
 * still abstract class answers the parameter questions by passing them to another implementation,
 * which it reaches through library().
 */
#pragma once

#include "rules/help_card_battle_data.h"

namespace battle {

// What computes a battle: the rules library, the game server, or a replayed log. A callback is
// called at most once, inside the call or on a later frame. Only a valid one may be asked.
class BattlePluginImplBase {
 public:
  using Member = BATTLE5_MEMBER_TYPE;
  using TextCallback = Callback<void(const std::string& result_text)>;
  using TextsCallback = Callback<void(const std::vector<std::string>&)>;
  // The result text with what was sent, and the latter alone.
  template <class Sent>
  using Reply = Callback<void(const std::string& result_text, const Sent&)>;
  // For settings that yield no result text. The receiver gets a reference, so it must copy what it
  // wants to keep after the callback.
  template <class Sent>
  using Echo = Callback<void(const Sent&)>;

  // Implementations are held through pointers to this base, and deleting one through such a
  // pointer is only defined with a virtual destructor.
  virtual ~BattlePluginImplBase() = default;

  // Both sizes are int32_t, so the compiler will not notice if they are swapped: the result buffer
  // comes first, the input buffer second.
  virtual void Init(BATTLE5_MODE battle_mode, int32_t resultBufferSize,
                    int32_t inputBufferSize) = 0;
  virtual void Final() = 0;
  // The methods below do not report an invalid state themselves, so BattlePlugin checks this
  // before it passes a call on.
  virtual bool IsValid() const = 0;
  // Called as soon as all that has been asked is answered.
  virtual void SetCallbackFinishAll(Action callback) = 0;

  // These matter only when the server computes the battle.
  virtual void SetCallbackRecoverableError(Action callback) = 0;
  virtual void InitBattle(BATTLE5_MODE mode, TextCallback callback) = 0;
  virtual void InitEnemy(TextCallback callback) = 0;
  // The reply is plain text. BattlePlugin::TryParseComebackResponse reads the form
  // "progress,battle index,result text", so "3,7,abc" means progress 3 and battle index 7.
  // ComebackCallback takes the same two numbers the other way round, both as int32_t, so a mix-up
  // would compile.
  virtual void Comeback(TextCallback callback) = 0;

  // Set-up.
  virtual void UserSet(Member member_type, const UserData& user_data, int32_t seed,
                       Reply<UserData> callback) = 0;
  // The data is passed by reference and belongs to the caller. An implementation that replies on a
  // later frame must keep its own copy, because the reference may be dead by then. The same holds
  // for the other methods that take references.
  virtual void UserCardSet(Member member_type, BATTLE5_CARD_TYPE card_type,
                           const CardData& card_data, Reply<CardData> callback) = 0;
  virtual void UserCardExtraSkillSet(Member member_type, BATTLE5_CARD_TYPE card_type,
                                     BATTLE5_CARD_EXTRA_SKILL_TYPE skill_type,
                                     const SkillData& skill_data, Reply<SkillData> callback) = 0;
  virtual void SphrSet(Member member_type, const SphrSetData& sphr_set_data,
                       Reply<SphrSetData> callback) = 0;
  virtual void BuddySet(Member member_type, BATTLE5_BUDDY_TYPE buddy_type,
                        const BuddyData& buddy_data, Reply<BuddyData> callback) = 0;
  virtual void EnemySet(Member member_type, const EnemyData& enemy_data,
                        Reply<EnemyData> callback) = 0;
  // There is neither a text nor any data to hand back, so the callback only says that the clearing
  // is done.
  virtual void EnemyClearAll(Action callback) = 0;
  virtual void EnemySkillSet(Member member_type, BATTLE5_ENEMY_SKILL_TYPE skill_type,
                             const EnemySkillData& skill_data, Reply<EnemySkillData> callback) = 0;
  virtual void EnemyCallSkillSet(Member member_type, BATTLE5_ENEMY_CALL_SKILL_TYPE skill_type,
                                 const SkillData& skill_data, Reply<SkillData> callback) = 0;
  // This setting, like the gauge, turn limit and burst gauge settings that use Echo, produces no
  // result text. An implementation hands back only the value that was set.
  virtual void AwakeTakeOverSet(const AwakeTakeOverData& data,
                                Echo<AwakeTakeOverData> callback) = 0;
  virtual void TranceGaugeSet(const TranceGaugeSetData& data,
                              Echo<TranceGaugeSetData> callback) = 0;
  virtual void NpcAIAdd(const NpcAIListData& list, Reply<NpcAIListData> callback) = 0;
  virtual void ContinueSet(bool is_continue, TextCallback callback) = 0;
  virtual void PassiveSkillSet(Member member_type, const SkillData& skill_data,
                               Reply<SkillData> callback) = 0;
  virtual void PlayLogSet(const std::string& log_input_cmd_str, Member user_type,
                          TextCallback callback) = 0;
  virtual void LimitTurnSet(int32_t turn, Echo<int32_t> callback) = 0;
  virtual void BurstGaugeSet(const BurstGaugeSetData& data, Echo<BurstGaugeSetData> callback) = 0;
  virtual void BurstGaugeValueSet(Member user_type, int32_t value, TextCallback callback) = 0;
  virtual void SummonsSet(BATTLE5_CARD_TYPE card_type, const SummonsData& summons_data,
                          TextCallback callback) = 0;
  virtual void SummonsPlayCardSet(BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                                  TextCallback callback) = 0;
  virtual void StoryBattleEndOrder(const BattleEndOrderData& end_order_data,
                                   TextCallback callback) = 0;
  virtual void StoryHelpCardSet(const HelpCardBattleData& help_card, TextCallback callback) = 0;
  virtual void StoryDeckShuffleOff(TextCallback callback) = 0;
  virtual void FiledSkillSet(const FieldSkillData& field_skill, Reply<FieldSkillData> callback) = 0;
  virtual void PvPMaxTurnSet(int32_t turn_max, TextCallback callback) = 0;

  // Steps.
  virtual void Start(TextCallback callback) = 0;
  // The caller passes the play in pieces, and the implementation puts them together as the
  // CardPlayData that the reply carries.
  virtual void UserCardPlay(Member member_type, const PlayedCards& cards,
                            const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                            Member sphr_target, int32_t summons_card_idx_bit,
                            Reply<CardPlayData> callback) = 0;
  virtual void CpuCardPlay(Member member_type, TextCallback callback) = 0;
  virtual void UserAttack(TextCallback callback) = 0;
  virtual void UserPhase(TextCallback callback) = 0;
  virtual void ChaliceSphrExecUserPhase(TextCallback callback) = 0;
  virtual void EnemyPhase(TextCallback callback) = 0;
  virtual void ChaliceSphrExecEnemyPhase(TextCallback callback) = 0;
  virtual void TurnPhase(TextCallback callback) = 0;
  virtual void Continue(Member member_type, TextCallback callback) = 0;
  virtual void Gameover(Member member_type, TextCallback callback) = 0;
  virtual void ContinueDataGet(TextCallback callback) = 0;
  virtual void ChaliceSphrReserve(Member user_type, BATTLE5_SPHR_SLOT slot,
                                  TextCallback callback) = 0;
  virtual void BurstSkillExec(Member user_type, Member target_type, const InputCardData& input_card,
                              BATTLE5_BURST_SKILL_SLOT slot, TextCallback callback) = 0;
  virtual void PvPStart(TextCallback callback) = 0;
  virtual void PvPUserAttack(TextCallback callback) = 0;
  virtual void PvPUserPhase(TextCallback callback) = 0;
  virtual void PvPTurnPhase(TextCallback callback) = 0;
  // Unlike UserCardPlay this takes no summons bits, yet it replies with the same CardPlayData
  // type. A receiver shared by both must not expect that member to hold a choice of the player.
  virtual void PvPUserCardPlay(Member member_type, const PlayedCards& cards,
                               const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                               Member sphr_target, Reply<CardPlayData> callback) = 0;
  virtual void PvPCpuCardPlay(Member member_type, TextCallback callback) = 0;
  virtual void PvPMemberGameOver(Member member_type, TextCallback callback) = 0;
  virtual void AdminCmd(const std::string& str_cmd, TextCallback callback) = 0;

  // Questions.
  virtual std::string InputCmdGet() = 0;
  // The text is the return value, so an implementation must have it at hand during the call. One
  // that has to wait for an answer can only serve the asynchronous form below.
  virtual std::string GetSkillInfoParam(const SkillData& skill_data) = 0;
  // The span does not own the skills. An implementation that answers later has to copy them before
  // it returns. The callback comes first here, whereas the set-up methods and steps take it last.
  virtual void GetSkillInfoParametersAsync(TextsCallback callback,
                                           std::span<const SkillData> data) = 0;
  // An index of -1 means that there is no answer, so test for it before using the value as a
  // position.
  virtual int32_t GetSkillExtendIndex(Member user_type, const SkillData& skill) = 0;
  virtual int32_t SupportSkillIndexGet(const SupportSkillLvupPartitionData& data,
                                       int32_t love_rate) = 0;
  // The figures are written into the caller's result and nothing is returned, so a failure cannot
  // be told from the call itself.
  virtual void CardParamCalc(int32_t cardId, int32_t lv, int32_t love,
                             const CardParamBaseData& param_base, int32_t fame,
                             const CardParamBonusData& bonus, CardParamCalcResultData& result) = 0;
  virtual int32_t LeaderCardParamCalc(int32_t value) = 0;
  // The base has the type that CardParamCalc fills in, so the result of that call can be passed on
  // as param_base here.
  virtual void SupportCardParamCalc(const CardParamCalcResultData& param_base,
                                    const CardParamBonusData& bonus, int32_t love_rate,
                                    CardParamCalcResultData& result) = 0;
  // Needs only the level and the base figures; there is no bonus or love rate as there is for
  // cards.
  virtual void SummonsParamCalc(int32_t lv, const SummonsParamBaseData& param_base,
                                SummonsParamCalcResultData& result) = 0;
};

// One that leaves the parameter questions to the rules library that it holds; without a library
// they answer nothing (-1 for an index, 0 for a figure, an untouched result).
class BattlePluginImplOverLibrary : public BattlePluginImplBase {
 public:
  // These overrides are not final, so a derived class can still answer one of the questions in its
  // own way. The rest of the interface stays pure and is left to that class.
  int32_t GetSkillExtendIndex(Member user_type, const SkillData& skill) override;
  int32_t SupportSkillIndexGet(const SupportSkillLvupPartitionData& data,
                               int32_t love_rate) override;
  void CardParamCalc(int32_t cardId, int32_t lv, int32_t love, const CardParamBaseData& param_base,
                     int32_t fame, const CardParamBonusData& bonus,
                     CardParamCalcResultData& result) override;
  int32_t LeaderCardParamCalc(int32_t value) override;
  void SupportCardParamCalc(const CardParamCalcResultData& param_base,
                            const CardParamBonusData& bonus, int32_t love_rate,
                            CardParamCalcResultData& result) override;
  void SummonsParamCalc(int32_t lv, const SummonsParamBaseData& param_base,
                        SummonsParamCalcResultData& result) override;

 protected:
  // Null means that there is no library at present. The overrides above test for null only and do
  // not ask IsValid, so return a library only when it can answer. It must never return this object
  // itself, or a question would call itself without end. The pointer is only borrowed: nothing in
  // this class deletes it.
  virtual BattlePluginImplBase* library() const = 0;
};

}  // namespace battle
