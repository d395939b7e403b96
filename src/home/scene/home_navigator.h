#pragma once

#include "home/scene/navi_playlist.h"
#include "net/api/core/home.h"
#include "net/api/records/envelope.h"
#include "shared/masterdata/navi_tables.h"

class LAppModel;

// Directs the navigator on the home screen: loads her and her background, and has her speak up
// every so often.
class HomeNavigator : public OZMComponent {
 public:
  static constexpr std::string_view BACKGROUND_PATH_FORMAT = "02_Map_Assets/Home/Home_{0:d5}/";
  static constexpr std::string_view BACKGROUND_NAME_FORMAT = "hm_{0:d5}";
  static constexpr int32_t BACKGROUND_DEFAULT_ID = 1000;

  // Shows the user's navigator, who will begin with that greeting. `background` is for one who has
  // none of her own.
  void appear(NaviBehaviourID greeting, int32_t background);
  // The user's record names another navigator now.
  void change();

  // Plays the next entry now, and the others at their interval.
  void firstStartPuppetMotion();
  void stopSpeaking();
  // The motion with which she presents a window, if she has one.
  void accompany(NaviWindowMotionData::MotionType window);
  // While a web page covers the screen she neither moves nor speaks.
  void setCovered(bool is_covered);

  void onDestroyed() override;

 private:
  void OnInitializedNavi(bool success);
  void OnInitializedNaviChange(bool success);
  Routine NaviChangeWait();
  void fallBackToFirstNavigator();
  void onNaviChangeCallback(const proto::CommonReceiveData& cmndata);
  void SetupNaviBehaviourList(const proto::HomeNotificationInfo& notification);
  void speakAtIntervals();
  void loopPuppetMotion();
  void startBehaviourMotion(NaviPlaylist::STEP step);
  void showBackground();
  void createBackground(int32_t id);
  void OnLoadBackgroundObj(int32_t id, Ref<SceneObject> obj);

  float m_auto_speak_interval = 15;
  Ref<LAppModel> m_puppet_model;
  NaviPlaylist m_playlist;
  int32_t m_server_bg_id = 0;
  // The one asked for last, whether or not it could be loaded.
  int32_t m_current_bg_id = 0;
  Ref<SceneObject> m_bg_obj;
  COMPONENT(HomeNavigator, OZMComponent, BIND(m_puppet_model, m_auto_speak_interval));
};
