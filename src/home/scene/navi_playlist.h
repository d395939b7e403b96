#pragma once

#include "engine/prelude.h"

struct NaviTimeMessageCsvData;

// Why the navigator says something. The home scene's page data is one of these.
NAMED_ENUM(NaviBehaviourID, int32_t, Idle, FirstLogin, ReLogin, Change, EventBattle, Friend, Story,
           SubStory, Present, PresentLimit, SoundDL, Chat, TimeMessage);

struct NaviMessageMotion {
  static constexpr int32_t kRandom = -1;

  NaviBehaviourID id = NaviBehaviourID::Idle;
  // The puppet's motion group, and the index in it.
  std::string name;
  int32_t no = kRandom;
  bool force_play = true;
};

// What the navigator does of her own accord: a greeting once, and then the rest over and over, in a
// new order each time.
class NaviPlaylist {
 public:
  // For `TimeMessage`, those of the device's present time of day.
  static std::vector<NaviMessageMotion> motionsOf(NaviBehaviourID id);
  // Both ends count, and a period may cross midnight. One that ends as it starts is the whole day.
  static bool isDue(const NaviTimeMessageCsvData& row, int32_t minute_of_day);

  const std::vector<NaviMessageMotion>& entries() const { return m_navi_message_list; }
  void addNaviEvent(NaviBehaviourID id);
  bool removeNaviEvent(NaviBehaviourID id);
  // Greetings stay in front.
  void shufflePuppetMotion();
  // Gives the entry whose turn it is, and moves on. A pass ends in a new order; one ended by the
  // repeating step also asks the clock again for the time of day's messages.
  enum class STEP { First, Repeating };
  std::optional<NaviMessageMotion> next(STEP step = STEP::Repeating);

 private:
  void startNewPass(STEP step);

  std::vector<NaviMessageMotion> m_navi_message_list;
  size_t m_current_navi_behaviour_idx = 0;
};
