#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/territory_data.h"
#include "cards/box/card_mgr.h"
#include "journeys/battle_journey.h"
#include "root/devtest/debug_login.h"
#include "sandbox/server/handlers/story.h"
#include "script/scriptor_base.h"
#include "shared/masterdata/costume_table.h"
#include "shared/settings/settings_mgr.h"
#include "shared/singleton/asset_source.h"
#include "shared/text/str_table.h"
#include "ui/parts/pictures/character_images.h"

namespace {

using namespace ui::battle;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

constexpr std::array kUsers = {Member::USER1, Member::USER2, Member::USER3, Member::USER4};

Ptr<battle::MemberData> memberData(Member member) {
  return battle::BattleParamMgr::getInstance()->getMemberData(member);
}

bool holdsAToken(Member member) {
  const auto data = memberData(member);
  if (!data || !data->dravel) return false;
  for (int32_t i = 0; i < 5; ++i) {
    const auto slot = data->dravel->hands_data->getHandSlot(i);
    if (slot && battle::BattleDefs::isTokenCard(slot->hand.card_type)) return true;
  }
  return false;
}

// The bell tower, fought by four commanders: the cards that wait on the field, the curses that the
// hindrance cards lay on the foes, and the tokens that the held cards leave.
class HoldsJourney : public BattleJourney {
 protected:
  HoldsJourney() {
    launchInto(SCENE_HOME);
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103, 10201, 10202};
    });
  }

  static Ref<Enemy> livingFoe() {
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
      const auto data = memberData(foe);
      if (data && data->battle_param.hp > 0) {
        return EnemySet::getInstance()->getEnemyForMemberType(foe);
      }
    }
    return {};
  }
  static Ref<Enemy> cursedFoe() {
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
      const auto enemy = EnemySet::getInstance()->getEnemyForMemberType(foe);
      if (enemy && enemy->territory_data().isExistCurse()) return enemy;
    }
    return {};
  }
  static Ref<DravelPanelBase> holdingPanel() {
    for (const auto& panel : DravelPanelSet::getInstance()->dravelpanels()) {
      if (panel && !panel->territory_data().hold_list.empty()) return panel;
    }
    return {};
  }
  static const battle::CardData* cardOf(const battle::MemberData::Dravel& dravel, Card card) {
    const auto entry = dravel.deck_data->getCardBattleData(card);
    return entry ? &entry->data : nullptr;
  }
  // Plays what the operated commander can afford at the first living foe, the cards that `first`
  // picks before the others; the cards already chosen stay.
  void playHand(const std::function<bool(const battle::CardData&)>& first) {
    const auto data = memberData(battle::BattleDefs::getPlayerMemberType());
    if (!data || !data->dravel) return;
    auto& hands = *data->dravel->hands_data;
    std::vector<int32_t> order;
    for (int32_t i = 0; i < 5; ++i) {
      const auto card = cardOf(*data->dravel, hands.getHandSlot(i)->hand.card_type);
      if (card && first(*card)) {
        order.insert(order.begin(), i);
      } else {
        order.push_back(i);
      }
    }
    int32_t left = hands.cost.getEnableCost();
    for (int32_t i = 0; i < 5; ++i) {
      if (hands.getHandSlot(i)->hand.isDecide()) left -= hands.getHandSlot(i)->hand.cost;
    }
    for (const int32_t i : order) {
      const auto& slot = hands.getHandSlot(i)->hand;
      const Ref<Hand> hand = card(i);
      if (!isInput() || slot.isEmpty() || slot.isDecide() || !hand || !hand->icon() ||
          !hand->icon()->object()->activeInHierarchy() || slot.cost > left) {
        continue;
      }
      left -= slot.cost;
      player.tap(hand->icon());
      player.wait(0.2);
      const auto skill = hand->icon()->skill_data();
      const SKILL_TARGET target = skill ? skill->target : SKILL_TARGET::ENEMY_ONE;
      Ref<SceneObject> aim;
      if (target == SKILL_TARGET::ENEMY_ONE || target == SKILL_TARGET::ENEMY_ONE_INVOLVE_DEAD) {
        if (const auto foe = livingFoe()) aim = foe->_target_fx();
      } else if (target == SKILL_TARGET::ENEMY_ALL) {
        aim = EnemySet::getInstance()->alltarget_fx();
      } else if (target == SKILL_TARGET::USER_ALL) {
        aim = DravelPanelSet::getInstance()->alltarget_fx();
      } else {
        aim = DravelPanelSet::getInstance()->getSelfDravelPanel()->target_fx();
      }
      if (aim) player.tap(aim);
      player.wait(0.3);
    }
  }
  // The team-mate whose hand has a hindrance card.
  static Member hindranceHolder() {
    for (const Member member : kUsers) {
      const auto data = memberData(member);
      if (!data || !data->dravel || member == Member::USER1) continue;
      for (int32_t i = 0; i < 5; ++i) {
        const auto card =
            cardOf(*data->dravel, data->dravel->hands_data->getHandSlot(i)->hand.card_type);
        if (card && card->normal_skill.skill_base.kind == SKILL_KIND::JAMMING) return member;
      }
    }
    return Member::NONE;
  }
  // A tap on a team-mate's face makes it the operated commander.
  void takeOver(Member member) {
    if (member == Member::NONE || member == battle::BattleDefs::getPlayerMemberType()) return;
    const auto panel = DravelPanelSet::getInstance()->getDravelPanel(member);
    if (!panel) return;
    // The panels slide as they change places: a tap waits for them to stand.
    player.wait(1);
    player.tap(panel->_dravel_img());
    player.waitFor([&] { return battle::BattleDefs::getPlayerMemberType() == member; },
                   "the commander taken over");
    player.wait(1);
  }
};

TEST_F(HoldsJourney, HeldCardsCursesAndTokensShowOnThePanelsAndTheHand) {
  openEpisode("The Drowned Bell", "The Bell Tower");
  Ref<Enemy> cursed;
  Ref<DravelPanelBase> holding;
  bool token_shown = false;
  for (int turn = 0; turn < 8 && !(cursed && holding && token_shown); ++turn) {
    // Four commanders' attacks, with their held cards and curses, take longer than a wait.
    for (int waits = 0; waits < 120 && !isInput() && !isOver(); ++waits) player.wait(0.5);
    waitForInput();
    if (!isInput()) break;
    player.wait(0.6);
    // A hindrance card's curse shows among the foe's conditions, until it strikes.
    if (!cursed && (cursed = cursedFoe())) {
      player.waitFor([&] { return cursed->_hpset()->cond_icon()->isShow(); }, "the curse's mark");
      player.screenshot("holds_enemy_curse");
    }
    // A held card waits on its commander's panel, behind the hold button.
    if (!holding && (holding = holdingPanel())) {
      EXPECT_TRUE(holding->_switch_hold_btn()->activeInHierarchy());
      player.screenshot("holds_held_card");
    }
    // The token that the held card left joins its commander's hand.
    if (!token_shown && holdsAToken(battle::BattleDefs::getPlayerMemberType())) {
      token_shown = true;
      player.screenshot("holds_token_in_hand");
    }
    // The operated commander plays its held card first; then the thief beside it lays curses.
    playHand(
        [](const battle::CardData& card) { return card.normal_skill.skill_base.hold.turn > 0; });
    takeOver(hindranceHolder());
    playHand([](const battle::CardData& card) {
      return card.normal_skill.skill_base.kind == SKILL_KIND::JAMMING;
    });
    takeOver(Member::USER1);
    player.tap(EndBtn::getInstance());
    player.waitFor([] { return isOver() || !isInput(); }, "the attack");
  }
  EXPECT_TRUE(cursed) << "no foe was cursed";
  EXPECT_TRUE(holding) << "no card was held";
  EXPECT_TRUE(token_shown) << "no token joined a hand";
}

// The developers' battle of an alchemist, who calls a summons into a free place of the party.
class SummonsJourney : public AppTest {
 protected:
  void SetUp() override {
    createUser();
    SettingsMgr::Instance()->addOverrides(server.settingsOverrides());
    DebugLogin::boot("BootBeginScene");
    player.tap("test_battle");
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
  }
  static battle::BattleDirectionBase::STEP step() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step()
                                                : battle::BattleDirectionBase::STEP::NONE;
  }
  static bool isInput() { return step() == battle::BattleDirectionBase::STEP::USER_PHASE_INPUT; }
  static bool isOver() { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }
  void startTheAlchemistsBattle() {
    player.tap("Mode: EXPLORE");
    player.tap("Mode: STORY");
    player.sees("Mode: ALCHEMIST");
    player.tap("Start the battle");
    waitForScene(SCENE_BATTLE);
    player.waitFor([] { return isInput() || isOver(); }, "the player's input");
    ASSERT_TRUE(isInput());
  }
  // Taps the summons cards of the hand until one calls its summons, then End.
  void callASummons() {
    const auto& hands =
        *battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel->hands_data;
    bool called = false;
    for (int32_t i = 0; i < 5 && !called; ++i) {
      const Ref<Hand> hand = HandSlotSet::getInstance()->handslots().at(i)->hand();
      if (!hand || !hand->icon() || !hand->icon()->object()->activeInHierarchy()) continue;
      if (hands.getHandSlot(i)->hand.isEmpty()) continue;
      player.tap(hand->icon());
      player.wait(0.3);
      if (const auto all = DravelPanelSet::getInstance()->alltarget_fx()) player.tap(all);
      called = hands.hands_decide.summonsDecideNum() > 0;
    }
    ASSERT_TRUE(called) << "no card of the hand calls a summons";
    player.tap(EndBtn::getInstance());
  }
  static Ref<DravelMemberPanel> summonsPanel() {
    for (const auto& panel : DravelPanelSet::getInstance()->dravelpanels()) {
      const auto member = panel ? panel.as<DravelMemberPanel>() : nullptr;
      if (member && member->summon_base_csvdata()) return member;
    }
    return {};
  }
  // The battle tells the summons' fall: its life gone, then its game over.
  void fellTheSummons(const Ref<DravelMemberPanel>& panel, const battle::MemberData& data) {
    const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
    const auto single = [](auto record) {
      battle::ResultCmdGroup made;
      made.res_cmd_list.push_back(battle::ResultCmd::of(record));
      return made;
    };
    direction->notifyResultCmdImmediate(single(battle::cmd::HP{
        .member = Member::USER2, .hp_max = data.battle_param.hp_max.param, .hp = 0, .kind = 1}));
    player.waitFor([&] { return !panel->_is_live(); }, "the summons' fall on its panel");
    direction->notifyResultCmdImmediate(single(battle::cmd::GAME_OVER{.member = Member::USER2}));
  }
};

TEST_F(SummonsJourney, AnAlchemistsCardCallsItsSummonsWhosePanelComesIn) {
  startTheAlchemistsBattle();
  // The places of the party are free before the first summons.
  EXPECT_FALSE(summonsPanel());
  player.wait(0.6);
  player.screenshot("summons_first_input");

  // The hand shows the cards that call a summons, as the first turn begins; the summons button
  // goes back to the cards, and to the summons again.
  const auto button = SummonsBtn::getInstance();
  ASSERT_TRUE(button);
  const auto summoning = [] {
    return HandSlotSet::getInstance()->_display() == HandSlotSet::DISPLAY::SUMMONS;
  };
  EXPECT_TRUE(summoning());
  player.tap(button->object());
  player.waitFor([&] { return !summoning(); }, "the cards");
  player.wait(0.3);
  player.tap(button->object());
  player.waitFor(summoning, "the summons cards");
  player.wait(0.4);
  player.screenshot("summons_hand");
  callASummons();

  // The summons comes into the first free place, with its card's face and a mark of its place.
  player.waitFor([] { return summonsPanel() && summonsPanel()->isSummonsPanelShown(); },
                 "the summons' panel");
  const auto panel = summonsPanel();
  EXPECT_EQ(panel->_member_type(), Member::USER2);
  EXPECT_TRUE(panel->object()->activeInHierarchy());
  player.wait(0.8);
  player.screenshot("summons_panel");
  player.waitFor([] { return isInput() || isOver(); }, "the next input");
  ASSERT_TRUE(isInput());
  // It fights beside the alchemist: its panel stays, and its data is a summons'.
  const auto data = memberData(Member::USER2);
  ASSERT_TRUE(data && data->dravel);
  EXPECT_TRUE(data->dravel->summons_csvdata);
  EXPECT_GT(data->battle_param.hp, 0);
  player.screenshot("summons_next_turn");

  // When it falls, its face shrinks away and the place is free again.
  fellTheSummons(panel, *data);
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const auto staged = [&](std::string_view name) {
    return std::ranges::any_of(direction->direct_list(),
                               [&](const auto& script) { return script->name() == name; });
  };
  EXPECT_TRUE(staged("player_summons_down"));
  // The script moves the panel's face as a scene object.
  for (const auto& script : direction->direct_list()) {
    if (script->name() != "player_summons_down") continue;
    const auto face = script->findValue("player_face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->getType(), ScriptorVariableBase::TYPE::SCENEOBJECT);
  }
  // Its fall is the presentation's alone: the panel plays no fall of its own over it.
  EXPECT_FALSE(staged("player_summons_gameover"));
  player.waitFor([] { return !summonsPanel(); }, "the fallen summons' panel to go");
  EXPECT_EQ(panel->_member_type(), Member::NONE);
  EXPECT_FALSE(panel->isSummonsPanelShown());
}

// Serves the game's texts, but for the script that calls a summons.
class LosesTheSummonsCall : public AssetSource {
 public:
  Ref<AssetSource> real;

  void loadText(std::string_view path, TextCallback on_loaded) override {
    if (path.find("player_skill_summons") == std::string_view::npos) {
      return real->loadText(path, std::move(on_loaded));
    }
    on_loaded(std::nullopt);
  }
  bool isLoading() const override { return real->isLoading(); }
  void removeCallback(const Object* owner) override { real->removeCallback(owner); }
};

// Without the script that calls it the summons still joins the party: its panel comes in and it
// fights in the next turn.
TEST_F(SummonsJourney, ASummonsWhoseCallIsMissingStillComesWithItsPanel) {
  expectError("no staging script \"player_skill_summons\"");
  const Ref<AssetSource> real = AssetSource::Instance();
  ServiceLocator<LosesTheSummonsCall>::set();
  ServiceLocator<LosesTheSummonsCall>::getInstance()->real = real;
  startTheAlchemistsBattle();
  callASummons();
  player.waitFor(
      [] { return (summonsPanel() && summonsPanel()->isSummonsPanelShown()) || isOver(); },
      "the summons' panel");
  ASSERT_TRUE(summonsPanel());
  EXPECT_EQ(summonsPanel()->_member_type(), Member::USER2);
  player.waitFor([] { return isInput() || isOver(); }, "the next input");
  ASSERT_TRUE(isInput());
  const auto data = memberData(Member::USER2);
  ASSERT_TRUE(data && data->dravel);
  EXPECT_GT(data->battle_param.hp, 0);
  EXPECT_TRUE(summonsPanel());
}

// Serves the game's texts, but the script of a summons' fall in its stead: none, or one of its own.
class SwapsTheSummonsFall : public AssetSource {
 public:
  Ref<AssetSource> real;
  std::optional<std::string> fall;

  void loadText(std::string_view path, TextCallback on_loaded) override {
    if (path.find("player_summons_down") == std::string_view::npos) {
      return real->loadText(path, std::move(on_loaded));
    }
    on_loaded(fall ? std::optional<std::string_view>(*fall) : std::nullopt);
  }
  bool isLoading() const override { return real->isLoading(); }
  void removeCallback(const Object* owner) override { real->removeCallback(owner); }
};

// A fallen summons' place is freed when its fall has no script, or a script that ends without
// taking the panel away.
class SummonsFallJourney : public SummonsJourney,
                           public testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(SummonsFallJourney, AFallenSummonsFreesItsPlaceWhateverItsFallsScript) {
  if (!GetParam()) expectError("player_summons_down");
  const Ref<AssetSource> real = AssetSource::Instance();
  ServiceLocator<SwapsTheSummonsFall>::set();
  ServiceLocator<SwapsTheSummonsFall>::getInstance()->real = real;
  ServiceLocator<SwapsTheSummonsFall>::getInstance()->fall = GetParam();
  startTheAlchemistsBattle();
  callASummons();
  player.waitFor(
      [] { return (summonsPanel() && summonsPanel()->isSummonsPanelShown()) || isOver(); },
      "the summons' panel");
  player.waitFor([] { return isInput() || isOver(); }, "the next input");
  ASSERT_TRUE(isInput());
  const auto panel = summonsPanel();
  ASSERT_TRUE(panel);
  const auto data = memberData(Member::USER2);
  ASSERT_TRUE(data && data->dravel);
  fellTheSummons(panel, *data);
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  player.waitFor([] { return !summonsPanel(); }, "the fallen summons' panel to go");
  EXPECT_EQ(panel->_member_type(), Member::NONE);
  EXPECT_FALSE(panel->isSummonsPanelShown());
  player.waitFor([&] { return !direction->isDirect(); }, "the fall's end");
}

INSTANTIATE_TEST_SUITE_P(Scripts, SummonsFallJourney,
                         testing::Values(std::nullopt, std::optional<std::string>("Wait 0.4\n")));

// A held card tells of its summons on the summons page while it is not decided, and of its own
// skill on the cards page; once it is called, it tells of its summons on either page.
TEST_F(SummonsJourney, AHeldCardTellsOfItsSummonsUntilItIsPlayedOtherwise) {
  startTheAlchemistsBattle();
  player.wait(0.6);
  const auto summoning = [] {
    return HandSlotSet::getInstance()->_display() == HandSlotSet::DISPLAY::SUMMONS;
  };
  const auto turnPage = [&] {
    const bool was = summoning();
    player.tap(SummonsBtn::getInstance()->object());
    player.waitFor([&] { return summoning() != was; }, "the other page");
    player.wait(0.4);
  };
  ASSERT_TRUE(summoning());
  Ref<Hand> caller;
  for (const auto& slot : HandSlotSet::getInstance()->handslots()) {
    const Ref<Hand> hand = slot->hand();
    if (!caller && hand && hand->object()->activeInHierarchy() && hand->icon()->data() &&
        hand->icon()->data()->isExistSummon()) {
      caller = hand;
    }
  }
  ASSERT_TRUE(caller) << "no card of the hand calls a summons";
  // At the first input already, each card that calls a summons carries the mark, and no other.
  for (const auto& slot : HandSlotSet::getInstance()->handslots()) {
    const Ref<Hand> hand = slot->hand();
    if (!hand || !hand->object()->activeInHierarchy() || !hand->icon()->data()) continue;
    EXPECT_EQ(hand->icon()->isSummonsMarkShown(), hand->icon()->data()->skill_id.summon_id != 0)
        << hand->icon()->data()->id;
  }
  const auto info = SkillInfoPanelMgr::getInstance();
  const auto tellsOfSummons = [&] {
    player.press(caller->icon());
    player.wait(0.6);
    const bool summons = info->summon_panel()->is_show();
    EXPECT_NE(summons, info->skill_panel()->is_show());
    player.release();
    player.wait(0.4);
    return summons;
  };
  EXPECT_TRUE(tellsOfSummons());
  turnPage();
  EXPECT_FALSE(tellsOfSummons());
  turnPage();
  player.tap(caller->icon());
  player.wait(0.3);
  if (const auto all = DravelPanelSet::getInstance()->alltarget_fx()) player.tap(all);
  const auto& hands =
      *battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel->hands_data;
  ASSERT_TRUE(hands.hands_decide.isSummonsDecide(caller->card_type()));
  turnPage();
  EXPECT_TRUE(tellsOfSummons());
}

// On the field the alchemist calls its summons with its motion: the summoned knight steps out in
// the free place, its panel comes in, and the call's script is told the card, its words and the
// summons' face as on the flat battle screen.
TEST_F(SummonsJourney, OnTheFieldTheSummonedKnightStepsOutInTheFreePlace) {
  player.tap("Staging: flat");
  player.sees("Staging: on the field");
  startTheAlchemistsBattle();
  const auto staging = battle::BattleDirectionMgr::getInstance()->_direction();
  ASSERT_FALSE(staging->is2D());
  callASummons();

  // The call's script, with what it shows.
  Ptr<ScriptorBase> call;
  player.waitFor(
      [&] {
        for (const Ptr<ScriptorBase>& script : staging->direct_list()) {
          if (script->name() == "player_summons_entry") call = script;
        }
        return bool(call) || isInput() || isOver();
      },
      "the summons' call");
  ASSERT_TRUE(call);
  ASSERT_TRUE(summonsPanel());
  const Vec2 face_size = summonsPanel()->_dravel_img()->img()->size();
  const auto text = [&](std::string_view name) {
    const auto value = call->findValue(name);
    return value ? value->getString() : std::string("(none)");
  };
  const auto alchemist =
      battle::BattleParamMgr::getInstance()->getMemberData(DRAVEL_TYPE::ALCHEMIST);
  ASSERT_TRUE(alchemist);
  const auto card_type = static_cast<Card>(std::stoi(text("card_type")));
  const auto card = alchemist->dravel->deck_data->getCardBattleData(card_type);
  ASSERT_TRUE(card && card->csvdata);
  EXPECT_EQ(text("card_name"), card->csvdata->name);
  EXPECT_EQ(text("card_id"), std::to_string(card->csvdata->id));
  EXPECT_EQ(text("member_type"), std::to_string(toInt(Member::USER2)));
  EXPECT_EQ(text("owner_member_type"), std::to_string(toInt(Member::USER1)));
  EXPECT_EQ(text("skill_name"), StrTable::getString(StrTable::BATTLE, 15, 0));
  EXPECT_NE(text("summons_id"), "(none)");
  EXPECT_TRUE(call->getValue("camera"));
  EXPECT_TRUE(call->getValue("player_face"));
  EXPECT_TRUE(call->getValue("card_icon0"));

  // The alchemist's motion calls it, and the knight stands in the second place.
  player.waitFor(
      [] {
        const auto actions = battle::BattleActionMgr::getInstance();
        return actions->action_type() == battle::BattleActionMgr::ACTION_TYPE::Summons ||
               actions->mp_play_playlist_name() == "pl_summons_sp" || isInput() || isOver();
      },
      "the alchemist's call on the field");
  const auto knight = [] {
    const auto* info = battle::BattleModelManage::instance()->GetModelInfo(Member::USER2);
    return info && info->costume_id == battle::BattleModelManage::SUMMON_KNIGHT_COSTUME_ID;
  };
  player.waitFor([&] { return knight() || isInput() || isOver(); }, "the summoned knight");
  ASSERT_TRUE(knight());
  player.waitFor([] { return summonsPanel() && summonsPanel()->isSummonsPanelShown(); },
                 "the summons' panel");
  EXPECT_EQ(summonsPanel()->_member_type(), Member::USER2);
  // Its panel wears the knight's costume that its model wears, over the card that called it.
  const auto image = summonsPanel()->_dravel_img();
  EXPECT_EQ(image->summons_id(), card->csvdata->pict_id.normal);
  EXPECT_EQ(image->costume_id(), CostumeContainer::Instance()
                                     ->getData(battle::BattleModelManage::SUMMON_KNIGHT_COSTUME_ID)
                                     ->pict_id);
  player.waitFor([&] { return image->img()->enabled() && image->img()->texture(); },
                 "the knight's face on its panel");
  player.wait(0.8);
  player.screenshot("summons_on_the_field");
  player.waitFor([] { return isInput() || isOver(); }, "the next input");
  ASSERT_TRUE(isInput());
  // The call's scaling leaves the knight's face at its size.
  EXPECT_EQ(image->img()->size(), face_size);
  EXPECT_EQ(battle::BattleDirectionMgr::getInstance()
                ->_direction()
                .as<battle::BattleDirection3D>()
                ->action_num(),
            0);
  player.screenshot("summons_on_the_field_next_turn");
}

}  // namespace
