/*
 * Opens the item inventory with a chosen set of belongings and uses items from its tabs.
 * `openWith` prepares the account on the server and then launches, so the lists, the item cache
 * and the action points all start from that state. Tests check the words on screen, and the
 * client's own counts after a use.
 */
#include "app/session/game_mgr.h"
#include "sandbox/server/handlers/rewards.h"
#include "shop/items/item_cache.h"
#include "support/app_test.h"
#include "ui/parts/icons/item_icons.h"

namespace {

using enum REWARD_TYPE;

class ItemInventoryJourney : public AppTest {
 protected:
  // Clears what a new user starts with, so the screen holds exactly the items given. All this
  // precedes the launch, at which the client gets its data.
  void openWith(std::vector<proto::RewardInfo> items, int32_t ap) {
    createUser();
    server.edit([&](sandbox::Call& call) {
      call.state<sandbox::Belongings>().items.clear();
      for (const auto& item : items) sandbox::grantReward(call, item);
      call.user()->ap = ap;
    });
    launchInto(SCENE_ITEMINVENTORY);
  }
};

// Each entry gives type, number and item id, so the player holds two of 1001. AP starts at 0 to
// leave room for recovery.
TEST_F(ItemInventoryJourney, UsingAnItemTakesOneAndRecovers) {
  openWith({{ITEM, 2, 1001}, {ITEM, 1, 1011}, {ITEM, 1, 5001}, {ITEM, 3, 6001}}, 0);
  player.sees("Trail Tonic");
  player.sees("Battle Cordial");
  player.doesNotSee("Opens the lair of a hidden boss.");
  player.wait(1);
  player.screenshot("item_inventory");
  // Each row has made its icon, showing its item.
  const auto icons = SceneObject::findComponents<ui::common::ItemIcon10_00>();
  // The other two items belong to other tabs, so two valid icons are expected and not four.
  EXPECT_EQ(std::ranges::count_if(icons, [](const auto& icon) { return icon->isValid(); }), 2);

  // Several buttons read "Use", so position tells them apart: `nth(1)` leads to the Trail Tonic,
  // and once the question is open `nth(0)` is its confirming button.
  player.tap(Target("Use").nth(1));
  player.sees("Use Trail Tonic?");
  player.tap(Target("Use").nth(0));
  player.waitFor([] { return itemCache().GetHaveItemNumFromID(1001) == 1; }, "the use");
  EXPECT_EQ(gameMgr().user_info()->ap, gameMgr().user_info()->ap_max);

  // AP is now at its maximum, so the notice comes in place of the question. It is closed once by
  // its button and once by the back key.
  player.tap(Target("Use").nth(1));
  player.sees("Your AP is full already.");
  player.tap("Close");
  player.doesNotSee("Your AP is full already.");
  player.tap(Target("Use").nth(1));
  player.sees("Your AP is full already.");
  player.back();
  player.doesNotSee("Your AP is full already.");

  player.tap("Lair Keys");
  player.sees("Opens the lair of a hidden boss.");
  player.doesNotSee("Trail Tonic");
  player.tap("Gifts");
  player.sees("Berry Tart");
  player.sees("3");
  player.screenshot("item_inventory_gifts");
}

// The one item held belongs under Lair Keys, which leaves the tab shown at the start empty.
TEST_F(ItemInventoryJourney, AnEmptyTabSaysSo) {
  openWith({{ITEM, 1, 5001}}, 20);
  player.sees("You have no items of this kind.");
  player.tap("Lair Keys");
  player.sees("Opens the lair of a hidden boss.");
  player.doesNotSee("You have no items of this kind.");
  player.back();
  waitForScene(SCENE_HOME);
}

TEST_F(ItemInventoryJourney, AGachaItemIsOpenedFromTheList) {
  openWith({{ITEM, 2, 2101}}, 20);
  player.sees("Traveller's Chest");
  player.tap("Use");
  player.sees("Open Traveller's Chest?");
  player.wait(0.5);
  player.screenshot("item_inventory_gacha");
  // Opens one of the two chests, so the count must fall to 1.
  player.tap("Open 1");
  player.sees("You received");
  player.waitFor([] { return itemCache().GetHaveItemNumFromID(2101) == 1; }, "the draw");
}

}  // namespace
