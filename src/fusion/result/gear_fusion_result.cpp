/*
 * Runs the status windows shown after a sphere or buddy fusion. `GearFusionResult` holds the
 * common flow and reaches each window's own fields through the references in `runFields`.
 * `initialize` has to bring the tap catcher and the icon before `startEffect` can start a run;
 * `startEffect` fills the displays and hands a state to `begin`. From there `onFrame` steps the
 * state and touches advance it, until its end event leads through `onStateEnd` and `endEffect` to
 * `_endEffect`, which calls the caller back. Each state works on its own copy of the window's
 * `UIDesc`, so later changes to the window's description do not reach it.
 */
#include "fusion/result/gear_fusion_result.h"

#include "rules/battle_plugin_mgr.h"
#include "shared/global/global.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/touch/touch_screen.h"

REGISTER_COMPONENT(fusion::SphereFusionResult);
REGISTER_COMPONENT(fusion::BuddyFusionResult);

namespace fusion {
namespace {

// The icons of the window, when its template brings none.
constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere10_00";
constexpr std::string_view kBuddyIconTemplate = "Buddy/Buddy10_00";

template <class Part>
void showObjectOf(const Ref<Part>& part, bool is_shown) {
  if (part) part->object()->setActive(is_shown);
}

template <class Part>
Ref<SceneObject> objectOf(const Ref<Part>& part) {
  return part ? part->object() : nullptr;
}

}  // namespace

void GearFusionResult::IState::armTouchScreen(const Ref<ui::common::TouchScreen>& touch_screen) {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function.
  fusion::armTouchScreen(touch_screen, bind(this, &IState::onClick));
}

// The tap catcher, and the icon when the template brings none, are made once and kept for every
// run. A part whose template fails stays missing, and the runs then end at once.
void GearFusionResult::initialize(Action init_end_callback) {
  showPart(background(), false);
  // Every `add` below is matched by one `arrived`, and `endBegin` comes last, when all parts have
  // been requested.
  m_pending_parts.begin(std::move(init_end_callback));
  // A repeated call finds the catcher and the icon in place and requests neither again.
  if (!runFields().touch_screen) {
    m_pending_parts.add();
    createTouchScreen(bind(this,
                           [this](Ref<ui::common::TouchScreen> touch) {
                             // A null result is stored and counted as arrived too, so a failed
                             // template does not hold up the callback; `isReady` then stays false.
                             runFields().touch_screen = touch;
                             m_pending_parts.arrived();
                           }),
                      this);
  }
  if (!iconObject()) {
    loadIcon(m_pending_parts);
  } else {
    adoptIcon();
  }
  anchorToUiCamera(object());
  m_pending_parts.endBegin();
}

void GearFusionResult::begin(std::unique_ptr<IState> state, bool is_return, StateEnd on_state_end,
                             Action on_effect_end) {
  // The struct is const but its members are references, so the assignments below write into the
  // window's own fields.
  const RunFields run = runFields();
  run.is_return = is_return;
  run.on_state_end_callback = std::move(on_state_end);
  run.on_effect_end_callback = std::move(on_effect_end);
  showPart(background(), true);
  // A run still in progress is dropped here. Its callbacks were overwritten just above, so they
  // are not called for it.
  retireState();
  run.current_state = std::move(state);
  run.current_state->stateEndEvent() += bind(this, &GearFusionResult::onStateEnd);
}

void GearFusionResult::onFrame() {
  // The update may end the run and empty this very field, so nothing may use `state` after the
  // call.
  if (const std::unique_ptr<IState>& state = runFields().current_state) state->update();
}

void GearFusionResult::onStateEnd() {
  const RunFields run = runFields();
  // The type is read while the state is still held; `endEffect` may retire it straight away.
  if (run.on_state_end_callback) run.on_state_end_callback(run.current_state->getStateType());
  endEffect();
}

void GearFusionResult::endEffect() {
  // With returned materials the state stays held until the dialog is gone, so `isPlaying` remains
  // true meanwhile. The state already rests at `END`, where its update does nothing.
  if (!runFields().is_return) return _endEffect();
  DialogMgr::Instance()->openBeltDialog(returnedMaterialsText(), {},
                                        bind(this, &GearFusionResult::_endEffect),
                                        Global::getAnchor(Global::ANCHOR::C));
}

void GearFusionResult::_endEffect() {
  retireState();
  showPart(background(), false);
  // The callback is taken out of its field before it is called, and the state is already retired.
  // It can therefore start a new run, whose own callback is not wiped on return.
  if (Action done = std::exchange(runFields().on_effect_end_callback, {})) done();
}

// A state that ends is still running its step: it is disposed now and freed at the end of the
// frame, and never takes a newer run's state with it.
void GearFusionResult::retireState() {
  std::unique_ptr<IState>& state = runFields().current_state;
  if (!state) return;
  state->Dispose();
  retire(std::move(state));
}

// The window starts the battle bridge for its skill texts, and lets it go when it goes. The tap
// catcher lies under a screen anchor and goes with the window.
void GearFusionResult::onCreate() {
  OZMComponent::onCreate();
  runFields().is_battleplugin_init = battle::BattlePluginMgr::startForScreen();
}

void GearFusionResult::onDestroyed() {
  const RunFields run = runFields();
  battle::BattlePluginMgr::releaseForScreen(run.is_battleplugin_init);
  // The callbacks are cleared along with the state, so a window destroyed in the middle of a run
  // does not report an end to its caller.
  retireState();
  run.on_state_end_callback = {};
  run.on_effect_end_callback = {};
  if (run.touch_screen) destroy(run.touch_screen->object());
  OZMComponent::onDestroyed();
}

void SphereFusionResult::onCreate() {
  // The values follow the member order of `UIDesc`. The empty one is the touch screen, which
  // `initialize` fills later, and the icon may be null because its binding is optional.
  m_ui_desc = {m_sphere_skill_disp,
               m_sphere_icon_link,
               m_chara_image_anim,
               m_skill_anim,
               m_skill_obj,
               m_background,
               {},
               m_sphere_icon};
  SphereFusionResultBase::onCreate();
}

Ref<SceneObject> SphereFusionResult::iconObject() const {
  return objectOf(m_ui_desc.m_sphere_icon);
}

std::string SphereFusionResult::returnedMaterialsText() const {
  return StrTable::format(StrTable::CARD_FUSION, 3, 1);
}

void SphereFusionResult::loadIcon(PendingParts& parts) {
  parts.add();
  // The callback keeps `parts` by reference and may run after this method has returned, so the
  // caller must pass an object that lives on, as the member `m_pending_parts` does.
  UIMgr::create2DAsync(kSphereIconTemplate, Placement(m_ui_desc.m_sphere_icon_link),
                       bind(this,
                            [this, &parts](Ref<SceneObject> obj) {
                              m_ui_desc.m_sphere_icon = UIMgr::componentOf<ui::common::Sphere10_00>(
                                  obj, kSphereIconTemplate);
                              // The icon is adopted before it is counted, so it is already hidden
                              // when the last arrival lets the init callback run.
                              adoptIcon();
                              parts.arrived();
                            }),
                       this);
}

void SphereFusionResult::adoptIcon() {
  const Ref<ui::common::Sphere10_00>& icon = m_ui_desc.m_sphere_icon;
  // Null when the template failed or lacks the component.
  if (!icon) return;
  icon->setVisibleLock(false);
  quietIcon(icon->object());
}

void SphereFusionResult::startEffect(const proto::SphrInfo& before_sphr_info,
                                     const proto::SphrInfo& after_sphr_info, bool is_return,
                                     StateEnd on_state_end, Action on_effect_end) {
  // On this path only `on_effect_end` is called: there is no state whose end could be told, and no
  // notice of returned materials even when `is_return` is set.
  if (!isReady()) {
    // Without its parts the window has nothing to show: whoever waits on it goes on at once.
    if (on_effect_end) on_effect_end();
    return;
  }
  if (m_ui_desc.m_sphere_skill_disp) {
    m_ui_desc.m_sphere_skill_disp->SetSphereInfo(before_sphr_info, after_sphr_info);
  }
  // The display above compares both levels, while the icon shows only the result. It needs no null
  // check, since `isReady` has already required it.
  m_ui_desc.m_sphere_icon->setDataFromSphrInfo(makePtr<proto::SphrInfo>(after_sphr_info));
  // The state copies the description here, after the touch screen is known to be in it.
  begin(std::make_unique<StatusState>(m_ui_desc), is_return, std::move(on_state_end),
        std::move(on_effect_end));
}

SphereFusionResult::Step SphereFusionResult::currentStep() const {
  // The cast gives null for an empty field as well, so no run reads as `END`.
  const auto* status = dynamic_cast<const StatusState*>(m_current_state.get());
  return status ? status->step() : Step::END;
}

// Called each frame, but only two steps act. `SKILL_UI_IN` starts the animations and moves to
// `SKILL`, which rests until a touch sets `UI_OUT`; the next frame plays the way out, reports the
// end and stops at `END`.
void SphereFusionResult::StatusState::update() {
  switch (m_current_step) {
    case Step::SKILL_UI_IN:
      showPart(m_ui_desc.m_skill_obj, true);
      showObjectOf(m_ui_desc.m_sphere_icon, true);
      playPart(m_ui_desc.m_chara_image_anim, "FusionRe_Chr_In_00");
      playPart(m_ui_desc.m_skill_anim, "FusionRe_Status_In_00");
      armTouchScreen(m_ui_desc.m_touch_screen);
      m_current_step = Step::SKILL;
      break;
    case Step::UI_OUT:
      showObjectOf(m_ui_desc.m_sphere_icon, false);
      playPart(m_ui_desc.m_chara_image_anim, "FusionRe_Chr_Out_00");
      playPart(m_ui_desc.m_skill_anim, "FusionRe_Status_Out_00");
      // The handler may retire this state during the call, yet the step is written afterwards.
      // That works because `retireState` defers the freeing.
      sendStateEndEvent();
      m_current_step = Step::END;
      break;
    default: break;
  }
}

void SphereFusionResult::StatusState::onClick() {
  // Touches in other steps are ignored. Only the step changes here; the animations start in the
  // next `update`.
  if (m_current_step == Step::SKILL) m_current_step = Step::UI_OUT;
}

void BuddyFusionResult::onCreate() {
  // The order follows `UIDesc` here too: the empty value is the touch screen, and false is
  // `isSkillRelease`, which `markReleasedSkills` may set before a run.
  uiDesc = {buddyStatusDisp, buddySkillDisp, buddyIconLink,
            charaImageAnim,  statusAnim,     skillAnim,
            skillObj,        backGround,     {},
            buddyIcon,       false,          newImage};
  BuddyFusionResultBase::onCreate();
}

Ref<SceneObject> BuddyFusionResult::iconObject() const { return objectOf(uiDesc.buddyIcon); }

std::string BuddyFusionResult::returnedMaterialsText() const {
  return StrTable::format(StrTable::CARD_FUSION, 3, 2);
}

void BuddyFusionResult::loadIcon(PendingParts& parts) {
  parts.add();
  UIMgr::create2DAsync(kBuddyIconTemplate, Placement(uiDesc.buddyIconLink),
                       bind(this,
                            [this, &parts](Ref<SceneObject> obj) {
                              uiDesc.buddyIcon = UIMgr::componentOf<ui::common::BuddyIcon10_00>(
                                  obj, kBuddyIconTemplate);
                              adoptIcon();
                              parts.arrived();
                            }),
                       this);
}

void BuddyFusionResult::adoptIcon() {
  const Ref<ui::common::BuddyIcon10_00>& icon = uiDesc.buddyIcon;
  if (!icon) return;
  icon->SetVisibleLockIcon(false);
  quietIcon(icon->object());
}

void BuddyFusionResult::startEffect(const proto::BuddyInfo& before_buddy_info,
                                    const proto::BuddyInfo& after_buddy_info, bool is_return,
                                    StateEnd on_state_end, Action on_effect_end) {
  if (!isReady()) {
    // Without its parts the window has nothing to show: whoever waits on it goes on at once.
    if (on_effect_end) on_effect_end();
    return;
  }
  if (uiDesc.buddyStatusDisp) {
    uiDesc.buddyStatusDisp->SetBuddyInfo(before_buddy_info, after_buddy_info);
  }
  if (uiDesc.buddySkillDisp) {
    uiDesc.buddySkillDisp->SetBuddyInfo(before_buddy_info, after_buddy_info);
  }
  uiDesc.buddyIcon->setDataFromBuddyInfo(makePtr<proto::BuddyInfo>(after_buddy_info));
  // Must come before the state is made: the state copies `uiDesc`, and a release flag set later
  // would not reach its copy, so the notice would not open.
  markReleasedSkills(before_buddy_info, after_buddy_info);
  begin(std::make_unique<StatusState>(uiDesc), is_return, std::move(on_state_end),
        std::move(on_effect_end));
}

BuddyFusionResult::Step BuddyFusionResult::currentStep() const {
  const auto* status = dynamic_cast<const StatusState*>(currentState.get());
  return status ? status->step() : Step::END;
}

// A slot shows its mark when the new level passed its release level; a slot that the buddy's
// stage does not open yet keeps its mark as it is.
void BuddyFusionResult::markReleasedSkills(const proto::BuddyInfo& before,
                                           const proto::BuddyInfo& after) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto row = buddies.getBuddyCsvData(after.buddyid);
  // Without a table row the marks and the release flag stay as they are.
  if (!row) return;
  const BuddyCsvData::Skills skills = buddies.GetSkills(*row);
  for (size_t i = 0; i < skills.size(); ++i) {
    if (row->limit_count < buddies.GetMissingLimitCount(*row, static_cast<int32_t>(i))) continue;
    const int32_t release = skills[i].release_lv;
    // Reaching the release level counts as passing it. Going from level 9 to 12, a skill released
    // at 10 is new; one released at 9 was already open, and one at 15 stays closed.
    const bool released = after.lv >= release && before.lv < release;
    // There may be fewer marks than skills. A released skill without a mark still sets the flag
    // and so still brings the notice.
    if (i < uiDesc.newImage.size()) showPart(uiDesc.newImage[i], released);
    if (released) uiDesc.isSkillRelease = true;
  }
}

// The steps do not run in the order in which the enum lists them. The path is `STATUS_UI_IN`,
// `STATUS`, `SKILL_UI_IN`, then `SKILL_RELEASE_START` and `SKILL_RELEASE_OPEN` if a skill was
// released, then `SKILL`, `UI_OUT` and `END`. `STATUS` and `SKILL` wait for a touch, and
// `SKILL_RELEASE_OPEN` waits for the notice to close.
void BuddyFusionResult::StatusState::update() {
  switch (currentStep) {
    case Step::STATUS_UI_IN:
      showPart(uiDesc.skillObj, true);
      showObjectOf(uiDesc.buddyIcon, true);
      playPart(uiDesc.charaImageAnim, "FusionRe_Chr_In_00");
      playPart(uiDesc.statusAnim, "FusionRe_Status_In_00");
      armTouchScreen(uiDesc.touchScreen);
      currentStep = Step::STATUS;
      break;
    case Step::SKILL_UI_IN:
      showPart(uiDesc.skillObj, false);
      playPart(uiDesc.statusAnim, "FusionRe_Status_Out_00");
      playPart(uiDesc.skillAnim, "FusionRe_Status_In_00");
      // This branch leaves before the touch screen is armed; `onReleaseNoticeGone` arms it once
      // the notice has closed.
      if (uiDesc.isSkillRelease) {
        currentStep = Step::SKILL_RELEASE_START;
        break;
      }
      armTouchScreen(uiDesc.touchScreen);
      currentStep = Step::SKILL;
      break;
    case Step::SKILL_RELEASE_START:
      // The notice of the released skill waits for the skill page to have come in.
      if (uiDesc.skillAnim && uiDesc.skillAnim->isPlaying()) break;
      // Set before the dialog opens, so that a close callback, however early, has the last word
      // with `SKILL`.
      currentStep = Step::SKILL_RELEASE_OPEN;
      DialogMgr::Instance()->openBeltDialog(StrTable::getString(StrTable::CARD_FUSION, 4, 1), {},
                                            bind(this, &StatusState::onReleaseNoticeGone));
      break;
    case Step::UI_OUT:
      showObjectOf(uiDesc.buddyIcon, false);
      playPart(uiDesc.charaImageAnim, "FusionRe_Chr_Out_00");
      playPart(uiDesc.skillAnim, "FusionRe_Status_Out_00");
      // As on the sphere's page, the state may be retired inside this call and still has to be
      // alive for the line after it.
      sendStateEndEvent();
      currentStep = Step::END;
      break;
    default: break;
  }
}

void BuddyFusionResult::StatusState::onReleaseNoticeGone() {
  // Joins the path without a notice: the skill page now waits for a touch in the same way.
  armTouchScreen(uiDesc.touchScreen);
  currentStep = Step::SKILL;
}

void BuddyFusionResult::StatusState::onClick() {
  switch (currentStep) {
    case Step::STATUS: currentStep = Step::SKILL_UI_IN; break;
    case Step::SKILL: currentStep = Step::UI_OUT; break;
    // A touch during an entry, the notice or the way out changes nothing, so no page can be
    // skipped before its step has run.
    default: break;
  }
}

}  // namespace fusion
