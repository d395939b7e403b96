/*
 * Shows a quest's text and reward while the navigator goes through her comments, one touch at a
 * time. The comments have to be set before the window opens, because DoOpen and OnOpened look at
 * them to decide whether the message window takes part. OnOpened shows the first comment, and from
 * then on onFrame moves through the rest and closes the window.
 */
#include "story/tutorial/tutorial_window.h"

#include "app/input/input_mgr.h"
#include "engine/anim/animation.h"
#include "fx/game/effect_mgr.h"
#include "home/windows/home_message_windows.h"
#include "home/windows/tutorial_reward_disp.h"
#include "shared/text/str_table.h"

namespace ui::home {

REGISTER_COMPONENT(TutorialWindow);

bool TutorialWindow::DoInitialize() {
  rewardDisp->OnLoadedIconCallback += bind(this, [this] { OnCompleteInitializeCallback(); });
  rewardGetAnimation->setActive(false);
  showCloseButton(false);
  return true;
}

// The reward display finishes on its own, later or earlier than the window, so both have to be
// ready.
bool TutorialWindow::isInitializeComplete() const {
  return isInitialized && rewardDisp->isCompleteInitialize;
}

void TutorialWindow::SetTutorialText(std::string_view text) {
  tutorialText->set_text(StrTable::convTag(text));
}

void TutorialWindow::SetCommentTexts(std::vector<std::string> texts) {
  naviComments = std::move(texts);
  // Without a comment to get past, nothing else would close it.
  showCloseButton(naviComments.empty());
}

void TutorialWindow::showCloseButton(bool is_show) {
  closeButtonObject->setActive(is_show);
  tapPrompt->setActive(!is_show);
}

void TutorialWindow::SetRewardInfo(const std::optional<proto::RewardInfo>& reward,
                                   int64_t feature_flag) {
  rewardDisp->SetRewardInfo(reward, feature_flag);
}

void TutorialWindow::PlayClearEffect() {
  // DoInitialize hid this object, so it is made active before its animation plays.
  rewardGetAnimation->setActive(true);
  rewardGetAnimation->getComponent<Animation>()->play("Home_Get_In_01");
  // Kept so that DoDestroy can remove the effect.
  clearEffect =
      EffectMgr::Instance()->create2D("ef_Cmn_LoginBonus01", Global::ANCHOR::C, Global::LAYER::FX2);
}

void TutorialWindow::DoOpen() {
  if (!naviComments.empty()) messageWindow->open();
}

void TutorialWindow::OnOpened() {
  isOpenComplete = true;
  if (naviComments.empty()) return;
  messageWindow->openEnded();
  naviCommentIndex = 0;
  showComment();
}

void TutorialWindow::OnClosed() { messageWindow->closeEnded(); }

void TutorialWindow::showComment() {
  messageWindow->setMsg(StrTable::convTag(naviComments.at(naviCommentIndex)));
}

void TutorialWindow::onFrame() {
  // Touches count only between OnOpened and OnPreClose, which set and clear isOpenComplete.
  if (naviComments.empty() || !isOpenComplete) return;
  // Once she has said her last word, the button says how to go on.
  const bool last_said =
      naviCommentIndex + 1 == naviComments.size() && messageWindow->isMsgDispEnd();
  if (last_said && !closeButtonObject->activeSelf()) showCloseButton(true);
  if (!inputMgr().isPush()) return;
  // A touch during a message leaves the index alone and goes to the message window only. With two
  // comments, a touch after the first moves the index from 0 to 1 and shows the second, and a
  // touch after that makes it 2, the size, and closes. Returning there keeps showComment from
  // reading past the end.
  if (messageWindow->isMsgDispEnd()) {
    if (++naviCommentIndex == naviComments.size()) return Close();
    showComment();
  }
  messageWindow->onClick();
}

}  // namespace ui::home
