#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "journeys/fusion_journey.h"
#include "rules/battle_plugin_mgr.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace {

using card_inve::InventoryViewMode;
using fusion::CardFusionDataPool;
using sandbox::Call;
using sandbox::Collection;

// Fuses experience into a sphere or a buddy and plays its result.
class FusionResultJourney : public FusionJourney {
 protected:
  // The position in the shown list of the sphere or buddy of that unique id.
  static int32_t shownAt(InventoryViewMode view, int64_t uniqid) {
    const auto info = CardUtility::GetCardListInfo(view);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      const size_t at = static_cast<size_t>(info.sortedCardIndexAry[i]);
      const int64_t shown = view == InventoryViewMode::Sphere ? info.sphrInfoAry.at(at)->uniqid
                                                              : info.buddyInfoAry.at(at)->uniqid;
      if (shown == uniqid) return i;
    }
    return -1;
  }

  // Chooses the base on its tab, then one material of the same tab, and fuses.
  void fuse(std::string_view tab, InventoryViewMode view, int64_t base, int64_t material) {
    openFusion();
    player.tap("m_base_slot");
    player.tap(std::string(tab));
    player.wait(0.5);
    const int32_t base_at = shownAt(view, base);
    ASSERT_GE(base_at, 0);
    player.tap(Target("InventoryItem").nth(base_at));
    player.sees("Materials");
    player.tap(Target("MaterialSlot").nth(0));
    player.wait(0.6);
    const int32_t material_at = shownAt(view, material);
    ASSERT_GE(material_at, 0);
    player.tap(Target("InventoryItem").nth(material_at));
    player.tap("Confirm");
    player.sees("Experience +");
    player.tap("Fuse");
    for (int32_t windows = 0; windows < 2 && player.canSee("OK"); ++windows) {
      player.tap("OK");
      player.wait(0.3);
    }
    waitForScene(SCENE_CARDFUSIONRESULT);
  }
};

int32_t firstChalice(const SphrContainer& spheres) {
  for (const auto& [id, row] : spheres.datacontainer()) {
    if (row->type == SPHR_TYPE::CHALICE) return id;
  }
  return 0;
}

TEST_F(FusionResultJourney, ASpheresGaugeRunsAndItsStatusIsLeftByATouch) {
  const int32_t chalice = firstChalice(server.realm().table<SphrContainer>());
  ASSERT_NE(chalice, 0);
  int64_t base = 0, material = 0;
  int32_t base_exp = 0;
  createUser();
  server.edit([&](Call& call) {
    const auto sphere = sandbox::addSphere(call, chalice);
    base = sphere->uniqid;
    base_exp = sphere->exp;
    material = sandbox::addSphere(call, chalice)->uniqid;
  });
  fuse("Spheres", InventoryViewMode::Sphere, base, material);
  // The result fills its skill texts through the rules, which it starts and ends itself.
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());
  EXPECT_GT(sandbox::findOwned(server.state<Collection>().sphrs, base)->exp, base_exp);
  EXPECT_FALSE(sandbox::findOwned(server.state<Collection>().sphrs, material));
  player.wait(1.0);
  player.screenshot("fusion_result_sphere_fly");
  player.sees("Success!");
  player.screenshot("fusion_result_sphere_success");
  player.sees("Growth");
  player.wait(0.8);
  player.screenshot("fusion_result_sphere_gauge");
  player.sees("Fusion Result");
  player.sees(server.realm().table<SphrContainer>().find(chalice)->name);
  player.wait(0.5);
  player.screenshot("fusion_result_sphere_status");
  tapTouchPrompt(player);
  waitForScene(SCENE_CARDEXPFUSION);
  player.sees("Materials");
  // The fusion screen's list holds rules of its own for its skill texts.
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());
  EXPECT_GT(cardMgr().GetSphereInfo(base)->exp, base_exp);
}

TEST_F(FusionResultJourney, ABuddysResultIsSkippedByTouches) {
  const auto& buddies = server.realm().table<BuddyDataContainer>().datacontainer();
  ASSERT_FALSE(buddies.empty());
  const int32_t buddyid = buddies.begin()->first;
  int64_t base = 0, material = 0;
  int32_t base_exp = 0;
  createUser();
  server.edit([&](Call& call) {
    const auto buddy = sandbox::addBuddy(call, buddyid);
    base = buddy->uniqid;
    base_exp = buddy->exp;
    material = sandbox::addBuddy(call, buddyid)->uniqid;
    // Enough kinds of buddies stay for every commander whose burst is open.
    for (const auto& [id, row] : buddies) {
      if (row->limit_count == 0 && id != buddyid) sandbox::addBuddy(call, id);
    }
  });
  fuse("Buddies", InventoryViewMode::Buddy, base, material);
  EXPECT_FALSE(sandbox::findOwned(server.state<Collection>().buddys, material));
  // The first touch skips the flight; the success is played to its end.
  player.wait(0.3);
  player.tapScreen();
  player.sees("Success!");
  player.screenshot("fusion_result_buddy_success");
  player.sees("Growth");
  player.tapScreen();
  player.sees("Fusion Result");
  player.sees(server.realm().table<BuddyDataContainer>().find(buddyid)->name);
  player.wait(0.5);
  player.screenshot("fusion_result_buddy_status");
  tapTouchPrompt(player);
  player.sees("Burst skills");
  player.wait(0.6);
  player.screenshot("fusion_result_buddy_skills");
  // A released skill is told first; the page asks for the touch once the notice has gone.
  tapTouchPromptsUntil(
      player, [] { return sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION); }, "the fusion screen");
  EXPECT_GT(cardMgr().GetBuddyInfo(base)->exp, base_exp);
}

}  // namespace
