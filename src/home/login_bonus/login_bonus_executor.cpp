#include "home/login_bonus/login_bonus_executor.h"

#include "home/login_bonus/beginner_login_bonus_window.h"
#include "home/login_bonus/event_login_bonus_window.h"
#include "home/login_bonus/login_bonus_window.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

using namespace ui::home;

template <class Window, class Fill>
void LoginBonusExecutor::present(std::string_view template_name, Fill fill, Step next) {
  const Action go_on = bind(this, [this, next] {
    destroy(bonusWindow);
    (this->*next)();
  });
  const auto adopt = [this, fill, go_on](Ref<SceneObject> obj) {
    bonusWindow = obj;
    const Ref<Window> window = obj ? obj->getComponent<Window>() : nullptr;
    if (!window) return go_on();
    window->endedCloseAnimationFunc += go_on;
    const auto open = [window, fill] {
      window->Open();
      fill(*window);
    };
    if (window->isInitializedWindow()) return open();
    window->OnLoadedIconCallback += open;
    obj->setActive(false);
  };
  UIMgr::create2DAsync(template_name, Global::ANCHOR::C, Global::LAYER::N, bind(this, adopt), this);
}

template <class Window, class Info>
void LoginBonusExecutor::presentFirst(const std::vector<Info>& bonuses, const Event<>& started,
                                      std::string_view template_name, Step next) {
  if (bonuses.empty()) return (this->*next)();
  started();
  present<Window>(
      template_name, [info = bonuses.front()](Window& window) { window.SetLoginBonusInfo(info); },
      next);
}

void LoginBonusExecutor::ExecLoginBonus(Ptr<const proto::HomeShowReceiveData> home_data) {
  homeShowData = std::move(home_data);
  currentAccumulateIndex = 0;
  OpenBeginnerBonus();
}

void LoginBonusExecutor::OpenBeginnerBonus() {
  presentFirst<BeginnerLoginBonusWindow>(homeShowData->login_bonus_beginner,
                                         OnStartBeginnerLoginBonus, "Home_FtLoginWindow",
                                         &LoginBonusExecutor::OpenDailyBonus);
}

void LoginBonusExecutor::OpenDailyBonus() {
  presentFirst<LoginBonusWindow>(homeShowData->login_bonus_daily, OnStartDailyLoginBonus,
                                 "Home_SeLoginWindow", &LoginBonusExecutor::OpenTotalBonus);
}

void LoginBonusExecutor::OpenTotalBonus() {
  presentFirst<LoginBonusWindow>(homeShowData->login_bonus_total, OnStartTotalLoginBonus,
                                 "Home_SeLoginWindow", &LoginBonusExecutor::OpenEventBonus);
}

void LoginBonusExecutor::OpenEventBonus() {
  const auto& events = homeShowData->login_bonus_event;
  while (currentAccumulateIndex < events.size()) {
    const proto::LoginBonusEventInfo& event = events[currentAccumulateIndex++];
    if (event.get_reward.empty()) continue;
    const auto fill = [event](EventLoginBonusWindow& window) { window.SetEventBonusInfo(event); };
    return present<EventLoginBonusWindow>("Home_EventLoginWindow", fill,
                                          &LoginBonusExecutor::OpenEventBonus);
  }
  OpenRookieBonus();
}

void LoginBonusExecutor::OpenRookieBonus() {
  const auto& rookie = homeShowData->rookie_bonus;
  if (rookie.empty() ||
      DateTime::fromUnix(rookie.front().end_time) >= SVTime::Instance()->GetNow()) {
    return FinishLoginBonusProcess();
  }
  DialogMgr::Instance()->openOneBtnDialog(
      {.title = StrTable::getString(StrTable::HOME, 30, 0),
       .text = StrTable::format(StrTable::HOME, 30, 1),
       .center = {StrTable::getString(StrTable::COMMON, 0, 2)},
       .close_event = bind(this, &LoginBonusExecutor::FinishLoginBonusProcess)});
}
