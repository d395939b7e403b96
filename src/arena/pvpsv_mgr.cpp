/*
 * Keeps the session with an arena room, from the connect through matching and battle to the close,
 * and handles a link lost in mid-battle. onFrame drives it: it polls the client, whose records
 * come back as the Recv and On methods, then runs a pending close step, then the comeback check.
 * m_trans_flag holds the requests still unanswered and, through syncWall, the waiting wall.
 * m_is_host decides how seats and results are turned between the room's view, which is the host's,
 * and the player's own. A server change reuses the close path: the link closes, and the close step
 * connects anew.
 */
#include "arena/pvpsv_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "arena/pvp_st.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/direction/battle_direction_extend_base.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/battle_staging.h"
#include "battle/state/member_data.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/team_sl_pl.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/text/str_table.h"
#include "title/save_data_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using battle::BattleDirectionMgr;
using battle::BattleMgr;
using room::Member;
using TRANS = PvPsvMgr::TRANS_FLAG;

const PvPsvMgr::MemberInfo kNoMember;
const room::PvPRoomInfo kNoRoom;

constexpr int32_t kAllTrans = toInt(TRANS::CONNECT) | toInt(TRANS::CREATE) | toInt(TRANS::ENTER);
constexpr int32_t kEnterWaitText = 24;
constexpr std::string_view kExceptionText = "例外が発生しました\n{0}";

Ref<BattleDirectionMgr> presentation() { return BattleDirectionMgr::getInstance(); }

bool isUser(Member type) { return type >= Member::USER1 && type <= Member::USER4; }
bool isEnemy(Member type) { return type >= Member::ENEMY1 && type <= Member::ENEMY4; }

Member shifted(Member type, int32_t by) { return static_cast<Member>(toInt(type) + by); }

void goHome() {
  sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = true, .is_clear_stack = true});
}

// before runs after the window has closed and ahead of the scene change; the comeback failures use
// it to close the link.
void openErrorThenHome(std::string text, Action before = {}) {
  DialogMgr::Instance()->openErrorDialog(std::move(text),
                                         [before = std::move(before)](Ref<SceneObject> dialog) {
                                           DialogMgr::onErrorDialogClose(dialog);
                                           before();
                                           goHome();
                                         });
}

Ptr<battle::MemberData> memberData(Member type) {
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  return params ? params->getMemberData(type) : nullptr;
}

}  // namespace

// Life cycle.

void PvPsvMgr::Initialize() {
  // A second call keeps the existing client and members, so a scene may call this on each visit
  // without cutting a live link.
  if (m_is_init) return;
  m_pvpsv_client = std::make_unique<PvPsvClient>();
  m_member_info_list = {};
  isDravelSelect = false;
  isOpenComebackWin = false;
  m_is_init = true;
}

PvPsvClient& PvPsvMgr::client() {
  if (!m_pvpsv_client) fail("The arena's room session has no client");
  return *m_pvpsv_client;
}

void PvPsvMgr::SetConnectCb(ConnectCb cb) {
  // The first holder wins: a new callback is ignored until the old one is removed. Removal needs
  // the same callback, so a scene that goes late cannot take away its successor's.
  if (!m_connect_cb) m_connect_cb = std::move(cb);
}
void PvPsvMgr::SetCloseCb(Action cb) {
  if (!m_close_cb) m_close_cb = std::move(cb);
}
void PvPsvMgr::SetEntryCb(EntryCb cb) {
  if (!m_entry_cb) m_entry_cb = std::move(cb);
}
void PvPsvMgr::RemoveConnectCb(const ConnectCb& cb) {
  if (m_connect_cb.sameAs(cb)) m_connect_cb = nullptr;
}
void PvPsvMgr::RemoveCloseCb(const Action& cb) {
  if (m_close_cb.sameAs(cb)) m_close_cb = nullptr;
}
void PvPsvMgr::RemoveEntry(const EntryCb& cb) {
  if (m_entry_cb.sameAs(cb)) m_entry_cb = nullptr;
}

void PvPsvMgr::SetSvInfo(const proto::BattleSvInfo& info) { m_sv_info = info; }

bool PvPsvMgr::IsConnected() const { return m_pvpsv_client && m_pvpsv_client->IsConnected(); }

// Transfers and the wall.

void PvPsvMgr::flagCtrl(int32_t flag) {
  // A toggle, to be called with a single flag: the first call raises CONNECT, the second lowers
  // it. A stray call would do the opposite of what was meant, which is why handlers test isTrans
  // first.
  if (!isTrans(flag)) {
    m_trans_flag |= flag;
  } else {
    m_trans_flag &= ~flag;
  }
  syncWall();
}

void PvPsvMgr::dropTrans(int32_t flag) {
  m_trans_flag &= ~flag;
  syncWall();
}

// The wall stands while any transfer is on its way, and falls with the last of them.
void PvPsvMgr::syncWall() {
  const bool wants = m_trans_flag != 0;
  // Only the edges count: CREATE raised while CONNECT is up leaves the wall alone, so waitWall is
  // not called twice for one wall.
  if (wants == m_is_wall_up) return;
  m_is_wall_up = wants;
  if (wants) {
    ScreenEffectMgr::Instance()->waitWall();
  } else if (const auto effects = ScreenEffectMgr::getInstance()) {
    effects->clearWaitWall();
  }
}

void PvPsvMgr::Connect() {
  if (isTrans(toInt(TRANS::CONNECT))) return;
  m_is_close_run = false;
  // The flag goes up before the client is asked, because a failure can reach OnException within
  // the call. If that has already reported and lowered CONNECT, the OnConnect below returns at its
  // first test, so the failure is told once.
  flagCtrl(toInt(TRANS::CONNECT));
  if (client().Connect(m_sv_info) == room::TbpClient::kFailed) OnConnect();
}

// Clears the last match's state but leaves the server data, callbacks, room record and members.
// The room requests call it before raising their own flag, since it drops the pending ones.
void PvPsvMgr::Reset() {
  mp_comeback_state = COMEBACK_STATE::NONE;
  m_is_host = false;
  m_is_retire = false;
  dropTrans(kAllTrans);
  m_select_member_type = Member::NONE;
  m_limit_time = 0;
  m_close_notify = false;
  m_is_delete = false;
  m_is_gameend = false;
  m_is_result_sent = false;
}

void PvPsvMgr::Close(bool is_delete) {
  // The latest call decides whether the session goes with the link, even when the close step is
  // still to come.
  m_is_delete = is_delete;
  // On an open link the close step waits for the client's closed notice and is run by onFrame;
  // without one it runs inside this call, callback included.
  if (IsConnected()) {
    m_pvpsv_client->Close();
    return;
  }
  if (m_pvpsv_client) m_pvpsv_client->Close();
  close();
}

// The close step: a pending server change connects to the new server instead of reporting the
// close.
void PvPsvMgr::close() {
  // A close asked for by the close callback itself is this one: it only sets what follows.
  if (m_is_in_close_step) return;
  // RecvPvpsvChange leaves m_sv_change set for this. The flags are dropped because Connect does
  // nothing while CONNECT is up, and m_is_moving_match is settled beforehand because OnConnect may
  // read it within the Connect call. The close callback is not run.
  if (m_sv_change) {
    m_sv_change.reset();
    dropTrans(kAllTrans);
    m_is_moving_match = battle::BattleStaging::isBattleRunning() && !m_is_gameend;
    Connect();
    return;
  }
  m_is_close_run = true;
  m_is_in_close_step = true;
  m_close_cb();
  m_is_in_close_step = false;
  // Read after the callback, which may have changed it through Close.
  if (m_is_delete) Delete();
  dropTrans(kAllTrans);
}

void PvPsvMgr::Delete() {
  // The client may be the one whose poll is running: it goes once that has returned.
  if (m_pvpsv_client) m_old_clients.push_back(std::move(m_pvpsv_client));
  m_sv_info = {};
  m_connect_cb = nullptr;
  m_close_cb = nullptr;
  m_entry_cb = nullptr;
  delete_();
}

void PvPsvMgr::onFrame() {
  if (!m_pvpsv_client) {
    m_old_clients.clear();
    return;
  }
  // The poll delivers the records, and one of them may end in Delete, which parks the client in
  // m_old_clients. The list is emptied right after the poll, when the parked client is no longer
  // running.
  m_pvpsv_client->Poll();
  m_old_clients.clear();
  // Lowered before the step runs, because close can connect to another server and a new close may
  // be marked meanwhile.
  if (std::exchange(m_is_close_pending, false)) {
    close();
    if (!m_pvpsv_client) return;
  }
  stepComeback();
}

// Client events.

void PvPsvMgr::OnConnect() {
  if (!isTrans(toInt(TRANS::CONNECT))) return;
  flagCtrl(toInt(TRANS::CONNECT));
  m_close_notify = false;
  // A battle that moved goes on at the new server as after a comeback; a link that could not be
  // made there is a lost one, whose reconnect goes to the new server too.
  if (std::exchange(m_is_moving_match, false)) {
    if (IsConnected()) SendComeback();
    return;
  }
  m_connect_cb(IsConnected());
}

void PvPsvMgr::OnClose() {
  mp_comeback_state = COMEBACK_STATE::NONE;
  // A connect that failed may already have run the close step, from its exception.
  if (!m_is_close_run) m_is_close_pending = true;
}

void PvPsvMgr::OnException(std::string_view except, const std::string& error) {
  logWarning("The arena's room link failed ({}): {}", except, error);
  if (!isSession()) {
    if (const Ref<PvPStNPC> start = PvPStNPC::getInstance()) {
      start->onRoomDelete();
    } else if (isDravelSelect) {
      isOpenComebackWin = true;
    }
  }
  // Pending requests get their answer here, since a failed link brings none: CONNECT reports
  // IsConnected, CREATE and ENTER report -1 with the exception's name in the text. The flag is
  // lowered before its callback, so the callback may start the request again.
  if (isTrans(toInt(TRANS::CONNECT))) {
    flagCtrl(toInt(TRANS::CONNECT));
    m_connect_cb(IsConnected());
  }
  for (const TRANS flag : {TRANS::CREATE, TRANS::ENTER}) {
    if (!isTrans(toInt(flag))) continue;
    flagCtrl(toInt(flag));
    m_entry_cb(-1, fmt::format(fmt::runtime(kExceptionText), except));
  }
  // With a battle manager present no close is asked for here, and stepComeback can offer the
  // reconnect.
  if (!BattleMgr::getInstance()) Close(false);
}

void PvPsvMgr::OnMalformed(const std::string& error) {
  logWarning("The arena's room link ends: {}", error);
  // Keeps stepComeback from offering a reconnect while this window leads home.
  m_is_disconnected = true;
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(200, 10, 22),
                                                ERROR_DIALOG_CB::GOTO_HOME);
}

// The room.

// A new room starts without the members and the record of the last one, which a room that closed
// before its battle leaves behind.
void PvPsvMgr::forgetRoom() {
  m_member_info_list = {};
  m_room_info.reset();
}

const room::PvPRoomInfo& PvPsvMgr::roomInfo() const { return m_room_info ? *m_room_info : kNoRoom; }

void PvPsvMgr::RoomCreateSend() {
  if (isTrans(toInt(TRANS::CREATE))) return;
  // Reset drops the pending flags, so CREATE has to be raised after it.
  Reset();
  forgetRoom();
  flagCtrl(toInt(TRANS::CREATE));
  const Ref<PvPMgr> arena = PvPMgr::Instance();
  const auto rank =
      PvPRankContainer::Instance()->getRankDataByTotalPoint(arena->mp_pvp_show_data().pvp_point);
  const Ptr<RoomPasswordData>& last = gameMgr().pvp_last_room_data;
  // A ranked battle sends no password, even when the last room data holds one; another mode sends
  // the last password if is_password is set.
  const bool has_pass =
      arena->mp_pvp_battle_mode != PVP_BATTLE_TYPE::RANK && last && last->is_password != 0;
  if (client().SendRoomCreateRequestPvP(
          gameMgr().user_id(), toInt(arena->mp_pvp_battle_mode), has_pass ? last->password : "",
          DRAVEL_TYPE{arena->mp_select_dravel_type}, arena->mp_pvp_entry_data.fieldid,
          rank ? rank->rank : 0, m_sv_info.auth_token, m_sv_info.signature)) {
    return;
  }
  // The send failed, so no answer will come: the flag is lowered and the callback gets -1 in its
  // place.
  flagCtrl(toInt(TRANS::CREATE));
  m_entry_cb(-1, "");
}

void PvPsvMgr::RoomEnterSend() {
  if (isTrans(toInt(TRANS::ENTER))) return;
  Reset();
  forgetRoom();
  flagCtrl(toInt(TRANS::ENTER));
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
    partners->updateMatchingProgress(StrTable::getString(StrTable::PVP, 0, kEnterWaitText));
  }
  const Ref<PvPMgr> arena = PvPMgr::Instance();
  const auto rank =
      PvPRankContainer::Instance()->getRankDataByTotalPoint(arena->mp_pvp_show_data().pvp_point);
  const Ptr<RoomPasswordData>& last = gameMgr().pvp_last_room_data;
  const bool has_pass =
      arena->mp_pvp_battle_mode != PVP_BATTLE_TYPE::RANK && last && last->is_password != 0;
  if (client().SendRoomEnterRequestPvP(
          gameMgr().user_id(), arena->mp_pvp_entry_data.roomid, has_pass ? last->password : "",
          DRAVEL_TYPE{arena->mp_select_dravel_type}, rank ? rank->rank : 0, m_sv_info.auth_token,
          m_sv_info.signature)) {
    return;
  }
  flagCtrl(toInt(TRANS::ENTER));
  m_entry_cb(-1, "");
}

void PvPsvMgr::RecvRoomCreateRequestResult(const room::PvPRoomCreateRequestResult& result) {
  if (!isTrans(toInt(TRANS::CREATE))) return;
  flagCtrl(toInt(TRANS::CREATE));
  if (result.res_code == 0) {
    m_room_info = result.room_info;
    // convMemberType depends on this, so the result has to be taken before the room's member
    // records: Reset left m_is_host false, which would shift a host's seats as if for a guest.
    m_is_host = true;
  }
  m_entry_cb(result.res_code, result.res_str);
}

void PvPsvMgr::RecvRoomEnterRequestResult(const room::PvPRoomEnterRequestResult& result) {
  if (!isTrans(toInt(TRANS::ENTER))) return;
  flagCtrl(toInt(TRANS::ENTER));
  if (result.res_code == 0) {
    m_room_info = result.room_info;
    m_is_host = false;
  }
  m_entry_cb(result.res_code, result.res_str);
}

void PvPsvMgr::RecvRoomMember(const room::PvPRoomMemberInfo& info) {
  const Member sent = info.member_type;
  // The member is stored in the player's own view: for a guest, the room's user seats land in the
  // enemy slots and its enemy seats in the user slots; for the host they stay where they are.
  room::PvPRoomMemberInfo member = info;
  member.member_type = convMemberType(sent);
  // A seat outside the eight cannot be shown; the room that sends it is not to be trusted.
  if (member.member_type == Member::NONE) {
    return client().refuse(fmt::format("RoomMember seats member type {}", toInt(sent)));
  }
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  member.is_player = user && member.userid == user->userid && member.is_cpu == 0;
  m_member_info_list.at(static_cast<size_t>(toInt(member.member_type) - 1)) = member;
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  if (isUser(member.member_type) && arena &&
      member.dravelType() == DRAVEL_TYPE{arena->mp_select_dravel_type}) {
    m_select_member_type = sent;
  }
  // Loading is reported when no seat of the eight is empty any more, CPU seats included.
  if (IsRoomMemberGathered()) client().SendRoomLoadingFinish();
}

void PvPsvMgr::RecvRoomDelete() {
  if (const Ref<PvPStNPC> start = PvPStNPC::getInstance()) start->onRoomDelete();
}

void PvPsvMgr::RecvRoomCountdownFinish() {
  if (const Ref<PvPStNPC> start = PvPStNPC::getInstance()) start->goToBattle();
}

void PvPsvMgr::RecvRoomCountdownFailed(const room::PvPRoomCountdownFailed& failure) {
  if (const Ref<PvPStNPC> start = PvPStNPC::getInstance())
    start->onRoomCountdownFailed(failure.res_code, failure.res_str);
}

const PvPsvMgr::MemberInfo& PvPsvMgr::getRoomMemberInfo(Member type) const {
  // Seat values start at 1: value 3 reads slot 2, while 0 gives -1 and returns kNoMember.
  const int32_t slot = toInt(type) - 1;
  return slot >= 0 && slot < std::ssize(m_member_info_list) ? m_member_info_list[slot] : kNoMember;
}

const PvPsvMgr::MemberInfo& PvPsvMgr::getEnemyRoomMemberInfo() const {
  for (const MemberInfo& member : m_member_info_list) {
    if (member && !isUser(member->member_type) &&
        member->dravelType() == member->init_dravel_type) {
      return member;
    }
  }
  return kNoMember;
}

bool PvPsvMgr::IsRoomMemberGathered() const {
  return std::ranges::all_of(m_member_info_list,
                             [](const MemberInfo& member) { return member.has_value(); });
}

Member PvPsvMgr::convMemberType(Member type) const {
  // Serves both directions, records coming in and plays going out. For a guest a user seat moves
  // up by 4 and an enemy seat down by 4, so 2 becomes 6 and 6 becomes 2 again. The host's seats
  // are unchanged, and a value on neither side becomes NONE.
  if (isUser(type)) return convMemberTypeUserToEnemy(type);
  if (isEnemy(type)) return convMemberTypeEnemyToUser(type);
  return Member::NONE;
}

Member PvPsvMgr::convMemberTypeUserToEnemy(Member type) const {
  return m_is_host ? type : shifted(type, 4);
}

Member PvPsvMgr::convMemberTypeEnemyToUser(Member type) const {
  return m_is_host ? type : shifted(type, -4);
}

battle::BATTLE_END PvPsvMgr::convBattleEndType(battle::BATTLE_END type) const {
  return convBattleEndTypeEnemyToUser(type);
}

battle::BATTLE_END PvPsvMgr::convBattleEndTypeEnemyToUser(battle::BATTLE_END type) const {
  using battle::BATTLE_END;
  // The room reports ends from the host's side, so a guest swaps the two wins; another end reads
  // the same for both.
  if (m_is_host) return type;
  if (type == BATTLE_END::USER_WIN) return BATTLE_END::ENEMY_WIN;
  if (type == BATTLE_END::ENEMY_WIN) return BATTLE_END::USER_WIN;
  return type;
}

// The battle's messages.

namespace {

// The member's hand, or none with the given line in the log.
Ptr<battle::HandsData> handsOf(std::string_view no_hand, Member member_type) {
  const Ptr<battle::MemberData> member = memberData(member_type);
  if (!member || !member->dravel || !member->dravel->hands_data) {
    Dbg::Log(no_hand);
    return nullptr;
  }
  return member->dravel->hands_data;
}

}  // namespace

void PvPsvMgr::sendPlay(std::string_view no_hand, Member member_type, bool is_timeup) {
  const Ptr<battle::HandsData> hands = handsOf(no_hand, member_type);
  if (!hands) return;
  battle::PlayedCards cards{};
  battle::PlayedTargets targets{};
  BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  Member sphr_target = Member::NONE;
  hands->getCardPlay(cards, targets, sphr_slot, sphr_target);
  PvPsvClient::CardPlays plays{};
  // The shorter of the two arrays sets the count, and slots beyond it keep their defaults. Targets
  // are turned to the host's view like the member itself, and NONE stays NONE.
  for (size_t i = 0; i < plays.size() && i < cards.size(); ++i) {
    plays[i] = {.card_type = toInt(cards[i]), .target = toInt(convMemberType(targets[i]))};
  }
  if (!m_pvpsv_client) return;
  const Member member = convMemberType(member_type);
  const int32_t target = toInt(convMemberType(sphr_target));
  if (is_timeup) {
    m_pvpsv_client->SendCardPlayTimeupPvP(member, plays, toInt(sphr_slot), target);
  } else {
    m_pvpsv_client->SendCardPlayPvP(member, plays, toInt(sphr_slot), target);
  }
}

void PvPsvMgr::SendCardPlay(Member member_type) {
  sendPlay("SendCardPlay: error! hand_data null", member_type, false);
}
void PvPsvMgr::SendCardPlayTimeup(Member member_type) {
  sendPlay("SendCardPlayTimeup: error! hand_data null", member_type, true);
}

bool PvPsvMgr::SendCardPlayPlan(Member member_type) {
  const Ptr<battle::HandsData> hands =
      handsOf("SendCardPlayPlan: error! hand_data null", member_type);
  if (!hands) return false;
  battle::PlayedCards cards{};
  battle::PlayedTargets targets{};
  BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
  Member sphr_target = Member::NONE;
  // The plan's targets are read but not sent; the message holds just the card types and the sphere
  // slot. False means no hand, no client or a failed send.
  hands->getCardPlayPlan(cards, targets, sphr_slot, sphr_target);
  std::array<int32_t, room::kCardPlayMax> plan{};
  for (size_t i = 0; i < plan.size() && i < cards.size(); ++i) plan[i] = toInt(cards[i]);
  return m_pvpsv_client &&
         m_pvpsv_client->SendCardPlayPlanPvP(convMemberType(member_type), plan, toInt(sphr_slot));
}

void PvPsvMgr::SendCardPlayAuto(Member member_type) {
  if (m_pvpsv_client) m_pvpsv_client->SendCardPlayAutoPvP(convMemberType(member_type));
}

void PvPsvMgr::SendCardPlayFinish() {
  if (m_pvpsv_client) m_pvpsv_client->SendCardPlayFinishPvP();
}

void PvPsvMgr::SendLoadingFinish() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  // Reported for the first battle alone: with a battle count other than 0 nothing is sent.
  if (!battles || !battles->_is_battle() || battles->_battle_count() != 0) return;
  if (m_pvpsv_client) m_pvpsv_client->SendLoadingFinish();
}

void PvPsvMgr::SendGameStartFinish() {
  if (m_pvpsv_client) m_pvpsv_client->SendGameStartFinish();
}

void PvPsvMgr::SendTurnPhaseFinish() {
  if (m_pvpsv_client) m_pvpsv_client->SendTurnPhaseFinish();
}

void PvPsvMgr::SendUserAttackFinish() {
  if (const auto direction = presentation()) {
    direction->notifyOpenSynchroWait();
    direction->notifySelectDravelTimerEnd();
  }
  if (m_pvpsv_client) m_pvpsv_client->SendUserAttackFinish();
}

bool PvPsvMgr::SendComeback() {
  if (!m_room_info || !m_pvpsv_client) {
    Dbg::Log("SendComeback: error! room_info null");
    return false;
  }
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  // progress is this side's battle index, or 0 with no battle manager. The token is the newest
  // one, since RecvRoomComeback replaces it after a comeback.
  return m_pvpsv_client->SendComeback(
      room::Comeback{.userid = gameMgr().user_id(),
                     .roomid = m_room_info->roomid,
                     .comeback_token = m_room_info->comeback_token,
                     .progress = battles ? battles->_battle_idx() : 0});
}

void PvPsvMgr::SendReadyToComeback() {
  if (m_pvpsv_client) m_pvpsv_client->SendReadyToComeback();
}

void PvPsvMgr::SendRetire() {
  // Set before the send, because RecvGameClose uses it to count the match as lost if the close
  // comes ahead of the answer.
  m_is_retire = true;
  if (m_pvpsv_client) m_pvpsv_client->SendRetire();
}

void PvPsvMgr::SendAdminCmd(const std::string& cmdline) {
  if (m_pvpsv_client) m_pvpsv_client->SendAdminCmd(cmdline);
}

bool PvPsvMgr::recordResult(bool is_win) {
  const Ref<ResultMgr> results = ResultMgr::Instance();
  results->setTempInfoBattle(is_win);
  // Outside a battle there is nothing to record.
  if (!results->has_temp_info()) return false;
  // A ranked match's result is asked for again at the next start when its request never went.
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  if (arena && arena->mp_pvp_battle_mode == PVP_BATTLE_TYPE::RANK) {
    if (const auto saves = SaveDataMgr::getInstance()) saves->savePvPOnline();
  }
  return true;
}

void PvPsvMgr::sendResult(bool is_win) {
  // One result goes out per match; Reset lowers the mark. When recordResult finds nothing to
  // record the mark stays down, so a later call can still send.
  if (m_is_result_sent || !recordResult(is_win)) return;
  m_is_result_sent = true;
  ResultMgr::Instance()->PvPOnlineResultSend();
}

// Server messages of the battle.

void PvPsvMgr::RecvApiGameStart(const room::ApiGameStart& start) {
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) {
    teams->mp_game_start_time = start.sv_time;
  }
  // Lowered at each start, so that stepComeback watches the link again for this battle.
  m_is_gameend = false;
}

void PvPsvMgr::RecvGameClose(const room::GameEndResult&) {
  // Raised before the close, so that stepComeback does not take it for a lost link.
  m_is_gameend = true;
  if (const auto direction = presentation()) direction->notifyCloseSynchroWait();
  // The room's answer to the retire may not have come before its close.
  if (m_is_retire) sendResult(false);
  Close(false);
}

void PvPsvMgr::RecvRoomComeback(const room::PvPRoomComeback& comeback) {
  mp_comeback_state = COMEBACK_STATE::NONE;
  if (m_room_info) m_room_info->comeback_token = comeback.comeback_token;
  if (const Ref<BattleMgr> battles = BattleMgr::getInstance()) {
    // The place to resume from is set before the commands are added, and the command manager is
    // told of the comeback before it gets them.
    battles->set_comeback_battle_idx(comeback.battle_idx);
    battles->set_comeback_progress(comeback.progress);
  }
  if (const auto results = battle::BattleResultCmdMgr::getInstance()) {
    results->notifyRoomComeback();
    results->onRecvAdd("RecvRoomComeback", comeback.result_cmd, false, false, false);
  }
  if (const auto direction = presentation()) direction->notifyRoomComeback();
}

void PvPsvMgr::RecvRoomComebackFailed(const room::PvPRoomComebackFailed& failure) {
  mp_comeback_state = COMEBACK_STATE::FAILED;
  if (const auto direction = presentation()) direction->notifyComebackFailed();
  openErrorThenHome(failure.res_str, bind(this, [this] { Close(false); }));
}

void PvPsvMgr::RecvComebackResult(const room::PvPComebackResult& result) {
  // WAIT lets stepComeback report READY once the staging is over. On a refusal m_is_gameend is
  // raised as well, so no further reconnect is offered while the window is open.
  mp_comeback_state = COMEBACK_STATE::WAIT;
  if (result.res_code == 0) {
    if (const auto direction = presentation()) direction->notifyComebackResult();
    return;
  }
  m_is_gameend = true;
  openErrorThenHome(result.res_str, bind(this, [this] { Close(false); }));
}

void PvPsvMgr::RecvMatchingProgress(const room::MatchingProgress& progress) {
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
    partners->updateMatchingProgress(progress.message);
  }
}

void PvPsvMgr::RecvPvpsvChange(const room::PvPsvChange& change) {
  // The order of a move: remember the change, rewrite the server data and the room ids, then
  // close. The close step finds m_sv_change and connects to the new server with the data written
  // here.
  m_sv_change = change;
  m_sv_info.host = change.host;
  m_sv_info.port = change.port;
  m_sv_info.nginx_host = change.nginx_host;
  m_sv_info.nginx_port = change.nginx_port;
  m_sv_info.auth_token = change.auth_token;
  m_sv_info.signature = change.signature;
  if (const Ref<PvPMgr> arena = PvPMgr::getInstance()) {
    arena->mp_pvp_entry_data.roomid = change.roomid;
    arena->mp_pvp_entry_data.fieldid = change.fieldid;
  }
  Close(false);
}

void PvPsvMgr::RecvUserPhaseLimitTime(const room::LimitTime& limit) {
  m_limit_time = limit.time;
  if (const auto direction = presentation()) direction->notifyLimitTime();
}

// A room message, not a game-server reply: the room refuses a retire with a negative code. Any
// other answer is a lost match; with 0 its result is asked for now, with another code once the
// room closes the game.
void PvPsvMgr::RecvRetireResult(const room::RetireResult& result) {
  if (result.res_code < 0) {
    // The battle goes on: its close later is not a retired one.
    m_is_retire = false;
    return openErrorThenHome(StrTable::getString(StrTable::PVP, 30, 4));
  }
  // With 0 the loss is recorded and sent here. With 5, say, it is just recorded, m_is_retire stays
  // up, and RecvGameClose sends it; m_is_result_sent keeps a second request from going out.
  if (result.res_code == 0) return sendResult(false);
  if (!m_is_result_sent) recordResult(false);
}

void PvPsvMgr::OnDisconnect() {
  m_is_disconnected = true;
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(200, 10, 21),
                                                ERROR_DIALOG_CB::GOTO_TITLE);
}

// A link lost in a running battle offers the reconnect, unless a fade covers the screen.
void PvPsvMgr::stepComeback() {
  if (IsConnected()) {
    if (mp_comeback_state == COMEBACK_STATE::WAIT && battle::BattleStaging::isOver()) {
      mp_comeback_state = COMEBACK_STATE::READY;
      if (const auto direction = presentation()) direction->notifyReadyToComeback();
    }
    return;
  }
  // A connect under way, as after a server change in the middle of a battle, is no lost link.
  if (m_is_disconnected || m_is_gameend || !battle::BattleStaging::isBattleRunning() ||
      m_close_notify || isTrans(toInt(TRANS::CONNECT))) {
    return;
  }
  // One offer per lost link: raised on the first frame that sees the loss, lowered by OnConnect.
  m_close_notify = true;
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  if (!effects->isExistFade(Global::LAYER::FADE)) {
    mp_comeback_state = COMEBACK_STATE::EXEC;
    if (const auto direction = presentation()) direction->notifyDisconnect();
    return;
  }
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::PVP, 20, 3), [](Ref<SceneObject> dialog) {
        DialogMgr::onErrorDialogClose(dialog);
        goHome();
        ScreenEffectMgr::Instance()->fade(kBlack, kBlack, 0, Global::LAYER::FADE, true);
      });
}
