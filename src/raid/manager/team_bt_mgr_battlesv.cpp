/*
 * Links the team battle to its room server and carries the create and enter messages over that
 * link. Each request stores its callback in a member and raises a busy flag before it hands the
 * work to BattlesvMgr; the matching `on...` handler lowers the flag and calls the callback.
 * Connecting comes first, since both room requests are refused without a live link. Create and
 * enter share one callback slot, so only one of them can be waiting at a time.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "ui/dialogs/dialog_mgr.h"

// The connection to the battle room server, and the room's create and enter messages there.

namespace {

// A room message without a link goes nowhere; the player is sent back to the title.
void openLinkLost() {
  DialogMgr::Instance()->openErrorDialogDefault("ERROR", ERROR_DIALOG_CB::GOTO_TITLE);
}

std::string linkFailedText() { return std::string(TeamBtMgr::BATTLE_SV_CONNECT_FAILED); }

// A refusal without a word of its own, with the link gone: the link failed.
std::string answerText(int32_t code, const std::string& text) {
  // Code -1 with empty text and no link gives the failed-link text; the same reply with the link
  // up stays empty, and code 0 keeps its text either way.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const bool is_lost = code != 0 && text.empty() && !(rooms && rooms->IsConnected());
  return is_lost ? linkFailedText() : text;
}

}  // namespace

battle::BattleSetup TeamBtMgr::roomBattleSetup(bool is_2d) const {
  battle::BattleSetup setup{.mode = BATTLE5_MODE::TEAMBATTLE, .is_2d = is_2d, .origin = SCENE_HOME};
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // Without a room manager the setup goes back with only its mode, view and origin filled in, and
  // no waves from a room.
  if (!rooms) return setup;
  setup.waves = rooms->startWaves();
  setup.continue_mode = continueMode();
  return setup;
}

void TeamBtMgr::BattleSvConnect(ConnectCallback callback, bool reconnection) {
  // Solo play has no room server: the callback hears false at once, and neither the flag nor a
  // pending callback is touched.
  if (mp_play_mode == PLAY_MODE::SOLO) return callback(false);
  m_res_callback = std::move(callback);
  mp_is_busy_connect = true;
  const Ref<BattlesvMgr> rooms =
      BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, reconnection);
  rooms->Connect(mp_battlesv);
}

// Unlike `BattleSvConnect`, this needs a room manager that already exists, and reuses it with the
// server info kept in `mp_battlesv`.
void TeamBtMgr::BattleSvReConnect(ConnectCallback callback) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return callback(false);
  m_res_callback = std::move(callback);
  mp_is_busy_connect = true;
  rooms->Connect(mp_battlesv);
}

void TeamBtMgr::onBattleSvConnect() {
  mp_is_busy_connect = false;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // The member is emptied before the call, so the callback may start another connection and store
  // a new callback that is not wiped afterwards. A second report finds nothing to call.
  if (ConnectCallback done = std::exchange(m_res_callback, {})) done(rooms && rooms->IsConnected());
}

// Needs a selected boss, as `value()` throws on an empty one.
void TeamBtMgr::BattleSvRoomCreateRequest(RoomCallback callback) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms || !rooms->IsConnected()) {
    callback({-1, linkFailedText()});
    return openLinkLost();
  }
  mp_is_busy_multi_room_create_req = true;
  m_res_str_callback = std::move(callback);
  const bool sent = rooms->SendRoomCreateRequest({
      .userid = gameMgr().user_id(),
      .bossid = mp_select_boss_info.value().bossid,
      .room_type = mp_room_type,
      .room_pass = mp_password,
      .dravel_type = cardMgr().select_deck_dravel_type(),
      .need_deck_rank = mp_room_deck_rank_limit,
      .need_hp = mp_room_hp,
      .need_fame = mp_room_fame,
      .auth_token = mp_battlesv.auth_token,
      .signature = mp_battlesv.signature,
  });
  // A failed send takes the same path as a reply, so the flag drops and the caller is answered. If
  // the callback was already used, this does nothing more.
  if (!sent) onBattleSvRoomCreateRequest({-1, linkFailedText()});
}

// Needs a room chosen through `SetRoomIdx`. The commander type is the one kept from an earlier
// request, whereas room creation asks the card manager for the current one.
void TeamBtMgr::BattleSvRoomEnterRequest(RoomCallback callback) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms || !rooms->IsConnected()) {
    callback({-1, linkFailedText()});
    return openLinkLost();
  }
  m_res_str_callback = std::move(callback);
  mp_is_busy_room_enter_req = true;
  const bool sent = rooms->SendRoomEnterRequest({
      .userid = gameMgr().user_id(),
      .roomid = mp_select_room_info.value().roomid,
      .room_pass = mp_password,
      .dravel_type = m_deck_dravel_type,
      .auth_token = mp_battlesv.auth_token,
      .signature = mp_battlesv.signature,
  });
  if (!sent) onBattleSvRoomEnterRequest({-1, linkFailedText()});
}

void TeamBtMgr::onBattleSvRoomCreateRequest(RoomAnswer answer) {
  mp_is_busy_multi_room_create_req = false;
  if (RoomCallback done = std::exchange(m_res_str_callback, {})) done(std::move(answer));
}

void TeamBtMgr::onBattleSvRoomCreateRequest(int32_t res_code, const std::string& res_str) {
  // The braces build a `RoomAnswer`, which picks the one-argument overload that finishes the
  // request.
  onBattleSvRoomCreateRequest({res_code, answerText(res_code, res_str)});
}

void TeamBtMgr::onBattleSvRoomEnterRequest(int32_t res_code, const std::string& res_str) {
  onBattleSvRoomEnterRequest({res_code, answerText(res_code, res_str)});
}

void TeamBtMgr::onBattleSvRoomEnterRequest(RoomAnswer answer) {
  mp_is_busy_room_enter_req = false;
  if (RoomCallback done = std::exchange(m_res_str_callback, {})) done(std::move(answer));
}
