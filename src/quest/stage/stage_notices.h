#pragma once

#include "net/api/quest/stage_quest.h"

class ScriptorBase;
class Scriptor;

namespace stage {

class Route;

// Tells of the stages cleared since the last visit, one window after another.
class NotificationProcesser {
 public:
  static void exec(std::vector<proto::StageQuestClearNotificationInfo> notifications,
                   Action end_callback);

  // The body of one notice.
  static std::string bodyOf(const proto::StageQuestClearNotificationInfo& notice);

 private:
  struct Series {
    std::vector<proto::StageQuestClearNotificationInfo> m_notifications;
    int32_t m_current_notification_idx = 0;
    Action m_end_callback;
  };
  static void openNotificationWindow(Ptr<Series> series);
  static void onCloseNotificationWindow(Ptr<Series> series);
};

// Lights the routes that lead on from newly cleared stages, one route at a time, by the route
// release script.
class RouteDirector : public std::enable_shared_from_this<RouteDirector> {
 public:
  static constexpr std::string_view SCRIPT = "script/stage_quest/route_release";

  // Made by `makePtr`, since a run ends through a weak reference to it.
  explicit RouteDirector(std::vector<Ptr<Route>> route_list);
  ~RouteDirector();
  RouteDirector(const RouteDirector&) = delete;
  RouteDirector& operator=(const RouteDirector&) = delete;

  void startDirection(Action direction_end_callback);
  void runScript();
  void release();

 private:
  void setupScript();
  void endScript();

  std::vector<Ptr<Route>> m_route_list;
  Ptr<Scriptor> m_scriptor;
  int32_t m_exec_idx = 0;
  Action m_direction_end_callback;
};

}  // namespace stage
