/*
 * Computes battles in the same process by turning each virtual call that the library supports into
 * a call on Dll. Where the library returns a text, reply() copies it into a string and runs the
 * callback with it before the method returns; settings without a text call back directly. The only
 * state kept here is whether the library is initialised, while the battle itself lives in the
 * library. Init must therefore come first, and the methods do not check this themselves but rely
 * on the caller having asked IsValid. Since callbacks run inside the call, a receiver that asks
 * again from its callback nests the second call in the first.
 */
#pragma once

#include "rules/battle_dll_import.h"
#include "rules/battle_plugin.h"

namespace battle {

// The rules as the library computes them. Every reply comes before its call returns. The library
// holds one battle, so only one of these may be initialised at a time.
class BattlePluginImplNative final : public BattlePluginImplBase {
 public:
  // Can be called again to begin another battle with a new mode or new sizes. The flag is set only
  // after ApiInit has returned, so an exception from it leaves this object invalid.
  void Init(BATTLE5_MODE battle_mode, int32_t resultBufferSize, int32_t inputBufferSize) override {
    // Ends the earlier battle before the library is initialised anew, so that each ApiInit is
    // paired with one ApiFinal. On the first call the flag is false and this does nothing.
    Final();
    Dll::ApiInit(resultBufferSize, inputBufferSize, battle_mode);
    m_is_dll_init = true;
  }
  // Reads and clears the flag in one step, so a second call in a row finds false and does not
  // reach the library. The flag is already down while ApiFinal runs. Init, Final, Final thus calls
  // ApiFinal once.
  void Final() override {
    if (std::exchange(m_is_dll_init, false)) Dll::ApiFinal();
  }
  bool IsValid() const override { return m_is_dll_init; }
  // No reply is ever outstanding between calls, so everything asked so far is already answered and
  // the callback runs at once. It is not stored: later requests will not call it again, and a
  // caller that wants another notice has to set it again.
  void SetCallbackFinishAll(Action callback) override { callback(); }

  // The library has no server to lose or to set up.
  void SetCallbackRecoverableError(Action) override {}
  // The callback is dropped without being called, here and in InitEnemy. Do not make the start of
  // a local battle wait for either of them.
  void InitBattle(BATTLE5_MODE, TextCallback) override {}
  void InitEnemy(TextCallback) override {}
  // Asking for a comeback is treated as an error, unlike the two calls above, which are silently
  // accepted. The callback is not called.
  void Comeback(TextCallback) override { fail("NotSupport comeback."); }

  // Set-up.
  void UserSet(Member member_type, const UserData& user_data, int32_t seed,
               Reply<UserData> callback) override {
    // The library takes the user data and the seed as one argument, while the reply carries the
    // user data alone. A receiver that needs the seed has to know it from elsewhere.
    reply(callback, Dll::UserSet(member_type, {user_data, seed}), user_data);
  }
  void UserCardSet(Member member_type, BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                   Reply<CardData> callback) override {
    reply(callback, Dll::UserCardSet(member_type, card_type, card_data), card_data);
  }
  void UserCardExtraSkillSet(Member member_type, BATTLE5_CARD_TYPE card_type,
                             BATTLE5_CARD_EXTRA_SKILL_TYPE skill_type, const SkillData& skill_data,
                             Reply<SkillData> callback) override {
    reply(callback, Dll::UserCardExtraSkillSet(member_type, card_type, skill_type, skill_data),
          skill_data);
  }
  void SphrSet(Member member_type, const SphrSetData& sphr_set_data,
               Reply<SphrSetData> callback) override {
    reply(callback, Dll::SphrSet(member_type, sphr_set_data), sphr_set_data);
  }
  void BuddySet(Member member_type, BATTLE5_BUDDY_TYPE buddy_type, const BuddyData& buddy_data,
                Reply<BuddyData> callback) override {
    reply(callback, Dll::BuddySet(member_type, buddy_type, buddy_data), buddy_data);
  }
  void EnemySet(Member member_type, const EnemyData& enemy_data,
                Reply<EnemyData> callback) override {
    reply(callback, Dll::EnemySet(member_type, enemy_data), enemy_data);
  }
  void EnemyClearAll(Action callback) override {
    // The library is cleared before the callback runs, so enemies that a receiver sets from the
    // callback are not wiped by this call.
    Dll::EnemyClearAll();
    callback();
  }
  void EnemySkillSet(Member member_type, BATTLE5_ENEMY_SKILL_TYPE skill_type,
                     const EnemySkillData& skill_data, Reply<EnemySkillData> callback) override {
    reply(callback, Dll::EnemySkillSet(member_type, skill_type, skill_data), skill_data);
  }
  void EnemyCallSkillSet(Member member_type, BATTLE5_ENEMY_CALL_SKILL_TYPE skill_type,
                         const SkillData& skill_data, Reply<SkillData> callback) override {
    reply(callback, Dll::EnemyCallSkillSet(member_type, skill_type, skill_data), skill_data);
  }
  void AwakeTakeOverSet(const AwakeTakeOverData& data, Echo<AwakeTakeOverData> callback) override {
    // The setting is made first and echoed second, so a receiver that goes on to use the library
    // finds the new value in force. The echo is the caller's own object, not something read back
    // from the library.
    Dll::AwakeTakeOverSet(data);
    callback(data);
  }
  void TranceGaugeSet(const TranceGaugeSetData& data, Echo<TranceGaugeSetData> callback) override {
    Dll::TranceGaugeSet(data);
    callback(data);
  }
  void NpcAIAdd(const NpcAIListData& list, Reply<NpcAIListData> callback) override {
    reply(callback, Dll::NPCAIAdd(list), list);
  }
  void ContinueSet(bool is_continue, TextCallback callback) override {
    reply(callback, Dll::ContinueSet(is_continue));
  }
  void PassiveSkillSet(Member member_type, const SkillData& skill_data,
                       Reply<SkillData> callback) override {
    reply(callback, Dll::PassiveSkillSet(member_type, skill_data), skill_data);
  }
  void PlayLogSet(const std::string& log_input_cmd_str, Member user_type,
                  TextCallback callback) override {
    // The log is passed as a C string, so the length is not handed over and anything after an
    // embedded NUL is out of the library's sight. AdminCmd passes its command in the same way.
    reply(callback, Dll::PlaylogSet(log_input_cmd_str.c_str(), user_type));
  }
  void LimitTurnSet(int32_t turn, Echo<int32_t> callback) override {
    Dll::LimitTurnSet(turn);
    callback(turn);
  }
  void BurstGaugeSet(const BurstGaugeSetData& data, Echo<BurstGaugeSetData> callback) override {
    Dll::BurstGaugeSet(data);
    callback(data);
  }
  void BurstGaugeValueSet(Member user_type, int32_t value, TextCallback callback) override {
    reply(callback, Dll::BurstGaugeValueSet(user_type, value));
  }
  void SummonsSet(BATTLE5_CARD_TYPE card_type, const SummonsData& summons_data,
                  TextCallback callback) override {
    reply(callback, Dll::SummonsSet(card_type, summons_data));
  }
  void SummonsPlayCardSet(BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                          TextCallback callback) override {
    reply(callback, Dll::SummonsPlayCardSet(card_type, card_data));
  }
  void StoryBattleEndOrder(const BattleEndOrderData& end_order_data,
                           TextCallback callback) override {
    reply(callback, Dll::StoryBattleEndOrder(end_order_data));
  }
  void StoryHelpCardSet(const HelpCardBattleData& help_card, TextCallback callback) override {
    // The card's data and its target are kept together in HelpCardBattleData, but the library
    // wants them as two arguments.
    reply(callback, Dll::StoryHelpCardSet(help_card.data, help_card.target_type));
  }
  void StoryDeckShuffleOff(TextCallback callback) override {
    reply(callback, Dll::StoryDeckShuffleOff());
  }
  void FiledSkillSet(const FieldSkillData& field_skill, Reply<FieldSkillData> callback) override {
    reply(callback, Dll::FieldSkillSet(field_skill), field_skill);
  }
  void PvPMaxTurnSet(int32_t turn_max, TextCallback callback) override {
    reply(callback, Dll::PvPMaxTurnSet(turn_max));
  }

  // Steps.
  void Start(TextCallback callback) override {
    // The enemy type is not an argument of Start but is taken from the flow that is running now.
    // The flow therefore has to be under way before this step is asked for.
    const std::optional<RunningFlow> flow = BattleHost::running_flow();
    // The next line reads the flow without another test, so fail must not return here. Reading an
    // empty optional through the arrow is undefined.
    if (!flow) fail("There is no battle to start");
    reply(callback, Dll::Start(flow->enemy_type));
  }
  void UserCardPlay(Member member_type, const PlayedCards& cards, const PlayedTargets& card_targets,
                    BATTLE5_SPHR_SLOT sphr_slot, Member sphr_target, int32_t summons_card_idx_bit,
                    Reply<CardPlayData> callback) override {
    // One object serves as both the library's input and the reply, so the receiver sees exactly
    // what was played. It is a local that ends with this call, and a receiver that wants it later
    // must copy it.
    const CardPlayData play{cards, card_targets, sphr_slot, sphr_target, summons_card_idx_bit};
    reply(callback, Dll::UserCardPlay(member_type, play), play);
  }
  void CpuCardPlay(Member member_type, TextCallback callback) override {
    reply(callback, Dll::CPUCardPlay(member_type));
  }
  void UserAttack(TextCallback callback) override { reply(callback, Dll::UserAttack()); }
  void UserPhase(TextCallback callback) override { reply(callback, Dll::UserPhase()); }
  void ChaliceSphrExecUserPhase(TextCallback callback) override {
    reply(callback, Dll::ChaliceSphrExecUserPhase());
  }
  void EnemyPhase(TextCallback callback) override { reply(callback, Dll::EnemyPhase()); }
  void ChaliceSphrExecEnemyPhase(TextCallback callback) override {
    reply(callback, Dll::ChaliceSphrExecEnemyPhase());
  }
  void TurnPhase(TextCallback callback) override { reply(callback, Dll::TurnPhase()); }
  void Continue(Member member_type, TextCallback callback) override {
    reply(callback, Dll::Continue(member_type));
  }
  void Gameover(Member member_type, TextCallback callback) override {
    reply(callback, Dll::GameOver(member_type));
  }
  void ContinueDataGet(TextCallback callback) override { reply(callback, Dll::ContinueDataGet()); }
  void ChaliceSphrReserve(Member user_type, BATTLE5_SPHR_SLOT slot,
                          TextCallback callback) override {
    reply(callback, Dll::ChaliceSphrReserve(user_type, slot));
  }
  void BurstSkillExec(Member user_type, Member target_type, const InputCardData& input_card,
                      BATTLE5_BURST_SKILL_SLOT slot, TextCallback callback) override {
    reply(callback, Dll::BurstSkillExec(user_type, target_type, input_card, slot));
  }
  void PvPStart(TextCallback callback) override { reply(callback, Dll::PvPStart()); }
  void PvPUserAttack(TextCallback callback) override { reply(callback, Dll::PvPUserAttack()); }
  void PvPUserPhase(TextCallback callback) override { reply(callback, Dll::PvPUserPhase()); }
  void PvPTurnPhase(TextCallback callback) override { reply(callback, Dll::PvPTurnPhase()); }
  void PvPUserCardPlay(Member member_type, const PlayedCards& cards,
                       const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                       Member sphr_target, Reply<CardPlayData> callback) override {
    // Only four values are given. The summons bits that UserCardPlay supplies as the fifth are
    // left at the type's own default, since this kind of play has none.
    const CardPlayData play{cards, card_targets, sphr_slot, sphr_target};
    reply(callback, Dll::PvPUserCardPlay(member_type, play), play);
  }
  void PvPCpuCardPlay(Member member_type, TextCallback callback) override {
    reply(callback, Dll::PvPCPUCardPlay(member_type));
  }
  void PvPMemberGameOver(Member member_type, TextCallback callback) override {
    reply(callback, Dll::PvPMemberGameOver(member_type));
  }
  void AdminCmd(const std::string& str_cmd, TextCallback callback) override {
    reply(callback, Dll::AdminCmd(str_cmd.c_str()));
  }

  // Questions.
  std::string InputCmdGet() override { return textAt(Dll::InputCmdGet()); }
  // Returns an owned copy, so the caller may keep the text across later calls to the library.
  std::string GetSkillInfoParam(const SkillData& skill_data) override {
    return textAt(Dll::GetSkillInfoParam(skill_data));
  }
  // Despite the name, the answer comes before this returns, so the span need only live as long as
  // the call. The texts are in the order of the skills, one for each: skills A, B, A give three
  // texts, with A's text first and last. An empty span still calls back, with an empty list.
  void GetSkillInfoParametersAsync(TextsCallback callback,
                                   std::span<const SkillData> data) override {
    std::vector<std::string> texts;
    // Each text is copied before the next skill is asked about, so the loop does not depend on an
    // earlier pointer staying good.
    for (const SkillData& skill : data) texts.push_back(GetSkillInfoParam(skill));
    callback(texts);
  }
  int32_t GetSkillExtendIndex(Member user_type, const SkillData& skill) override {
    return Dll::GetSkillExtendIndex(user_type, skill);
  }
  int32_t SupportSkillIndexGet(const SupportSkillLvupPartitionData& data,
                               int32_t love_rate) override {
    return Dll::SupportSkillIndexGet(data, love_rate);
  }
  // The library computes from the level, love, fame, base and bonus figures alone. The card id is
  // part of the interface but has no use here, so its name is commented out.
  void CardParamCalc(int32_t /*cardId*/, int32_t lv, int32_t love,
                     const CardParamBaseData& param_base, int32_t fame,
                     const CardParamBonusData& bonus, CardParamCalcResultData& result) override {
    Dll::CardParamCalc(lv, love, param_base, fame, bonus, result);
  }
  int32_t LeaderCardParamCalc(int32_t value) override { return Dll::LeaderCardParamCalc(value); }
  void SupportCardParamCalc(const CardParamCalcResultData& param_base,
                            const CardParamBonusData& bonus, int32_t love_rate,
                            CardParamCalcResultData& result) override {
    Dll::SupportCardParamCalc(param_base, bonus, love_rate, result);
  }
  void SummonsParamCalc(int32_t lv, const SummonsParamBaseData& param_base,
                        SummonsParamCalcResultData& result) override {
    Dll::SummonsParamCalc(lv, param_base, result);
  }

 private:
  using Dll = BattleDllImport;

  // Turns the library's pointer into a string of our own. The pointer itself is not freed or kept
  // here.
  static std::string textAt(ResultText result) {
    return BattlePlugin::ConvertIntPtr2String(result);
  }

  // The text is copied first, since the callback may call the library again.
  template <class Receiver, class... Sent>
  static void reply(const Receiver& callback, ResultText result, const Sent&... sent) {
    // With nothing sent this calls a TextCallback, and with one value a Reply, so the same helper
    // serves both: reply(callback, result, card_data) becomes callback(text, card_data). The
    // library call is an argument of reply, so it has finished before the receiver starts. What
    // was sent is passed by reference and not copied.
    callback(textAt(result), sent...);
  }

  // True from a completed Init until the next Final. It is both the answer of IsValid and the
  // guard that keeps ApiFinal from running without an ApiInit before it.
  bool m_is_dll_init = false;
};

}  // namespace battle
