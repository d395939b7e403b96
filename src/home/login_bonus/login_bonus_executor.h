#pragma once

#include "net/api/core/home.h"

// Presents the login bonuses of one home reply, a window at a time: beginner, daily, total, each
// event's, and last the notice that the rookie period is over. A window that fails is passed over.
class LoginBonusExecutor : public Object {
 public:
  Event<> OnStartBeginnerLoginBonus;
  Event<> OnStartDailyLoginBonus;
  Event<> OnStartTotalLoginBonus;
  // Within `ExecLoginBonus` when there is nothing to present.
  Event<> OnEndedLoginBonusProcessFunc;

  void ExecLoginBonus(Ptr<const proto::HomeShowReceiveData> home_data);

 private:
  using Step = void (LoginBonusExecutor::*)();

  void OpenBeginnerBonus();
  void OpenDailyBonus();
  void OpenTotalBonus();
  void OpenEventBonus();
  void OpenRookieBonus();
  void FinishLoginBonusProcess() { OnEndedLoginBonusProcessFunc(); }

  template <class Window, class Info>
  void presentFirst(const std::vector<Info>& bonuses, const Event<>& started,
                    std::string_view template_name, Step next);
  template <class Window, class Show>
  void present(std::string_view template_name, Show show, Step next);

  Ptr<const proto::HomeShowReceiveData> homeShowData;
  Ref<SceneObject> bonusWindow;
  // The next of the event bonuses.
  size_t currentAccumulateIndex = 0;
};
