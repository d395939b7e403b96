#pragma once

#include "rules/battle_enums.h"
#include "rules/rules_enums.h"
#include "rules/tables/ai_enums.h"

namespace battle {

class BattleFieldSetter;
class MemberData;

NAMED_ENUM(TEAMBATTLE_MINISTORY, int32_t, BATTLE_START, BATTLE_END);

// Carries one battle session from the making of its managers to the end of its last battle. A
// session may hold a stage of battles; one whose enemy is `AWAKE` is the boss's awakened form,
// fought only after a battle that ended by awakening. Each battle starts once both the scene's
// loading and its own set-up have ended, in either order.
struct BattleSetup;

class BattleFunctionBase : public Object {
 public:
  // The set-up of the running session; an empty one outside it.
  static const BattleSetup& setup();
  // The costume of each commander type's burst form.
  static constexpr std::array<int32_t, 5> m_burst_dravel_id{0, 24, 25, 26, 27};

  BattleFunctionBase() = default;
  virtual ~BattleFunctionBase() = default;

  virtual DRAVEL_OPERATE_MODE _dravel_operate_mode() const { return m_dravel_operate_mode; }
  virtual void set_dravel_operate_mode(DRAVEL_OPERATE_MODE mode) { m_dravel_operate_mode = mode; }
  virtual bool initialize(BATTLE5_MODE mode, bool is_2d);
  virtual void release();
  virtual void battleStart();
  virtual void battleEnd();
  virtual void updateContinueMode();
  virtual void setFirstInputCmd(const std::string&) {}
  virtual void setReport(const std::string&, int32_t) {}
  virtual void updateReport() {}
  virtual std::optional<std::vector<std::string>> getInputCmds() const { return std::nullopt; }
  virtual std::optional<std::vector<int32_t>> getEnemyDeadBits() const { return std::nullopt; }
  virtual bool isNextBattle() const { return m_battle_idx >= 0 && m_battle_idx < m_battle_max; }
  virtual bool isGameEnd() const { return true; }
  virtual bool isGameNextStart() const { return isGameEnd(); }

  void update(float elapsed_time, float real_elapsed_time);
  void notifyPreLoadEnd();
  void calcNextBattleIndex();
  void calcProgress();
  void calcProgressCount();
  void setNextBattleIndex(int32_t idx) { m_nextbattle_idx = idx; }
  void setProgress(int32_t progress) { m_progress = progress; }
  void createBattleObject(Action end_callback);
  void comeback(int32_t battle_idx, int32_t progress, Action end_callback);

  void addSoundListMember(std::vector<std::string>& list) const;
  static void addSoundListCard(std::vector<std::string>& list);
  static void addSoundListChat(std::vector<std::string>& list);
  static void addSoundList(std::vector<std::string>& list, const MemberData& member_data);

  int32_t getMapID() const;
  int32_t getEnemyPartyID() const { return getEnemyPartyID(m_battle_idx); }
  int32_t getEnemyPartyID(int32_t battle_idx) const;
  ENEMY_TYPE getEnemyType() const { return getEnemyType(m_battle_idx); }
  ENEMY_TYPE getEnemyType(int32_t battle_idx) const;
  std::string getEventScriptName(TEAMBATTLE_MINISTORY ministory) const {
    return getEventScriptName(m_battle_idx, ministory);
  }
  std::string getEventScriptName(int32_t battle_idx, TEAMBATTLE_MINISTORY ministory) const;
  int32_t getEventTalkID(TEAMBATTLE_MINISTORY ministory) const {
    return getEventTalkID(m_battle_idx, ministory);
  }
  int32_t getEventTalkID(int32_t battle_idx, TEAMBATTLE_MINISTORY ministory) const;

  BATTLE5_MODE _battle_mode() const { return m_battle_mode; }
  CONTINUE_MODE _continue_mode() const { return m_continue_mode; }
  bool _is_2d() const { return m_is_2d; }
  bool _is_tutorial() const { return m_is_tutorial; }
  bool _is_battle() const { return m_is_battle; }
  bool _is_boss() const { return m_is_boss; }
  void set_is_boss(bool is_boss) { m_is_boss = is_boss; }
  int32_t _battle_idx() const { return m_battle_idx; }
  int32_t _nextbattle_idx() const { return m_nextbattle_idx; }
  int32_t _battle_max() const { return m_battle_max; }
  int32_t _progress() const { return m_progress; }
  int32_t _progress_max() const { return m_progress_max; }
  int32_t _battle_count() const { return m_battle_count; }
  NEXTBATTLE_TYPE _nextbattle_type() const { return m_nextbattle_type; }
  void set_nextbattle_type(NEXTBATTLE_TYPE type) { m_nextbattle_type = type; }
  BATTLE_SPEED_MODE _battle_speed_mode() const { return m_battle_speed_mode; }
  void set_battle_speed_mode(BATTLE_SPEED_MODE mode) { m_battle_speed_mode = mode; }

  // Set by the rules bridge and the room sessions, read by the presentation.
  int32_t _comeback_battle_idx = 0;
  int32_t _comeback_progress = 0;

 protected:
  virtual void cbBattleSetup() {}
  virtual void cbRoomComeback();
  virtual bool createMgrInstance();
  virtual void _battleStart();
  virtual void _comeback(int32_t battle_idx, int32_t progress, Action end_callback);

  void bindSoundList(std::vector<std::string>& list, Action on_bound);
  static void unbindSoundList(std::vector<std::string>& list);
  void create2DObject(Action end_callback);
  static void showPanelCostume(BATTLE5_MEMBER_TYPE member_type);
  static void showPanelCostumes();
  void create3DObject(Action end_callback);
  // The placement, then the map, the enemy and the commanders side by side.
  static Routine build3DObjects(Ref<BattleFieldSetter> setter, std::string placement,
                                bool is_alchemist, int32_t map_id, Action end_callback);

  BATTLE5_MODE m_battle_mode = BATTLE5_MODE::EXPLORE;
  CONTINUE_MODE m_continue_mode = CONTINUE_MODE::NONE;
  bool m_is_2d = true;
  bool m_is_tutorial = false;
  bool m_is_battle = false;
  bool m_is_boss = false;
  int32_t m_battle_idx = -1;
  int32_t m_nextbattle_idx = -1;
  int32_t m_battle_max = -1;
  int32_t m_progress = -1;
  int32_t m_progress_max = -1;
  int32_t m_battle_count = -1;
  std::vector<std::string> m_sound_bind_list;
  std::vector<std::string> m_always_sound_bind_list;
  bool m_is_preload_end = false;
  bool m_is_battle_setup_end = false;
  NEXTBATTLE_TYPE m_nextbattle_type = NEXTBATTLE_TYPE::NONE;
  DRAVEL_OPERATE_MODE m_dravel_operate_mode = DRAVEL_OPERATE_MODE::ALL_MANUAL;
  BATTLE_SPEED_MODE m_battle_speed_mode = BATTLE_SPEED_MODE::SPEED_DEFAULT;
  Action m_comeback_e_cb;
};

}  // namespace battle
