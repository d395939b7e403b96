/*
 * Connects the rules to the interpreter of the running battle's mode: the constructor puts
 * handlers into BattleHost's callback slots, and the groups that arrive there go through add() to
 * the function object that initialize() chose for the mode. The events belong to the manager
 * rather than to the function object, so subscribers stay joined across a change of mode. Calls
 * that may end the battle hold the function object in a local pointer while it runs.
 */
#include "battle/commands/battle_result_cmd_mgr.h"

#include "battle/commands/battle_result_cmd_pvp_function.h"
#include "battle/commands/battle_result_cmd_solo_function.h"
#include "battle/commands/battle_result_cmd_team_function.h"
#include "rules/battle_plugin.h"

namespace battle {

using Mode = BATTLE5_MODE;

BattleResultCmdMgr::BattleResultCmdMgr() {
  BattleHost::add_result_group = bind(this, [this](const ResultGroup& group) {
    add(group.name, group.lines, group.immediate, group.force_wait_direction, group.self_only);
    // A queued group without need_update waits for the next update() from elsewhere.
    if (group.need_update) update();
  });
  BattleHost::web_wait_changed =
      bind(this, [this](bool is_waiting) { m_events->web_wait_changed(is_waiting); });
}

BattleResultCmdMgr::~BattleResultCmdMgr() {
  // The slots are static and outlive the manager, so they are emptied here.
  BattleHost::add_result_group = {};
  BattleHost::web_wait_changed = {};
}

bool BattleResultCmdMgr::initialize(BATTLE5_MODE battle_mode, bool /*is_2d*/) {
  if (m_function) m_function->release();
  // The old function object goes even if the new mode has none; add() and update() then do
  // nothing.
  m_function = nullptr;
  switch (battle_mode) {
    case Mode::EXPLORE:
    case Mode::STORY:
    case Mode::ALCHEMIST:
    case Mode::STORY_ALCHEMIST: m_function = std::make_shared<BattleResultCmdSoloFunction>(); break;
    case Mode::TEAMBATTLE: m_function = std::make_shared<BattleResultCmdTeamFunction>(); break;
    case Mode::PVP: m_function = std::make_shared<BattleResultCmdPvPFunction>(); break;
    case Mode::PVP_ONLINE: m_function = std::make_shared<BattleResultCmdPvPOnlineFunction>(); break;
    case Mode::TEAMRACE: m_function = std::make_shared<BattleResultCmdTeamRaceFunction>(); break;
    default: return false;
  }
  // Takes the place of the events that the function object made in its constructor, before
  // initialize() or a reply can raise some.
  m_function->setEvents(m_events);
  return m_function->initialize();
}

void BattleResultCmdMgr::release() {
  if (m_function) m_function->release();
  m_function = nullptr;
  delete_();
}

void BattleResultCmdMgr::clear() {
  if (m_function) m_function->clear();
}

void BattleResultCmdMgr::update() {
  // The step may release this manager; the function object lives until it returns.
  if (const auto function = m_function) function->update();
}

void BattleResultCmdMgr::add(const std::string& res_cmd_grp_name,
                             const std::vector<std::string>& res_cmd_strs, bool is_immediate,
                             bool is_force_wait_direction, bool is_self_only) {
  // A reply that cannot be read abandons the battle from within this call, which may release the
  // manager.
  if (const auto function = m_function) {
    function->add(res_cmd_grp_name, res_cmd_strs, is_immediate, is_force_wait_direction,
                  is_self_only);
  }
}

void BattleResultCmdMgr::onRecvAdd(const std::string& res_cmd_grp_name, std::string_view csvdata,
                                   bool is_immediate, bool is_force_wait_direciton,
                                   bool is_self_only) {
  add(res_cmd_grp_name, BattlePlugin::ConvertString2ResultList(csvdata), is_immediate,
      is_force_wait_direciton, is_self_only);
}

void BattleResultCmdMgr::notifyDirectionEnd() {
  if (const auto function = m_function) function->notifyDirectionEnd();
}

void BattleResultCmdMgr::notifyRoomComeback() {
  if (m_function) m_function->notifyRoomComeback();
}

void BattleResultCmdMgr::execPreComeback() {
  if (m_function) m_function->execPreComeback();
}

void BattleResultCmdMgr::execComeback() {
  if (const auto function = m_function) function->execComeback();
}

}  // namespace battle
