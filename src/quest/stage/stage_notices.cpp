/*
 * Shows clear notices as a chain of one-button windows, and plays one script for a list of routes
 * in turn. The windows share a Series whose index picks the next notice, and closing the last one
 * runs the end callback. RouteDirector loads its script once; each pass disables the route's
 * icons, hands them to the script and starts it, and the script's end leads to the next route or
 * the callback.
 */
#include "quest/stage/stage_notices.h"

#include "quest/stage/stage_icon.h"
#include "quest/stage/stage_icon_graph.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace stage {
namespace {

constexpr int32_t kNoticeTexts = 100;
constexpr int32_t kTitleText = 0;
constexpr int32_t kFallenText = 1;
constexpr int32_t kReceivedText = 2;
constexpr int32_t kPointsText = 3;

}  // namespace

void NotificationProcesser::exec(std::vector<proto::StageQuestClearNotificationInfo> notifications,
                                 Action end_callback) {
  // With nothing to show, the callback runs at once, since opening a window would read index 0 of
  // an empty list.
  if (notifications.empty()) {
    if (end_callback) end_callback();
    return;
  }
  auto series = makePtr<Series>();
  series->m_notifications = std::move(notifications);
  series->m_end_callback = std::move(end_callback);
  openNotificationWindow(series);
}

std::string NotificationProcesser::bodyOf(const proto::StageQuestClearNotificationInfo& notice) {
  const std::string first =
      StrTable::format(StrTable::STAGE, kNoticeTexts, kFallenText, notice.stage_name);
  return first +
         (notice.is_break_reward_receive != 0
              ? StrTable::format(StrTable::STAGE, kNoticeTexts, kReceivedText)
              : StrTable::format(StrTable::STAGE, kNoticeTexts, kPointsText, notice.need_point));
}

void NotificationProcesser::openNotificationWindow(Ptr<Series> series) {
  const auto& notice = series->m_notifications.at(series->m_current_notification_idx);
  DialogMgr::Instance()->openOneBtnLargeDialog(
      StrTable::format(StrTable::STAGE, kNoticeTexts, kTitleText), bodyOf(notice),
      StrTable::format(StrTable::COMMON, 0, 2), {}, {},
      [series] { onCloseNotificationWindow(series); });
}

void NotificationProcesser::onCloseNotificationWindow(Ptr<Series> series) {
  ++series->m_current_notification_idx;
  // With three notices, the closes raise the index to 1, 2 and 3; 3 is past the end, so the
  // callback runs.
  if (series->m_current_notification_idx < std::ssize(series->m_notifications)) {
    return openNotificationWindow(series);
  }
  if (series->m_end_callback) series->m_end_callback();
}

RouteDirector::RouteDirector(std::vector<Ptr<Route>> route_list)
    : m_route_list(std::move(route_list)) {
  m_scriptor = ScriptorMgr::Instance()->createScriptor("route_direction");
  // The same scriptor is started again for each route, so it has to outlast a single run;
  // release() gives it up.
  m_scriptor->autoDestroy(false);
  m_scriptor->loadCSV(std::string(SCRIPT));
}

RouteDirector::~RouteDirector() { release(); }

void RouteDirector::startDirection(Action direction_end_callback) {
  m_direction_end_callback = std::move(direction_end_callback);
  runScript();
}

void RouteDirector::runScript() {
  const Ptr<Route>& route = m_route_list.at(m_exec_idx);
  for (const auto& light : route->_route_icons()) {
    if (light) light->setEnable(false);
  }
  setupScript();
  // A strong reference held by the scriptor's callback could form a cycle through m_scriptor. With
  // the weak one, a script that ends after the director is gone does nothing.
  m_scriptor->start(false, [director = weak_from_this()](ScriptorBase&) {
    if (const auto alive = director.lock()) alive->endScript();
  });
}

void RouteDirector::setupScript() {
  if (!m_scriptor) return;
  // Without this, a route of two icons played after one of three would still carry the earlier
  // route_icon2.
  m_scriptor->clearValueList();
  const auto& lights = m_route_list.at(m_exec_idx)->_route_icons();
  for (size_t i = 0; i < lights.size(); ++i) {
    m_scriptor->setValue(fmt::format("route_icon{0}", i),
                         makePtr<ScriptorVariableSceneObject>(lights[i]->_front_icon(), false));
  }
  m_scriptor->setValue("route_icon_num",
                       makePtr<ScriptorVariableInt>(static_cast<int32_t>(lights.size())));
}

void RouteDirector::endScript() {
  if (++m_exec_idx < std::ssize(m_route_list)) return runScript();
  // Back to the first route, so that startDirection can play the whole list again.
  m_exec_idx = 0;
  // Emptied before the call, so the callback may start a new direction without losing the callback
  // it passes.
  if (auto callback = std::exchange(m_direction_end_callback, {})) callback();
}

void RouteDirector::release() {
  if (m_scriptor) {
    m_scriptor->release();
    if (const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance())
      scripts->removeScriptor(m_scriptor);
    // A null scriptor marks the release as done, so the destructor can follow an explicit
    // release() without repeating it. A callback still waiting is dropped uncalled.
    m_scriptor = nullptr;
  }
  m_direction_end_callback = {};
}

}  // namespace stage
