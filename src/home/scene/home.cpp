/*
 * Runs the home screen as a chain of callbacks in which each stage starts the next. PostStart
 * prepares the scene and loads the navigator's window motions, whose completion sends the home
 * request. The answer is stored in m_home_receive_data, which the later stages read, and leads
 * through login bonuses and quests to the menu, the friend points and the pop-ups. A first login
 * adds a navigator comment before and after the bonuses. A stage that fails to call its successor
 * would leave the menu closed.
 */
#include "home/scene/home.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "assets/file_loader.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/io/stored_settings.h"
#include "engine/widgets/native_dialog.h"
#include "home/banners/banner_cache.h"
#include "home/scene/home_navigator.h"
#include "home/windows/home_message_windows.h"
#include "models/camera/back_ground_control.h"
#include "net/proto_mgr.h"
#include "platform/options/option_window.h"
#include "platform/tracking/ad_tracking_kit.h"
#include "platform/web/web_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "shop/eventpage/event_page_mgr.h"
#include "story/explore/explore_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/windows/window_base.h"

REGISTER_COMPONENT(Home);

namespace {

constexpr int32_t kFrameRate = 30;
constexpr int32_t kGreetingTexts = 5;
constexpr int32_t kClosingTexts = 6;
constexpr double kRetrySeconds = 1;

// The depth of the card and sphere windows, before the scene's own UI.
constexpr float kInfoScenesZ = -250;

// What a refusal's own dialog does when it is closed.
enum ErrorAction { kGoToTitle = 1, kGoHome = 2 };

// The player has asked not to keep the models that were fetched on demand.
void dropUnwantedDownloads() {
  const int32_t options = gameMgr().game_option.enable_flag;
  // Either the clear request or the option bit is enough to remove the files; only when both are
  // absent is everything kept.
  if (!gameMgr().is_clear_avatar() &&
      !Global::bit_and(options, toInt(GAME_OPTION_FLAG::AVATAR_MODEL)))
    return;
  fileLoader().removeAllAppendFiles();
  StoredSettings::setInt("Option_iscacheclear", 0);
}

void openPopUps() {
  if (const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance())
    popups->OpenPopUpWindow();
}

}  // namespace

void Home::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

Routine Home::PostStart() {
  // Over the menu and the pop-ups, with their lineups.
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, kInfoScenesZ});
  placeAddScene(ui::sphrinfo::SphrInfoScene::kScene, {0, 0, kInfoScenesZ});
  // The executors are connected before the initialization below, because its callback starts the
  // request whose answer runs the login bonuses. Connected later, they could miss the start
  // events.
  connectExecutors();
  NaviWindowMotionContainer::Instance()->initialize(bind(this, &Home::requestHomeData));
  tutorial::TutorialMgr::Instance()->initialize();
  Time::set_targetFrameRate(kFrameRate);
  if (isFirstLogin()) AdTrackingKit::send("FIRST_LOGIN");
  menu::OptionWindow::OnChangeNaviIDFunc += bind(this, &Home::changeNaviID);
  dropUnwantedDownloads();
  // The background stays off while the bonuses and quests are presented; openMenu turns it on
  // again.
  set_back_ground_enabled(false);
  sceneMgr().clearStack();
  // The battle rules are set up only if no instance exists yet, and onDestroyed releases them when
  // the scene goes.
  if (!battle::BattlePluginMgr::getInstance())
    battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE, true);
  if (PvPMgr::getInstance()) PvPMgr::release();
  co_await nextFrame();
}

void Home::connectExecutors() {
  using enum NaviWindowMotionData::MotionType;
  // Builds a handler that has the navigator play the motion belonging to one kind of window. The
  // kind is captured by value, since the handler runs long after this function has returned.
  const auto accompany = [this](NaviWindowMotionData::MotionType window) {
    return bind(this, [this, window] { m_navigator->accompany(window); });
  };
  m_login_bonus_executor.OnStartBeginnerLoginBonus += accompany(BeginnerLoginBonus);
  m_login_bonus_executor.OnStartDailyLoginBonus += accompany(DailyLoginBonus);
  m_login_bonus_executor.OnStartTotalLoginBonus += accompany(TotalLoginBonus);
  m_login_bonus_executor.OnEndedLoginBonusProcessFunc +=
      bind(this, &Home::OnEndedLoginBonusProcess);
  m_quest_executor.OnStartOrderQuestProcessFunc += accompany(OrderQuest);
  m_quest_executor.OnStartClearQuestProcessFunc += accompany(ClearQuest);
}

bool Home::isFirstLogin() const {
  return sceneMgr().page_data() == toInt(NaviBehaviourID::FirstLogin);
}

void Home::requestHomeData() {
  // The handler is added before sending and removes itself when the answer comes, so each request,
  // including a repeated one, has exactly one.
  api().onHomeShow += bind(this, &Home::onHomeShowFailure);
  gameMgr().HomeShowSend(bind(this, &Home::OnHomeShowReceive));
  if (const Ref<ExploreMgr> explores = exploreMgrIfAny()) explores->set_exec_data(std::nullopt);
}

// Sees successful answers too, and then only unsubscribes. A refusal that leads to the title needs
// nothing more here, one that leads home starts a new request, and any other opens the default
// error dialog, which goes to the title.
void Home::onHomeShowFailure(const Ptr<proto::HomeShowReceiveData>&,
                             const proto::CommonReceiveData& cmndata) {
  api().onHomeShow.removeAll(this);
  if (cmndata.ok() || cmndata.res_err_action == kGoToTitle) return;
  if (cmndata.res_err_action == kGoHome) {
    startRoutine(askAgainAfterDialog());
  } else {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
}

// Going home from here changes no scene, so nothing else would ask.
Routine Home::askAgainAfterDialog() {
  // The wait comes before the first look, so at least one second passes. A window closed after 2.4
  // seconds is noticed at about the third second, and the request is then sent once.
  do {
    co_await waitSeconds(kRetrySeconds);
  } while (SceneObject::findComponent<ui::WindowBase>());
  requestHomeData();
}

void Home::OnHomeShowReceive(const Ptr<proto::HomeShowReceiveData>& data) {
  // Kept first, because the bonus, quest and friend point stages take no data of their own and
  // read it from here.
  m_home_receive_data = data;
  gameMgr().towerid = data->appear_towerid;
  // An empty list becomes null, which also clears a bonus left from an earlier visit; otherwise
  // only the first entry is used.
  gameMgr().rookie_bonus = data->rookie_bonus.empty()
                               ? nullptr
                               : makePtr<proto::RookieBonusInfo>(data->rookie_bonus.front());
  m_navigator->appear(isFirstLogin() ? NaviBehaviourID::FirstLogin : NaviBehaviourID::ReLogin,
                      data->background);
  BannerCache::Instance()->SetBannerData(*data);
  EventPageMgr::Instance()->SetHomeEventInfo(
      data->home_event.empty() ? std::nullopt : std::optional(data->home_event.front()));
  // These calls pass no data, so the game manager's fields and the banner cache are filled before
  // them.
  menu::Menu::Instance()->SetRookie();
  menu::Menu::Instance()->SetTowerID();
  menu::Menu::Instance()->SetBanner();

  isFirstLogin() ? ExecFirstLoginPreProcess() : ExecLoginBonusProcess();
}

// Opens a comment window with the pages of one text group and calls on_closed when it is closed.
// Creation is asynchronous, so the group and the callback are copied into the handler.
void Home::showNaviComment(int32_t text_group, Action on_closed) {
  const auto open = [text_group, on_closed](Ref<SceneObject> obj) {
    const auto window = obj ? obj->getComponent<ui::home::NaviCommentWindow>() : nullptr;
    // If the window could not be created, the chain moves on at once; otherwise the login would
    // stop here.
    if (!window) return on_closed();
    // The pages run up to the first that is absent or empty.
    for (int32_t page = 0; StrTable::contains(StrTable::MAIN_ID::HOME, text_group, page); ++page) {
      std::string text = StrTable::format(StrTable::MAIN_ID::HOME, text_group, page);
      if (text.empty()) break;
      window->setMsg(std::move(text));
    }
    window->OnCloseWindowDelegate += [obj] { destroy(obj); };
    window->OnCloseWindowDelegate += on_closed;
    window->open();
  };
  UIMgr::create2DAsync("Home_NaviComment", Global::ANCHOR::C, Global::LAYER::N, open, this);
}

void Home::ExecFirstLoginPreProcess() {
  showNaviComment(kGreetingTexts, bind(this, &Home::ExecLoginBonusProcess));
}

void Home::ExecLoginBonusProcess() { m_login_bonus_executor.ExecLoginBonus(m_home_receive_data); }

void Home::OnEndedLoginBonusProcess() {
  Dbg::Log("ログインボーナス処理終了");
  // The page data is asked again, so the same end event serves both paths: a first login gets its
  // closing comment before the quests, a later one goes straight to them.
  isFirstLogin() ? ExecFirstLoginPostProcess() : ExecQuestProcess();
}

void Home::ExecFirstLoginPostProcess() {
  showNaviComment(kClosingTexts, bind(this, &Home::ExecQuestProcess));
}

void Home::ExecQuestProcess() {
  // Subscribed for this run only; OnEndedQuestProcess removes the handler, so a further run would
  // not report its end twice.
  m_quest_executor.OnEndedQuestProcessFunc += bind(this, &Home::OnEndedQuestProcess);
  m_quest_executor.ExecQuest(*m_home_receive_data);
}

void Home::OnEndedQuestProcess() {
  Dbg::Log("チュートリアル処理終了");
  m_quest_executor.OnEndedQuestProcessFunc.removeAll(this);
  // While a scene transition is still running, the navigator's first words wait for its end. The
  // menu and the friend points below do not wait.
  if (sceneMgr().step_none()) {
    m_navigator->firstStartPuppetMotion();
  } else {
    sceneMgr().rendition_end_callback += bind(m_navigator, &HomeNavigator::firstStartPuppetMotion);
  }
  openMenu();
  showFriendPoints();
}

void Home::openMenu() {
  set_back_ground_enabled(true);
  menu::Menu::Instance()->OpenMenuItems(menu::ITEM::Home);
}

void Home::showFriendPoints() {
  // Without a reward the pop-ups open directly. Otherwise the first reward is shown and the
  // dialog's callback opens them, so the two do not overlap.
  if (m_home_receive_data->fp_reward.empty()) return openPopUps();
  const proto::FPRewardInfo& reward = m_home_receive_data->fp_reward.front();
  DialogMgr::Instance()->openOneBtnDialog(
      StrTable::format(StrTable::HOME, 20, 0),
      StrTable::format(StrTable::HOME, 20, 1, reward.from_user_num, reward.get_fp),
      StrTable::format(StrTable::COMMON, 0, 2), {}, bind(this, [] { openPopUps(); }));
}

bool Home::back_ground_enabled() const { return m_bg_control->enabled(); }

void Home::set_back_ground_enabled(bool enabled) { m_bg_control->set_enabled(enabled); }

void Home::QuestCheckStart() {
  menu::Menu::Instance()->CloseMenuItems();
  set_back_ground_enabled(false);
  m_navigator->stopSpeaking();
}

// Undoes QuestCheckStart: menu and background return, and the navigator plays her next entry at
// once before her interval starts afresh.
void Home::QuestCheckEnd() {
  openMenu();
  m_navigator->firstStartPuppetMotion();
}

void Home::changeNaviID() { m_navigator->change(); }

void Home::OnUpdate() {
  // Polled on each update; setCovered ignores a state that has not changed, so the repetition
  // costs nothing.
  if (m_navigator) m_navigator->setCovered(webMgr().is_open());
}

void Home::notifyBack() {
  // A repeated press replaces the earlier question instead of stacking a second one on it. The id
  // is negative until the first question has been asked.
  if (m_last_dialog_id >= 0) NativeDialog::dismiss(m_last_dialog_id);
  NativeDialog::setCaptions(StrTable::format(StrTable::COMMON, 0, 0),
                            StrTable::format(StrTable::COMMON, 0, 10),
                            StrTable::format(StrTable::COMMON, 0, 12));
  m_last_dialog_id = NativeDialog::ask(StrTable::format(StrTable::SYSTEM, 10, 1), [](bool decided) {
    if (decided) DialogMgr::onErrorDialogGotoTitle();
  });
}

void Home::onDestroyed() {
  // The executor and the battle rules are released before the base class ends the scene's own
  // life.
  m_quest_executor.Release();
  if (const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance())
    rules->release();
  TSceneBaseBehaviourSingleton<Home>::onDestroyed();
}
