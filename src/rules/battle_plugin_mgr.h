#pragma once

#include "rules/card_rules.h"
#include "shared/singleton/singleton.h"

struct CardCsvData;
struct SkillCsvData;

namespace battle {

class BattlePlugin;

// The game's front of the rules engine during a battle: its set-up, plays and steps. The answers
// about cards that a battle asks too are `CardRules`'; here they are false, -1 or 0 while the
// manager is not initialised, and leave their result alone.
class BattlePluginMgr : public TSingleton<BattlePluginMgr> {
 public:
  using Card = Ptr<const CardCsvData>;
  using Skill = Ptr<const SkillCsvData>;

  static constexpr int32_t kDeckCardCount = CardRules::kDeckCardCount;

  // May be called again, for another mode; the first decides whether battles are replayed logs.
  // Throws when the rules library is missing. The library is the battle's from here on.
  bool initialize(BATTLE5_MODE battle_mode, bool canCallPluginInit = true);
  // Also ends this instance.
  void release();
  // For a screen outside a battle that shows skill texts: starts the bridge in team battle mode
  // when none runs, and says whether this call started it.
  static bool startForScreen();
  // Ends the bridge that `startForScreen` started, when it still runs; clears `started`.
  static void releaseForScreen(bool& started);
  bool isValid() const { return m_plugin != nullptr; }
  // Whether the library has been set up for this battle.
  bool holdsLibrary() const;

  // A skill's explanation with its numbers filled in; as it is when they are not to be had.
  std::string GetSkillInfo(const std::string& explan_fmt, const SkillData& skill_data);
  std::string GetSkillInfo2Explan(const std::string& explan_fmt, const Skill& skill_csvdata,
                                  int32_t skill_lv);
  // One of those numbers: by its place, or the one that the skill's row shows on icons. `param` is
  // 0 on failure.
  bool GetSkillParam(int32_t& param, const SkillData& skill_data, int32_t no);
  bool GetSkillParam(int32_t& param, const Skill& skill_csvdata, int32_t skill_lv);
  bool GetSkillParam(int32_t& param, DRAVEL_TYPE dravel_type, int32_t card_id, int32_t skill_lv);

  // Which extend set of the skill holds for that member's deck.
  int32_t GetSkillExtendIndex(BATTLE5_MEMBER_TYPE user_type, const SkillData& skill);
  int32_t GetSkillExtendIndex(BATTLE5_MEMBER_TYPE user_type, const Skill& skill_csvdata);
  // Which of a card's support skills is in force.
  int32_t SupportSkillIndexGet(int32_t love_rate);
  int32_t SupportSkillIndexGet(const Card& card_csvdata, int32_t love);

  bool CardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love, int32_t fame,
                     CardParamCalcResultData& result);
  bool AlchemistCardParamCalc(const Card& card_csvdata, int32_t card_lv, int32_t love, int32_t fame,
                              CardParamCalcResultData& result);
  bool CardSummonsParamCalc(const Card& card_csvdata, int32_t card_lv,
                            SummonsParamCalcResultData& result);
  // What a card of those values gives from a support slot, and from the leader's.
  bool SupportCardParamCalc(const Card& card_csvdata, CardParamCalcResultData param_base,
                            int32_t love_rate, CardParamCalcResultData& result);
  int32_t LeaderCardParamCalc(int32_t value);

  // Makes a deck that of the member, for the answers that depend on it (`CardRules`).
  bool UserSetForSetDeck(BATTLE5_MEMBER_TYPE member_type, const UserData& user_data,
                         std::span<const CardData> card_datas);
  void clearDeckCheckData();

  // Battle set-up, from the battle parameters' member records. Each is false, and stops the flow's
  // set-up, when a call finds no valid rules to take it.
  bool UserSet();
  bool UserSet(BATTLE5_MEMBER_TYPE member_type);
  bool EnemySet();
  bool EnemySet(BATTLE5_MEMBER_TYPE member_type);
  bool NpcAISet();
  bool PlayLogSet();
  bool AwakeTakeOverSet();
  bool TranceGaugeSet();
  bool BurstGaugeSet();
  bool BurstGaugeValueSet();
  bool FieldSkillSet();
  void StoryDeckShuffleOff();
  void StoryBattleEndOrder();
  void StoryHelpCardSet();
  bool LimitTurnSet(int32_t turn);
  bool PvPMaxTurnSet(int32_t turn_max);
  void Start();
  void FirstInputCmd();
  // What the rules library has been told in this battle, one input a line.
  std::string InputCmdGet() const;
  // For a battle that the server computes: its battle and its enemies, and what runs once the
  // server has answered all that was asked.
  void InitBattle();
  void InitEnemy();
  void SetCallbackFinishAllDelay(const Action& callback);
  void SetCallbackRecoverableError(const Action& callback);

  // Plays and phase steps. The answers come as result groups; nothing here waits for them.
  void UserCardPlay(BATTLE5_MEMBER_TYPE member_type);
  void CPUCardPlay(BATTLE5_MEMBER_TYPE member_type);
  void CPUCardPlay();
  void CardPlayAuto();
  void PlayerCardPlayInPvP();
  void EnemyCardPlay();
  void BurstSkillExec();
  void ChaliceSphrReserve(BATTLE5_MEMBER_TYPE member_type, BATTLE5_SPHR_SLOT slot);
  void UserAttack();
  void UserPhase();
  void TurnPhase();
  void ChaliceSphrExecUserPhase();
  void EnemyPhase();
  void ChaliceSphrExecEnemyPhase();
  void Continue(BATTLE5_MEMBER_TYPE member_type);
  void GameOver(BATTLE5_MEMBER_TYPE member_type);
  void ContinueSet(bool is_continue);
  void ContinueDataGet();
  // Reports the battle to its flow.
  void End();
  void Report();
  void ClearRecoverableError();
  void OnRecoverableError();
  void Comeback();
  void OnComebackResult();
  void OnComeback(int32_t battleIndex, int32_t progress, const std::string& resultCmd);
  static bool IsValidComebackParameter(int32_t battleIndex, int32_t progress,
                                       const std::string& resultCmd) {
    return battleIndex >= 0 && progress >= 0 && !resultCmd.empty();
  }
  bool AdminCmd(const std::string& str_cmd);

  static CacheSkillInfo GetCacheKey(const SkillData& skill_data) {
    return CacheSkillInfo(skill_data);
  }
  Ptr<SkillParameterCacheBase> GetSkillParameterCache() const;
  bool IsLoadingSkillParameter() const { return GetSkillParameterCache()->IsLoading(); }

 private:
  // The commander's panel on the battle screen, when there is one, marks it as having played.
  static void markPanelPlayed(BATTLE5_MEMBER_TYPE member_type);
  void InitializeSkillParameterCache();
  bool isLocalStepMode() const;
  bool isEnemyTableMode() const;

  BATTLE5_MODE m_battle_mode = BATTLE5_MODE::EXPLORE;
  Ptr<BattlePlugin> m_plugin;
};

}  // namespace battle
