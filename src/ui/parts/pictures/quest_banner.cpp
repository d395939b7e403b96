#include "ui/parts/pictures/quest_banner.h"

#include "shared/text/str_table.h"
#include "story/tutorial/quest_executor.h"

namespace ui::common {

REGISTER_COMPONENT(QuestBanner);

void QuestBanner::SetQuestInfo(proto::QuestReceiveInfo quest_info,
                               Ref<QuestExecutor> quest_executor) {
  questInfo = std::move(quest_info);
  questExecutor = quest_executor;
  questTitle->set_text(StrTable::convTag(questInfo.title));
}

void QuestBanner::OnClickBanner(Ref<SceneObject> /*banner*/) {
  if (!questExecutor) return;
  questExecutor->OnEndedQuestProcessFunc += bind(this, &QuestBanner::OnCompleteQuestProcess);
  questExecutor->ExecQuest(questInfo);
  OnOpenQuestWindowCallback();
}

void QuestBanner::OnCompleteQuestProcess() {
  OnCloseQuestWindowCallback();
  // A listener that tapped again has added another handler: one is left for the new window.
  questExecutor->OnEndedQuestProcessFunc -= bind(this, &QuestBanner::OnCompleteQuestProcess);
}

}  // namespace ui::common
