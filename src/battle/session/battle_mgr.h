#pragma once

#include "battle/session/battle_function_base.h"
#include "battle/setup/battle_setup.h"
#include "shared/singleton/singleton.h"

class MoviePlayer_forMovieKit;
struct CpkFileCsvData;

namespace battle {

struct PvPBattleLog;

// An empty component whose object holds the 3D field while a battle runs.
class BattleMgrWork : public Component {
  COMPONENT(BattleMgrWork, Component);
};

// The owner of one battle session: it makes the flow of the battle's mode and answers for it.
// Without a flow every question has its default and every forwarding does nothing.
class BattleMgr : public TSingleton<BattleMgr> {
 public:
  BattleMgr();
  ~BattleMgr() override;

  // False for an unknown mode, or when the flow cannot start; the flow stays all the same.
  bool initialize(BATTLE5_MODE mode, bool is_2d);
  // Also ends this instance.
  void release();
  void update(float elapsed_time, float real_elapsed_time);
  void battleStart();
  void notifyPreLoadEnd();
  void battleEnd();
  bool isNextBattle() const { return m_function && m_function->isNextBattle(); }
  bool isGameEnd() const { return m_function && m_function->isGameEnd(); }
  bool isGameNextStart() const { return m_function && m_function->isGameNextStart(); }
  void retire();
  void skipPvP() { retire(); }
  // Ends the battle as a failed one when a reply of the rules cannot be read: the player is told,
  // nothing is reported or granted, and the scene that started the battle comes back.
  void abandon();

  // A sphere's movie plays once a session; the callback hears whether it played. Nothing when it
  // does not play.
  Ptr<MoviePlayer_forMovieKit> playMovie(const std::string& cpk_name,
                                         Callback<void(bool)> end_callback);
  void skipMovie();
  void onClickMovie();
  void onNotPlayedMovie() { onClickMovie(); }
  bool isMoviePlayed(const Ptr<const CpkFileCsvData>& row) const;
  void addMoviePlayedList(const Ptr<const CpkFileCsvData>& row);

  // Only while speed changes are allowed.
  void applyGameSpeed(float speed);
  void applyGameSpeed();
  void clearMemory();

  // The object of the work service, made on first use.
  static Ref<SceneObject> workObject();
  static void deleteWork();

  Ptr<BattleFunctionBase> function() const { return m_function; }
  // What the session was set up to be; the flow reads it instead of asking the managers that
  // started the battle.
  const BattleSetup& setup() const { return m_setup; }
  BATTLE5_MODE _battle_mode() const;
  CONTINUE_MODE _continue_mode() const;
  bool _is_2d() const { return !m_function || m_function->_is_2d(); }
  bool _is_tutorial() const { return !m_function || m_function->_is_tutorial(); }
  bool _is_battle() const { return m_function && m_function->_is_battle(); }
  bool _is_boss() const { return m_function && m_function->_is_boss(); }
  void set_is_boss(bool is_boss);
  int32_t _battle_idx() const { return counter(&BattleFunctionBase::_battle_idx); }
  int32_t _nextbattle_idx() const { return counter(&BattleFunctionBase::_nextbattle_idx); }
  int32_t _battle_max() const { return counter(&BattleFunctionBase::_battle_max); }
  int32_t _progress() const { return counter(&BattleFunctionBase::_progress); }
  int32_t _progress_max() const { return counter(&BattleFunctionBase::_progress_max); }
  int32_t _battle_count() const { return counter(&BattleFunctionBase::_battle_count); }
  NEXTBATTLE_TYPE _nextbattle_type() const;
  void set_nextbattle_type(NEXTBATTLE_TYPE type);
  int32_t _comeback_battle_idx() const {
    return m_function ? m_function->_comeback_battle_idx : -1;
  }
  int32_t _comeback_progress() const { return m_function ? m_function->_comeback_progress : -1; }
  void set_comeback_battle_idx(int32_t idx);
  void set_comeback_progress(int32_t progress);
  DRAVEL_OPERATE_MODE _dravel_operate_mode() const;
  void set_dravel_operate_mode(DRAVEL_OPERATE_MODE mode);
  BATTLE_SPEED_MODE _battle_speed_mode() const;
  void set_battle_speed_mode(BATTLE_SPEED_MODE mode);
  bool _is_can_change_gamespeed() const { return m_is_can_change_gamespeed; }
  void set_is_can_change_gamespeed(bool can) { m_is_can_change_gamespeed = can; }
  bool _is_movie_skip() const { return m_is_movie_skip; }
  void set_is_movie_skip(bool skip) { m_is_movie_skip = skip; }

 private:
  int32_t counter(int32_t (BattleFunctionBase::*get)() const) const {
    return m_function ? ((*m_function).*get)() : -1;
  }

  void bindPvPBattle();

  Ptr<BattleFunctionBase> m_function;
  BattleSetup m_setup;
  Ptr<const PvPBattleLog> m_pvp_log;
  bool m_is_can_change_gamespeed = false;
  Ptr<MoviePlayer_forMovieKit> m_movie;
  std::vector<std::string> m_movie_played_list;
  bool m_is_movie_skip = false;
  bool m_is_abandoned = false;
};

}  // namespace battle
