/*
 * Turns quest replies from the server into tutorial windows and reports when the last has closed.
 * Cleared quests form a queue: showNextClearQuest finds the next one, and closing its window calls
 * it again until none is left. A received quest takes the same route through show and open, but
 * with a single page. Both routes hand show a callback that must run once per window, or the end
 * event never comes.
 */
#include "story/tutorial/quest_executor.h"

#include "app/session/session_types.h"
#include "cards/box/card_mgr.h"
#include "platform/tracking/ad_tracking_kit.h"
#include "story/tutorial/quest_tables.h"
#include "story/tutorial/tutorial_window.h"
#include "ui/factory/ui_mgr.h"

using ui::home::TutorialWindow;

namespace {

constexpr int32_t kWithDecks = 1;

// A plain reward may be a card, and a new commander comes with cards and decks.
bool mayChangeCardBox(int64_t feature_flag) {
  // The position of the lowest set bit: flag 8 gives 3. A flag of 0 gives 64, past the last bit,
  // and so counts as a plain reward.
  const int first_feature = std::countr_zero(static_cast<uint64_t>(feature_flag));
  return first_feature <= toInt(FEATURE_TYPE::DRAVEL_SINGER) ||
         first_feature >= toInt(FEATURE_TYPE::sizeof_FEATURE_TYPE);
}

// The quests that the table marks are milestones for the advertising partner.
void reportToAdTracking(int32_t questid) {
  const Ref<QuestDataContainer> table = QuestDataContainer::getInstance();
  // The table or the row may be absent, and then nothing is reported.
  const Ptr<const QuestData> row = table ? table->getQuestData(questid) : nullptr;
  if (row && row->tracking_type != QuestData::TrackingType::NONE) {
    AdTrackingKit::send(enumName(row->tracking_type));
  }
}

}  // namespace

void QuestExecutor::ExecQuest(const proto::HomeShowReceiveData& home_data) {
  questInfos = home_data.quests;
  questProcessCount = 0;
  showNextClearQuest();
}

void QuestExecutor::showNextClearQuest() {
  while (questProcessCount < questInfos.size()) {
    // The counter moves on before the window opens, so the next call resumes behind this quest. Of
    // three quests with only the second cleared, the first is passed over, the second is shown
    // with the counter at 2, and the next call checks the third and ends.
    const proto::QuestInfo& quest = questInfos[questProcessCount++];
    if (!quest.clear_quest.empty()) return showClearQuest(quest.clear_quest.front());
  }
  OnEndedQuestProcessFunc();
}

void QuestExecutor::showClearQuest(const proto::QuestClearInfo& quest) {
  reportToAdTracking(quest.questid);
  Page page{quest.description, quest.clear_comment, {}, quest.feature_flag, true};
  if (!quest.reward.empty()) page.reward = quest.reward.front().reward;
  OnStartClearQuestProcessFunc();
  // Asks the server for the cards again, along with the decks, as the reward may have changed
  // them.
  if (mayChangeCardBox(page.feature_flag))
    cardMgr().CardShowSend(
        {.deck_info_type = kWithDecks, .is_send_sphr_show = true, .is_send_buddy_show = true});
  show(std::move(page), bind(this, &QuestExecutor::showNextClearQuest));
}

void QuestExecutor::ExecQuest(const std::optional<proto::QuestReceiveInfo>& info) {
  // Without a quest the end is still raised, as callers may be waiting for it.
  if (!info) return OnEndedQuestProcessFunc();
  Page page{info->description, info->receive_comment, {}, info->feature_flag, false};
  if (!info->reward.empty()) page.reward = info->reward.front();
  OnStartOrderQuestProcessFunc();
  show(std::move(page), bind(this, [this] { OnEndedQuestProcessFunc(); }));
}

void QuestExecutor::show(Page page, Action on_closed) {
  const auto created = [this, page = std::move(page), on_closed](Ref<SceneObject> obj) {
    // A window that fails to load counts as closed, so the queue goes on.
    if (!obj) return on_closed();
    (page.is_clear ? clearWindow : receiveWindow) = obj;
    // Stays hidden until its texts and reward are in place.
    obj->setActive(false);
    open(obj->getComponent<TutorialWindow>(), page, on_closed);
  };
  UIMgr::create2DAsync("Home_TutorialWindow", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, created), this);
}

void QuestExecutor::open(Ref<TutorialWindow> window, const Page& page, Action on_closed) {
  window->SetTutorialText(page.description);
  window->SetCommentTexts(page.comments);
  if (page.is_clear)
    window->endedOpenAnimationFunc += bind(&*window, &TutorialWindow::PlayClearEffect);
  // The window is destroyed before the callback runs, because that may already ask for the next
  // one.
  window->endedCloseAnimationFunc += [window, on_closed] {
    destroy(window->object());
    on_closed();
  };

  // The reward and the opening wait until the window is initialised. If it already is, this runs
  // at once; otherwise the window's own callback runs it.
  const auto reveal = [window, page] {
    window->SetRewardInfo(page.reward, page.feature_flag);
    window->Open();
  };
  if (window->isInitializeComplete()) return reveal();
  window->OnCompleteInitializeCallback += reveal;
}

void QuestExecutor::Release() {
  destroy(receiveWindow);
  destroy(clearWindow);
}
