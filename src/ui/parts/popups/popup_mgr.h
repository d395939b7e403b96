#pragma once

#include "app/scene/simple_scene_mgr.h"
#include "shared/singleton/singleton.h"

namespace proto {
struct CommonReceiveData;
struct PopupInfo;
struct PopupReceiveData;
}  // namespace proto

// The pop-ups that the server attaches to its replies: kept in the order they came, shown one at a
// time when a screen asks, and reported as seen. A scene change forgets those still waiting. A
// service: `ServiceLocator<PopupMgr>::Instance()` makes it on the first reply that brings any.
class PopupMgr : public OZMComponent {
 public:
  using Info = Ptr<proto::PopupInfo>;

  bool initialize() { return true; }
  bool finalize();

  void OnPopup(const Ptr<proto::PopupReceiveData>& data, const proto::CommonReceiveData& cmndata);
  // The reply to the receipt of the pop-up on screen: an error leads to the title, else the
  // receipt's callback runs.
  void OnPopupExec(const proto::CommonReceiveData& cmndata);
  void Push(const std::vector<proto::PopupInfo>& popup_info_array);

  // Shows the next waiting pop-up. While one is on screen the next follows when that one closes,
  // so that each receipt goes out under its own pop-up's id.
  void OpenPopUpWindow() {
    if (!m_current_popup_info) _OpenPopupWindow();
  }
  // Each pop-up window calls it once, when it closes or is destroyed.
  void OnClose();
  // Tells the server that the current pop-up has been seen; `callback` runs on its answer, or at
  // once when none is current.
  void PopupExecSend(Action callback);

  const Info& currentPopupInfo() const { return m_current_popup_info; }
  void set_currentPopupInfo(Info info) { m_current_popup_info = std::move(info); }
  // The waiting ones, and the one on screen.
  int32_t popupInfoCount() const;
  bool isBusy() const { return busy; }
  bool IsPop() const { return !popupinfoList.empty(); }
  Info Pop();
  void Clear() { popupinfoList.clear(); }

 private:
  void _OpenPopupWindow();
  void OpenPopUpWindow(const Info& popupinfo);
  // False for a kind that has no window here: it is passed over as if closed.
  bool addOpenRequest(const Info& info, const std::map<std::string, std::string>& param);
  // Forgets the waiting pop-ups, and lets the scene change.
  bool onBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                           scene::SimpleSceneMgr::PageData next_page_data,
                           scene::SimpleSceneMgr::RENDITION rendition);
  void watchSceneChange();

  bool busy = false;
  Info m_current_popup_info;
  std::deque<Info> popupinfoList;
  Action popupExecCallBack;
};

namespace popup {

// What the pop-up windows share.
struct PopupUtility {
  // The player's crystals, bought and free.
  static int32_t coin();
  static bool isEnoughCoin(int32_t /*price*/) { return false; }
};

}  // namespace popup
