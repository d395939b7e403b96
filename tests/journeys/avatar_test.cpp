#include "avatar/avatar.h"

#include "app/session/game_mgr.h"
#include "assets/asset_host.h"
#include "assets/file_loader.h"
#include "avatar/avatar_result.h"
#include "avatar/avatar_shop_windows.h"
#include "engine/anim/animation.h"
#include "engine/io/resources.h"
#include "engine/widgets/texture_widget.h"
#include "models/avatar_mgr.h"
#include "models/motion/model_control_base.h"
#include "net/api/json.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/card_rules.h"
#include "rules/skills/skill_parameter_cache.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "support/app_test.h"
#include "ui/lists/dynamic_picker.h"

namespace {

constexpr int32_t kFoxEars = 121;
constexpr int32_t kFoxBrush = 123;

class AvatarJourney : public AppTest {
 protected:
  void openWardrobe() {
    createUser();
    // Three of the four parts of the fox series are owned already.
    server.edit([](sandbox::Call& call) {
      for (const int32_t id : {121, 122, 123})
        call.state<sandbox::Belongings>().avatar_partsids.push_back(id);
    });
    launchInto(SCENE_HOME);
    player.tap("Menu_Explore");
    player.wait(0.4);
    player.tap("Menu_Avatar");
    waitForScene(SCENE_AVATAR);
    waitForModel(DRAVEL_TYPE::MERCENARY);
  }

  // The wardrobe, left for home once a model was shown and opened again with model downloads
  // switched off: it says that the commander cannot be shown.
  void reopenWardrobeWithModelsOff() {
    openWardrobe();
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
    fileLoader().setDownloadModeForDLType(BundleSettings::DL_Type::EASY_MODEL, false);
    player.tap("Menu_Explore");
    player.wait(0.4);
    player.tap("Menu_Avatar");
    waitForScene(SCENE_AVATAR);
    player.sees("The commander could not be shown.");
  }

  void waitForModel(DRAVEL_TYPE type) {
    player.waitFor(
        [type] {
          const Ref<Avatar> scene = Avatar::getInstance();
          return scene && scene->mp_model() && scene->mp_model()->dravel_type() == type;
        },
        "the model");
    player.wait(1);
  }

  int32_t gold() { return server.state<sandbox::Account>().user->gold; }

  // The worn marks that show in the parts list, each with its picture.
  static int32_t shownWornMarks() {
    int32_t shown = 0;
    for (const Ref<TextureWidget>& mark : SceneObject::findComponents<TextureWidget>()) {
      if (mark->object()->name() != "m_equip_tex" || !mark->object()->activeInHierarchy()) continue;
      EXPECT_TRUE(mark->texture()) << "a mark shows only with its picture";
      ++shown;
    }
    return shown;
  }
};

TEST_F(AvatarJourney, APartIsWornAndTheLastOfASeriesIsBoughtWithGold) {
  openWardrobe();
  player.screenshot("avatar_wardrobe");

  player.tap(Target("m_btns").nth(1));
  waitForModel(DRAVEL_TYPE::GOLDWARDEN);
  const Quat before = Avatar::getInstance()->mp_model()->model()->localRotation();
  player.drag("m_model_window", {140, 0});
  // Each UI unit of a drag to the right turns the model a degree the positive way about its up
  // axis.
  const Quat turn =
      glm::inverse(before) * Avatar::getInstance()->mp_model()->model()->localRotation();
  EXPECT_NEAR(toEuler(turn).y, 140, 1);

  player.tap("Hat");
  player.sees("Fox Ears");
  player.wait(0.5);
  player.screenshot("avatar_parts_list");
  player.tap("Wear");
  player.waitFor(
      [] { return Avatar::getInstance()->equip_slot()->deck()->avatar_partsids.at(4) == kFoxEars; },
      "the fox ears");
  player.wait(1);
  EXPECT_EQ(shownWornMarks(), 1) << "the fox ears alone are marked as worn";
  player.screenshot("avatar_dressed");
  // Taken off, the model no longer wears them; worn again, it does.
  player.tap("Take Off");
  player.sees("Wear");
  player.wait(1);
  player.screenshot("avatar_taken_off");
  EXPECT_EQ(Avatar::getInstance()->equip_slot()->deck()->avatar_partsids.at(4), 0);
  EXPECT_EQ(shownWornMarks(), 0);
  player.tap("Wear");
  player.waitFor(
      [] { return Avatar::getInstance()->equip_slot()->deck()->avatar_partsids.at(4) == kFoxEars; },
      "the fox ears again");
  player.wait(1);
  player.tap("CloseButton");

  // Leaving saves the look.
  player.tap("Boutique");
  waitForScene(SCENE_AVATAR_SHOP);
  EXPECT_EQ(server.state<sandbox::Collection>().avatars.at(1).avatar_partsids.at(4), kFoxEars);
  player.sees("Reveller's Hat");
  player.wait(0.5);
  player.screenshot("avatar_shop");

  // The current series is dearer than a new player can pay.
  const int32_t gold_before = gold();
  player.tap(Target("Not enough").nth(0));
  player.sees("You do not have enough to buy this.");
  player.wait(0.5);
  // A second way to pay lies to the right, and its arrow beckons.
  const Ref<SceneObject> arrow = SceneObject::find("m_right_arrow");
  ASSERT_TRUE(arrow && arrow->activeInHierarchy());
  EXPECT_TRUE(arrow->getComponent<Animation>()->isPlaying("Swipe"));
  player.screenshot("avatar_shop_cannot_pay");
  // The arrow pages to that way to pay, and the other arrow leads back to the first.
  const Ref<SceneObject> back = arrow->parent()->findDescendant("m_left_arrow");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->activeInHierarchy());
  player.tap(arrow);
  player.waitFor([&] { return back->activeInHierarchy(); }, "the way back");
  player.tap(back);
  player.waitFor([&] { return !back->activeInHierarchy(); }, "the first way to pay");
  EXPECT_TRUE(arrow->activeInHierarchy());
  EXPECT_FALSE(player.canSee("Buy it with this?"));
  player.tap("Cancel");
  EXPECT_EQ(gold(), gold_before);

  player.tap("Older Series");
  player.tap("Forest Friend");
  player.sees("Chestnut Bob");
  player.tap("Buy");
  player.sees("Buy it with this?");
  // The chosen way to pay shows its price, and what the player holds of that currency.
  player.sees("x5000");
  player.sees(fmt::format("You have {}", gold_before));
  player.wait(0.5);
  player.screenshot("avatar_purchase");
  player.tap(Target("Buy").nth(0));
  waitForScene(SCENE_AVATAR_RESULT);
  player.sees("Series Complete!");
  player.wait(1);
  player.screenshot("avatar_series_reward");
  player.tapScreen();
  player.sees("Back to the Boutique");
  player.wait(0.5);
  player.screenshot("avatar_result");
  EXPECT_EQ(gold(), gold_before - 5'000 + 20'000);
  EXPECT_TRUE(std::ranges::count(server.state<sandbox::Belongings>().avatar_partsids, 124));
}

TEST_F(AvatarJourney, TheFilterNarrowsTheLineupAndASeriesShowsItsPartsAndReward) {
  openWardrobe();
  player.tap("Boutique");
  waitForScene(SCENE_AVATAR_SHOP);
  player.sees("Reveller's Hat");
  // The sphere rewards work out their skills through the rules, which the shop starts itself.
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());

  player.tap("Filter");
  player.sees("Commanders");
  player.wait(0.5);
  player.screenshot("avatar_shop_filter");
  player.tap(Target("All").nth(0));
  player.tap("OK");
  player.sees("No part matches the filter.");
  player.tap("Filter");
  player.tap(Target("All").nth(0));
  player.tap("OK");
  player.sees("Reveller's Hat");

  player.tap(Target("Series").nth(0));
  player.sees("Collect the whole series to earn:");
  player.wait(0.5);
  player.screenshot("avatar_shop_series");
  player.tap("C0");
  player.sees("Set Reward");
  EXPECT_FALSE(player.canSee("Cost"));
  player.tap("OK");
  player.sees("Collect the whole series to earn:");

  // A sphere among the rewards tells its skill in full, its cost and who may equip it.
  player.tap("C1");
  player.sees("Bastion Sphere");
  player.sees("Cost");
  EXPECT_FALSE(player.canSee("{0}"));
  player.wait(0.5);
  player.screenshot("avatar_shop_sphere_reward");
  player.tap("OK");
  player.sees("Collect the whole series to earn:");
}

// A part on sale that belongs to no series stands in no older series either: the list of older
// series shows only those that the tables know.
TEST_F(AvatarJourney, APartOfNoSeriesLeavesTheOlderSeriesAlone) {
  constexpr int32_t kEmberMane = 11;  // of no series
  constexpr int32_t kChestnutBob = 124;
  openWardrobe();
  proto::AvatarShopShowReceiveData told{.user = server.state<sandbox::Account>().user};
  for (const int32_t id : {kEmberMane, kChestnutBob}) {
    told.lineup.push_back(
        {.partsid = id, .sales_list = {{.sales = {{.pay_type = PAY_TYPE::GOLD, .price = 100}}}}});
  }
  server.inject("AvatarShopShow", sandbox::Fault::body(toJson(told)));
  player.tap("Boutique");
  waitForScene(SCENE_AVATAR_SHOP);
  player.tap("Older Series");
  player.sees("Forest Friend");
  player.tap("Forest Friend");
  player.sees("Chestnut Bob");
}

// The last part of a lineup bought, the list is empty and says so.
TEST_F(AvatarJourney, TheLastPartBoughtLeavesAnEmptyLineupThatSaysSo) {
  constexpr int32_t kChestnutBob = 124;
  openWardrobe();
  proto::AvatarShopShowReceiveData told{.user = server.state<sandbox::Account>().user};
  told.lineup.push_back({.partsid = kChestnutBob,
                         .sales_list = {{.sales = {{.pay_type = PAY_TYPE::GOLD, .price = 100}}}}});
  server.inject("AvatarShopShow", sandbox::Fault::body(toJson(told)));
  player.tap("Boutique");
  waitForScene(SCENE_AVATAR_SHOP);
  player.tap("Older Series");
  player.tap("Forest Friend");
  player.sees("Chestnut Bob");
  const auto picker =
      SceneObject::find("ShopList")->getComponentInChildren<ui::common::DynamicPicker>();
  ASSERT_TRUE(picker);
  AvatarMgr::Instance()->removeLineupInfo(kChestnutBob);
  player.sees(StrTable::format(StrTable::AVATAR, 200, 3));
  EXPECT_EQ(picker->item_select_index(), 0);
  EXPECT_FALSE(player.canSee("Chestnut Bob"));
}

// A part that the server lists without a way to pay opens as one that cannot be bought.
TEST_F(AvatarJourney, APartWithoutAWayToPayCannotBeBought) {
  constexpr int32_t kChestnutBob = 124;
  openWardrobe();
  proto::AvatarShopShowReceiveData told{.user = server.state<sandbox::Account>().user};
  told.lineup.push_back({.partsid = kChestnutBob, .sales_list = {}});
  server.inject("AvatarShopShow", sandbox::Fault::body(toJson(told)));
  player.tap("Boutique");
  waitForScene(SCENE_AVATAR_SHOP);
  player.tap("Older Series");
  player.tap("Forest Friend");
  player.sees("Chestnut Bob");
  player.tap(Target("Not enough").nth(0));
  player.sees("You do not have enough to buy this.");
  const auto windows = SceneObject::findComponents<AvatarShopPurchaseWindow>();
  ASSERT_EQ(windows.size(), 1U);
  EXPECT_FALSE(windows.front()->object()->findDescendant("m_btn_obj")->activeSelf());
  player.tap("Cancel");
  player.sees("Chestnut Bob");
}

// A commander of whom the server keeps no look shows its model in its usual place, but its slots
// do not dress it with the previous commander's look: that look stays as it was.
TEST_F(AvatarJourney, ACommanderWithoutALookLeavesTheOthersLookAlone) {
  const proto::AvatarPartsShowReceiveData told{
      .partsids = {{kFoxEars}, {kFoxBrush}},
      .decks = {
          {.dravel_type = DRAVEL_TYPE::MERCENARY, .avatar_partsids = {0, 0, 0, 0, kFoxEars}}}};
  server.inject("AvatarPartsShow", sandbox::Fault::body(toJson(told, JsonStyle::Positional)));
  openWardrobe();
  const Vec3 shown_at = Avatar::getInstance()->mp_model()->model()->position();
  player.tap(Target("m_btns").nth(1));
  waitForModel(DRAVEL_TYPE::GOLDWARDEN);
  // It stands where the dressed commander stood.
  EXPECT_NEAR(Avatar::getInstance()->mp_model()->model()->position().x, shown_at.x, 0.01);
  player.screenshot("avatar_without_a_look");
  player.tap("Hip");
  player.wait(1);
  EXPECT_FALSE(player.canSee("Wear"));
  const auto mercenary = AvatarMgr::Instance()->getPartsDeckInfo(DRAVEL_TYPE::MERCENARY, 0);
  EXPECT_THAT(mercenary->avatar_partsids, testing::ElementsAre(0, 0, 0, 0, kFoxEars));

  player.tap(Target("m_btns").nth(0));
  waitForModel(DRAVEL_TYPE::MERCENARY);
  player.tap("Hip");
  player.sees("Wear");
}

// A part that covers two slots, kept under only one of them: worn from the other slot, it is on
// already, so nothing loads, and the wall that the wearing put up comes down at once.
TEST_F(AvatarJourney, WearingAPartThatIsOnAlreadyLeavesTheScreenFree) {
  constexpr int32_t kNightSkyRobe = 105;  // the body and the legs
  const proto::AvatarPartsShowReceiveData told{
      .partsids = {{kNightSkyRobe}},
      .decks = {{.dravel_type = DRAVEL_TYPE::MERCENARY,
                 .avatar_partsids = {0, kNightSkyRobe, 0, 0, 0, 0, 0}}}};
  server.inject("AvatarPartsShow", sandbox::Fault::body(toJson(told, JsonStyle::Positional)));
  openWardrobe();
  player.tap("Legs");
  player.tap("Wear");
  player.sees("Take Off");
  EXPECT_THAT(Avatar::getInstance()->equip_slot()->deck()->avatar_partsids,
              testing::ElementsAre(0, kNightSkyRobe, kNightSkyRobe, 0, 0, 0, 0));
  player.tap("CloseButton");
  player.tap(Target("m_btns").nth(1));
  waitForModel(DRAVEL_TYPE::GOLDWARDEN);
}

// A commander whose model cannot be made: the wall that the load put up comes down, and the
// player is told.
TEST_F(AvatarJourney, AModelThatCannotBeMadeTakesItsWallDownAndSaysSo) {
  std::string scene = Resources::read("scenes/Avatar.xml").value();
  const std::string last = R"(<Dravel type="SINGER" number="04"/>)";
  scene.replace(scene.find(last), last.size(), last + R"(<Dravel type="NULL" number="05"/>)");
  Resources::add("scenes/Avatar.xml", scene);
  openWardrobe();
  player.tap(Target("m_btns").nth(4));
  player.sees("The commander could not be shown.");
  player.wait(0.5);
  player.tapScreen();
  player.doesNotSee("The commander could not be shown.");
  player.tap(Target("m_btns").nth(2));
  waitForModel(DRAVEL_TYPE::THIEF);
}

// With model downloads switched off after a model was shown, the wardrobe opens again and says
// that the commander cannot be shown, as it does for any model that cannot be made.
TEST_F(AvatarJourney, ModelsSwitchedOffLeaveTheWardrobeWithoutAModel) {
  reopenWardrobeWithModelsOff();
}

// A tap on the model window while there is no model plays nothing but moves the show motions on:
// the first model to come plays the second one at the next tap.
TEST_F(AvatarJourney, ATapWithoutAModelMovesTheShowMotionsOn) {
  reopenWardrobeWithModelsOff();
  player.wait(0.5);
  player.tapScreen();
  player.doesNotSee("The commander could not be shown.");
  player.tap("m_model_window");
  EXPECT_FALSE(Avatar::getInstance()->mp_model());
  // Models are switched on again in place, without the download screen that the options open.
  const auto download_screen = std::exchange(AssetHost::open_download_screen, {});
  fileLoader().setDownloadModeForDLType(BundleSettings::DL_Type::EASY_MODEL, true);
  AssetHost::open_download_screen = download_screen;
  player.tap(Target("m_btns").nth(1));
  waitForModel(DRAVEL_TYPE::GOLDWARDEN);
  player.tap("m_model_window");
  player.wait(0.2);
  EXPECT_EQ(Avatar::getInstance()->mp_model()->control()->modelAnimation()->now_anim(),
            "mot_1000_pvp_buff00");
}

}  // namespace

namespace {

// A sphere among the rewards tells in its row who may equip it and what its skill costs, once the
// skill's numbers are there.
TEST_F(AvatarJourney, ASphereRewardRowTellsWhoMayEquipItAndItsCost) {
  createUser();
  constexpr int32_t sphere_id = 40011001;
  auto bought = std::make_shared<proto::AvatarShopBuyReceiveData>();
  bought->result_rewards.push_back(
      {.reward = {.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = sphere_id}});
  bought->result_rewards.push_back({.reward = {.type = REWARD_TYPE::GOLD, .num = 100}});
  AvatarMgr::Instance()->mp_buy_data = bought;
  launchInto(SCENE_AVATAR_RESULT);
  for (int shown = 0; shown < 2; ++shown) {
    player.sees("Series Complete!");
    player.wait(1);
    player.tapScreen();
  }
  player.sees("Back to the Boutique");
  // The result starts the rules for its sphere rows itself.
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());
  const auto sphere = SphrContainer::Instance()->getData(sphere_id);
  ASSERT_TRUE(sphere);
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(sphere->skill_id);
  ASSERT_TRUE(skill);
  player.sees("Cost");
  player.sees(std::to_string(skill->cost));
  player.wait(0.5);
  player.screenshot("avatar_result_sphere");

  // A row that moves on to another reward while its sphere's numbers are still coming keeps its
  // new reward: the late answer shows no sphere panel on it.
  const auto rows = SceneObject::findComponents<AvatarResultListItem>();
  const auto row = std::ranges::find_if(rows, [](const auto& each) { return each->index() == 0; });
  ASSERT_NE(row, rows.end());
  std::vector<Callback<void(const battle::SkillParameterCache::Texts&)>> fetches;
  battle::CardRules::SetSkillParameterCache(makePtr<battle::SkillParameterCache>(
      [&fetches](auto answer, std::span<const battle::SkillData>) { fetches.push_back(answer); }));
  (*row)->SetSphereData({.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = 40012001});
  ASSERT_FALSE(fetches.empty()) << "the sphere waits for its skill's numbers";
  (*row)->set_index(1);
  (*row)->update();
  for (const auto& answer : std::exchange(fetches, {})) answer({});
  player.wait(0.5);
  player.doesNotSee("Cost");
  battle::CardRules::SetSkillParameterCache(makePtr<battle::DisableSkillParameterCache>());
}

}  // namespace
