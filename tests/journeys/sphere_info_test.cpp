#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/inventory/card_inventory.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "fusion/select/cmn_window_fusion.h"
#include "net/api/cards/spheres.h"
#include "net/proto_mgr.h"
#include "rules/card_rules.h"
#include "rules/skills/skill_parameter_cache.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/parts/icons/sphere_icons.h"

namespace {

using card_inve::InventoryViewMode;
using ui::sphrinfo::SphrInfoScene;
using State = ui::sphrinfo::SphrInfoLvMaxStateChangeBtn::SphrState;

// A chalice of five stages, and a plain sphere.
constexpr int32_t kChalice = 40011001;
constexpr int32_t kRareChalice = 40012001;
constexpr int32_t kPlain = 40004001;

class SphereInfoJourney : public AppTest {
 protected:
  // The sale's list of spheres, which opens a sphere's view on a long press; with `second`, a
  // sphere of that id besides.
  void openSphereList(int32_t second = 0) {
    createUser();
    server.edit([second](sandbox::Call& call) {
      m_owned = sandbox::addSphere(call, kChalice)->uniqid;
      m_second = second != 0 ? sandbox::addSphere(call, second)->uniqid : 0;
    });
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Sell");
    waitForScene(SCENE_CARDSELL);
    player.tap("Spheres");
    player.sees("The spheres that you hold.");
    player.wait(0.5);
  }

  int32_t listIndexOf(int64_t uniqid) const {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Sphere);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      if (info.sphrInfoAry.at(info.sortedCardIndexAry[i])->uniqid == uniqid) return i;
    }
    return -1;
  }

  // Opens a reward view from the home screen, which keeps the scene beside its own.
  Ref<SphrInfoScene> atHome() {
    createUser();
    launchInto(SCENE_HOME);
    player.waitFor([] {
      return SphrInfoScene::getInstance() && SphrInfoScene::getInstance()->isInitialized();
    });
    return SphrInfoScene::getInstance();
  }

  void openReward(const Ref<SphrInfoScene>& scene, int32_t sphrid, int16_t lv, bool lv_max_btn) {
    scene->Open(
        proto::RewardInfo{
            .type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = sphrid, .card_lv = lv},
        false, lv_max_btn);
    player.waitFor([&] { return scene->isOpen(); });
    player.wait(0.6);
  }

  template <class Panel>
  static bool shown() {
    return static_cast<bool>(SceneObject::findComponent<Panel>());
  }

  // The screen's own marks, not those of the sphere's icon.
  static std::vector<std::string> shownStars() {
    for (const auto& marks : SceneObject::findComponents<ui::sphrinfo::SphrInfoOverPower>()) {
      std::vector<std::string> names;
      for (const auto& sprite : marks->object()->getComponentsInChildren<Sprite>(Search::All)) {
        names.emplace_back(sprite->spriteName());
      }
      if (!names.empty() && names.front().starts_with("SphereInfo_")) return names;
    }
    return {};
  }

  static inline int64_t m_owned = 0;
  static inline int64_t m_second = 0;
};

TEST_F(SphereInfoJourney, HoldingAnOwnedChaliceShowsItAndLocksIt) {
  openSphereList();
  const int32_t index = listIndexOf(m_owned);
  ASSERT_GE(index, 0);
  player.hold(Target("InventoryItem").nth(index), 0.6);
  player.sees("Support skill");
  player.sees("How to use");
  player.wait(0.5);
  player.screenshot("sphere_info_owned");
  const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance();
  ASSERT_TRUE(scene->isOpen());
  // The level-maximum preview is only for rewards.
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoLvMaxStateChangeBtn>());
  EXPECT_FALSE(player.canSee("Preview"));
  EXPECT_EQ(scene->sphrInfo()->uniqid, m_owned);
  EXPECT_TRUE(CardInventorySettings::Instance()->selectedList.empty());

  player.tap("Protect");
  player.sees("The sphere is now protected.");
  EXPECT_FALSE(scene->isWaitRecv());
  EXPECT_EQ(cardMgr().GetSphereInfo(m_owned)->is_lock, 1);
  player.wait(2.5);
  player.tap("Protect");
  player.sees("The sphere is no longer protected.");
  EXPECT_EQ(cardMgr().GetSphereInfo(m_owned)->is_lock, 0);
  player.wait(2.5);

  bool closed = false;
  scene->onClose += bind(scene, [&closed] { closed = true; });
  player.tap(Target("Back").nth(0));
  player.waitFor([&] { return closed; }, "the closing slides");
  EXPECT_FALSE(scene->isOpen());
  player.doesNotSee("Support skill");
  // The list takes touches again.
  player.tap(Target("InventoryItem").nth(index));
}

// Only a result code of 0 is a success: a positive code carries a blank record and locks nothing.
TEST_F(SphereInfoJourney, ALockReplyWithAPositiveCodeLocksNothing) {
  openSphereList();
  player.hold(Target("InventoryItem").nth(listIndexOf(m_owned)), 0.6);
  player.sees("Support skill");
  const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance();
  player.waitFor([&] { return scene->isOpen(); });
  api().onSphrLock(makePtr<proto::SphrLockReceiveData>(), {.res_code = 1});
  player.wait(0.5);
  player.doesNotSee("The sphere is now protected.");
  EXPECT_EQ(scene->sphrInfo()->is_lock, 0);
}

// A refused lock that leads to the title is told in the dispatcher's dialog alone.
TEST_F(SphereInfoJourney, ARefusedLockThatLeadsToTheTitleIsToldOnce) {
  constexpr int32_t kToTitle = 1;
  openSphereList();
  player.hold(Target("InventoryItem").nth(listIndexOf(m_owned)), 0.6);
  const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance();
  player.waitFor([&] { return scene->isOpen(); });
  player.wait(0.5);
  server.inject("SphrLock", Fault::refusal(SV_ERR::GENERIC, "The vault is shut.", kToTitle));
  SceneObject::findComponent<ui::sphrinfo::SphrInfoProtectBtn>()->onClick();
  player.sees("The vault is shut.");
  player.wait(0.5);
  EXPECT_EQ(Global::getUIRoot()->getComponentsInChildren<ui::cmn::CmnWindow01>(Search::All).size(),
            1u);
  EXPECT_EQ(cardMgr().GetSphereInfo(m_owned)->is_lock, 0);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

// Two presses before the answer ask once, and the answer locks the sphere that was asked about,
// although another has taken its place on the screen meanwhile.
TEST_F(SphereInfoJourney, ALockAnswerGoesToTheSphereThatWasAskedAbout) {
  openSphereList(kRareChalice);
  player.hold(Target("InventoryItem").nth(listIndexOf(m_owned)), 0.6);
  const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance();
  player.waitFor([&] { return scene->isOpen(); });
  player.wait(0.5);
  server.inject("SphrLock", Fault::delay(1));
  const auto button = SceneObject::findComponent<ui::sphrinfo::SphrInfoProtectBtn>();
  button->onClick();
  button->onClick();
  card_inve::CardInventory::getInstance()->OpenSphereInfo(listIndexOf(m_second));
  player.waitFor([&] { return scene->sphrInfo()->uniqid == m_second; }, "the other sphere");
  player.sees("The sphere is now protected.");
  EXPECT_EQ(std::ranges::count(server.requests, "SphrLock"), 1);
  EXPECT_EQ(cardMgr().GetSphereInfo(m_owned)->is_lock, 1);
  EXPECT_EQ(cardMgr().GetSphereInfo(m_second)->is_lock, 0);
  EXPECT_EQ(button->mode(), ui::sphrinfo::SphrInfoProtectBtn::MODE::LOCK);
}

// Another sphere of the list may be shown in place of the one in view, and the list still hears
// when the view closes.
TEST_F(SphereInfoJourney, AnotherSphereOfTheListTakesTheOpenViewsPlace) {
  openSphereList(kPlain);
  player.hold(Target("InventoryItem").nth(listIndexOf(m_owned)), 0.6);
  const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance();
  player.waitFor([&] { return scene->isOpen(); });
  player.wait(0.5);
  card_inve::CardInventory::getInstance()->OpenSphereInfo(listIndexOf(m_second));
  player.waitFor([&] { return scene->sphrInfo()->uniqid == m_second; }, "the other sphere");
  player.sees(sphrRow(kPlain)->name);
  player.wait(0.5);
  player.tap(Target("Back").nth(0));
  player.waitFor([&] { return !scene->isOpen(); }, "the view's close");
  player.wait(0.6);
  EXPECT_FALSE(scene->onClose) << "the list's close handler took itself off";
  player.tap(Target("InventoryItem").nth(listIndexOf(m_owned)));
}

TEST_F(SphereInfoJourney, TheFusionButtonOffersWhatTheSphereCanStillDo) {
  openSphereList();
  player.hold(Target("InventoryItem").nth(listIndexOf(m_owned)), 0.6);
  player.sees("Support skill");
  player.wait(0.5);
  player.tap("Fusion");
  player.waitFor([] {
    const auto window = SphrInfoScene::getInstance()->fusionChoice();
    return window && window->isOpen();
  });
  player.wait(0.5);
  player.screenshot("sphere_info_fusion_choice");
  const auto window = SphrInfoScene::getInstance()->fusionChoice();
  EXPECT_EQ(window->mode, ui::cmn::CmnWindowFusion::MODE::SPHERE);
  // A new chalice is below its maximum level and has stages ahead.
  EXPECT_TRUE(window->exp_btn_active);
  EXPECT_TRUE(window->evo_btn_active);
  window->OnClickExpBtn();
  waitForScene(SCENE_CARDEXPFUSION);
}

// The screen below hands the back key on: the fusion choice takes it first, then the view closes,
// and only then does the key reach the sale screen itself.
TEST_F(SphereInfoJourney, TheBackKeyClosesTheFusionChoiceThenTheView) {
  openSphereList();
  player.hold(Target("InventoryItem").nth(listIndexOf(m_owned)), 0.6);
  player.sees("Support skill");
  player.wait(0.5);
  player.tap("Fusion");
  const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance();
  player.waitFor([&] { return scene->fusionChoice() && scene->fusionChoice()->isOpen(); });
  player.wait(0.5);
  player.back();
  player.waitFor([&] { return !scene->fusionChoice()->isOpen(); }, "the choice to close");
  EXPECT_TRUE(scene->isOpen());
  player.wait(0.5);
  player.back();
  EXPECT_FALSE(scene->isOpen());
  player.doesNotSee("Support skill");
  player.wait(0.5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDSELL));
  player.sees("The spheres that you hold.");
}

TEST_F(SphereInfoJourney, ARewardChaliceStepsThroughTheMaximumOfEachStage) {
  const Ref<SphrInfoScene> scene = atHome();
  // The second stage of a chain of five: evolution counts 1 to 4 lie ahead of it.
  const auto second = SphrContainer::Instance()->getData(kChalice)->evo_id;
  ASSERT_NE(second, 0);
  openReward(scene, second, 3, true);
  player.screenshot("sphere_info_reward");
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoProtectBtn>());
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoDecideBtn>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoLevel>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoExpBar>());

  const auto button = ui::sphrinfo::SphrInfoLvMaxStateChangeBtn::getInstance();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->spriteName(), "SideBtn_SphrMax_02");
  const auto row = SphrContainer::Instance()->getData(second);
  ASSERT_TRUE(row);
  std::vector<std::string> sprites;
  std::vector<float> bars;
  for (int i = 0; i < 5; ++i) {
    player.tap("Preview");
    sprites.emplace_back(button->spriteName());
    bars.push_back(SceneObject::findComponent<ui::sphrinfo::SphrInfoExpBar>()->value());
  }
  // Stage 1, 2, 3 and 4 at their maximum, then the sphere as it is, then stage 1 again.
  EXPECT_EQ(sprites, (std::vector<std::string>{"SideBtn_SphrMax_03", "SideBtn_SphrMax_04",
                                               "SideBtn_SphrMax_05", "SideBtn_SphrMax_06",
                                               "SideBtn_SphrMax_02"}));
  // A maximum level shows a full bar; the reward itself has no experience.
  EXPECT_EQ(bars, (std::vector<float>{1, 1, 1, 1, 0}));
  EXPECT_EQ(button->states().nowState, State::Early);
  player.tap("Preview");
  EXPECT_EQ(button->states().nowState, State::LevelMaxPlus1);
  EXPECT_EQ(row->evo_count, 1);
}

// A chain of evolutions that comes round again still opens the view, and its preview ends.
TEST_F(SphereInfoJourney, AChainOfStagesThatLoopsStillOpensAndPreviews) {
  const Ref<SphrInfoScene> scene = atHome();
  const Ref<SphrContainer> table = SphrContainer::Instance();
  const auto second = table->getData(table->getData(kChalice)->evo_id);
  ASSERT_TRUE(second);
  auto& third = const_cast<SphrCsvData&>(*table->getData(second->evo_id));
  const int32_t next = third.evo_id;
  third.evo_id = second->id;
  openReward(scene, kChalice, 1, true);
  EXPECT_TRUE(scene->isOpen());
  player.tap("Preview");
  player.tap("Preview");
  // An evolution count that the loop never reaches shows the sphere's own row.
  scene->onUpdateState(State::LevelMaxPlus1, 9);
  EXPECT_EQ(scene->sphrInfo()->sphrid, kChalice);
  third.evo_id = next;
}

// The home screen does not hand the back key on; the open view takes it all the same, and home
// does not ask about leaving the game under it.
TEST_F(SphereInfoJourney, TheBackKeyClosesTheViewOverAScreenThatKeepsIt) {
  const Ref<SphrInfoScene> scene = atHome();
  openReward(scene, kPlain, 1, false);
  player.back();
  EXPECT_FALSE(scene->isOpen());
  player.wait(0.6);
  EXPECT_FALSE(player.canSee(StrTable::format(StrTable::SYSTEM, 10, 1)));
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
}

TEST_F(SphereInfoJourney, APlainSphereShowsItsCostAndNoLevel) {
  const Ref<SphrInfoScene> scene = atHome();
  openReward(scene, kPlain, 1, false);
  player.screenshot("sphere_info_plain");
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoLevel>());
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoExpBar>());
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoRarity>());
  EXPECT_TRUE(shownStars().empty());
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoLvMaxStateChangeBtn>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoCost>());
  EXPECT_FALSE(player.canSee("None"));
}

// A sphere that the tables lack hides the panels that need its row; the next sphere shows them.
TEST_F(SphereInfoJourney, PanelsHiddenForAnUnknownSphereComeBackForTheNext) {
  constexpr int32_t kUnknown = 40999999;
  ASSERT_FALSE(SphrContainer::Instance()->getData(kUnknown));
  const Ref<SphrInfoScene> scene = atHome();
  openReward(scene, kUnknown, 1, false);
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoCost>());
  EXPECT_FALSE(shown<ui::sphrinfo::SphrInfoEquipLimit>());
  scene->Close();
  player.waitFor([&] { return !scene->isOpen(); });
  openReward(scene, kPlain, 1, false);
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoCost>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoEquipLimit>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoSkill>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoProtect>());
  EXPECT_TRUE(shown<ui::sphrinfo::SphrInfoWayToUse>());
}

TEST_F(SphereInfoJourney, NothingOpensForAMissingSphere) {
  const Ref<SphrInfoScene> scene = atHome();
  scene->Open(int64_t{987654321});
  scene->OpenFromSphrID(0);
  scene->Open(proto::RewardInfo{}, false, true);
  scene->Open(proto::DeckSphrInfo{});
  player.wait(0.5);
  EXPECT_FALSE(scene->isOpen());
  EXPECT_FALSE(scene->sphrInfo());
}

// A sphere whose skill figures are still being worked out when another is asked for gives way to
// it, whichever is ready first.
TEST_F(SphereInfoJourney, TheSphereAskedForLastIsTheOneShown) {
  const Ref<SphrInfoScene> scene = atHome();
  std::vector<Callback<void(const battle::SkillParameterCache::Texts&)>> fetches;
  battle::CardRules::SetSkillParameterCache(makePtr<battle::SkillParameterCache>(
      [&fetches](auto answer, std::span<const battle::SkillData>) { fetches.push_back(answer); }));
  scene->OpenFromSphrID(kChalice);
  ASSERT_FALSE(fetches.empty()) << "the first sphere waits for its skill figures";
  battle::CardRules::SetSkillParameterCache(makePtr<battle::DisableSkillParameterCache>());
  scene->OpenFromSphrID(kPlain);
  player.waitFor([&] { return scene->isOpen(); });
  for (const auto& answer : std::exchange(fetches, {})) answer({});
  player.wait(0.6);
  ASSERT_TRUE(scene->sphrInfo());
  EXPECT_EQ(scene->sphrInfo()->sphrid, kPlain);
  EXPECT_TRUE(scene->isOpen());
}

TEST_F(SphereInfoJourney, ARareChaliceLightsItsReachedStagesInItsColour) {
  const Ref<SphrInfoScene> scene = atHome();
  const auto table = SphrContainer::Instance();
  int32_t id = table->getData(kRareChalice)->evo_id;
  id = table->getData(id)->evo_id;  // evolution count 2
  openReward(scene, id, 1, false);
  EXPECT_EQ(shownStars(),
            (std::vector<std::string>{"SphereInfo_Rarity02_01", "SphereInfo_Rarity02_01",
                                      "SphereInfo_Rarity02_00", "SphereInfo_Rarity02_00"}));
  const auto rarity = SceneObject::findComponent<ui::sphrinfo::SphrInfoRarity>();
  ASSERT_TRUE(rarity);
  EXPECT_EQ(rarity->object()->getComponentInChildren<Sprite>(Search::All)->spriteName(),
            "SphereInfo_Rarity02");
  EXPECT_TRUE(player.canSee("None"));
}

// A star that is gone ends the row: the stars after it are left as they were.
TEST_F(SphereInfoJourney, AMissingStarEndsTheRow) {
  const Ref<SphrInfoScene> scene = atHome();
  const auto table = SphrContainer::Instance();
  const int32_t id = table->getData(table->getData(kRareChalice)->evo_id)->evo_id;
  openReward(scene, id, 1, false);
  std::vector<Ref<Sprite>> stars;
  for (const auto& marks : SceneObject::findComponents<ui::sphrinfo::SphrInfoOverPower>()) {
    auto sprites = marks->object()->getComponentsInChildren<Sprite>(Search::All);
    if (!sprites.empty() && sprites.front()->spriteName().starts_with("SphereInfo_")) {
      stars = std::move(sprites);
    }
  }
  ASSERT_EQ(stars.size(), 4U);
  destroy(stars[0]->object());
  player.wait(0.1);
  openReward(scene, kRareChalice, 1, false);
  EXPECT_EQ(stars[1]->spriteName(), "SphereInfo_Rarity02_01");
  EXPECT_EQ(stars[2]->spriteName(), "SphereInfo_Rarity02_00");
}

}  // namespace

namespace {

// The deck screen: holding a deck's sphere shows it, and closing the view leaves the deck as it
// was.
class SphereInfoDeckJourney : public AppTest {};

TEST_F(SphereInfoDeckJourney, HoldingADeckSphereShowsIt) {
  createUser();
  int64_t held = 0;
  server.edit([&](sandbox::Call& call) {
    held = sandbox::addSphere(call, kChalice)->uniqid;
    for (const auto& deck : call.state<sandbox::Collection>().decks)
      deck->sphr_uniqid.front() = held;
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
  player.tap("Spheres");
  player.wait(0.5);
  const std::string name = server.realm().table<SphrContainer>().find(kChalice)->name;
  player.hold(Target("m_list").nth(0), 0.8);
  player.sees("Equipped by");
  player.wait(0.5);
  player.screenshot("sphere_info_from_deck");
  const Ref<SphrInfoScene> scene = SphrInfoScene::Instance();
  ASSERT_TRUE(scene->sphrInfo());
  EXPECT_EQ(scene->sphrInfo()->uniqid, held);
  const auto deck_spheres = [] {
    std::vector<std::vector<int64_t>> all;
    for (const auto& deck : cardMgr().cardshow_data().decks) all.push_back(deck->sphr_uniqid);
    return all;
  };
  const auto before = deck_spheres();
  player.tap("Back");
  player.doesNotSee("Equipped by");
  player.sees(name);
  EXPECT_EQ(deck_spheres(), before) << "the deck is as it was";
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DECK));
  player.wait(0.5);
  player.screenshot("sphere_info_back_to_deck");
}

}  // namespace
