#pragma once

#include "battle/commands/battle_events.h"
#include "battle/session/battle_param_mgr.h"

namespace battle {

class MemberData;

// Applies the rules' replies to the battle state and hands them to the presentation, one batch at
// a time, waiting for each to be staged. The battle modes react to the start and end of each group.
// What it applies and asks to be staged it raises on `events()`, and it waits for the last stage
// that it raised; a stage that ends after a later one began, or after the queue was cleared, ends
// no wait.
class BattleResultCmdFunctionBase : public Object {
 public:
  BattleResultCmdFunctionBase() : m_events(makePtr<BattleEvents>()) {}

  virtual bool initialize();
  virtual void release() {}
  void clear() { initialize(); }
  // One step: ends at most one group, opens at most the next and presents at most one batch.
  virtual void update();
  virtual bool isWait() const;
  virtual void execResultCmd(const ResultCmd& res_cmd);
  virtual void execResultCmdGrpStart();
  virtual void execResultCmdGrpEnd();
  virtual void execDirectionEnd() {}
  virtual void execPreComeback();
  virtual void execComeback();
  virtual BATTLE_END convBattleEndType(BATTLE_END type) const { return type; }
  // Whether a reply with a line too short for its kind is applied up to that line, and the battle
  // goes on; otherwise nothing of it is, and the battle ends.
  virtual bool keepsCommandsBeforeAShortLine() const { return false; }

  void add(const std::string& res_cmd_grp_name, const std::vector<std::string>& res_cmd_strs,
           bool is_immediate, bool is_force_wait_direction, bool is_self_only);
  void exec();
  void _exec(ResultCmdGroup* res_cmd_grp, bool is_notify, bool is_immediate);
  void execExtract(BATTLE5_RESULT_CMD extract_cmd, bool is_delete, bool is_notify);
  void execExtractGroup(const std::string& extract_cmd_grp_name, bool is_delete, bool is_notify);
  bool isDirect() const { return !m_res_cmd_grp_list.empty(); }
  bool isExistResCmd(BATTLE5_RESULT_CMD cmd) const;
  void notifyDirectionEnd();
  void notifyRoomComeback();
  static std::optional<ResultCmd> convResCmdStr2ResCmd(std::string_view res_cmd_str) {
    return ResultCmd::decode(res_cmd_str).command;
  }

  bool CanDoNextPhase() const { return canDoNextPhase; }
  void EnableCanDoNextPhase() { canDoNextPhase = true; }
  void DisableCanDoNextPhase();

  const Ptr<BattleEvents>& events() const { return m_events; }
  void setEvents(Ptr<BattleEvents> events) { m_events = std::move(events); }

  const std::deque<ResultCmdGroup>& queue() const { return m_res_cmd_grp_list; }
  bool wait_direction() const { return m_wait_direction; }
  bool wait_comeback() const { return m_wait_comeback; }
  bool ignore_wait_direction() const { return m_ignore_wait_direction; }
  const std::string& last_group_name() const { return m_last_res_cmd_grp_name; }

 protected:
  // Asks the presentation for a picture; `waits` when the queue must wait for its end.
  void direct(DIRECTION_NOTICE notice, bool waits = true);
  // Applies the battle as the room has it, in the modes that are sent it on a comeback.
  virtual void applyComeback() {}
  // Whether the open group, its commands all presented, waits before it ends.
  virtual bool holdsGroupEnd() const { return false; }
  static Ref<BattleParamMgr> params() { return BattleParamMgr::getInstance(); }
  // Tells the presentation and the HUD what a command changed.
  void raiseChanges(const ResultCmd& res_cmd);
  // The phases that every kind of battle announces alike. The turn phase's own commands are
  // applied before its notice, which the caller raises once it has applied its own.
  void applyTurnPhase();
  void startUserPhase();
  void startUserAttack();
  void endUserPhase();
  // The start and the end of the phases that every battle room announces alike; false for a
  // group of another name.
  bool startRoomGroup(const std::string& name);
  bool endRoomGroup(const std::string& name);

  std::deque<ResultCmdGroup> m_res_cmd_grp_list;
  std::string m_res_cmd_grp_name;
  std::string m_last_res_cmd_grp_name;
  bool m_wait_direction = false;
  bool m_ignore_wait_direction = false;
  bool m_wait_comeback = false;
  bool canDoNextPhase = true;

 private:
  void step();
  void refuse(const std::string& error);
  // Ends the wait for a presentation once `stage` is over, unless a later wait began or the queue
  // was cleared meanwhile.
  void awaitStage(const Stage& stage, uint32_t serial);

  Ptr<BattleEvents> m_events;
  uint32_t m_stage_serial = 0;  // of the stage waited for; advances when the queue is cleared
  bool m_is_updating = false;
  bool m_is_update_asked = false;

  bool isWalled(const ResultCmdGroup& group) const {
    return group.is_force_wait_direction && (!group.is_self_only || group.is_self);
  }
};

}  // namespace battle
