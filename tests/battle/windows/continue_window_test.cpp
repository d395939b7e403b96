#include "app/session/game_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/panels/continue_wait_info.h"
#include "battle/presentation/battle_direction_2d.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "battle/windows/drop_list_item.h"
#include "cards/box/card_mgr.h"
#include "engine/input/box_collider.h"
#include "engine/io/resources.h"
#include "raid/manager/team_bt_mgr.h"
#include "script/scriptor_mgr.h"
#include "shop/rewards/reward_mgr.h"
#include "support/icon_test.h"
#include "ui/gauges/timer.h"
#include "ui/windows/popup_ui_mgr.h"

namespace {

using battle::BattleParamMgr;
using ui::cmn::CmnWindowContinue;
using ui::cmn::CmnWindowDropBase;
using Member = BATTLE5_MEMBER_TYPE;

proto::RewardInfo reward(REWARD_TYPE type, int32_t id, int32_t num) {
  return {.type = type, .num = num, .reward_typeid = id};
}

using DropTotals = IconTest;

TEST_F(DropTotals, CoinsCardsByRarityItemsAndGoldEachSummedInThatOrder) {
  const std::vector<proto::RewardInfo> won = {
      reward(REWARD_TYPE::GOLD, 0, 50),   reward(REWARD_TYPE::CARD, 3, 1),
      reward(REWARD_TYPE::ITEM, 1001, 2), reward(REWARD_TYPE::COIN, 0, 5),
      reward(REWARD_TYPE::CARD, 1, 1),    reward(REWARD_TYPE::GOLD, 0, 25),
      reward(REWARD_TYPE::ITEM, 1001, 1), reward(REWARD_TYPE::CARD, 3, 1),
  };
  const auto totals = CmnWindowDropBase::totalsOf(won);
  ASSERT_EQ(totals.size(), 5u);
  EXPECT_EQ(totals[0].type, REWARD_TYPE::COIN);
  EXPECT_EQ(totals[0].num, 5);
  // A dropped card's id is its rarity: one common, then two rares.
  EXPECT_EQ(totals[1].type, REWARD_TYPE::CARD);
  EXPECT_EQ(totals[1].num, 1);
  EXPECT_EQ(totals[2].type, REWARD_TYPE::CARD);
  EXPECT_EQ(totals[2].num, 2);
  EXPECT_EQ(totals[3].type, REWARD_TYPE::ITEM);
  EXPECT_EQ(totals[3].num, 3);
  EXPECT_EQ(totals[4].type, REWARD_TYPE::GOLD);
  EXPECT_EQ(totals[4].num, 75);
  EXPECT_TRUE(CmnWindowDropBase::totalsOf({}).empty());
}

// The continue window over a battle whose four commanders stand or have fallen.
class ContinueWindow : public IconTest {
 protected:
  ContinueWindow() {
    BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
    PopupUIMgr::Instance()->initialize();
  }
  ~ContinueWindow() override { BattleParamMgr::Instance()->release(); }

  // The first `fallen` of a party of `party` commanders are down; the slots after it are empty.
  static void setDead(int32_t fallen, int32_t party = Const::BATTLE5_USER_MAX) {
    for (int32_t i = 0; i < Const::BATTLE5_USER_MAX; ++i) {
      const auto member =
          BattleParamMgr::Instance()->getMemberData(static_cast<Member>(toInt(Member::USER1) + i));
      member->battle_param.hp_max.param = i < party ? 100 : 0;
      member->battle_param.hp = i < fallen ? 0 : (i < party ? 100 : 0);
    }
  }

  Ref<CmnWindowContinue> open() {
    const auto window = create<CmnWindowContinue>("Cmn_WindowContinue");
    window->Open();
    player.wait(0.5);
    return window;
  }
};

TEST_F(ContinueWindow, AFallenPartyIsAskedAgainBeforeItGivesUpAndCanComeBackToTheOffer) {
  setDead(4);
  EXPECT_TRUE(CmnWindowContinue::isAnnihilation());
  const auto window = open();
  player.sees("A commander of your party has fallen. Continue and fight on?");
  player.sees("Nothing dropped yet");
  player.screenshot("continue_window");
  player.tap("Give Up");
  player.sees("Giving up ends the battle and loses the drops listed. Give up?");
  player.tap("Cancel");
  player.waitFor([&] { return window->isOpen(); }, "the offer again");
  player.sees("A commander of your party has fallen. Continue and fight on?");
}

// A question of a refusal that cannot be made brings the offer back: the battle waits on an answer.
TEST_F(ContinueWindow, AGiveUpQuestionThatCannotBeMadeBringsTheOfferBack) {
  constexpr std::string_view kQuestion = "03_UI_Assets/Cmn/Cmn_Window02.xml";
  const std::optional<std::string> real = Resources::read(kQuestion);
  ASSERT_TRUE(real);
  Resources::add(std::string(kQuestion), "<Broken");
  expectError("Cmn_Window02");
  setDead(4);
  const auto window = open();
  player.tap("Give Up");
  player.waitFor([&] { return window->isOpen() && !window->isClosing(); }, "the offer again");
  player.sees("A commander of your party has fallen. Continue and fight on?");
  Resources::add(std::string(kQuestion), *real);
}

// The question of a refusal goes when the offer is put away, though the offer had closed to ask it.
TEST_F(ContinueWindow, TheQuestionOfARefusalGoesWhenTheOfferIsPutAway) {
  setDead(4);
  const auto window = open();
  player.tap("Give Up");
  player.sees("Giving up ends the battle and loses the drops listed. Give up?");
  ASSERT_FALSE(window->isOpen());
  ScriptorMgr::Instance()->initialize();
  const auto direction =
      SceneObject::create("Direction")->addComponent<battle::BattleDirection2D>();
  direction->initialize(BATTLE5_MODE::EXPLORE);
  direction->notifyDisconnect();
  player.wait(0.5);
  player.doesNotSee("Giving up ends the battle and loses the drops listed. Give up?");
  direction->release();
}

// Only four fallen commanders are a wiped-out party: an empty slot is nobody who has fallen, so a
// smaller party is offered the continue as one fallen commander, and gives up without being asked
// again.
TEST_F(ContinueWindow, OnlyFourFallenCommandersAreAWipedOutParty) {
  struct Case {
    int32_t party, fallen;
    bool annihilated;
  };
  for (const Case c : {Case{4, 4, true}, Case{4, 3, false}, Case{2, 2, false}, Case{2, 1, false},
                       Case{1, 1, false}, Case{3, 0, false}, Case{0, 0, false}}) {
    setDead(c.fallen, c.party);
    EXPECT_EQ(CmnWindowContinue::isAnnihilation(), c.annihilated)
        << c.fallen << " of " << c.party << " fallen";
  }
  setDead(2, 2);
  const auto window = open();
  player.sees("A commander of your party has fallen. The battle is not over yet. Fight on?");
  player.tap("Give Up");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  player.wait(0.5);
  player.doesNotSee("Giving up ends the battle and loses the drops listed. Give up?");
}

TEST_F(ContinueWindow, OneFallenCommanderIsNoAnnihilationAndGivesUpAtOnce) {
  setDead(1);
  EXPECT_FALSE(CmnWindowContinue::isAnnihilation());
  const auto window = open();
  player.sees("A commander of your party has fallen. The battle is not over yet. Fight on?");
  player.back();
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  player.wait(0.5);
  EXPECT_TRUE(isScreenFree());
}

// In a room battle the offer follows the player's own commander, whoever else has fallen.
TEST_F(ContinueWindow, ARoomBattlesOfferSpeaksOfThePlayersOwnCommander) {
  const auto window = create<CmnWindowContinue>("Cmn_WindowContinue");
  window->setMode(CmnWindowContinue::MODE::TEAMBATTLE);
  ::battle::BattleDefs::setPlayerMemberType(Member::USER2);
  const auto own = BattleParamMgr::Instance()->getMemberData(Member::USER2);
  for (const bool is_own_down : {true, false}) {
    setDead(Const::BATTLE5_USER_MAX);
    own->battle_param.hp = is_own_down ? 0 : 100;
    window->Open();
    player.wait(0.5);
    player.sees(is_own_down ? "Defeated" : "Continue?");
    player.sees(is_own_down ? "Continue and fight on?" : "The battle is not over yet. Fight on?");
    window->Close();
    player.wait(0.5);
  }
  ::battle::BattleDefs::setPlayerMemberType(Member::NONE);
}

// In a room battle the player's answer stops the countdown: when its seconds would have run out,
// nothing declines the offer a second time.
TEST_F(ContinueWindow, ARoomBattlesAnswerStopsItsCountdown) {
  setDead(1);
  const auto window = create<CmnWindowContinue>("Cmn_WindowContinue");
  window->setMode(CmnWindowContinue::MODE::TEAMBATTLE);
  window->setTimer();
  window->Open();
  player.wait(1);
  const auto countdown = window->object()
                             ->findDescendant("Cmn_Time")
                             ->getComponentInChildren<ui::common::TimeCounter>(Search::All);
  ASSERT_TRUE(countdown);
  EXPECT_TRUE(countdown->isRun());
  player.tap("Give Up");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  EXPECT_FALSE(countdown->isRun());
  player.wait(CmnWindowContinue::TIME_CONTINUE);
  EXPECT_FALSE(countdown->isEnd());
}

// The offer says who has fallen as it opens: partners who fall while it is open change neither its
// words nor what giving up does.
TEST_F(ContinueWindow, AnOfferKeepsTheWordsItOpenedWith) {
  setDead(1);
  const auto window = open();
  player.sees("A commander of your party has fallen. The battle is not over yet. Fight on?");
  setDead(4);
  player.wait(0.1);
  player.sees("A commander of your party has fallen. The battle is not over yet. Fight on?");
  player.tap("Give Up");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  player.wait(0.5);
  player.doesNotSee("Giving up ends the battle and loses the drops listed. Give up?");
}

// On the tower's floor that the player is challenging, one fallen commander loses the floor: the
// offer speaks as for a fallen party. Another floor's boss is offered as any battle.
TEST_F(ContinueWindow, TheChallengedTowerFloorIsOfferedAsADefeat) {
  setDead(1);
  const Ref<TeamBtMgr> raids = TeamBtMgr::Instance();
  raids->mp_boss_type = TeamBtMgr::BOSS_TYPE::TOWER;
  raids->mp_tower_show_data = makePtr<proto::TowerQuestShowReceiveData>();
  raids->mp_tower_show_data->floor = 3;
  raids->mp_tower_show_data->floors = {{.floor = 2, .boss = {.bossid = 720}},
                                       {.floor = 3, .boss = {.bossid = 730}}};
  for (const int32_t boss : {730, 720}) {
    SCOPED_TRACE(boss);
    raids->mp_select_bossid = boss;
    const auto window = open();
    if (boss == 730) {
      player.sees("Defeated");
      player.sees("A commander of your party has fallen. Continue and fight on?");
    } else {
      player.sees("Continue?");
      player.sees("A commander of your party has fallen. The battle is not over yet. Fight on?");
    }
    player.back();
    player.waitFor([&] { return !window->isOpen(); }, "the window to close");
    player.wait(0.5);
  }
  TeamBtMgr::delete_();
}

// The leader that speaks the offer is that of the deck the battle takes: a chosen deck with an
// empty slot gives way to the first whole deck of its commander type.
TEST_F(ContinueWindow, TheLeaderIsThatOfTheDeckTheBattleTakes) {
  setDead(1);
  using Type = CardCsvData::COMMENT_TYPE;
  const auto speaks = [](const CardCsvData& row) {
    const std::string comment = row.GetComment(Type::CONTINUE);
    return !comment.empty() && comment.find('\n') == std::string::npos;
  };
  const CardRow chosen_leader = cardWhere(speaks);
  const std::string chosen_words = chosen_leader->GetComment(Type::CONTINUE);
  const CardRow whole_leader = cardWhere([&](const CardCsvData& row) {
    return speaks(row) && row.GetComment(Type::CONTINUE) != chosen_words;
  });
  gameMgr().setUserInfo(makePtr<proto::UserInfo>(proto::UserInfo{.deck_max_per_dravel = 3}));
  CardMgr& cards = *CardMgr::Instance();
  const auto deck = [&](int8_t idx, const CardRow& leader, int32_t filled) {
    const Ptr<proto::CardInfo> card = copyOf(leader);
    cards.addCardInfo(card);
    auto info = makePtr<proto::DeckInfo>(
        proto::DeckInfo{.dravel_type = DRAVEL_TYPE::MERCENARY, .idx = idx, .leader_card_idx = 1});
    info->card_uniqid.assign(Const::DECK_CARD_MAX, 0);
    for (int32_t i = 0; i < filled; ++i) info->card_uniqid.at(i) = 1000 + i;
    info->card_uniqid.at(1) = card->uniqid;
    return info;
  };
  cards.cardshow_data().decks = {deck(0, chosen_leader, Const::DECK_CARD_MAX - 1),
                                 deck(1, whole_leader, Const::DECK_CARD_MAX)};
  cards.set_select_deck_dravel_type(DRAVEL_TYPE::MERCENARY);
  cards.select_deck_dravel_type_idx = 0;
  open();
  player.sees(whole_leader->GetComment(Type::CONTINUE));
  player.doesNotSee(chosen_words);
  cards.cardshow_data() = {};
  gameMgr().setUserInfo(nullptr);
}

// Each drop row makes its icon under its link when it is first shown, once however often the
// list is refreshed, and shows the count of its drop; the icon takes no touch of its own.
TEST_F(ContinueWindow, EachDropRowMakesItsIconOnceAndShowsItsCount) {
  setDead(1);
  const auto rewards = RewardMgr::Instance();
  rewards->clear();
  rewards->addRewardInfo(reward(REWARD_TYPE::GOLD, 0, 40));
  rewards->addRewardInfo(reward(REWARD_TYPE::COIN, 0, 3));
  rewards->addRewardInfo(reward(REWARD_TYPE::ITEM, 1001, 2));
  const auto window = open();
  window->updateItemList();
  player.wait(0.2);
  const auto rows = SceneObject::findComponents<ui::cmn::CmnWindowContinueListItem>();
  std::vector<std::string> pictures;
  for (const auto& row : rows) {
    if (!row->object()->activeInHierarchy() || !row->item_icon()) continue;
    pictures.push_back(pictureOf(row->item_icon()));
    EXPECT_EQ(row->item_icon()->object()->parent()->name(), "m_link_item");
    EXPECT_TRUE(
        std::ranges::none_of(row->item_icon()->getComponentsInChildren<BoxCollider>(Search::All),
                             [](const auto& collider) { return collider->enabled(); }));
    EXPECT_EQ(row->object()->getComponentsInChildren<ui::common::ItemIcon10_00>(Search::All).size(),
              1u);
  }
  player.sees("×3");
  player.sees("×40");
  // An item shows its own picture, and the others the picture of their kind.
  EXPECT_THAT(pictures,
              testing::UnorderedElementsAre("item10_10030", "item10_10050", "item10_01001"));
  player.screenshot("continue_drop_rows");
  rewards->clear();
}

// The battle screen holds the strip that tells of the others' choice out of sight: the continue
// window of a room battle finds it hidden, gives it its text and slides it in once the player has
// answered.
TEST_F(ContinueWindow, TheWaitStripIsFoundHiddenAndSlidInAfterTheAnswer) {
  const auto strip = show<ui::battle::ContinueWaitInfo>(
      R"(<Object><Include template="03_UI_Assets/Battle/Battle_ContinueWaitInfo"/></Object>)");
  player.wait(0.1);
  ASSERT_TRUE(strip);
  EXPECT_FALSE(strip->object()->activeSelf());
  EXPECT_FALSE(SceneObject::find("ContinueWaitInfo")) << "hidden before any continue";
  setDead(1);
  const auto window = open();
  EXPECT_FALSE(strip->object()->activeSelf());
  window->setMode(CmnWindowContinue::MODE::TEAMBATTLE);
  window->waitinfoInOut(true);
  player.wait(0.5);
  EXPECT_TRUE(strip->isIn());
  EXPECT_TRUE(strip->object()->activeInHierarchy());
  player.sees("Waiting for the others to decide...");
}

}  // namespace
