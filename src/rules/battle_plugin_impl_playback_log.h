#pragma once

#include "rules/battle_plugin_impl_base.h"

namespace proto {
struct PvpResultCmdInfo;
}  // namespace proto

namespace battle {

// An asynchronous PvP battle as the server computed it when it started: the start, and per turn
// the texts of its turn phase, user phase, each member's card play and attack.
struct PvPBattleLog {
  struct PvPInitLogData {
    std::map<BATTLE5_MEMBER_TYPE, std::string> userSetCmds;
    std::string PvPStartCmd;
  };
  struct PvPTurnLogData {
    std::string PvPTurnPhaseCmd;
    std::string PvPUserPhaseCmd;
    std::map<BATTLE5_MEMBER_TYPE, std::string> cpuCardPlayCmds;
    std::string PvPUserAttackCmd;
  };

  std::optional<PvPInitLogData> pvpInitLogData;
  std::vector<PvPTurnLogData> pvpTrunLogDataList;
  // How the server judged the battle, when it is known: a replay that runs past the last turn
  // without reaching the end ends so, rather than asking for turns that never come.
  std::optional<bool> is_win;

  // From the start reply's entries: a turn phase opens a turn, and what comes before the first turn
  // (but the start) is dropped, as are entries of other kinds and a member's second card play.
  static PvPBattleLog fromReply(std::span<const proto::PvpResultCmdInfo> entries);
};

// The rules of a replayed PvP battle: each PvP step is answered with the text that the log has for
// it, at once. Questions about skills and parameters go to the library.
class BattlePluginImplPlaybackLog final : public BattlePluginImplOverLibrary {
 public:
  // Where the log is kept; none makes every step answer the empty text.
  using LogSource = Callback<Ptr<const PvPBattleLog>()>;

  explicit BattlePluginImplPlaybackLog(LogSource log) : m_log(std::move(log)) {}

  void Init(BATTLE5_MODE battle_mode, int32_t resultBufferSize, int32_t inputBufferSize) override;
  void Final() override;
  bool IsValid() const override { return m_impl && m_impl->IsValid(); }
  void SetCallbackFinishAll(Action callback) override {
    if (callback) callback();
  }
  void SetCallbackRecoverableError(Action) override {}
  void InitBattle(BATTLE5_MODE, TextCallback) override {}
  void InitEnemy(TextCallback) override {}
  void Comeback(TextCallback) override {}

  void UserSet(Member member_type, const UserData& user_data, int32_t seed,
               Reply<UserData> callback) override;
  void UserCardSet(Member, BATTLE5_CARD_TYPE, const CardData&, Reply<CardData>) override {}
  void UserCardExtraSkillSet(Member, BATTLE5_CARD_TYPE, BATTLE5_CARD_EXTRA_SKILL_TYPE,
                             const SkillData&, Reply<SkillData>) override {}
  void SphrSet(Member, const SphrSetData&, Reply<SphrSetData>) override {}
  void BuddySet(Member, BATTLE5_BUDDY_TYPE, const BuddyData&, Reply<BuddyData>) override {}
  void EnemySet(Member, const EnemyData&, Reply<EnemyData>) override {}
  void EnemyClearAll(Action) override {}
  void EnemySkillSet(Member, BATTLE5_ENEMY_SKILL_TYPE, const EnemySkillData&,
                     Reply<EnemySkillData>) override {}
  void EnemyCallSkillSet(Member, BATTLE5_ENEMY_CALL_SKILL_TYPE, const SkillData&,
                         Reply<SkillData>) override {}
  void AwakeTakeOverSet(const AwakeTakeOverData&, Echo<AwakeTakeOverData>) override {}
  void TranceGaugeSet(const TranceGaugeSetData&, Echo<TranceGaugeSetData>) override {}
  void NpcAIAdd(const NpcAIListData&, Reply<NpcAIListData>) override {}
  void ContinueSet(bool, TextCallback) override {}
  void PassiveSkillSet(Member, const SkillData&, Reply<SkillData>) override {}
  void PlayLogSet(const std::string&, Member, TextCallback) override {}
  void LimitTurnSet(int32_t, Echo<int32_t>) override {}
  void BurstGaugeSet(const BurstGaugeSetData&, Echo<BurstGaugeSetData>) override {}
  void BurstGaugeValueSet(Member, int32_t, TextCallback) override {}
  void SummonsSet(BATTLE5_CARD_TYPE, const SummonsData&, TextCallback) override {}
  void SummonsPlayCardSet(BATTLE5_CARD_TYPE, const CardData&, TextCallback) override {}
  void StoryBattleEndOrder(const BattleEndOrderData&, TextCallback) override {}
  void StoryHelpCardSet(const HelpCardBattleData&, TextCallback) override {}
  void StoryDeckShuffleOff(TextCallback) override {}
  void FiledSkillSet(const FieldSkillData&, Reply<FieldSkillData>) override {}
  void PvPMaxTurnSet(int32_t, TextCallback) override {}

  // The battle of the other modes is not replayed.
  void Start(TextCallback) override {}
  void UserCardPlay(Member, const PlayedCards&, const PlayedTargets&, BATTLE5_SPHR_SLOT, Member,
                    int32_t, Reply<CardPlayData>) override {}
  void CpuCardPlay(Member, TextCallback) override {}
  void UserAttack(TextCallback) override {}
  void UserPhase(TextCallback) override {}
  void ChaliceSphrExecUserPhase(TextCallback) override {}
  void EnemyPhase(TextCallback) override {}
  void ChaliceSphrExecEnemyPhase(TextCallback) override {}
  void TurnPhase(TextCallback) override {}
  void Continue(Member, TextCallback) override {}
  void Gameover(Member, TextCallback) override {}
  void ContinueDataGet(TextCallback) override {}
  void ChaliceSphrReserve(Member, BATTLE5_SPHR_SLOT, TextCallback) override {}
  void BurstSkillExec(Member, Member, const InputCardData&, BATTLE5_BURST_SKILL_SLOT,
                      TextCallback) override {}

  // Only the turn phase moves on through the log; the other steps answer from the turn that it
  // reached, as often as they are asked.
  void PvPStart(TextCallback callback) override;
  void PvPUserAttack(TextCallback callback) override;
  void PvPUserPhase(TextCallback callback) override;
  void PvPTurnPhase(TextCallback callback) override;
  void PvPUserCardPlay(Member, const PlayedCards&, const PlayedTargets&, BATTLE5_SPHR_SLOT, Member,
                       Reply<CardPlayData>) override {}
  void PvPCpuCardPlay(Member member_type, TextCallback callback) override;
  // A GAME_OVER of that member.
  void PvPMemberGameOver(Member member_type, TextCallback callback) override;
  void AdminCmd(const std::string&, TextCallback) override {}

  std::string InputCmdGet() override { return {}; }
  std::string GetSkillInfoParam(const SkillData& skill_data) override;
  void GetSkillInfoParametersAsync(TextsCallback callback,
                                   std::span<const SkillData> data) override;

 private:
  Ptr<const PvPBattleLog> log() const;
  // The start of a log, and the turn of it that the replay has reached; none when there is none.
  static const PvPBattleLog::PvPInitLogData* startOf(const PvPBattleLog* log);
  const PvPBattleLog::PvPTurnLogData* turnOf(const PvPBattleLog* log) const;

  BattlePluginImplBase* library() const override { return m_impl.get(); }

  Ptr<BattlePluginImplBase> m_impl;
  LogSource m_log;
  int32_t playTurnNum = -1;
};

}  // namespace battle
