/*
 * Sends the room requests of multiplayer battles and keeps what their replies bring. Each send
 * function parks the caller's callback in one shared slot, m_recv_callback, and the matching reply
 * handler stores a good reply in the manager before answer() empties that slot. A newer request
 * therefore takes the place of a callback that is still waiting. A search fills the room list,
 * SetRoomIdx picks one entry from it, and the reserve, cancel and enter requests read the room id
 * from that pick.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_sl.h"
#include "net/proto_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/global/sv_time.h"

// The requests that make, find and enter a room with other players.

void TeamBtMgr::TeamBattleMultiShowSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  // ALCHEMIST is not sent as it stands: the type held in DeckSl::requestSelectDravelType replaces
  // it, and the replacement is also what m_deck_dravel_type remembers.
  if (type == DRAVEL_TYPE::ALCHEMIST) type = DeckSl::requestSelectDravelType;
  m_deck_dravel_type = type;
  api().TeamBattleMultiShowSend({.active_dravel_type = type});
}

void TeamBtMgr::onTeamBattleMultiShow(const Ptr<proto::TeamBattleMultiShowReceiveData>& data,
                                      const Envelope& cmndata) {
  if (cmndata.ok()) {
    mp_multi_show_data = data;
    // The empty last argument is the place of the alchemist groups, which onTeamBattleSoloShow
    // fills from its own reply.
    SetBossInfo(data->normal_groups, data->special_groups, data->key_groups, data->event_groups,
                {});
  }
  answer(cmndata);
}

void TeamBtMgr::TeamBattleMultiRoomCreateSend(DRAVEL_TYPE deck_dravel_type,
                                              int8_t deck_dravel_type_idx, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  // A boss must be selected first, because value() throws on an empty optional. The entry
  // conditions are read from the manager's fields, and SetRoomIdx writes the rank, hp, fame and
  // comment fields too.
  api().TeamBattleMultiRoomCreateSend({
      .bossid = mp_select_boss_info.value().bossid,
      .deck_dravel_type = deck_dravel_type,
      .deck_dravel_type_idx = deck_dravel_type_idx,
      .room_type = mp_room_type,
      .pass = mp_password,
      .deck_rank = static_cast<int8_t>(mp_room_deck_rank_limit),
      .hp = mp_room_hp,
      .fame = static_cast<int16_t>(mp_room_fame),
      .comment = mp_room_comment,
  });
}

// Creating and entering a room both end here, so owner and guest hold the same battle server and
// continue state. The remaining and maximum counts start equal: a reply with 3 gives 3 left out of
// 3.
void TeamBtMgr::takeRoomAccess(const proto::TeamBattleRoomAccess& access) {
  mp_battlesv = access.battlesv;
  mp_is_unlimited_free_continue = access.is_unlimited_free_continue != 0;
  mp_unlimited_free_continue_lv = access.unlimited_free_continue_lv;
  mp_rookie_continue_remain = access.free_continue_remain;
  mp_rookie_continue_max = access.free_continue_remain;
}

void TeamBtMgr::onTeamBattleMultiRoomCreate(
    const Ptr<proto::TeamBattleMultiRoomCreateReceiveData>& data, const Envelope& cmndata) {
  if (cmndata.ok()) takeRoomAccess(*data);
  answer(cmndata);
}

void TeamBtMgr::TeamBattleMultiRoomSearchSend(const RoomSearch& search, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  // Counts the searches still waiting for a reply, so that onTeamBattleMultiRoomSearch can tell
  // the last one from the earlier ones.
  ++m_searches_out;
  mp_is_multi_search_data = false;
  m_deck_dravel_type = cardMgr().select_deck_dravel_type();
  mp_password = search.pass;
  // The time is 0 until a successful search has created mp_multi_search_data; from then on the
  // server clock's current second is sent.
  const int32_t now =
      mp_multi_search_data ? static_cast<int32_t>(SVTime::Instance()->GetNow().unixSeconds()) : 0;
  api().TeamBattleMultiRoomSearchSend({
      .deck_dravel_type = m_deck_dravel_type,
      .deck_dravel_type_idx = cardMgr().select_deck_dravel_type_idx,
      .pass = search.pass,
      .is_rookie = static_cast<int8_t>(search.is_rookie),
      .bossid = search.bossid,
      .boss_groupid = search.boss_groupid,
      .searchid = search.searchid,
      .quest_get_time = now,
      .is_auto = static_cast<int8_t>(search.is_auto_matching ? 1 : 0),
  });
}

void TeamBtMgr::onTeamBattleMultiRoomSearch(
    const Ptr<proto::TeamBattleMultiRoomSearchReceiveData>& data, const Envelope& cmndata) {
  // With two searches out, the first reply takes the count from 2 to 1 and stays silent, and the
  // second takes it to 0 and answers the newest callback. The floor at 0 keeps an uncounted reply
  // from making the count negative.
  m_searches_out = std::max(m_searches_out - 1, 0);
  if (!cmndata.ok()) return m_searches_out == 0 ? answer(cmndata) : void();
  if (!mp_multi_search_data)
    mp_multi_search_data = makePtr<proto::TeamBattleMultiRoomSearchReceiveData>();
  proto::TeamBattleMultiRoomSearchReceiveData& kept = *mp_multi_search_data;
  // The choices and the groups come with the first search; later replies may leave them out.
  const auto takeIfSent = [](auto& held, const auto& sent) {
    if (!sent.empty()) held = sent;
  };
  // Rooms are replaced even by an empty list, since no rooms is a valid result, while the lists
  // below keep their old content when the reply has none.
  kept.rooms = data->rooms;
  takeIfSent(kept.search_datas, data->search_datas);
  takeIfSent(kept.normal_groups, data->normal_groups);
  takeIfSent(kept.special_groups, data->special_groups);
  takeIfSent(kept.key_groups, data->key_groups);
  takeIfSent(kept.event_groups, data->event_groups);
  // The flag was lowered when the search was sent and rises again only if this reply brought
  // choices or groups, not when older ones were merely kept.
  if (!data->search_datas.empty() || !data->normal_groups.empty() ||
      !data->special_groups.empty() || !data->key_groups.empty() || !data->event_groups.empty()) {
    mp_is_multi_search_data = true;
  }
  kept.reserve_roomid = data->reserve_roomid;
  kept.reserve_limit_time = data->reserve_limit_time;
  kept.retry_interval = data->retry_interval;
  kept.auto_search_time = data->auto_search_time;
  mp_reserve_limit_time = data->reserve_limit_time;
  if (m_searches_out == 0) answer(cmndata);
}

// Makes one found room the current selection. A missing search result or an index outside the list
// returns false and leaves the earlier selection untouched.
bool TeamBtMgr::SetRoomIdx(int32_t idx) {
  if (!mp_multi_search_data || idx < 0 || idx >= std::ssize(mp_multi_search_data->rooms)) {
    return false;
  }
  const proto::TeamBattleRoomInfo& room = mp_multi_search_data->rooms[idx];
  mp_select_room_info = room;
  mp_select_boss_group = room.boss_group;
  // Cleared first so that a room whose group has no bosses does not keep the boss of the room
  // picked before.
  mp_select_boss_info.reset();
  if (!room.boss_group.bosses.empty()) mp_select_boss_info = room.boss_group.bosses.front();
  mp_room_deck_rank_limit = DECK_RANK(room.need_deck_rank);
  mp_room_hp = room.need_hp;
  mp_room_fame = room.need_fame;
  mp_room_comment = room.comment;
  return true;
}

void TeamBtMgr::TeamBattleMultiRoomReserveSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  m_deck_dravel_type = cardMgr().select_deck_dravel_type();
  // SetRoomIdx must have succeeded before this, as value() throws without a selected room.
  api().TeamBattleMultiRoomReserveSend(
      {.roomid = mp_select_room_info.value().roomid, .deck_dravel_type = m_deck_dravel_type});
}

void TeamBtMgr::onTeamBattleMultiRoomReserve(
    const Ptr<proto::TeamBattleMultiRoomReserveReceiveData>& data, const Envelope& cmndata) {
  if (cmndata.ok()) mp_reserve_limit_time = data->reserve_limit_time;
  answer(cmndata);
}

void TeamBtMgr::TeamBattleMultiRoomReserveCancelSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  m_deck_dravel_type = cardMgr().select_deck_dravel_type();
  api().TeamBattleMultiRoomReserveCancelSend(
      {.roomid = mp_select_room_info.value().roomid, .deck_dravel_type = m_deck_dravel_type});
}

void TeamBtMgr::TeamBattleMultiRoomEnterSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  mp_is_busy_multi_enter = true;
  m_deck_dravel_type = cardMgr().select_deck_dravel_type();
  api().TeamBattleMultiRoomEnterSend(
      {.roomid = mp_select_room_info.value().roomid,
       .deck_dravel_type = m_deck_dravel_type,
       .deck_dravel_type_idx = cardMgr().select_deck_dravel_type_idx});
}

void TeamBtMgr::onTeamBattleMultiRoomEnter(
    const Ptr<proto::TeamBattleMultiRoomEnterReceiveData>& data, const Envelope& cmndata) {
  // Lowered on failure as well, otherwise a refused entry would leave the manager marked as busy.
  mp_is_busy_multi_enter = false;
  if (cmndata.ok()) takeRoomAccess(*data);
  answer(cmndata);
}
