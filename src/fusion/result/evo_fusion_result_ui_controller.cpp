/*
 * Plays the result of a card evolution as a chain of coroutine steps, from the old card entering
 * the machine to the card info window opening on the evolved one. Initialize takes the received
 * data and the old card from CardFusionDataPool, files the routine names under their steps and
 * starts the loading; Start waits for both before it sets the chain going. runStep turns a filed
 * name into its coroutine. The steps share the card icon and the effect objects through members,
 * and since a touch can cut a step short, a later step clears what an earlier one may have left.
 */
#include "fusion/result/evo_fusion_result_ui_controller.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fx/game/effect_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(fusion::EvoFusionResultUIController);

namespace fusion {

namespace {

using Step = FusionEffectStep;
using CardInfoWindow = ui::cardinfo::CardInfoWindow;

// The fame belt shows as the card info window opens, and is drawn over it.
constexpr Global::LAYER kFameBeltLayer = Global::LAYER::N;

// The row can be null for an id that the tables lack, so callers check it before use.
Ptr<const CardCsvData> rowOf(int32_t cardid) {
  return CardDataContainer::Instance()->getCardCsvData(cardid);
}

Ref<Animation> animationOf(const Ref<SceneObject>& object) {
  return object ? object->getComponent<Animation>() : nullptr;
}

}  // namespace

// The name array starts at RARE, so the index is the distance from there: a RARE card with a limit
// count of 2 gives "ef_Cmn_RarerityRare02". Rarities outside the array give an empty name, which
// ResultEffect takes as no effect to show.
std::string EvoFusionResultUIController::rarityEffectName(const CardCsvData& card) {
  const int32_t index = card.rarity - toInt(RARITY::RARE);
  if (index < 0 || index >= std::ssize(rarityCharEffectNames)) return "";
  return formatText(rarityCharEffectNames.at(index), card.limit_count);
}

// Rarity 3 with a limit count of 1 gives "ef_Exp_CardGet03_01". LoadResources spells out the same
// format for its preloading, so the two have to change together.
std::string EvoFusionResultUIController::cardGetEffectName(const CardCsvData& card) {
  return formatText("ef_Exp_CardGet{0:d2}_{1:d2}", card.rarity, card.limit_count);
}

// The enum value is the index into the name array. Type 2 gives "ef_Cmn_Composite02", while a
// value outside the five entries, such as 5 or -1, falls back to the first.
std::string_view EvoFusionResultUIController::compositeEffectName(EVOLUTION_TYPE type) {
  const int32_t index = toInt(type);
  return index >= 0 && index < std::ssize(evoCompositeEffectNames)
             ? evoCompositeEffectNames.at(index)
             : evoCompositeEffectNames.front();
}

Ref<ui::common::CardIcon10_00> EvoFusionResultUIController::baseIcon() const {
  return baseCardObject ? baseCardObject->getComponent<ui::common::CardIcon10_00>() : nullptr;
}

// Returning false comes before anything is started and leaves isInitialized unset, so Start does
// not get past its first wait. The steps dereference receiveData, its base_card and oldCard
// without further checks and rely on the test made here.
bool EvoFusionResultUIController::Initialize() {
  clearEffectFuncs();
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  receiveData = pool ? pool->evoFusionReceiveData : nullptr;
  oldCard = pool ? pool->_evo_old_card_info : nullptr;
  // Every step shows the evolved card.
  if (!receiveData || !receiveData->base_card || !oldCard) return false;
  SetupEffectFunc();
  // Shown first, so that its parts take their first poses.
  showStage();
  SetupParameter(*oldCard, *receiveData->base_card);
  // The loading runs on beside the caller. Start waits for isInitialized as well as
  // isLoadedResources, so it does not matter which is set first.
  startRoutine(LoadResources());
  isInitialized = true;
  return true;
}

// These strings are the ones that runStep compares. A Pre routine prepares or clears the stage for
// the routine named after it.
void EvoFusionResultUIController::SetupEffectFunc() {
  effectFuncList[Step::Fusion] = {"PreFusion", "FusionEffect"};
  effectFuncList[Step::Success] = {"SuccessEffect"};
  effectFuncList[Step::Result] = {"PreResult", "ResultEffect"};
  effectFuncList[Step::ShowCardDetail] = {"PreShowCardDetailEffect", "ShowCardDetailEffect"};
}

// Only the evolved card is shown here.
void EvoFusionResultUIController::SetupParameter(const proto::CardInfo& /*old_card*/,
                                                 const proto::CardInfo& new_card) {
  const auto row = rowOf(new_card.cardid);
  // Without a master row the image, the plate and the comment keep what the layout gave them, and
  // the waiting poses below are not set either.
  if (!row) return;
  // The texture arrives through the callback, possibly after this method has returned, so the
  // widget is tested at that time.
  TextureMgr::loadCardIconAsync(row, 10, false, bind(this, [this](Ptr<Texture> texture) {
                                  if (charaImage) charaImage->set_texture(std::move(texture));
                                }));
  if (raritySprite) {
    // The limit count is added when it is above zero: rarity 4 gives "Rarity_04", and with a limit
    // count of 2 "Rarity_04_02".
    std::string name = formatText("Rarity_{0:d2}", row->rarity);
    if (row->limit_count > 0) name += formatText("_{0:d2}", row->limit_count);
    raritySprite->set_spriteName(name);
  }
  if (charaCommentLabel) {
    charaCommentLabel->set_text(row->GetComment(CardCsvData::COMMENT_TYPE::EVOLUTION));
  }
  // They wait unseen, in the first pose of their coming in with the result step; the rarity
  // plate's layout has it unseen until then.
  startRoutine(PlayAnimationOnlyOneFrame(animationOf(charaObject), "FusionRe_EvChr_In_00"));
  startRoutine(
      PlayAnimationOnlyOneFrame(animationOf(charaCommentObject), "FusionRe_EvComment_In_00"));
}

// Looks up by enum value with the same fallback as compositeEffectName: type 1 gives
// "GachaUnit01_13", an unknown type the first entry.
std::string_view EvoFusionResultUIController::machineMaterialName(EVOLUTION_TYPE type) {
  const int32_t index = toInt(type);
  return index >= 0 && index < std::ssize(evoTypeMaterialNames) ? evoTypeMaterialNames.at(index)
                                                                : evoTypeMaterialNames.front();
}

// The machine is this presentation's own, dressed for the kind of the evolution. The effects load
// before the first step needs them, so that none stalls on its first use.
Routine EvoFusionResultUIController::LoadResources() {
  createMachineObjects();
  // A unit that cannot be made leaves the presentation to play without it.
  co_await until([&] { return gachaSphereObject || m_is_unit_arrived; });
  // Dressing has to follow the wait above, as the unit does not exist until its creation has come
  // through.
  dressMachineObjects(machineMaterialName(CardFusionDataPool::Instance()->evolutionEffectType()));
  EffectMgr& effects = *EffectMgr::Instance();
  // Creating an effect is what loads it; the instance itself is not wanted and goes at once. An
  // effect that could not be created is passed over.
  const auto warm = [](const Ref<SceneObject>& effect) {
    if (effect) destroy(effect);
  };
  warm(effects.create3D("ef_Cmn_CompositeBaseCard01", Ref<SceneObject>()));
  warm(effects.create3D("ef_Cmn_Composite00", Ref<SceneObject>()));
  warm(effects.create2D("ef_Cmn_CompositeCard01", Global::ANCHOR::C, Global::LAYER::N_FX));
  // Five formats with limit counts 0 to 2 make fifteen effects. A card with a higher limit count
  // would have its effect created for the first time in its step.
  for (const std::string_view format : rarityCharEffectNames) {
    for (int32_t limit = 0; limit <= 2; ++limit) {
      warm(effects.create2D(formatText(format, limit), Global::ANCHOR::C, Global::LAYER::N_FX));
    }
  }
  // sizeof_RARITY marks the end of the enum and is itself left out. The names must come out as
  // cardGetEffectName builds them.
  for (int32_t rarity = toInt(RARITY::NORMAL); rarity < toInt(RARITY::sizeof_RARITY); ++rarity) {
    for (int32_t limit = 0; limit <= 2; ++limit) {
      warm(effects.create2D(formatText("ef_Exp_CardGet{0:d2}_{1:d2}", rarity, limit),
                            Global::ANCHOR::C, Global::LAYER::N));
    }
  }
  UIMgr::create2DAsync("Cmn_Belt", {Global::ANCHOR::C, kFameBeltLayer},
                       bind(this,
                            [this](Ref<SceneObject> belt) {
                              if (!belt) return;
                              // The belt stays hidden until ShowCardDetailEffect finds that the
                              // fame has changed. If it was not created, fameUpWindow stays null
                              // and that step goes on without it.
                              belt->setActive(false);
                              fameUpWindow = belt->getComponent<ui::cmn::CmnBeltWindow>();
                            }),
                       this);
  bindCardVoices();
  while (fileLoader().isLoading()) co_await nextFrame();
  // Set last, once the file loader is idle, because this flag releases Start.
  isLoadedResources = true;
}

void EvoFusionResultUIController::onFirstFrame() { startRoutine(Start()); }

Routine EvoFusionResultUIController::Start() {
  co_await until([&] { return isInitialized && isLoadedResources; });
  // The window is dereferenced on the next statement, so its instance has to exist first.
  co_await until([] { return static_cast<bool>(CardInfoWindow::getInstance()); });
  // Bound before the effects start, so the callback is in place by the time the last step opens
  // the window.
  CardInfoWindow::getInstance()->close_end_cb =
      bind(this, &EvoFusionResultUIController::OnBackButton);
  startEffects();
}

// Whatever matches none of the names ends in ShowCardDetailEffect. A new routine therefore needs a
// line here as well as its entry in SetupEffectFunc.
Routine EvoFusionResultUIController::runStep(std::string name) {
  if (name == "PreFusion") return PreFusion();
  if (name == "FusionEffect") return FusionEffect();
  if (name == "SuccessEffect") return SuccessEffect();
  if (name == "PreResult") return PreResult();
  if (name == "ResultEffect") return ResultEffect();
  if (name == "PreShowCardDetailEffect") return PreShowCardDetailEffect();
  return ShowCardDetailEffect();
}

Routine EvoFusionResultUIController::PreFusion() {
  // Cleared before the request, since the callback sets it and both the wait below and
  // SuccessEffect read it.
  m_is_icon_ready = false;
  UIMgr::create2DAsync(
      "Card/Card10_00", Placement{cardLinkTransform},
      bind(this,
           [this](Ref<SceneObject> icon_object) {
             // Set even when no icon came, otherwise the wait for it would not end. The later
             // steps test baseCardObject for that case.
             m_is_icon_ready = true;
             if (!icon_object) return;
             baseCardObject = icon_object;
             if (const Ref<ui::common::CardIcon10_00> icon = baseIcon()) {
               icon->CreateRenderer();
               // The tint takes in the new mark, which shows with the evolved card.
               icon->setNewIconVisible(true);
               if (const auto tint = icon_object->getComponent<WidgetChildColorChange>())
                 tint->updateWidgetList(true, false);
               icon->setNewIconVisible(false);
               // The icon starts as the old card; SuccessEffect changes it to the evolved one.
               icon->setDataFromCardInfo(oldCard);
               icon->setLockIconVisible(false);
             }
             untouchable(icon_object);
           }),
      this);
  co_await until([&] { return m_is_icon_ready; });
  // The machine and its camera stand in the first pose of their opening.
  playMachine(MachineAssets::CLIP::Intro);
  // The pose needs a frame to be applied before the machine is stopped in it.
  co_await nextFrame();
  stopMachine();
}

// The machine opens while the card flies in, takes the materials, and charges in the glow of the
// evolution's kind.
Routine EvoFusionResultUIController::FusionEffect() {
  // Starts the opening that PreFusion left standing in its first pose. The card's flight is
  // awaited while the machine plays, and the materials follow once the card has landed.
  playMachine(MachineAssets::CLIP::Intro);
  co_await flyIn(baseCardObject);
  EffectMgr& effects = *EffectMgr::Instance();
  baseCardEffectObject = effects.create3D("ef_Cmn_CompositeBaseCard01", Ref<SceneObject>());
  flyMaterials(CardFusionDataPool::Instance()->useMaterialNum);
  // A machine or rig that could not be made holds nothing up.
  co_await until([&] { return !isMachinePlaying(); });
  // The glow round the base card belongs to the opening and has to go before the charge brings its
  // own effect.
  destroyEffect(baseCardEffectObject);
  playMachine(MachineAssets::CLIP::Charge);
  // The sounds of the charge go with it.
  rarityEffect = createReleasingEffect(
      compositeEffectName(CardFusionDataPool::Instance()->evolutionEffectType()));
  co_await until([&] { return !isMachinePlaying(); });
}

Routine EvoFusionResultUIController::SuccessEffect() {
  // When a touch ends FusionEffect early, its own clean-up is not reached, so both of its effects
  // are removed here.
  destroyEffect(baseCardEffectObject);
  destroyEffect(rarityEffect);
  // A touch in the first frames may come before the icon.
  co_await until([&] { return m_is_icon_ready; });
  if (const Ref<ui::common::CardIcon10_00> icon = baseIcon()) {
    // From here the same icon object stands for the evolved card. The new mark follows the
    // reward's flag, and the lock is hidden again after the data has been set.
    icon->setDataFromCardInfo(receiveData->base_card);
    icon->setNewIconVisible(receiveData->reward.is_new != 0);
    icon->setLockIconVisible(false);
    untouchable(baseCardObject);
  }
  playMachine(MachineAssets::CLIP::Reveal);
  // The effect of the card that the icon shows; an icon that could not be made shows none.
  if (!baseCardObject) co_return;
  if (const auto row = rowOf(receiveData->base_card->cardid)) {
    getEffect = EffectMgr::Instance()->create2D(cardGetEffectName(*row), Global::ANCHOR::C,
                                                Global::LAYER::N);
  }
  // Without an animation the step ends at once, and the result follows.
  if (!animationOf(baseCardObject)) co_return;
  co_await comeForward(baseCardObject);
  // The step does not end by itself after the card has come forward, so the evolved card stays in
  // view until the presentation is moved on.
  co_await holdForGood();
}

// Clears the stage for the result: the effect of the card goes first, then the icon's way back is
// awaited, so that ResultEffect does not start over a moving card.
Routine EvoFusionResultUIController::PreResult() {
  destroyEffect(getEffect);
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance()) {
    missions->ShowProgressMissionMessage();
  }
  if (baseCardObject) co_await goBack(baseCardObject);
}

Routine EvoFusionResultUIController::ResultEffect() {
  const auto row = rowOf(receiveData->base_card->cardid);
  if (row) Sound::onShotVoice(row->GetVoiceID(CardCsvData::VOICE_TYPE::GREETING), 1.0f);
  play(rarityObject, "FusionRe_EvRarity_In_00");
  play(charaObject, "FusionRe_EvChr_In_00");
  play(charaCommentObject, "FusionRe_EvComment_In_00");
  // The three parts start together and may differ in length. The rarity effect waits for the last
  // of them, so it appears over a settled picture.
  co_await until([&] { return !playsAny({rarityObject, charaObject, charaCommentObject}); });
  if (row) {
    if (const std::string name = rarityEffectName(*row); !name.empty()) {
      rarityCharEffect =
          EffectMgr::Instance()->create2D(name, Global::ANCHOR::T, Global::LAYER::N_FX);
    }
  }
  co_await holdForGood();
}

// Mirrors ResultEffect with the Out clips. The rarity effect is removed at once, while the parts
// are still leaving.
Routine EvoFusionResultUIController::PreShowCardDetailEffect() {
  play(rarityObject, "FusionRe_EvRarity_Out_00");
  play(charaObject, "FusionRe_EvChr_Out_00");
  play(charaCommentObject, "FusionRe_EvComment_Out_00");
  destroyEffect(rarityCharEffect);
  co_await until([&] { return !playsAny({rarityObject, charaObject, charaCommentObject}); });
}

Routine EvoFusionResultUIController::ShowCardDetailEffect() {
  const Ptr<proto::CardInfo>& evolved = receiveData->base_card;
  // The belt is shown for a changed fame and carries the new value, not the difference.
  if (oldCard->fame != evolved->fame && fameUpWindow) {
    fameUpWindow->SetText(StrTable::format(StrTable::CARD_FUSION, 1, 50, evolved->fame));
    fameUpWindow->object()->setActive(true);
  }
  const bool is_new = receiveData->reward.is_new != 0;
  // Looks for the player's own record of the card by its unique id and brings it up to date from
  // the received data, so that the window works on that record. If none is found, the received
  // card is shown directly.
  Ptr<proto::CardInfo> shown = cardMgr().GetCardInfoFromUniqID(evolved->uniqid);
  if (shown) {
    CardUtility::CopyCardInfo(evolved, shown);
  } else {
    shown = evolved;
  }
  // The icon is hidden but kept; onDestroyed removes it.
  if (baseCardObject) baseCardObject->setActive(false);
  const auto row = rowOf(shown->cardid);
  // A missing row counts as not being an alchemist, which leaves both types at NULL_.
  const bool is_alchemist = row && row->for_alchemist();
  if (const Ref<CardInfoWindow> window = CardInfoWindow::getInstance()) {
    window->set(shown, {.is_new = is_new,
                        .dravel_type = is_alchemist ? DRAVEL_TYPE::ALCHEMIST : DRAVEL_TYPE::NULL_,
                        .job_type = is_alchemist ? JOB_TYPE::ALCHEMIST : JOB_TYPE::NULL_});
    // A new card opens with animation 1, a known one with 0. The window gets no back button; its
    // close callback, bound in Start, leads out of the presentation.
    window->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::FUSION,
                  .open_anim_idx = is_new ? 1 : 0,
                  .backbtn_type = CardInfoWindow::BACKBTN_TYPE::NONE});
  }
  co_await holdForGood();
}

// Hands the back key to the window that is open, asking the card info window first and the sphere
// scene second. While neither is open, the key does nothing here.
void EvoFusionResultUIController::notifyBack() {
  if (const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
      window && window->isOpen()) {
    return window->notifyBack();
  }
  if (const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
      sphere && sphere->isOpen()) {
    sphere->notifyBack();
  }
}

// The icon and the belt were created by this object at run time, so it destroys them itself.
// Either may be null if its creation did not come through.
void EvoFusionResultUIController::onDestroyed() {
  if (baseCardObject) destroy(baseCardObject);
  if (fameUpWindow) destroy(fameUpWindow->object());
  FusionEffectSteps::onDestroyed();
}

}  // namespace fusion
