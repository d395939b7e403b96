#include "battle/presentation/battle_scriptor.h"

#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

namespace battle {
namespace {

Ref<BattleDirectionBase> presentation() {
  const auto mgr = BattleDirectionMgr::getInstance();
  return mgr ? mgr->_direction() : nullptr;
}

bool isBattle() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles && battles->_is_battle();
}

}  // namespace

BattleScriptor::RES BattleScriptor::waitFor(bool& flag) {
  if (!isBattle()) return RES::FAILURE;
  flag = true;
  return RES::SUSPENSION;
}

BattleScriptor::RES BattleScriptor::execFunctionCommand(std::string_view cmd) {
  if (cmd == "EndDropDirect") {
    const auto type = popInt();
    const auto member = popInt();
    const auto type_id = popInt();
    const auto count = popInt();
    const auto params = BattleParamMgr::getInstance();
    const auto data = params && member
                          ? params->getMemberData(static_cast<BATTLE5_MEMBER_TYPE>(*member))
                          : nullptr;
    if (!type || !type_id || !count || !data || !data->enemy) return RES::FAILURE;
    data->enemy->endDropDataDirect(static_cast<REWARD_TYPE>(*type), *type_id, *count);
    return RES::SUCCESS;
  }
  if (cmd == "WaitEntrySetup") return waitFor(m_wait_entrysetup);
  if (cmd == "WaitEntryEnd") return waitFor(m_wait_entryend);
  if (cmd == "WaitChargeSetup") return waitFor(m_wait_chargesetup);
  if (cmd == "WaitChargeEnd") return waitFor(m_wait_chargeend);
  if (cmd == "WaitBtlEnd") return waitFor(m_wait_btlend);
  if (cmd == "ClearMemory") {
    if (const Ref<BattleMgr> battles = BattleMgr::getInstance()) battles->clearMemory();
    return RES::SUCCESS;
  }
  if (cmd == "DeletBtlObj") {
    const auto member = popInt();
    const Ref<BattleModelManage> models = BattleModelManage::instance();
    if (!member || !models) return RES::FAILURE;
    models->DeleteModel(static_cast<BATTLE5_MEMBER_TYPE>(*member));
    return RES::SUCCESS;
  }
  if (cmd == "WaitAction") {
    m_wait_action = true;
    return RES::SUSPENSION;
  }
  if (cmd == "BtlCamera") {
    const auto type = popInt();
    const auto seconds = popFloat();
    if (!type || !seconds) return RES::FAILURE;
    if (const auto setter = BattleFieldSetter::instance()) {
      setter->SettingCamera(static_cast<CAMERA_TYPE>(*type), *seconds);
    }
    return RES::SUCCESS;
  }
  return Scriptor::execFunctionCommand(cmd);
}

bool BattleScriptor::isBattleEndWaited() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battles || !battles->_is_battle()) return true;
  if (!battles->isGameEnd() && !battles->isGameNextStart()) return false;
  const bool is_last = battles->_nextbattle_idx() >= battles->_battle_max();
  setValue(DIRECT_IS_GAMEEND_VALUE_NAME, makePtr<ScriptorVariableInt>(is_last ? 1 : 0));
  return true;
}

bool BattleScriptor::isWait() {
  if (Scriptor::isWait()) return true;
  const Ref<BattleDirectionBase> direction = presentation();
  const bool running = isBattle() && direction;
  const auto settle = [&](bool& flag, bool done) {
    if (flag && done) flag = false;
  };
  settle(m_wait_entrysetup, running && direction->isEntrySetup());
  settle(m_wait_entryend, running && direction->isEntryEnd());
  settle(m_wait_chargesetup, running && direction->isChargeSetup());
  settle(m_wait_chargeend, running && direction->isChargeEnd());
  if (m_wait_btlend && isBattleEndWaited()) m_wait_btlend = false;
  settle(m_wait_action, !direction || !direction->isAction());
  return m_wait_entrysetup || m_wait_entryend || m_wait_chargesetup || m_wait_chargeend ||
         m_wait_btlend || m_wait_action;
}

BattleScriptor::Variable BattleScriptor::getProgramValue(std::string_view val_name) {
  if (val_name != "BattleMode") return Scriptor::getProgramValue(val_name);
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battles) return {};
  return makePtr<ScriptorVariableString>(std::string(enumName(battles->_battle_mode())));
}

}  // namespace battle
