#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "net/api/raid/rooms.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/team_lo_pass_window.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

class TeamStSearch;

// The rooms of the last search that the chosen deck may enter, one row each, or a note in their
// place.
class TeamLoRoomList : public UI_InOutObject {
 public:
  // Leaves out the rooms whose boss refuses the chosen deck, keeping the server's order, in the
  // search reply itself, so that the rows and the selection read the same list.
  void SetItem();
  void SetItemCount(int32_t n, bool is_warning_deck_limit);
  int32_t itemCount() const { return m_count; }

 private:
  Ref<ui::common::DynamicPicker> m_picker;
  Ref<SceneObject> m_brank_obj;
  Ref<Label> m_brank_lbl;
  int32_t m_count = 0;
  COMPONENT(TeamLoRoomList, UI_InOutObject, BIND(m_picker, m_brank_obj, m_brank_lbl));
};

class TeamLoBackBtn : public UI_InOutObject {
 public:
  void OnClick();
  COMPONENT(TeamLoBackBtn, UI_InOutObject, HANDLERS(OnClick));
};

class TeamLoUpdateBtn : public UI_InOutObject {
 public:
  void OnClick();
  COMPONENT(TeamLoUpdateBtn, UI_InOutObject, HANDLERS(OnClick));
};

// Keeps the lobby's search conditions and opens the filter window that changes them. The window is
// made after the first search of a visit has brought the boss lists.
class TeamLoSideBtn : public UI_InOutObject {
 public:
  void onCreate() override;
  void onFirstFrame() override;
  void updateSearchWindow();
  void OnClickSearch();
  const proto::TeamBattleMultiRoomSearchSendData& getSearchData() const { return m_senddata; }
  // Also puts the conditions back to their defaults, for the next visit.
  void Close(Action callback = {}) override;
  Ref<TeamLo_PassWindow> window() const;

 private:
  void onOKButtonFunc();

  LazyWindow<TeamLo_PassWindow> m_password_window{"TeamLo_WindowSetup"};
  proto::TeamBattleMultiRoomSearchSendData m_senddata;
  COMPONENT(TeamLoSideBtn, UI_InOutObject, HANDLERS(OnClickSearch));
};

// The room lobby: the rooms that other players host, found by the server's search, refreshed at
// most every few seconds and narrowed by the filter window. A picked room goes to the join flow.
class TeamLo : public TSceneBaseBehaviourSingleton<TeamLo> {
 public:
  static constexpr double SEARCH_UPDATE_TIME = 3.0;
  using Search = TeamBtMgr::RoomSearch;

  void Open();
  void Close();
  // A refresh with the current conditions, held until the last search is old enough.
  void RoomSearch();
  // Sends the search unless the chosen deck breaks the deck limit of its boss or group, whose
  // warning opens instead.
  void RoomSearchSend(const Search& search);
  // An automatic search that takes the first room found; the callback hears whether one was.
  void AutoRoomReserve(Callback<void(bool)> res_callback);
  void notifySelectRoom(int32_t idx);
  void notifyBack() override;

  bool mp_is_open() const { return m_is_open; }
  bool isBusy() const { return m_is_busy || m_update_request; }
  // Reached from the event page, which asks for the event's bosses.
  bool isEventFocus() const { return eventFocus; }
  int32_t mp_search_boss_id() const { return m_search_boss_id; }
  Ref<TeamStSearch> mp_master;
  Event<> me_next_callback;
  Event<> me_back_callback;

 protected:
  Routine PostStart() override;
  void OnUpdate() override;
  void onDestroyed() override;

 private:
  void SetMenuCallback();
  void ResetMenuCallback();
  void OnMenuOpen();
  void OnMenuClose();
  void OnMenuSceneChg() { ResetMenuCallback(); }
  // False, with the warning open and the note in the list, when the deck may not search so.
  bool passDeckLimit(const Search& search);
  void onSearched(bool is_ok);
  Search currentSearch() const;

  Ref<TeamLoRoomList> m_list;
  Ref<TeamLoSideBtn> m_side_btn;
  Ref<TeamLoBackBtn> m_back_btn;
  Ref<TeamLoUpdateBtn> m_update_btn;
  double m_last_update_time = Time::realNow();
  bool m_is_busy = false;
  bool m_update_request = false;
  bool m_is_open = false;
  // The wall of the opening stands until the buttons are in.
  bool m_is_walled = false;
  bool eventFocus = false;
  int32_t m_search_boss_id = 0;
  COMPONENT(TeamLo, SceneBaseBehaviour, BIND(m_list, m_side_btn, m_back_btn, m_update_btn));
};
