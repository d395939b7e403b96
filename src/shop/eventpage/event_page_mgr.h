#pragma once

#include "net/api/core/home.h"
#include "net/api/quest/event_page.h"
#include "net/api/records/envelope.h"
#include "shared/global/scene_id.h"
#include "shared/singleton/singleton.h"

// The running event: what the home reply says of it, the event page's data, and whether the
// player has gone from the event page into team battles, whose screens then focus the event.
class EventPageMgr : public TSingleton<EventPageMgr> {
 public:
  EventPageMgr();

  const std::optional<proto::HomeEventInfo>& homeEventInfo() const { return m_home_event_info; }
  // Absent after a failed request.
  const Ptr<proto::EventShowReceiveData>& showData() const { return m_show_data; }
  bool eventFocusFlg() const { return m_event_focus_flg; }

  // The action runs once the reply has been handled, whatever it says.
  void EventShowSend(Action callback_func);
  void Callback() { callbackFunc.take()(); }
  // Also tells the menu's button bar.
  void SetHomeEventInfo(std::optional<proto::HomeEventInfo> info);
  // Kept for as long as the player stays among the screens of team battles.
  void SetFocusFlg();
  // Whether the focus outlasts a change between these two scenes.
  static bool KeepsFocus(SCENE_ID from, SCENE_ID to);

 private:
  void OnEventShowSend(const Ptr<proto::EventShowReceiveData>& reply,
                       const proto::CommonReceiveData& cmndata);
  void ReSetFlg();
  static Ref<SceneObject> findButtonBar();

  Action callbackFunc;
  std::optional<proto::HomeEventInfo> m_home_event_info;
  Ptr<proto::EventShowReceiveData> m_show_data;
  bool m_event_focus_flg = false;
};
