#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/reward.h"
#include "ui/windows/cmn_window_base.h"

class HomePopupMessageWindow;

namespace ui::home {

class TutorialRewardDisp;

// A beginner quest and its reward. The navigator comments on it, a touch at a time, and the touch
// after her last comment closes it.
class TutorialWindow : public cmn::CmnWindowBase {
 public:
  // Raised when the reward can be set, unless `isInitializeComplete` holds already.
  Event<> OnCompleteInitializeCallback;

  bool isInitializeComplete() const;
  void SetTutorialText(std::string_view text);
  void SetCommentTexts(std::vector<std::string> texts);
  void SetRewardInfo(const std::optional<proto::RewardInfo>& reward, int64_t feature_flag);
  void PlayClearEffect();

  void onFrame() override;

 private:
  std::string_view InAnimationName() const override { return "Cmn_Scale_In_01"; }
  std::string_view OutAnimationName() const override { return "Cmn_Scale_Out_01"; }
  bool DoInitialize() override;
  void DoOpen() override;
  void OnOpened() override;
  void OnPreClose() override { isOpenComplete = false; }
  void OnClosed() override;
  void DoDestroy() override { destroy(clearEffect); }
  void showComment();
  // The close button, or the prompt to tap in its place.
  void showCloseButton(bool is_show);

  Ref<Label> tutorialText;
  Ref<HomePopupMessageWindow> messageWindow;
  Ref<TutorialRewardDisp> rewardDisp;
  Ref<SceneObject> rewardGetAnimation;
  Ref<SceneObject> closeButtonObject;
  Ref<SceneObject> tapPrompt;
  Ref<SceneObject> clearEffect;
  bool isOpenComplete = false;
  std::vector<std::string> naviComments;
  size_t naviCommentIndex = 0;
  COMPONENT(TutorialWindow, CmnWindowBase,
            BIND(tutorialText, messageWindow, rewardDisp, rewardGetAnimation, closeButtonObject,
                 tapPrompt));
};

}  // namespace ui::home
