#pragma once

#include "battle/commands/battle_result_cmd_function_base.h"
#include "shared/singleton/singleton.h"

namespace battle {

// The front of the result commands for the running battle: it holds the function object of the
// battle's mode and passes everything to it. Without one it does nothing.
class BattleResultCmdMgr : public TSingleton<BattleResultCmdMgr> {
 public:
  // While it lives, the rules' replies come here.
  BattleResultCmdMgr();
  ~BattleResultCmdMgr() override;

  // False, and no function object, for a mode that has none.
  bool initialize(BATTLE5_MODE battle_mode, bool is_2d);
  void release();
  void clear();
  void update();
  void add(const std::string& res_cmd_grp_name, const std::vector<std::string>& res_cmd_strs,
           bool is_immediate, bool is_force_wait_direction, bool is_self_only);
  // The same with the text not yet cut into lines.
  void onRecvAdd(const std::string& res_cmd_grp_name, std::string_view csvdata, bool is_immediate,
                 bool is_force_wait_direciton, bool is_self_only);
  bool isDirect() const { return m_function && m_function->isDirect(); }
  void notifyDirectionEnd();
  void notifyRoomComeback();
  void execPreComeback();
  void execComeback();

  const std::shared_ptr<BattleResultCmdFunctionBase>& function() const { return m_function; }
  // What the presentation and the HUD subscribe to; the same for every function object.
  BattleEvents& events() const { return *m_events; }

 private:
  std::shared_ptr<BattleResultCmdFunctionBase> m_function;
  Ptr<BattleEvents> m_events = makePtr<BattleEvents>();
};

}  // namespace battle
