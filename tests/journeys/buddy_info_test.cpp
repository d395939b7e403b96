#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "gacha/windows/item_info_window.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"

namespace {

using card_inve::InventoryViewMode;
using ui::buddyinfo::BuddyInfoScene;

constexpr int32_t kBuddy = 30001001;

class BuddyInfoJourney : public AppTest {
 protected:
  // The buddy tab of the sale, with one buddy more than a new player has.
  void openBuddies() {
    createUser();
    server.edit([](sandbox::Call& call) { sandbox::addBuddy(call, kBuddy); });
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Sell");
    waitForScene(SCENE_CARDSELL);
    player.tap("Buddies");
    player.sees("The buddies that you hold.");
  }

  // The list index of a buddy of that id.
  static std::pair<int32_t, Ptr<proto::BuddyInfo>> shown(int32_t buddyid) {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Buddy);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      const auto buddy = info.buddyInfoAry.at(info.sortedCardIndexAry[i]);
      if (buddy->buddyid == buddyid) return {i, buddy};
    }
    return {-1, nullptr};
  }
};

// The home screen keeps the buddy view beside its own, and a reward icon's detail opens a buddy
// there rather than in the item window.
TEST_F(BuddyInfoJourney, ABuddyRewardAtHomeOpensTheBuddyView) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  const auto opener = SceneObject::create("Opener")->addComponent<RewardItemInfoOpenWindow>();
  opener->OnOpenInfoWindow(
      proto::RewardInfo{.type = REWARD_TYPE::BUDDY, .num = 1, .reward_typeid = kBuddy});
  player.waitFor([&] { return scene->isOpen(); });
  ASSERT_TRUE(scene->buddyInfo());
  EXPECT_EQ(scene->buddyInfo()->buddyid, kBuddy);
  player.sees(BuddyDataContainer::Instance()->getBuddyCsvData(kBuddy)->name);
}

// A buddy prize of a lineup shows in the buddy view in place of the lineup, which comes back when
// that view closes.
TEST_F(BuddyInfoJourney, ABuddyPrizeOfALineupOpensTheBuddyViewInItsPlace) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  Ref<ui::gacha::GachaLineupWindow> window;
  UIMgr::create<ui::gacha::GachaLineupWindow>(
      "Gacha_WindowLineup", {Global::ANCHOR::C, Global::LAYER::N},
      [&](Ref<ui::gacha::GachaLineupWindow> made) { window = made; });
  player.waitFor([&] { return static_cast<bool>(window); }, "the lineup window");
  window->Initialize();
  window->Open();
  player.waitFor([&] { return window->isOpen(); });
  window->OnOpenDetail({.prize = {.type = REWARD_TYPE::BUDDY, .num = 1, .reward_typeid = kBuddy}});
  player.waitFor([&] { return scene->isOpen(); });
  EXPECT_EQ(scene->buddyInfo()->buddyid, kBuddy);
  player.waitFor([&] { return !window->isOpen(); });
  scene->Close();
  player.waitFor([&] { return window->isOpen(); }, "the lineup again");
  EXPECT_FALSE(scene->onClose);
}

// The mission screen keeps the buddy view beside its own for its rewards.
TEST_F(BuddyInfoJourney, TheMissionScreenKeepsTheBuddyView) {
  createUser();
  launchInto(SCENE_MISSION);
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  // In front of the list and its windows.
  const Ref<SceneObject> holder = subSceneHolder(BuddyInfoScene::kScene);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->localPosition().z, -250);
  scene->Open(proto::RewardInfo{.type = REWARD_TYPE::BUDDY, .num = 1, .reward_typeid = kBuddy},
              false, false);
  player.waitFor([&] { return scene->isOpen(); });
  player.sees(BuddyDataContainer::Instance()->getBuddyCsvData(kBuddy)->name);
}

TEST_F(BuddyInfoJourney, HoldingABuddyShowsItAndProtectsIt) {
  openBuddies();
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.tap("Sell");
  player.hold(Target("InventoryItem").nth(index), 0.6);
  const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(kBuddy);
  player.sees(row->name);
  player.sees("Passive skill");
  player.wait(0.5);
  player.screenshot("buddy_info_status");
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  EXPECT_EQ(scene->buddyInfo(), buddy);

  player.tap("Protect");
  player.sees("The buddy is now protected.");
  EXPECT_EQ(cardMgr().GetBuddyInfo(buddy->uniqid)->is_lock, 1);
  EXPECT_FALSE(scene->isWaitRecv());
  player.wait(3);
  player.tap("Unprotect");
  player.sees("The buddy is no longer protected.");
  EXPECT_EQ(cardMgr().GetBuddyInfo(buddy->uniqid)->is_lock, 0);
  player.wait(3);

  player.tap("Profile");
  player.sees("Illustration");
  player.sees(row->author);
  player.screenshot("buddy_info_profile");
  EXPECT_EQ(scene->displayMode(), BuddyInfoScene::MODE::PROFILE);
  player.tap("Back");
  player.doesNotSee("Illustration");
  player.wait(0.6);
  EXPECT_FALSE(scene->isOpen());
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());
}

}  // namespace

namespace {

// The deck screen: holding the leading buddy of a deck shows it.
class BuddyInfoDeckJourney : public AppTest {};

TEST_F(BuddyInfoDeckJourney, HoldingADeckBuddyShowsIt) {
  createUser();
  int64_t leader = 0;
  server.edit([&](sandbox::Call& call) {
    auto& collection = call.state<sandbox::Collection>();
    for (size_t i = 0; i < collection.decks.size() && i < collection.buddys.size(); ++i)
      collection.decks[i]->buddy_uniqid.front() = collection.buddys[i]->uniqid;
    leader = collection.buddys.front()->uniqid;
  });
  launchInto(SCENE_HOME);
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::DECKEDIT));
  player.tap("Menu_Knight");
  player.wait(0.4);
  player.tap("Menu_Deck");
  waitForScene(SCENE_DECK);
  player.wait(1);
  player.tap("Buddies");
  player.wait(0.5);
  player.hold(Target("m_buddyslots").nth(0), 0.8);
  player.sees("Passive skill");
  player.wait(0.5);
  player.screenshot("buddy_info_from_deck");
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  ASSERT_TRUE(scene->buddyInfo());
  EXPECT_EQ(scene->buddyInfo()->uniqid, leader);
  player.tap("Back");
  player.doesNotSee("Passive skill");
}

}  // namespace
