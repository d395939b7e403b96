/*
 * Loads the navigator's model and background and plays the motions that a playlist hands out.
 * Loading is asynchronous: appear or change starts it, and its callback fills and shuffles the
 * playlist, since notices depend on what the loaded model can play. Speech then starts with
 * firstStartPuppetMotion and goes on by a named repeating call, which stopSpeaking cancels. The
 * user's record decides who is shown, so it must be up to date before either entry point is
 * called.
 */
#include "home/scene/home_navigator.h"

#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "models/puppet/lapp_model.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/scene_object_mgr.h"

REGISTER_COMPONENT(HomeNavigator);

namespace {

constexpr std::string_view kSpeakCall = "loopPuppetMotion";
constexpr int32_t kNormalPriority = 2;
constexpr int8_t kFirstNavigator = 0;

// Read afresh on each call, so a change to the record takes effect at once. The record must exist
// by then.
int32_t chosenNavigator() { return gameMgr().user_info()->navi_type; }

SoundMgr& soundMgr() { return *ServiceLocator<SoundMgr>::Instance(); }

}  // namespace

void HomeNavigator::appear(NaviBehaviourID greeting, int32_t background) {
  // Both values are stored before loading starts, because its callback shuffles the playlist and
  // may need the server's background.
  m_server_bg_id = background;
  m_playlist.addNaviEvent(greeting);
  m_puppet_model->Initialize(chosenNavigator(), bind(this, &HomeNavigator::OnInitializedNavi));
}

void HomeNavigator::change() {
  // The puppet would not report back, and so she would fall silent.
  if (chosenNavigator() == m_puppet_model->_navi_id()) return;
  stopSpeaking();
  // A fresh playlist drops the former navigator's entries and also returns the position to the
  // start.
  m_playlist = {};
  m_puppet_model->Initialize(chosenNavigator(),
                             bind(this, &HomeNavigator::OnInitializedNaviChange));
}

void HomeNavigator::OnInitializedNavi(bool success) {
  if (const auto& notification = gameMgr().notification_info())
    SetupNaviBehaviourList(*notification);
  m_playlist.addNaviEvent(NaviBehaviourID::Chat);
  m_playlist.addNaviEvent(NaviBehaviourID::TimeMessage);
  m_playlist.shufflePuppetMotion();
  // The fallback comes before the background, because it changes the navigator in the record from
  // which showBackground reads.
  if (!success) fallBackToFirstNavigator();
  showBackground();
}

void HomeNavigator::OnInitializedNaviChange(bool success) {
  // The greeting is added before the common setup, whose shuffle then puts it in front of the
  // notices and chat.
  m_playlist.addNaviEvent(NaviBehaviourID::Change);
  OnInitializedNavi(success);
  startRoutine(NaviChangeWait());
}

// Her greeting needs her voices.
Routine HomeNavigator::NaviChangeWait() {
  co_await nextFrame();
  co_await until([] { return soundMgr().isStandBy(); });
  firstStartPuppetMotion();
}

void HomeNavigator::fallBackToFirstNavigator() {
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::SYSTEM, 10, 3),
                                                ERROR_DIALOG_CB::CLOSE);
  // The record is changed without waiting for the server, so the background that follows is
  // already the first navigator's. The server is told afterwards, and a refusal only opens a
  // dialog.
  gameMgr().user_info()->navi_type = kFirstNavigator;
  gameMgr().onNaviSelectReceiveCallback += bind(this, &HomeNavigator::onNaviChangeCallback);
  gameMgr().NaviSelectSend(kFirstNavigator);
}

void HomeNavigator::onNaviChangeCallback(const proto::CommonReceiveData& cmndata) {
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  } else {
    gameMgr().user_info()->navi_type = kFirstNavigator;
  }
}

void HomeNavigator::SetupNaviBehaviourList(const proto::HomeNotificationInfo& notification) {
  using enum NaviBehaviourID;
  using enum FEATURE_TYPE;
  const auto has = [&](FEATURE_TYPE feature) {
    return HomeNotificationInfoEx::IsUnlockFeature(notification, feature);
  };
  // A notice is due only if there is something to tell and its feature is unlocked: three presents
  // count for nothing while HOME_PRESENT is locked. The sound notice depends on the download mode
  // alone.
  const std::pair<NaviBehaviourID, bool> notices[] = {
      {EventBattle,
       (notification.is_boss_solo || notification.is_boss_multi) && has(TEAMBATTLE_EVENT)},
      {Friend, notification.friend_request_num && has(FRIEND_FRIEND)},
      {Story, notification.is_story_main && has(STORY_MAIN)},
      {SubStory, (notification.is_story_sub || notification.is_story_event) && has(STORY_SUB)},
      {Present, notification.present_num && has(HOME_PRESENT)},
      {PresentLimit, notification.is_present_limit && has(HOME_PRESENT)},
      {SoundDL, soundMgr().download_mode() == SoundMgr::DOWNLOAD_SOUND_MODE::EASY},
  };
  for (const auto& [id, is_due] : notices) {
    // Taking the front needs at least one motion for the id. The ids listed above have fixed rows;
    // TimeMessage must not be added here, as its list can be empty.
    const NaviMessageMotion motion = NaviPlaylist::motionsOf(id).front();
    if (is_due && m_puppet_model->isPlayableMotion(motion.name, motion.no))
      m_playlist.addNaviEvent(id);
  }
}

void HomeNavigator::firstStartPuppetMotion() {
  startBehaviourMotion(NaviPlaylist::STEP::First);
  speakAtIntervals();
}

void HomeNavigator::speakAtIntervals() {
  // Cancelling first leaves a single timer however often this is called. With the default
  // interval, the next entries come 15 and 30 seconds from now.
  stopSpeaking();
  callRepeating(m_auto_speak_interval, m_auto_speak_interval,
                bind(this, &HomeNavigator::loopPuppetMotion), kSpeakCall);
}

void HomeNavigator::stopSpeaking() { cancelCall(kSpeakCall); }

void HomeNavigator::loopPuppetMotion() { startBehaviourMotion(NaviPlaylist::STEP::Repeating); }

void HomeNavigator::startBehaviourMotion(NaviPlaylist::STEP step) {
  const std::optional<NaviMessageMotion> motion = m_playlist.next(step);
  if (!motion) return;
  const int32_t priority =
      motion->force_play ? m_puppet_model->getForcePlayPriority() : kNormalPriority;
  // A negative index asks for a random motion of the group. Idle is such an entry and is also not
  // forced, so it runs at normal priority.
  if (motion->no < 0) {
    m_puppet_model->startRandomMotion(motion->name, priority);
  } else {
    m_puppet_model->startMotion(motion->name, motion->no, priority);
  }
}

void HomeNavigator::accompany(NaviWindowMotionData::MotionType window) {
  const auto row =
      NaviWindowMotionContainer::Instance()->getNaviWindowMotionData(chosenNavigator());
  if (!row) return;
  const NaviWindowMotionData::MotionInfo& motion = row->GetMotionInfo(window);
  m_puppet_model->startMotionOnly(motion.motion_group, motion.motion_idx,
                                  m_puppet_model->getForcePlayPriority());
}

void HomeNavigator::setCovered(bool is_covered) {
  // Without this test, a call on each frame would restart the interval over and over, and she
  // would never reach her next entry.
  if (is_covered == m_puppet_model->isStop()) return;
  if (is_covered) {
    m_puppet_model->stop();
    stopSpeaking();
  } else {
    m_puppet_model->play();
    speakAtIntervals();
  }
}

void HomeNavigator::showBackground() {
  const auto row = NaviDataContainer::Instance()->getNaviCsvData(chosenNavigator());
  // Her own background wins unless it is missing or 0: with 0 in her row and 1200 from the server,
  // 1200 is used.
  const int32_t id = row && row->background_id != 0 ? row->background_id : m_server_bg_id;
  // The exchange stores the new id and compares the old one, so asking for the same background
  // again loads nothing.
  if (std::exchange(m_current_bg_id, id) != id) createBackground(id);
}

void HomeNavigator::createBackground(int32_t id) {
  // Id 1000 gives the name "hm_01000" in the folder "02_Map_Assets/Home/Home_01000/".
  const std::string name = formatText(BACKGROUND_NAME_FORMAT, id);
  SceneObjectMgr::create3DAsync(
      name, formatText(BACKGROUND_PATH_FORMAT, id) + name, Ref<SceneObject>(),
      bind(this, [this, id](Ref<SceneObject> obj) { OnLoadBackgroundObj(id, obj); }), this);
}

void HomeNavigator::OnLoadBackgroundObj(int32_t id, Ref<SceneObject> obj) {
  // The old background stays until the load has ended, and then goes even if the new one failed.
  // The default is tried next; the id test keeps a failing default from asking for itself
  // endlessly.
  destroy(std::exchange(m_bg_obj, obj));
  if (!obj && id != BACKGROUND_DEFAULT_ID) createBackground(BACKGROUND_DEFAULT_ID);
}

void HomeNavigator::onDestroyed() {
  if (m_puppet_model) m_puppet_model->Release();
  destroy(m_bg_obj);
  OZMComponent::onDestroyed();
}
