/*
 * Answers each battle step either through an in-process native plugin or by queueing a text
 * command for the server, choosing anew at each call with IsUsingNativeBattleAPI. Steps that take
 * just a callback go through relay; those with more arguments write out the same branch
 * themselves. Init must come first: it makes the native plugin and stores the mode, from which
 * protocolType picks the protocol of the queued battle commands. Skill parameters have a switch of
 * their own and go out under the Parameter protocol.
 */
#include "rules/battle_plugin_impl_web.h"

#include "engine/core/text.h"
#include "net/proto_mgr.h"
#include "shared/log/dbg.h"

namespace battle {

using Web = BattlePluginImplWeb;
using Api = BATTLE_PROTO_API;
using Protocol = WebCommandQueue::ProtocolType;

namespace {

// Falls back to MOB both when no running_flow is set and when it reports no flow.
ENEMY_TYPE runningEnemyType() {
  const auto flow = BattleHost::running_flow ? BattleHost::running_flow() : std::nullopt;
  return flow ? flow->enemy_type : ENEMY_TYPE::MOB;
}

}  // namespace

// False when no flow is running, so InitBattle then takes the plain story command.
bool Web::CanTutorial() {
  const auto flow = BattleHost::running_flow ? BattleHost::running_flow() : std::nullopt;
  return flow && flow->is_tutorial;
}

// The caller names the same step twice, as a native method and as a server command, and nothing
// here checks that the two belong together. The arguments of on_native must be the callback alone;
// a step that sends a member or cards can't use this.
void Web::relay(void (BattlePluginImplNative::*on_native)(TextCallback), BATTLE_PROTO_API api,
                TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return ((*native).*on_native)(std::move(callback));
  SendBattleAPIAsync(GetBattleAPICommand(api), std::move(callback));
}

void Web::Init(BATTLE5_MODE battle_mode, int32_t resultBufferSize, int32_t inputBufferSize) {
  // Final touches neither the mode nor the count, so both may be set ahead of it.
  mode = battle_mode;
  protoCount = 0;
  // Clears away an earlier battle: its native plugin is ended before the pointer is overwritten
  // below.
  Final();
  // Made whichever way the battle steps go, because the skill questions ask a separate switch and
  // may need it even while the battle runs on the server.
  native = makePtr<BattlePluginImplNative>();
  native->Init(battle_mode, resultBufferSize, inputBufferSize);
}

// May run with no native plugin, as at the first Init or when called twice; the queue is told to
// abandon its work in either case. After this the native branches have no object to call until the
// next Init.
void Web::Final() {
  commandQueue->Abandon();
  if (native) native->Final();
  native = nullptr;
}

// EXPLORE and ALCHEMIST share one protocol, while STORY and STORY_ALCHEMIST have one each,
// although InitBattle treats those two alike. A mode not named here falls to Parameter, the
// protocol that skill parameter requests use.
WebCommandQueue::ProtocolType Web::protocolType() const {
  switch (mode) {
    case BATTLE5_MODE::EXPLORE:
    case BATTLE5_MODE::ALCHEMIST: return Protocol::TeamSolo;
    case BATTLE5_MODE::STORY: return Protocol::Story;
    case BATTLE5_MODE::STORY_ALCHEMIST: return Protocol::StoryAlchemist;
    case BATTLE5_MODE::PVP: return Protocol::PvPSolo;
    default: return Protocol::Parameter;
  }
}

void Web::SendBattleAPIAsync(std::string command, TextCallback callback) {
  // Protocol and mode are read when the command is queued, so a later change of mode does not
  // alter a command already handed over.
  commandQueue->AddBattleAPICommand(protocolType(), std::move(command), mode, std::move(callback));
}

void Web::SendParameterAPIAsync(std::string command, TextCallback callback) {
  // The protocol is fixed here, but the current mode still goes along with the command.
  commandQueue->AddBattleAPICommand(Protocol::Parameter, std::move(command), mode,
                                    std::move(callback));
}

// The queue's, whatever the mode: the set-up and the comeback go to the server in both.
void Web::SetCallbackFinishAll(Action callback) {
  commandQueue->SetCallbackFinishAll(std::move(callback));
}

void Web::SetCallbackRecoverableError(Action callback) {
  // There is one handler at a time: a later call replaces the earlier one.
  commandQueue->recoverableErrorCallback = std::move(callback);
}

// init_mode picks the command, but the protocol comes from the mode stored by Init, so the two
// should agree. After Init with STORY, for example, a call with PVP would queue PVP_INIT under the
// Story protocol.
void Web::InitBattle(BATTLE5_MODE init_mode, TextCallback callback) {
  // Stands for EXPLORE and for any mode that the branches below don't name.
  Api api = Api::SOLO_INIT;
  if (init_mode == BATTLE5_MODE::STORY || init_mode == BATTLE5_MODE::STORY_ALCHEMIST) {
    api = CanTutorial() ? Api::TUTORIAL_INIT : Api::STORY_INIT;
  } else if (init_mode == BATTLE5_MODE::PVP) {
    api = Api::PVP_INIT;
  } else if (init_mode == BATTLE5_MODE::ALCHEMIST) {
    api = Api::ALCHEMIST_INIT;
  }
  SendBattleAPIAsync(GetBattleAPICommand(api), std::move(callback));
}

void Web::InitEnemy(TextCallback callback) {
  SendBattleAPIAsync(GetBattleAPICommand(Api::ENEMY_INIT), std::move(callback));
}

void Web::Comeback(TextCallback callback) {
  SendBattleAPIAsync(GetBattleAPICommand(Api::COMEBACK),
                     bind(this, [this, callback](const std::string& response) {
                       // Reset before the callback runs, so that a command built inside the
                       // callback already starts from 0. The reset waits for the reply; queueing
                       // the comeback leaves the count as it is.
                       protoCount = 0;
                       callback(response);
                     }));
}

// The server got the battle's decks and enemies with the request that started the battle.

void Web::UserSet(Member member_type, const UserData& user_data, int32_t seed,
                  Reply<UserData> callback) {
  // On the server way this does nothing and the callback is not called, so a caller must not wait
  // for it there. The same holds for the set-up calls below that have no statement after their
  // native branch.
  if (IsUsingNativeBattleAPI()) native->UserSet(member_type, user_data, seed, std::move(callback));
}

void Web::UserCardSet(Member member_type, BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                      Reply<CardData> callback) {
  if (IsUsingNativeBattleAPI()) {
    native->UserCardSet(member_type, card_type, card_data, std::move(callback));
  }
}

void Web::UserCardExtraSkillSet(Member member_type, BATTLE5_CARD_TYPE card_type,
                                BATTLE5_CARD_EXTRA_SKILL_TYPE skill_type,
                                const SkillData& skill_data, Reply<SkillData> callback) {
  if (IsUsingNativeBattleAPI()) {
    native->UserCardExtraSkillSet(member_type, card_type, skill_type, skill_data,
                                  std::move(callback));
  }
}

void Web::SphrSet(Member member_type, const SphrSetData& sphr_set_data,
                  Reply<SphrSetData> callback) {
  if (IsUsingNativeBattleAPI()) native->SphrSet(member_type, sphr_set_data, std::move(callback));
}

void Web::BuddySet(Member member_type, BATTLE5_BUDDY_TYPE buddy_type, const BuddyData& buddy_data,
                   Reply<BuddyData> callback) {
  if (IsUsingNativeBattleAPI()) {
    native->BuddySet(member_type, buddy_type, buddy_data, std::move(callback));
  }
}

void Web::EnemySet(Member member_type, const EnemyData& enemy_data, Reply<EnemyData> callback) {
  if (IsUsingNativeBattleAPI()) native->EnemySet(member_type, enemy_data, std::move(callback));
}

void Web::EnemyClearAll(Action callback) {
  // The enemies are cleared in the native plugin alone; no command tells the server, and the
  // callback stays silent there.
  if (IsUsingNativeBattleAPI()) native->EnemyClearAll(std::move(callback));
}

void Web::EnemySkillSet(Member member_type, BATTLE5_ENEMY_SKILL_TYPE skill_type,
                        const EnemySkillData& skill_data, Reply<EnemySkillData> callback) {
  if (IsUsingNativeBattleAPI()) {
    native->EnemySkillSet(member_type, skill_type, skill_data, std::move(callback));
  }
}

void Web::EnemyCallSkillSet(Member member_type, BATTLE5_ENEMY_CALL_SKILL_TYPE skill_type,
                            const SkillData& skill_data, Reply<SkillData> callback) {
  if (IsUsingNativeBattleAPI()) {
    native->EnemyCallSkillSet(member_type, skill_type, skill_data, std::move(callback));
  }
}

void Web::AwakeTakeOverSet(const AwakeTakeOverData& data, Echo<AwakeTakeOverData> callback) {
  if (IsUsingNativeBattleAPI()) native->AwakeTakeOverSet(data, std::move(callback));
}

void Web::TranceGaugeSet(const TranceGaugeSetData& data, Echo<TranceGaugeSetData> callback) {
  if (IsUsingNativeBattleAPI()) native->TranceGaugeSet(data, std::move(callback));
}

void Web::NpcAIAdd(const NpcAIListData& list, Reply<NpcAIListData> callback) {
  if (IsUsingNativeBattleAPI()) native->NpcAIAdd(list, std::move(callback));
}

void Web::ContinueSet(bool is_continue, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->ContinueSet(is_continue, std::move(callback));
  // Unlike most of the set-up calls, this one answers on the server way too: at once, before it
  // returns, and with no text.
  callback("");
}

void Web::PassiveSkillSet(Member member_type, const SkillData& skill_data,
                          Reply<SkillData> callback) {
  if (IsUsingNativeBattleAPI()) {
    native->PassiveSkillSet(member_type, skill_data, std::move(callback));
  }
}

void Web::PlayLogSet(const std::string& log_input_cmd_str, Member user_type,
                     TextCallback callback) {
  // The log text is handed on as it is; nothing is parsed or checked here.
  if (IsUsingNativeBattleAPI()) {
    native->PlayLogSet(log_input_cmd_str, user_type, std::move(callback));
  }
}

void Web::LimitTurnSet(int32_t turn, Echo<int32_t> callback) {
  if (IsUsingNativeBattleAPI()) return native->LimitTurnSet(turn, std::move(callback));
  // Answers 0 and not the turn that was passed in, so the echo can't be read as the limit in
  // force.
  callback(0);
}

void Web::BurstGaugeSet(const BurstGaugeSetData& data, Echo<BurstGaugeSetData> callback) {
  if (IsUsingNativeBattleAPI()) native->BurstGaugeSet(data, std::move(callback));
}

void Web::BurstGaugeValueSet(Member user_type, int32_t value, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) native->BurstGaugeValueSet(user_type, value, std::move(callback));
}

void Web::SummonsSet(BATTLE5_CARD_TYPE card_type, const SummonsData& summons_data,
                     TextCallback callback) {
  if (IsUsingNativeBattleAPI()) native->SummonsSet(card_type, summons_data, std::move(callback));
}

void Web::SummonsPlayCardSet(BATTLE5_CARD_TYPE card_type, const CardData& card_data,
                             TextCallback callback) {
  if (IsUsingNativeBattleAPI()) {
    native->SummonsPlayCardSet(card_type, card_data, std::move(callback));
  }
}

void Web::StoryBattleEndOrder(const BattleEndOrderData& end_order_data, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) native->StoryBattleEndOrder(end_order_data, std::move(callback));
}

void Web::StoryHelpCardSet(const HelpCardBattleData& help_card, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) native->StoryHelpCardSet(help_card, std::move(callback));
}

void Web::StoryDeckShuffleOff(TextCallback callback) {
  if (IsUsingNativeBattleAPI()) native->StoryDeckShuffleOff(std::move(callback));
}

void Web::FiledSkillSet(const FieldSkillData& field_skill, Reply<FieldSkillData> callback) {
  if (IsUsingNativeBattleAPI()) return native->FiledSkillSet(field_skill, std::move(callback));
  // Hands the caller's own data back with an empty text, as no result was computed.
  callback("", field_skill);
}

void Web::PvPMaxTurnSet(int32_t turn_max, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->PvPMaxTurnSet(turn_max, std::move(callback));
  // The limit is not sent on; the caller just gets its answer at once so that it can go on.
  callback("");
}

void Web::Start(TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->Start(std::move(callback));
  // The enemy type goes to the server only; the native Start is called without it. It is looked up
  // at this moment, so the flow should already be running, or MOB is sent.
  SendBattleAPIAsync(GetBattleAPICommand(Api::START, runningEnemyType()), std::move(callback));
}

void Web::UserCardPlay(Member member_type, const PlayedCards& cards,
                       const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                       Member sphr_target, int32_t summons_card_idx_bit,
                       Reply<CardPlayData> callback) {
  if (IsUsingNativeBattleAPI()) {
    return native->UserCardPlay(member_type, cards, card_targets, sphr_slot, sphr_target,
                                summons_card_idx_bit, std::move(callback));
  }
  // Six zeros that hold a place in the command between the sphr target and the summons bits.
  // Leaving them out would move summons_card_idx_bit to another position.
  const std::array<int32_t, 6> unused{};
  // The reply is text alone, so the callback gets a default CardPlayData and has to take the
  // outcome of the play from the text. The lambda keeps its own copy of the callback, since the
  // reply may come after this method has returned.
  SendBattleAPIAsync(GetBattleAPICommand(Api::USER_CARD_PLAY, member_type, cards, card_targets,
                                         sphr_slot, sphr_target, unused, summons_card_idx_bit),
                     [callback](const std::string& text) { callback(text, CardPlayData{}); });
}

void Web::CpuCardPlay(Member member_type, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->CpuCardPlay(member_type, std::move(callback));
  // The member is the command's one argument, which is why this step can't go through relay.
  SendBattleAPIAsync(GetBattleAPICommand(Api::CPU_CARD_PLAY, member_type), std::move(callback));
}

void Web::UserAttack(TextCallback callback) {
  relay(&BattlePluginImplNative::UserAttack, Api::USER_ATTACK, std::move(callback));
}

void Web::UserPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::UserPhase, Api::USER_PHASE, std::move(callback));
}

void Web::ChaliceSphrExecUserPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::ChaliceSphrExecUserPhase, Api::CHALICE_SPHR_EXEC_USER_PHASE,
        std::move(callback));
}

void Web::EnemyPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::EnemyPhase, Api::ENEMY_PHASE, std::move(callback));
}

void Web::ChaliceSphrExecEnemyPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::ChaliceSphrExecEnemyPhase, Api::CHALICE_SPHR_EXEC_ENEMY_PHASE,
        std::move(callback));
}

void Web::TurnPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::TurnPhase, Api::TURN_PHASE, std::move(callback));
}

void Web::Continue(Member member_type, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->Continue(member_type, std::move(callback));
  SendBattleAPIAsync(GetBattleAPICommand(Api::CONTINUE, member_type), std::move(callback));
}

void Web::Gameover(Member member_type, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->Gameover(member_type, std::move(callback));
  SendBattleAPIAsync(GetBattleAPICommand(Api::GAMEOVER, member_type), std::move(callback));
}

void Web::ContinueDataGet(TextCallback callback) {
  relay(&BattlePluginImplNative::ContinueDataGet, Api::CONTINUE_DATA_GET, std::move(callback));
}

void Web::ChaliceSphrReserve(Member user_type, BATTLE5_SPHR_SLOT slot, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) {
    return native->ChaliceSphrReserve(user_type, slot, std::move(callback));
  }
  SendBattleAPIAsync(GetBattleAPICommand(Api::CHALICE_SPHR_RESERVE, user_type, slot),
                     std::move(callback));
}

void Web::BurstSkillExec(Member user_type, Member target_type, const InputCardData& input_card,
                         BATTLE5_BURST_SKILL_SLOT slot, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) {
    return native->BurstSkillExec(user_type, target_type, input_card, slot, std::move(callback));
  }
  // Of input_card just the card member is sent, while the native plugin gets the whole structure.
  // A field added to InputCardData does not reach the server unless it is added here.
  SendBattleAPIAsync(
      GetBattleAPICommand(Api::BURST_SKILL_EXEC, user_type, target_type, input_card.card, slot),
      std::move(callback));
}

void Web::PvPStart(TextCallback callback) {
  // Sends the same START command as the other modes, but without an enemy type. What marks it as
  // PvP is the mode given to Init and the protocol drawn from it.
  relay(&BattlePluginImplNative::PvPStart, Api::START, std::move(callback));
}

void Web::PvPUserAttack(TextCallback callback) {
  relay(&BattlePluginImplNative::PvPUserAttack, Api::PVP_USER_ATTACK, std::move(callback));
}

void Web::PvPUserPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::PvPUserPhase, Api::PVP_USER_PHASE, std::move(callback));
}

void Web::PvPTurnPhase(TextCallback callback) {
  relay(&BattlePluginImplNative::PvPTurnPhase, Api::PVP_TURN_PHASE, std::move(callback));
}

void Web::PvPUserCardPlay(Member member_type, const PlayedCards& cards,
                          const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                          Member sphr_target, Reply<CardPlayData> callback) {
  if (IsUsingNativeBattleAPI()) {
    return native->PvPUserCardPlay(member_type, cards, card_targets, sphr_slot, sphr_target,
                                   std::move(callback));
  }
  // Shorter than the command of UserCardPlay: it ends at the sphr target, with neither the six
  // zeros nor the summons bits. Here too the card play data in the answer is a default one.
  SendBattleAPIAsync(GetBattleAPICommand(Api::PVP_USER_CARD_PLAY, member_type, cards, card_targets,
                                         sphr_slot, sphr_target),
                     [callback](const std::string& text) { callback(text, CardPlayData{}); });
}

void Web::PvPCpuCardPlay(Member member_type, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->PvPCpuCardPlay(member_type, std::move(callback));
  SendBattleAPIAsync(GetBattleAPICommand(Api::PVP_CPU_CARD_PLAY, member_type), std::move(callback));
}

void Web::PvPMemberGameOver(Member member_type, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->PvPMemberGameOver(member_type, std::move(callback));
  // A command of its own, not the GAMEOVER that the other modes send, so the two can't be merged
  // without changing what the server is asked.
  SendBattleAPIAsync(GetBattleAPICommand(Api::PVP_MEMBER_GAMEOVER, member_type),
                     std::move(callback));
}

void Web::AdminCmd(const std::string& str_cmd, TextCallback callback) {
  if (IsUsingNativeBattleAPI()) return native->AdminCmd(str_cmd, std::move(callback));
  SendBattleAPIAsync(GetBattleAPICommand(Api::ADMIN_CMD, str_cmd), std::move(callback));
}

// The native plugin is the one source of this text; on the server way the answer is empty and
// nothing is sent.
std::string Web::InputCmdGet() { return IsUsingNativeBattleAPI() ? native->InputCmdGet() : ""; }

std::string Web::GetSkillInfoParam(const SkillData& skill_data) {
  // Asks the skill switch and not the battle one, so native may answer here while the battle steps
  // go to the server.
  if (IsUsingNativeSkillInfoAPI()) return native->GetSkillInfoParam(skill_data);
  Dbg::LogWarning("pre-cache has not been executed.");
  return SendParameterSync(GetBattleAPICommandIgnoreProtoCount(
      Api::GET_SKILL_INFO_PARAM, skill_data.skill_base.skillid, skill_data.lv));
}

// The transport drops a request marked synchronous unsent, so no reply comes for it. A handler set
// for one would take the reply of the queued command that is waiting, or, with none waiting, stand
// for a call in flight that never ends; so the pending handler is left alone, and the asker gets
// no text: the skill parameter cache is what answers.
std::string Web::SendParameterSync(std::string command) const {
  // This goes straight to the transport and past commandQueue, so it takes no place among the
  // queued commands. The flags are set ahead of the send that they are meant for.
  api().set_needSync(true);
  api().EnableRetry();
  api().LibbattleParamSend({.cmd = std::move(command), .mode = toInt(mode)});
  return {};
}

void Web::GetSkillInfoParametersAsync(TextsCallback callback, std::span<const SkillData> data) {
  if (IsUsingNativeSkillInfoAPI()) return native->GetSkillInfoParametersAsync(callback, data);
  std::string command;
  // Joins one command per skill into a single request, so the whole list costs one place in the
  // queue. An empty list still queues an empty command, and the callback then waits for its reply.
  for (const SkillData& skill : data) {
    command += GetBattleAPICommandIgnoreProtoCount(Api::GET_SKILL_INFO_PARAM,
                                                   skill.skill_base.skillid, skill.lv);
  }
  SendParameterAPIAsync(std::move(command), [callback](const std::string& response) {
    // Each text in the reply ends with a line break, and the check relies on split keeping the
    // empty piece after the last one. "a\nb\n" gives "a", "b" and "", which passes; "a\nb" ends in
    // "b" and is refused as a whole, since its last text may be cut short.
    std::vector<std::string> pieces = split(response, '\n');
    if (!pieces.empty() && !pieces.back().empty()) {
      Dbg::LogError("Invalid format response. response:" + response);
      // The asker still hears once, with no texts, so that its run ends.
      return callback({});
    }
    // Drops the empty end piece, so that "a\nb\n" reaches the asker as two texts. The test for
    // empty matters because pop_back on an empty vector is undefined.
    if (!pieces.empty()) pieces.pop_back();
    callback(pieces);
  });
}

}  // namespace battle
