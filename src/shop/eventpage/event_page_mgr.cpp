/*
 * Asks for the event page's data and keeps the reply, hands the home reply's event to the main
 * menu's button bar, and holds a focus flag that survives only permitted scene changes. The reply
 * handler stores or clears the data before it runs the waiting action, so that action reads the
 * new state. While the flag is set, the manager listens to the static scene-start callback, and it
 * stops listening once a change drops the flag.
 */
#include "shop/eventpage/event_page_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "engine/core/scenes.h"
#include "net/proto_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/menu/menu_item_mgr.h"

namespace {

struct FocusRoute {
  SCENE_ID from;
  std::vector<SCENE_ID> to;
};

// A scene with no row keeps the focus wherever the player goes next; a row with an empty list
// drops it on any exit. From SCENE_BATTLE, going to SCENE_RESULT keeps it and going to SCENE_HOME
// drops it.
const FocusRoute kFocusRoutes[] = {
    {SCENE_BATTLE, {SCENE_RESULT}},
    {SCENE_DECK, {SCENE_TEAM_START_SEARCH, SCENE_CHAT_EDIT}},
    {SCENE_TEAMROOM, {SCENE_BATTLE, SCENE_TEAM_START_MAKE, SCENE_TEAM_START_SEARCH}},
    {SCENE_TEAM_START_MAKE, {SCENE_DECK, SCENE_TEAMROOM, SCENE_CHAT_EDIT}},
    {SCENE_TEAM_START_SEARCH, {SCENE_DECK, SCENE_TEAMROOM, SCENE_CHAT_EDIT}},
    {SCENE_CHAT_EDIT, {SCENE_DECK, SCENE_TEAM_START_SEARCH}},
    {SCENE_EVENT_PAGE, {SCENE_TEAM_START_ONE, SCENE_TEAM_START_MAKE, SCENE_TEAM_START_SEARCH}},
    {SCENE_TEAM_START_ONE, {}},
};

}  // namespace

EventPageMgr::EventPageMgr() { api().onEventShow += bind(this, &EventPageMgr::OnEventShowSend); }

void EventPageMgr::EventShowSend(Action callback_func) {
  // There is one slot, so a second request replaces an action still waiting.
  callbackFunc = std::move(callback_func);
  api().EventShowSend({});
}

void EventPageMgr::OnEventShowSend(const Ptr<proto::EventShowReceiveData>& reply,
                                   const proto::CommonReceiveData& cmndata) {
  if (cmndata.ok()) {
    m_show_data = reply;
  } else {
    m_show_data = nullptr;
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
  }
  // Runs after a failure too, when showData() is null, so the action must test for that.
  Callback();
}

void EventPageMgr::SetHomeEventInfo(std::optional<proto::HomeEventInfo> info) {
  m_home_event_info = std::move(info);
  const Ref<SceneObject> bar = findButtonBar();
  const auto items = bar ? bar->getComponent<menu::Menu_ItemMgr>() : nullptr;
  if (items) items->SetEventObj(m_home_event_info);
}

// Active or not: a closed main menu is put away, and must still follow the home event.
Ref<SceneObject> EventPageMgr::findButtonBar() {
  constexpr std::string_view kName = "Menu_MainBtn";
  for (const Ref<SceneObject>& root : Scenes::allRoots()) {
    if (root->name() == kName) return root;
    if (const auto found = root->tryFindDescendant(kName)) return found;
  }
  return nullptr;
}

void EventPageMgr::SetFocusFlg() {
  // Setting the flag twice must not subscribe ReSetFlg twice.
  if (std::exchange(m_event_focus_flg, true)) return;
  scene::SimpleSceneMgr::rendition_s_start_callback += bind(this, &EventPageMgr::ReSetFlg);
}

bool EventPageMgr::KeepsFocus(SCENE_ID from, SCENE_ID to) {
  const auto route = std::ranges::find(kFocusRoutes, from, &FocusRoute::from);
  return route == std::end(kFocusRoutes) || std::ranges::count(route->to, to) > 0;
}

void EventPageMgr::ReSetFlg() {
  if (KeepsFocus(sceneMgr().now_scene_id(), sceneMgr().next_scene_id())) return;
  m_event_focus_flg = false;
  scene::SimpleSceneMgr::rendition_s_start_callback.removeAll(this);
}
