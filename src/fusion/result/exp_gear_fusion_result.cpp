/*
 * Plays the result of an experience fusion for a sphere or a buddy, from checking the reply to
 * leaving the screen. Initialize takes the reply and the old record from the pool, fills the step
 * table and starts loading; WaitToStart begins the steps once both loading flags are set. The
 * inherited driver then asks runStep for the routines by name, and they hand objects, effects and
 * gauge values to one another through fields(). A touch can stop a routine midway, so later steps
 * tidy up what earlier ones may have left. The two derived classes supply the records, icons and
 * status windows.
 */
#include "fusion/result/exp_gear_fusion_result.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "cards/box/card_mgr.h"
#include "engine/core/time.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fx/game/effect_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/sound/sound.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"

REGISTER_COMPONENT(fusion::ExpFusionSphereResultUIController);
REGISTER_COMPONENT(fusion::ExpFusionBuddyResultUIController);

namespace fusion {

namespace {

using Runner = battle::SkillParameterCacheRunner;

// The cache's steps for the new and the old record of one thing.
template <class Info>
Routine cacheBoth(const Ptr<Info>& now, const Ptr<Info>& old,
                  battle::CacheInfo (*create)(Runner::Cache, const Runner::Infos<Info>&)) {
  const Runner::Infos<Info> infos{now, old};
  return Runner::CreateEnumerator([&](Runner::Cache cache) { return create(cache, infos); });
}

using Step = FusionEffectStep;

// A missing object gives null, so callers need to test only the animation.
Ref<Animation> animationOf(const Ref<SceneObject>& object) {
  return object ? object->getComponent<Animation>() : nullptr;
}

// The gauge panel's animation, the one that its clips play on.
std::vector<Ref<Animation>> gaugePanel(const Ref<SceneObject>& panel) {
  return {animationOf(panel)};
}

// The gauge comes and goes by itself.
std::vector<std::string> gaugeClip(std::string_view in_or_out) {
  // "In" gives FusionRe_ExpGage_In_00. The list holds one name, to pair with the one animation
  // from gaugePanel.
  return {fmt::format("FusionRe_ExpGage_{}_00", in_or_out)};
}

}  // namespace

// Initialize calls this last, because the loading routines read m_receive_data and m_old without a
// check. If Initialize returns false before it, both flags stay false: WaitToStart goes on waiting
// and touches do nothing.
void ExpGearFusionResultUIController::startLoading() {
  showStage();
  startRoutine(LoadResources());
  fields().isInitialized = true;
}

// Steps left out here keep the empty lists from clearEffectFuncs, so the driver passes straight
// over them. Names within a step play in the order listed, and runStep must know them.
void ExpGearFusionResultUIController::setupEffectFunc() {
  EffectFuncList& effectFuncList = sequence().effectFuncList;
  effectFuncList[Step::Fusion] = {"PreFusion", "FusionEffect"};
  effectFuncList[Step::Success] = {"PreSuccess", "SuccessEffect"};
  effectFuncList[Step::LevelUp] = {"PreLevelUp", "ExpGaugeEffect", "PostLevelUp"};
  effectFuncList[Step::Result] = {"resultEffect"};
}

template <class Info>
void ExpGearFusionResultUIController::setupResultObjects(const Ptr<Info>& old_info,
                                                         const Ptr<Info>& new_info) {
  // Fields holds references, so writing through this const copy changes the controller's own
  // members.
  const Fields f = fields();
  // The level's span is the experience gained in it plus what was still needed. With 30 gained and
  // 90 to go the span is 120 and the gauge starts at 25 percent; a span of 0 starts it at 0
  // instead of dividing by zero.
  const int32_t span = old_info->now_lv_exp + old_info->next_lv_exp;
  f.nowExpGaugeRate =
      span == 0 ? 0.0f
                : static_cast<float>(old_info->now_lv_exp) / static_cast<float>(span) * 100.0f;
  f.maxGrowthRate = static_cast<float>(FusionCalculator::CalcGrowthRate(old_info, new_info));
}

// The first frame may come before or after loading ends, so this polls both flags and relies on no
// order between them.
Routine ExpGearFusionResultUIController::WaitToStart() {
  const Fields f = fields();
  co_await until([&] { return f.isInitialized && f.isLoadedResources; });
  startEffects();
}

// The card voices are bound for the buddy's level-up voice, and stay bound while the result shows.
Routine ExpGearFusionResultUIController::LoadResources() {
  createMachineObjects();
  createWindow();
  bindCardVoices();
  while (fileLoader().isLoading()) co_await nextFrame();
  // The cache is filled before the flag is set, since the flag lets the steps start and the last
  // of them opens the window that uses it.
  co_await CacheSkillParameter();
  fields().isLoadedResources = true;
}

// Any name not matched falls through to resultEffect, so a new name in the step table needs its
// own line here or it would open the status window early.
Routine ExpGearFusionResultUIController::runStep(std::string name) {
  if (name == "PreFusion") return PreFusion();
  if (name == "FusionEffect") return FusionEffect();
  if (name == "PreSuccess") return PreSuccess();
  if (name == "SuccessEffect") return SuccessEffect();
  if (name == "PreLevelUp") return PreLevelUp();
  if (name == "ExpGaugeEffect") return ExpGaugeEffect();
  if (name == "PostLevelUp") return PostLevelUp();
  return resultEffect();
}

Routine ExpGearFusionResultUIController::PreFusion() {
  const Fields f = fields();
  // Cleared before the request goes out, so that it cannot overwrite the callback's answer.
  m_is_icon_ready = false;
  loadIcon(iconTemplate(), f.beforeCardLinkTransform, bind(this, [this](Ref<SceneObject> icon) {
             // Set even when the icon is null, so that a failed load does not hold up PreFusion or
             // PreSuccess, which both wait for it.
             m_is_icon_ready = true;
             fields().baseCardObject = icon;
             if (!icon) return;
             if (const auto picture = icon->getComponent<ui::common::CardImage>())
               picture->CreateRenderer();
             // The icon shows the old record until ExpGaugeEffect has run the gauge to its end and
             // calls showNew.
             showOld(icon);
           }));
  co_await until([&] { return m_is_icon_ready; });
  co_await nextFrame();
}

Routine ExpGearFusionResultUIController::FusionEffect() {
  const Fields f = fields();
  // The machine starts together with the icon's flight; the wait after the materials covers
  // whatever is left of this clip.
  playMachine(MachineAssets::CLIP::Intro);
  co_await flyIn(f.baseCardObject);
  f.baseCardEffectObject = EffectMgr::Instance()->create3D(baseEffect(), Ref<SceneObject>());
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  // Without a pool one material flies. The count is held between 1 and MAT_EFFECT_MAX_NUM: 0
  // becomes 1, 5 stays 5 and 12 becomes 8.
  flyMaterials(std::clamp(pool ? pool->useMaterialNum : 1, 1, MAT_EFFECT_MAX_NUM));
  // A machine or rig that could not be made holds nothing up.
  co_await until([&] { return !isMachinePlaying(); });
  destroyEffect(f.baseCardEffectObject);
  playMachine(MachineAssets::CLIP::Charge);
  f.chargeEffect = createReleasingEffect("ef_Cmn_Composite00");
  co_await until([&] { return !isMachinePlaying(); });
  playMachine(MachineAssets::CLIP::Reveal);
  co_await nextFrame();
}

// Finishes what the fusion step leaves behind, so that a skip out of it lands in a clean state.
Routine ExpGearFusionResultUIController::PreSuccess() {
  const Fields f = fields();
  // A skipped fusion step may not have reached this clip, so it is played here whichever way the
  // step ended.
  playMachine(MachineAssets::CLIP::Reveal);
  f.getEffect = EffectMgr::Instance()->create2D("ef_Cmn_CompositeResult01", Global::ANCHOR::C,
                                                Global::LAYER::N_FX);
  destroyEffect(f.chargeEffect);
  destroyEffect(f.baseCardEffectObject);
  // A touch before the icon came leaves it to come now.
  co_await until([&] { return m_is_icon_ready; });
  if (!f.baseCardObject) co_return;
  if (const Ref<Animation> animation = animationOf(f.baseCardObject)) {
    // A skip may have cut the flight short, so its clip is set to its last moment. The frame
    // waited afterwards lets the icon take that pose before it changes parent and plays the next
    // clip.
    if (const Ref<AnimationState> state = animation->state("Card10_Machine_In_00")) {
      animation->play("Card10_Machine_In_00");
      state->time = state->length();
    }
  }
  co_await nextFrame();
  // The local transform is kept, so the icon moves to the same place relative to the new parent
  // and does not stay where it was in the world.
  if (f.afterCardLinkTransform) f.baseCardObject->setParent(f.afterCardLinkTransform, Keep::Local);
  play(f.baseCardObject, "Card10_All_In_00");
  co_await until([&] { return !playsAny({f.baseCardObject}); });
}

Routine ExpGearFusionResultUIController::SuccessEffect() {
  const Fields f = fields();
  // A negative grade turns into a huge unsigned value, so the single upper check rejects it too. A
  // grade without an object ends the step with no announcement and no sound.
  const size_t grade = static_cast<size_t>(successType());
  if (grade >= f.successTypeObject.size() || !f.successTypeObject[grade]) co_return;
  const Ref<SceneObject> holder = f.successTypeObject[grade];
  holder->setActive(true);
  // Grades count from 0 and the child names from 1: grade 0 looks for Anm_Success01, grade 2 for
  // Anm_Success03.
  const Ref<SceneObject> child =
      holder->findChild(fmt::format("Anm_Success0{:d}", grade + SuccessObjectNameOffset));
  const Ref<Animation> announce = animationOf(child);
  if (announce) announce->play();
  if (grade < f.SuccessSeIds.size()) Sound::onShotSE(f.SuccessSeIds[grade], 1.0f, 0.0f);
  co_await animationEnded(announce);
}

Routine ExpGearFusionResultUIController::PreLevelUp() {
  const Fields f = fields();
  playLevelUpVoice();
  if (f.resultGrowthRateLabel) f.resultGrowthRateLabel->set_paramNum(0);
  // The rate is kept in percent while the bar takes a fraction, so 25 is shown as 0.25. Setting it
  // before the panel comes in keeps an older value from showing.
  if (f.cardExpBar) f.cardExpBar->setValue(f.nowExpGaugeRate / 100.0f);
  co_await PlayWaitAnimations(gaugePanel(f.cardExpBarObject), gaugeClip("In"));
}

// Two counters advance together: nowExpGrowthRate runs up to the total growth, while
// nowExpGaugeRate drops by 100 at each level. Starting at 25 with a growth of 180, the gauge fills
// at growth 75 and again at 175, and ends near 5. At 60 percent a second that takes about 3
// seconds. With no growth the loop is passed over and the new record shows at once.
Routine ExpGearFusionResultUIController::ExpGaugeEffect() {
  const Fields f = fields();
  f.expUpEffect = EffectMgr::Instance()->create2D("ef_Cmn_CompositeUpLine01", Global::ANCHOR::C,
                                                  Global::LAYER::FX);
  const Ref<Animation> level_up_flash = animationOf(f.resultLevelUpObject);
  while (f.nowExpGrowthRate < f.maxGrowthRate) {
    const float add = Time::delta() * f.expGaugeAddSpeedPerSecond;
    f.nowExpGrowthRate += add;
    f.nowExpGaugeRate += add;
    if (f.resultGrowthRateLabel)
      f.resultGrowthRateLabel->set_paramNum(static_cast<int32_t>(f.nowExpGrowthRate));
    if (f.cardExpBar) f.cardExpBar->setValue(f.nowExpGaugeRate / 100.0f);
    if (f.nowExpGaugeRate >= 100) {
      f.levelUpEffect = createPassingEffect("ef_Cmn_CompositeLvUp01", Global::LAYER::FX);
      if (level_up_flash) {
        f.resultLevelUpObject->setActive(true);
        // Restarted from the beginning for every level, even if the flash of the level before is
        // still playing.
        level_up_flash->replay(level_up_flash->defaultClip());
      }
      // Subtracting, rather than setting to 0, carries the part beyond the full level into the
      // next one: 100.8 becomes 0.8.
      f.nowExpGaugeRate -= 100;
    }
    co_await nextFrame();
  }
  // A touch during the loop passes over this call; resultEffect hides the icon in any case.
  if (f.baseCardObject) showNew(f.baseCardObject);
  // The last frame usually overshoots, so the label is set to the exact total: a counter at 180.9
  // or 181.2 still ends as 180.
  if (f.resultGrowthRateLabel)
    f.resultGrowthRateLabel->set_paramNum(static_cast<int32_t>(f.maxGrowthRate));
  co_await animationEnded(level_up_flash);
}

// A skip out of the level-up step leaves this out, which is why resultEffect also hides the gauge
// panel itself.
Routine ExpGearFusionResultUIController::PostLevelUp() {
  co_await PlayWaitAnimations(gaugePanel(fields().cardExpBarObject), gaugeClip("Out"));
}

// Plays each clip on its animation and waits for the longest.
Routine ExpGearFusionResultUIController::PlayWaitAnimations(
    std::vector<Ref<Animation>> animations, std::vector<std::string> animation_names) {
  Ref<Animation> longest;
  // Starts below zero so that even a clip of zero length is taken. Of equally long clips the first
  // is kept.
  float longest_length = -1;
  // Animations and names pair by index, and entries beyond the shorter list are ignored.
  for (size_t i = 0; i < animations.size() && i < animation_names.size(); ++i) {
    const Ref<Animation>& animation = animations[i];
    if (!animation) continue;
    animation->object()->setActive(true);
    animation->play(animation_names[i]);
    // An animation that lacks the clip has still been made active, but it is not considered for
    // the wait.
    const auto clip = animation->clip(animation_names[i]);
    if (clip && clip->length > longest_length) {
      longest = animation;
      longest_length = clip->length;
    }
  }
  co_await animationEnded(longest);
}

Routine ExpGearFusionResultUIController::resultEffect() {
  const Fields f = fields();
  destroyEffect(f.getEffect);
  destroyEffect(f.expUpEffect);
  if (f.cardExpBarObject) f.cardExpBarObject->setActive(false);
  if (f.baseCardObject) f.baseCardObject->setActive(false);
  // Cleared before the window opens, because openWindow calls back at once when there is no
  // window. Clearing it afterwards would lose that call and the loop would not end.
  m_is_end = false;
  openWindow(bind(this, [this] { m_is_end = true; }));
  while (!m_is_end) co_await nextFrame();
  OnBackButton();
}

void ExpGearFusionResultUIController::OnClick() {
  const Fields f = fields();
  if (!f.isInitialized || !f.isLoadedResources) return;
  // Success and Result fall to the default and take no touch: the announcement plays out, and the
  // status window decides when the last step ends. FameMax has no routines here, so a skip to it
  // runs on to the steps after it.
  switch (currentStep()) {
    case Step::Fusion: return SkipEffectStep(Step::Success);
    case Step::LevelUp: return SkipEffectStep(Step::FameMax);
    case Step::FameMax: return SkipEffectStep(Step::Result);
    case Step::ResultStatus:
    case Step::ShowCardDetail:
    case Step::Ended: return OnBackButton();
    default: return;
  }
}

void ExpGearFusionResultUIController::onDestroyed() {
  if (const Ref<SceneObject>& icon = fields().baseCardObject) destroy(icon);
  FusionEffectSteps::onDestroyed();
}

// Returning false leaves loading unstarted. Once it returns true, the other methods can use the
// reply, its base record and m_old without testing them.
bool ExpFusionSphereResultUIController::Initialize() {
  clearEffectFuncs();
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  m_receive_data = pool ? pool->sphereExpFusionReceiveData : nullptr;
  m_old = pool ? pool->_exp_old_sphere_info : nullptr;
  if (!m_receive_data || !m_receive_data->base_sphr || !m_old) return false;
  setupEffectFunc();
  setupResultObjects(m_old, m_receive_data->base_sphr);
  startLoading();
  return true;
}

void ExpFusionSphereResultUIController::showOld(const Ref<SceneObject>& icon) {
  if (const auto sphere = icon->getComponent<ui::common::Sphere10_00>()) {
    sphere->setDataFromSphrInfo(m_old);
    sphere->setVisibleLock(false);
    untouchable(icon);
  }
}

void ExpFusionSphereResultUIController::showNew(const Ref<SceneObject>& icon) {
  if (const auto sphere = icon->getComponent<ui::common::Sphere10_00>()) {
    // Only the unique id is passed here, whereas showOld hands over a whole record, as the old
    // state is held in m_old.
    sphere->setDataFromUniqID(m_receive_data->base_sphr->uniqid);
  }
}

void ExpFusionSphereResultUIController::createWindow() {
  createResultWindow("FusionRe_SphereWindow", m_fusion_result_window);
}

void ExpFusionSphereResultUIController::openWindow(Action on_end) {
  // The callback must still run without a window, since resultEffect waits for it before leaving.
  if (!m_fusion_result_window) return on_end();
  m_fusion_result_window->startEffect(*m_old, *m_receive_data->base_sphr,
                                      !m_receive_data->back_uniqids.empty(), {}, std::move(on_end));
}

Routine ExpFusionSphereResultUIController::CacheSkillParameter() {
  return cacheBoth(m_receive_data->base_sphr, m_old, &Runner::ParameterCreator::CreateFromSphrInfo);
}

bool ExpFusionBuddyResultUIController::Initialize() {
  clearEffectFuncs();
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  m_receive_data = pool ? pool->buddyExpFusionReceiveData : nullptr;
  m_old = pool ? pool->_exp_old_buddy_info : nullptr;
  if (!m_receive_data || !m_receive_data->base_buddy || !m_old) return false;
  setupEffectFunc(*m_receive_data->base_buddy);
  setupResultObjects(m_old, m_receive_data->base_buddy);
  startLoading();
  return true;
}

void ExpFusionBuddyResultUIController::setupEffectFunc(const proto::BuddyInfo& /*result_info*/) {
  // The overload with a parameter hides the inherited one of the same name, so the call has to
  // name the base class.
  ExpGearFusionResultUIController::setupEffectFunc();
}

void ExpFusionBuddyResultUIController::showOld(const Ref<SceneObject>& icon) {
  if (const auto buddy = icon->getComponent<ui::common::BuddyIcon10_00>()) {
    buddy->setDataFromBuddyInfo(m_old);
    buddy->SetVisibleLockIcon(false);
    untouchable(icon);
  }
}

void ExpFusionBuddyResultUIController::showNew(const Ref<SceneObject>& icon) {
  if (const auto buddy = icon->getComponent<ui::common::BuddyIcon10_00>()) {
    buddy->setDataFromUniqID(m_receive_data->base_buddy->uniqid);
  }
}

// Called at the start of PreLevelUp, before the gauge comes in. A buddy without a table row stays
// silent.
void ExpFusionBuddyResultUIController::playLevelUpVoice() {
  const auto row =
      BuddyDataContainer::Instance()->getBuddyCsvData(m_receive_data->base_buddy->buddyid);
  if (row) Sound::onShotVoice(row->GetVoiceID(BuddyCsvData::VOICE_TYPE::LEVEL_UP), 1.0f);
}

void ExpFusionBuddyResultUIController::createWindow() {
  createResultWindow("FusionRe_BuddyWindow", m_fusion_result_window);
}

void ExpFusionBuddyResultUIController::openWindow(Action on_end) {
  if (!m_fusion_result_window) return on_end();
  // Either list having an entry is enough: one holds buddies by unique id, the other stacked
  // cards.
  const bool is_return =
      !m_receive_data->back_buddy_uniqids.empty() || !m_receive_data->back_stack_cards.empty();
  m_fusion_result_window->startEffect(*m_old, *m_receive_data->base_buddy, is_return, {},
                                      std::move(on_end));
}

Routine ExpFusionBuddyResultUIController::CacheSkillParameter() {
  return cacheBoth(m_receive_data->base_buddy, m_old,
                   &Runner::ParameterCreator::CreateFromBuddyInfo);
}

}  // namespace fusion
