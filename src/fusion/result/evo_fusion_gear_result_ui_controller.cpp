#include "fusion/result/evo_fusion_gear_result_ui_controller.h"

#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/core/text.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fx/game/effect_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"

REGISTER_COMPONENT(fusion::EvoFusionSphereResultUIController);
REGISTER_COMPONENT(fusion::EvoFusionBuddyResultUIController);

namespace fusion {
namespace {

Ref<Animation> animationOf(const Ref<SceneObject>& object) {
  return object ? object->getComponent<Animation>() : nullptr;
}

// Every sphere and buddy evolution dresses the machine alike.
constexpr std::string_view kEvolutionMaterial = "GachaUnit01_13";

// The effects load before the first step needs them, so that none stalls on its first use: each
// goes as soon as it is made, which leaves its template in the loader's cache.
void warmEffects(std::string_view base_effect) {
  EffectMgr& effects = *EffectMgr::Instance();
  const EffectMgr::OnLoaded warm = [](Ref<SceneObject> effect) {
    if (effect) destroy(effect);
  };
  effects.create3D(base_effect, Ref<SceneObject>(), 0, warm);
  effects.create3D("ef_Cmn_Composite00", Ref<SceneObject>(), 0, warm);
  effects.create2D("ef_Cmn_CompositeCard01", Global::ANCHOR::C, Global::LAYER::N_FX, 0, warm);
  for (int32_t rarity = toInt(RARITY::NORMAL); rarity < toInt(RARITY::sizeof_RARITY); ++rarity) {
    for (int32_t limit = 0; limit <= 2; ++limit) {
      effects.create2D(formatText("ef_Exp_CardGet{0:d2}_{1:d2}", rarity, limit), Global::ANCHOR::C,
                       Global::LAYER::N, 0, warm);
    }
  }
}

}  // namespace

std::string EvoFusionSphereResultUIController::grailEffectName(RARITY rarity, int32_t evo_count) {
  const int32_t index = rarity == RARITY::RARE ? 1 : rarity == RARITY::QUORVEXRARE ? 2 : 0;
  return formatText("ef_Cmn_CompositeGrailSphr{0:d1}{1:d1}", index, evo_count - 1);
}

Ref<ui::common::Sphere10_00> EvoFusionSphereResultUIController::baseIcon() const {
  return baseCardObject ? baseCardObject->getComponent<ui::common::Sphere10_00>() : nullptr;
}

bool EvoFusionSphereResultUIController::Initialize() {
  clearEffectFuncs();
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  receiveData = pool ? pool->sphereEvoFusionReceiveData : nullptr;
  oldSphere = pool ? pool->_evo_old_sphere_info : nullptr;
  // Every step shows the evolved sphere.
  if (!receiveData || !receiveData->base_sphr || !oldSphere) return false;
  SetupEffectFunc();
  showStage();
  startRoutine(LoadResources());
  isInitialized = true;
  return true;
}

void EvoFusionSphereResultUIController::SetupEffectFunc() {
  effectFuncList[FusionEffectStep::Fusion] = {"PreFusion", "FusionEffect"};
  effectFuncList[FusionEffectStep::Success] = {"SuccessEffect"};
  effectFuncList[FusionEffectStep::ShowCardDetail] = {"PreShowCardDetailEffect",
                                                      "ShowCardDetailEffect"};
}

Routine EvoFusionSphereResultUIController::runStep(std::string name) {
  if (name == "PreFusion") return PreFusion();
  if (name == "FusionEffect") return FusionEffect();
  if (name == "SuccessEffect") return SuccessEffect();
  if (name == "PreShowCardDetailEffect") return PreShowCardDetailEffect();
  return ShowCardDetailEffect();
}

// The machine is this presentation's own, dressed alike for every evolution.
Routine EvoFusionSphereResultUIController::LoadResources() {
  createMachineObjects();
  // A unit that cannot be made leaves the presentation to play without it.
  co_await until([&] { return gachaSphereObject || m_is_unit_arrived; });
  dressMachineObjects(kEvolutionMaterial);
  warmEffects("ef_Cmn_CompositeBaseCard00");
  while (fileLoader().isLoading()) co_await nextFrame();
  isLoadedResources = true;
}

void EvoFusionSphereResultUIController::onFirstFrame() { startRoutine(Start()); }

Routine EvoFusionSphereResultUIController::Start() {
  co_await until([&] { return isInitialized && isLoadedResources; });
  // The sphere's own view ends the presentation.
  co_await until([] { return static_cast<bool>(ui::sphrinfo::SphrInfoScene::getInstance()); });
  startEffects();
}

Routine EvoFusionSphereResultUIController::PreFusion() {
  m_is_icon_ready = false;
  loadIcon("Sphere/Sphere10_00", cardLinkTransform, bind(this, [this](Ref<SceneObject> icon) {
             m_is_icon_ready = true;
             if (!icon) return;
             baseCardObject = icon;
             if (const auto picture = icon->getComponent<ui::common::CardImage>())
               picture->CreateRenderer();
             if (const Ref<ui::common::Sphere10_00> sphere = baseIcon()) {
               sphere->setDataFromSphrInfo(oldSphere);
               sphere->setVisibleLock(false);
             }
             untouchable(icon);
           }));
  co_await until([&] { return m_is_icon_ready; });
  // The machine and its camera stand in the first pose of their opening.
  playMachine(MachineAssets::CLIP::Intro);
  co_await nextFrame();
  stopMachine();
}

Routine EvoFusionSphereResultUIController::FusionEffect() {
  co_await fuseInMachine(baseCardObject, "ef_Cmn_CompositeBaseCard00",
                         CardFusionDataPool::Instance()->useMaterialNum, baseCardEffectObject,
                         rarityEffect);
}

// A touch before the icon came leaves it to come now; the hold is there with or without it.
Routine EvoFusionSphereResultUIController::SuccessEffect() {
  destroyEffect(baseCardEffectObject);
  destroyEffect(rarityEffect);
  co_await until([&] { return m_is_icon_ready; });
  if (!baseCardObject) co_await holdForGood();
  const Ref<ui::common::Sphere10_00> sphere = baseIcon();
  if (sphere) {
    sphere->setDataFromID(receiveData->base_sphr->sphrid);
    sphere->setVisibleLock(false);
  }
  playMachine(MachineAssets::CLIP::Reveal);
  if (const auto row = sphere ? sphere->data() : nullptr) {
    getEffect =
        EffectMgr::Instance()->create2D(grailEffectName(RARITY(row->rarity), row->evo_count),
                                        Global::ANCHOR::C, Global::LAYER::N_TOP);
  }
  co_await comeForward(baseCardObject);
  co_await holdForGood();
}

Routine EvoFusionSphereResultUIController::PreShowCardDetailEffect() {
  destroyEffect(getEffect);
  if (baseCardObject) co_await goBack(baseCardObject);
  co_await nextFrame();
}

// The evolved sphere's own view; its closing leaves the result. A sphere that is not in the box has
// no view, and then the next touch or the back key leaves; while the view comes, neither does.
Routine EvoFusionSphereResultUIController::ShowCardDetailEffect() {
  const Ptr<proto::SphrInfo>& evolved = receiveData->base_sphr;
  const Ptr<proto::SphrInfo> held = cardMgr().GetSphereInfo(evolved->uniqid);
  if (held) CardUtility::CopySphrInfo(evolved, held);
  if (baseCardObject) baseCardObject->setActive(false);
  const Ref<ui::sphrinfo::SphrInfoScene> view = ui::sphrinfo::SphrInfoScene::getInstance();
  if (view) {
    view->onOpen += bind(this, &EvoFusionSphereResultUIController::OnSphereInfoOpenEnd);
    view->onClose += bind(this, &EvoFusionSphereResultUIController::OnBackButton);
    view->Open(evolved->uniqid);
  }
  // The view opens only on a sphere of the box.
  if (!view || !held) nowStep = FusionEffectStep::Ended;
  co_await holdForGood();
}

// The view is in: what the presentation showed goes.
void EvoFusionSphereResultUIController::OnSphereInfoOpenEnd() {
  if (const Ref<ui::sphrinfo::SphrInfoScene> view = ui::sphrinfo::SphrInfoScene::getInstance()) {
    view->onOpen.remove(this, &EvoFusionSphereResultUIController::OnSphereInfoOpenEnd);
  }
  play(charaObject, "FusionRe_EvChr_Out_00");
}

void EvoFusionSphereResultUIController::notifyBack() {
  const Ref<ui::sphrinfo::SphrInfoScene> view = ui::sphrinfo::SphrInfoScene::getInstance();
  if (view && view->isOpen()) return view->notifyBack();
  if (isStarted() && nowStep == FusionEffectStep::Ended) OnBackButton();
}

void EvoFusionSphereResultUIController::OnBackButton() {
  if (const Ref<ui::sphrinfo::SphrInfoScene> view = ui::sphrinfo::SphrInfoScene::getInstance())
    view->onClose.remove(this, &EvoFusionSphereResultUIController::OnBackButton);
  FusionEffectSteps::OnBackButton();
}

void EvoFusionSphereResultUIController::onDestroyed() {
  if (baseCardObject) destroy(baseCardObject);
  FusionEffectSteps::onDestroyed();
}

// A first stage has limit count 0 and no glow of its own; no evolution ends on one.
std::string EvoFusionBuddyResultUIController::grailEffectName(int32_t limit_count) {
  if (limit_count < 1) return "";
  return formatText("ef_Cmn_CompositeGrailCard3{0:d}", limit_count - 1);
}

Ptr<proto::BuddyInfo> EvoFusionBuddyResultUIController::oldBuddyInfo() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  return pool ? pool->_evo_old_buddy_info : nullptr;
}

Ref<ui::common::BuddyIcon10_00> EvoFusionBuddyResultUIController::baseIcon() const {
  return baseBuddyObject ? baseBuddyObject->getComponent<ui::common::BuddyIcon10_00>() : nullptr;
}

bool EvoFusionBuddyResultUIController::Initialize() {
  clearEffectFuncs();
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  receiveData = pool ? pool->buddyEvoFusionReceiveData : nullptr;
  const Ptr<proto::BuddyInfo> old_buddy = oldBuddyInfo();
  // Every step shows the evolved buddy.
  if (!receiveData || !receiveData->base_buddy || !old_buddy) return false;
  SetupEffectFunc();
  SetupParameter(*old_buddy, *receiveData->base_buddy);
  showStage();
  startRoutine(LoadResources());
  isInitialized = true;
  return true;
}

void EvoFusionBuddyResultUIController::SetupEffectFunc() {
  effectFuncList[FusionEffectStep::Fusion] = {"PreFusion", "FusionEffect"};
  effectFuncList[FusionEffectStep::Success] = {"SuccessEffect"};
  effectFuncList[FusionEffectStep::Result] = {"PreResult", "ResultEffect"};
  effectFuncList[FusionEffectStep::ShowCardDetail] = {"PreShowCardDetailEffect",
                                                      "ShowCardDetailEffect"};
}

// The evolved buddy's picture, waiting unseen in the first pose of its coming in.
void EvoFusionBuddyResultUIController::SetupParameter(const proto::BuddyInfo& /*old_buddy*/,
                                                      const proto::BuddyInfo& new_buddy) {
  if (const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(new_buddy.buddyid)) {
    TextureMgr::loadBuddyIconAsync(row, 10, bind(this, [this](Ptr<Texture> texture) {
                                     if (charaImage) charaImage->set_texture(std::move(texture));
                                   }));
  }
  startRoutine(PlayAnimationOnlyOneFrame(animationOf(charaObject), "FusionRe_EvChr_In_00"));
}

Routine EvoFusionBuddyResultUIController::runStep(std::string name) {
  if (name == "PreFusion") return PreFusion();
  if (name == "FusionEffect") return FusionEffect();
  if (name == "SuccessEffect") return SuccessEffect();
  if (name == "PreResult") return PreResult();
  if (name == "ResultEffect") return ResultEffect();
  if (name == "PreShowCardDetailEffect") return PreShowCardDetailEffect();
  return ShowCardDetailEffect();
}

// The machine is this presentation's own, dressed alike for every evolution.
Routine EvoFusionBuddyResultUIController::LoadResources() {
  createMachineObjects();
  // A unit that cannot be made leaves the presentation to play without it.
  co_await until([&] { return gachaBuddyObject || m_is_unit_arrived; });
  dressMachineObjects(kEvolutionMaterial);
  warmEffects("ef_Cmn_CompositeBaseCard02");
  bindCardVoices();
  while (fileLoader().isLoading()) co_await nextFrame();
  isLoadedResources = true;
}

void EvoFusionBuddyResultUIController::onFirstFrame() { startRoutine(Start()); }

Routine EvoFusionBuddyResultUIController::Start() {
  co_await until([&] { return isInitialized && isLoadedResources; });
  // The buddy's own view ends the presentation.
  co_await until([] { return static_cast<bool>(ui::buddyinfo::BuddyInfoScene::getInstance()); });
  startEffects();
}

Routine EvoFusionBuddyResultUIController::PreFusion() {
  m_is_icon_ready = false;
  loadIcon("Buddy/Buddy10_00", cardLinkTransform, bind(this, [this](Ref<SceneObject> icon) {
             m_is_icon_ready = true;
             if (!icon) return;
             baseBuddyObject = icon;
             if (const auto picture = icon->getComponent<ui::common::CardImage>())
               picture->CreateRenderer();
             if (const Ref<ui::common::BuddyIcon10_00> buddy = baseIcon()) {
               buddy->setDataFromBuddyInfo(oldBuddyInfo());
               buddy->SetVisibleLockIcon(false);
             }
             untouchable(icon);
           }));
  co_await until([&] { return m_is_icon_ready; });
  // The machine and its rig wait in the first pose of their opening.
  playMachine(MachineAssets::CLIP::Intro);
  co_await nextFrame();
  stopMachine();
}

Routine EvoFusionBuddyResultUIController::FusionEffect() {
  co_await fuseInMachine(baseBuddyObject, "ef_Cmn_CompositeBaseCard02",
                         CardFusionDataPool::Instance()->useMaterialNum, baseBuddyEffectObject,
                         rarityEffect);
}

// A touch before the icon came leaves it to come now; the hold is there with or without it.
Routine EvoFusionBuddyResultUIController::SuccessEffect() {
  destroyEffect(baseBuddyEffectObject);
  destroyEffect(rarityEffect);
  co_await until([&] { return m_is_icon_ready; });
  if (!baseBuddyObject) co_await holdForGood();
  const Ref<ui::common::BuddyIcon10_00> buddy = baseIcon();
  if (buddy) {
    buddy->setDataFromID(receiveData->base_buddy->buddyid);
    untouchable(baseBuddyObject);
  }
  playMachine(MachineAssets::CLIP::Reveal);
  const auto row = buddy ? buddy->data() : nullptr;
  if (const std::string name = row ? grailEffectName(row->limit_count) : ""; !name.empty()) {
    getEffect = EffectMgr::Instance()->create2D(name, Global::ANCHOR::C, Global::LAYER::N);
  }
  co_await comeForward(baseBuddyObject);
  co_await holdForGood();
}

Routine EvoFusionBuddyResultUIController::PreResult() {
  destroyEffect(getEffect);
  if (baseBuddyObject) co_await goBack(baseBuddyObject);
}

Routine EvoFusionBuddyResultUIController::ResultEffect() {
  if (const auto row =
          BuddyDataContainer::Instance()->getBuddyCsvData(receiveData->base_buddy->buddyid)) {
    Sound::onShotVoice(row->GetVoiceID(BuddyCsvData::VOICE_TYPE::EVOLUTION), 1.0f);
  }
  play(charaObject, "FusionRe_EvChr_In_00");
  co_await until([&] { return !playsAny({charaObject}); });
  co_await holdForGood();
}

Routine EvoFusionBuddyResultUIController::PreShowCardDetailEffect() {
  play(charaObject, "FusionRe_EvChr_Out_00");
  destroyEffect(getEffect);
  co_await until([&] { return !playsAny({charaObject}); });
}

// The evolved buddy's own view; its closing leaves the result. A buddy that is not in the box has
// no view, and then the next touch or the back key leaves.
Routine EvoFusionBuddyResultUIController::ShowCardDetailEffect() {
  Ptr<proto::BuddyInfo> evolved = receiveData->base_buddy;
  if (const Ptr<proto::BuddyInfo> held = cardMgr().GetBuddyInfo(evolved->uniqid)) {
    CardUtility::CopyBuddyInfo(evolved, held);
    evolved = held;
  }
  if (baseBuddyObject) baseBuddyObject->setActive(false);
  if (charaImage) charaImage->object()->setActive(false);
  if (const Ref<ui::buddyinfo::BuddyInfoScene> view =
          ui::buddyinfo::BuddyInfoScene::getInstance()) {
    view->onClose += bind(this, &EvoFusionBuddyResultUIController::OnBackButton);
    // The skills that the evolution brought are marked new.
    const BuddyDataContainer& table = *BuddyDataContainer::Instance();
    const Ptr<proto::BuddyInfo> old_buddy = oldBuddyInfo();
    const Ptr<const BuddyCsvData> old_row =
        old_buddy ? table.getBuddyCsvData(old_buddy->buddyid) : nullptr;
    const Ptr<const BuddyCsvData> new_row =
        old_row ? table.getBuddyCsvData(old_row->evo_id) : nullptr;
    if (old_row && new_row) view->SetNewIcon(*evolved, *old_row, *new_row);
    view->Open(evolved->uniqid);
  }
  // While the view is open, a touch leaves nothing: its own closing does.
  const Ref<ui::buddyinfo::BuddyInfoScene> view = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (!view || !view->isOpen()) nowStep = FusionEffectStep::Ended;
  co_await holdForGood();
}

void EvoFusionBuddyResultUIController::notifyBack() {
  const Ref<ui::buddyinfo::BuddyInfoScene> view = ui::buddyinfo::BuddyInfoScene::getInstance();
  // The view closes its enlarged picture first, and then itself.
  if (view && view->isOpen()) return view->notifyBack();
  if (isStarted() && nowStep == FusionEffectStep::Ended) OnBackButton();
}

void EvoFusionBuddyResultUIController::OnBackButton() {
  if (const Ref<ui::buddyinfo::BuddyInfoScene> view = ui::buddyinfo::BuddyInfoScene::getInstance())
    view->onClose.remove(this, &EvoFusionBuddyResultUIController::OnBackButton);
  FusionEffectSteps::OnBackButton();
}

void EvoFusionBuddyResultUIController::onDestroyed() {
  if (baseBuddyObject) destroy(baseBuddyObject);
  FusionEffectSteps::onDestroyed();
}

}  // namespace fusion
