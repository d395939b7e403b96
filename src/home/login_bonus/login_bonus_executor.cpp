/*
 * Runs the login bonuses as a chain of steps, where each step names its successor as a member
 * pointer. present creates a window, waits until it is ready, shows it, and on its close destroys
 * it and calls the next step; presentFirst goes straight on when its list is empty. ExecLoginBonus
 * stores the reply that the steps read and must therefore come first. The chain ends in
 * FinishLoginBonusProcess.
 */
#include "home/login_bonus/login_bonus_executor.h"

#include "home/login_bonus/beginner_login_bonus_window.h"
#include "home/login_bonus/event_login_bonus_window.h"
#include "home/login_bonus/login_bonus_window.h"
#include "shared/global/sv_time.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

using namespace ui::home;

namespace {
constexpr std::string_view kEventTemplate = "Home_EventLoginWindow";
}  // namespace

// `show` opens the window with its bonus, in the order that its kind needs.
template <class Window, class Show>
void LoginBonusExecutor::present(std::string_view template_name, Show show, Step next) {
  // The window is destroyed before the next step runs, since bonusWindow holds one window and the
  // next present overwrites it.
  const Action go_on = bind(this, [this, next] {
    destroy(bonusWindow);
    (this->*next)();
  });
  // Runs after present has returned, so it keeps its own copies. template_name is only a view,
  // which works because the callers pass string constants.
  const auto adopt = [this, template_name, show, go_on](Ref<SceneObject> obj) {
    if (template_name == kEventTemplate) {
      Dbg::Log(fmt::format("OnCreateEventLoginBonusWindow : {}", obj ? obj->name() : ""));
    }
    bonusWindow = obj;
    const Ref<Window> window = obj ? obj->getComponent<Window>() : nullptr;
    // Without a window nothing would ever raise the close event, so the chain is moved on from
    // here.
    if (!window) return go_on();
    window->endedCloseAnimationFunc += go_on;
    const auto open = [window, show] { show(*window); };
    // The loaded event is raised once, possibly during creation. A window that is ready already is
    // shown at once, as a listener added now would not be called.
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
  // Raised only when there is a bonus, and before its window is requested. Only the first entry of
  // the list is presented.
  started();
  present<Window>(
      template_name,
      [info = bonuses.front()](Window& window) {
        window.Open();
        window.SetLoginBonusInfo(info);
      },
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

// The total's window opens already filled, from hidden.
void LoginBonusExecutor::OpenTotalBonus() {
  const auto& totals = homeShowData->login_bonus_total;
  // Does not use presentFirst, because that one calls Open before SetLoginBonusInfo and this
  // window needs the reverse.
  if (totals.empty()) return OpenEventBonus();
  OnStartTotalLoginBonus();
  present<LoginBonusWindow>(
      "Home_SeLoginWindow",
      [info = totals.front()](LoginBonusWindow& window) {
        window.SetLoginBonusInfo(info);
        window.object()->setActive(false);
        window.Open();
      },
      &LoginBonusExecutor::OpenEventBonus);
}

void LoginBonusExecutor::OpenEventBonus() {
  const auto& events = homeShowData->login_bonus_event;
  while (currentAccumulateIndex < events.size()) {
    // The index moves on before the window opens, because this method is its own next step and
    // resumes here after the close. Of three events whose second has an empty get_reward, the
    // first and third are shown, and then the rookie step follows.
    const proto::LoginBonusEventInfo& event = events[currentAccumulateIndex++];
    if (event.get_reward.empty()) continue;
    const auto show = [event](EventLoginBonusWindow& window) {
      window.Open();
      window.SetEventBonusInfo(event);
    };
    return present<EventLoginBonusWindow>(kEventTemplate, show,
                                          &LoginBonusExecutor::OpenEventBonus);
  }
  OpenRookieBonus();
}

void LoginBonusExecutor::OpenRookieBonus() {
  const auto& rookie = homeShowData->rookie_bonus;
  // The notice appears only when end_time lies strictly before the server's time. At the very same
  // moment, or without a record, the chain ends silently.
  if (rookie.empty() ||
      DateTime::fromUnix(rookie.front().end_time) >= SVTime::Instance()->GetNow()) {
    return FinishLoginBonusProcess();
  }
  // Finishing is handed to the dialog as a callback, so the ended event is not raised by this
  // call.
  DialogMgr::Instance()->openOneBtnDialog(StrTable::getString(StrTable::HOME, 30, 0),
                                          StrTable::format(StrTable::HOME, 30, 1),
                                          StrTable::getString(StrTable::COMMON, 0, 2), {}, {},
                                          bind(this, &LoginBonusExecutor::FinishLoginBonusProcess));
}
