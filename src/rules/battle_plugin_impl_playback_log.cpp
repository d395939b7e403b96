/*
 * Sorts the entries of a PvP start reply into a log of turns and plays that log back instead of
 * computing a battle. PvPStart puts the cursor playTurnNum before the first turn, PvPTurnPhase
 * moves it on, and the attack, user phase and card play steps read the turn under it. The log is
 * fetched from its source anew at each step, while the cursor lives here. Skill questions go to an
 * inner plugin that Init makes and Final drops.
 */
#include "rules/battle_plugin_impl_playback_log.h"

#include "net/api/quest/pvp.h"
#include "rules/battle_plugin_impl_native.h"
#include "rules/battle_plugin_impl_web.h"
#include "rules/commands/result_commands.h"
#include "rules/result_cmd_enum.h"
#include "shared/log/dbg.h"

namespace battle {

namespace {

using Api = BATTLE5_INPUT_API;

// The member of a card play: the one character after the text's first comma.
std::optional<BATTLE5_MEMBER_TYPE> cardPlayMemberOf(std::string_view text) {
  // For "7,3,12" the comma is at 1 and the '3' after it gives member 3. One character is all that
  // is read, so "7,12" gives member 1.
  const size_t comma = text.find(',');
  // A comma that ends the text has nothing after it, and text[comma + 1] would read out of bounds.
  if (comma == std::string_view::npos || comma + 1 >= text.size()) return std::nullopt;
  const char digit = text[comma + 1];
  if (digit < '0' || digit > '9') return std::nullopt;
  return static_cast<BATTLE5_MEMBER_TYPE>(digit - '0');
}

using Texts = std::map<BATTLE5_MEMBER_TYPE, std::string>;

// What a step without a text in the log answers.
const std::string kNoText;

const std::string* textOf(const Texts& texts, BATTLE5_MEMBER_TYPE member) {
  const auto found = texts.find(member);
  return found != texts.end() ? &found->second : nullptr;
}

}  // namespace

PvPBattleLog PvPBattleLog::fromReply(std::span<const proto::PvpResultCmdInfo> entries) {
  PvPBattleLog log;
  for (const proto::PvpResultCmdInfo& entry : entries) {
    // Skipped before its kind is looked at: a turn phase with no text opens no turn, and the
    // entries after it land in the turn before.
    if (entry.result_cmd.empty()) continue;
    const auto kind = static_cast<Api>(entry.input_api);
    if (kind == Api::PVP_START) {
      // A later start replaces an earlier one. userSetCmds stays empty, so UserSet finds no text
      // in a log built here.
      log.pvpInitLogData = PvPInitLogData{.PvPStartCmd = entry.result_cmd};
      continue;
    }
    if (kind == Api::PVP_TURN_PHASE) {
      log.pvpTrunLogDataList.push_back({.PvPTurnPhaseCmd = entry.result_cmd});
      continue;
    }
    if (log.pvpTrunLogDataList.empty()) continue;
    // Taken anew for each entry, since push_back may move the turns. A repeated user phase or
    // attack overwrites the earlier text, while try_emplace keeps the first card play.
    PvPTurnLogData& turn = log.pvpTrunLogDataList.back();
    switch (kind) {
      case Api::PVP_USER_PHASE: turn.PvPUserPhaseCmd = entry.result_cmd; break;
      case Api::PVP_USER_ATTACK: turn.PvPUserAttackCmd = entry.result_cmd; break;
      case Api::CPU_CARD_PLAY:
        if (const auto member = cardPlayMemberOf(entry.result_cmd))
          turn.cpuCardPlayCmds.try_emplace(*member, entry.result_cmd);
        break;
      default: break;
    }
  }
  return log;
}

void BattlePluginImplPlaybackLog::Init(BATTLE5_MODE battle_mode, int32_t resultBufferSize,
                                       int32_t inputBufferSize) {
  // Ends the inner plugin of an earlier Init before a new one takes its place.
  Final();
  if (BattlePlugin::IsEnableWebSkillInfo) {
    m_impl = makePtr<BattlePluginImplWeb>();
  } else {
    m_impl = makePtr<BattlePluginImplNative>();
  }
  m_impl->Init(battle_mode, resultBufferSize, inputBufferSize);
}

void BattlePluginImplPlaybackLog::Final() {
  // m_impl is cleared before the old plugin's Final runs, so a second call finds nothing to end.
  if (m_impl) std::exchange(m_impl, nullptr)->Final();
}

Ptr<const PvPBattleLog> BattlePluginImplPlaybackLog::log() const {
  return m_log ? m_log() : nullptr;
}

const PvPBattleLog::PvPInitLogData* BattlePluginImplPlaybackLog::startOf(const PvPBattleLog* log) {
  return log && log->pvpInitLogData ? &*log->pvpInitLogData : nullptr;
}

const PvPBattleLog::PvPTurnLogData* BattlePluginImplPlaybackLog::turnOf(
    const PvPBattleLog* log) const {
  // With three turns, 0 to 2 are valid; -1 means that no turn phase has been asked for yet. The
  // pointer leads into the log, so the caller must hold the log while using it.
  if (!log || playTurnNum < 0 || playTurnNum >= std::ssize(log->pvpTrunLogDataList)) return nullptr;
  return &log->pvpTrunLogDataList[playTurnNum];
}

// Each step holds the log while it answers, so that its texts are read where they are kept.
void BattlePluginImplPlaybackLog::UserSet(Member member_type, const UserData& user_data,
                                          int32_t /*seed*/, Reply<UserData> callback) {
  const Ptr<const PvPBattleLog> held = log();
  const PvPBattleLog::PvPInitLogData* start = startOf(held.get());
  const std::string* text = start ? textOf(start->userSetCmds, member_type) : nullptr;
  if (!text)
    Dbg::LogWarning(fmt::format("battle5_api_user_set not set : {}", enumName(member_type)));
  callback(text ? *text : kNoText, user_data);
}

void BattlePluginImplPlaybackLog::PvPStart(TextCallback callback) {
  playTurnNum = -1;
  const Ptr<const PvPBattleLog> held = log();
  const PvPBattleLog::PvPInitLogData* start = startOf(held.get());
  callback(start ? start->PvPStartCmd : kNoText);
}

void BattlePluginImplPlaybackLog::PvPUserAttack(TextCallback callback) {
  const Ptr<const PvPBattleLog> held = log();
  const PvPBattleLog::PvPTurnLogData* turn = turnOf(held.get());
  callback(turn ? turn->PvPUserAttackCmd : kNoText);
}

void BattlePluginImplPlaybackLog::PvPUserPhase(TextCallback callback) {
  const Ptr<const PvPBattleLog> held = log();
  const PvPBattleLog::PvPTurnLogData* turn = turnOf(held.get());
  callback(turn ? turn->PvPUserPhaseCmd : kNoText);
}

void BattlePluginImplPlaybackLog::PvPTurnPhase(TextCallback callback) {
  // Moved before the lookup: the first call after PvPStart goes from -1 to 0. With two turns, the
  // third call reaches 2 and falls through to the ending below.
  ++playTurnNum;
  const Ptr<const PvPBattleLog> held = log();
  if (const PvPBattleLog::PvPTurnLogData* turn = turnOf(held.get()))
    return callback(turn->PvPTurnPhaseCmd);
  // Tests whether a verdict is present, not whether it is a win; a known loss goes on to
  // ENEMY_WIN.
  if (!held || !held->is_win) return callback(kNoText);
  const BATTLE_END end = *held->is_win ? BATTLE_END::USER_WIN : BATTLE_END::ENEMY_WIN;
  callback(cmd::encode(cmd::END{.end = end}) + "\n");
}

void BattlePluginImplPlaybackLog::PvPCpuCardPlay(Member member_type, TextCallback callback) {
  const Ptr<const PvPBattleLog> held = log();
  const PvPBattleLog::PvPTurnLogData* turn = turnOf(held.get());
  const std::string* text = turn ? textOf(turn->cpuCardPlayCmds, member_type) : nullptr;
  callback(text ? *text : kNoText);
}

void BattlePluginImplPlaybackLog::PvPMemberGameOver(Member member_type, TextCallback callback) {
  callback(fmt::format("{},{}", toInt(BATTLE5_RESULT_CMD::GAME_OVER), toInt(member_type)));
}

std::string BattlePluginImplPlaybackLog::GetSkillInfoParam(const SkillData& skill_data) {
  return m_impl ? m_impl->GetSkillInfoParam(skill_data) : "";
}

void BattlePluginImplPlaybackLog::GetSkillInfoParametersAsync(TextsCallback callback,
                                                              std::span<const SkillData> data) {
  // Without an inner plugin the callback is not called, so Init has to come first.
  if (m_impl) m_impl->GetSkillInfoParametersAsync(std::move(callback), data);
}

}  // namespace battle
