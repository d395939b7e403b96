/*
 * Queues the pop-ups from the server's replies and shows them one after another.
 * `_OpenPopupWindow` moves the front one into `m_current_popup_info` and opens its window or web
 * page; `OnClose` clears it and goes on to the next, until the queue is empty and `busy` falls. A
 * receipt takes its id from the current pop-up, so it has to be sent before `OnClose`. A scene
 * change empties the queue.
 */
#include "ui/parts/popups/popup_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "net/api/core/popup.h"
#include "net/proto_mgr.h"
#include "platform/web/web_address.h"
#include "platform/web/web_mgr.h"
#include "shared/log/dbg.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/popups/popup_model.h"
#include "ui/parts/popups/popup_windows.h"

bool PopupMgr::finalize() {
  Clear();
  return true;
}

void PopupMgr::OnPopup(const Ptr<proto::PopupReceiveData>& data,
                       const proto::CommonReceiveData& /*cmndata*/) {
  if (data) Push(data->popup);
}

void PopupMgr::Push(const std::vector<proto::PopupInfo>& popup_info_array) {
  const auto has_id = [](int32_t id) {
    return [id](const Info& info) { return info && info->popupid == id; };
  };
  // An id on screen or already waiting is skipped: with 7 on screen and 8 waiting, a reply with 7,
  // 8, 9 and 9 adds a single 9. An id that has been closed can come again.
  for (const proto::PopupInfo& info : popup_info_array) {
    if (m_current_popup_info && m_current_popup_info->popupid == info.popupid) continue;
    if (std::ranges::any_of(popupinfoList, has_id(info.popupid))) continue;
    popupinfoList.push_back(makePtr<proto::PopupInfo>(info));
  }
  Dbg::Log(fmt::format("size:{}", popupinfoList.size()));
}

int32_t PopupMgr::popupInfoCount() const {
  return static_cast<int32_t>(popupinfoList.size()) + (m_current_popup_info ? 1 : 0);
}

PopupMgr::Info PopupMgr::Pop() {
  if (popupinfoList.empty()) return nullptr;
  Info first = std::move(popupinfoList.front());
  popupinfoList.pop_front();
  return first;
}

void PopupMgr::_OpenPopupWindow() {
  // Both callers come here with nothing current, so this counts the queue alone and `Pop` below
  // finds an entry.
  if (popupInfoCount() <= 0) {
    busy = false;
    return;
  }
  busy = true;
  m_current_popup_info = Pop();
  OpenPopUpWindow(m_current_popup_info);
}

void PopupMgr::OpenPopUpWindow(const Info& popupinfo) {
  if (!popupinfo) return;
  watchSceneChange();
  if (popupinfo->popup_type == POPUP_TYPE::WEB_VIEW) {
    // A page that cannot open would never close: it is passed over like an unknown kind.
    if (!WebAddress::parse(popupinfo->destination)) {
      Dbg::LogWarning("PopupMgr: a web pop-up without a web address");
      return OnClose();
    }
    // For a web page this action does the work of a pop-up window: it sends the receipt, then
    // moves on. The other way round, `OnClose` would already have replaced or cleared the id that
    // the receipt needs.
    webMgr().m_close_action = bind(this, [this] {
      PopupExecSend({});
      OnClose();
    });
    return webMgr().openWeb(popupinfo->destination, true);
  }
  if (!addOpenRequest(popupinfo, PopupModel::CreateUpdateDictionaly(popupinfo))) {
    Dbg::LogWarning(fmt::format("PopupMgr: no window for pop-up {}", popupinfo->popupid));
    // Closing opens the next one, so several unknown kinds in a row are passed over within this
    // one call.
    OnClose();
  }
}

bool PopupMgr::addOpenRequest(const Info& info, const PopupParam& param) {
  switch (info->popup_type) {
    case POPUP_TYPE::ITEM_SHOP: return ui::SpecialItemShopWindow::Open(param), true;
    case POPUP_TYPE::GACHA: return ui::SpecialGachaWindow::Open(param), true;
    case POPUP_TYPE::MISSION: return ui::InduceMissionWindow::Open(param), true;
    case POPUP_TYPE::QUEST: return ui::InduceQuestWindow::Open(param), true;
    case POPUP_TYPE::PRESENT: return ui::PresentWindow::Open(param), true;
    case POPUP_TYPE::INFOMATION: return ui::InformationWindow::Open(param), true;
    default: return false;
  }
}

void PopupMgr::OnClose() {
  Dbg::Log(fmt::format("size:{}", popupinfoList.size()));
  // Left in place, the action could run again when a later page closes.
  if (const Ref<WebMgr> web = WebMgr::getInstance(); web && web->m_close_action)
    web->m_close_action = {};
  // Cleared before the next step because `popupInfoCount` includes it: with an empty queue the
  // count would be 1 and `busy` would stay true.
  m_current_popup_info = nullptr;
  _OpenPopupWindow();
}

void PopupMgr::PopupExecSend(Action callback) {
  if (!m_current_popup_info) return callback();
  popupExecCallBack = std::move(callback);
  api().PopupExecSend(
      {.popupid = m_current_popup_info->popupid, .is_system = m_current_popup_info->is_system});
}

void PopupMgr::OnPopupExec(const proto::CommonReceiveData& cmndata) {
  if (!cmndata.ok()) {
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  // The member is emptied before the callback runs, so a callback that sends another receipt can
  // store its own.
  std::exchange(popupExecCallBack, {})();
}

void PopupMgr::watchSceneChange() {
  const Ref<scene::SimpleSceneMgr> scenes = scene::SimpleSceneMgr::getInstance();
  if (scenes) scenes->before_change_scene_callback += bind(this, &PopupMgr::onBeforeSceneChange);
}

// Leaves the checks at once: when another of them holds this change back, what arrives before the
// next one waits for the next pop-up to be shown.
bool PopupMgr::onBeforeSceneChange(SCENE_ID /*next_scene_id*/, int32_t /*next_page_id*/,
                                   scene::SimpleSceneMgr::PageData /*next_page_data*/,
                                   scene::SimpleSceneMgr::RENDITION /*rendition*/) {
  // The pop-up on screen stays current until its window calls `OnClose`.
  Clear();
  if (const Ref<scene::SimpleSceneMgr> scenes = scene::SimpleSceneMgr::getInstance())
    scenes->before_change_scene_callback.remove(this, &PopupMgr::onBeforeSceneChange);
  return true;
}

int32_t popup::PopupUtility::coin() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  // Without a session or user info the player counts as having 0, so anything with a price reads
  // as too dear.
  if (!game || !game->user_info()) return 0;
  return game->user_info()->coin + game->user_info()->coin_free;
}
