#include "fusion/result/fusion_result.h"

#include "collection/cardinfo/card_info_window.h"
#include "fusion/rules/card_fusion_data_pool.h"

REGISTER_COMPONENT(fusion::FusionResultUIController);
REGISTER_COMPONENT(fusion::FusionResult);

namespace fusion {

namespace {

FusionResultType storedKind() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  return pool ? pool->fusionResultType : FusionResultType::None_;
}

}  // namespace

void FusionResult::onCreate() {
  SceneBaseBehaviour::onCreate();
  // TODO(BattlePluginMgr): set the rules bridge up for the skill texts of the status windows.
  const FusionResultType kind = storedKind();
  const std::pair<FusionResultType, Ref<FusionResultUIController>*> controllers[] = {
      {FusionResultType::Evolution, &evoUIController},
      {FusionResultType::SphereEvolution, &evoSphereUIController},
      {FusionResultType::BuddyEvolution, &evoBuddyUIController}};
  const auto kept =
      std::ranges::find(controllers, kind, [](const auto& each) { return each.first; });
  if (kept == std::end(controllers)) return;
  currentController = *kept->second;
  if (currentController) currentController->Initialize();
  for (const auto& [other, field] : controllers) {
    if (other == kind || !*field) continue;
    // Its layout goes with it, so that its parts take no touches.
    destroy((*field)->object());
    *field = nullptr;
  }
}

void FusionResult::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  const FusionResultType kind = storedKind();
  if (kind == FusionResultType::Exp || kind == FusionResultType::Evolution) {
    m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  }
  // TODO(SphrInfoScene): "SphereInfo" for a sphere's evolution, "BuddyInfo" for a buddy's.
}

void FusionResult::notifyBack() {
  if (currentController) currentController->notifyBack();
}

}  // namespace fusion
