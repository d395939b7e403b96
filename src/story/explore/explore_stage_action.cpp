/*
 * Runs the explore stage as a state machine in which at most one action gets Exec() per frame.
 * PreStart() resets the state. PostStart() fills the action slots and starts a callback chain that
 * loads the map, then the commander with the voices, then sets the camera and enters the Tutorial
 * action. From there ChangeAction() moves between slots. Run data is read through the manager at
 * each call and falls back to defaults while the manager is absent or busy. Touch and input
 * callbacks fire once and are cleared before they run.
 */
#include "story/explore/explore_stage_action.h"

#include "app/input/input_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "battle/staging/map_loader.h"
#include "models/chr_loader.h"
#include "models/model_host.h"
#include "models/motion/model_control_base.h"
#include "models/motion/motion_controls.h"
#include "shop/rewards/reward_mgr.h"
#include "story/explore/explore_actions.h"
#include "story/explore/explore_camera.h"
#include "story/explore/explore_parts.h"
#include "story/explore/explore_pickups.h"
#include "story/explore/explore_script_actions.h"
#include "story/explore/explore_stage_map.h"
#include "ui/factory/ui_mgr.h"
#include "ui/touch/touch_screen.h"

namespace Explore {

REGISTER_COMPONENT(Explore_StageAction);

namespace {

constexpr int32_t kFrameRate = 30;
// Tutorial to Result number 0 to 6 and index the slots directly; None is 7 and has no slot. A new
// action has to go before None and raise this count with it.
constexpr int32_t kActionSlots = 7;
constexpr std::string_view kItemCountTemplate = "Explore_GetItemNum";

bool isAction(EXPLORE_STAGE_ACTION type) { return toInt(type) < kActionSlots; }

}  // namespace

Explore_StageAction::Explore_StageAction() = default;
Explore_StageAction::~Explore_StageAction() = default;

// A busy manager counts as no manager, so the accessors below must cope with null even in the
// middle of a run.
Ref<ExploreMgr> Explore_StageAction::exploreMgr() const {
  const Ref<ExploreMgr> explores = exploreMgrIfAny();
  return explores && !explores->is_busy() ? explores : nullptr;
}

// Not an owning pointer: it looks into the manager's data, so fetch it again rather than storing
// it.
const proto::ExploreStartReceiveData* Explore_StageAction::enter_data() const {
  const Ref<ExploreMgr> explores = exploreMgr();
  return explores ? explores->exec_data().enter_data.get() : nullptr;
}

DRAVEL_TYPE Explore_StageAction::draval_type() const {
  const auto* start = enter_data();
  return start ? start->dravel_type : DRAVEL_TYPE::MERCENARY;
}

int32_t Explore_StageAction::costume_id() const {
  const auto* start = enter_data();
  return start ? start->avatar.costumeid : 0;
}

int32_t Explore_StageAction::eventCount() const {
  const Ref<ExploreMgr> explores = exploreMgr();
  return explores ? explores->exec_data().event_count : 0;
}

// The new count is silently dropped while the manager is absent or busy.
void Explore_StageAction::set_eventCount(int32_t count) {
  if (const Ref<ExploreMgr> explores = exploreMgr()) explores->exec_data().event_count = count;
}

int32_t Explore_StageAction::eventCountMax() const {
  const Ref<ExploreMgr> explores = exploreMgr();
  return explores ? explores->exec_data().event_count_max() : 0;
}

// Null means no current event: no run data, or a count outside the range. With a maximum of 5, a
// count of 4 answers the event at index 4 and a count of 5 answers null.
const proto::ExploreEventInfo* Explore_StageAction::eventInfo() const {
  const auto* start = enter_data();
  const int32_t index = eventCount();
  if (!start || index < 0 || index >= eventCountMax()) return nullptr;
  return &start->events.at(index);
}

// Bounded by the number of events received, not by eventCountMax(). With three events, a count of
// 1 answers index 2 and a count of 2 answers null; a count of -1 answers the first event.
const proto::ExploreEventInfo* Explore_StageAction::nextEventInfo() const {
  const auto* start = enter_data();
  const int32_t index = eventCount() + 1;
  if (!start || index < 0 || index >= std::ssize(start->events)) return nullptr;
  return &start->events.at(index);
}

// Makes the slots, all empty, on first use. ChangeAction() and OnUpdate() test m_actionList
// itself, so they never create it.
std::vector<std::unique_ptr<Explore_ActionBase>>& Explore_StageAction::actionList() {
  if (!m_actionList) m_actionList.emplace(kActionSlots);
  return *m_actionList;
}

// A component once found is kept, while a miss is searched for again at the next call.
Ref<AnimationRateControl> Explore_StageAction::animationRate() {
  if (!m_animationRate) m_animationRate = SceneObject::findComponent<AnimationRateControl>();
  return m_animationRate;
}

// Searches once: even an empty result is kept, because the optional then holds a value. Parts that
// join the scene later are not in the list.
const std::vector<Ref<Explore_InOut>>& Explore_StageAction::inoutList() {
  if (!m_inoutList) m_inoutList = SceneObject::findComponents<Explore_InOut>();
  return *m_inoutList;
}

Ref<ui::common::TouchScreen> Explore_StageAction::touch_screen() {
  if (!m_touch_screen) m_touch_screen = SceneObject::findComponent<ui::common::TouchScreen>();
  return m_touch_screen;
}

// The callback is stored even without a touch screen, since TouchNext() reads the press from
// InputMgr. An empty callback closes the screen.
void Explore_StageAction::set_touch_callback(Action callback) {
  m_touch_callback = std::move(callback);
  const Ref<ui::common::TouchScreen> touch = touch_screen();
  if (!touch) return;
  m_touch_callback ? touch->show() : touch->close();
}

// Exit() still finds its own type in action_type(), while Init() finds the new type there and the
// former one in old_action_type(). Asking for the current type does nothing, so an action cannot
// be restarted this way. Going from Run to None calls Run's Exit() and no Init().
void Explore_StageAction::ChangeAction(EXPLORE_STAGE_ACTION type) {
  if (type == m_action_type || !m_actionList) return;
  if (isAction(m_action_type) && m_actionList->at(toInt(m_action_type))) {
    m_actionList->at(toInt(m_action_type))->Exit();
  }
  m_old_action_type = std::exchange(m_action_type, type);
  if (isAction(type) && m_actionList->at(toInt(type))) m_actionList->at(toInt(type))->Init();
}

Explore_StageAction::ANIMATION_TYPE Explore_StageAction::GetPlayerAnimation() const {
  return m_player ? m_player->now_anim() : ANIMATION_TYPE::none;
}

void Explore_StageAction::ChangePlayerAnimation(ANIMATION_TYPE anim, StartCallback start_callback,
                                                Action end_callback, float fade_time) {
  // Without a model the caller still hears that nothing started, but end_callback is dropped, so
  // do not rely on it alone to continue.
  if (!m_player) {
    if (start_callback) start_callback(false);
    return;
  }
  m_player->playBaseAnimation(anim, std::move(start_callback), std::move(end_callback), fade_time);
}

void Explore_StageAction::StopPlayerAnimation() {
  if (m_player) m_player->StopAnimation();
}

// Copies the commander's fixed placement once. Nothing is parented here, so the effect does not
// follow later moves through this call.
void Explore_StageAction::LinkPlayerEffect(Ref<SceneObject> effect) const {
  if (!effect) return;
  effect->set_position(PLAYER_POS);
  effect->set_localScale(PLAYER_SCALE);
  effect->set_rotation(fromEuler(PLAYER_ROT));
}

// Filters the parts by CheckEnable(), whereas ChangeInOut() hands the type to each part
// unfiltered.
void Explore_StageAction::SetInOutActive(IN_OUT_TYPE type, bool is_active) {
  for (const Ref<Explore_InOut>& part : inoutList()) {
    if (part && part->CheckEnable(type)) part->object()->setActive(is_active);
  }
}

void Explore_StageAction::ChangeInOut(IN_OUT_TYPE type, IN_OUT_ANIMATION anim) {
  for (const Ref<Explore_InOut>& part : inoutList()) {
    if (part) part->ChangeInOut(type, anim);
  }
}

void Explore_StageAction::TouchNext() {
  // Only a new press: one that is still held from the last prompt does not pass this one too.
  if (!m_touch_callback || !InputMgr::Instance()->isPush()) return;
  // The callback is taken out first and the touch screen closed before the call. A callback that
  // registers the next prompt would otherwise have it wiped and its screen closed.
  Action callback = std::exchange(m_touch_callback, {});
  set_touch_callback({});
  callback();
}

// Emptied before the call, so the callback may set its own successor.
void Explore_StageAction::InputNext() {
  if (Action callback = std::exchange(m_input_callback, {})) callback();
}

void Explore_StageAction::EventChangeAnimation() {
  if (isAction(m_action_type) && m_actionList && m_actionList->at(toInt(m_action_type))) {
    m_actionList->at(toInt(m_action_type))->EventChangeAnimation();
  }
}

// Costume 12 gives "cv_dravel_012.cpk". Costume 0 means none is set, and the number of the type
// takes its place.
std::string Explore_StageAction::dravelVoiceArchive(int32_t costume_id, DRAVEL_TYPE type) {
  return fmt::format("cv_dravel_{:03d}.cpk", costume_id != 0 ? costume_id : toInt(type));
}

// With map ids {1100, 1200}, rarity 1 gives 1200, while rarity 0, 2 or -1 gives 1100. No row at
// all gives DEFAULT_MAP_ID.
int32_t Explore_StageAction::fieldMapId(const ExploreStageMapCsvData* row, int32_t floor_rarity) {
  if (!row) return DEFAULT_MAP_ID;
  // A rarity that names neither floor takes the ordinary one.
  const bool is_known = floor_rarity >= 0 && floor_rarity < std::ssize(row->map_id);
  return row->map_id.at(is_known ? floor_rarity : 0);
}

void Explore_StageAction::onCreate() {
  TSceneBaseBehaviourSingleton<Explore_StageAction>::onCreate();
  // The hook is static and refers to this stage, so onDestroyed() has to clear it.
  ModelHost::explore_change_animation = bind(this, &Explore_StageAction::EventChangeAnimation);
}

Routine Explore_StageAction::PreStart() {
  m_player = nullptr;
  // None has no slot, which keeps OnUpdate() from running an action while the map and the model
  // load.
  m_action_type = m_old_action_type = EXPLORE_STAGE_ACTION::None;
  Global::set_targetFrameRate(kFrameRate);
  if (!RewardMgr::getInstance()) RewardMgr::Instance()->initialize();
  co_await nextFrame();
}

// onCreate() runs before the action is stored, so its slot is still empty during that call.
template <class T>
void Explore_StageAction::makeAction(EXPLORE_STAGE_ACTION slot) {
  auto action = std::make_unique<T>();
  action->onCreate();
  actionList().at(toInt(slot)) = std::move(action);
}

Routine Explore_StageAction::PostStart() {
  // These three are optional bindings, so a scene may lack them.
  if (m_npc_msgwindow) m_npc_msgwindow->SetActive(false);
  if (m_event_mark) m_event_mark->SetActive(false);
  if (m_get_item) m_get_item->initialize();
  inoutList();
  SetInOutActive(IN_OUT_TYPE::Explore, false);
  makeAction<Explore_ScriptTutorial>(EXPLORE_STAGE_ACTION::Tutorial);
  makeAction<Explore_ScriptStart>(EXPLORE_STAGE_ACTION::Start);
  makeAction<Explore_ActionRun>(EXPLORE_STAGE_ACTION::Run);
  makeAction<Explore_ActionDash>(EXPLORE_STAGE_ACTION::Dash);
  makeAction<Explore_ScriptTreasure>(EXPLORE_STAGE_ACTION::Treasure);
  makeAction<Explore_ActionEnd>(EXPLORE_STAGE_ACTION::End);
  makeAction<Explore_ActionResult>(EXPLORE_STAGE_ACTION::Result);
  // Brings the counter's template in before the first script needs it.
  UIMgr::create2DAsync(
      kItemCountTemplate, Placement(Ref<SceneObject>()),
      [](Ref<SceneObject> made) { destroy(made); }, this);
  // The first action waits for the whole loading chain, while this routine goes on without waiting
  // for it.
  SettingStart(bind(this, [this] { ChangeAction(EXPLORE_STAGE_ACTION::Tutorial); }));
  co_await nextFrame();
}

// Touch comes first: if its callback changes the action, the new one gets Init() and then its
// first Exec() within the same frame.
void Explore_StageAction::OnUpdate() {
  TouchNext();
  if (isAction(m_action_type) && m_actionList && m_actionList->at(toInt(m_action_type))) {
    m_actionList->at(toInt(m_action_type))->Exec();
  }
}

// The flag from CreatePlayer() is ignored on purpose of the chain: a failed model still leads to
// the camera and end_callback, with m_player left null.
void Explore_StageAction::SettingStart(Action end_callback) {
  CreateMap(bind(this, [this, end_callback] {
    CreatePlayer(bind(this, [this, end_callback](bool) {
      SettingCamera();
      end_callback();
    }));
  }));
}

// Without a manager or a row this loads the default map. The loaded model is not looked at, so
// next() runs even if it is null.
void Explore_StageAction::CreateMap(Action next) {
  const Ref<ExploreMgr> explores = exploreMgr();
  const Ptr<const ExploreStageMapCsvData> row =
      explores ? explores->select_stage_map_data() : nullptr;
  const auto* start = enter_data();
  const int32_t map_id = fieldMapId(row.get(), start ? start->floor_rarity : 0);
  battle::MapLoader::Instance()->LoadFieldMapModelAsync(
      map_id, bind(this, [next](Ptr<battle::FieldMapModel>) { next(); }));
}

// Loads the model, starts the run animation, lets ExploreSetup() finish, places the body and binds
// the voices, each step from the callback of the one before. The flag passed on is false only when
// the model or its control is missing.
void Explore_StageAction::CreatePlayer(Callback<void(bool)> next) {
  const auto* start = enter_data();
  const int32_t costume = costume_id();
  std::optional<std::vector<int32_t>> parts;
  // An empty parts list is passed on as no value rather than as an empty vector.
  if (start && !start->avatar.avatar_partsids.empty()) parts = start->avatar.avatar_partsids;
  const auto on_loaded = [this, costume, next](Ptr<battle::CharaModel> model) {
    if (!model || !model->control()) return next(false);
    const auto prepare = [this, model, costume, next](bool) {
      model->ExploreSetup(costume, bind(this, [this, model, next] {
                            // Set only here, so until the setup is done ChangePlayerAnimation()
                            // reports false and GetPlayerAnimation() answers none.
                            m_player = model->control();
                            const Ref<SceneObject> body = model->model();
                            body->set_position(PLAYER_POS);
                            body->set_localScale(PLAYER_SCALE);
                            body->set_rotation(fromEuler(PLAYER_ROT));
                            SettingVoice(bind(this, [next] { next(true); }));
                          }));
    };
    model->control()->playBaseAnimation(ANIMATION_TYPE::run, bind(this, prepare));
  };
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(draval_type(), costume, parts, false,
                                                   bind(this, on_loaded));
}

// Binds the commander's own archive together with the card voices. The list stays in m_bind_list
// because onDestroyed() must unbind the same names. Without a sound manager the callback runs at
// once, so the chain goes on silently.
void Explore_StageAction::SettingVoice(Action callback) {
  m_bind_list.clear();
  m_bind_list.push_back(dravelVoiceArchive(costume_id(), draval_type()));
  std::ranges::copy(CPKMgr::Instance()->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE),
                    std::back_inserter(m_bind_list));
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  if (!sound) return callback();
  sound->bindCpks(m_bind_list, callback);
}

void Explore_StageAction::SettingCamera() {
  const Ref<SceneObject> camera = SceneObject::findWithTag("MainCamera");
  // The check keeps a second Explore_Camera off a camera that already has one.
  if (camera && !camera->getComponent<Explore_Camera>()) camera->addComponent<Explore_Camera>();
}

// Models and maps are released at the scene change; rewards, actions and voices wait for
// onDestroyed().
void Explore_StageAction::notifyChangeScene() {
  if (const auto characters = chr::ChrLoader::getInstance()) characters->Release();
  if (const auto maps = battle::MapLoader::getInstance()) maps->Release();
  TSceneBaseBehaviourSingleton<Explore_StageAction>::notifyChangeScene();
}

void Explore_StageAction::onDestroyed() {
  if (const Ref<RewardMgr> rewards = RewardMgr::getInstance()) rewards->release();
  m_actionList.reset();
  m_player = nullptr;
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    // Uses the stored list instead of building it again, since the costume may no longer be
    // readable through the manager.
    sound->unbindCpks(m_bind_list);
  }
  ModelHost::explore_change_animation = {};
  TSceneBaseBehaviourSingleton<Explore_StageAction>::onDestroyed();
}

}  // namespace Explore
