#pragma once

#include "engine/prelude.h"
#include "engine/widgets/label.h"
#include "net/api/core/home.h"
#include "shared/singleton/ozm_component.h"

class QuestExecutor;

namespace ui::common {

// Stands for a received quest, whose window a tap opens: "Quest_Banner", 420 by 84.
class QuestBanner : public OZMComponent {
 public:
  void SetQuestInfo(proto::QuestReceiveInfo quest_info, Ref<QuestExecutor> quest_executor);
  void OnClick() { OnClickBanner(nullptr); }
  // The banner that was touched does not matter.
  void OnClickBanner(Ref<SceneObject> banner);

 private:
  void OnCompleteQuestProcess();

  Ref<Label> questTitle;
  proto::QuestReceiveInfo questInfo;
  Ref<QuestExecutor> questExecutor;

 public:
  // When the quest has no window, the second comes before the first.
  Event<> OnOpenQuestWindowCallback;
  Event<> OnCloseQuestWindowCallback;

 private:
  COMPONENT(QuestBanner, OZMComponent, BIND(questTitle), HANDLERS(OnClick));
};

}  // namespace ui::common
