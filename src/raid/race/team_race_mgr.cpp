/*
 * Takes the player from the race's listing to its battle: show and entry on the game server, then
 * connect and create or enter on the room server. A request sets its bit in m_is_busy, raises the
 * wait wall and parks the caller's callback; the answer clears the bit and then calls back. A
 * successful entry must come before the connect, because m_tm_entry_data holds the server, room id
 * and credentials that the later steps send. Failures on the room server pass through the
 * session's Disconnect, when there is a session, before the caller hears of them.
 */
#include "raid/race/team_race_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/render/texture.h"
#include "net/proto_mgr.h"
#include "raid/race/gimmick_skill_container.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using BIT = TeamRaceMgr::TRANSMISSION;

// The race's own texts of the link's failures.
constexpr int32_t kLinkTexts = 1;
constexpr int32_t kConnectFailedText = 1;
constexpr int32_t kExceptionText = 2;
constexpr int32_t kExceptionCode = -1;
constexpr int32_t kEnterExceptionCode = -3202;
constexpr int32_t kRaceBattlePage = 5;

std::string linkText(int32_t id) { return StrTable::format(StrTable::TEAM_RACE, kLinkTexts, id); }

// A link that closes under a pending request answers it with nothing to show: the race says that
// the link failed.
std::string refusalText(const std::string& res_str) {
  const Ref<BattlesvMgr> session = BattlesvMgr::getInstance();
  // Both conditions are needed: an empty refusal over a live link stays empty, and a refusal with
  // its own text is kept even if the link is gone.
  const bool is_lost = res_str.empty() && !(session && session->IsConnected());
  return is_lost ? linkText(kConnectFailedText) : res_str;
}

}  // namespace

TeamRaceMgr::TeamRaceMgr() {
  // Subscribed once here, so the send methods just park a callback and send.
  api().onTeamRaceShow += bind(this, &TeamRaceMgr::onTeamRaceShowReceive);
  api().onTeamRaceEntry += bind(this, &TeamRaceMgr::onTeamRaceEntryReceive);
}

// Resets the busy bits, mode and password; the callbacks, the race shown and the entry data stay.
void TeamRaceMgr::initialize() {
  m_is_busy = BIT::NONE;
  m_play_mode = PLAY_MODE::ROOM_CREATE;
  mp_password.clear();
}

void TeamRaceMgr::release() {
  clearCallBack();
  m_gimmick_icon_list.clear();
  delete_();
}

void TeamRaceMgr::clearCallBack() {
  m_proto_cb = {};
  m_connect_cb = {};
  m_end_cb = {};
}

void TeamRaceMgr::startTransmission(int32_t bit) {
  m_is_busy |= bit;
  ScreenEffectMgr::Instance()->waitWall();
}

void TeamRaceMgr::endTransmission(int32_t bit) {
  // Clears just this request's bit: with bits 1 and 4 set, ending 4 leaves 1.
  m_is_busy &= ~bit;
  ScreenEffectMgr::Instance()->clearWaitWall();
}

bool TeamRaceMgr::protoCb(const proto::CommonReceiveData& cmn_data) {
  // The callback is not emptied by the call, unlike the connect and end callbacks; it stays until
  // the next send replaces it or clearCallBack runs. Without one the result is false.
  return m_proto_cb ? m_proto_cb(cmn_data) : false;
}

// The game server.

void TeamRaceMgr::teamraceShowSend(ProtoCallback cb) {
  // A second call while the first is pending is dropped together with its callback, before it
  // could replace the one in m_proto_cb.
  if (isPending(BIT::PROTO_TM_SHOW)) return;
  mp_is_change_schedule = false;
  startTransmission(BIT::PROTO_TM_SHOW);
  m_proto_cb = std::move(cb);
  api().TeamRaceShowSend({});
}

void TeamRaceMgr::onTeamRaceShowReceive(const Ptr<proto::TeamRaceShowReceiveData>& receive_data,
                                        const proto::CommonReceiveData& cmn_data) {
  endTransmission(BIT::PROTO_TM_SHOW);
  // A refusal keeps the race shown before, and its asker says so: a screen waiting for the race
  // would otherwise wait for ever.
  if (cmn_data.ok()) mp_race_show_data = *receive_data;
  // Runs after the data is stored, so the callback already reads the new race.
  protoCb(cmn_data);
}

void TeamRaceMgr::teamRaceEntrySend(ProtoCallback cb) {
  if (isPending(BIT::PROTO_TM_ENTRY)) return;
  startTransmission(BIT::PROTO_TM_ENTRY);
  m_proto_cb = std::move(cb);
  const Ptr<RoomPasswordData>& settings = gameMgr().teamrace_last_room_data;
  // Kept in a member because roomRequest later sends the same password to the room server. Without
  // settings, or with is_password at 0, it is empty.
  mp_password = settings && settings->is_password >= 1 ? settings->password : "";
  api().TeamRaceEntrySend({.deck_dravel_type = cardMgr().select_deck_dravel_type(),
                           .deck_dravel_type_idx = cardMgr().select_deck_dravel_type_idx,
                           .pass = mp_password});
}

void TeamRaceMgr::onTeamRaceEntryReceive(const Ptr<proto::TeamRaceEntryReceiveData>& recv_data,
                                         const proto::CommonReceiveData& cmn_data) {
  endTransmission(BIT::PROTO_TM_ENTRY);
  // A refusal is a blank record: the race entered before, and its floor, stay as they were.
  if (cmn_data.ok()) {
    m_tm_entry_data = *recv_data;
    // The server's answer decides whether this player creates the room or enters one: is_create of
    // 1 or more means create.
    m_play_mode = m_tm_entry_data.is_create >= 1 ? PLAY_MODE::ROOM_CREATE : PLAY_MODE::ROOM_ENTER;
  }
  protoCb(cmn_data);
}

// The room server.

// The room's answers, its link's failures and its connect come through the session's race
// notifier; the countdown, through its notices.
void TeamRaceMgr::listenTo(BattlesvMgr& rooms) {
  BattlesvMgr::RoomNotices& notices = rooms.notices;
  // A comeback may listen to the same session again; without the removal, its notices would run
  // these handlers twice.
  notices.countdownStart.removeAll(this);
  notices.countdownCancel.removeAll(this);
  notices.countdownFinish.removeAll(this);
  mp_countdown_end.reset();
  mp_is_countdown_finished = false;
  notices.countdownStart += bind(this, [this](int32_t milliseconds) {
    // Dividing by 1000.0 keeps the fraction: 2500 milliseconds end the countdown in 2.5 seconds,
    // not 2.
    mp_countdown_end = DateTime::Now().AddSeconds(milliseconds / 1000.0);
  });
  notices.countdownCancel += bind(this, [this] { mp_countdown_end.reset(); });
  // Sets the flag and leaves the end time as it is; a cancel resets the end time instead.
  notices.countdownFinish += bind(this, [this] { mp_is_countdown_finished = true; });
}

void TeamRaceMgr::connectBtlSVSend(ConnectCallback cb, bool reconnection) {
  // The bit has to be set before Connect, since onConnectBtlSVReceive ignores an answer that finds
  // none pending.
  startTransmission(BIT::BTL_SV_CONNECT);
  m_connect_cb = std::move(cb);
  // Only a comeback takes up the session that it left; an entry starts the race's state afresh,
  // even over a session that a failed connect left behind.
  Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms || !reconnection) {
    rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, reconnection);
  }
  // Listens before connecting, so that no countdown notice of the new link is missed.
  listenTo(*rooms);
  rooms->Connect(m_tm_entry_data.racesv);
}

void TeamRaceMgr::onConnectBtlSVReceive(bool is_connect) {
  // A late or repeated answer stops here, so the callback is not run for it.
  if (!isPending(BIT::BTL_SV_CONNECT)) return;
  endTransmission(BIT::BTL_SV_CONNECT);
  if (!is_connect) return connectError(false);
  // The member is emptied before the call, so a callback that starts another connect does not have
  // its new callback wiped afterwards.
  if (ConnectCallback done = std::exchange(m_connect_cb, {})) done(true);
}

// Reports the failure to the caller through Disconnect, or directly when there is no session. A
// failed connect passes false for is_delete, while endError passes true.
void TeamRaceMgr::connectError(bool is_delete) {
  const Action report = bind(this, [this] {
    if (ConnectCallback done = std::exchange(m_connect_cb, {})) done(false);
  });
  if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
    return rooms->Disconnect(is_delete, report);
  }
  report();
}

void TeamRaceMgr::roomCreateBtlSVSend(EndCallback cb) {
  roomRequest(BIT::BTL_SV_RM_CREATE, std::move(cb));
}

void TeamRaceMgr::roomEnterBtlSVSend(EndCallback cb) {
  roomRequest(BIT::BTL_SV_RM_ENTER, std::move(cb));
}

// Shared by create and enter, which send the same fields and differ in the bit and the message
// type. The caller is answered through cb even when nothing could be sent.
void TeamRaceMgr::roomRequest(int32_t bit, EndCallback cb) {
  if (isPending(bit)) return;
  startTransmission(bit);
  m_end_cb = std::move(cb);
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms || !rooms->IsConnected()) {
    // The bit is cleared by hand because endError does not touch it.
    endTransmission(bit);
    return endError(BTL_SV_CONNECT_ERR, linkText(kConnectFailedText));
  }
  const room::RaceRoomCreateRequest request{
      .userid = gameMgr().user_id(),
      .roomid = m_tm_entry_data.roomid,
      .room_pass = mp_password,
      .dravel_type = cardMgr().select_deck_dravel_type(),
      .rating = mp_race_show_data.rating,
      .auth_token = m_tm_entry_data.racesv.auth_token,
      .signature = m_tm_entry_data.racesv.signature,
  };
  const bool sent = bit == BIT::BTL_SV_RM_CREATE
                        ? rooms->SendRaceRoomCreateRequest(request)
                        : rooms->SendRaceRoomEnterRequest(room::RaceRoomEnterRequest{request});
  // Goes through onRoomAnswer, not straight to endError, so that if the failed send has already
  // been answered and the bit cleared, the caller is not told twice.
  if (!sent) onRoomAnswer(bit, BTL_SV_CONNECT_ERR, linkText(kConnectFailedText));
}

void TeamRaceMgr::onRoomCreateBtlSVReceive(int32_t res_code, const std::string& res_str) {
  onRoomAnswer(BIT::BTL_SV_RM_CREATE, res_code, res_str);
}

void TeamRaceMgr::onRoomEnterBtlSVReceive(int32_t res_code, const std::string& res_str) {
  onRoomAnswer(BIT::BTL_SV_RM_ENTER, res_code, res_str);
}

void TeamRaceMgr::onRoomAnswer(int32_t bit, int32_t res_code, const std::string& res_str) {
  if (!isPending(bit)) return;
  endTransmission(bit);
  // The text is chosen before endError disconnects; afterwards the link would look lost for an
  // empty refusal too.
  if (res_code != 0) return endError(res_code, refusalText(res_str));
  if (EndCallback done = std::exchange(m_end_cb, {})) done(0, res_str);
}

void TeamRaceMgr::endError(int32_t res_code, const std::string& res_str) {
  // Code and text are captured by value, because Disconnect may run the report after this method's
  // arguments are gone.
  const Action report = bind(this, [this, res_code, res_str] {
    if (EndCallback done = std::exchange(m_end_cb, {})) done(res_code, res_str);
  });
  if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
    return rooms->Disconnect(true, report);
  }
  report();
}

// Turns an exception on the link into a failed answer for whichever room server requests are
// pending, so that their callers are not left waiting. With none pending it is just logged.
void TeamRaceMgr::onException(std::string_view except, const std::string& e) {
  const std::string except_name(except);
  Dbg::LogException(
      std::runtime_error(fmt::format("BattleSV ERROR : {} except = {}", e, except_name)));
  if (isPending(BIT::BTL_SV_CONNECT)) onConnectBtlSVReceive(false);
  if (isPending(BIT::BTL_SV_RM_CREATE)) {
    // The code is not 0, so onRoomAnswer takes the failure path, and the text names the exception.
    onRoomCreateBtlSVReceive(kExceptionCode, StrTable::format(StrTable::TEAM_RACE, kLinkTexts,
                                                              kExceptionText, except_name));
  }
  // The enter's answer has no word of its own for a failed link: the race says that it failed.
  if (isPending(BIT::BTL_SV_RM_ENTER)) {
    onRoomEnterBtlSVReceive(kEnterExceptionCode, linkText(kConnectFailedText));
  }
}

// The race battle.

void TeamRaceMgr::loadGimmickIcon(Callback<void(bool)> end_cb) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const Ref<GimmickSkillContainer> table = GimmickSkillContainer::getInstance();
  const Ptr<const GimmickSkillCsvData> row =
      rooms && table ? table->getData(rooms->mp_multi_start_data.gimmickid) : nullptr;
  // Without a session, a table or a row for the start data's gimmickid nothing is loaded, and the
  // caller hears false at once.
  if (!row) return end_cb(false);
  std::vector<std::pair<int32_t, int32_t>> pictures;  // type and picture, first of a type
  for (const GimmickCsvData& icon : row->icon_data_list) {
    const auto known =
        std::ranges::find(pictures, icon.gimmick_type, &std::pair<int32_t, int32_t>::first);
    // The first picture of a type wins: (2, 10), (3, 11), (2, 12) leaves (2, 10) and (3, 11).
    if (known == pictures.end()) {
      pictures.emplace_back(icon.gimmick_type, icon.pict_id);
    }
  }
  std::vector<int32_t> pict_ids;
  for (const auto& [type, pict_id] : pictures) pict_ids.push_back(pict_id);
  TextureMgr::loadGimmickIconsAsync(
      pict_ids, bind(this, [this, pictures, end_cb](const FileLoader::AssetMap& loaded) {
        for (const auto& [name, asset] : loaded) {
          for (const auto& [type, pict_id] : pictures) {
            // An icon held from an earlier load is kept; release empties the map.
            if (m_gimmick_icon_list.contains(type)) continue;
            // Assets are matched to pictures by the five-digit number in their name: picture 42
            // looks for "00042".
            if (name.find(fmt::format("{:05d}", pict_id)) == std::string::npos) continue;
            m_gimmick_icon_list[type] = asset ? asset.as<engine::Texture>() : nullptr;
          }
        }
        // True means that the load ended; an asset that is null is stored as a null icon.
        end_cb(true);
      }));
}

Ptr<engine::Texture> TeamRaceMgr::getGimmickIcon(int32_t gimmick_type) const {
  // Tries the type asked for, then the empty one. A stored null counts as found and is returned as
  // it is.
  for (const int32_t type : {gimmick_type, kEmptyGimmickType}) {
    if (const auto found = m_gimmick_icon_list.find(type); found != m_gimmick_icon_list.end()) {
      return found->second;
    }
  }
  return nullptr;
}

// The race's battles are those of its start data, fought flat, without continues.
void TeamRaceMgr::goToBattleScene() {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // The waves are handed over here, before the scene change, which carries just page settings.
  // Without a session the list of waves is empty.
  battle::prepareBattle({.mode = BATTLE5_MODE::TEAMRACE,
                         .is_2d = true,
                         .waves = rooms ? rooms->startWaves() : std::vector<battle::BattleWave>{},
                         .origin = SCENE_HOME});
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = kRaceBattlePage,
                                           .page_data = 1,
                                           .rendition = scene::SimpleSceneMgr::RENDITION::ONEWAY,
                                           .is_force_change = true,
                                           .is_clear_stack = true,
                                           .page_data2 = 0});
}
