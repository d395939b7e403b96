/*
 * Declares the rules back end that can leave a battle to a server. A step goes either to the
 * native library object or, written by the templates below as one text line, to the command queue
 * together with its callback; the stored mode decides which for battle steps, and a separate
 * switch does so for skill numbers. The line counter is shared by all numbered lines, so the order
 * in which lines are built is the order of their numbers.
 */
#pragma once

#include "rules/battle_plugin_impl_native.h"
#include "rules/web_command_queue.h"

namespace battle {

// The server battle calls, by their numbers on the wire.
NAMED_ENUM(BATTLE_PROTO_API, int32_t, SOLO_INIT, STORY_INIT, TUTORIAL_INIT, ENEMY_INIT, START,
           USER_CARD_PLAY, CPU_CARD_PLAY, USER_ATTACK, USER_PHASE, ENEMY_PHASE, TURN_PHASE,
           CONTINUE, GAMEOVER, CONTINUE_DATA_GET, GET_SKILL_INFO_PARAM, GET_SKILL_EXTEND_INDEX,
           CARD_PARAM_CALC, LEADER_CARD_PARAM_CALC, SUPPORT_CARD_PARAM_CALC, PVP_INIT,
           PVP_TURN_PHASE, PVP_USER_PHASE, PVP_USER_ATTACK, PVP_USER_CARD_PLAY, PVP_CPU_CARD_PLAY,
           PVP_MEMBER_GAMEOVER, COMEBACK, CHALICE_SPHR_RESERVE, CHALICE_SPHR_EXEC_USER_PHASE,
           CHALICE_SPHR_EXEC_ENEMY_PHASE, BURST_SKILL_EXEC, ALCHEMIST_INIT, ADMIN_CMD = 999);

// The rules as the game server computes them, for the battles that it computes; every other step,
// and every step of another battle, goes to the library. A step becomes one line of
// "sequence,call,arguments..." for the call queue.
class BattlePluginImplWeb final : public BattlePluginImplOverLibrary, public Object {
 public:
  // Stands in front of a line that has no number of its own. The counter is raised before it is
  // used, so after a reset real numbers start at 1 and are not mistaken for this 0.
  static constexpr std::string_view prefixDummy = "0,";

  void Init(BATTLE5_MODE battle_mode, int32_t resultBufferSize, int32_t inputBufferSize) override;
  void Final() override;
  // Only once initialised: until then there is no library to pass the steps to.
  bool IsValid() const override { return bool(native); }
  void SetCallbackFinishAll(Action callback) override;
  void SetCallbackRecoverableError(Action callback) override;
  void InitBattle(BATTLE5_MODE mode, TextCallback callback) override;
  void InitEnemy(TextCallback callback) override;
  void Comeback(TextCallback callback) override;

  void UserSet(Member member_type, const UserData& user_data, int32_t seed,
               Reply<UserData> callback) override;
  void UserCardSet(Member member_type, BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                   Reply<CardData> callback) override;
  void UserCardExtraSkillSet(Member member_type, BATTLE5_CARD_TYPE card_type,
                             BATTLE5_CARD_EXTRA_SKILL_TYPE skill_type, const SkillData& skill_data,
                             Reply<SkillData> callback) override;
  void SphrSet(Member member_type, const SphrSetData& sphr_set_data,
               Reply<SphrSetData> callback) override;
  void BuddySet(Member member_type, BATTLE5_BUDDY_TYPE buddy_type, const BuddyData& buddy_data,
                Reply<BuddyData> callback) override;
  void EnemySet(Member member_type, const EnemyData& enemy_data,
                Reply<EnemyData> callback) override;
  void EnemyClearAll(Action callback) override;
  void EnemySkillSet(Member member_type, BATTLE5_ENEMY_SKILL_TYPE skill_type,
                     const EnemySkillData& skill_data, Reply<EnemySkillData> callback) override;
  void EnemyCallSkillSet(Member member_type, BATTLE5_ENEMY_CALL_SKILL_TYPE skill_type,
                         const SkillData& skill_data, Reply<SkillData> callback) override;
  void AwakeTakeOverSet(const AwakeTakeOverData& data, Echo<AwakeTakeOverData> callback) override;
  void TranceGaugeSet(const TranceGaugeSetData& data, Echo<TranceGaugeSetData> callback) override;
  void NpcAIAdd(const NpcAIListData& list, Reply<NpcAIListData> callback) override;
  void ContinueSet(bool is_continue, TextCallback callback) override;
  void PassiveSkillSet(Member member_type, const SkillData& skill_data,
                       Reply<SkillData> callback) override;
  void PlayLogSet(const std::string& log_input_cmd_str, Member user_type,
                  TextCallback callback) override;
  void LimitTurnSet(int32_t turn, Echo<int32_t> callback) override;
  void BurstGaugeSet(const BurstGaugeSetData& data, Echo<BurstGaugeSetData> callback) override;
  void BurstGaugeValueSet(Member user_type, int32_t value, TextCallback callback) override;
  void SummonsSet(BATTLE5_CARD_TYPE card_type, const SummonsData& summons_data,
                  TextCallback callback) override;
  void SummonsPlayCardSet(BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                          TextCallback callback) override;
  void StoryBattleEndOrder(const BattleEndOrderData& end_order_data,
                           TextCallback callback) override;
  void StoryHelpCardSet(const HelpCardBattleData& help_card, TextCallback callback) override;
  void StoryDeckShuffleOff(TextCallback callback) override;
  void FiledSkillSet(const FieldSkillData& field_skill, Reply<FieldSkillData> callback) override;
  void PvPMaxTurnSet(int32_t turn_max, TextCallback callback) override;

  void Start(TextCallback callback) override;
  void UserCardPlay(Member member_type, const PlayedCards& cards, const PlayedTargets& card_targets,
                    BATTLE5_SPHR_SLOT sphr_slot, Member sphr_target, int32_t summons_card_idx_bit,
                    Reply<CardPlayData> callback) override;
  void CpuCardPlay(Member member_type, TextCallback callback) override;
  void UserAttack(TextCallback callback) override;
  void UserPhase(TextCallback callback) override;
  void ChaliceSphrExecUserPhase(TextCallback callback) override;
  void EnemyPhase(TextCallback callback) override;
  void ChaliceSphrExecEnemyPhase(TextCallback callback) override;
  void TurnPhase(TextCallback callback) override;
  void Continue(Member member_type, TextCallback callback) override;
  void Gameover(Member member_type, TextCallback callback) override;
  void ContinueDataGet(TextCallback callback) override;
  void ChaliceSphrReserve(Member user_type, BATTLE5_SPHR_SLOT slot, TextCallback callback) override;
  void BurstSkillExec(Member user_type, Member target_type, const InputCardData& input_card,
                      BATTLE5_BURST_SKILL_SLOT slot, TextCallback callback) override;
  void PvPStart(TextCallback callback) override;
  void PvPUserAttack(TextCallback callback) override;
  void PvPUserPhase(TextCallback callback) override;
  void PvPTurnPhase(TextCallback callback) override;
  // Has no parameter for summons cards, unlike `UserCardPlay`, so the two are not interchangeable;
  // the PvP plays and phases also have their own entries in the call enumeration.
  void PvPUserCardPlay(Member member_type, const PlayedCards& cards,
                       const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                       Member sphr_target, Reply<CardPlayData> callback) override;
  void PvPCpuCardPlay(Member member_type, TextCallback callback) override;
  void PvPMemberGameOver(Member member_type, TextCallback callback) override;
  void AdminCmd(const std::string& str_cmd, TextCallback callback) override;

  std::string InputCmdGet() override;
  // Gives its text as the return value, so the caller has the answer when the call returns; the
  // variant below answers through its callback instead.
  std::string GetSkillInfoParam(const SkillData& skill_data) override;
  // The span only views the caller's records. Whatever is needed after this call returns has to be
  // copied out of them first.
  void GetSkillInfoParametersAsync(TextsCallback callback,
                                   std::span<const SkillData> data) override;

  // A line with the next sequence number, or with none.
  template <class... Args>
  std::string GetBattleAPICommand(BATTLE_PROTO_API api, const Args&... args) {
    // Building a line uses up a number, whether or not the line is ever sent, so build one only
    // when it is going out. After a reset, `ADMIN_CMD` with the text "abc" gives "1,999,abc" and a
    // newline, and the next line starts with 2.
    return CreateBattleAPICommand(std::to_string(++protoCount) + ",", api, args...);
  }
  template <class... Args>
  static std::string GetBattleAPICommandIgnoreProtoCount(BATTLE_PROTO_API api,
                                                         const Args&... args) {
    // Leaves the counter alone, so such a line can come between two numbered ones without making a
    // gap: 4, then 0, then 5.
    return CreateBattleAPICommand(std::string(prefixDummy), api, args...);
  }
  // The prefix must bring its own comma, because none is put between it and the call number.
  template <class... Args>
  static std::string CreateBattleAPICommand(std::string prefix, BATTLE_PROTO_API api,
                                            const Args&... args) {
    // Each argument adds its comma in front of itself, from left to right, so a call without
    // arguments ends right after its number. An empty text or array still adds its comma and
    // leaves an empty field, while an array of three elements takes up three fields.
    std::string line = std::move(prefix) + ToCsvFromObject(api);
    ((line += "," + ToCsvFromObject(args)), ...);
    return line + "\n";
  }

  // One argument as comma text: a number, a truth, an enumeration, a text as it is, or each
  // element of an array.
  template <class T>
  static std::string ToCsvFromObject(const T& value) {
    // Has to come before the arithmetic test, because bool is an arithmetic type too and would be
    // written as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
      // The number goes out, not the name: `ADMIN_CMD` becomes "999". Reordering or inserting
      // enumerators therefore changes what is sent.
      return std::to_string(toInt(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
      // A single char lands here as well and is written as its code, 'A' as "65".
      return std::to_string(value);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      // Has to come before the loop below, since a string is also a range of characters: "ab"
      // would otherwise become "97,98".
      return std::string(std::string_view(value));
    } else {
      // Calls itself for each element, so nested arrays are flattened into one row: {{1,2},{3}}
      // gives "1,2,3". A type that is neither listed above nor iterable does not compile, so a
      // record has to be passed as its separate fields.
      std::string text;
      for (const auto& element : value)
        text += (text.empty() ? "" : ",") + ToCsvFromObject(element);
      return text;
    }
  }

  // Follows the current value of `mode`, so the answer can change when the mode is set.
  bool IsUsingNativeBattleAPI() const { return !BattlePlugin::IsEnableWeb(mode); }
  // Does not look at the mode: where skill numbers come from is settled apart from where the
  // battle is computed.
  static bool IsUsingNativeSkillInfoAPI() { return !BattlePlugin::IsEnableWebSkillInfo; }
  static bool CanTutorial();
  // The next numbered line carries 1 again, so a reset in the middle of a sequence would repeat
  // numbers already used.
  void initProtoCount() { protoCount = 0; }
  // The number last handed out, not the next one; 0 when no line has been numbered since the
  // reset.
  int32_t proto_count() const { return protoCount; }

 private:
  // Lends the pointer without giving up ownership. It is null while `native` is empty and must not
  // be kept longer than that object lives.
  BattlePluginImplBase* library() const override { return native.get(); }
  // A step without arguments: to the native rules while they are in use, else to the server.
  void relay(void (BattlePluginImplNative::*on_native)(TextCallback), BATTLE_PROTO_API api,
             TextCallback callback);
  // Takes a finished line, so its number was already drawn when the line was built.
  void SendBattleAPIAsync(std::string command, TextCallback callback);
  void SendParameterAPIAsync(std::string command, TextCallback callback);
  // Hands the answer back as its result rather than through a callback. Being const, it cannot
  // draw a number from the counter itself.
  std::string SendParameterSync(std::string command) const;
  WebCommandQueue::ProtocolType protocolType() const;

  // Made together with this object, unlike `native`, which starts out empty.
  Ptr<WebCommandQueue> commandQueue = makePtr<WebCommandQueue>();
  BATTLE5_MODE mode = BATTLE5_MODE::EXPLORE;
  int32_t protoCount = 0;
  // `IsValid` and `library` both read this pointer, so setting or clearing it changes their
  // answers at once.
  Ptr<BattlePluginImplNative> native;
};

}  // namespace battle
