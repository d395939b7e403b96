#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/battle_staging.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/state/member_data.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/notify_mode_base.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

// The battle half of the room's session: the phases that the room server sends go to the battle's
// interpreter, the player's plays and acknowledgements go back, and a link lost in a running
// battle is taken up again through the comeback messages.

namespace {

using battle::BattleDirectionMgr;
using battle::BattleMgr;
using room::Member;

// The error text of a reconnect that the room cannot take.
constexpr int32_t kComebackErrorSub = 1;
constexpr int32_t kComebackErrorText = 10;

Ref<BattleDirectionMgr> presentation() { return BattleDirectionMgr::getInstance(); }

// How a play is read off the commander's hand: the decided one, or the one planned so far.
using PlayReader = void (battle::HandsData::*)(battle::PlayedCards&, battle::PlayedTargets&,
                                               BATTLE5_SPHR_SLOT&, Member&) const;

// The cards of the player's commander, in the order in which the room server reads them.
std::optional<room::CardPlay> playOf(PlayReader read) {
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  const Ptr<battle::MemberData> member = params ? params->getPlayerMemberData() : nullptr;
  if (!member || !member->dravel || !member->dravel->hands_data) return std::nullopt;
  battle::PlayedCards cards{};
  battle::PlayedTargets targets{};
  BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  Member sphr_target = Member::NONE;
  ((*member->dravel->hands_data).*read)(cards, targets, sphr_slot, sphr_target);
  room::CardPlay play{.sphr_slot = toInt(sphr_slot), .sphr_target = toInt(sphr_target)};
  for (size_t i = 0; i < room::kCardPlayMax && i < cards.size(); ++i) {
    setSlot(play, i, {.card_type = toInt(cards[i]), .target = toInt(targets[i])});
  }
  return play;
}

}  // namespace

void BattlesvMgr::OnAwakeSkipExec(const room::AwakeSkipExec&) {
  const Ref<battle::BattleActionMgr> actions = battle::BattleActionMgr::getInstance();
  if (!actions) return;
  const std::string playing = actions->mp_play_playlist_name();
  if (!playing.empty() &&
      playing.find(battle::BattleDefs::ENEMY_AWAKE_PLAYLIST_NAME) != std::string::npos) {
    actions->SkipAction();
  }
}

// Plays.

template <class M>
bool BattlesvMgr::sendPlay(std::string_view no_hand, bool (room::BattlesvClient::*send)(const M&)) {
  constexpr bool kIsPlan = std::is_same_v<M, room::CardPlayPlan>;
  const auto read = kIsPlan ? static_cast<PlayReader>(&battle::HandsData::getCardPlayPlan)
                            : static_cast<PlayReader>(&battle::HandsData::getCardPlay);
  const std::optional<room::CardPlay> play = playOf(read);
  if (!play) {
    Dbg::Log(no_hand);
    return false;
  }
  M message;
  static_cast<room::CardPlay&>(message) = *play;
  return mp_battlesv_client && (mp_battlesv_client.get()->*send)(message);
}

bool BattlesvMgr::SendCardPlay() {
  return sendPlay("SendCardPlay: error! hand_data null", &room::BattlesvClient::SendCardPlay);
}
bool BattlesvMgr::SendCardPlayTimeup() {
  return sendPlay("SendCardPlayTimeup: error! hand_data null",
                  &room::BattlesvClient::SendCardPlayTimeup);
}
bool BattlesvMgr::SendCardPlayPlan() {
  return sendPlay("SendCardPlayPlan: error! hand_data null",
                  &room::BattlesvClient::SendCardPlayPlan);
}

bool BattlesvMgr::SendBurstSkillExecReserve() {
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  const Ptr<battle::MemberData> member = params ? params->getPlayerMemberData() : nullptr;
  if (!member || !member->dravel || !member->dravel->hands_data || !mp_battlesv_client) {
    Dbg::Log("SendBurstSkillExecReserve: error!");
    return false;
  }
  Member target = Member::NONE;
  battle::InputCardData cards{};
  BATTLE5_BURST_SKILL_SLOT slot = BATTLE5_BURST_SKILL_SLOT::NONE;
  member->dravel->hands_data->getBurstSkillExec(target, cards, slot);
  room::BurstSkillExec message{.target = toInt(target), .slot = toInt(slot)};
  const std::array<int32_t*, room::kCardPlayMax> slots = cardsOf(message);
  for (size_t i = 0; i < slots.size() && i < cards.card.size(); ++i)
    *slots[i] = toInt(cards.card[i]);
  return mp_battlesv_client->SendBurstSkillExec(message);
}

bool BattlesvMgr::SendAwakeSkip() {
  if (!IsHostSelf()) {
    Dbg::Log("SendAwakeSkip: error! not host");
    return false;
  }
  return mp_battlesv_client && mp_battlesv_client->SendAwakeSkip();
}

bool BattlesvMgr::SendChaliceSphrSkip() {
  if (!IsHostSelf()) {
    Dbg::Log("SendChaliceSphrSkip: error! not host");
    return false;
  }
  return mp_battlesv_client && mp_battlesv_client->SendChaliceSphrSkip();
}

bool BattlesvMgr::SendChaliceSphrReserve(BATTLE5_SPHR_SLOT slot) {
  if (mp_battlesv_client) mp_battlesv_client->SendChaliceSphrReserve(toInt(slot));
  return true;
}

// The battle's set-up.

bool BattlesvMgr::SendGameStartSetupFinish() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battles || !battles->_is_battle() || !mp_battlesv_client) return false;
  if (battles->_battle_count() == 0) return mp_battlesv_client->SendLoadingFinish();
  if (!mp_gamenextstart_cl || !mp_gamenextstart_sv) return false;
  mp_gamenextstart_cl = mp_gamenextstart_sv = false;
  return mp_battlesv_client->SendGameNextFinish();
}

// The room says that its next battle starts once every player is done with the last one, which the
// player may have set up by then: it hears now that the player is ready for it.
void BattlesvMgr::OnGameNextStart(const room::GameNextStart& next) {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (const Ptr<battle::BattleFunctionBase> flow = battles ? battles->function() : nullptr) {
    if (next.nextbattle_idx >= 0) flow->setNextBattleIndex(next.nextbattle_idx);
    if (next.progress >= 0) flow->setProgress(next.progress);
  }
  mp_gamenextstart_sv = true;
  if (mp_gamenextstart_cl) SendGameStartSetupFinish();
}

// The lost link and the comeback.

void BattlesvMgr::stepComeback() {
  if (IsConnected()) {
    if (mp_comeback_state == COMEBACK_STATE::WAIT && battle::BattleStaging::isOver()) {
      mp_comeback_state = COMEBACK_STATE::READY;
      if (const auto direction = presentation()) direction->notifyReadyToComeback();
    }
    return;
  }
  if (mp_disconnected || mp_gameend || !battle::BattleStaging::isBattleRunning() ||
      m_disconnect_notify || m_is_comeback_refused) {
    return;
  }
  notifyLinkLost();
}

void BattlesvMgr::notifyLinkLost() {
  // Once the room has closed the game, or said that it ends the link, nothing waits for an answer.
  if (mp_gameend || mp_disconnected) return;
  // A race whose end has come ends from what the room already sent, even in the middle of a
  // comeback: there is nothing left to come back to.
  if (m_notify_mode->IsWaitBattleEnd()) {
    mp_comeback_state = COMEBACK_STATE::NONE;
    return;
  }
  if (std::exchange(m_disconnect_notify, true)) return;
  mp_comeback_state = COMEBACK_STATE::EXEC;
  if (const auto direction = presentation()) direction->notifyDisconnect();
}

bool BattlesvMgr::SendComeback() {
  if (!mp_room_info.roomid || !mp_battlesv_client) {
    Dbg::Log("SendComeback: error! room_info null");
    return false;
  }
  return m_notify_mode->SendComeback();
}

room::Comeback BattlesvMgr::comebackMessage() const {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return {
      .userid = gameMgr().user_id(),
      .roomid = mp_room_info.roomid,
      .comeback_token = mp_room_info.comeback_token,
      .progress = battles ? battles->_battle_idx() : 0,
  };
}

void BattlesvMgr::OnComebackResult(const room::ComebackResult& result) {
  mp_comeback_state = COMEBACK_STATE::WAIT;
  if (result.res_code == 0) {
    if (const auto direction = presentation()) direction->notifyComebackResult();
    return;
  }
  // The room does not take the player back: the battle is given up once the player has read why,
  // and no lost-link notice comes over that window.
  m_disconnect_notify = true;
  m_is_comeback_refused = true;
  openRetireError(result.res_str);
}

void BattlesvMgr::OnRoomComeback(const room::RoomComeback& comeback) {
  mp_comeback_state = COMEBACK_STATE::NONE;
  // Which battle the room and the client had set up before the link went is stale now; what the
  // room says from here on, while the battle as it stands is still being set up, is not.
  mp_gamenextstart_cl = mp_gamenextstart_sv = false;
  // What the race announced before the link went has been staged or is past: the slots are taken
  // from the comeback's record, and the catch-up must not stage an old gimmick over them. The
  // race's end, when it has come, waits for the catch-up.
  if (mp_play_mode == PLAY_MODE::TEAMRACE) {
    m_is_race_catching_up = true;
    if (const auto results = battle::BattleResultCmdMgr::getInstance()) {
      results->events().batch += bind(this, &BattlesvMgr::onRaceCatchUp);
    }
    mp_gimmick_prev.reset();
    mp_gimmick_fix.reset();
    mp_gimmick_action.reset();
  }
  mp_room_info.comeback_token = comeback.comeback_token;
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (battles) {
    battles->set_comeback_battle_idx(comeback.battle_idx);
    battles->set_comeback_progress(comeback.progress);
  }
  if (const auto results = battle::BattleResultCmdMgr::getInstance()) {
    results->notifyRoomComeback();
    results->onRecvAdd(std::string(kComebackBatch), comeback.result_cmd, false, false, false);
  }
  if (const auto direction = presentation()) direction->notifyRoomComeback();
}

void BattlesvMgr::OnRoomComebackFailed(const room::RoomComebackFailed& failure) {
  mp_comeback_state = COMEBACK_STATE::FAILED;
  if (const auto direction = presentation()) direction->notifyComebackFailed();
  m_disconnect_notify = true;
  m_is_comeback_refused = true;
  openRetireError(failure.res_str);
}

void BattlesvMgr::openRetireError(const std::string& text) {
  const std::string shown =
      text.empty()
          ? StrTable::getString(StrTable::MAIN_ID::BATTLE, kComebackErrorSub, kComebackErrorText)
          : text;
  const bool asks_result = mp_play_mode == PLAY_MODE::TEAMBATTLE;
  DialogMgr::Instance()->openErrorDialog(
      shown, [asks_result](Ref<SceneObject> dialog) { closeRetireError(dialog, asks_result); });
}

// A team battle may have been fought to its end while the player was away, so its result is asked
// for: one that the room kept for the player is shown and granted, and without one the player goes
// home.
void BattlesvMgr::closeRetireError(Ref<SceneObject> dialog, bool asks_result) {
  if (dialog) dialog->setActive(false);
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battles) return;
  if (!asks_result) return battles->retire();
  if (const auto rooms = BattlesvMgr::getInstance()) rooms->retire();
  const Ref<ResultMgr> results = ResultMgr::Instance();
  results->setTempInfoBattle(false);
  results->TeamBattleResultSend(true);
}
