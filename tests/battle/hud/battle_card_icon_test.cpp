#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/skillinfo/skill_info_panel.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/skill_info_variable.h"
#include "battle/session/battle_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/core/text.h"
#include "fx/game/effect_mgr.h"
#include "gallery/battle_state.h"
#include "rules/battle_host.h"
#include "rules/tables/support_tables.h"
#include "script/scriptor_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/window_test.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/buddy_icons.h"

using ui::common::BattleCardIcon;

namespace {

namespace bt = ::battle;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;
using SHOW = SKILL_INFO_PARAM_SHOW_TYPE;

// A battle card over the story battle of the gallery: a mercenary with five cards in hand.
class BattleCards : public WindowTest {
 protected:
  void SetUp() override {
    ScriptorMgr::Instance()->initialize();
    EffectMgr::Instance()->initialize();
    gallery::loadBattleTables();
    player.waitFor(gallery::battleTablesLoaded, "the battle tables");
    bt::BattleMgr::Instance()->initialize(BATTLE5_MODE::STORY, true);
    gallery::fillShowBattle();
    icon = show<BattleCardIcon>("<BattleCard/>");
  }
  void TearDown() override {
    if (const auto battles = bt::BattleMgr::getInstance()) battles->release();
    if (const auto params = bt::BattleParamMgr::getInstance()) params->release();
  }

  static bt::MemberData::Dravel& commander() {
    return *bt::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  }
  static bt::HandsData& hands() { return *commander().hands_data; }
  // Puts that card of the starter set in the place of the hand's first card.
  static void deal(int32_t card_id) {
    const auto record = commander().deck_data->getCardBattleData(Card::CARD1);
    record->data.cardid = card_id;
    record->csvdata = CardDataContainer::Instance()->getCardCsvData(card_id);
  }
  void draw(Card card = Card::CARD1, bool summon_mode = false) {
    icon->setDataForBattle(Member::USER1, card, Sphr::NONE, 0, summon_mode);
  }
  static bool shown(const Ref<SceneObject>& obj) { return obj && obj->activeSelf(); }
  template <class W>
  static bool lit(const Ref<W>& widget) {
    return widget && widget->enabled();
  }

  Ref<BattleCardIcon> icon;
  Player player{[] {
    ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
    step();
  }};
};

struct CostChange {
  int32_t down;
  int32_t up;
  Color color;
};

// The cost digits take the colour of the slot's net change: a rise of 1 or more is purple, any
// fall green, and changes that cancel out white.
TEST_F(BattleCards, TheCostIsTintedByItsNetChange) {
  const std::vector<CostChange> cases = {
      {0, 0, kWhite},
      {0, 1, BattleCardIcon::COST_UP_COLOR},
      {1, 3, BattleCardIcon::COST_UP_COLOR},
      {1, 0, BattleCardIcon::COST_DOWN_COLOR},
      {3, 2, BattleCardIcon::COST_DOWN_COLOR},
      {2, 2, kWhite},
  };
  for (const CostChange& c : cases) {
    SCOPED_TRACE(fmt::format("down {} up {}", c.down, c.up));
    hands().setHandCost(3, Card::CARD1, Sphr::NONE, c.down, c.up);
    draw();
    step();  // the digits' colour changer tints them on its frame
    EXPECT_EQ(icon->cost(), 3);
    EXPECT_EQ(icon->costColor(), c.color);
  }
}

// The power shows in the pattern of the skill's show type, in that pattern's colour and with its
// mark; the other patterns' marks are off.
TEST_F(BattleCards, ThePowerShowsInThePatternOfWhatTheSkillDoes) {
  draw();
  const auto& group = icon->skillpower_grp();
  ASSERT_EQ(group.patterns.size(), 10u);
  const SHOW type = icon->skill_data()->skill_info_param_show_type;
  ASSERT_NE(type, SHOW::NULL_);
  EXPECT_EQ(group.show_type_idx, toInt(type) - 1);
  EXPECT_TRUE(icon->isPowerShown());
  EXPECT_EQ(icon->power(), 120);
  const auto& pattern = group.patterns.at(group.show_type_idx);
  EXPECT_EQ(pattern.num->numColor(), pattern.num_color);
  for (int32_t i = 0; i < std::ssize(group.patterns); ++i) {
    for (const auto& part : group.patterns[i].objs) {
      EXPECT_EQ(lit(part.img), i == group.show_type_idx) << "pattern " << i;
      if (i == group.show_type_idx) {
        EXPECT_EQ(part.img->color(), part.img_color);
      }
    }
  }
  // A refresh carries the slot's new power into the same pattern.
  hands().setHandPower(975, Card::CARD1, Sphr::NONE);
  icon->updateForBattle(Member::USER1, Card::CARD1, Sphr::NONE, 0, false);
  EXPECT_EQ(icon->power(), 975);
}

// A skill that names no power shows neither digits nor a mark, also on the icon's first drawing.
TEST_F(BattleCards, ASkillWithoutAShownPowerShowsNoNumber) {
  deal(20000001);  // a material, whose skill names none
  draw();
  ASSERT_EQ(icon->skill_data()->skill_info_param_show_type, SHOW::NULL_);
  EXPECT_FALSE(icon->isPowerShown());
  for (const auto& pattern : icon->skillpower_grp().patterns) {
    for (const auto& digit : pattern.num->object()->getComponentsInChildren<Sprite>()) {
      EXPECT_FALSE(lit(digit)) << digit->object()->name();
    }
    for (const auto& part : pattern.objs) EXPECT_FALSE(lit(part.img));
  }
}

// Showing a type twice changes nothing the second time; type 0 after another hides every
// pattern, while on a fresh group it is already what is shown.
TEST_F(BattleCards, AShowTypeIsSwitchedOnlyWhenItChanges) {
  BattleCardIcon::SKILLPOWER_GROUP fresh = icon->skillpower_grp();
  fresh.show_type_idx = -1;
  for (auto& pattern : fresh.patterns) pattern.setVisible(true);
  fresh.setShow(SHOW::NULL_);
  EXPECT_EQ(fresh.show_type_idx, -1);
  EXPECT_TRUE(lit(fresh.patterns.at(3).objs.at(0).img));  // untouched

  fresh.setShow(SHOW::HEAL);
  EXPECT_EQ(fresh.show_type_idx, 1);
  EXPECT_TRUE(lit(fresh.patterns.at(1).objs.at(0).img));
  EXPECT_FALSE(lit(fresh.patterns.at(3).objs.at(0).img));
  fresh.patterns.at(1).objs.at(0).img->set_enabled(false);
  fresh.setShow(SHOW::HEAL);  // the same type again: nothing is switched
  EXPECT_FALSE(lit(fresh.patterns.at(1).objs.at(0).img));

  fresh.setShow(SHOW::NULL_);
  EXPECT_EQ(fresh.show_type_idx, -1);
  for (const auto& pattern : fresh.patterns) EXPECT_FALSE(lit(pattern.objs.at(0).img));
  // A type beyond the template's patterns shows none, and its power goes nowhere.
  fresh.setShow(static_cast<SHOW>(40));
  fresh.setPower(static_cast<SHOW>(40), 5);
  for (const auto& pattern : fresh.patterns) EXPECT_FALSE(lit(pattern.objs.at(0).img));
}

// A delayed skill counts its turns; the counter shows the count on its plate, or the mark of a
// skill that adds a card without them.
TEST_F(BattleCards, ADelayedSkillShowsTheTurnsItWaits) {
  draw();
  EXPECT_FALSE(shown(icon->delaycounter_grp().obj));  // a blow strikes at once
  deal(10002001);
  draw();
  ASSERT_TRUE(icon->skill_data()->isDelay());
  const auto& counter = icon->delaycounter_grp();
  EXPECT_TRUE(shown(counter.obj));
  EXPECT_EQ(counter.lbl->text(), "Fires in 1");
  EXPECT_TRUE(lit(counter.turnbase));
  EXPECT_FALSE(lit(counter.icon));

  BattleCardIcon::DELAYCOUNTER_GROUP added = counter;
  added.show(true, -1);
  EXPECT_TRUE(lit(added.icon));
  EXPECT_FALSE(lit(added.lbl));
  EXPECT_FALSE(lit(added.turnbase));
  added.show(false, 3);
  EXPECT_FALSE(shown(added.obj));
}

// A token in play has no hand slot nor held card: it keeps the power that it was set with.
TEST_F(BattleCards, ATokenShowsItsOwnPower) {
  const int32_t skill = CardDataContainer::Instance()->getCardCsvData(10001002)->GetNormalSkillID();
  ASSERT_TRUE(commander().territory_data->addTokenSet(Card::APPEND_CARD_TOKEN1, Sphr::NONE,
                                                      29000001, skill, 1, 345));
  draw(Card::APPEND_CARD_TOKEN1);
  ASSERT_TRUE(icon->skill_data());
  EXPECT_TRUE(icon->isPowerShown());
  EXPECT_EQ(icon->power(), 345);
  // Without a token in that place the card is cleared to its blank.
  draw(Card::APPEND_CARD_TOKEN2);
  EXPECT_FALSE(icon->skill_data());
  EXPECT_EQ(icon->frameSprite(), "Card40_FrameBlank");
}

// A held curse shows no cost, and its digits hold its own cost, not the last card's.
TEST_F(BattleCards, AHeldCurseCostsWhatItHolds) {
  draw();
  ASSERT_EQ(icon->cost(), 2);
  const int32_t sunder =
      CardDataContainer::Instance()->getCardCsvData(10002001)->GetNormalSkillID();
  ASSERT_TRUE(commander().territory_data->addHoldSet(Card::APPEND_CARD_CURSE, Sphr::NONE, 0,
                                                     DRAVEL_TYPE::NULL_, sunder, 1, 300, 2));
  draw(Card::APPEND_CARD_CURSE);
  ASSERT_TRUE(icon->skill_data());
  EXPECT_EQ(icon->frameSprite(), "Curse40_Frame_00");
  EXPECT_FALSE(icon->isCostShown());
  EXPECT_EQ(icon->cost(), 0);
}

// The blank leaves only its frame; the next drawing brings everything back.
TEST_F(BattleCards, TheBlankCardShowsNoMarksUntilItIsDrawnAgain) {
  draw();
  icon->setBlank();
  EXPECT_FALSE(icon->skill_data());  // nothing for the hand to read off an empty place
  EXPECT_FALSE(icon->isValid());
  EXPECT_EQ(icon->frameSprite(), "Card40_FrameBlank");
  EXPECT_FALSE(icon->isPowerShown());
  EXPECT_FALSE(icon->isJobShown());
  EXPECT_FALSE(shown(icon->delaycounter_grp().obj));
  draw();
  EXPECT_NE(icon->frameSprite(), "Card40_FrameBlank");
  EXPECT_TRUE(icon->isPowerShown());
  EXPECT_TRUE(icon->isJobShown());
  EXPECT_EQ(icon->cost(), 2);
}

// A place that the battle state holds nothing for, drawn or refreshed, is cleared to the blank:
// no marks of the last card, and no skill for the hand to aim with.
TEST_F(BattleCards, AnEmptiedPlaceIsClearedToTheBlank) {
  using Redraw = std::function<void(BattleCardIcon&)>;
  const std::vector<std::pair<const char*, Redraw>> cases = {
      {"drawn for no member",
       [](BattleCardIcon& i) {
         i.setDataForBattle(Member::NONE, Card::CARD1, Sphr::NONE, 0, false);
       }},
      {"drawn for an empty place",
       [](BattleCardIcon& i) {
         i.setDataForBattle(Member::USER1, Card::CARD10, Sphr::NONE, 0, false);
       }},
      {"refreshed for an empty place",
       [](BattleCardIcon& i) {
         i.updateForBattle(Member::USER1, Card::CARD10, Sphr::NONE, 0, false);
       }},
  };
  for (const auto& [what, redraw] : cases) {
    SCOPED_TRACE(what);
    draw();
    ASSERT_TRUE(icon->skill_data());
    ASSERT_TRUE(icon->isJobShown());
    redraw(*icon);
    EXPECT_FALSE(icon->skill_data());
    EXPECT_FALSE(icon->isValid());
    EXPECT_EQ(icon->frameSprite(), "Card40_FrameBlank");
    EXPECT_FALSE(icon->isPowerShown());
    EXPECT_FALSE(icon->isJobShown());
  }
}

// A hand card is filled while its place is still hidden; being shown for the first time leaves it
// as it was filled, so that the hand can read its skill and its cost.
TEST_F(BattleCards, ACardFilledBeforeItWasFirstShownKeepsIt) {
  const Ref<BattleCardIcon> hidden =
      show<BattleCardIcon>(R"(<Object active="false"><BattleCard/></Object>)");
  hidden->setDataForBattle(Member::USER1, Card::CARD1, Sphr::NONE, 0, false);
  ASSERT_TRUE(hidden->skill_data());
  hidden->object()->parent()->setActive(true);
  step();
  EXPECT_TRUE(hidden->isValid());
  ASSERT_TRUE(hidden->skill_data());
  EXPECT_EQ(hidden->cost(), 2);
}

// In an alchemist battle a card that calls a summons carries the mark from its first drawing, and
// the card drawn into its place next carries its own.
TEST_F(BattleCards, AnAlchemistsCardShowsItsSummonsMarkFromItsFirstDrawing) {
  bt::BattleHost::running_flow = [] {
    return std::optional(bt::RunningFlow{.mode = BATTLE5_MODE::ALCHEMIST});
  };
  deal(10005001);
  ASSERT_NE(CardDataContainer::Instance()->getCardCsvData(10005001)->skill_id.summon_id, 0);
  draw();
  EXPECT_TRUE(icon->isSummonsMarkShown());
  deal(10001002);
  draw();
  EXPECT_FALSE(icon->isSummonsMarkShown());
  bt::BattleHost::running_flow = {};
}

// A summons drawn again keeps the card that called it, so that its mark stays on every redraw;
// another card that calls the same summons is drawn as itself.
TEST_F(BattleCards, ASummonsDrawnAgainKeepsTheCardThatCalledIt) {
  bt::BattleHost::running_flow = [] {
    return std::optional(bt::RunningFlow{.mode = BATTLE5_MODE::ALCHEMIST});
  };
  const auto caller = CardDataContainer::Instance()->getCardCsvData(10005001);
  const auto summons = makePtr<SummonsCsvData>();
  summons->id = caller->skill_id.summon_id;
  summons->use_skill_id = caller->GetNormalSkillID();
  commander().summons_csvdata = summons;
  deal(caller->id);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(fmt::format("drawing {}", i + 1));
    draw();
    EXPECT_EQ(icon->summon_data(), summons);
    EXPECT_EQ(icon->data(), caller);
    EXPECT_TRUE(icon->isSummonsMarkShown());
  }
  const auto other = CardDataContainer::Instance()->getCardCsvData(10001002);
  deal(other->id);
  draw();
  EXPECT_EQ(icon->data(), other);
  EXPECT_FALSE(icon->isSummonsMarkShown());
  // An emptied place shows no summons mark either.
  deal(caller->id);
  draw();
  ASSERT_TRUE(icon->isSummonsMarkShown());
  icon->setBlank();
  EXPECT_FALSE(icon->isSummonsMarkShown());
  bt::BattleHost::running_flow = {};
}

// A colour changer on a card greys what the drawing shows at once, also on a card that was never
// shown: the hand greys a card that it fills while hidden.
TEST_F(BattleCards, AColourChangerOnTheCardTakesInWhatIsDrawn) {
  const Ref<BattleCardIcon> hidden =
      show<BattleCardIcon>(R"(<Object active="false"><BattleCard/></Object>)");
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  hidden->object()->addComponent<WidgetChildColorChange>()->color = grey;
  hidden->setDataForBattle(Member::USER1, Card::CARD1, Sphr::NONE, 0, false);
  const auto emblem = hidden->object()->findDescendant("m_emb_icon")->getComponent<Sprite>();
  EXPECT_EQ(emblem->color(), grey);
}

// A sphere in the hand turns the spinner while its picture is on its way, and the answer hides it
// and reports the end of the load, as a card's does.
TEST_F(BattleCards, ASpheresPictureEndsItsLoadLikeACards) {
  SphrContainer::Instance()->initialize();
  player.waitFor([] { return SphrContainer::Instance()->initialized(); }, "the sphere table");
  Ptr<const SphrCsvData> sphere;
  for (const auto& [id, row] : SphrContainer::Instance()->datacontainer()) {
    if (SkillDataContainer::Instance()->getPlayerSkillCsvData(row->skill_id)) {
      sphere = row;
      break;
    }
  }
  ASSERT_TRUE(sphere) << "a sphere whose skill the player's table has";
  commander().deck_data->getSphrBattleData(Sphr::SLOT1)->csvdata = sphere;
  ASSERT_TRUE(hands().setHand(5, Card::NONE, Sphr::SLOT1, false));
  int32_t ends = 0;
  icon->notifyLoadEnd += [&] { ++ends; };
  const auto spinner = icon->object()->findDescendant("m_loading_obj_link");

  icon->setDataForBattle(Member::USER1, Card::NONE, Sphr::SLOT1, 0, false);
  ASSERT_EQ(icon->sphr_data(), sphere);
  EXPECT_EQ(icon->frameSprite(), "Sphere40_Frame_00");
  if (!icon->is_load_end()) {
    EXPECT_TRUE(spinner->activeSelf());
  }
  player.waitFor([&] { return icon->is_load_end(); }, "the sphere's picture");
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_EQ(ends, 1);
  // The same sphere again keeps its picture and asks for nothing.
  icon->setDataForBattle(Member::USER1, Card::NONE, Sphr::SLOT1, 0, false);
  EXPECT_EQ(ends, 1);

  // A card given by its id takes the place of the sphere.
  const int32_t card_id = commander().deck_data->getCardBattleData(Card::CARD1)->data.cardid;
  EXPECT_TRUE(icon->setDataFromID(card_id));
  EXPECT_FALSE(icon->sphr_data());
  ASSERT_TRUE(icon->data());
  EXPECT_EQ(icon->data()->id, card_id);
}

// The job's glow marks a card of the player's own commander type; an alchemist's is the type of
// no commander, and its alchemist and common cards glow in that colour.
TEST_F(BattleCards, ACardOfThePlayersOwnTypeGlows) {
  const auto glow = [&](std::string_view fx) {
    const auto below = [&](const auto& self, const SceneObject& parent) -> Ref<SceneObject> {
      for (const Ref<SceneObject>& child : parent.children()) {
        if (child->name().starts_with(fx)) return child;
        if (const Ref<SceneObject> found = self(self, *child)) return found;
      }
      return nullptr;
    };
    return below(below, *icon->object());
  };
  const auto glows = [&](std::string_view fx) { return static_cast<bool>(glow(fx)); };
  commander().user_data.dravel_type = DRAVEL_TYPE::MERCENARY;
  draw();
  ASSERT_EQ(CardUtility::GetDravelType(*icon->data()), DRAVEL_TYPE::MERCENARY);
  // It sits on the job mark, at the size it has on the card rather than the mark's.
  const Ref<SceneObject> fx = glow("ef_Cmn_DravelIcon01");
  ASSERT_TRUE(fx);
  const Ref<Sprite> mark = fx->parent()->getComponent<Sprite>();
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->spriteName().starts_with("Card40_Job")) << mark->spriteName();
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NEAR(fx->position()[axis], mark->object()->position()[axis], 1e-3f) << axis;
    EXPECT_NEAR(fx->worldScale()[axis], icon->object()->worldScale()[axis], 1e-4f) << axis;
  }

  Ptr<const CardCsvData> common;
  for (const auto& [id, card] : CardDataContainer::Instance()->datacontainer()) {
    const DRAVEL_TYPE type = CardUtility::GetDravelType(*card);
    if ((type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST) &&
        SkillDataContainer::Instance()->getPlayerSkillCsvData(card->GetNormalSkillID())) {
      common = card;
      break;
    }
  }
  ASSERT_TRUE(common) << "a card of no commander or of the alchemist";
  deal(common->id);
  draw();
  step();  // what is destroyed goes at the end of the frame
  EXPECT_FALSE(glows("ef_Cmn_DravelIcon01"));
  EXPECT_FALSE(glows("ef_Cmn_DravelIcon00"));  // a mercenary's
  commander().user_data.dravel_type = DRAVEL_TYPE::ALCHEMIST;
  draw();
  EXPECT_TRUE(glows("ef_Cmn_DravelIcon00"));
}

// A hand card is the player's own copy, which picks its picture: a card raised to its peak shows
// its peak art. A card that the record's copy does not describe is drawn from its row.
TEST_F(BattleCards, AHandCardIsThePlayersOwnCopy) {
  const auto record = commander().deck_data->getCardBattleData(Card::CARD1);
  const auto copy = makePtr<proto::CardInfo>(
      proto::CardInfo{.cardid = record->data.cardid, .lv = 50, .lv_max = 50, .love = 999});
  record->info = copy;
  draw();
  EXPECT_EQ(icon->info(), copy);
  EXPECT_EQ(icon->data(), record->csvdata);

  Ptr<const CardCsvData> other;
  for (const auto& [id, card] : CardDataContainer::Instance()->datacontainer()) {
    if (id != record->data.cardid &&
        SkillDataContainer::Instance()->getPlayerSkillCsvData(card->GetNormalSkillID())) {
      other = card;
      break;
    }
  }
  ASSERT_TRUE(other);
  deal(other->id);
  draw();
  EXPECT_FALSE(icon->info());
  EXPECT_EQ(icon->data(), other);
}

// A curse or blessing that a script shows: its frame, no cost, the power given or else the
// skill's own, and the turn given for a delayed skill. Other kinds of card are cleared.
TEST_F(BattleCards, AnAppendedCardIsDrawnWithoutTheBattleState) {
  const int32_t sunder =
      CardDataContainer::Instance()->getCardCsvData(10002001)->GetNormalSkillID();
  icon->setAppendCard(Card::APPEND_CARD_CURSE, sunder, 1, 480, 2);
  EXPECT_EQ(icon->frameSprite(), "Curse40_Frame_00");
  EXPECT_FALSE(icon->isJobShown());
  EXPECT_EQ(icon->power(), 480);
  EXPECT_EQ(icon->delaycounter_grp().lbl->text(), "Fires in 2");
  EXPECT_FALSE(icon->isCostShown());
  icon->setAppendCard(Card::APPEND_CARD_BLESS, sunder, 1, -1, -1);
  EXPECT_EQ(icon->frameSprite(), "Bless40_Frame_00");
  // No turn named: the counter shows its mark and no count.
  const auto& counter = icon->delaycounter_grp();
  EXPECT_TRUE(shown(counter.obj));
  EXPECT_FALSE(lit(counter.lbl));
  EXPECT_FALSE(lit(counter.turnbase));
  EXPECT_TRUE(lit(counter.icon));
  icon->setAppendCard(Card::CARD1, sunder, 1, 480, 2);
  EXPECT_FALSE(icon->skill_data());
  icon->setAppendCard(Card::APPEND_CARD_CURSE, 0, 1, 480, 2);
  EXPECT_FALSE(icon->skill_data());
}

// A script shows a curse with what it does: both objects are made hidden and the script waits for
// them; Show and Close show and hide them, and the panel stays a member after Close.
TEST_F(BattleCards, AScriptShowsACurseCardWithItsPanel) {
  const int32_t sunder =
      CardDataContainer::Instance()->getCardCsvData(10002001)->GetNormalSkillID();
  const auto script = ScriptorMgr::Instance()->createScriptor<battle::BattleScriptor>("test");
  script->autoDestroy(false);
  script->setScript(fmt::format(R"(SkillInfo card CreateAppendCard 21 {}
Int made = 1
card Show
Wait 0.5
card Close
Wait 0.5
SkillInfo bare
bare Show
Int after = 1
)",
                                sunder));
  script->start(true);
  player.waitFor([&] { return script->findValue("made") != nullptr; }, "the card and its panel");
  const auto card = script->getValue<ScriptorVariableSkillInfo>("card");
  ASSERT_TRUE(card && card->isValid());
  const auto icon_shown = card->card_icon();
  EXPECT_EQ(icon_shown->frameSprite(), "Curse40_Frame_00");
  EXPECT_EQ(icon_shown->object()->localPosition().y, ScriptorVariableSkillInfo::ICON_POS_Y);
  EXPECT_EQ(card->skillinfopanel()->object()->localPosition().y,
            ScriptorVariableSkillInfo::PANEL_POS_Y);
  EXPECT_FALSE(card->skillinfopanel()->explanation().empty());
  player.wait(0.1);
  EXPECT_TRUE(icon_shown->object()->activeSelf());
  EXPECT_EQ(icon_shown->skill_data()->id, sunder) << "what it was given while hidden stays";
  EXPECT_TRUE(card->skillinfopanel()->is_show());
  player.screenshot("battle_skill_info_curse");
  player.wait(0.6);
  EXPECT_FALSE(icon_shown->object()->activeSelf());
  EXPECT_FALSE(card->skillinfopanel()->is_show());
  const auto panel = card->getValue("skillinfopanel").as<ScriptorVariableSceneObject>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->getSceneObject(), card->skillinfopanel()->object());
  // One declared and never made is no card: Show fails and the script goes on.
  player.waitFor([&] { return script->findValue("after") != nullptr; }, "the script's end");
  script->destroy(true);
  player.wait(0.1);
  EXPECT_FALSE(icon_shown);  // the variable owned it

  // Only a battle's scripts know the card.
  const auto scene_script = ScriptorMgr::Instance()->createScriptor("scene");
  scene_script->autoDestroy(false);
  scene_script->setScript("SkillInfo card");
  scene_script->start(true);
  EXPECT_FALSE(scene_script->findValue("card"));
}

// A finger on a hand card names it and its skill; a card that is no longer in the deck leaves the
// panel empty, and asking for no card and no sphere changes nothing.
TEST_F(BattleCards, TheSkillPanelOfACardGoneFromTheDeckIsLeftEmpty) {
  const auto panel = create<ui::battle::SkillInfoPanel>("Party_SkillInfoPanel");
  ASSERT_TRUE(panel);
  const auto record = commander().deck_data->getCardBattleData(Card::CARD1);
  record->data.normal_skill.skill_base.skillid = record->csvdata->GetNormalSkillID();
  panel->set(Member::USER1, Card::CARD1, Sphr::NONE);
  const std::string name = panel->card_name();
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(panel->explanation().empty());
  panel->set(Member::USER1, Card::NONE, Sphr::NONE);
  EXPECT_EQ(panel->card_name(), name);

  commander().deck_data->cardbattle_datas.at(bt::BattleDefs::getCardTypeIndex(Card::CARD1)) =
      nullptr;
  panel->set(Member::USER1, Card::CARD1, Sphr::NONE);
  EXPECT_EQ(panel->card_name(), "");
  EXPECT_EQ(panel->explanation(), "");
}

}  // namespace

// Buddy 7 bursts with the skill of the hand's first card; buddy 8 has no burst skill.
TEST_F(BattleCards, ABuddyIconShowsOnlyABuddyThatStandsInItsSlot) {
  using Buddy = BATTLE5_BUDDY_TYPE;
  const int32_t burst_skill =
      commander().deck_data->getCardBattleData(Card::CARD1)->csvdata->GetNormalSkillID();
  ASSERT_TRUE(SkillDataContainer::Instance()->getPlayerSkillCsvData(burst_skill));
  BuddyDataContainer::Instance()->loadNow(
      [=](const std::string&) { return formatText("7,0,,0,0,0,{0}\n8\n", burst_skill); });
  const auto buddy = commander().deck_data->getBuddyBattleData(Buddy::BUDDY1);
  buddy->data.buddyid = 7;
  buddy->info = makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 70, .buddyid = 7});
  hands().getBuddySlot(0)->buddy.buddy_type = Buddy::BUDDY1;
  const auto icon = create<ui::common::BattleBuddyIcon>("Buddy/BattleBuddy20_00");

  EXPECT_TRUE(icon->setDataForBattle(Member::USER1, Buddy::BUDDY1));
  EXPECT_EQ(icon->data()->id, 7);
  ASSERT_TRUE(icon->skill_data());
  EXPECT_EQ(icon->skill_data()->id, burst_skill);
  buddy->data.buddyid = 8;
  buddy->info = makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 80, .buddyid = 8});
  EXPECT_FALSE(icon->setDataForBattle(Member::USER1, Buddy::BUDDY1));
  EXPECT_FALSE(icon->data());
  buddy->data.buddyid = 7;
  buddy->info = makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 70, .buddyid = 7});

  EXPECT_TRUE(icon->setDataForBattle(Member::USER1, Buddy::BUDDY1));
  EXPECT_FALSE(icon->setDataForBattle(Member::USER1, Buddy::NONE));
  EXPECT_FALSE(icon->data());

  EXPECT_TRUE(icon->setDataForBattle(Member::USER1, Buddy::BUDDY1));
  hands().getBuddySlot(0)->buddy.buddy_type = Buddy::NONE;
  EXPECT_FALSE(icon->setDataForBattle(Member::USER1, Buddy::BUDDY1));
  EXPECT_FALSE(icon->data());
}
