/*
 * Plays the result of an experience fusion: the card enters the machine, the grade of success is
 * announced, the gauge fills through the levels gained, and the result window closes the show.
 * PlayResultEffects walks the steps in enum order and runs the routines filed under each by name.
 * A touch goes through OnClick to SkipEffectStep, which stops that walk and starts another at a
 * later step, so routines here must cope with earlier ones having been cut off. They share the
 * received data, the card icon, the effect objects and the gauge values through members.
 */
#include "fusion/result/exp_fusion_result.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "cards/rules/master_rows.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fx/game/effect_mgr.h"
#include "home/honors/honor_mgr.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/global/const.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/array_utility.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(fusion::ExpFusionResultUIController);

namespace fusion {
namespace {

using Step = FusionEffectStep;

// The status window lies on `FX2_TOP`; the fame belt that is shown while it is open lies in front.
constexpr Global::LAYER kFameBeltLayer = Global::LAYER::FX_TOP;
// The child of a grade's holder that announces it, numbered from the grade's offset.
constexpr std::string_view kSuccessObjectName = "Anm_Success0{0:d1}";

Ref<Animation> animationOf(const Ref<SceneObject>& object) {
  return object ? object->getComponent<Animation>() : nullptr;
}

// Activates the object before playing, so a part that was hidden until now appears with its clip.
// A null player is ignored.
void playOn(const Ref<Animation>& player, std::string_view clip) {
  if (!player) return;
  player->object()->setActive(true);
  player->play(clip);
}

// The gauge panel and the comment window come and go together.
std::vector<std::string> panelClips(std::string_view in_or_out) {
  // "In" gives "FusionRe_ExpGage_In_00" and "FusionRe_CardWindow_In_00". The order must match
  // panels(), because PlayWaitAnimations pairs clips and players by position.
  return {fmt::format("FusionRe_ExpGage_{}_00", in_or_out),
          fmt::format("FusionRe_CardWindow_{}_00", in_or_out)};
}

}  // namespace

// The gauge comes first and the comment second, in the order of the names from panelClips.
std::vector<Ref<Animation>> ExpFusionResultUIController::panels() const {
  return {animationOf(cardExpBarObject), animationOf(cardCommentObject)};
}

Ref<ui::common::CardIcon10_00> ExpFusionResultUIController::baseCardIcon() const {
  return baseCardObject ? baseCardObject->getComponent<ui::common::CardIcon10_00>() : nullptr;
}

bool ExpFusionResultUIController::Initialize() {
  // Gives each step an empty list first, so the walk passes straight through the steps that
  // setupEffectFunc leaves out, such as FameMax.
  for (int32_t step = 0; step <= toInt(Step::Ended); ++step) effectFuncList[Step(step)] = {};
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  m_receive_data = pool ? pool->_exp_fusion_receive_data : nullptr;
  // Both cards are needed: the steps dereference the old and the new one without testing them
  // again.
  if (!m_receive_data || !m_receive_data->result_card.card ||
      !m_receive_data->result_card.old_card) {
    return false;
  }
  const proto::FusionResultCardInfo& result = m_receive_data->result_card;
  setupEffectFunc(result);
  setupResultObjects(*result.old_card, *result.card);
  startRoutine(LoadResources());
  isInitialized = true;
  return true;
}

// Each name must be a key of the table in PlayResultEffects, where at() throws for an unknown one.
// Within a step the routines run in the order listed.
void ExpFusionResultUIController::setupEffectFunc(const proto::FusionResultCardInfo& result_info) {
  effectFuncList[Step::Fusion] = {"PreFusion", "FusionEffect"};
  effectFuncList[Step::Success] = {"PreSuccess", "SuccessEffect"};
  effectFuncList[Step::LevelUp] = {"PreLevelUp", "ExpGaugeEffect", "PostLevelUp"};
  effectFuncList[Step::Result] = {"resultEffect"};
  // Collected now and kept until OpenHonorWindow shows them after the fame belt has closed.
  getHonorIDs = HonorMgr::GetHonorNewHonorIDs(result_info.rewards, true, false);
}

void ExpFusionResultUIController::setupResultObjects(const proto::CardInfo& old_card,
                                                     const proto::CardInfo& card) {
  // The experience gained within the level plus what is still missing makes up the whole level.
  // With 150 gained and 50 missing the span is 200 and the gauge starts at 75 percent. A span of
  // zero gives 0 instead of a division by zero.
  const int32_t span = old_card.now_lv_exp + old_card.next_lv_exp;
  nowExpGaugeRate =
      span == 0 ? 0.0f
                : static_cast<float>(old_card.now_lv_exp) / static_cast<float>(span) * 100.0f;
  // This is how far the gauge has to travel in total, in percent of a level, so it can exceed 100;
  // ExpGaugeEffect runs until it is reached. The calculator takes pointers, so it is given copies
  // of the two cards.
  maxGrowthRate = static_cast<float>(FusionCalculator::CalcGrowthRate(
      makePtr<proto::CardInfo>(old_card), makePtr<proto::CardInfo>(card)));
  SetupCharactor(old_card, card);
}

// The card speaks of its level gained, or of its highest level reached.
void ExpFusionResultUIController::SetupCharactor(const proto::CardInfo& /*old_card*/,
                                                 const proto::CardInfo& card) {
  // The label keeps its text if the card has no master row.
  const auto row = cardRow(card.cardid);
  if (cardCommentLabel && row) {
    cardCommentLabel->set_text(row->GetComment(card.lv < card.lv_max
                                                   ? CardCsvData::COMMENT_TYPE::LEVEL_UP
                                                   : CardCsvData::COMMENT_TYPE::LEVEL_MAX));
  }
}

Routine ExpFusionResultUIController::LoadResources() {
  createMachineObjects();
  createResultWindow("FusionRe_Window", m_fusion_result_window);
  createFameUpWindow();
  bindCardVoices();
  while (fileLoader().isLoading()) co_await nextFrame();
  co_await CacheSkillParameter();
  // Set after the files and the skill parameters are in, because WaitToStart and OnClick both hold
  // back until then.
  isLoadedResources = true;
}

Routine ExpFusionResultUIController::WaitToStart() {
  co_await until([&] { return isInitialized && isLoadedResources; });
  // Started under a name, since SkipEffectStep stops the walk by that name.
  startRoutine(PlayResultEffects(), "PlayResultEffects");
}

void ExpFusionResultUIController::createFameUpWindow() {
  UIMgr::create2DAsync("Cmn_Belt", {Global::ANCHOR::C, kFameBeltLayer},
                       bind(this,
                            [this](Ref<SceneObject> belt) {
                              if (!belt) return;
                              // Hidden until openFameUpWindow needs it. A belt that was not
                              // created leaves fameUpWindow null, and the fame is then not
                              // announced.
                              belt->setActive(false);
                              fameUpWindow = belt->getComponent<ui::cmn::CmnBeltWindow>();
                            }),
                       this);
}

// The status window shows the skills before and after without a pause.
Routine ExpFusionResultUIController::CacheSkillParameter() {
  using Runner = battle::SkillParameterCacheRunner;
  const proto::FusionResultCardInfo& result = m_receive_data->result_card;
  const Runner::Infos<proto::CardInfo> cards{result.card, result.old_card};
  // The lambda refers to a local of this coroutine. That holds because the coroutine, and with it
  // the list, stays alive while the enumerator is awaited.
  co_await Runner::CreateEnumerator([&cards](Runner::Cache cache) {
    return Runner::ParameterCreator::CreateFromCardInfo(cache, cards);
  });
}

Routine ExpFusionResultUIController::PlayResultEffects() {
  while (LoadingUIMgr::isShow()) co_await nextFrame();
  // Links the names in effectFuncList to the member coroutines. The table is built once and shared
  // by later walks.
  static const std::map<std::string_view, StepRoutine> kRoutines = {
      {"PreFusion", &ExpFusionResultUIController::PreFusion},
      {"FusionEffect", &ExpFusionResultUIController::FusionEffect},
      {"PreSuccess", &ExpFusionResultUIController::PreSuccess},
      {"SuccessEffect", &ExpFusionResultUIController::SuccessEffect},
      {"PreLevelUp", &ExpFusionResultUIController::PreLevelUp},
      {"ExpGaugeEffect", &ExpFusionResultUIController::ExpGaugeEffect},
      {"PostLevelUp", &ExpFusionResultUIController::PostLevelUp},
      {"resultEffect", &ExpFusionResultUIController::resultEffect},
  };
  // Starts at nextStep, which is Fusion's successor or later after a skip, and relies on the enum
  // values following the order of the show. nowStep is a member because OnClick decides by it what
  // a touch does.
  for (nowStep = nextStep; nowStep <= Step::ShowCardDetail; nowStep = Step(toInt(nowStep) + 1)) {
    for (const std::string& name : effectFuncList[nowStep]) {
      nowFuncName = name;
      // The routine is started under its own name and watched, not awaited directly, so that
      // SkipEffectStep can stop it through nowFuncName.
      const RoutineHandle running = startRoutine((this->*kRoutines.at(name))(), name);
      while (running.isRunning()) co_await nextFrame();
    }
  }
  // From here on a touch leaves the scene.
  nowStep = Step::Ended;
}

Routine ExpFusionResultUIController::PreFusion() {
  m_is_icon_ready = false;
  UIMgr::create2DAsync("Card/Card10_00", Placement{beforeCardLinkTransform},
                       bind(this, &ExpFusionResultUIController::adoptBaseCard), this);
  // adoptBaseCard raises the flag, with or without an icon.
  co_await until([&] { return m_is_icon_ready; });
  co_await nextFrame();
}

void ExpFusionResultUIController::adoptBaseCard(Ref<SceneObject> icon_object) {
  // Raised before the null test, otherwise PreFusion and PreSuccess would wait without end for an
  // icon that could not be made.
  m_is_icon_ready = true;
  if (!icon_object) return;
  // With its colliders off, the icon does not take touches for itself.
  for (const auto& collider : icon_object->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  // Has to be stored before baseCardIcon() is called, as that reads this member.
  baseCardObject = icon_object;
  const Ref<ui::common::CardIcon10_00> icon = baseCardIcon();
  if (!icon) return;
  icon->CreateRenderer();
  icon->setDataFromCardInfo(m_receive_data->result_card.old_card);
  icon->setLockIconVisible(false);
}

Routine ExpFusionResultUIController::FusionEffect() {
  const Ref<Animation> flight = animationOf(baseCardObject);
  playMachine(MachineAssets::CLIP::Intro);
  playOn(flight, "Card10_Machine_In_00");
  Sound::onShotSE(Sound::SE_ID::MIXED_CARD_FLY, 1.0f);
  co_await animationEnded(flight);
  baseCardEffectObject =
      EffectMgr::Instance()->create3DAsync("ef_Cmn_CompositeBaseCard01", Ref<SceneObject>());
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  // Keeps the number of flying materials between 1 and MAT_EFFECT_MAX_NUM: a count of 0 or a
  // missing pool gives 1, and a larger count is cut to the maximum.
  const int32_t count = std::clamp(pool ? pool->useMaterialNum : 1, 1, MAT_EFFECT_MAX_NUM);
  flyMaterials(count);
  // The opening that began with the card's flight must end before the charge replaces it, and the
  // glow round the card goes at the same point.
  co_await machineEnded();
  destroyEffect(baseCardEffectObject);
  playMachine(MachineAssets::CLIP::Charge);
  chargeEffect = createReleasingEffect("ef_Cmn_Composite00");
  co_await machineEnded();
  playMachine(MachineAssets::CLIP::Reveal);
  co_await nextFrame();
}

Routine ExpFusionResultUIController::PreSuccess() {
  // Played here as well as at the end of FusionEffect, because a skip arrives without having
  // passed through there.
  playMachine(MachineAssets::CLIP::Reveal);
  getEffect = EffectMgr::Instance()->create2D("ef_Cmn_CompositeResult01", Global::ANCHOR::C,
                                              Global::LAYER::N_FX);
  // What a skip out of the fusion left behind goes, and the icon stands where its flight ends.
  destroyEffect(chargeEffect);
  destroyEffect(baseCardEffectObject);
  // A touch can come before the icon has: the steps from here on need it.
  co_await until([&] { return m_is_icon_ready; });
  if (baseCardObject) {
    const Ref<Animation> flight = animationOf(baseCardObject);
    if (const Ref<AnimationState> state =
            flight ? flight->state("Card10_Machine_In_00") : nullptr) {
      // Jumps to the last moment of the flight by setting the clip's time to its length. A card
      // caught halfway by a skip thus ends where an undisturbed one does.
      flight->play("Card10_Machine_In_00");
      state->time = state->length();
    }
    // Gives the end pose a frame to take effect before the icon changes its parent.
    co_await nextFrame();
    // The local placement is kept, so the icon stands relative to the new link as it did to the
    // old one.
    if (afterCardLinkTransform) baseCardObject->setParent(afterCardLinkTransform, Keep::Local);
    playOn(flight, "Card10_All_In_00");
    co_await animationEnded(flight);
  }
}

Routine ExpFusionResultUIController::SuccessEffect() {
  // A negative grade becomes a very large size_t, so the one comparison below turns away values on
  // both sides of the range.
  const size_t grade = static_cast<size_t>(toInt(m_receive_data->result_card.success_type));
  if (grade >= successTypeObject.size() || !successTypeObject[grade]) co_return;
  const Ref<SceneObject> holder = successTypeObject[grade];
  holder->setActive(true);
  // The child's number is the grade plus the offset; a sum of 3 looks for "Anm_Success03". If it
  // is missing, the holder is still shown and the sound still plays.
  const Ref<SceneObject> child = holder->findChild(
      formatText(kSuccessObjectName, static_cast<int32_t>(grade) + SuccessObjectNameOffset));
  const Ref<Animation> announce = child ? child->getComponent<Animation>() : nullptr;
  if (announce) announce->play();
  // Grades past the end of the sound list are announced without a sound.
  if (grade < SuccessSeIds.size()) Sound::onShotSE(SuccessSeIds[grade], 1.0f, 0.0f);
  co_await animationEnded(announce);
}

Routine ExpFusionResultUIController::PreLevelUp() {
  const auto row = cardRow(m_receive_data->result_card.card->cardid);
  if (row) Sound::onShotVoice(row->GetVoiceID(CardCsvData::VOICE_TYPE::LEVEL_UP), 1.0f);
  // The counter and the gauge are set to their starting values before the panels come in, so they
  // do not appear with other numbers.
  if (resultGrowthRateLabel) resultGrowthRateLabel->set_paramNum(0);
  // The rate is held in percent while the bar takes a fraction: 75 becomes 0.75.
  if (cardExpBar) cardExpBar->setValue(nowExpGaugeRate / 100.0f);
  co_await PlayWaitAnimations(panels(), panelClips("In"));
}

Routine ExpFusionResultUIController::ExpGaugeEffect() {
  expUpEffect = EffectMgr::Instance()->create2D("ef_Cmn_CompositeUpLine01", Global::ANCHOR::C,
                                                Global::LAYER::FX);
  const proto::CardInfo& before = *m_receive_data->result_card.old_card;
  const proto::CardInfo& after = *m_receive_data->result_card.card;
  const Ref<Animation> level_up_flash = animationOf(resultLevelUpObject);
  int32_t level_ups = 0;
  do {
    // The step is scaled by the frame's duration, so the gauge moves at the same speed whatever
    // the frame rate.
    const float add = Time::delta() * expGaugeAddSpeedPerSecond;
    // Two values move together: the growth runs from 0 up to maxGrowthRate, while the gauge starts
    // at the old card's rate and drops by 100 at a level. From 75 with a growth of 150 over two
    // levels, it passes 100 at a growth of 25 and again at 125, and ends at 25.
    nowExpGrowthRate += add;
    nowExpGaugeRate += add;
    if (resultGrowthRateLabel)
      resultGrowthRateLabel->set_paramNum(static_cast<int32_t>(nowExpGrowthRate));
    if (cardExpBar) cardExpBar->setValue(nowExpGaugeRate / 100.0f);
    // Once the new card's level has been reached the gauge no longer wraps, so its rate may stay
    // at 100 or above.
    if (nowExpGaugeRate >= 100 && before.lv + level_ups < after.lv) {
      levelUpEffect = createPassingEffect("ef_Cmn_CompositeLvUp01", Global::LAYER::FX);
      if (levelUpEffect) ++level_ups;
      if (level_up_flash) {
        resultLevelUpObject->setActive(true);
        // Replayed from its start, because the flash of the level before may still be running.
        level_up_flash->replay(level_up_flash->defaultClip());
      }
      // Subtracting instead of setting to zero carries the surplus over: 103 goes on from 3.
      nowExpGaugeRate -= 100;
    }
    co_await nextFrame();
  } while (nowExpGrowthRate < maxGrowthRate);
  // The icon keeps the old card's data until the gauge has finished, then reads the grown card by
  // its unique id.
  if (const Ref<ui::common::CardIcon10_00> icon = baseCardIcon()) {
    icon->setDataFromUniqID(after.uniqid);
  }
  // The last frame can carry the growth beyond its goal, for example to 151.3 for 150, so the
  // label is set to the exact end value.
  if (resultGrowthRateLabel)
    resultGrowthRateLabel->set_paramNum(static_cast<int32_t>(maxGrowthRate));
  co_await animationEnded(level_up_flash);
}

Routine ExpFusionResultUIController::PostLevelUp() {
  co_await PlayWaitAnimations(panels(), panelClips("Out"));
}

Routine ExpFusionResultUIController::resultEffect() {
  destroy(std::exchange(getEffect, nullptr));
  destroy(std::exchange(expUpEffect, nullptr));
  // A touch during the level step bypasses PostLevelUp, so the panels may still be up and are
  // hidden here without their Out clips.
  for (const Ref<SceneObject>& part : {cardCommentObject, cardExpBarObject, baseCardObject}) {
    if (part) part->setActive(false);
  }
  // Reset before the window starts, since its end callback is what sets the flag and ends the wait
  // below.
  m_is_end = false;
  const proto::FusionResultCardInfo& result = m_receive_data->result_card;
  // True when at least one of the three back lists holds something.
  const bool is_return = !m_receive_data->back_uniqids.empty() ||
                         !m_receive_data->back_container_uniqids.empty() ||
                         !m_receive_data->back_stack_cards.empty();
  const Action on_end = bind(this, [this] { m_is_end = true; });
  // Without a window nothing would report the end, so the flag is set directly and the scene is
  // left at once.
  if (!m_fusion_result_window) {
    m_is_end = true;
  } else if (Utility::ArrayUtility::isNullOrEmpty(result.fame_up) ||
             result.fame_up.front().new_fame < Const::CARD_FAME_MAX) {
    // With no fame gain, or one that stays below the maximum, the belt opens along with the window
    // and no state callback is given.
    openFameUpWindow();
    m_fusion_result_window->startEffect(CardFusionResult::PlayType::FUSION, result, is_return, {},
                                        on_end);
  } else {
    // The first fame entry has reached the maximum: here the window plays ALL, and the belt waits
    // until onStateEnd hears that the FAME state is over.
    m_fusion_result_window->startEffect(CardFusionResult::PlayType::ALL, result, is_return,
                                        bind(this, &ExpFusionResultUIController::onStateEnd),
                                        on_end);
  }
  while (!m_is_end) co_await nextFrame();
  leave();
}

// Starts the clips together and waits for the longest: with lengths of 0.5 and 0.8 it waits for
// the second player. Players and names are paired by position, and surplus ones are ignored. The
// lists are taken by value, so the coroutine owns them across its wait.
Routine ExpFusionResultUIController::PlayWaitAnimations(std::vector<Ref<Animation>> animations,
                                                        std::vector<std::string> animation_names) {
  Ref<Animation> longest;
  // Starting below zero lets a clip of length 0 count as well. Among equal lengths the first is
  // kept.
  float longest_length = -1;
  for (size_t i = 0; i < animations.size() && i < animation_names.size(); ++i) {
    playOn(animations[i], animation_names[i]);
    const auto clip = animations[i] ? animations[i]->clip(animation_names[i]) : nullptr;
    if (clip && clip->length > longest_length) {
      longest = animations[i];
      longest_length = clip->length;
    }
  }
  co_await animationEnded(longest);
}

// Both routines have to be stopped. The step's routine runs independently of the walk and would go
// on beside the new one, while the old walk would take its end as the signal to begin the next
// routine.
void ExpFusionResultUIController::SkipEffectStep(FusionEffectStep next_step) {
  stopRoutine(nowFuncName);
  stopRoutine("PlayResultEffects");
  nextStep = next_step;
  startRoutine(PlayResultEffects(), "PlayResultEffects");
}

void ExpFusionResultUIController::OnClick() {
  // Touches during loading are ignored, so no walk can start before WaitToStart has found
  // everything ready.
  if (!isInitialized || !isLoadedResources) return;
  switch (nowStep) {
    case Step::Fusion: return SkipEffectStep(Step::Success);
    // FameMax has no routines filed, so the new walk goes directly on from there.
    case Step::LevelUp: return SkipEffectStep(Step::FameMax);
    case Step::FameMax: return SkipEffectStep(Step::Result);
    case Step::ResultStatus:
    case Step::ShowCardDetail:
    case Step::Ended: return leave();
    // Steps not named above, such as Success and Result, cannot be skipped.
    default: return;
  }
}

void ExpFusionResultUIController::leave() {
  // Both the end of resultEffect and a touch can come here. The exchange lets the first call
  // through, so the scene is popped once.
  if (std::exchange(m_is_leaving, true)) return;
  sceneMgr().pop(true);
}

void ExpFusionResultUIController::onStateEnd(CardFusionResult::StateType state) {
  // Other states of the window pass without effect.
  if (state == CardFusionResult::StateType::FAME) openFameUpWindow();
}

void ExpFusionResultUIController::openFameUpWindow() {
  const proto::FusionResultCardInfo& result = m_receive_data->result_card;
  // Nothing opens when the fame is unchanged or the belt was not created.
  if (result.card->fame == result.old_card->fame || !fameUpWindow) return;
  // Bound at the moment of opening, so the honors follow the closing of this belt.
  fameUpWindow->onCloseFunc += bind(this, &ExpFusionResultUIController::OpenHonorWindow);
  fameUpWindow->SetText(StrTable::format(StrTable::CARD_FUSION, 1, 50, result.card->fame));
  fameUpWindow->object()->setActive(true);
}

// Once the belt has played out: the honors that the fusion gave.
void ExpFusionResultUIController::OpenHonorWindow() {
  // Takes itself off the belt's callback, so that a later closing does not open the honors a
  // second time.
  if (fameUpWindow)
    fameUpWindow->onCloseFunc.remove(this, &ExpFusionResultUIController::OpenHonorWindow);
  if (!getHonorIDs.empty()) HonorMgr::Instance()->OpenGetHonorWindow(getHonorIDs, {});
}

// The icon and the belt were created at run time and are destroyed here, before the base class
// does its own clean-up.
void ExpFusionResultUIController::onDestroyed() {
  if (baseCardObject) destroy(baseCardObject);
  if (fameUpWindow) destroy(fameUpWindow->object());
  FusionResultPresenter::onDestroyed();
}

}  // namespace fusion
