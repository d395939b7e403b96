#include "cards/box/card_mgr.h"
#include "cards/face/card_magnify_view.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_list.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_enlarged_image.h"
#include "collection/inventory/card_inventory.h"
#include "decks/edit/deck.h"
#include "engine/input/box_collider.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/select/cmn_window_fusion.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "gacha/windows/item_info_window.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/parts/icons/buddy_icons.h"

namespace {

using card_inve::InventoryViewMode;
using ui::buddyinfo::BuddyInfoScene;

constexpr int32_t kBuddy = 30001001;

class BuddyInfoJourney : public AppTest {
 protected:
  // The buddy tab of the sale, with one buddy more than a new player has.
  // With `more_kinds`, enough kinds besides it that a sale keeps the four that a player must hold.
  void openBuddies(bool more_kinds = false) {
    createUser();
    server.edit([=](sandbox::Call& call) {
      sandbox::addBuddy(call, kBuddy);
      std::set<int32_t> kinds;
      for (const auto& [id, row] : call.table<BuddyDataContainer>().datacontainer()) {
        if (!more_kinds || kinds.size() >= 4) break;
        if (row->id != kBuddy && kinds.insert(row->same_cardid).second) sandbox::addBuddy(call, id);
      }
    });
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

  // The view shows that buddy in its large picture.
  void seesBuddy(int32_t buddyid) {
    player.waitFor(
        [&] {
          const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
          if (!scene || !scene->largePicture()) return false;
          const auto shown = scene->largePicture()->data();
          return shown && shown->id == buddyid;
        },
        "the buddy's picture");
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
  seesBuddy(kBuddy);
  // The view made its large picture while it was being prepared, and shows the buddy there.
  const Ref<ui::common::BuddyIcon30_00> picture = scene->largePicture();
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->data());
  EXPECT_EQ(picture->data()->id, kBuddy);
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
  seesBuddy(kBuddy);

  // A second buddy shown in place of the first: Back closes the view, and leaves nothing behind.
  player.wait(0.5);
  scene->OpenFromBuddyID(kBuddy);
  player.wait(0.5);
  const auto back = ui::buddyinfo::BuddyInfoBackBtn::getInstance();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->onCloseFunc.size(), 1u);
  player.tap("Back");
  player.waitFor([&] { return !scene->isOpen(); }, "the view closed");
  EXPECT_EQ(back->onCloseFunc.size(), 0u);
}

// A buddy that a result has just revealed shows its OK button, which closes the view.
TEST_F(BuddyInfoJourney, ANewlyRevealedBuddyIsClosedWithItsOkButton) {
  createUser();
  launchInto(SCENE_MISSION);
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  scene->Open({.type = REWARD_TYPE::BUDDY, .num = 1, .reward_typeid = kBuddy}, true, false);
  scene->SetVisibleDecideBtn(true);
  scene->SetDecideBtnType(ui::buddyinfo::BuddyInfoDecideBtn::MODE::OK);
  player.waitFor([&] { return scene->isOpen(); });
  const auto button = ui::buddyinfo::BuddyInfoDecideBtn::getInstance();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->mode(), ui::buddyinfo::BuddyInfoDecideBtn::MODE::OK);
  player.wait(0.5);
  player.screenshot("buddy_info_new_reward");
  player.doesNotSee("Fusion");
  player.tap("OK");
  player.waitFor([&] { return !scene->isOpen(); }, "the view closed");
}

TEST_F(BuddyInfoJourney, HoldingABuddyShowsItAndProtectsIt) {
  openBuddies();
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.tap("Sell");
  player.hold(Target("InventoryItem").nth(index), 0.6);
  const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(kBuddy);
  seesBuddy(kBuddy);
  player.sees("Passive skill");
  player.wait(0.5);
  player.screenshot("buddy_info_status");
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  EXPECT_EQ(scene->buddyInfo(), buddy);

  // The voice button is there only for a buddy with a voice that can play, and stops what it
  // started.
  using Voice = ui::buddyinfo::BuddyInfoVoiceBtn;
  const bool has_voice = std::ranges::any_of(
      row->voices, [](int32_t id) { return id > 0 && Sound::isPlayableSound(id); });
  const Ref<Voice> voice = scene->voiceButton();
  EXPECT_EQ(voice->object()->activeInHierarchy(), has_voice);
  if (has_voice) {
    player.tap(StrTable::format(StrTable::CARD_INFO, 151, 6));
    EXPECT_EQ(voice->mode(), Voice::MODE::STOP);
    player.tap(StrTable::format(StrTable::CARD_INFO, 151, 6));
    EXPECT_EQ(voice->mode(), Voice::MODE::PLAY);
  }

  player.tap("Protect");
  player.sees("The buddy is now protected.");
  EXPECT_EQ(cardMgr().GetBuddyInfo(buddy->uniqid)->is_lock, 1);
  EXPECT_FALSE(scene->isWaitRecv());
  player.wait(3);
  player.tap("Unprotect");
  player.sees("The buddy is no longer protected.");
  EXPECT_EQ(cardMgr().GetBuddyInfo(buddy->uniqid)->is_lock, 0);
  player.wait(3);

  // The skills lie one below the other, each as tall as its frame, which is as tall as its text,
  // and the list scrolls.
  const auto items = SceneObject::findComponents<ui::buddyinfo::BuddyInfoSkillListItem>();
  ASSERT_EQ(items.size(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    const Ref<Sprite> frame = items[i]->object()->getComponentInChildren<Sprite>();
    EXPECT_FLOAT_EQ(items[i]->size().y, frame->size().y);
    if (i == 0) continue;
    EXPECT_FLOAT_EQ(items[i]->pos().y, items[i - 1]->pos().y - items[i - 1]->size().y);
    EXPECT_GE(items[i]->size().y, 100);
  }
  const Ref<ui::buddyinfo::BuddyInfoCtrlClip> list =
      SceneObject::findComponents<ui::buddyinfo::BuddyInfoCtrlClip>().at(0);
  EXPECT_FLOAT_EQ(list->getScrollPos().y, 0);
  player.drag("Burst skills", {0, 240});
  player.wait(1);
  EXPECT_GT(list->getScrollPos().y, 50);
  player.sees(SkillDataContainer::Instance()
                  ->getPlayerSkillCsvData(BuddyDataContainer::Instance()->GetSkill(*row, 2).skillid)
                  ->name);
  player.screenshot("buddy_info_skills_scrolled");

  player.tap("Profile");
  player.sees("Illustration");
  player.sees(row->author);
  EXPECT_FLOAT_EQ(list->getScrollPos().y, 0);
  player.screenshot("buddy_info_profile");
  EXPECT_EQ(scene->displayMode(), BuddyInfoScene::MODE::PROFILE);
  player.tap("Back");
  player.doesNotSee("Illustration");
  player.wait(0.6);
  EXPECT_FALSE(scene->isOpen());
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());
}

// Another buddy of the list may be shown in place of the one in view, and the list still hears
// when the view closes.
TEST_F(BuddyInfoJourney, AnotherBuddyOfTheListTakesTheOpenViewsPlace) {
  openBuddies(true);
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.hold(Target("InventoryItem").nth(index), 0.6);
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  player.waitFor([&] { return scene->isOpen(); });
  player.wait(0.5);
  const int32_t other = index == 0 ? 1 : 0;
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Buddy);
  const auto next = info.buddyInfoAry.at(info.sortedCardIndexAry.at(other));
  card_inve::CardInventory::getInstance()->OpenBuddyInfo(other);
  player.waitFor([&] { return scene->buddyInfo() == next; }, "the other buddy");
  seesBuddy(next->buddyid);
  player.wait(0.5);
  player.tap("Back");
  player.waitFor([&] { return !scene->isOpen(); }, "the view's close");
  player.wait(0.6);
  EXPECT_FALSE(scene->onClose) << "the list's close handler took itself off";
  player.tap(Target("InventoryItem").nth(index));
}

// Two presses before the answer ask once, and the answer locks the buddy that was asked about,
// although another has taken its place on the screen meanwhile.
TEST_F(BuddyInfoJourney, ALockAnswerGoesToTheBuddyThatWasAskedAbout) {
  openBuddies(true);
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.hold(Target("InventoryItem").nth(index), 0.6);
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  player.waitFor([&] { return scene->isOpen(); });
  player.wait(0.5);
  server.inject("BuddyLock", Fault::delay(1));
  const auto button = SceneObject::findComponent<ui::buddyinfo::BuddyInfoProtectBtn>();
  button->onClick();
  button->onClick();
  const int32_t other = index == 0 ? 1 : 0;
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Buddy);
  const auto next = info.buddyInfoAry.at(info.sortedCardIndexAry.at(other));
  card_inve::CardInventory::getInstance()->OpenBuddyInfo(other);
  player.waitFor([&] { return scene->buddyInfo() == next; }, "the other buddy");
  player.sees("The buddy is now protected.");
  EXPECT_EQ(std::ranges::count(server.requests, "BuddyLock"), 1);
  EXPECT_EQ(buddy->is_lock, 1);
  EXPECT_EQ(next->is_lock, 0);
  EXPECT_EQ(button->mode(), ui::buddyinfo::BuddyInfoProtectBtn::MODE::LOCK);
}

// A refused lock that leads to the title is told in the dispatcher's dialog alone.
TEST_F(BuddyInfoJourney, ARefusedLockThatLeadsToTheTitleIsToldOnce) {
  constexpr int32_t kToTitle = 1;
  openBuddies(true);
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.hold(Target("InventoryItem").nth(index), 0.6);
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  player.waitFor([&] { return scene->isOpen(); });
  player.wait(0.5);
  server.inject("BuddyLock", Fault::refusal(SV_ERR::GENERIC, "The kennel is shut.", kToTitle));
  SceneObject::findComponent<ui::buddyinfo::BuddyInfoProtectBtn>()->onClick();
  player.sees("The kennel is shut.");
  player.wait(0.5);
  EXPECT_EQ(Global::getUIRoot()->getComponentsInChildren<ui::cmn::CmnWindow01>(Search::All).size(),
            1u);
  EXPECT_EQ(buddy->is_lock, 0);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

// Each screen that opens the view adds its own listeners to the view's opening and closing, and
// takes off only its own: a listener that another screen added hears every open and close.
TEST_F(BuddyInfoJourney, TheListAddsItsCloseListenerBesideOthers) {
  openBuddies();
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  Object other;
  int opened = 0;
  int closed = 0;
  scene->onOpen += bind(&other, [&] { ++opened; });
  scene->onClose += bind(&other, [&] {
    ++closed;
    EXPECT_FALSE(scene->isOpen());
  });
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    player.hold(Target("InventoryItem").nth(index), 0.6);
    player.waitFor([&] { return opened >= round; }, "the view's open");
    EXPECT_EQ(opened, round);
    EXPECT_EQ(scene->onClose.size(), 2u) << "the list's close listener beside the other";
    player.wait(0.5);
    player.tap("Back");
    player.waitFor([&] { return closed == round; }, "the view's close");
    EXPECT_EQ(scene->onClose.size(), 1u) << "the list took off only its own";
    player.wait(0.6);
  }
  scene->onOpen.removeAll(&other);
  scene->onClose.removeAll(&other);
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
  player.hold(Target("buddyslots").nth(0), 0.8);
  player.sees("Passive skill");
  player.wait(0.5);
  player.screenshot("buddy_info_from_deck");
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  ASSERT_TRUE(scene->buddyInfo());
  EXPECT_EQ(scene->buddyInfo()->uniqid, leader);

  // Handed the back key, the deck screen lets the view close its large picture first.
  player.tap("Enlarge");
  player.waitFor(
      [&] {
        return scene->enlargedImage()->state() == ui::cardinfo::CardEnlargedImage::STATE::OPEN;
      },
      "the large picture");
  Deck::Instance()->notifyBack();
  player.waitFor([&] { return scene->enlargedImage()->isClose(); }, "the picture to close");
  EXPECT_TRUE(scene->isOpen());

  player.tap("Back");
  player.doesNotSee("Passive skill");
}

}  // namespace

namespace {

using BuddyState = ui::buddyinfo::BuddyInfoLvMaxStateChangeBtn::BuddyState;

// The preview steps through the level max of each further stage and back; the picture opens large.
TEST_F(BuddyInfoJourney, ThePreviewCyclesThroughTheStagesAndThePictureEnlarges) {
  createUser();
  launchInto(SCENE_MISSION);
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  const auto own = table.getBuddyCsvData(kBuddy);
  ASSERT_TRUE(own);
  std::vector<Ptr<const BuddyCsvData>> later;
  for (auto row = table.getBuddyCsvData(own->evo_id); row && later.size() < 8;
       row = table.getBuddyCsvData(row->evo_id)) {
    later.push_back(row);
  }
  scene->Open(
      proto::RewardInfo{
          .type = REWARD_TYPE::BUDDY, .num = 1, .reward_typeid = kBuddy, .card_lv = 1},
      false, true);
  player.waitFor([&] { return scene->isOpen(); });
  seesBuddy(own->id);
  const auto button = ui::buddyinfo::BuddyInfoLvMaxStateChangeBtn::Instance();
  EXPECT_EQ(button->spriteName(), "SideBtn_BuddyMax_01");
  player.wait(0.5);
  player.screenshot("buddy_info_reward");

  // Early, level max, then one view for each later limit count, and Early again.
  player.tap("Preview");
  EXPECT_EQ(button->shownState(), BuddyState::LevelMax);
  EXPECT_EQ(scene->lv(), own->lv_max);
  player.wait(0.5);
  player.screenshot("buddy_info_level_max");
  const int32_t limit = later.empty() ? 0 : later.back()->limit_count;
  for (int32_t count = 1; count <= limit; ++count) {
    player.tap("Preview");
    EXPECT_EQ(button->shownCount(), count);
    const auto stage = std::ranges::find(later, count, &BuddyCsvData::limit_count);
    if (stage != later.end()) {
      EXPECT_EQ(scene->lv_max(), (*stage)->lv_max);
    }
  }
  EXPECT_EQ(button->spriteName(), "SideBtn_BuddyMax_06") << "the next press goes back";
  player.tap("Preview");
  EXPECT_EQ(button->shownState(), BuddyState::Early);
  EXPECT_EQ(scene->lv(), 1);

  // Until it is opened the picture waits hidden, its touch area already as large as the screen.
  const Ref<ui::cardinfo::CardEnlargedImage> big = scene->enlargedImage();
  EXPECT_FALSE(big->object()->activeSelf());
  const Ref<BoxCollider> area = big->object()->getComponentInChildren<BoxCollider>(Search::All);
  ASSERT_TRUE(area);
  EXPECT_EQ(Vec2(area->size), CardMagnifyView::GetUIScreenSize());

  player.tap("Enlarge");
  player.waitFor(
      [&] {
        return scene->enlargedImage()->state() == ui::cardinfo::CardEnlargedImage::STATE::OPEN;
      },
      "the large picture");
  player.wait(0.3);
  player.screenshot("buddy_info_enlarged");
  player.tapScreen();
  player.waitFor([&] { return scene->enlargedImage()->isClose(); }, "the picture to close");
  EXPECT_TRUE(scene->isOpen());
}

// From the sale, Fusion offers the buddy's fusions; experience fusion takes it as its base.
TEST_F(BuddyInfoJourney, FusionHandsTheBuddyToExperienceFusionAsItsBase) {
  openBuddies();
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.tap("Sell");
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.sees("Passive skill");
  player.tap("Fusion");
  player.sees("Experience Fusion");
  player.wait(0.5);
  player.screenshot("buddy_info_fusion_choice");
  player.tap("Experience Fusion");
  waitForScene(SCENE_CARDEXPFUSION);
  const auto pool = fusion::CardFusionDataPool::getInstance();
  ASSERT_TRUE(pool);
  player.waitFor([&] { return !pool->expBaseUniqueIDArray().empty(); }, "the base");
  EXPECT_EQ(pool->expBaseUniqueIDArray().front(), buddy->uniqid);
  EXPECT_EQ(pool->baseType(), fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  player.wait(1);
  player.screenshot("buddy_info_fusion_base");
}

// Two presses before the fusion choice has come make one choice. The back key over it closes the
// choice alone; the next one closes the view.
TEST_F(BuddyInfoJourney, TheBackKeyClosesTheFusionChoiceBeforeTheView) {
  openBuddies();
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.tap("Sell");
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.sees("Passive skill");
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::Instance();
  scene->onClickEvoAndExp();
  scene->onClickEvoAndExp();
  player.sees("Experience Fusion");
  player.wait(0.5);
  EXPECT_EQ(SceneObject::findComponents<ui::cmn::CmnWindowFusion>().size(), 1u);
  player.back();
  player.wait(1);
  player.doesNotSee("Experience Fusion");
  EXPECT_TRUE(scene->isOpen());
  player.sees("Passive skill");
  player.back();
  player.waitFor([&] { return !scene->isOpen(); }, "the view to close");
}

// A buddy held in the sale shows its view; back there, the sale sells it after its check.
TEST_F(BuddyInfoJourney, ABuddySeenInTheSaleIsSoldAfterTheCheck) {
  openBuddies(true);
  const auto [index, buddy] = shown(kBuddy);
  ASSERT_GE(index, 0);
  player.tap("Sell");
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.sees("Passive skill");
  player.tap("Back");
  player.doesNotSee("Passive skill");
  player.wait(0.6);
  if (player.canSee("Sell")) player.tap("Sell");
  player.tap(Target("InventoryItem").nth(index));
  player.tap("Decide");
  // The checks before a buddy goes.
  player.sees("Caution");
  player.wait(0.4);
  player.screenshot("buddy_sell_caution");
  player.tap("OK");
  player.wait(0.6);
  if (player.canSee("A buddy is among them.")) player.tap("OK");
  player.sees("Sell these?");
  player.screenshot("buddy_sell_confirm");
  player.tap("OK");
  player.sees("Sold for");
  EXPECT_FALSE(cardMgr().GetBuddyInfo(buddy->uniqid));
}

}  // namespace

namespace {

// After an evolution, the skill slot that the new stage opened carries the new mark; the others
// do not, and the marks stay for the next buddy shown.
TEST_F(BuddyInfoJourney, TheSkillThatAnEvolutionOpenedIsMarkedNew) {
  createUser();
  launchInto(SCENE_MISSION);
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  const auto old_row = table.getBuddyCsvData(kBuddy);
  ASSERT_TRUE(old_row);
  // The first slot that the stage itself lacks, and the stage that brings it.
  int32_t slot = -1;
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX && slot < 0; ++i) {
    if (table.GetMissingLimitCount(*old_row, i) > 0) slot = i;
  }
  ASSERT_GE(slot, 0);
  const int32_t need = table.GetMissingLimitCount(*old_row, slot);
  auto new_row = table.getBuddyCsvData(old_row->evo_id);
  while (new_row && new_row->limit_count < need) new_row = table.getBuddyCsvData(new_row->evo_id);
  ASSERT_TRUE(new_row);
  proto::BuddyInfo evolved{.buddyid = new_row->id, .lv = new_row->lv_max};
  scene->SetNewIcon(evolved, *old_row, *new_row);
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) EXPECT_EQ(scene->getIsNews()[i], i == slot);

  scene->Open(proto::RewardInfo{.type = REWARD_TYPE::BUDDY,
                                .num = 1,
                                .reward_typeid = new_row->id,
                                .card_lv = static_cast<int16_t>(new_row->lv_max)},
              false, false);
  player.waitFor([&] { return scene->isOpen(); });
  seesBuddy(new_row->id);
  player.wait(0.5);
  player.screenshot("buddy_info_new_skill");
}

}  // namespace
