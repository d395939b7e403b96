#include "battle/session/battle_team_function.h"

#include "app/session/game_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/race/gimmick_skill_container.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "models/motion/model_control_base.h"
#include "shared/global/global.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace battle {

using Member = BATTLE5_MEMBER_TYPE;

bool BattleTeamFunction::initialize(BATTLE5_MODE mode, bool is_2d) {
  if (!BattleFunctionBase::initialize(mode, is_2d)) return false;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  if (rooms && user) {
    for (int32_t type = toInt(Member::USER1); type <= toInt(Member::USER4); ++type) {
      const auto member_type = static_cast<Member>(type);
      const auto& member = getRoomMemberInfo(member_type);
      if (!member || member->userid != user->userid) continue;
      BattleDefs::setSelfMemberType(member_type);
      BattleDefs::setPlayerMemberType(member_type);
      break;
    }
  }
  BattleParamMgr::Instance()->setupUserMemberdata();
  if (rooms && rooms->mp_multi_start_data.battle_num > 0) {
    m_battle_max = std::min<int32_t>(rooms->mp_multi_start_data.battle_num,
                                     std::ssize(rooms->mp_multi_start_data.enemy_partyid));
  }
  calcProgressCount();
  return true;
}

const std::optional<room::RoomMemberInfo>& BattleTeamFunction::getRoomMemberInfo(
    Member member_type) const {
  static const std::optional<room::RoomMemberInfo> none;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  return rooms ? rooms->GetRoomMemberInfo(member_type) : none;
}

void BattleTeamFunction::updateContinueMode() {
  BattleFunctionBase::updateContinueMode();
  if (m_continue_mode != CONTINUE_MODE::COIN) return;
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
      teams && teams->mp_rookie_continue_remain > 0) {
    m_continue_mode = CONTINUE_MODE::ROOKIE;
  }
}

namespace {

bool hasEnded() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  return params && params->is_end;
}

}  // namespace

bool BattleTeamFunction::isGameEnd() const {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  return hasEnded() && rooms && rooms->mp_gameend;
}

bool BattleTeamFunction::isGameNextStart() const {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  return hasEnded() && rooms && rooms->mp_gamenextstart_sv;
}

void BattleTeamFunction::tellRoomSetUp() const {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return;
  if (m_battle_count > 0) rooms->mp_gamenextstart_cl = true;
  rooms->SendGameStartSetupFinish();
}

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
  tellRoomSetUp();
}

void BattleTeamFunction::cbRoomComeback() {
  // The screen of the battle comes back as it stands, without what covered it while the link was
  // lost. The room's next-start flags were cleared when its comeback came, and what it has said
  // since stands.
  LoadingUIMgr::delete_();
  ScreenEffectMgr::Instance()->clearFadeOther({Global::LAYER::FADE});
  if (const auto results = BattleResultCmdMgr::getInstance()) results->execPreComeback();
  createBattleObject(bind(this, [this] {
    m_is_battle = m_is_battle_setup_end = true;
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

// The race's end, once the room applies it, ends the battle again: only then is it decided
// whether the race goes on.
void BattleTeamRaceFunction::battleEnd() {
  if (!m_is_battle) return;
  BattleTeamFunction::battleEnd();
  if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
    m_is_battle = rooms->mp_wait_teamrace_btl_end();
  }
}

const std::optional<room::RoomMemberInfo>& BattleTeamRaceFunction::getRoomMemberInfo(
    Member member_type) const {
  static const std::optional<room::RoomMemberInfo> none;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  return rooms && race ? rooms->GetRaceRoomMemberInfo(member_type, race->my_roomid()) : none;
}

// The race's gimmicks and their icons come first; a race without them is fought all the same.
void BattleTeamRaceFunction::cbBattleSetup() {
  const Action build = bind(this, [this] {
    createBattleObject(bind(this, [this] {
      m_is_battle_setup_end = true;
      _battleStart();
    }));
  });
  GimmickSkillContainer::Instance()->initialize(bind(this, [build](bool loaded) {
    const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
    if (!loaded || !race) return build();
    race->loadGimmickIcon([build](bool) { build(); });
  }));
}

// A race battle starts once its field stands, as every battle does: the scene's loading alone,
// ended before the gimmicks and the field came, starts nothing, and the room hears of its set-up
// once.
void BattleTeamRaceFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end || m_is_battle) return;
  m_is_battle = true;
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyOpenSynchroWait();
  tellRoomSetUp();
}

}  // namespace battle
