/*
 * Carries a battle from its setup through its waves to its release: it makes the managers, binds
 * the voice archives, keeps the wave index and progress, and builds the map and models. Two
 * signals gate the start of a wave, the end of the preload and the end of the battle setup, and
 * `_battleStart` runs only once both flags are set. `calcNextBattleIndex` picks the wave that
 * follows, and `battleEnd` then makes it the current one, so it has to be called first. A comeback
 * sets the index directly and loads the members and voices again, or replays the result commands
 * when no such wave is left. The waves, map and talks are read from the setup that `BattleMgr`
 * holds.
 */
#include "battle/session/battle_function_base.h"

#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/explore_run.h"
#include "battle/session/battle_hint_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/story_battle.h"
#include "battle/setup/battle_setup.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/map_loader.h"
#include "battle/state/member_data.h"
#include "engine/core/awaitables.h"
#include "engine/io/stored_settings.h"
#include "models/chr_loader.h"
#include "models/motion/animation_event_call.h"
#include "models/motion/model_control_base.h"
#include "models/motion/motion_controls.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/enemy_tables.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/costume_table.h"
#include "shop/rewards/reward_mgr.h"
#include "ui/effects/loading_ui_mgr.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Mode = BATTLE5_MODE;

// Pads the voice id to three digits: 7 gives cv_dravel_007.cpk.
constexpr std::string_view kDravelVoiceFormat = "cv_dravel_{:03}.cpk";
// Passed as the default for both stored operate modes, the alchemist's and the ordinary one;
// `initialize` casts it to DRAVEL_OPERATE_MODE.
constexpr int32_t kDefaultOperateMode = 1;

void logModeError(std::string_view method, Mode mode) {
  Dbg::LogError(fmt::format("{}: error! battle_mode={}", method, toInt(mode)));
}

// A team battle, alone or in a room: its waves come from the start reply or the room's countdown,
// with their talks.
bool isRaid(Mode mode) {
  return mode == Mode::EXPLORE || mode == Mode::ALCHEMIST || mode == Mode::TEAMBATTLE;
}

// The wave's talk at its start or at its end, when it has one.
std::optional<proto::MinistoryTalkInfo> talkOf(const BattleWave& wave,
                                               TEAMBATTLE_MINISTORY ministory) {
  // The enum value is the position in `talks`. A negative one becomes a huge size_t, so the single
  // bound test below rejects it too.
  const size_t index = static_cast<size_t>(toInt(ministory));
  if (index >= wave.talks.size()) return std::nullopt;
  return wave.talks[index];
}

// Commanders of the same type or costume share a voice archive, so the name is kept once, at its
// first place in the list.
void addUnique(std::vector<std::string>& list, std::string name) {
  if (std::ranges::find(list, name) == list.end()) list.push_back(std::move(name));
}

// Empty when the table or the costume's row is missing, which lets each caller choose its own
// fallback: the type's voice, or no extra voice.
std::optional<int32_t> voiceOfCostume(int32_t costume_id) {
  const Ref<CostumeContainer> costumes = CostumeContainer::getInstance();
  const auto row = costumes ? costumes->getData(costume_id) : nullptr;
  return row ? std::optional(row->voice_id) : std::nullopt;
}

// The costume of the commander type's burst form; 0 for a type that has none.
int32_t burstCostumeOf(DRAVEL_TYPE type) {
  const auto index = static_cast<size_t>(toInt(type));
  return index < BattleFunctionBase::m_burst_dravel_id.size()
             ? BattleFunctionBase::m_burst_dravel_id.at(index)
             : 0;
}

// A commander speaks with the voice of the costume it wears; without one, with its type's, and
// with its burst form's as well when that form changes the model.
std::vector<int32_t> commanderVoices(const MemberData::Dravel& commander, DRAVEL_TYPE type) {
  if (!CostumeContainer::getInstance()) return {toInt(type)};
  const int32_t costume_id = commander.user_data.costume_id;
  // A worn costume gives exactly one voice and ignores the burst form. For type 3 with a costume
  // whose row is missing, the result is {3}.
  if (costume_id >= 1) return {voiceOfCostume(costume_id).value_or(toInt(type))};
  // The braces make a list that holds the one id; parentheses would make a list of that many
  // zeros.
  std::vector<int32_t> voices{toInt(type)};
  if (commander.isBurstChangeModel()) {
    if (const auto burst = voiceOfCostume(burstCostumeOf(type))) voices.push_back(*burst);
  }
  return voices;
}

// A commander between players speaks with its type's voice, and also with its costume's: the one
// it wears, or, with a buddy to burst with, that of its type's burst form.
std::vector<int32_t> pvpCommanderVoices(const MemberData::Dravel& commander, DRAVEL_TYPE type) {
  std::vector<int32_t> voices{toInt(type)};
  if (!CostumeContainer::getInstance()) return voices;
  int32_t costume_id = commander.user_data.costume_id;
  // Only an unset costume is replaced, so a worn one wins over the burst form's. `burstCostumeOf`
  // can itself answer 0, hence the second test for 0 below.
  if (costume_id == 0 && commander.isSetBuddy()) costume_id = burstCostumeOf(type);
  if (costume_id == 0) return voices;
  if (const auto voice = voiceOfCostume(costume_id)) voices.push_back(*voice);
  return voices;
}

bool isStory(Mode mode) { return mode == Mode::STORY || mode == Mode::STORY_ALCHEMIST; }

// The user members and the enemy members, in member-type order.
template <class F>
void forEachMember(F&& each) {
  // Walks the enum by number with both ends included, so it relies on the user and enemy members
  // having consecutive values from USER1 to ENEMY4.
  for (int32_t type = toInt(Member::USER1); type <= toInt(Member::ENEMY4); ++type) {
    each(static_cast<Member>(type));
  }
}

}  // namespace

// Without a `BattleMgr` the callers read a default-made setup and need no null test. It is static
// because a reference to it is handed out.
const BattleSetup& BattleFunctionBase::setup() {
  static const BattleSetup none;
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles ? battles->setup() : none;
}

bool BattleFunctionBase::initialize(BATTLE5_MODE mode, bool is_2d) {
  m_battle_mode = mode;
  m_is_2d = is_2d;
  m_continue_mode = CONTINUE_MODE::NONE;
  m_is_tutorial = setup().is_tutorial;
  m_battle_idx = 0;
  m_nextbattle_idx = -1;
  // At least 1, even for a setup without waves, so that index 0 still counts as valid in
  // `_comeback`.
  m_battle_max = std::max<int32_t>(std::ssize(setup().waves), 1);
  m_progress = 0;
  m_progress_max = 1;
  m_battle_count = 0;
  m_sound_bind_list.clear();
  m_always_sound_bind_list.clear();
  m_is_preload_end = m_is_battle_setup_end = false;
  m_nextbattle_type = NEXTBATTLE_TYPE::NONE;
  BattleDefs::setSelfMemberType(Member::NONE);
  BattleDefs::setPlayerMemberType(BattleDefs::getSelfMemberType());

  if (isStory(mode) && m_is_tutorial) {
    m_dravel_operate_mode = mode == Mode::STORY_ALCHEMIST ? DRAVEL_OPERATE_MODE::ALL_MANUAL
                                                          : DRAVEL_OPERATE_MODE::ONE_MANUAL;
  }
  // Has to succeed before the rest, which uses the managers prepared here; the rules manager alone
  // is made and initialized separately below.
  if (!createMgrInstance()) return false;
  BattleParamMgr::Instance()->clear();
  if (!BattlePluginMgr::Instance()->initialize(mode, true)) return false;
  // Comes after the rules' setup because it also passes the continue setting on to them; with no
  // rules manager in place that step would be skipped.
  updateContinueMode();

  // Card voices go into the list that stays bound for the whole battle. `battleStart` swaps only
  // `m_sound_bind_list`, the voices of the current members.
  addSoundListCard(m_always_sound_bind_list);
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    sound->bindCpks(m_always_sound_bind_list);
  }

  const bool is_alchemist = mode == Mode::ALCHEMIST || mode == Mode::STORY_ALCHEMIST;
  // Alchemist battles keep their choice under a key of their own. The stored value counts only
  // when the commander may be changed; otherwise ONE_MANUAL is set.
  const int32_t stored = StoredSettings::getInt(
      is_alchemist ? BattleDefs::ALCHEMIST_OPERATE_MODE_NAME : BattleDefs::DRAVEL_OPERATE_MODE_NAME,
      kDefaultOperateMode);
  set_dravel_operate_mode(BattleDefs::isCanChangeDravel(true)
                              ? static_cast<DRAVEL_OPERATE_MODE>(stored)
                              : DRAVEL_OPERATE_MODE::ONE_MANUAL);
  return true;
}

// Managers that already exist are not initialized a second time, apart from the damage, action and
// direction managers, whose `initialize` runs on each call.
bool BattleFunctionBase::createMgrInstance() {
  const Ref<SceneObject> work = BattleMgr::workObject();
  if (!work) return false;
  if (!BattleHintMgr::getInstance()) BattleHintMgr::Instance()->initialize(m_battle_mode);
  if (!BattleParamMgr::getInstance()) BattleParamMgr::Instance()->initialize(m_battle_mode);
  // A result manager that exists but has no function yet still needs its `initialize`, so
  // existence alone is not enough here.
  if (!BattleResultCmdMgr::getInstance() || !BattleResultCmdMgr::getInstance()->function()) {
    BattleResultCmdMgr::Instance()->initialize(m_battle_mode, m_is_2d);
  }
  if (!m_is_2d) {
    BattleDamageMgr::Instance()->initialize();
    // The field setter is a component of the work object. It is looked up again after being added,
    // and the setup fails if it is still not there.
    if (!BattleFieldSetter::instance()) work->addComponent<BattleFieldSetter>();
    if (!BattleFieldSetter::instance()) return false;
    BattleActionMgr::Instance()->initialize();
  }
  // The presentation puts its own script folder first, and makes the policy of the mode. A mode
  // without either has nothing to fail.
  const Ref<BattleDirectionMgr> direction = BattleDirectionMgr::Instance();
  return direction->initialize(m_battle_mode, m_is_2d) || !direction->_direction();
}

// Uses `getInstance` throughout, so that a manager that was never made is skipped. The work
// object, which carries the field setter, goes only after the managers have released.
void BattleFunctionBase::release() {
  if (const auto actions = BattleActionMgr::getInstance()) actions->release();
  if (const auto loader = chr::ChrLoader::getInstance()) loader->Release();
  if (const auto maps = MapLoader::getInstance()) maps->Release();
  if (const auto hints = BattleHintMgr::getInstance()) hints->release();
  if (const auto rules = BattlePluginMgr::getInstance()) rules->release();
  if (const auto results = BattleResultCmdMgr::getInstance()) results->release();
  if (const auto params = BattleParamMgr::getInstance()) params->release();
  if (const auto damage = BattleDamageMgr::getInstance()) damage->release();
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->release();
  BattleMgr::deleteWork();
  unbindSoundList(m_sound_bind_list);
  unbindSoundList(m_always_sound_bind_list);
}

void BattleFunctionBase::update(float, float) {
  // `createMgrInstance` sets this manager up for 3D battles only, so it may be missing here; each
  // manager is tested before its update.
  if (const auto actions = BattleActionMgr::getInstance()) actions->update();
  if (const auto results = BattleResultCmdMgr::getInstance()) results->update();
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->update();
  if (const auto hints = BattleHintMgr::getInstance()) hints->update();
  if (const auto panels = ui::battle::SkillInfoPanelMgr::getInstance()) panels->update();
}

void BattleFunctionBase::bindSoundList(std::vector<std::string>& list, Action on_bound) {
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  // Without a sound manager there is nothing to wait for, so the callback runs at once; otherwise
  // the start of the battle would never go on.
  if (!sound) return on_bound();
  sound->bindCpks(list, std::move(on_bound));
}

void BattleFunctionBase::unbindSoundList(std::vector<std::string>& list) {
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) sound->unbindCpks(list);
  // Cleared even without a sound manager. `addSoundListMember` appends, so leftover names would be
  // bound again with the next wave's.
  list.clear();
}

// Does nothing while a battle is running. Otherwise it prepares a wave up to the request for its
// voices; `m_is_battle` is set later, in `_battleStart`.
void BattleFunctionBase::battleStart() {
  if (m_is_battle) return;
  m_is_battle_setup_end = false;
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  // The flag is raised just for setting speed 1 and lowered again, and `_battleStart` raises it
  // once more when the wave really begins.
  mgr->set_is_can_change_gamespeed(true);
  mgr->applyGameSpeed(1);
  mgr->set_is_can_change_gamespeed(false);
  unbindSoundList(m_sound_bind_list);
  BattleParamMgr::Instance()->battleStart();
  // Reads the members from `BattleParamMgr`, so it follows that manager's `battleStart`, and
  // follows the unbinding above, which empties the list.
  addSoundListMember(m_sound_bind_list);
  bindSoundList(m_sound_bind_list, bind(this, &BattleFunctionBase::cbBattleSetup));
}

void BattleFunctionBase::notifyPreLoadEnd() {
  m_is_preload_end = true;
  _battleStart();
}

void BattleFunctionBase::_battleStart() {
  // Both callers of the gate may arrive in either order, and the later one passes. `initialize`
  // clears both flags, while `battleStart` clears only the setup flag, so a finished preload still
  // counts for the next wave.
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  m_is_battle = true;
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  mgr->set_is_can_change_gamespeed(true);
  mgr->applyGameSpeed();
}

void BattleFunctionBase::battleEnd() {
  if (!m_is_battle) return;
  m_is_battle = false;
  BattleParamMgr::Instance()->battleEnd();
  // Takes over the index that `calcNextBattleIndex` stored and resets it to -1. Without a new
  // calculation before the next end, the current index would become -1.
  m_battle_idx = m_nextbattle_idx;
  m_nextbattle_idx = -1;
  if (m_battle_mode == Mode::TEAMRACE) {
    m_battle_count = 1;
  } else {
    // The count follows the index, so a skipped wave is counted as well: going from wave 0
    // straight to wave 2 gives 2.
    m_battle_count = m_battle_idx;
    calcProgress();
  }
}

// Waves of type AWAKE are passed over unless the battle ended with AWAKE. With the waves normal,
// AWAKE, normal and index 0, an AWAKE end leads to 1 and another end to 2. When no wave is left,
// the result is `m_battle_max`, one past the last index.
void BattleFunctionBase::calcNextBattleIndex() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const bool awakened = params && params->end_type == BATTLE_END_TYPE::AWAKE;
  int32_t next = m_battle_idx + 1;
  while (next < m_battle_max && getEnemyType(next) == ENEMY_TYPE::AWAKE && !awakened) ++next;
  m_nextbattle_idx = next;
}

// Leaves the AWAKE waves up to and including the current one out of the progress. For normal,
// AWAKE, normal, index 1 gives 1 - 1 = 0 and index 2 gives 2 - 1 = 1.
void BattleFunctionBase::calcProgress() {
  int32_t awakes = 0;
  for (int32_t i = 0; i <= m_battle_idx; ++i) awakes += getEnemyType(i) == ENEMY_TYPE::AWAKE;
  m_progress = m_battle_idx - awakes;
}

// The total that belongs to `calcProgress`, with the AWAKE waves of the whole battle left out:
// three waves with one AWAKE among them give 2.
void BattleFunctionBase::calcProgressCount() {
  int32_t awakes = 0;
  for (int32_t i = 0; i < m_battle_max; ++i) awakes += getEnemyType(i) == ENEMY_TYPE::AWAKE;
  m_progress_max = m_battle_max - awakes;
}

void BattleFunctionBase::updateContinueMode() {
  m_continue_mode = setup().continue_mode;
  if (const auto rules = BattlePluginMgr::getInstance()) {
    // The rules learn only whether continuing is possible, not which continue mode is set.
    rules->ContinueSet(m_continue_mode != CONTINUE_MODE::NONE);
  }
}

void BattleFunctionBase::cbRoomComeback() {
  // The member is emptied before the call, so the callback runs once, and a comeback started from
  // inside it can store its own without losing it.
  if (Action callback = std::exchange(m_comeback_e_cb, {})) callback();
}

void BattleFunctionBase::comeback(int32_t battle_idx, int32_t progress, Action end_callback) {
  _comeback(battle_idx, progress, std::move(end_callback));
}

// Returns to a wave at a given index. Outside a team race the `progress` argument is replaced by a
// calculated value. A valid index loads members and voices and reports through `cbRoomComeback`;
// an invalid one takes a team battle to its last wave, and other modes to a replay of the result
// commands.
void BattleFunctionBase::_comeback(int32_t battle_idx, int32_t progress, Action end_callback) {
  m_comeback_e_cb = std::move(end_callback);
  if (m_is_battle) unbindSoundList(m_sound_bind_list);
  m_is_battle_setup_end = false;
  m_battle_idx = battle_idx;
  m_progress = progress;
  if (m_battle_mode != Mode::TEAMRACE) {
    m_battle_count = m_battle_idx;
    calcProgress();
  }
  const bool valid = m_battle_idx >= 0 && m_progress >= 0 && m_battle_idx < m_battle_max;
  if (!valid && m_battle_mode == Mode::TEAMBATTLE) {
    // With three waves, an index of 3 becomes 2, and the comeback then goes on below as for a
    // valid wave.
    m_battle_idx = m_battle_count = std::max(m_battle_max - 1, 0);
    calcProgress();
  } else if (!valid) {
    const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
    // Reset before the replay, so that an end type other than STAY afterwards shows that the
    // replayed commands ended the battle.
    params->setBattleEndType(BATTLE_END_TYPE::STAY);
    params->is_end = false;
    // The comeback group replays the commands of the ended game.
    if (const auto results = BattleResultCmdMgr::getInstance()) results->execComeback();
    if (params->end_type != BATTLE_END_TYPE::STAY) {
      if (m_battle_mode == Mode::PVP_ONLINE) {
        const auto direction = BattleDirectionMgr::getInstance();
        if (direction && direction->_direction()) direction->_direction()->cbBattleEndDirectEnd();
      } else {
        sceneMgr().setNextSceneID(SCENE_HOME);
      }
    }
    // No wave is set up on this path, but the caller still waits for its callback.
    if (Action callback = std::exchange(m_comeback_e_cb, {})) callback();
    return;
  }
  if (const auto rewards = RewardMgr::getInstance()) rewards->clear();
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  // The members have to be filled in before `addSoundListMember` reads them to choose the voices.
  params->setupUserMemberdata();
  params->battleStart();
  addSoundListMember(m_sound_bind_list);
  bindSoundList(m_sound_bind_list, bind(this, &BattleFunctionBase::cbRoomComeback));
}

// A member with a commander adds that commander's voices and returns; only one without is looked
// at as an enemy.
void BattleFunctionBase::addSoundList(std::vector<std::string>& list, const MemberData& member) {
  if (member.dravel) {
    const auto type = DRAVEL_TYPE(member.dravel->user_data.dravel_type);
    const std::vector<int32_t> voices = BattleDefs::isPvPMode()
                                            ? pvpCommanderVoices(*member.dravel, type)
                                            : commanderVoices(*member.dravel, type);
    for (const int32_t voice_id : voices) {
      // A negative voice id stands for no archive and is left out.
      if (voice_id >= 0) addUnique(list, fmt::format(kDravelVoiceFormat, voice_id));
    }
    return;
  }
  if (!member.enemy || !member.enemy->battle_data) return;
  const Ref<EnemyDataContainer> enemies = EnemyDataContainer::getInstance();
  if (!enemies) return;
  // The enemy id leads to its row, that to the voice row, and that to the archive name; a gap
  // anywhere along the way adds nothing.
  const auto row = enemies->getEnemyCsvData(member.enemy->battle_data->data.enemyid);
  const auto voice = row ? enemies->getEnemyVoiceCsvData(row->voice_csv_id) : nullptr;
  if (voice && !voice->cpk_file_name.empty()) list.push_back(voice->cpk_file_name);
}

void BattleFunctionBase::addSoundListMember(std::vector<std::string>& list) const {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  if (!params) return;
  forEachMember([&](Member type) {
    if (const auto member = params->getMemberData(type)) addSoundList(list, *member);
  });
}

void BattleFunctionBase::addSoundListCard(std::vector<std::string>& list) {
  const Ref<CPKMgr> cpks = CPKMgr::getInstance();
  if (!cpks) return;
  for (const auto& row : cpks->getCsvDataList(CPK_FILE_TYPE::CARD_VOICE)) {
    list.push_back(row->cpk_name);
  }
}

void BattleFunctionBase::addSoundListChat(std::vector<std::string>& list) {
  const Ref<CPKMgr> cpks = CPKMgr::getInstance();
  if (!cpks) return;
  for (const auto& row : cpks->getCsvDataList(CPK_FILE_TYPE::CHAT_VOICE)) {
    list.push_back(row->cpk_name);
  }
}

// The setup's own map wins, and 0 is a valid id there. Otherwise the map of the enemy party is
// used, and -1 means that neither gave one.
int32_t BattleFunctionBase::getMapID() const {
  if (setup().map_id >= 0) return setup().map_id;
  const Ref<EnemyPartyDataContainer> parties = EnemyPartyDataContainer::getInstance();
  const auto party = parties ? parties->getEnemyPartyCsvData(getEnemyPartyID()) : nullptr;
  return party ? party->map_id : -1;
}

int32_t BattleFunctionBase::getEnemyPartyID(int32_t battle_idx) const {
  const BattleWave wave = setup().wave(battle_idx);
  // A negative id is logged but still returned; `getMapID` then depends on the party lookup and
  // answers -1 when no row is found.
  if (wave.enemy_party_id < 0) logModeError("getEnemyPartyID", m_battle_mode);
  return wave.enemy_party_id;
}

ENEMY_TYPE BattleFunctionBase::getEnemyType(int32_t battle_idx) const {
  // This test only logs, and `wave` is still asked with the same index. It happens for index 0
  // when the setup has no waves, since `m_battle_max` is 1 even then.
  if (battle_idx < 0 || battle_idx >= std::ssize(setup().waves)) {
    logModeError("getEnemyType", m_battle_mode);
  }
  return setup().wave(battle_idx).enemy_type;
}

// Story battles and team races have no talk here and give an empty name silently. A raid wave
// without the requested talk, or any other mode, gives an empty name too, but logs it.
std::string BattleFunctionBase::getEventScriptName(int32_t battle_idx,
                                                   TEAMBATTLE_MINISTORY ministory) const {
  if (isStory(m_battle_mode) || m_battle_mode == Mode::TEAMRACE) return {};
  if (isRaid(m_battle_mode)) {
    const auto talk = talkOf(setup().wave(battle_idx), ministory);
    if (!talk) logModeError("getEventScriptName", m_battle_mode);
    return talk ? talk->script_name : std::string();
  }
  logModeError("getEventScriptName", m_battle_mode);
  return {};
}

// Follows the same cases as `getEventScriptName`, with 0 for no talk; the two need to change
// together so that id and script stay matched.
int32_t BattleFunctionBase::getEventTalkID(int32_t battle_idx,
                                           TEAMBATTLE_MINISTORY ministory) const {
  if (isStory(m_battle_mode) || m_battle_mode == Mode::TEAMRACE) return 0;
  if (isRaid(m_battle_mode)) {
    const auto talk = talkOf(setup().wave(battle_idx), ministory);
    if (!talk) logModeError("getEventTalkID", m_battle_mode);
    return talk ? talk->talkid : 0;
  }
  logModeError("getEventTalkID", m_battle_mode);
  return 0;
}

void BattleFunctionBase::createBattleObject(Action end_callback) {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    panels->setDisplay(ui::battle::DravelPanelSet::DISPLAY::INIT);
  }
  // Only one branch is evaluated, so the callback is moved once.
  m_is_2d ? create2DObject(std::move(end_callback)) : create3DObject(std::move(end_callback));
}

// A commander's panel shows the costume that its model wears: its burst form's while it bursts.
void BattleFunctionBase::showPanelCostume(Member member_type) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto params = BattleParamMgr::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr;
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  if (!panel || !member || !member->dravel) return;
  const auto& dravel = *member->dravel;
  int32_t costume = dravel.user_data.costume_id;
  // `build3DObjects` makes the same choice for the model, so a change to this condition is needed
  // there as well, or panel and model would show different costumes.
  if (dravel.isBurst() && dravel.isBurstChangeModel() && dravel.buddymodel_csvdata) {
    costume = dravel.buddymodel_csvdata->costumeId;
  }
  panel->setCostume(costume);
}

void BattleFunctionBase::showPanelCostumes() {
  for (int32_t type = toInt(Member::USER1); type <= toInt(Member::USER4); ++type) {
    showPanelCostume(static_cast<Member>(type));
  }
}

void BattleFunctionBase::create2DObject(Action end_callback) {
  LoadingUIMgr::show();
  // Holds its own copy of the callback, because the map may arrive after this method has returned.
  // The loading screen is hidden last and so covers the callback's work.
  const auto done = [end_callback] {
    end_callback();
    LoadingUIMgr::hide();
  };
  const int32_t map_id = getMapID();
  const Ref<MapLoader> maps = MapLoader::Instance();
  // A map that is already loaded is kept as it is: no release, no camera hook and no costume
  // update, just the callback.
  if (maps->GetMapModel(map_id)) return done();
  maps->ReleaseAllMapModels();
  maps->LoadFieldMapModelAsync(map_id, bind(this, [done](Ptr<FieldMapModel> model) {
                                 if (model && model->anim_rate_control)
                                   model->anim_rate_control->ChangeRate(0, 0);
                                 // The hook is optional and runs only when a map came; `done`
                                 // below runs either way, so a failed load still closes the
                                 // loading screen.
                                 if (model && ExploreRun::add_camera) ExploreRun::add_camera();
                                 showPanelCostumes();
                                 done();
                               }));
}

void BattleFunctionBase::create3DObject(Action end_callback) {
  LoadingUIMgr::show();
  const Ref<BattleFieldSetter> setter = BattleFieldSetter::instance();
  // With no field setter nothing can be built, but the callback still runs and the loading screen
  // still goes.
  if (!setter) {
    end_callback();
    return LoadingUIMgr::hide();
  }
  const Ref<EnemyPartyDataContainer> parties = EnemyPartyDataContainer::getInstance();
  const auto party = parties ? parties->getEnemyPartyCsvData(getEnemyPartyID()) : nullptr;
  const bool alchemist = m_battle_mode == Mode::ALCHEMIST || m_battle_mode == Mode::STORY_ALCHEMIST;
  setter->startRoutine(build3DObjects(setter, party ? party->placement : std::string(), alchemist,
                                      getMapID(), std::move(end_callback)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to that caller's temporaries would dangle after the first suspension.
Routine BattleFunctionBase::build3DObjects(Ref<BattleFieldSetter> setter, std::string placement,
                                           bool is_alchemist, int32_t map_id, Action end_callback) {
  const Pending<bool> placed;
  setter->SettingPlacement(placement, placed.resolver(), is_alchemist);
  // The models depend on the placement. When it fails, the whole build is skipped and control goes
  // straight to the callback at the end.
  if (co_await placed) {
    // Each part counts as come when its load fails too.
    std::vector<Pending<>> parts;
    // Each call adds one entry to wait for and returns the function that completes it. It is
    // called while the request is being made, so a part that finishes at once is still counted.
    const auto part = [&parts] { return parts.emplace_back().resolver(); };
    setter->SettingCamera(CAMERA_TYPE::All, 0);
    setter->SettingMap(map_id, part());
    const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
    const auto enemy = params->getMemberData(Member::ENEMY1);
    if (enemy && enemy->enemy && enemy->enemy->battle_data) {
      const auto& data = enemy->enemy->battle_data;
      // The enemy turns to face the commanders' side as it arrives.
      setter->SettingEnemy(0, Member::ENEMY1, data->model_id, data->data.enemyid,
                           [arrived = part()](bool is_placed) {
                             const auto placement = BattlePlacementManage::instance();
                             if (is_placed && placement) placement->SetDirectionEnemy();
                             arrived();
                           });
    }
    for (int32_t type = toInt(Member::USER1); type <= toInt(Member::USER4); ++type) {
      const auto member_type = static_cast<Member>(type);
      const auto member = params->getMemberData(member_type);
      const auto* dravel = member && member->dravel ? member->dravel.get() : nullptr;
      // A place that no commander was set up for stays empty.
      if (!dravel || dravel->user_data.hp_max <= 0) continue;
      const UserData& user = dravel->user_data;
      std::vector<int32_t> avatar(user.avatar_parts_id.begin(), user.avatar_parts_id.end());
      int32_t costume = user.costume_id;
      if (dravel->isBurst() && dravel->isBurstChangeModel() && dravel->buddymodel_csvdata) {
        costume = dravel->buddymodel_csvdata->costumeId;
      }
      // A model that is already there sheds the buddy effects of its last form.
      if (const auto models = BattleModelManage::instance()) {
        // On the first build there may be no model yet, so each step down to the event call is
        // tested for null.
        const auto* info = models->GetModelInfo(member_type);
        const Ref<ModelAnimation> anim = info ? info->model_anim() : nullptr;
        if (const Ref<AnimationEventCall> events = anim ? anim->event_call() : nullptr) {
          events->DeleteBuddyEffect();
        }
      }
      // Captured by value, so that the trance effect matches the state in which the model was
      // requested, even if the burst ends while it loads.
      const bool in_burst = dravel->isBurst();
      setter->SettingPlayer(0, member_type, user.dravel_type, costume, avatar, false,
                            [member_type, in_burst, arrived = part()](bool) {
                              showPanelCostume(member_type);
                              const auto models = BattleModelManage::instance();
                              // Looked up when the model has arrived, since the information read
                              // before the request may belong to the earlier model or be missing.
                              const auto* info =
                                  models ? models->GetModelInfo(member_type) : nullptr;
                              if (in_burst && info && info->control()) {
                                info->control()->playTranceEffectAnimation();
                              }
                              arrived();
                            });
    }
    // All parts are already loading, so awaiting them in turn takes only as long as the slowest
    // one.
    for (const Pending<>& each : parts) co_await each;
  }
  // Reached after a failed placement too, so the caller is told in both cases, and the loading
  // screen stays up until the callback has returned.
  end_callback();
  LoadingUIMgr::hide();
}

}  // namespace battle
