/*
 * Sets up and runs PvP battles, either replayed by the rules on the device or played live through
 * the PvP room. DoInitialize takes the field and the own side from the battle's data;
 * cbBattleSetup then loads the field table and starts createObjec, which brings camera, map and
 * commanders one after another and reports to onFieldBuilt. _battleStart does nothing until both
 * m_is_preload_end and m_is_battle_setup_end are set, so preload and field may finish in either
 * order. The online class reuses the building steps but has its own source of data, order of
 * commanders, start and comeback.
 */
#include "battle/session/battle_pvp_function.h"

#include "arena/pvp_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/battle_scene.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "models/camera/camera_mgr.h"
#include "models/camera/pvp_camera_control.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/pvp_field_table.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "ui/effects/screen_effect_mgr.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;

constexpr std::string_view kPlacement = "default";

// The user member that a commander type leads as; a type that leads none is the first.
Member memberOf(DRAVEL_TYPE dravel_type) {
  // The number is carried over unchanged, so DRAVEL_TYPE and the member type must number USER1 to
  // USER4 alike. The range check keeps the cast from ever giving an enemy or NONE.
  const int32_t type = toInt(dravel_type);
  return type >= toInt(Member::USER1) && type <= toInt(Member::USER4) ? static_cast<Member>(type)
                                                                      : Member::USER1;
}

// Both roles go to the same member here. They are global to the battle, and Battle::onDestroyed
// sets them back to NONE.
void setSelf(Member member) {
  BattleDefs::setSelfMemberType(member);
  BattleDefs::setPlayerMemberType(member);
}

Ref<Component> routineOwner() { return ServiceLocator<BattleMgrWork>::Instance(); }

}  // namespace

bool BattlePvPFunction::initialize(BATTLE5_MODE mode, bool is_2d) {
  // DoInitialize reads setup() and m_battle_max, so the base class goes first. As DoInitialize is
  // virtual, the online battle changes its source of data without repeating this step.
  if (!BattleFunctionBase::initialize(mode, is_2d)) return false;
  return DoInitialize();
}

bool BattlePvPFunction::DoInitialize() {
  const std::optional<PvPBattleStart>& pvp = setup().pvp;
  // Without the fought battle there is nothing to replay.
  if (!pvp) return false;
  // A missing plug-in does not fail the set-up; the turn limit is then simply not handed on.
  if (const auto rules = BattlePluginMgr::getInstance()) rules->PvPMaxTurnSet(pvp->start.turn_max);
  m_field_id = pvp->start.fieldid;
  setSelf(memberOf(pvp->select_dravel_type));
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->setupUserMemberdata();
  params->seed = pvp->start.seed;
  // The report has to be sized before the first setReport, which drops an entry whose index has no
  // slot.
  m_report.reset(m_battle_max);
  calcProgressCount();
  return true;
}

// A manager behind a getInstance() check is initialized only when this call makes it, so one that
// already exists keeps its state. The others are initialized at every call.
bool BattlePvPFunction::createMgrInstance() {
  if (!BattleParamMgr::getInstance()) BattleParamMgr::Instance()->initialize(m_battle_mode);
  if (!BattleResultCmdMgr::getInstance())
    BattleResultCmdMgr::Instance()->initialize(m_battle_mode, false);
  if (!m_is_2d) {
    if (!BattleDamageMgr::getInstance()) BattleDamageMgr::Instance()->initialize();
    // The model actions of the field are a replayed battle's alone.
    if (m_battle_mode == BATTLE5_MODE::PVP && !BattleActionMgr::getInstance()) {
      BattleActionMgr::Instance()->initialize();
    }
  }
  BattleDirectionMgr::Instance()->initialize(m_battle_mode, m_is_2d);
  PvPModelMgr::Instance()->initialize();
  // The control has to be registered before it can be chosen by name. loadCameraPoint later asks
  // for the active control, and without one the whole field counts as failed.
  if (!CameraMgr::getInstance()) {
    const Ref<CameraMgr> cameras = CameraMgr::Instance();
    cameras->initialize();
    cameras->addCameraControl(std::string(PvPCameraControl::NAME), makePtr<PvPCameraControl>());
    cameras->setCameraControl(PvPCameraControl::NAME);
  }
  PvPFieldContainer::Instance()->initialize();
  PvPRankContainer::Instance()->initialize();
  if (m_battle_mode == BATTLE5_MODE::PVP) FieldGimmickContainer::Instance()->initialize();
  return true;
}

// Each manager is looked up with getInstance(), so a set-up that stopped half way can be released
// too, and nothing is created just to be released.
void BattlePvPFunction::release() {
  if (const auto models = PvPModelMgr::getInstance()) models->release();
  if (const auto cameras = CameraMgr::getInstance()) cameras->release();
  if (const auto fields = PvPFieldContainer::getInstance()) fields->release();
  if (const auto gimmicks = FieldGimmickContainer::getInstance()) gimmicks->release();
  BattleFunctionBase::release();
}

void BattlePvPFunction::battleEnd() {
  // A battle that is not under way ends here, so neither the rules nor the base class hear of an
  // end without a running battle.
  if (!m_is_battle) return;
  if (const auto rules = BattlePluginMgr::getInstance()) rules->End();
  BattleFunctionBase::battleEnd();
}

void BattlePvPFunction::setFirstInputCmd(const std::string& input_cmd) {
  m_report.setFirstInputCmd(input_cmd, m_battle_count);
}

void BattlePvPFunction::setReport(const std::string& input_cmd, int32_t enemy_dead_bit) {
  // The two numbers do different work: m_battle_idx picks the slot of the report, while
  // m_battle_count decides whether the first input command is put in front.
  m_report.setReport(input_cmd, enemy_dead_bit, m_battle_idx, m_battle_count);
}

bool BattlePvPFunction::isGameEnd() const {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  // Without a parameter manager the game counts as still going on.
  return params && params->is_end;
}

void BattlePvPFunction::cbBattleSetup() {
  if (const auto rules = BattlePluginMgr::getInstance()) {
    // InitBattle is needed once, at the first battle. Work that the rules still have open is
    // waited for in onFieldBuilt, not here.
    if (BattlePlugin::IsEnableWeb(m_battle_mode)) {
      if (m_battle_count == 0) rules->InitBattle();
    } else if (m_battle_count == 0 &&
               (!rules->UserSet() || !rules->NpcAISet() || !rules->FieldSkillSet())) {
      // The enemies are not set after a failed set-up; the replay answers from its log alone.
    } else {
      // Reached at the first battle when all three setters succeeded, and directly at later ones:
      // with m_battle_count 1 the test for 0 already fails, so the setters are not called again.
      rules->EnemySet();
    }
  }
  // The field is built from the callback because loadMap looks the map up in this table. The
  // callback's flag is ignored; the steps of createObjec decide whether the field came.
  PvPFieldContainer::Instance()->initialize(bind(this, [this](bool) {
    routineOwner()->startRoutine(createObjec(bind(this, &BattlePvPFunction::onFieldBuilt)));
  }));
}

void BattlePvPFunction::onFieldBuilt(bool is_built) {
  if (!is_built) {
    logWarning("the field of the PvP battle could not be made");
    if (const Ref<Battle> scene = Battle::getInstance()) scene->leaveUnstarted();
    return;
  }
  const Ref<BattlePluginMgr> rules = BattlePluginMgr::getInstance();
  if (rules && BattlePlugin::IsEnableWeb(m_battle_mode)) {
    // The set-up flag stays false until the rules have finished their delayed work. If the preload
    // ends earlier, _battleStart finds the flag unset and returns, and this callback makes the
    // call that counts.
    return rules->SetCallbackFinishAllDelay(bind(this, [this] {
      m_is_battle_setup_end = true;
      _battleStart();
    }));
  }
  // The flag comes before the call, since _battleStart tests it.
  m_is_battle_setup_end = true;
  _battleStart();
}

// The first step that fails ends the routine, and the later ones are not begun. The callback is
// called once on every path: here on a failure, otherwise by loadCharacter, which takes it over.
Routine BattlePvPFunction::createObjec(Callback<void(bool)> end_callback) {
  const Pending<bool> pointed = loadCameraPoint();
  if (!co_await pointed) co_return end_callback(false);
  const Pending<bool> mapped = loadMap();
  if (!co_await mapped) co_return end_callback(false);
  co_await loadCharacter(std::move(end_callback));
}

Pending<bool> BattlePvPFunction::loadCameraPoint() {
  Pending<bool> pointed;
  const Ref<CameraMgr> cameras = CameraMgr::getInstance();
  const Ptr<CameraControlBase> camera = cameras ? cameras->mp_active_camera_control() : nullptr;
  // An answer is given even without a camera control; a Pending left unresolved would keep
  // createObjec waiting for good.
  if (!camera) {
    pointed.resolve(false);
    return pointed;
  }
  camera->loadCameraPoint(std::string(PvPCameraControl::TARGET_POINT),
                          PvPCameraControl::TARGET_POINT_PATH,
                          [camera, done = pointed.resolver()](bool is_loaded) {
                            if (is_loaded)
                              camera->moveCameraPoint(PvPCameraControl::TARGET_POINT, 0, {});
                            // Called for success and failure alike, after the camera has been
                            // moved, so the waiting routine goes on only with the camera in place.
                            done(is_loaded);
                          });
  return pointed;
}

Pending<bool> BattlePvPFunction::loadMap() const {
  Pending<bool> placed;
  const Ref<PvPModelMgr> models = PvPModelMgr::Instance();
  // Two loads share one answer: a map that was not made answers false at once, otherwise
  // loadPlacementData is given the resolver and answers. The manager is tested again because it
  // may have gone while the map was loading.
  models->createMap(PvPFieldContainer::mapIdOf(m_field_id),
                    [models, done = placed.resolver()](bool is_made) {
                      if (!is_made || !models) return done(false);
                      models->loadPlacementData(std::string(kPlacement), done);
                    });
  return placed;
}

Routine BattlePvPFunction::loadCharacter(Callback<void(bool)> end_callback) {
  return loadCharacter(Member::ENEMY1, std::move(end_callback));
}

Routine BattlePvPFunction::loadCharacter(Member member_type, Callback<void(bool)> end_callback) {
  // Commanders are made one at a time, and the first failure stops the rest. Starting at ENEMY3
  // makes ENEMY3 and ENEMY4; the loop relies on the enemy members having consecutive numbers.
  for (int32_t type = toInt(member_type); type <= toInt(Member::ENEMY4); ++type) {
    const auto member = static_cast<Member>(type);
    const Pending<bool> made = createCommander(member, member);
    if (!co_await made) co_return end_callback(false);
  }
  end_callback(true);
}

Pending<bool> BattlePvPFunction::createCommander(Member member_type, Member placement) {
  Pending<bool> made;
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  // A place that no commander was set up for stays empty.
  if (!member || !member->dravel || member->dravel->user_data.hp_max <= 0) {
    // An empty place answers true, because false would make the caller give up the whole field of
    // a team with fewer than four commanders.
    made.resolve(true);
    return made;
  }
  const UserData& user = member->dravel->user_data;
  // Who is shown and where it stands are separate: a replay passes the same member for both, while
  // the online battle fills the places in its own order.
  PvPModelMgr::Instance()->createPlayer(
      {.member_type = member_type,
       .placement_member_type = placement,
       .dravel_type = user.dravel_type,
       .costume_id = user.costume_id,
       .parts_ids = {user.avatar_parts_id.begin(), user.avatar_parts_id.end()}},
      made.resolver());
  return made;
}

void BattlePvPFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  BattleFunctionBase::_battleStart();
  // The rules start only after the base class has done its own start.
  if (const auto rules = BattlePluginMgr::getInstance()) rules->Start();
}

bool BattlePvPOnlineFunction::DoInitialize() {
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // Both managers are needed: the entry data gives the field, and the room gives the member that
  // this device plays.
  if (!arena_room || !arena) return false;
  m_field_id = arena->mp_pvp_entry_data.fieldid;
  setSelf(arena_room->selectMemberType());
  BattleParamMgr::Instance()->setupUserMemberdata();
  m_report.reset(m_battle_max);
  calcProgressCount();
  return true;
}

// The opponent of the room stands first.
Routine BattlePvPOnlineFunction::loadCharacter(Callback<void(bool)> end_callback) {
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  const auto& opponent = arena_room ? arena_room->getEnemyRoomMemberInfo() : std::nullopt;
  // Without a room or an opponent in it, the line begins with ENEMY1.
  return loadCharacter(opponent ? opponent->member_type : Member::ENEMY1, std::move(end_callback));
}

// The other enemy commanders follow at the next places, in member order.
Routine BattlePvPOnlineFunction::loadCharacter(Member member_type,
                                               Callback<void(bool)> end_callback) {
  // With ENEMY3 as the opponent, ENEMY3 takes the place of ENEMY1, then ENEMY1, ENEMY2 and ENEMY4
  // take the places of ENEMY2, ENEMY3 and ENEMY4. The place moves on even after a member without a
  // commander, whose place stays empty.
  std::vector<Member> stood;
  for (Member member = member_type;;) {
    stood.push_back(member);
    const Pending<bool> made = createCommander(member, m_place_member_type);
    if (!co_await made) co_return end_callback(false);
    const std::optional<Member> next = nextEnemyToStand(stood);
    if (!next) break;
    m_place_member_type = static_cast<Member>(toInt(m_place_member_type) + 1);
    member = *next;
  }
  end_callback(true);
}

// The first enemy member that has no model yet and was not stood already: a member without a
// commander gets none, and is passed over once.
std::optional<BATTLE5_MEMBER_TYPE> BattlePvPOnlineFunction::nextEnemyToStand(
    const std::vector<BATTLE5_MEMBER_TYPE>& stood) {
  // The list of members already tried is what ends the caller's loop: it grows by one each round,
  // even when a member got no model or there is no model manager to ask.
  const Ref<PvPModelMgr> models = PvPModelMgr::getInstance();
  for (int32_t type = toInt(Member::ENEMY1); type <= toInt(Member::ENEMY4); ++type) {
    const auto member = static_cast<Member>(type);
    if (std::ranges::find(stood, member) != stood.end()) continue;
    if (models && models->getPlayerModel(member)) continue;
    return member;
  }
  return std::nullopt;
}

void BattlePvPOnlineFunction::cbBattleSetup() {
  // Same path as the replay, but no call to the rules comes before it.
  PvPFieldContainer::Instance()->initialize(bind(this, [this](bool) {
    routineOwner()->startRoutine(createObjec(bind(this, &BattlePvPOnlineFunction::onFieldBuilt)));
  }));
}

void BattlePvPOnlineFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  // Neither the base class's start nor the rules' Start() is called here; the device only marks
  // the battle as running and tells the room that its loading is done.
  m_is_battle = true;
  if (const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance()) arena_room->SendLoadingFinish();
}

void BattlePvPOnlineFunction::cbRoomComeback() {
  ScreenEffectMgr::Instance()->clearFadeOther({Global::LAYER::FADE});
  // A comeback does not pass through onFieldBuilt or _battleStart, so the flags they would set are
  // set here; battleEnd, for one, does nothing while m_is_battle is false.
  m_is_battle = m_is_battle_setup_end = true;
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyPreExecComeback();
  // Its comeback event starts the hand, commander and enemy panels again.
  if (const auto results = BattleResultCmdMgr::getInstance()) results->execComeback();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) panels->changePlayerDead();
  // The turns left count from the turn that the room's state holds.
  const auto params = BattleParamMgr::getInstance();
  if (const auto turns = ui::battle::LimitTurnDisplay::getInstance(); turns && params) {
    turns->setTurn(params->getRemainingTurnNum());
  }
  BattleFunctionBase::cbRoomComeback();
}

}  // namespace battle
