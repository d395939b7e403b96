#pragma once

#include "net/api/core/home.h"

namespace ui::home {
class TutorialWindow;
}

// Shows the home screen's beginner quest windows, one at a time.
class QuestExecutor : public Object {
 public:
  // A window is about to open: that of a received quest, or of a cleared one.
  Event<> OnStartOrderQuestProcessFunc;
  Event<> OnStartClearQuestProcessFunc;
  // Raised once for each `ExecQuest`, also when there is nothing to show or a window fails to load.
  Event<> OnEndedQuestProcessFunc;

  // The quests that the reply reports as cleared.
  void ExecQuest(const proto::HomeShowReceiveData& home_data);
  void ExecQuest(const std::optional<proto::QuestReceiveInfo>& info);
  void Release();

 private:
  struct Page {
    std::string description;
    std::vector<std::string> comments;
    std::optional<proto::RewardInfo> reward;
    int64_t feature_flag = 0;
    bool is_clear = false;
  };

  void showNextClearQuest();
  void showClearQuest(const proto::QuestClearInfo& quest);
  void show(Page page, Action on_closed);
  void open(Ref<ui::home::TutorialWindow> window, const Page& page, Action on_closed);

  Ref<SceneObject> receiveWindow;
  Ref<SceneObject> clearWindow;
  std::vector<proto::QuestInfo> questInfos;
  size_t questProcessCount = 0;
};
