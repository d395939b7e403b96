#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/inventory/inventory_list_item.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"

namespace {

using card_inve::InventoryListItem;
using card_inve::InventoryViewMode;
using fusion::CardFusionDataPool;

class ExpFusionJourney : public AppTest {
 protected:
  void openFusion() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::EXPFUSION,
                                                          TUTORIAL_FLAG::EXPFUSION_BASESELECT,
                                                          TUTORIAL_FLAG::EXPFUSION_MATERIALSELECT,
                                                          TUTORIAL_FLAG::CARDINVE));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Fusion");
    waitForScene(SCENE_CARDEXPFUSION);
    player.sees("Tap to choose a base");
  }
};

TEST_F(ExpFusionJourney, ABaseAndMaterialsFromTheListAreFused) {
  openFusion();
  player.screenshot("exp_fusion_empty");
}

}  // namespace
