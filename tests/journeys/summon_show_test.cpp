#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/utility/scramble.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/input/pointer.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "fx/game/key_event_inspector.h"
#include "gacha/draw/dravel_pickup_check_window.h"
#include "gacha/draw/gacha_check_window.h"
#include "gacha/gacha.h"
#include "gacha/gacha_selector.h"
#include "gacha/gacha_text.h"
#include "gacha/lineup/gacha_ratio_windows.h"
#include "gacha/result/gacha_re_parts.h"
#include "gacha/result/gacha_result.h"
#include "gacha/select/lineup_sl.h"
#include "net/api/json.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"
#include "support/app_test.h"
#include "ui/dialogs/message_windows.h"
#include "ui/parts/menu/menu.h"

namespace {

using STEP = GachaResult::STEP;

class SummonShow : public AppTest {
 protected:
  void SetUp() override {
    createUser();
    server.edit([](sandbox::Call& call) {
      call.user()->coin = 600;
      call.user()->coin_free = 0;
      call.state<sandbox::Collection>().found_cardids.clear();
    });
  }

  static Ref<GachaResult> result() { return GachaResult::Instance(); }
  static bool isAt(STEP step) { return result() && result()->step() == step; }

  static bool seesBelt(const Player& player) { return player.canSee("New special honor"); }

  // Taps the screen until the condition holds, a few times at most.
  void tapUntil(const std::function<bool()>& condition, std::string_view what) {
    for (int32_t i = 0; i < 40 && !condition(); ++i) {
      player.tapScreen();
      for (int32_t frame = 0; frame < 20 && !condition(); ++frame) player.wait(0.1);
    }
    player.waitFor(condition, what);
  }

  // A single crystal summon whose reply `reply` makes once the game has started, tapped through
  // to its list.
  void showTheListOf(const std::function<proto::GachaPlay2ReceiveData()>& reply) {
    launchInto(SCENE_GACHA, 201);
    summonToTheList(reply());
  }

  // A single crystal summon on the summon screen that answers `reply`, tapped through to its list.
  void summonToTheList(const proto::GachaPlay2ReceiveData& reply) {
    server.inject("GachaPlay2", Fault::body(toJson(reply)));
    player.tap(Target("Summon").nth(0));
    player.tap("50 crystals");
    waitForScene(SCENE_GACHARESULT);
    tapUntil([&] { return isAt(STEP::ShowResult) && player.canSee("Back"); }, "the list");
  }

  // A reply of this one prize, which goes straight to the player.
  static proto::GachaPlay2ReceiveData onePrize(const proto::ResultRewardInfo& prize) {
    proto::GachaPlay2ReceiveData reply;
    reply.user = makePtr<proto::UserInfo>(*gameMgr().user_info());
    reply.rewards.push_back(prize);
    reply.reward_adds.push_back(toInt(GACHA_RESULT_ADD_TYPE::DIRECT));
    return reply;
  }

  // Opens the odds of a summon of two lineups: "First Pull", then the one named.
  void openOddsOfTwoLineups(const std::string& second) {
    launchInto(SCENE_GACHA, 201);
    answerOddsOfTwoLineups(second);
    player.tap(Target("Summon").nth(0));
    player.tap("Odds");
  }

  // The next odds that the server gives are of two lineups: "First Pull", then the one named.
  void answerOddsOfTwoLineups(const std::string& second) {
    proto::GachaOddsShowReceiveData odds;
    const proto::RewardInfo card{.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = 10045001};
    odds.lineup_infos = {
        {.lineup_name = "First Pull", .select_num = 1, .prize_list = {{card, 0, 300000}}},
        {.lineup_name = second, .select_num = 9, .prize_list = {{card, 1, 9700000}}}};
    server.inject("GachaOddsShow", sandbox::Fault::body(toJson(odds)));
  }
};

TEST_F(SummonShow, ATenDrawTurnsTheMachineShowsItsRarestAndListsWhatIsNowHeld) {
  launchInto(SCENE_GACHA);
  installArchives({"cv_card.cpk"});
  const size_t cards_before = cardMgr().cardshow_data().cards().size();
  player.tap(Target("Summon").nth(1));
  player.tap("500 crystals");
  waitForScene(SCENE_GACHARESULT);

  // The machine winds up.
  player.waitFor([] { return isAt(STEP::GachaEffect); }, "the opening");
  player.wait(0.8);
  EXPECT_TRUE(result()->directionObject().gacha_cam_obj->activeSelf());
  EXPECT_TRUE(result()->cameraAnimation()->isPlaying("cm_gu_01000_event04"));
  EXPECT_TRUE(result()->unitAnimation()->isPlaying("gu_01000_event04"));
  // The opening's timed sounds stop with it.
  const auto timed = SceneObject::findComponents<KeyEventInspector>();
  ASSERT_FALSE(timed.empty());
  for (const Ref<KeyEventInspector>& sounds : timed) EXPECT_TRUE(sounds->isAutoRelease());
  player.screenshot("summon_machine");

  // The rarest prize brings its band, which holds the set still.
  const Ref<ui::gacha::GachaRe_CutIn> cutin = ui::gacha::GachaRe_CutIn::Instance();
  ASSERT_TRUE(cutin->isValid());
  player.waitFor([] { return Time::scale() == 0; }, "the cut-in");
  player.wait(0.3);
  EXPECT_TRUE(cutin->isPlayVoice()) << "the set stands still while the rarest card speaks";
  player.screenshot("summon_cutin");
  player.waitFor([&] { return !cutin->isPlayVoice(); }, "the greeting's end");
  player.waitFor([] { return Time::scale() == 1; }, "the set moving again");
  player.waitFor([] { return isAt(STEP::GetMultiOnceEnded); }, "the first prize");
  // Once its entrance is over the prize makes it once more.
  const auto icon = SceneObject::findComponent<ui::common::RewardIconL>();
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->IsPlayAnim());
  player.wait(0.5);
  // A new card's rank waits out of sight for its entrance.
  const Ref<ui::gacha::GachaRe_Rarity> rank = ui::gacha::GachaRe_Rarity::Instance();
  ASSERT_NE(rank->rarity(), RARITY::NULL_);
  EXPECT_EQ(Panel::effectOn(*rank->object()).alpha, 0);
  player.screenshot("summon_prize");

  // A new card steps forward with its words.
  tapUntil(
      [] {
        return isAt(STEP::Character) && !ui::gacha::GachaRe_Chr::Instance()->isAnim() &&
               ui::gacha::GachaRe_Chr::Instance()->hasRow();
      },
      "a new card's entrance");
  player.wait(0.6);
  player.screenshot("summon_entrance");

  // Somewhere among the new cards is one that brings a title.
  tapUntil([this] { return isAt(STEP::GetHonor) && seesBelt(player); }, "an honor belt");
  player.screenshot("summon_honor");

  // A tap on Skip goes straight to the list, and every prize was granted.
  player.waitFor([this] { return !seesBelt(player); }, "the belt gone");
  player.tap("Skip");
  player.sees("Summon Again");
  player.sees("Cards");
  player.wait(1);
  player.screenshot("summon_list");
  ASSERT_EQ(result()->resultCount(), 10);
  // Each card that the box now holds shows its level and its four figures.
  for (int32_t i = 0; i < 10; ++i) {
    const auto shown = result()->GetResultData(i);
    if (!shown->isCard() || shown->uniqid == 0) continue;
    const auto held = cardMgr().GetCardInfoFromUniqID(shown->uniqid);
    ASSERT_TRUE(held);
    player.sees("ATK");
    player.sees(std::to_string(held->atkp));
    player.sees(std::to_string(held->lv_max));
    break;
  }
  int32_t cards = 0;
  for (int32_t i = 0; i < 10; ++i) cards += result()->GetResultData(i)->isCard();
  EXPECT_EQ(cardMgr().cardshow_data().cards().size(), cards_before + cards);
  EXPECT_EQ(gameMgr().user_info()->coin, 100);

  // A reply without prizes names no kind of box: the holdings then list none.
  const auto holdings = SceneObject::findComponent<ui::gacha::GachaRe_HaveInfo>();
  ASSERT_TRUE(holdings);
  EXPECT_TRUE(result()->CreateResultDataList({}).empty());
  holdings->UpdateDisp(*gameMgr().user_info());
  player.doesNotSee("Cards");

  // Leaving frees the units, their backgrounds, the camera rig and the summon's effects.
  const GachaResult::DirectionCacheObject& cache = result()->cacheObject();
  std::vector<Ref<SceneObject>> loaded(cache.gacha_unit_objs.begin(), cache.gacha_unit_objs.end());
  loaded.insert(loaded.end(), cache.gacha_bg_objs.begin(), cache.gacha_bg_objs.end());
  loaded.push_back(cache.gacha_cam_obj);
  for (const Ref<SceneObject>& obj : loaded) ASSERT_TRUE(obj);
  // A summon paid in crystals stands on the crystal unit, in the material of its expectancy.
  const GACHA_EXPECTANCY shown = gacha::GachaDefs::getGachaEffectExpectancy(true);
  if (shown != GACHA_EXPECTANCY::LEGEND) {
    EXPECT_EQ(result()->directionObject().gacha_unit_obj, cache.gacha_unit_objs.at(1));
    EXPECT_TRUE(cache.gacha_unit_mats.at(static_cast<size_t>(toInt(shown))));
  }
  // Taps that hit no control went to the scene, until it went.
  EXPECT_EQ(Pointer::fallThrough(), result()->object());
  player.tap("Back");
  waitForScene(SCENE_GACHA);
  EXPECT_FALSE(Pointer::fallThrough());
  for (const Ref<SceneObject>& obj : loaded) EXPECT_FALSE(obj);
  for (const std::string_view name :
       {"gu_01000", "gu_01001", "gu_03000", "gb_01000", "gb_03000", "cm_gu_01000", "gb_01003",
        "gb_01004", "ef_Cmn_Gacha04", "ef_Cmn_Gacha05", "ef_Cmn_Gacha06", "ef_Cmn_Gacha07"})
    EXPECT_FALSE(SceneObject::find(std::string(name) + "(Clone)")) << name;
}

}  // namespace

namespace {

// A single draw whose reply holds two prizes of one card, each with a title of its own.
proto::GachaPlay2ReceiveData twoPrizesOfOneCard() {
  proto::GachaPlay2ReceiveData reply;
  reply.user = makePtr<proto::UserInfo>(*gameMgr().user_info());
  for (const int32_t honor : {5006, 5007}) {
    proto::ResultRewardInfo prize{.reward = {REWARD_TYPE::CARD, 1, 10003001}, .is_new = 1};
    prize.add.push_back({{REWARD_TYPE::HONOR, 1, honor}, 1});
    reply.rewards.push_back(prize);
    reply.reward_adds.push_back(0);
  }
  return reply;
}

// The machine keeps its pieces between draws; one whose camera lost its clips still opens,
// reveals and lists the next draw.
TEST_F(SummonShow, ADrawAgainOnACameraThatCannotPlayIsStillRevealed) {
  launchInto(SCENE_GACHA, 201);
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  tapUntil([this] { return isAt(STEP::ShowResult) && player.canSee("Summon Again"); }, "the list");
  ASSERT_TRUE(result()->cameraAnimation());
  destroy(result()->cameraAnimation());
  player.wait(0.1);
  ASSERT_FALSE(result()->cameraAnimation());

  player.tap("Summon Again");
  player.tap("50 crystals");
  player.waitFor([] { return isAt(STEP::GachaEffect) || isAt(STEP::GetSingle); }, "the opening");
  tapUntil([this] { return isAt(STEP::ShowResult) && player.canSee("Summon Again"); },
           "the second list");
  EXPECT_EQ(gameMgr().user_info()->coin, 500);
}

// A beam that the reveal has put away before its bundle has come does not come on when it comes.
TEST_F(SummonShow, ABeamThatArrivesAfterTheRevealPutItAwayStaysAway) {
  launchInto(SCENE_GACHA);
  player.tap(Target("Summon").nth(1));
  player.tap("500 crystals");
  waitForScene(SCENE_GACHARESULT);
  // From here on the set's bundle is a packed one that is fetched on demand, and it comes slowly.
  constexpr double kSlowDownload = 30;
  const std::string beam = serveBundleLate(std::string(GachaResult::GACHA_BG_TEMPLATE_PATH) +
                                               std::string(GachaResult::LINEEFFECT_OBJ_NAMES[0][0]),
                                           kSlowDownload, true);
  ASSERT_FALSE(beam.empty());
  const double asked_at = Time::realNow();

  tapUntil([] { return isAt(STEP::Character); }, "a new card stepping forward");
  ASSERT_LT(Time::realNow() - asked_at, kSlowDownload) << "the bundle came before the card";
  player.wait(kSlowDownload);
  player.waitFor([] { return !fileLoader().isDownloading(); }, "the bundle");
  player.wait(0.5);
  EXPECT_THAT(server.requests, testing::Contains(beam));
  ASSERT_TRUE(result());
  for (const auto& beams : GachaResult::LINEEFFECT_OBJ_NAMES) {
    for (const std::string_view name : beams)
      EXPECT_FALSE(SceneObject::find(std::string(name) + "(Clone)")) << name;
  }
}

// Leaving while the rarest card's band holds the set still leaves the next scene moving.
TEST_F(SummonShow, LeavingDuringTheCutInDoesNotFreezeTheNextScene) {
  launchInto(SCENE_GACHA);
  installArchives({"cv_card.cpk"});
  player.tap(Target("Summon").nth(1));
  player.tap("500 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.waitFor([] { return Time::scale() == 0; }, "the cut-in");
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  player.waitFor([] { return !result(); }, "the result scene gone");
  EXPECT_EQ(Time::scale(), 1);
}

// A reply without a single prize still comes to the list, of one draw or of ten.
TEST_F(SummonShow, AReplyWithoutPrizesStillReachesTheList) {
  for (const int32_t lineup : {0, 1}) {
    SCOPED_TRACE(lineup);
    launchInto(SCENE_GACHA, 201);
    proto::GachaPlay2ReceiveData reply;
    reply.user = makePtr<proto::UserInfo>(*gameMgr().user_info());
    server.inject("GachaPlay2", Fault::body(toJson(reply)));
    player.tap(Target("Summon").nth(lineup));
    player.tap(lineup == 0 ? "50 crystals" : "500 crystals");
    waitForScene(SCENE_GACHARESULT);
    tapUntil([&] { return isAt(STEP::ShowResult) && player.canSee("Back"); }, "the list");
    EXPECT_EQ(result()->resultCount(), 0);
  }
}

TEST_F(SummonShow, TwoPrizesOfOneSingleDrawReachTheListAndShowBothTitles) {
  launchInto(SCENE_GACHA, 201);
  server.inject("GachaPlay2", Fault::body(toJson(twoPrizesOfOneCard())));
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  // One entry for the card, with the titles of both prizes.
  const auto honors = result()->honorIdList();
  ASSERT_EQ(honors.size(), 1u);
  EXPECT_THAT(honors.at(10003001), testing::ElementsAre(5006, 5007));

  bool saw_second = false;
  std::optional<std::map<int32_t, std::vector<int32_t>>> left_at_reveal;
  tapUntil(
      [&] {
        saw_second |= player.canSee("Ruka's Second");
        if (isAt(STEP::GetHonor) && !left_at_reveal) left_at_reveal = result()->honorIdList();
        return isAt(STEP::ShowResult) && player.canSee("Back");
      },
      "the list, without a skip");
  // The revealed prize shows its own title; the other prize's waits for the list.
  player.waitFor([&] { return saw_second || player.canSee("Ruka's Second"); }, "the second title");
  ASSERT_TRUE(left_at_reveal);
  EXPECT_THAT(*left_at_reveal,
              testing::ElementsAre(testing::Pair(10003001, testing::ElementsAre(5007))));
  EXPECT_EQ(result()->resultCount(), 2);

  // A row handed a place past the last prize keeps nothing of the prize it showed.
  const auto rows = SceneObject::findComponents<ui::gacha::GachaRe_RewardPickerItem>();
  const auto shown = std::ranges::find_if(rows, [](const auto& row) {
    return row->object()->activeInHierarchy() && row->index() == 0;
  });
  ASSERT_NE(shown, rows.end());
  player.sees("Dunmar");
  (*shown)->set_index(7);
  EXPECT_FALSE((*shown)->updateItem());
  for (const Ref<Label>& label : (*shown)->object()->getComponentsInChildren<Label>()) {
    if (label->object()->activeInHierarchy()) {
      EXPECT_EQ(label->text(), "") << label->object()->name();
    }
  }
}

// A single draw that gives a card for the present box, a buddy and three of an item.
proto::GachaPlay2ReceiveData oneOfEachKind() {
  proto::GachaPlay2ReceiveData reply;
  reply.user = makePtr<proto::UserInfo>(*gameMgr().user_info());
  const std::pair<proto::RewardInfo, int32_t> prizes[] = {{{REWARD_TYPE::CARD, 1, 10003001}, 1},
                                                          {{REWARD_TYPE::BUDDY, 1, 30001001}, 0},
                                                          {{REWARD_TYPE::ITEM, 3, 6001}, 0}};
  for (const auto& [reward, add] : prizes) {
    reply.rewards.push_back({.reward = reward});
    reply.reward_adds.push_back(add);
  }
  return reply;
}

// Each kind of prize shows its own face; one that went to the present box says so in place of
// its figures.
TEST_F(SummonShow, EachKindOfPrizeShowsItsOwnFace) {
  showTheListOf(oneOfEachKind);
  ASSERT_EQ(result()->resultCount(), 3);
  // The card went to the present box, which the scene says first.
  player.sees("Sent to the Present Box");
  player.tap("Close");
  player.sees("Dunmar");
  player.sees("Your rewards were sent to the present box.");
  player.sees(BuddyDataContainer::Instance()->getBuddyCsvData(30001001)->name);
  player.sees(ItemDataContainer::Instance()->getItemCsvData(6001)->name);
  player.sees("×3");
  player.doesNotSee("ATK");
  player.wait(0.5);
  player.screenshot("summon_list_kinds");
}

// A cell that comes with a card picture in its card slot, beside the one it carries, makes its own
// and keeps only that.
TEST_F(SummonShow, ACellKeepsOnlyTheCardPictureItMakes) {
  showTheListOf(oneOfEachKind);
  player.tap("Close");
  using ui::common::CardIcon20_00;
  const auto slotted = [](const Ref<SceneObject>& cell) {
    std::vector<Ref<CardIcon20_00>> found;
    for (const auto& icon : cell->getComponentsInChildren<CardIcon20_00>(Search::All))
      if (icon->object()->parent()->name() == "CardLink") found.push_back(icon);
    return found;
  };
  const auto cells = SceneObject::findComponents<ui::gacha::GachaRe_RewardPickerItem>();
  ASSERT_FALSE(cells.empty());
  const Ref<SceneObject> cell = cells.front()->object();
  ASSERT_EQ(slotted(cell).size(), 1u);

  const Ref<SceneObject> copy = instantiate(cell, cell->parent());
  const auto carried = slotted(copy);
  ASSERT_EQ(carried.size(), 1u);
  instantiate(carried.front()->object(), carried.front()->object()->parent());
  ASSERT_EQ(slotted(copy).size(), 2u);
  player.wait(1);
  EXPECT_EQ(slotted(copy).size(), 1u);
  EXPECT_EQ(slotted(cell).size(), 1u);
}

// A sphere that the player now holds offers its details, whether or not it is a chalice, and
// its button opens them.
TEST_F(SummonShow, AnOwnedSphereOfAnyKindOffersItsDetails) {
  launchInto(SCENE_GACHA, 201);
  const auto& rows = SphrContainer::Instance()->datacontainer();
  const auto plain =
      std::ranges::find_if(rows, [](const auto& row) { return !row.second->isChalice(); });
  ASSERT_NE(plain, rows.end());
  constexpr int64_t kUniqid = 990001;
  cardMgr().addSphrInfo(
      makePtr<proto::SphrInfo>(proto::SphrInfo{.uniqid = kUniqid, .sphrid = plain->first}));
  summonToTheList(onePrize({.reward = {REWARD_TYPE::SPHR, 1, plain->first}, .uniqid = {kUniqid}}));
  player.sees(::gacha::gachaText(200, 26));
  player.wait(0.5);
  player.screenshot("summon_list_sphere");
  player.tap(::gacha::gachaText(200, 26));
  const auto shown = [] {
    const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance();
    return sphere && sphere->isOpen() && sphere->sphrInfo() &&
           sphere->sphrInfo()->uniqid == kUniqid;
  };
  player.waitFor(shown, "the plain sphere's details");
}

// A card prize that the box no longer holds offers no details, and no index outside the list
// names a result.
TEST_F(SummonShow, APrizeNoLongerHeldOrAnIndexOutsideTheListShowsNothing) {
  launchInto(SCENE_GACHA, 201);
  const int32_t cardid = CardDataContainer::Instance()->datacontainer().begin()->first;
  summonToTheList(onePrize({.reward = {REWARD_TYPE::CARD, 1, cardid}, .uniqid = {990002}}));
  ASSERT_EQ(result()->resultCount(), 1);
  for (const int32_t index : {-1, 1}) EXPECT_FALSE(result()->GetResultData(index)) << index;
  ASSERT_TRUE(result()->GetResultData(0));
  result()->OnDetailButton(0);
  result()->OnDetailButton(-1);
  player.wait(0.5);
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  EXPECT_TRUE(!info || info->isClose());
  EXPECT_TRUE(isAt(STEP::ShowResult));
}

// The notice of the present box and the automatic fusion's result take their turns.
TEST_F(SummonShow, ThePresentBoxNoticeComesBeforeTheAutomaticFusionsResult) {
  launchInto(SCENE_GACHA, 201);
  proto::GachaPlay2ReceiveData reply = oneOfEachKind();
  proto::FusionResultCardInfo fused;
  fused.card->uniqid = 1;
  fused.exp_up = {{.old_lv = 3, .new_lv = 9}};
  reply.auto_fusion_result = {{.notify_type = AUTO_FUSION_NOTIFY_TYPE::ON, .card = {fused}}};
  server.inject("GachaPlay2", Fault::body(toJson(reply)));
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  tapUntil([&] { return isAt(STEP::ShowResult) && player.canSee("Sent to the Present Box"); },
           "the notice");
  player.wait(1);
  player.doesNotSee("Automatic Fusion");
  player.screenshot("summon_present_box_notice");
  player.tap("Close");
  player.sees("Automatic Fusion");
  player.sees("Lv 3 to 9");
}

// Each prize's row tells its odds to five decimals; only cards have fame and love.
TEST_F(SummonShow, AnOddsRowShowsItsPrizeAndOnlyACardsFameAndLove) {
  launchInto(SCENE_GACHA, 201);
  player.tap(Target("Summon").nth(0));
  player.tap("Odds");
  player.sees("Each summon draws by these odds on its own.");
  player.wait(0.5);
  player.screenshot("summon_odds_rows");
  const auto& prizes = ui::gacha::GachaUnitRatioListItem::lineupOddsInfo.prize_list;
  ASSERT_FALSE(prizes.empty());
  const auto labelOf = [](const Ref<SceneObject>& row, std::string_view name) {
    for (const Ref<Label>& label : row->getComponentsInChildren<Label>(Search::All))
      if (label->object()->name() == name) return label;
    return Ref<Label>();
  };
  int32_t checked = 0;
  for (const auto& row : SceneObject::findComponents<ui::gacha::GachaUnitRatioListItem>()) {
    if (row->index() < 0 || row->index() >= std::ssize(prizes)) continue;
    const proto::GachaPrizeOddsInfo& prize = prizes.at(row->index());
    SCOPED_TRACE(prize.prize.reward_typeid);
    EXPECT_EQ(labelOf(row->object(), "m_ratio_lbl")->text(),
              fmt::format("{:.5f}%", prize.odds / 100000.0f));
    const bool is_card =
        prize.prize.type == REWARD_TYPE::CARD || prize.prize.type == REWARD_TYPE::CARD_STACK;
    EXPECT_EQ(labelOf(row->object(), "m_fame_lbl")->enabled(), is_card);
    if (is_card) {
      EXPECT_EQ(labelOf(row->object(), "m_love_lbl")->text(),
                fmt::format("{}%", prize.prize.card_love));
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A summon of several lineups lists them below its explanation; each opens its own odds, and
// closing those comes back to the list.
TEST_F(SummonShow, ASummonOfSeveralLineupsOpensTheOddsOfEach) {
  openOddsOfTwoLineups("Every Other Pull");
  player.sees("First Pull");
  player.sees("Every Other Pull");
  player.wait(0.5);
  player.screenshot("summon_odds_lineups");
  player.tap("Every Other Pull");
  player.sees("97.00000%");
  EXPECT_EQ(ui::gacha::GachaUnitRatioListItem::lineupOddsInfo.lineup_name, "Every Other Pull");
  player.tap("Close");
  player.sees("First Pull");
  player.tap("Close");
  player.doesNotSee("First Pull");
}

// Odds whose window cannot be made give the confirmation back, to draw or to close.
TEST_F(SummonShow, OddsWhoseWindowCannotBeMadeGiveTheConfirmationBack) {
  launchInto(SCENE_GACHA, 201);
  // The odds windows' bundle has gone from the disk since the summon screen was made.
  FileCatalog& catalog = *fileLoader()._catalog();
  const auto odds = catalog.GetAssetInfo("03_UI_Assets/Gacha/Gacha_WindowPercentage02");
  ASSERT_TRUE(odds);
  removeFile(fileLoader()._install_dir() + odds->bundle_name);
  fileLoader().clearCache(true);
  allowError("load failed");
  answerOddsOfTwoLineups("Every Other Pull");
  player.tap(Target("Summon").nth(0));
  player.tap("Odds");
  player.wait(0.5);
  player.doesNotSee("Every Other Pull");
  player.sees("50 crystals");
  player.back();
  player.wait(1);
  player.doesNotSee("50 crystals");
  EXPECT_TRUE(player.canTap("MenuButton"));
}
// The openers of the odds add their close handlers, and a close runs them once.
TEST_F(SummonShow, TheOddsRunTheCloseHandlersOfTheirOpeningsOnce) {
  openOddsOfTwoLineups("Every Other Pull");
  player.tap("Every Other Pull");
  player.sees("97.00000%");
  Ref<ui::gacha::GachaUnitRatioWindow> window;
  for (const auto& found : SceneObject::findComponents<ui::gacha::GachaUnitRatioWindow>())
    if (found->object()->activeInHierarchy()) window = found;
  ASSERT_TRUE(window);
  Object owner;
  int32_t added = 0;
  // A lineup past the last leaves the window as it was.
  window->open(5);
  EXPECT_EQ(window->oddInfo().lineup_name, "Every Other Pull");
  window->open(0);
  window->close_callback += bind(&owner, [&] { ++added; });
  player.tap("Close");
  player.sees("First Pull");
  EXPECT_EQ(added, 1);
  player.tap("Every Other Pull");
  player.sees("97.00000%");
  player.tap("Close");
  player.sees("First Pull");
  EXPECT_EQ(added, 1);
}

// A lineup name too long for its button is printed smaller, in proportion; a short one keeps the
// label's size.
TEST_F(SummonShow, ALongLineupNameShrinksToItsButton) {
  const std::string long_name(60, 'W');
  openOddsOfTwoLineups(long_name);
  player.sees("First Pull");
  std::map<std::string, Ref<Label>> labels;
  for (const auto& label : SceneObject::findComponents<Label>()) {
    if (label->object()->activeInHierarchy()) labels[label->text()] = label;
  }
  ASSERT_TRUE(labels.contains(long_name) && labels.contains("First Pull"));
  const Ref<Label> shrunk = labels.at(long_name);
  const Ref<Label> kept = labels.at("First Pull");
  const Vec3 small = shrunk->object()->localScale();
  const Vec3 normal = kept->object()->localScale();
  EXPECT_LT(small.x, normal.x);
  EXPECT_FLOAT_EQ(small.x / normal.x, small.y / normal.y);
  EXPECT_FLOAT_EQ(small.z, normal.z);
  // The label's scale is its font size; a long name prints that size squared wide, within the
  // button, and a short one keeps the size.
  EXPECT_NEAR(shrunk->printedWidthOf(long_name), normal.x * normal.x, 1);
  EXPECT_LT(shrunk->printedWidthOf(long_name), 480);
  EXPECT_LT(kept->printedWidthOf("First Pull"), normal.x * normal.x);
}

// The summary sums the odds of each rarity and rounds them up to a tenth; its blocks follow each
// other with a line break only where the cards are followed by buddies, or by spheres alone.
TEST_F(SummonShow, TheOddsSummaryJoinsItsBlocksAsTheKindsOfPrizeDemand) {
  int32_t sphere_id = 0;
  int32_t buddy_id = 0;
  server.edit([&](sandbox::Call& call) {
    const auto& collection = call.state<sandbox::Collection>();
    sphere_id = collection.sphrs.front()->sphrid;
    buddy_id = collection.buddys.front()->buddyid;
  });
  launchInto(SCENE_GACHA, 201);
  using ::gacha::gachaText;
  using ui::gacha::GachaUnitRatioWindow;
  const proto::RewardInfo card{.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = 10045001};
  const proto::RewardInfo sphere{.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = sphere_id};
  const proto::RewardInfo buddy{.type = REWARD_TYPE::BUDDY, .num = 1, .reward_typeid = buddy_id};
  const std::string cards = gachaText(120, 1);
  const std::string spheres = gachaText(120, 2);
  const std::string buddys = gachaText(120, 3);
  struct Case {
    std::vector<proto::RewardInfo> prizes;
    std::string first;
    // The headers that a line break comes before.
    std::vector<std::string> broken;
    std::vector<std::string> unbroken;
  };
  const Case cases[] = {
      {{card}, cards, {}, {}},
      {{card, sphere}, cards, {spheres}, {}},
      {{card, buddy, sphere}, cards, {buddys}, {spheres}},
      {{sphere}, spheres, {}, {}},
  };
  for (const Case& c : cases) {
    proto::GachaLineupOddsInfo lineup;
    for (const auto& prize : c.prizes) lineup.prize_list.push_back({prize, 0, 123456});
    const std::string text = GachaUnitRatioWindow::rarityRatioText(lineup);
    SCOPED_TRACE(text);
    EXPECT_TRUE(text.starts_with(c.first));
    EXPECT_EQ(std::ranges::count(text, '\n'), std::ssize(c.broken));
    for (const std::string& header : c.broken)
      EXPECT_NE(text.find("\n" + header), std::string::npos);
    for (const std::string& header : c.unbroken) {
      EXPECT_NE(text.find(header), std::string::npos);
      EXPECT_EQ(text.find("\n" + header), std::string::npos);
    }
    // 1.23456 percent, rounded up.
    EXPECT_NE(text.find(gachaText(120, 0, "1.3")), std::string::npos);
  }
  // A whole percentage is written without a decimal.
  proto::GachaLineupOddsInfo whole;
  whole.prize_list.push_back({card, 0, 700000});
  EXPECT_EQ(GachaUnitRatioWindow::rarityRatioText(whole).find(gachaText(120, 0, "7.0")),
            std::string::npos);
  EXPECT_NE(GachaUnitRatioWindow::rarityRatioText(whole).find(gachaText(120, 0, "7")),
            std::string::npos);
  // Odds of nothing leave their rarity out.
  proto::GachaLineupOddsInfo empty;
  empty.prize_list.push_back({card, 0, 0});
  EXPECT_EQ(GachaUnitRatioWindow::rarityRatioText(empty), cards);
}

// A row handed a place past the last prize declines it and changes nothing; the list shows no row
// there.
TEST_F(SummonShow, AnOddsRowPastTheLastPrizeIsLeftAsItWas) {
  launchInto(SCENE_GACHA, 201);
  player.tap(Target("Summon").nth(0));
  player.tap("Odds");
  player.sees("Each summon draws by these odds on its own.");
  const auto rows = SceneObject::findComponents<ui::gacha::GachaUnitRatioListItem>();
  ASSERT_FALSE(rows.empty());
  const Ref<ui::gacha::GachaUnitRatioListItem> row = rows.front();
  const auto texts = [&] {
    std::vector<std::string> all;
    for (const Ref<Label>& label : row->object()->getComponentsInChildren<Label>(Search::All))
      all.push_back(label->text());
    return all;
  };
  const std::vector<std::string> before = texts();
  ASSERT_TRUE(std::ranges::any_of(before, [](const std::string& text) { return !text.empty(); }));
  for (const int32_t past : {999, -1}) {
    row->set_index(past);
    EXPECT_FALSE(row->updateItem()) << past;
    EXPECT_EQ(texts(), before) << past;
  }
}

}  // namespace

namespace {

// The prizes of the summon whose prizes the player picks.
const std::set<std::string> kChosenSummon = {"Jacinta", "Quennel", "Odalys",  "Scorrel",
                                             "Vendra",  "Aurelle", "Marisol", "Vesper"};

std::set<int32_t> chosenIds() {
  std::set<int32_t> ids;
  for (const proto::GachaLineupInfo& each : LineupSl::_select_lineup())
    ids.insert(each.prize.reward_typeid);
  return ids;
}

// Prizes of that summon, by card id.
constexpr int32_t kVendra = 10002001;
constexpr int32_t kAurelle = 10011001;
constexpr int32_t kMarisol = 10023001;
constexpr int32_t kVesper = 10035001;

class SelectSummon : public SummonShow {
 protected:
  static std::vector<Ref<ui::gacha::LineupSelectListItem>> lineupRows() {
    return LineupSelectWindow::Instance()
        ->object()
        ->getComponentsInChildren<ui::gacha::LineupSelectListItem>();
  }
  // The prizes of the lineup shown tinted, the pictures of their icons too: once the choice is
  // full, those not chosen are greyed.
  static size_t greyedRows() {
    size_t greyed = 0;
    for (const auto& row : lineupRows()) {
      const auto change = row->object()->getComponentInChildren<WidgetChildColorChange>();
      if (!change || change->color == kWhite) continue;
      const auto widgets = row->object()->getComponentsInChildren<Widget>();
      EXPECT_TRUE(std::ranges::none_of(widgets, [](const Ref<Widget>& widget) {
        const Color color = widget->color();
        return color.r == 1 && color.g == 1 && color.b == 1;
      })) << "a greyed row shows a part in full colour";
      ++greyed;
    }
    return greyed;
  }
  // The row of the lineup that shows that prize.
  static Target prize(int32_t cardid) {
    for (const auto& row : lineupRows()) {
      const auto icon = row->object()->getComponentInChildren<ui::common::RewardIcon>(Search::All);
      if (row->object()->activeInHierarchy() && icon && icon->reward_info() &&
          icon->reward_info()->reward_typeid == cardid)
        return Target(row->object());
    }
    ADD_FAILURE() << "no row shows " << cardid;
    return Target(Vec2{0, 0});
  }
  static bool errorWindowGone() {
    return SceneObject::findComponents<ui::cmn::CmnWindow06>().empty();
  }
  void openLineup() {
    player.tap(Target("Summon").nth(0));
    player.sees("Choose the prizes of your summon");
    player.sees("Picks left: 3");
    EXPECT_EQ(title()->now_title(), menu::Title::SelectGacha);
    player.sees("Choose a Prize");
  }
  static Ref<menu::Menu_Title> title() { return menu::Menu::Instance()->title(); }
  // The prizes that the draw's confirmation lists; the chosen rows of the pick window behind it
  // are rows of the same kind.
  static std::set<int32_t> confirmedIds() {
    std::set<int32_t> ids;
    const auto window = SceneObject::findComponent<ui::gacha::GachaCheckWindow>();
    if (!window) return ids;
    for (const auto& row :
         window->object()->getComponentsInChildren<ui::gacha::GachaCheckWindowListItem>()) {
      const auto icon = row->object()->getComponentInChildren<ui::common::RewardIcon>();
      if (row->object()->activeInHierarchy() && icon && icon->reward_info())
        ids.insert(icon->reward_info()->reward_typeid);
    }
    return ids;
  }
  // Draws with the choice, and gives the prize that came out.
  int32_t drawAndSkip() {
    player.tap("Confirm");
    player.sees("Your chosen prizes");
    player.waitFor([] { return confirmedIds() == chosenIds(); }, "the chosen prizes confirmed");
    player.wait(0.4);
    player.screenshot("select_confirm");
    player.tap("50 crystals");
    waitForScene(SCENE_GACHARESULT);
    tapUntil([] { return isAt(STEP::ShowResult); }, "the list");
    const auto prize = result()->GetResultData(0);
    EXPECT_EQ(result()->resultCount(), 1);
    return prize ? prize->reward_info.reward_typeid : 0;
  }
};

TEST_F(SelectSummon, ThePrizesArePickedByHandAutoAndLastTimeAndOnlyThoseComeOut) {
  launchInto(SCENE_GACHA, 231);
  openLineup();
  player.wait(0.5);
  player.screenshot("select_lineup");

  // Nothing was chosen before, and a choice must be whole.
  player.tap("Last Time");
  player.sees("There is no earlier choice for this summon.");
  player.tap("Close");
  player.waitFor(errorWindowGone, "the error window gone");
  player.tap(prize(kVendra));
  player.sees("Picks left: 2");
  player.tap("Confirm");
  player.sees("Choose exactly as many prizes as this summon asks for.");
  player.back();
  player.waitFor(errorWindowGone, "the error window gone");

  // By hand: a fourth is refused, and a second tap takes one out.
  for (const int32_t cardid : {kAurelle, kMarisol, kVesper}) player.tap(prize(cardid));
  player.sees("Picks left: 0");
  EXPECT_EQ(greyedRows(), kChosenSummon.size() - 3);
  player.tap(prize(kMarisol));
  player.sees("Picks left: 1");
  EXPECT_EQ(greyedRows(), 0u);
  player.tap(prize(kMarisol));
  player.sees("Picks left: 0");
  player.wait(0.5);
  player.screenshot("select_by_hand");
  const std::set<int32_t> by_hand = chosenIds();
  ASSERT_EQ(by_hand.size(), 3u);
  EXPECT_TRUE(by_hand.contains(kVendra));
  EXPECT_TRUE(by_hand.contains(drawAndSkip()));
  player.screenshot("select_result");
  player.tap("Back");
  waitForScene(SCENE_GACHA);

  // Anew: the choice starts empty; Auto fills it, Last Time brings back the hand's.
  openLineup();
  player.tap("Auto");
  player.sees("Picks left: 0");
  EXPECT_EQ(chosenIds().size(), 3u);
  player.wait(0.5);
  player.screenshot("select_auto");
  player.tap("Last Time");
  player.waitFor([&] { return chosenIds() == by_hand; }, "the last choice");
  for (int32_t draw = 0; draw < 2; ++draw) {
    EXPECT_TRUE(by_hand.contains(drawAndSkip()));
    if (draw == 0) {
      player.tap("Back");
      waitForScene(SCENE_GACHA);
      openLineup();
      player.tap("Last Time");
      player.waitFor([&] { return chosenIds() == by_hand; }, "the last choice again");
    }
  }
  EXPECT_EQ(gameMgr().user_info()->coin, 600 - 150);
}

}  // namespace

namespace {

// Closing the window slides the title plate out with the choice's title; prizes show no counts.
TEST_F(SelectSummon, TheTitlePlateNamesTheChoiceAndLeavesWithTheWindow) {
  launchInto(SCENE_GACHA, 231);
  openLineup();
  const auto rows = LineupSelectWindow::Instance()
                        ->object()
                        ->getComponentsInChildren<ui::gacha::LineupSelectListItem>();
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const auto icon = row->object()->getComponentInChildren<ui::common::RewardIcon>(Search::All);
    if (icon->reward_info()) {
      EXPECT_FALSE(icon->enable_reward_num());
    }
  }
  player.tap("Close");
  player.waitFor([] { return !LineupSelectWindow::Instance()->_is_open(); }, "the window closed");
  player.waitFor([] { return !title()->is_playing(); }, "the plate's slide");
  EXPECT_FALSE(title()->is_open());
  EXPECT_EQ(title()->now_title(), menu::Title::SelectGacha);
  player.doesNotSee("Choose a Prize");
}

// A long press on a prize shows its card, whether the prize is one of the lineup or one chosen.
TEST_F(SelectSummon, ALongPressOnAPrizeShowsItsCard) {
  launchInto(SCENE_GACHA, 231);
  openLineup();
  const auto shows = [](int32_t cardid) {
    const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
    return info && info->isOpen() && info->card_id() == cardid;
  };
  const auto closeInfo = [&] {
    player.back();
    player.waitFor([] { return ui::cardinfo::CardInfoWindow::Instance()->isClose(); },
                   "the card's window closed");
  };
  player.hold(prize(kVendra), 0.6);
  player.waitFor([&] { return shows(kVendra); }, "the lineup prize's card");
  closeInfo();
  ASSERT_TRUE(chosenIds().empty()) << "a long press chooses nothing";

  player.tap(prize(kAurelle));
  Ref<ui::gacha::LineupConfirmListItem> chosen;
  for (const auto& row : LineupSelectWindow::Instance()
                             ->object()
                             ->getComponentsInChildren<ui::gacha::LineupConfirmListItem>()) {
    if (row->object()->activeInHierarchy() &&
        !row->object()->getComponent<ui::gacha::LineupSelectListItem>())
      chosen = row;
  }
  ASSERT_TRUE(chosen);
  player.hold(Target(chosen->object()), 0.6);
  player.waitFor([&] { return shows(kAurelle); }, "the chosen prize's card");
  closeInfo();
  EXPECT_EQ(chosenIds(), std::set<int32_t>{kAurelle});
}

// A jump to a gacha while the prizes are being picked closes their window before it moves.
TEST_F(SelectSummon, AJumpToAGachaClosesThePickFirst) {
  launchInto(SCENE_GACHA, 231);
  openLineup();
  Gacha::getInstance()->MoveGachaID(231);
  player.waitFor([] { return !LineupSelectWindow::Instance()->_is_open(); }, "the window closed");
  player.doesNotSee("Choose a Prize");
  player.sees("Summon");
}

// A shorter lineup after a longer one: the rows left over from the first show nothing of it.
TEST_F(SelectSummon, AShorterLineupAfterALongerOneShowsOnlyItsOwnPrizes) {
  launchInto(SCENE_GACHA, 231);
  openLineup();
  player.tap("Close");
  player.waitFor([] { return !LineupSelectWindow::Instance()->_is_open(); }, "the window closed");
  Gacha::getInstance()->MoveGachaID(232);
  player.tap(Target("Summon").nth(0));
  player.tap("Thief");
  player.sees("Choose the prizes of your summon");
  player.wait(0.5);
  const auto& lineup = LineupSl::Instance()->_lineup()->gacha_lineup_list;
  ASSERT_LT(lineup.size(), kChosenSummon.size());
  size_t shown = 0;
  for (const auto& row : lineupRows()) {
    if (row->object()->activeInHierarchy()) ++shown;
  }
  EXPECT_EQ(shown, lineup.size());
  player.tap("Auto");
  player.sees("Picks left: 0");
}

TEST_F(SelectSummon, ACommanderIsChosenFirstThenThatCommandersPrizesArePicked) {
  launchInto(SCENE_GACHA, 232);
  player.tap(Target("Summon").nth(0));
  player.sees("Choose the commander whose prizes you wish to pick from.");
  player.wait(0.5);
  player.screenshot("select_commander");
  // The pick of a select gacha holds no draw list of its own.
  const auto pickup = SceneObject::findComponent<ui::cmn::DravelPickupCheckWindow>();
  ASSERT_TRUE(pickup);
  EXPECT_TRUE(pickup->gachas().empty());
  player.tap("Thief");
  player.sees("Choose the prizes of your summon");
  ASSERT_TRUE(LineupSl::Instance()->_gacha_info());
  EXPECT_EQ(LineupSl::Instance()->_gacha_info()->gachaid, 233);
  player.tap("Auto");
  player.sees("Picks left: 0");
  const std::set<int32_t> chosen = chosenIds();
  EXPECT_TRUE(chosen.contains(drawAndSkip()));
}

}  // namespace
