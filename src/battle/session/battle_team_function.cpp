#include "battle/session/battle_team_function.h"

#include "raid/manager/team_bt_mgr.h"
#include "raid/race/gimmick_skill_container.h"
#include "raid/race/team_race_mgr.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "models/motion/model_control_base.h"

namespace battle {

bool BattleTeamFunction::initialize(BATTLE5_MODE mode, bool is_2d) {
  if (!BattleFunctionBase::initialize(mode, is_2d)) return false;
  // TODO(BattlesvMgr): the room member with the user's id is the self and player member; the
  // battle max is the multi start data's `battle_num`.
  BattleParamMgr::Instance()->setupUserMemberdata();
  calcProgressCount();
  return true;
}

void BattleTeamFunction::updateContinueMode() {
  BattleFunctionBase::updateContinueMode();
  if (m_continue_mode != CONTINUE_MODE::COIN) return;
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
      teams && teams->mp_rookie_continue_remain > 0) {
    m_continue_mode = CONTINUE_MODE::ROOKIE;
  }
}

// TODO(BattlesvMgr): and the room reports `mp_gameend`.
bool BattleTeamFunction::isGameEnd() const { return false; }

// TODO(BattlesvMgr): and the room reports `mp_gamenextstart_sv`.
bool BattleTeamFunction::isGameNextStart() const { return false; }

void BattleTeamFunction::cbBattleSetup() {
  createBattleObject(bind(this, &BattleTeamFunction::onObjectsBuilt));
}

void BattleTeamFunction::onObjectsBuilt() {
  m_is_battle_setup_end = true;
  _battleStart();
}

void BattleTeamFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyOpenSynchroWait();
  BattleFunctionBase::_battleStart();
  // TODO(BattlesvMgr): the client's next-start flag after the first battle, and
  // SendGameStartSetupFinish.
}

void BattleTeamFunction::cbRoomComeback() {
  if (const auto results = BattleResultCmdMgr::getInstance()) results->execPreComeback();
  createBattleObject(bind(this, [this] {
    m_is_battle = m_is_battle_setup_end = true;
    // TODO(BattlesvMgr): clear the client's and the server's next-start flags.
    if (const auto direction = BattleDirectionMgr::getInstance()) {
      direction->notifyPreExecComeback();
    }
    if (const auto results = BattleResultCmdMgr::getInstance()) results->execComeback();
    // Its comeback event starts the hand, commander and enemy panels again.
    if (!m_is_2d) standModelsAsTheyAre();
    BattleFunctionBase::cbRoomComeback();
  }));
}

// The living stand again and the fallen enemies lie down; fallen commanders are left as they are.
void BattleTeamFunction::standModelsAsTheyAre() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!params || !models) return;
  for (int32_t type = toInt(BATTLE5_MEMBER_TYPE::USER1); type <= toInt(BATTLE5_MEMBER_TYPE::ENEMY4);
       ++type) {
    const auto member_type = static_cast<BATTLE5_MEMBER_TYPE>(type);
    const Ptr<MemberData> member = params->getMemberData(member_type);
    const auto* model = models->GetModelInfo(member_type);
    if (!member || !model || !model->control()) continue;
    if (!member->isDead()) {
      model->control()->notifyRevive();
    } else if (BattleDefs::isEnemyMember(member_type)) {
      model->control()->notifyDown(true);
      const Ref<ui::battle::EnemySet> enemies = ui::battle::EnemySet::getInstance();
      if (const auto enemy = enemies ? enemies->getEnemyForMemberType(member_type) : nullptr) {
        enemy->directDeath();
      }
    }
  }
}

void BattleTeamRaceFunction::release() {
  if (const auto gimmicks = GimmickSkillContainer::getInstance()) gimmicks->release();
  BattleTeamFunction::release();
}

void BattleTeamRaceFunction::battleEnd() {
  BattleFunctionBase::battleEnd();
  // TODO(BattlesvMgr): the battle runs on while `mp_wait_teamrace_btl_end`.
}

// The race's gimmicks and their icons come first; a race without them is fought all the same.
void BattleTeamRaceFunction::cbBattleSetup() {
  const Action build =
      bind(this, [this] { createBattleObject(bind(this, [this] { _battleStart(); })); });
  GimmickSkillContainer::Instance()->initialize(bind(this, [build](bool loaded) {
    const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
    if (!loaded || !race) return build();
    race->loadGimmickIcon([build](bool) { build(); });
  }));
}

void BattleTeamRaceFunction::_battleStart() {
  m_is_battle_setup_end = true;
  if (!m_is_preload_end) return;
  m_is_battle = true;
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyOpenSynchroWait();
  // TODO(BattlesvMgr): the client's next-start flag after the first battle, and
  // SendGameStartSetupFinish.
}

}  // namespace battle
