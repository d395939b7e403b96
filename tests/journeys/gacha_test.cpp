#include "gacha/gacha.h"
#include "app/session/game_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/local_content.h"
#include "assets/pictures/texture_mgr.h"
#include "assets/utility/scramble.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_enlarged_image.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "gacha/draw/gacha_check_window.h"
#include "gacha/draw/gacha_executor.h"
#include "gacha/gacha_mgr.h"
#include "gacha/lineup/gacha_lists.h"
#include "gacha/result/gacha_result.h"
#include "gacha/windows/item_info_window.h"
#include "home/banners/banner_cache.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/costume_table.h"
#include "shop/items/item_cache.h"
#include "support/app_test.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/menu/menu.h"

namespace {

class GachaJourney : public AppTest {
 protected:
  // The card window comes with the scene and is put before the scene's own UI.
  static void expectCardInfoInFront() {
    const Ref<SceneObject> holder = subSceneHolder(ui::cardinfo::CardInfoWindow::kScene);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->getComponentInChildren<ui::cardinfo::CardInfoWindow>(Search::All));
    EXPECT_EQ(holder->localPosition().z, -50);
  }
  void give(int32_t coin, int32_t fp) {
    server.edit([=](sandbox::Call& call) {
      call.user()->coin = coin;
      call.user()->coin_free = 0;
      call.user()->fp = fp;
    });
  }
};

TEST_F(GachaJourney, TheMenuLeadsToTheCategoriesAndTheirGroups) {
  createUser();
  give(120, 30);
  launchInto(SCENE_HOME);
  player.tap("Summon");
  waitForScene(SCENE_GACHA);
  player.sees("Time left: ---");
  player.sees("Lineup");
  player.sees("120");
  player.wait(1);
  player.screenshot("gacha_scene");
  // The plate is the prize choice's alone.
  EXPECT_FALSE(menu::Menu::Instance()->title()->is_open());
  expectCardInfoInFront();
}

// What a draw fetches ahead of the reveal: a card's icons and the image of its rarity that the
// content holds, a costume's icon from its row, and nothing for a kind without pictures.
TEST_F(GachaJourney, ADrawFetchesThePicturesOfWhatItGives) {
  createUser();
  launchInto(SCENE_GACHA);
  const std::string common = "03_UI_Assets/Card/CardImage/CommonImage_2";
  ASSERT_TRUE(fileLoader().isExistFileInPatch(common));
  const auto& rows = CardDataContainer::Instance()->datacontainer();
  const auto plain = std::ranges::find_if(rows, [](const auto& row) {
    return row.second->rarity == toInt(RARITY::HIGHNORMAL) &&
           !fileLoader().isExistFileInPatch(
               fmt::format("03_UI_Assets/Card/CardImage/UniqueImage_{:08}", row.first));
  });
  ASSERT_NE(plain, rows.end());
  const int32_t card = plain->first;
  EXPECT_THAT(GachaExecutor::GetAssetNames({.type = REWARD_TYPE::CARD, .reward_typeid = card}),
              testing::ElementsAre(TextureMgr::getCardIconPictIDName(card, 10),
                                   TextureMgr::getCardIconPictIDName(card, 20), common));

  bool is_loaded = false;
  CostumeContainer::Instance()->initialize([&is_loaded](bool) { is_loaded = true; });
  player.waitFor([&] { return is_loaded; }, "the costume table");
  const auto costume = CostumeContainer::Instance()->getData(1);
  ASSERT_TRUE(costume);
  EXPECT_THAT(GachaExecutor::GetAssetNames({.type = REWARD_TYPE::COSTUME, .reward_typeid = 1}),
              testing::ElementsAre(TextureMgr::getItemIconNamePictID(costume->item_pict_id, 1, 0)));
  EXPECT_THAT(GachaExecutor::GetAssetNames({.type = REWARD_TYPE::COSTUME, .reward_typeid = 999999}),
              testing::IsEmpty());
}

}  // namespace

namespace {

TEST_F(GachaJourney, ACrystalSummonIsPaidRevealedAndAddedToTheBox) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  const size_t cards_before = cardMgr().cardshow_data().cards().size();
  player.tap(Target("Summon").nth(0));
  player.sees("50 crystals");
  player.sees("Odds");
  player.wait(0.5);
  player.screenshot("gacha_confirm");
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  expectCardInfoInFront();
  player.wait(2);
  player.screenshot("gacha_reveal");
  player.tapScreen();
  player.wait(0.5);
  player.tapScreen();
  player.wait(0.5);
  player.sees("Summon Again");
  player.wait(1);
  player.screenshot("gacha_result");
  EXPECT_EQ(gameMgr().user_info()->coin, 70);
  EXPECT_EQ(cardMgr().cardshow_data().cards().size(), cards_before + 1);
  player.tap("Back");
  waitForScene(SCENE_GACHA);
}

// The server makes the summon and its answer is lost on its way: the transport says so, the wait
// for the summon ends, and the transport's dialog leads to the title.
TEST_F(GachaJourney, ASummonWhoseAnswerIsLostIsToldAndLeadsToTheTitle) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Summon").nth(0));
  server.inject("GachaPlay2", Fault::lost());
  player.tap("50 crystals");
  player.sees("The server could not be reached.");
  EXPECT_FALSE(ServiceLocator<GachaMgr>::getInstance()->is_busy());
  player.wait(0.5);
  player.screenshot("gacha_lost_answer");
  player.tapScreen();
  waitForScene(SCENE_TITLE);
  EXPECT_EQ(server.state<sandbox::Account>().user->coin, 70);
}

}  // namespace

namespace {

TEST_F(GachaJourney, TheLineupAndTheOddsShowWhatASummonCanGive) {
  createUser();
  give(10, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Lineup").nth(0));
  player.sees("Everything that this summon can call. Hold an icon for its details.");
  player.wait(0.5);
  player.screenshot("gacha_lineup");
  // A card's details take the lineup's place, with the skills' numbers fetched first; closing
  // them brings the lineup back.
  player.hold(Target("LineupPrize").nth(0), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.sees("Garrow");
  player.wait(0.5);
  player.doesNotSee("Everything that this summon can call. Hold an icon for its details.");
  player.screenshot("gacha_lineup_card");
  // The lineup passes the back key on to the details, which hear it of their own too: one press
  // still closes only the picture over them.
  const Ref<ui::cardinfo::CardInfoWindow> card = ui::cardinfo::CardInfoWindow::Instance();
  const Ref<ui::cardinfo::CardEnlargedImage> picture = card->enlarged();
  player.tap(SceneObject::find("Enlarge"));
  player.waitFor([&] { return picture->state() == ui::cardinfo::CardEnlargedImage::STATE::OPEN; });
  player.back();
  player.waitFor([&] { return picture->isClose(); });
  player.wait(0.5);
  EXPECT_TRUE(card->isOpenEnd());
  // And a press closes the details alone.
  player.back();
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  player.sees("Everything that this summon can call. Hold an icon for its details.");
  player.hold(Target("LineupPrize").nth(0), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  player.sees("Everything that this summon can call. Hold an icon for its details.");
  player.tap("Close");

  player.tap(Target("Summon").nth(0));
  player.sees("Not enough Crystals.");
  player.tap("Odds");
  player.sees("Each summon draws by these odds on its own.");
  player.sees("0.4%");
  player.wait(0.5);
  player.screenshot("gacha_odds");
  player.tap("Close");
  player.sees("Not enough Crystals.");

  // The button still draws, and so tells how to get more.
  player.tap("50 crystals");
  player.sees("You do not have enough Crystals.");
  player.wait(0.5);
  player.screenshot("gacha_shortage");
  // Its one answer stands alone, and gives the menu back.
  EXPECT_FALSE(player.canTap("leftButton"));
  player.tap("Cancel");
  player.doesNotSee("You do not have enough Crystals.");
  player.wait(1);
  EXPECT_TRUE(player.canTap("MenuButton"));
  EXPECT_EQ(gameMgr().user_info()->coin, 10);

  // The back key gives the same answer.
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  player.sees("You do not have enough Crystals.");
  player.wait(0.5);
  player.back();
  player.doesNotSee("You do not have enough Crystals.");
  player.wait(1);
  EXPECT_TRUE(player.canTap("MenuButton"));
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_GACHA);
}

// A box that filled while the confirmation was open refuses the draw at its button: the
// confirmation closes and the menu button comes back.
TEST_F(GachaJourney, ASummonRefusedAtItsButtonGivesTheMenuBack) {
  createUser();
  give(0, 650);
  launchInto(SCENE_GACHA);
  player.tap(Target("CategoryButton").nth(1));
  player.tap(Target("Summon").nth(0));
  player.sees("600 Bond Points");
  player.wait(0.5);
  proto::UserInfo& user = *gameMgr().user_info();
  user.card_num = user.card_max + 1;
  player.tap("600 Bond Points");
  player.wait(1);
  player.doesNotSee("600 Bond Points");
  EXPECT_TRUE(player.canTap("MenuButton"));
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_GACHA);
  EXPECT_EQ(gameMgr().user_info()->fp, 650);
}

// The banner of a summon shown before, still on its way, does not take the place of the banner of
// the summon that the confirmation shows now.
TEST_F(GachaJourney, ALateBannerOfAnEarlierSummonIsNotShown) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  const auto urlOf = [this](std::string_view name) {
    std::string url;
    server.edit(
        [&](sandbox::Call& call) { url = call.realm.urlOf(fmt::format("banners/{}", name)); });
    return url;
  };
  const std::string shown_url = urlOf("raid.png");
  const std::string late_url = urlOf("story.png");
  const auto shown = makePtr<Ptr<Texture>>();
  BannerCache::Instance()->LoadBannerTex(shown_url, [shown](Ptr<Texture> tex) { *shown = tex; });
  player.waitFor([&] { return *shown != nullptr; }, "the banner held");
  server.inject("story.png", Fault::delay(0.5));

  player.tap(Target("Summon").nth(0));
  player.sees("50 crystals");
  const auto window = SceneObject::findComponent<ui::gacha::GachaCheckWindow>();
  ASSERT_TRUE(window);
  proto::GachaInfo earlier = *window->shownGacha();
  earlier.image_s_url = late_url;
  proto::GachaInfo now = earlier;
  now.image_s_url = shown_url;
  window->SetGachaInfos({earlier});
  window->SetGachaInfos({now});
  const auto late = makePtr<bool>(false);
  BannerCache::Instance()->LoadBannerTex(late_url, [late](Ptr<Texture>) { *late = true; });
  player.waitFor([&] { return *late; }, "the late banner");
  player.wait(0.2);
  const auto banner = SceneObject::find("BannerTex")->getComponent<TextureWidget>();
  EXPECT_EQ(banner->texture(), *shown);
  EXPECT_TRUE(banner->enabled());
}

// A gift's window that the confirmation opened goes with the confirmation.
TEST_F(GachaJourney, AGiftWindowGoesWithItsConfirmation) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Summon").nth(0));
  player.sees("50 crystals");
  const auto window = SceneObject::findComponent<ui::gacha::GachaCheckWindow>();
  ASSERT_TRUE(window);
  window->OpenItemInfoWindow({REWARD_TYPE::SPHR, 1, 40001001}, {});
  player.sees("Usable by");
  const Ref<GachaLineupItemInfoWindow> gift =
      SceneObject::findComponent<GachaLineupItemInfoWindow>();
  ASSERT_TRUE(gift);
  destroy(window->object());
  player.wait(0.3);
  EXPECT_FALSE(gift) << "the gift window is destroyed";
  player.doesNotSee("Usable by");
}

TEST_F(GachaJourney, BondPointsPayForAsManySummonsAsTheyCoverRevealedOneByOne) {
  createUser();
  give(0, 650);
  launchInto(SCENE_GACHA);
  player.tap(Target("CategoryButton").nth(1));
  player.waitFor([] { return Gacha::Instance()->selectCategoryIndex() == 1; }, "the bond summons");
  player.wait(0.5);
  player.tap(Target("Summon").nth(0));
  player.sees("600 Bond Points");
  // Its gift is a random one: no count on it, and a hold lists what it may bring.
  player.sees("Gifts");
  player.wait(0.5);
  EXPECT_FALSE(player.canSee("×1"));
  player.screenshot("gacha_confirm_random_gift");
  player.hold("GiftIcon", 0.6);
  player.sees("You will receive one of these.");
  player.doesNotSee("600 Bond Points");
  player.screenshot("gacha_random_gift");
  player.tap("Close");
  player.sees("600 Bond Points");
  player.tap("600 Bond Points");
  waitForScene(SCENE_GACHARESULT);
  // Each prize in turn takes the large icon, which shows that prize and nothing beside it.
  const auto showsPrize = [](int32_t index) {
    const Ref<GachaResult> result = GachaResult::Instance();
    const auto icon = SceneObject::findComponent<ui::common::RewardIconL>();
    if (!result || result->playCount() != index || !icon) return false;
    const proto::RewardInfo drawn = result->GetResultData(index)->reward_info;
    return icon->object()->activeInHierarchy() && icon->reward_info() &&
           icon->reward_info()->type == drawn.type &&
           icon->reward_info()->reward_typeid == drawn.reward_typeid;
  };
  player.waitFor([&] { return showsPrize(0); }, "the first prize");
  player.doesNotSee("1 / 3");
  player.doesNotSee("Tap to continue");
  player.wait(1);
  player.tapScreen();
  player.tapScreen();
  player.waitFor([&] { return showsPrize(1); }, "the second prize");
  player.tap("Skip");
  player.sees("Summon Again");
  player.wait(1);
  player.screenshot("gacha_bond_result");
  EXPECT_EQ(gameMgr().user_info()->fp, 50);

  player.tap("Summon Again");
  player.sees("Not enough Bond Points.");
  player.wait(3);
  player.screenshot("gacha_again_refused");
  player.tap("Close");
  player.tap("Back");
  waitForScene(SCENE_GACHA);
  player.waitFor([] { return Gacha::Instance()->selectCategoryIndex() == 1; }, "the bond summons");
}

// The list of a summon made again from the result shows that summon's prizes alone, however many
// fewer there are.
TEST_F(GachaJourney, ASummonAgainListsOnlyItsOwnPrizes) {
  createUser();
  give(0, 2400);
  launchInto(SCENE_GACHA);
  player.tap(Target("CategoryButton").nth(1));
  player.waitFor([] { return Gacha::Instance()->selectCategoryIndex() == 1; }, "the bond summons");
  player.wait(0.5);
  player.tap(Target("Summon").nth(0));
  player.tap("2000 Bond Points");
  waitForScene(SCENE_GACHARESULT);
  player.tap("Skip");
  player.sees("Summon Again");
  player.wait(1);
  ASSERT_EQ(GachaResult::Instance()->resultCount(), 10);

  player.tap("Summon Again");
  player.tap("400 Bond Points");
  player.waitFor([] { return GachaResult::Instance()->resultCount() == 2; }, "the second summon");
  player.tap("Skip");
  player.sees("Summon Again");
  player.wait(1);
  const std::vector<std::string> texts = player.visibleTexts();
  EXPECT_EQ(std::ranges::count(texts, std::string("Details")), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const auto prize = GachaResult::Instance()->GetResultData(i);
    ASSERT_TRUE(prize);
    const std::string name = prize->card_csv ? prize->card_csv->name : prize->sphr_csv->name;
    player.sees(name);
  }
}

}  // namespace

namespace {

TEST_F(GachaJourney, ANewCardStepsForwardBeforeTheRevealMovesOn) {
  createUser();
  give(150, 0);
  server.edit([](sandbox::Call& call) { call.state<sandbox::Collection>().found_cardids.clear(); });
  launchInto(SCENE_GACHA, 201);
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.wait(2);
  player.tapScreen();
  player.wait(0.5);
  player.screenshot("gacha_new_card");
  for (int32_t i = 0; i < 8 && !player.canSee("Summon Again"); ++i) {
    player.tapScreen();
    player.wait(0.5);
  }
  player.sees("Summon Again");
  player.tap("Summon Again");
  player.tap("50 crystals");
  // A skip of a single draw shows its prize at once, and a tap goes on to the list.
  player.sees("Skip");
  player.tap("Skip");
  for (int32_t i = 0; i < 8 && !player.canSee("Summon Again"); ++i) {
    player.tapScreen();
    player.wait(0.5);
  }
  player.sees("Summon Again");
  EXPECT_EQ(gameMgr().user_info()->coin, 50);
  // A draw made again from the result still leads back to where the first one began.
  player.tap("Back");
  waitForScene(SCENE_GACHA);
}

}  // namespace

namespace {

TEST_F(GachaJourney, ATenDrawShowsItsGiftAndBringsIt) {
  createUser();
  give(600, 0);
  launchInto(SCENE_GACHA);
  const int32_t tickets = itemCache().GetHaveItemNumFromID(2000);
  player.tap(Target("Summon").nth(1));
  player.sees("500 crystals");
  // Its ten cards come in one summon.
  player.sees("Summon ×1");
  player.sees("Gifts");
  player.wait(0.5);
  player.screenshot("gacha_confirm_gift");
  player.hold("×1", 0.6);
  player.sees("Summoning Ticket");
  player.screenshot("gacha_gift_info");
  player.tap("Close");
  player.tap("500 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.tap("Skip");
  player.sees("The gifts of this summon were added.");
  player.sees("Summon Again");
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(2000), tickets + 1);
  EXPECT_EQ(gameMgr().user_info()->coin, 100);
}

}  // namespace

namespace {

// A card's information over the confirmation closes at one back press, from its large picture
// too, and the confirmation is left with it.
TEST_F(GachaJourney, BackClosesACardShownOverTheConfirmationAndTheConfirmation) {
  using ui::cardinfo::CardEnlargedImage;
  using ui::cardinfo::CardInfoWindow;
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Summon").nth(0));
  player.sees("50 crystals");
  player.wait(0.5);
  const auto window = SceneObject::findComponent<ui::gacha::GachaCheckWindow>();
  ASSERT_TRUE(window);
  int32_t left = 0;
  window->OnCloseButtonFunc += bind(window, [&left] { ++left; });
  const Ref<CardInfoWindow> card = CardInfoWindow::getInstance();
  ASSERT_TRUE(card);
  card->set(CardInfoWindow::TableCard{.card_id = 10011001});
  ASSERT_TRUE(card->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::OK}));
  player.waitFor([&] { return card->isOpenEnd(); });
  card->enlarged()->open();
  player.waitFor([&] { return card->enlarged()->state() == CardEnlargedImage::STATE::OPEN; });
  player.wait(0.5);

  player.back();
  player.waitFor([&] { return card->isCloseEnd(); });
  EXPECT_EQ(left, 1);
  player.wait(1);
  player.doesNotSee("50 crystals");
  EXPECT_TRUE(player.canTap("MenuButton"));
}

// A prize's card opened from the result can be protected and released, and a back press while
// the release's belt is up does not leave the result behind a wall that nothing takes down.
TEST_F(GachaJourney, ProtectingAndReleasingAPrizeLeavesTheResultTappable) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.wait(2);
  player.tapScreen();
  player.wait(0.5);
  player.tapScreen();
  player.wait(0.5);
  player.sees("Summon Again");
  GachaResult::Instance()->OnDetailButton(0);
  player.tap("ProtectBtn");
  player.sees("The card is now protected.");
  player.tap("ProtectBtn");
  player.sees("The card is no longer protected.");
  player.back();
  player.wait(4);
  player.back();
  player.wait(1);
  player.screenshot("gacha_result_released");
  EXPECT_TRUE(player.canTap("Summon Again")) << "the result takes touches again";
  player.tap("Back");
  waitForScene(SCENE_GACHA);
}

}  // namespace

namespace {

using enum GACHA_DRAVEL_SELECT_TYPE;
using proto::GachaInfo;

// The gacha screen showing groups made here, in one category, to a player with 40 crystals.
class LineupItems : public GachaJourney {
 protected:
  LineupItems() {
    createUser();
    give(40, 0);
    launchInto(SCENE_GACHA);
    player.sees("Lineup");
  }

  static Ptr<GachaInfo> gacha(int32_t id, int32_t group, int32_t cards, int32_t most,
                              GACHA_DRAVEL_SELECT_TYPE type = NULL_, int32_t select_max = 0) {
    return makePtr<GachaInfo>(GachaInfo{.gachaid = id,
                                        .gacha_name = fmt::format("Summon {}", id),
                                        .category_num = 1,
                                        .groupid = group,
                                        .dravel_type = type,
                                        .pay_type = PAY_TYPE::COIN,
                                        .price = 10,
                                        .card_num = cards,
                                        .card_num_max = most,
                                        .user_select_max = select_max,
                                        .end_time = -1});
  }

  // Shows these gachas, and gives the item of the group that comes first.
  Ref<ui::gacha::GachaLineupListItem> show(std::vector<Ptr<GachaInfo>> gachas) {
    shown = std::move(gachas);
    Gacha& scene = *Gacha::Instance();
    EXPECT_TRUE(scene.gachaSelector.Initialize(&shown));
    scene.SelectGachaCategory(0, 0);
    step();
    for (const auto& item : SceneObject::findComponents<ui::gacha::GachaLineupListItem>()) {
      if (item->index() == 0) return item;
    }
    ADD_FAILURE() << "no item shows the first group";
    return nullptr;
  }

  static Ref<SceneObject> part(const Ref<ui::gacha::GachaLineupListItem>& item,
                               std::string_view name) {
    const Ref<SceneObject> found = item->object()->findDescendant(name);
    EXPECT_TRUE(found) << name;
    return found;
  }
  static bool isShown(const Ref<ui::gacha::GachaLineupListItem>& item, std::string_view name) {
    const Ref<SceneObject> found = part(item, name);
    return found && found->activeSelf();
  }
  static int32_t count(const Ref<ui::gacha::GachaLineupListItem>& item, std::string_view name) {
    const Ref<SceneObject> found = part(item, name);
    const auto digits = found ? found->getComponent<ui::common::NumberTipSpriteLong>() : nullptr;
    return digits ? digits->paramNum() : -1;
  }
  static std::string timeLeft(const Ref<ui::gacha::GachaLineupListItem>& item) {
    const Ref<SceneObject> found = part(item, "infoLabel");
    return found ? found->getComponent<Label>()->text() : "";
  }

  std::vector<Ptr<GachaInfo>> shown;
};

// What a group's buttons draw: a fixed size as it is, a variable one as far as the crystals go
// within its bounds, two ordinary sizes only when the first draws fewer, and a commander group's
// smaller draw on the left with the mark on the right; a select-type first gacha has no lineup.
TEST_F(LineupItems, TheButtonsCountWhatAPressDraws) {
  struct Case {
    std::string_view name;
    int32_t coins;
    std::vector<Ptr<GachaInfo>> gachas;
    // 0 for the one-button layout.
    int32_t left, right;
    int32_t center;
    bool is_marked, has_lineup;
  };
  const std::vector<Case> cases{
      {"fixed", 40, {gacha(1, 1, 1, 1)}, 0, 0, 1, false, true},
      {"variable, 15 affordable", 150, {gacha(1, 1, 1, 10)}, 0, 0, 10, false, true},
      {"variable, 4 affordable", 40, {gacha(1, 1, 1, 10)}, 0, 0, 4, false, true},
      {"variable, none affordable", 0, {gacha(1, 1, 1, 10)}, 0, 0, 1, false, true},
      {"ordinary, larger first",
       40,
       {gacha(1, 1, 10, 10), gacha(2, 1, 1, 1)},
       0,
       0,
       10,
       false,
       true},
      {"ordinary, smaller first",
       40,
       {gacha(1, 1, 1, 1), gacha(2, 1, 10, 10)},
       1,
       10,
       0,
       false,
       true},
      {"commander, one size",
       40,
       {gacha(1, 1, 1, 1, MERCENARY), gacha(2, 1, 1, 1, THIEF)},
       0,
       0,
       1,
       true,
       true},
      {"commander, larger first",
       40,
       {gacha(1, 1, 10, 10, MERCENARY), gacha(2, 1, 10, 10, THIEF), gacha(3, 1, 1, 1, MERCENARY)},
       1,
       10,
       0,
       true,
       true},
      {"select-type", 40, {gacha(1, 1, 1, 1, NULL_, 3)}, 0, 0, 1, false, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    gameMgr().user_info()->coin = each.coins;
    const auto item = show(each.gachas);
    ASSERT_TRUE(item);
    EXPECT_EQ(isShown(item, "buttonOneGroup"), each.center != 0);
    EXPECT_EQ(isShown(item, "buttonTwoGroup"), each.center == 0);
    if (each.center != 0) {
      EXPECT_EQ(count(item, "buttonCenterNum"), each.center);
      EXPECT_EQ(isShown(item, "buttonCenterDravlType"), each.is_marked);
    } else {
      EXPECT_EQ(count(item, "buttonLeftNum"), each.left);
      EXPECT_EQ(count(item, "buttonRightNum"), each.right);
      EXPECT_EQ(isShown(item, "buttonRightDravlType"), each.is_marked);
    }
    if (each.is_marked) {
      const Ref<SceneObject> mark =
          part(item, each.center != 0 ? "buttonCenterDravlTypeAnim" : "buttonRightDravlTypeAnim");
      ASSERT_TRUE(mark);
      EXPECT_TRUE(mark->getComponent<Animation>()->isPlaying("Cmn_Scale_Loop_00"));
    }
    EXPECT_EQ(isShown(item, "lineupBtn"), each.has_lineup);
    EXPECT_EQ(timeLeft(item), "Time left: ---");
  }
}

// A sale that ends while the screen shows it takes its buttons away in the first frame after.
TEST_F(LineupItems, ASaleThatEndsOnScreenHidesItsButtons) {
  const Ptr<GachaInfo> ending = gacha(1, 1, 1, 1);
  ending->end_time =
      static_cast<int32_t>(SVTime::Instance()->GetNow().ToUniversalTime().unixSeconds() + 3);
  const auto item = show({ending});
  ASSERT_TRUE(item);
  EXPECT_TRUE(timeLeft(item).starts_with("Time left: ")) << timeLeft(item);
  EXPECT_NE(timeLeft(item), "Time left: ---");
  EXPECT_TRUE(isShown(item, "buttonOneGroup"));
  player.waitFor([&] { return timeLeft(item) == "This summon has ended."; }, "the end");
  EXPECT_FALSE(isShown(item, "buttonOneGroup"));
  EXPECT_FALSE(isShown(item, "buttonTwoGroup"));
}

// A commander-type choice whose template carries no choice window leaves nothing behind.
TEST_F(LineupItems, AChoiceTemplateWithoutItsWindowLeavesNothingOnScreen) {
  std::string text = readFile(localPatchFolder() + "catalog.dat");
  Utility::Scramble::Decode(text);
  text.erase(0, text.find("<v>"));
  FileCatalog& catalog = *fileLoader()._catalog();
  catalog.Clean();
  catalog.ParseCatalogFile(replaceAll(text, ",Gacha_DravelSelectWindow,", ",Unlisted,"), false);
  catalog.LoadVersionFile(FileLoader::GetVersionFileName());
  Resources::add("03_UI_Assets/Gacha/Gacha_DravelSelectWindow.xml", R"(<Object name="Plain"/>)");

  const auto item = show({gacha(1, 1, 1, 1, MERCENARY, 3), gacha(2, 1, 1, 1, THIEF, 3)});
  ASSERT_TRUE(item);
  player.tap(Target("Summon").nth(0));
  player.wait(0.5);
  EXPECT_FALSE(SceneObject::find("Plain(Clone)"));
  EXPECT_TRUE(player.canTap(Target("Summon").nth(0)));
}

}  // namespace
