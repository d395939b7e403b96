/*
 * Carries out the commands that a battle script can call. A command's name is looked up in one
 * shared table, and its handler takes its arguments off the script and acts through the battle's
 * managers. Loads, comebacks and model motions return at once and leave a busy flag or a count
 * behind, which their callbacks clear later. A wait command only raises its own flag and suspends
 * the script; isWait() is then polled, and lowers each flag once what it stands for has come
 * about. So a script first starts the work and then names the wait for it.
 */
#include "battle/presentation/battle_scriptor.h"

#include "arena/pvpsv_mgr.h"
#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/burst_cutin_variable.h"
#include "battle/presentation/skill_info_variable.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "models/body/chr_model.h"
#include "models/chara_model.h"
#include "models/looks/material_controls.h"
#include "models/motion/model_control_base.h"
#include "raid/rooms/battlesv_mgr.h"
#include "script/script_declaration.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"

namespace battle {
namespace {

// The variable types that only a battle script declares.
constexpr std::string_view kSkillInfoType = "SkillInfo";
constexpr std::string_view kBurstCutinType = "BurstCutin";

Ref<BattleDirectionBase> presentation() {
  const auto mgr = BattleDirectionMgr::getInstance();
  return mgr ? mgr->_direction() : nullptr;
}

// False without a battle manager as well as between battles, so callers need no null check of
// their own.
bool isBattle() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles && battles->_is_battle();
}

Ptr<BattleFunctionBase> battleFlow() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles ? battles->function() : nullptr;
}

// The pointer is borrowed from the member's data, and is null when the battle data, the member or
// its commander is absent. The load callbacks below capture the member type instead and look the
// commander up again when they run.
const MemberData::Dravel* commanderOf(BATTLE5_MEMBER_TYPE member_type) {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const Ptr<MemberData> member = params ? params->getMemberData(member_type) : nullptr;
  return member && member->dravel ? member->dravel.get() : nullptr;
}

// With models off the download, a commander wears its own costume where it has one.
int32_t costumeShown(BATTLE5_MEMBER_TYPE member_type, int32_t costume_id) {
  if (fileLoader().isDownloadForDlType(FileLoader::DL_Type::EASY_MODEL)) return costume_id;
  const auto* dravel = commanderOf(member_type);
  // Own costume ids count from 1. With 7 as its own and 3 asked for, 7 is shown; with 0 as its
  // own, the 3 stays.
  return dravel && dravel->user_data.costume_id >= 1 ? dravel->user_data.costume_id : costume_id;
}

// Dresses the panel only, not the model on the field. A member without a panel is passed over
// silently.
void applyCostumeRule(BATTLE5_MEMBER_TYPE member_type, int32_t costume_id) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr;
  if (panel) panel->setCostume(costumeShown(member_type, costume_id));
}

}  // namespace

// The entry and charge flags are lowered only while a battle runs with a presentation. Raised
// outside a battle they would hold the script, so the command fails there instead of suspending.
BattleScriptor::RES BattleScriptor::waitFor(bool& flag) {
  if (!isBattle()) return RES::FAILURE;
  flag = true;
  return RES::SUSPENSION;
}

// Takes no look at the battle, because the conditions that end these waits can also be met without
// one: no action running, no load, no comeback, no motion counted.
BattleScriptor::RES BattleScriptor::suspendOn(bool& flag) {
  flag = true;
  return RES::SUSPENSION;
}

BattleScriptor::RES BattleScriptor::execValueCommand(std::string_view cmd) {
  // The general declarations go first; only a name that they leave as NONE is tried as one of the
  // battle's own types.
  if (const RES result = Scriptor::execValueCommand(cmd); result != RES::NONE) return result;
  if (cmd == kSkillInfoType || cmd == kBurstCutinType) return resultOf(createScriptValue(cmd));
  return RES::NONE;
}

bool BattleScriptor::createScriptValue(std::string_view type) {
  if (script().isParamEnd()) return false;
  // A type that has a general declaration is left to the base, even if it shares its name with one
  // of the two below.
  if (ScriptDeclaration::find(type, *this)) return Scriptor::createScriptValue(type);
  Variable val;
  if (type == kSkillInfoType) val = makePtr<ScriptorVariableSkillInfo>();
  if (type == kBurstCutinType) val = makePtr<ScriptorVariableBurstCutin>();
  // A type that matches neither name leaves val empty, which makes the declaration fail without
  // storing anything.
  return val && storeScriptValue(val);
}

// The battle's table is asked before the base, so a name listed there hides a general command of
// the same name.
BattleScriptor::RES BattleScriptor::execFunctionCommand(std::string_view cmd) {
  const Commands& table = commands();
  const auto found = table.find(cmd);
  return found != table.end() ? found->second(*this) : Scriptor::execFunctionCommand(cmd);
}

const BattleScriptor::Commands& BattleScriptor::commands() {
  using S = BattleScriptor;
  // Built on the first call and then shared by every battle script, which is why each entry
  // receives its script as a parameter and captures nothing. The keys are views of string
  // literals, which live as long as the program; a key made from a temporary string would dangle.
  static const Commands table{
      {"EndDropDirect", [](S& s) { return s.endDropDirect(); }},
      {"WaitEntrySetup", [](S& s) { return s.waitFor(s.m_wait_entrysetup); }},
      {"WaitEntryEnd", [](S& s) { return s.waitFor(s.m_wait_entryend); }},
      {"WaitChargeSetup", [](S& s) { return s.waitFor(s.m_wait_chargesetup); }},
      {"WaitChargeEnd", [](S& s) { return s.waitFor(s.m_wait_chargeend); }},
      {"WaitBtlEnd", [](S& s) { return s.waitFor(s.m_wait_btlend); }},
      {"OpenSynchroWait",
       [](S&) {
         if (const auto mgr = BattleDirectionMgr::getInstance()) mgr->notifyOpenSynchroWait();
         return RES::SUCCESS;
       }},
      {"CloseSynchroWait",
       [](S&) {
         if (const auto direction = presentation()) direction->notifyCloseSynchroWait();
         return RES::SUCCESS;
       }},
      {"ClearMemory",
       [](S&) {
         if (const Ref<BattleMgr> battles = BattleMgr::getInstance()) battles->clearMemory();
         return RES::SUCCESS;
       }},
      {"DeletBtlObj", [](S& s) { return s.deleteBtlObj(); }},
      {"LoadBtlObj", [](S& s) { return s.loadBtlObj(); }},
      {"LoadBtlPlayer", [](S& s) { return s.loadBtlPlayer(); }},
      {"LoadBtlPlayer2D", [](S& s) { return s.loadBtlPlayer2D(); }},
      {"LoadBtlPvPEnemy", [](S& s) { return s.loadBtlPvPEnemy(); }},
      {"WaitLoadBtlObj", [](S& s) { return suspendOn(s.m_wait_loadbtlobj); }},
      {"WaitAction", [](S& s) { return suspendOn(s.m_wait_action); }},
      {"LoadSummonsObj", [](S& s) { return s.loadSummonsObj(); }},
      {"Comeback", [](S& s) { return s.comeback(); }},
      {"WaitComeback", [](S& s) { return suspendOn(s.m_wait_comeback); }},
      {"OpenComeback",
       [](S&) {
         if (const auto direction = presentation()) direction->notifyOpenComeback();
         return RES::SUCCESS;
       }},
      {"CloseComeback",
       [](S&) {
         if (const auto direction = presentation()) direction->notifyCloseComeback();
         return RES::SUCCESS;
       }},
      {"BtlCamera", [](S& s) { return s.btlCamera(); }},
      {"PlayPvPEnemyTranceEntry", [](S& s) { return s.playTranceAnim(false); }},
      {"PlayPvPEnemyTranceBreak", [](S& s) { return s.playTranceAnim(true); }},
      {"WaitPlayTranceAnim", [](S& s) { return suspendOn(s.m_wait_play_buddy); }},
  };
  return table;
}

BattleScriptor::RES BattleScriptor::endDropDirect() {
  // The arguments come off in the order type, member, type id, count. All four are taken before
  // any is checked, so a failure does not leave some of them behind.
  const auto type = popInt();
  const auto member = popInt();
  const auto type_id = popInt();
  const auto count = popInt();
  const auto params = BattleParamMgr::getInstance();
  const auto data =
      params && member ? params->getMemberData(static_cast<BATTLE5_MEMBER_TYPE>(*member)) : nullptr;
  if (!type || !type_id || !count || !data || !data->enemy) return RES::FAILURE;
  data->enemy->endDropDataDirect(static_cast<REWARD_TYPE>(*type), *type_id, *count);
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::deleteBtlObj() {
  const auto member = popInt();
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  if (!member || !models) return RES::FAILURE;
  models->DeleteModel(static_cast<BATTLE5_MEMBER_TYPE>(*member));
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::btlCamera() {
  const auto type = popInt();
  const auto seconds = popFloat();
  if (!type || !seconds) return RES::FAILURE;
  // Without a field setter the camera stays as it is and the command still succeeds; only a
  // missing argument fails it.
  if (const auto setter = BattleFieldSetter::instance()) {
    setter->SettingCamera(static_cast<CAMERA_TYPE>(*type), *seconds);
  }
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::loadBtlObj() {
  const Ptr<BattleFunctionBase> flow = battleFlow();
  if (!flow) return RES::FAILURE;
  // While a load is under way a second command starts nothing and succeeds, so the script can go
  // on to wait for the one already running.
  if (m_loadbtlobj) return RES::SUCCESS;
  // Raised before the call: if the callback ran at once, raising the flag afterwards would undo
  // its clearing and "WaitLoadBtlObj" would not end.
  m_loadbtlobj = true;
  flow->createBattleObject(bind(this, [this] { m_loadbtlobj = false; }));
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::loadBtlPlayer() {
  const auto member = popInt();
  const auto costume = popInt();
  const auto setter = BattleFieldSetter::instance();
  if (!member || !costume || !setter || !BattleParamMgr::getInstance()) return RES::FAILURE;
  const auto member_type = static_cast<BATTLE5_MEMBER_TYPE>(*member);
  const auto* dravel = commanderOf(member_type);
  if (!dravel) return RES::FAILURE;
  const UserData& user = dravel->user_data;
  // The part ids are copied into a vector of their own, which is handed over to the setter; the
  // commander's data keeps its list.
  std::vector<int32_t> parts(user.avatar_parts_id.begin(), user.avatar_parts_id.end());
  m_loadbtlobj = true;
  // The model is asked for with the script's costume, while the panel gets the one that
  // costumeShown() picks when the load is over. The callback ignores its result, so a failed load
  // ends the wait too.
  setter->SettingPlayer(0, member_type, user.dravel_type, *costume, std::move(parts), false,
                        bind(this, [this, member_type, costume = *costume](bool) {
                          applyCostumeRule(member_type, costume);
                          m_loadbtlobj = false;
                        }));
  return RES::SUCCESS;
}

// The counterpart of loadBtlPlayer() without a model: only the panel is dressed, so no busy flag
// is raised and there is nothing to wait for.
BattleScriptor::RES BattleScriptor::loadBtlPlayer2D() {
  const auto member = popInt();
  const auto costume = popInt();
  if (!member || !costume) return RES::FAILURE;
  applyCostumeRule(static_cast<BATTLE5_MEMBER_TYPE>(*member), *costume);
  return RES::SUCCESS;
}

// A commander of a battle between players takes its place on the field, and its panel aims at the
// model. Only the members of the two sides have a place; for any other nothing is loaded.
BattleScriptor::RES BattleScriptor::loadBtlPvPEnemy() {
  const auto member = popInt();
  const auto costume = popInt();
  if (!member || !costume) return RES::FAILURE;
  // Checked on the plain number before it is cast. Leaving here succeeds without raising the busy
  // flag, so a "WaitLoadBtlObj" that follows is not held up by this command.
  if (*member < toInt(BATTLE5_MEMBER_TYPE::USER1) || *member > toInt(BATTLE5_MEMBER_TYPE::ENEMY4)) {
    return RES::SUCCESS;
  }
  const auto member_type = static_cast<BATTLE5_MEMBER_TYPE>(*member);
  const auto* dravel = commanderOf(member_type);
  if (!dravel) return RES::FAILURE;
  const UserData& user = dravel->user_data;
  m_loadbtlobj = true;
  PvPModelMgr::Instance()->createPlayer(
      {.member_type = member_type,
       .placement_member_type = member_type,
       .dravel_type = user.dravel_type,
       .costume_id = *costume,
       .parts_ids = {user.avatar_parts_id.begin(), user.avatar_parts_id.end()}},
      // A model that does not come ends the wait all the same.
      bind(this, [this, member_type](bool) {
        m_loadbtlobj = false;
        const auto enemies = ui::battle::EnemySet::getInstance();
        const auto panel =
            enemies ? enemies->getEnemyForMemberType(member_type).as<ui::battle::EnemyDravel>()
                    : nullptr;
        const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
        const Ptr<MemberData> data = params ? params->getMemberData(member_type) : nullptr;
        // A null target is passed on when the member's data is gone by now. A member whose panel
        // is not an EnemyDravel has no panel set here.
        if (panel) panel->setTargetSceneObject(data ? data->target_transform : nullptr);
      }));
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::loadSummonsObj() {
  const auto member = popInt();
  const auto setter = BattleFieldSetter::instance();
  if (!member || !setter || !BattleParamMgr::getInstance()) return RES::FAILURE;
  const auto member_type = static_cast<BATTLE5_MEMBER_TYPE>(*member);
  const auto* dravel = commanderOf(member_type);
  if (!dravel) return RES::FAILURE;
  const UserData& user = dravel->user_data;
  std::vector<int32_t> parts(user.avatar_parts_id.begin(), user.avatar_parts_id.end());
  // The script names only the member; the costume is fixed. Being a constant passed by value, it
  // can be used in the callback without being captured.
  constexpr int32_t costume = BattleModelManage::SUMMON_KNIGHT_COSTUME_ID;
  m_loadbtlobj = true;
  setter->SettingPlayer(
      0, member_type, user.dravel_type, costume, std::move(parts), false,
      bind(this, [this, member_type](bool) {
        applyCostumeRule(member_type, costume);
        const Ref<BattleModelManage> models = BattleModelManage::instance();
        const auto* info = models ? models->GetModelInfo(member_type) : nullptr;
        const Ref<SceneObject> body = info ? info->transform() : nullptr;
        const Ref<MatSwitch> materials =
            body ? body->getComponentInChildren<MatSwitch>(Search::All) : nullptr;
        if (materials && materials->isValid()) {
          // The summons' colours follow its commander's place, and nothing may dress it over.
          if (const auto chr = info->chara_model->chr_model()) chr->set_locked(true);
          // The index is the member's number less 2, so member 2 takes material 0 and member 5
          // takes material 3.
          materials->switchMat(toInt(member_type) - 2);
        }
        // Both callbacks feed the same count as the trance motions, so "WaitPlayTranceAnim" also
        // waits for a summon's entry once its start is counted.
        if (const Ref<ModelControlBase> control = info ? info->control() : nullptr) {
          control->playSummonEntryAnimation(bind(this, &BattleScriptor::cbStartAnimation),
                                            bind(this, &BattleScriptor::cbEndAnimation));
        }
        // Lowered last, so that the panel, the materials and the entry motion have been seen to
        // before the load counts as over. Steps that find no model are skipped, and the flag still
        // falls.
        m_loadbtlobj = false;
      }));
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::comeback() {
  const Ptr<BattleFunctionBase> flow = battleFlow();
  const auto battle_idx = popInt();
  const auto progress = popInt();
  if (!flow || !battle_idx || !progress) return RES::FAILURE;
  // A comeback already under way is not started again; both commands are answered by the same one,
  // and the later arguments are dropped.
  if (m_comeback) return RES::SUCCESS;
  m_comeback = true;
  flow->comeback(*battle_idx, *progress, bind(this, [this] {
    m_comeback = false;
    const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
    const int32_t end_type = params ? toInt(params->end_type) : 0;
    // The script reads how the battle stands after the comeback from this variable; it is 0 when
    // there is no battle data.
    setValue(DIRECT_BATTLE_END_TYPE_VALUE_NAME, makePtr<ScriptorVariableInt>(end_type));
  }));
  return RES::SUCCESS;
}

BattleScriptor::RES BattleScriptor::playTranceAnim(bool is_break) {
  const auto member = popInt();
  const Ref<PvPModelMgr> models = PvPModelMgr::getInstance();
  const Ptr<CharaModel> model =
      member && models ? models->getPlayerModel(static_cast<BATTLE5_MEMBER_TYPE>(*member))
                       : nullptr;
  const Ref<ModelControlBase> control = model ? model->control() : nullptr;
  // Covers a missing argument, a missing model manager, a member without a model and a model
  // without a control alike.
  if (!control) return RES::FAILURE;
  auto start = bind(this, &BattleScriptor::cbStartAnimation);
  auto end = bind(this, &BattleScriptor::cbEndAnimation);
  is_break ? control->playTranceBreakAnimation(std::move(start), std::move(end))
           : control->playTranceEntryAnimation(std::move(start), std::move(end));
  return RES::SUCCESS;
}

void BattleScriptor::cbStartAnimation(bool res) {
  // Two motions that start and then end take the count through 1, 2, 1 and 0; a start reported as
  // false leaves it as it was.
  if (res) ++m_play_buddy_num;
}

// A motion that could not start still ends; it was never counted, so it takes nothing off the count
// of those that did.
void BattleScriptor::cbEndAnimation() {
  if (m_play_buddy_num > 0) --m_play_buddy_num;
}

// The wait for the battle's end also ends when the room that fights it can no longer be followed:
// its link is lost, or a comeback is under way.
bool BattleScriptor::isBattleEndWaited() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  // Without a running battle the wait is simply over, and the script's game-end variable is not
  // written.
  if (!battles || !battles->_is_battle()) return true;
  bool is_over = battles->isGameEnd() || battles->isGameNextStart();
  const BATTLE5_MODE mode = battles->_battle_mode();
  if (mode == BATTLE5_MODE::TEAMRACE || mode == BATTLE5_MODE::TEAMBATTLE) {
    const Ref<BattlesvMgr> room = BattlesvMgr::getInstance();
    const bool is_race_over =
        mode == BATTLE5_MODE::TEAMRACE && room && room->mp_wait_teamrace_btl_end();
    const bool is_lost = room && (room->IsComeback() || !room->IsConnected());
    if (!is_over && !is_race_over && !is_lost) return false;
    // Tells an ended game from the other ways out: a lost link or a comeback ends the wait with 0
    // here unless the game has ended as well.
    setValue(DIRECT_IS_GAMEEND_VALUE_NAME,
             makePtr<ScriptorVariableInt>(battles->isGameEnd() ? 1 : 0));
    return true;
  }
  if (mode == BATTLE5_MODE::PVP_ONLINE) {
    const Ref<PvPsvMgr> room = PvPsvMgr::getInstance();
    if (room && (room->IsComeback() || !room->IsConnected())) is_over = true;
  }
  if (!is_over) return false;
  // Outside the team modes the value tells whether any battle is left. With a maximum of 3, a next
  // index of 3 gives 1 and a next index of 2 gives 0.
  const bool is_last = battles->_nextbattle_idx() >= battles->_battle_max();
  setValue(DIRECT_IS_GAMEEND_VALUE_NAME, makePtr<ScriptorVariableInt>(is_last ? 1 : 0));
  return true;
}

// More than a query: it lowers the flags whose wait is over and may write the game-end variable. A
// lowered flag stays down until its command runs again, even if the condition turns false later.
// While the base itself waits, none of the battle's flags are looked at.
bool BattleScriptor::isWait() {
  if (Scriptor::isWait()) return true;
  const Ref<BattleDirectionBase> direction = presentation();
  // Also guards the calls below, which follow the presentation's pointer only when this is true.
  const bool running = isBattle() && direction;
  const auto settle = [&](bool& flag, bool done) {
    if (flag && done) flag = false;
  };
  settle(m_wait_entrysetup, running && direction->isEntrySetup());
  settle(m_wait_entryend, running && direction->isEntryEnd());
  settle(m_wait_chargesetup, running && direction->isChargeSetup());
  settle(m_wait_chargeend, running && direction->isChargeEnd());
  // Asked only while the script waits for it, because the check writes a script variable when it
  // succeeds.
  if (m_wait_btlend && isBattleEndWaited()) m_wait_btlend = false;
  // A missing presentation counts as having no action, so this wait cannot outlast it.
  settle(m_wait_action, !direction || !direction->isAction());
  settle(m_wait_loadbtlobj, !m_loadbtlobj);
  settle(m_wait_play_buddy, m_play_buddy_num < 1);
  settle(m_wait_comeback, !m_comeback);
  return m_wait_entrysetup || m_wait_entryend || m_wait_chargesetup || m_wait_chargeend ||
         m_wait_btlend || m_wait_action || m_wait_loadbtlobj || m_wait_play_buddy ||
         m_wait_comeback;
}

// Answers "BattleMode" with the name of the mode's enum value as a string, or with an empty
// variable when there is no battle manager; other names go to the base.
BattleScriptor::Variable BattleScriptor::getProgramValue(std::string_view val_name) {
  if (val_name != "BattleMode") return Scriptor::getProgramValue(val_name);
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  if (!battles) return {};
  return makePtr<ScriptorVariableString>(std::string(enumName(battles->_battle_mode())));
}

}  // namespace battle
