/*
 * Binds card icons to records, table rows and stacks, and checks which parts, figures, pictures
 * and colours they show. The fixture holds one list icon, one table row and one owned copy of that
 * row, and the tests change the copy or the tables before they bind it. What an icon shows depends
 * on the bound card, the view mode and the view target, so the order of these calls matters in
 * many tests. Later tests work the button and window that choose the view mode, and others bind
 * the large icon and the deck leader's.
 */
#include "ui/parts/card_icons/card_icons.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/inventory/card_view_change_window.h"
#include "engine/anim/animation.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "net/api/cards/card_box.h"
#include "rules/card_rules.h"
#include "rules/skills/skill_parameter_cache.h"
#include "rules/tables/skill_type_icon_table.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/skill_table.h"
#include "support/icon_test.h"
#include "ui/parts/card_icons/view_mode_button.h"

using namespace ui::common;
using testing::ElementsAre;
using ui::card_inve::CardInveCardViewChangeWindow;
using enum IconViewMode;

namespace {

class CardIcon : public IconTest {
 protected:
  // Those of the parts along the bottom that are shown.
  std::vector<std::string> values() const {
    // The names come in the order of the template's children, and the tests compare them in that
    // order.
    std::vector<std::string> names;
    for (const Ref<SceneObject>& part : icon->object()->findDescendant("Values")->children()) {
      if (part->activeSelf()) names.push_back(part->name());
    }
    return names;
  }

  // One character for each star, taken from the end of its sprite name, so that "877" stands for
  // three stars in two styles.
  std::string stars() const {
    std::string styles;
    for (const auto& star :
         icon->getComponentInChildren<RaritySprite>()->getComponentsInChildren<Sprite>()) {
      styles += star->spriteName().back();
    }
    return styles;
  }

  static std::string picture(int32_t pict_id) { return formatText("chr20_{0}", pict_id); }

  Ref<CardIcon20_00> icon = show<CardIcon20_00>("<Row><CardSlot/></Row>");
  // The tests need a card with a love gauge, a bonus skill and no summon, so the row is picked by
  // these traits rather than by a fixed id. It has to be declared before the copy below, which is
  // made from it.
  CardRow row = cardWhere([](const CardCsvData& card) {
    return card.love_max > 0 && !card.isExistSummon() && card.IsExistBonusSkill();
  });
  Ptr<proto::CardInfo> card = copyOf(row);
};

TEST_F(CardIcon, EachModeShowsItsOwnPartsOnly) {
  // Level and intelligence get distinct values, so that a figure shown in the wrong mode can be
  // recognised.
  card->lv = 7;
  card->intp = 321;
  card->love = row->getLove(60);
  icon->setDataFromCardInfo(card);

  // The order counts for the last two. Burst is a buddy mode that draws nothing itself, so its
  // expected label is the one left over from Int.
  const std::vector<std::pair<IconViewMode, std::vector<std::string>>> cases{
      {Skill, {"m_skill_kind_icon", "m_param_lbl"}},
      {Level, {"m_bottom_icon", "m_lv_cost_lbl"}},
      {Rarity, {"m_rarity_icon"}},
      {Fame, {"m_bottom_icon", "m_fame_lbl"}},
      {Cost, {"m_lv_cost_lbl"}},
      {Love, {"m_love_lbl", "m_per_icon"}},
      {ExSkill, {"m_ex_skill_icon", "m_param_lbl"}},
      {None, {}},
      {Int, {"m_param_lbl"}},
      {Burst, {"m_param_lbl"}},
  };
  for (const auto& [mode, parts] : cases) {
    icon->set_viewMode(mode);
    EXPECT_EQ(values(), parts) << enumName(mode);
  }
  // The loop has ended in Burst, and the figure is still the one that Int drew.
  EXPECT_EQ(figureOf(icon, "m_param_lbl"), 321);

  icon->set_viewMode(Skill);
  const std::optional<float> at_seven = figureOf(icon, "m_param_lbl");
  // The record is changed in place and keeps its unique id. Binding that id again must read the
  // new level instead of taking the card for unchanged.
  card->lv = row->lv_max;
  icon->setDataFromUniqID(card->uniqid);
  EXPECT_GT(figureOf(icon, "m_param_lbl"), at_seven);
}

// The list icon shows nothing of a card bound in a buddy mode; the leader's keeps what it showed.
TEST_F(CardIcon, ABuddyModeKeepsTheLeadersValueWhenAnotherCardIsBound) {
  const Ref<DeckLeaderIcon> leader = create<DeckLeaderIcon>("Deck_LeaderIcon");
  const auto shown = [](const Ref<CardValueIcon>& each) {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& part : each->object()->findDescendant("Values")->children()) {
      if (part->activeSelf()) names.push_back(part->name());
    }
    return names;
  };
  // The array's type turns both icons into their common base, so one loop can treat them alike.
  for (const Ref<CardValueIcon>& each : std::array<Ref<CardValueIcon>, 2>{icon, leader}) {
    each->set_viewMode(Level);
    each->setDataFromCardInfo(card);
    // The mode changes while a level is on show, and only then does another copy arrive. That bind
    // is where the two icons differ.
    each->set_viewMode(Burst);
    each->setDataFromCardInfo(copyOf(row));
  }
  EXPECT_THAT(shown(icon), ElementsAre());
  EXPECT_THAT(shown(leader), ElementsAre("m_bottom_icon", "m_lv_cost_lbl"));
}

// The EX skill view puts the skill kind mark of the skill view away, on the leader too.
TEST_F(CardIcon, TheExSkillViewPutsTheSkillKindMarkAway) {
  const Ref<DeckLeaderIcon> leader = create<DeckLeaderIcon>("Deck_LeaderIcon");
  const auto kind_mark = [](const Ref<CardValueIcon>& each) {
    return each->object()->findDescendant("m_skill_kind_icon")->activeSelf();
  };
  for (const Ref<CardValueIcon>& each : std::array<Ref<CardValueIcon>, 2>{icon, leader}) {
    each->setDataFromCardInfo(card);
    each->set_viewMode(Skill);
    // The mark has to be there first, or its absence in the next mode would say nothing.
    ASSERT_TRUE(kind_mark(each));
    each->set_viewMode(ExSkill);
  }
  EXPECT_FALSE(kind_mark(icon));
  EXPECT_FALSE(kind_mark(leader));
}

// The leader's lock and not-owned marks are the template's to have.
TEST_F(CardIcon, ALeaderWithoutItsLockAndNotOwnedMarksStillShowsItsCard) {
  std::string xml = readFile(Paths::content() + "/resources/03_UI_Assets/Deck/Deck_LeaderIcon.xml");
  for (const std::string_view part :
       {"<Sprite id=\"m_lock_icon\"", "<Sprite id=\"m_not_have_icon\""}) {
    const size_t at = xml.find(part);
    ASSERT_NE(at, std::string::npos) << part;
    // Cuts from the start of the tag to just past its "/>". This works for a self-closing tag, as
    // these two are in the template.
    xml.erase(at, xml.find("/>", at) + 2 - at);
  }
  const auto leader = show<DeckLeaderIcon>("<Row>" + xml + "</Row>");
  ASSERT_TRUE(leader);
  EXPECT_TRUE(leader->setDataFromCardInfo(card));
  // Both calls aim at marks that were cut out, and the bound card has to survive them.
  leader->setLockIconVisible(true);
  leader->setNotHaveIconVisible(true);
  EXPECT_EQ(leader->data()->id, card->cardid);
}

// A buddy mode redraws nothing: another view target leaves the value that is shown.
TEST_F(CardIcon, ABuddyModeKeepsTheValueWhenTheViewTargetChanges) {
  icon->setDataFromCardInfo(card);
  icon->set_viewMode(Level);
  icon->set_viewMode(Abiruty);
  // A change of target would normally draw the values again. In this mode the level parts stay.
  icon->setViewTarget(IconViewTarget::Support, true);
  EXPECT_THAT(values(), ElementsAre("m_bottom_icon", "m_lv_cost_lbl"));
}

TEST_F(CardIcon, CapsReplaceTheDigits) {
  card->lv = card->lv_max;
  // One point below the maximum still shows digits. The full value set further down swaps them for
  // the max icon.
  card->love = row->love_max - 1;
  icon->setDataFromCardInfo(card);
  icon->set_viewMode(Level);
  // At the level cap the bottom sprite itself says so, and the label holds no figure.
  EXPECT_EQ(spriteOf(icon, "m_bottom_icon"), "Card20_Bottom_01_02");
  EXPECT_EQ(figureOf(icon, "m_lv_cost_lbl"), std::nullopt);

  icon->set_viewMode(Love);
  EXPECT_THAT(values(), ElementsAre("m_love_lbl", "m_per_icon"));
  card->love = row->love_max;
  icon->setDataFromCardInfo(card);
  EXPECT_THAT(values(), ElementsAre("m_max_icon"));

  // Nothing of the last copy stays.
  icon->set_viewMode(Level);
  // Bound by id alone there is no owned record, so the level falls back to 1 instead of the cap
  // shown before.
  icon->setDataFromID(row->id);
  EXPECT_EQ(figureOf(icon, "m_lv_cost_lbl"), 1);
  icon->set_viewMode(Rarity);
  EXPECT_THAT(values(), ElementsAre()) << "only an owned copy shows its stars";
}

TEST_F(CardIcon, AnUnlovedSupportCardShowsItsSkillAsInactiveAndHasNoCost) {
  icon->setDataFromCardInfo(card);
  // The copy has gained no love yet, so as a support card its skill is drawn with the inactive
  // label, and the cost view stays empty.
  icon->setViewTarget(IconViewTarget::Support, true);
  icon->set_viewMode(Skill);
  EXPECT_THAT(values(), ElementsAre("m_ex_skill_icon", "m_disable_param_lbl"));
  icon->set_viewMode(Cost);
  EXPECT_THAT(values(), ElementsAre());
}

TEST_F(CardIcon, TheBonusSkillShowsUnlessAnotherCommandersDeckIsEdited) {
  icon->set_viewMode(Skill);
  const auto figureFor = [&](std::optional<DRAVEL_TYPE> commander) {
    // The commander hook is static and shared by the icons, so it is cleared before each case. The
    // card is bound again afterwards, since that is when the figure is drawn anew.
    CardImage::deck_commander = nullptr;
    if (commander) CardImage::deck_commander = bind(icon, [commander] { return *commander; });
    icon->setDataFromCardInfo(card);
    return figureOf(icon, "m_param_lbl");
  };
  // The comparisons below hold only for a row of this type.
  ASSERT_EQ(row->GetDravelType(), DRAVEL_TYPE::MERCENARY);
  const std::optional<float> bonus = figureFor(std::nullopt);
  // A deck of the card's own type counts the bonus just as no deck does. For the other two types
  // the bonus drops out and the figure is lower.
  EXPECT_EQ(figureFor(DRAVEL_TYPE::MERCENARY), bonus);
  EXPECT_LT(figureFor(DRAVEL_TYPE::THIEF), bonus);
  EXPECT_LT(figureFor(DRAVEL_TYPE::ALCHEMIST), bonus);
}

TEST_F(CardIcon, OnlyAnotherCopyBringsAnotherPicture) {
  // Gives the maxed card a picture id of its own, one above the normal one, so that the two can be
  // told apart.
  CardDataContainer::Instance()->datacontainer().at(row->id)->pict_id.max = row->pict_id.normal + 1;
  icon->setDataFromCardInfo(card);
  card->lv = card->lv_max;
  card->love = row->love_max;
  // The same copy is bound again, now with full level and love, and keeps the picture it had. Only
  // setImage() below fetches the one for the maxed card.
  icon->setDataFromCardInfo(card);
  EXPECT_EQ(pictureOf(icon), picture(row->pict_id.normal));
  icon->setImage();
  EXPECT_EQ(pictureOf(icon), picture(row->pict_id.max));
  icon->setDataFromCardInfo(copyOf(row));
  EXPECT_EQ(pictureOf(icon), picture(row->pict_id.normal));
}

// A box that has been filled again holds new records: binding the same unique id shows the new one.
TEST_F(CardIcon, BindingByUniqueIdTakesTheBoxsNewRecord) {
  cardMgr().addCardInfo(card);
  icon->set_viewMode(Level);
  icon->setDataFromUniqID(card->uniqid);
  EXPECT_EQ(figureOf(icon, "m_lv_cost_lbl"), card->lv);

  // A separate record with the same unique id, four levels higher. An icon that compared ids alone
  // would go on showing the old one.
  const auto newer = makePtr<proto::CardInfo>(*card);
  newer->lv = card->lv + 4;
  cardMgr().set(proto::CardBoxInfo{.cards = {newer}});
  EXPECT_TRUE(icon->setDataFromUniqID(card->uniqid));
  EXPECT_EQ(icon->info(), newer);
  EXPECT_EQ(figureOf(icon, "m_lv_cost_lbl"), newer->lv);
}

TEST_F(CardIcon, WhatNoTableOrBoxKnowsShowsNothing) {
  // The lock is shown first, so that the test can see it go when the failed binds clear the icon.
  card->is_lock = 1;
  cardMgr().addCardInfo(card);
  EXPECT_TRUE(icon->setDataFromUniqID(card->uniqid));
  EXPECT_TRUE(shows(icon, "m_lock_icon"));

  EXPECT_FALSE(icon->setDataFromUniqID(999));
  EXPECT_FALSE(icon->setDataFromID(999));
  EXPECT_FALSE(icon->setDataFromCardInfo(makePtr<proto::CardInfo>(proto::CardInfo{.cardid = 999})));
  // Tries the mode numbers from 0 up to None. With no card bound, none of them may bring a value
  // back.
  for (int32_t mode = 0; mode <= toInt(None); ++mode)
    icon->set_viewMode(static_cast<IconViewMode>(mode));
  icon->setLoveIconVisible(true);
  EXPECT_EQ(pictureOf(icon), "");
  EXPECT_FALSE(shows(icon, "m_lock_icon"));
  EXPECT_THAT(values(), ElementsAre());
}

// A reused icon keeps nothing of its last card where the new one lacks what a mode shows.
TEST_F(CardIcon, AReusedIconShowsNoValueThatItsNewCardLacks) {
  card->love = row->getLove(60);
  // Each mode first shows something for the owned copy, which proves that the empty result after
  // binding by id is a real change.
  for (const IconViewMode mode : {Skill, ExSkill, Hp, Mnd, Love}) {
    icon->set_viewMode(mode);
    icon->setDataFromCardInfo(card);
    EXPECT_THAT(values(), testing::Not(testing::IsEmpty())) << enumName(mode);
    icon->setDataFromID(row->id);
    EXPECT_THAT(values(), ElementsAre()) << enumName(mode) << " without a record";
  }

  icon->set_viewMode(ExSkill);
  icon->setDataFromCardInfo(card);
  EXPECT_TRUE(shows(icon, "m_ex_skill_icon"));
  // With its table emptied, the skill's type has no mark to show. A fresh copy is bound so that
  // the icon draws again.
  SkillTypeIconDataContainer::Instance()->clear();
  icon->setDataFromCardInfo(copyOf(row));
  EXPECT_FALSE(shows(icon, "m_ex_skill_icon")) << "no mark of what the skill does";

  icon->set_viewMode(Cost);
  icon->setDataFromCardInfo(card);
  EXPECT_THAT(values(), ElementsAre("m_lv_cost_lbl"));
  // Points the card at a skill id that the skill table does not have. The cost is read from that
  // skill's row, so it disappears with it.
  CardDataContainer::Instance()->datacontainer().at(row->id)->skill_id.normal_skillid = 999999;
  icon->setDataFromCardInfo(copyOf(row));
  EXPECT_THAT(values(), ElementsAre()) << "no cost without the skill's row";
}

TEST_F(CardIcon, TheFrameAndTheBadgeReplaceEachOther) {
  icon->setDataFromCardInfo(card);
  icon->setLeaderIconVisible(true);
  EXPECT_EQ(spriteOf(icon, "m_select_icon"), "Card20_Select_02");
  // The index counts from zero and the badge from one, so index 0 shows "1". The badge takes the
  // place of the leader frame, and showing a frame again puts the badge away.
  icon->setSelectIndex(0);
  player.sees("1");
  EXPECT_FALSE(shows(icon, "m_select_icon"));
  icon->setSelectIconVisible(true);
  EXPECT_FALSE(shows(icon, "m_count_icon"));

  icon->setSupport(true);
  // A support card gets another corner sprite in the deck than the ordinary in-deck mark, whose
  // name ends in 02.
  icon->setDeckSelectIconVisible(true);
  EXPECT_EQ(spriteOf(icon, "m_left_top_icon"), "Card20_LeftTop_03");
}

TEST_F(CardIcon, ANewCardKeepsPulsingUntilItsInDeckMarkShowsOnceItIsNoLongerNew) {
  const Ref<Animation> corner =
      icon->object()->findDescendant("m_left_top_animation")->getComponent<Animation>();
  icon->setDataFromCardInfo(card);
  icon->setNewIconVisible(true);
  step();
  EXPECT_TRUE(corner->isPlaying("Card20_New_Loop_00"));

  icon->setDeckSelectIconVisible(true);
  EXPECT_EQ(spriteOf(icon, "m_left_top_icon"), "Card20_LeftTop_02");
  // Setting the mark stops the loop at once. The card is still new, so the next frame starts the
  // loop again.
  EXPECT_FALSE(corner->isPlaying());
  step();
  EXPECT_TRUE(corner->isPlaying("Card20_New_Loop_00"));

  // No longer new, the loop runs on behind the hidden corner until the in-deck mark stops it.
  icon->setNewIconVisible(false);
  step();
  EXPECT_TRUE(corner->isPlaying("Card20_New_Loop_00"));
  icon->setDeckSelectIconVisible(true);
  step();
  EXPECT_FALSE(corner->isPlaying());
  EXPECT_EQ(spriteOf(icon, "m_left_top_icon"), "Card20_LeftTop_02");
}

// A template may leave out the stack's plate, the limit marks and the obtained count.
TEST_F(CardIcon, ATemplateWithoutItsOptionalPartsStillDrawsTheCard) {
  std::string xml = readFile(Paths::content() + "/resources/03_UI_Assets/Card/Card20_00.xml");
  for (const std::string_view part :
       {"<LimitMarks", "<CountPlate", "<Object id=\"m_get_item", "<Label id=\"m_get_item"}) {
    const size_t at = xml.find(part);
    ASSERT_NE(at, std::string::npos) << part;
    // Each part is cut from its tag to the end of the line, so the template has to keep each of
    // them on one line.
    xml.erase(at, xml.find('\n', at) - at);
  }
  const auto bare = show<CardIcon20_00>("<Row>" + xml + "</Row>");
  ASSERT_TRUE(bare);
  bare->setDataFromCardInfo(card);
  // The stack count, obtained count and limit mark have no parts to land on. The calls must pass
  // without showing text or losing the card.
  bare->setCardNum(5);
  bare->setGetItemNumLabel(3, true);
  bare->setLimitIconVisile(true);
  EXPECT_EQ(bare->data(), row);
  EXPECT_THAT(player.visibleTexts(), ElementsAre());
}

// The obtained count shows while it is asked for, and not otherwise.
TEST_F(CardIcon, TheObtainedCountShowsOnlyWhileAskedFor) {
  icon->setDataFromCardInfo(card);
  EXPECT_THAT(player.visibleTexts(), ElementsAre());
  icon->setGetItemNumLabel(12, true);
  step();
  EXPECT_THAT(player.visibleTexts(), ElementsAre("12"));
  // The flag decides, not the number: 3 is given, but nothing is shown.
  icon->setGetItemNumLabel(3, false);
  step();
  EXPECT_THAT(player.visibleTexts(), ElementsAre());
}

TEST_F(CardIcon, AStackShowsItsCountAndNoFiguresOrBadge) {
  // Any row that stacks will do. The box keeps such cards as a count for a card id rather than as
  // single copies.
  const CardRow stack = cardWhere([](const CardCsvData& data) { return data.is_stack != 0; });
  cardMgr().addCardStackInfo(
      makePtr<proto::CardStackInfo>(proto::CardStackInfo{.cardid = stack->id, .num = 3}));
  icon->set_viewMode(Level);
  ASSERT_TRUE(icon->setDataFromID(int64_t{0}, stack->id));
  icon->setSelectIndex(0);
  // A stack shows neither level figures nor the selection badge, although both the mode and the
  // index were set.
  EXPECT_THAT(values(), ElementsAre());
  EXPECT_FALSE(shows(icon, "m_count_icon"));

  // The stack hides the new mark, but the card stays new.
  const Ref<Animation> corner =
      icon->object()->findDescendant("m_left_top_animation")->getComponent<Animation>();
  icon->setNewIconVisible(true);
  icon->set_viewMode(Rarity);
  step();
  EXPECT_FALSE(shows(icon, "m_left_top_icon"));
  EXPECT_TRUE(corner->isPlaying("Card20_New_Loop_00"));

  icon->set_viewMode(Abiruty);
  icon->setLockIconVisible(true);
  // Neither the buddy mode nor the change of target may take the lock mark away.
  icon->setViewTarget(IconViewTarget::Support, true);
  EXPECT_TRUE(shows(icon, "m_lock_icon"));

  // The count shown stops at 99999, so 123456 reads as that.
  icon->setCardNum(123456);
  player.sees("×99999");
  icon->setChangeToMatNum(1);
  EXPECT_TRUE(shows(icon, "m_change_to_mat_num_obj"));
  // A stack of one shows no count, and the number to be changed shows no text either.
  icon->setCardNum(1);
  icon->setChangeToMatNum(1);
  EXPECT_THAT(player.visibleTexts(), ElementsAre());
}

TEST_F(CardIcon, StarsAreOpenUpToTheLastEvolutionAndStayCentred) {
  // The row has to start at the lowest of these rarities and be able to evolve to RARE, so that
  // filled and open stars appear together.
  const CardRow young = cardWhere([](const CardCsvData& data) {
    return data.rarity == toInt(RARITY::NORMAL) &&
           CardUtility::getEvolutionMaxRarity(data.id) == RARITY::RARE;
  });
  const Ptr<proto::CardInfo> owned = copyOf(young);
  icon->setDataFromCardInfo(owned);
  // Binding the same copy twice must not add stars or shift them.
  icon->setDataFromCardInfo(owned);
  // One filled star, ending in 8, for the card's present rarity, then two open ones, ending in 7,
  // up to RARE.
  EXPECT_EQ(stars(), "877");
  const Ref<RaritySprite> marks = icon->getComponentInChildren<RaritySprite>();
  // The icon stands at the middle of the screen, so centred means that the first and last star lie
  // equally far from zero on either side.
  EXPECT_NEAR(marks->object()->child(0)->position().x, -marks->object()->child(2)->position().x,
              1e-5);

  marks->setCardRarity(0, toInt(RARITY::HIGHNORMAL), toInt(RARITYPLUS::WHITE));
  EXPECT_EQ(stars(), "88");
  // Without an evolution maximum the filled stars are centred all the same.
  EXPECT_NEAR(marks->object()->child(0)->position().x, -marks->object()->child(1)->position().x,
              1e-5);
  // This flag changes the style of the stars. The same call as above then gives "00" instead of
  // "88".
  gameMgr().cl_behavior_flag = 8;
  marks->setCardRarity(0, toInt(RARITY::HIGHNORMAL), toInt(RARITYPLUS::WHITE));
  EXPECT_EQ(stars(), "00");
}

TEST_F(CardIcon, ACardWithoutARecordShowsTheStarsOfItsRowInTheirMode) {
  icon->setDataFromID(row->id);
  // No view mode is set here, so the stars show in the mode that the icon starts with. Choosing
  // Rarity for a card bound by id alone shows none, as the test of the caps expects.
  EXPECT_THAT(values(), ElementsAre("m_rarity_icon"));
  EXPECT_EQ(stars().size(), toInt(CardUtility::getEvolutionMaxRarity(row->base_cardid)));
}

// The glow sits on the job mark at the icon's own scale, not blown up by the mark's size.
TEST_F(CardIcon, TheJobGlowsOnceAndNotWhenFilteredOut) {
  const Ref<SceneObject> mark = icon->object()->findDescendant("m_job_icon");
  // The glow hangs below the job mark as a child, so the number of children tells how many there
  // are. The step lets a change take effect before counting.
  const auto glowsFor = [&](DRAVEL_TYPE commander) {
    icon->setVisibleDravelMatchEffect(true, commander);
    step();
    return mark->childCount();
  };
  icon->setDataFromCardInfo(card);
  EXPECT_EQ(glowsFor(DRAVEL_TYPE::THIEF), 0);
  EXPECT_EQ(glowsFor(DRAVEL_TYPE::MERCENARY), 1);
  // Asking again for a glow that is there must not add a second one.
  EXPECT_EQ(glowsFor(DRAVEL_TYPE::MERCENARY), 1);
  const Vec3 scale = mark->child(0)->worldScale();
  EXPECT_NEAR(scale.x, icon->object()->worldScale().x, 1e-6);
  EXPECT_NEAR(scale.y, icon->object()->worldScale().y, 1e-6);
  EXPECT_NEAR(mark->child(0)->position().x, mark->position().x, 1e-6);
  // A card that is filtered out gets no glow, even for a commander of its own type.
  icon->setColorFilter(false);
  EXPECT_EQ(glowsFor(DRAVEL_TYPE::MERCENARY), 0);
}

TEST_F(CardIcon, EveryCardHasAllItsArt) {
  const Ref<CardIcon10_00> large = create<CardIcon10_00>("Card/Card10_00");
  const Ref<DeckLeaderIcon> leader = create<DeckLeaderIcon>("Deck_LeaderIcon");
  for (const auto& [id, data] : CardDataContainer::Instance()->datacontainer()) {
    SCOPED_TRACE(id);
    // Even ids are shown in one skill view and odd ids in the other, so the walk over the table
    // covers both kinds of mark in a single pass.
    icon->set_viewMode(id % 2 == 0 ? Skill : ExSkill);
    for (const Ref<CardImage>& each : std::array<Ref<CardImage>, 3>{icon, large, leader}) {
      each->setDataFromCardInfo(copyOf(data));
      EXPECT_NE(pictureOf(each), "");
    }
    icon->setLoveIconVisible(true);
    // Looks at the sprites of the three icons together. One without an atlas entry names a picture
    // that its atlas does not have.
    for (const auto& sprite : center->getComponentsInChildren<Sprite>())
      EXPECT_TRUE(sprite->atlasSprite()) << sprite->spriteName();
    for (const auto& widget : center->getComponentsInChildren<TextureWidget>())
      EXPECT_TRUE(widget->texture()) << widget->object()->path();
  }
}

TEST_F(CardIcon, TheLargeIconHidesItsMarksAsItIsCreatedAndTintsThemWhenShown) {
  const Ref<CardIcon10_00> large = create<CardIcon10_00>("Card/Card10_00");
  const auto mark = [&](std::string_view name) {
    return large->object()->findDescendant(name)->getComponent<Sprite>();
  };
  for (const std::string_view name : {"newIcon", "newIconForCardInfoWindow", "modeIcon"})
    EXPECT_FALSE(mark(name)->object()->activeSelf()) << name;

  // The colour is set while the marks are hidden, and they have to take it on once they are shown.
  large->getComponent<WidgetChildColorChange>()->color = kDimmed;
  large->setNewIconVisibleForCardInfoWindow(true);
  large->setSelectedIconVisible(true);
  step();
  // The two new marks exclude each other: showing one hides the other, here and in the opposite
  // direction at the end.
  EXPECT_FALSE(mark("newIcon")->object()->activeSelf());
  EXPECT_EQ(mark("newIconForCardInfoWindow")->color(), kDimmed);
  EXPECT_EQ(mark("modeIcon")->color(), kDimmed);
  EXPECT_EQ(mark("modeIcon")->spriteName(), "Card10_Mode_01");
  large->setNewIconVisible(true);
  EXPECT_FALSE(mark("newIconForCardInfoWindow")->object()->activeSelf());
}

// Each is given a card while still inactive, as a result window does before it opens.
TEST_F(CardIcon, APictureIconGivenACardWhileInactiveKeepsItWhenShown) {
  const auto large = show<CardIcon10_00>(
      "<Row><Include template='03_UI_Assets/Card/Card10_00' active='false'/></Row>");
  const auto plain = show<CardIcon20_01>(
      "<Row><Include template='03_UI_Assets/Card/Card20_01' active='false'/></Row>");
  // The large icon shows the lock through its mode mark, whose sprite differs from the one for a
  // selected card.
  card->is_lock = 1;
  large->setDataFromCardInfo(card);
  plain->setDataFromCardInfo(copyOf(row));
  // Activation comes after the bind, so whatever an icon sets up when it first becomes active must
  // not wipe out the card.
  large->object()->setActive(true);
  plain->object()->setActive(true);
  step();
  EXPECT_EQ(large->data(), row);
  EXPECT_EQ(spriteOf(large, "modeIcon"), "Card10_Mode_02");
  EXPECT_EQ(plain->data(), row);
  EXPECT_NE(pictureOf(plain), "");
}

TEST_F(CardIcon, TheViewButtonTakesTheModeChosenInItsWindow) {
  const Ref<CardViewImageChangeBtn> button =
      show<CardViewImageChangeBtn>("<ViewModeButton y='-200'/>");
  // The button only reports the chosen mode as a number. The icon changes because this handler
  // passes it on.
  button->OnChangeImageFunc +=
      bind(icon, [this](int32_t mode) { icon->set_viewMode(static_cast<IconViewMode>(mode)); });
  player.tap(button);
  player.sees("Fame");
  player.wait(0.5);
  player.screenshot("view_mode_window");
  player.tap("Fame");
  player.doesNotSee("Fame");
  EXPECT_EQ(icon->viewMode(), Fame);

  // The buddy type offers other modes under the same button. "Passive" stands for Burst there.
  button->SetOpenType(CardViewImageChangeBtn::OpenType::Buddy);
  player.tap(button);
  player.tap("Passive");
  player.doesNotSee("Passive");
  EXPECT_EQ(icon->viewMode(), Burst);
  EXPECT_EQ(spriteOf(button, "Mode"), "Card_ViewMode_12");
}

// The button's window arrives on its first frame: a type given before then is not lost, and the
// window goes with the button.
TEST_F(CardIcon, TheViewButtonOffersTheModesOfATypeGivenBeforeItsWindowCame) {
  const Ref<CardViewImageChangeBtn> button =
      show<CardViewImageChangeBtn>("<ViewModeButton y='-200'/>");
  // No frame has passed since the button was shown, so its window does not exist yet and the type
  // has to be remembered.
  button->SetOpenType(CardViewImageChangeBtn::OpenType::Buddy);
  player.tap(button);
  player.sees("Passive");

  destroy(button->object());
  // The destruction takes a frame to be carried out, after which the window must be gone too.
  step();
  EXPECT_TRUE(SceneObject::findComponents<CardInveCardViewChangeWindow>().empty());
}

// The window's toggles choose only while it is open: a change on a closed window, or on one that
// the back key closed, leaves the value as it was.
TEST_F(CardIcon, TheViewWindowsTogglesChooseNothingOnceItHasClosed) {
  const Ref<CardViewImageChangeBtn> button =
      show<CardViewImageChangeBtn>("<ViewModeButton y='-200'/>");
  button->OnChangeImageFunc +=
      bind(icon, [this](int32_t mode) { icon->set_viewMode(static_cast<IconViewMode>(mode)); });
  // The icon gets its Fame mode from here through the handler, which is why the handler is added
  // first.
  button->set_selectedIndex(toInt(Fame));
  const auto groupOfTheWindow = [] {
    // Returns from the first window found. Without any window the loop does not run and the
    // reference is empty, which the test checks for.
    for (const auto& window : SceneObject::findComponents<CardInveCardViewChangeWindow>())
      return window->getComponentInChildren<ToggleGroup>();
    return Ref<ToggleGroup>();
  };

  player.tap(button);
  const Ref<ToggleGroup> group = groupOfTheWindow();
  ASSERT_TRUE(group);
  player.tap("CloseButton");
  player.wait(0.5);
  // Changes the toggle directly, since a player could not tap it on a closed window. The group is
  // still there because the window is hidden, not destroyed.
  group->SetToggleState(0, ToggleState::Selected, true);
  EXPECT_EQ(icon->viewMode(), Fame);

  player.tap(button);
  // Here the toggle changes right after the back key, without the half second of waiting above.
  player.back();
  group->SetToggleState(1, ToggleState::Selected, true);
  EXPECT_EQ(icon->viewMode(), Fame);

  // Opened once more, the window has to choose again, so closing must not switch the toggles off
  // for good.
  player.tap(button);
  player.tap("Level");
  EXPECT_EQ(icon->viewMode(), Level);
}

// The skill value waits for the skill figures of the box; a choice or a close that comes before
// they do is the one that counts.
TEST_F(CardIcon, AChoiceOrACloseGoesBeforeASkillValueStillWaiting) {
  // Requests for skill figures are collected here instead of being answered, so the test decides
  // when each answer arrives.
  std::vector<Callback<void(const battle::SkillParameterCache::Texts&)>> fetches;
  battle::CardRules::SetSkillParameterCache(makePtr<battle::SkillParameterCache>(
      [&fetches](auto answer, std::span<const battle::SkillData>) { fetches.push_back(answer); }));
  cardMgr().addCardInfo(card);
  icon->setDataFromCardInfo(card);
  const Ref<CardViewImageChangeBtn> button =
      show<CardViewImageChangeBtn>("<ViewModeButton y='-200'/>");
  button->OnChangeImageFunc +=
      bind(icon, [this](int32_t mode) { icon->set_viewMode(static_cast<IconViewMode>(mode)); });
  button->set_selectedIndex(toInt(Fame));
  const auto answerAll = [&] {
    // The list is emptied before the answers run, so a request made during an answer goes into a
    // fresh list and does not disturb the loop.
    for (const auto& answer : std::exchange(fetches, {})) answer({});
    player.wait(0.3);
  };

  player.tap(button);
  player.tap("Skill");
  ASSERT_FALSE(fetches.empty()) << "the skill figures are asked for";
  // Closing before the answer drops the waiting choice. When the figures come, the mode must stay
  // Fame and the window must stay shut.
  player.tap("CloseButton");
  player.doesNotSee("Fame");
  answerAll();
  EXPECT_EQ(icon->viewMode(), Fame);
  EXPECT_FALSE(player.canSee("Fame")) << "the window stays shut";

  player.tap(button);
  player.tap("Skill");
  // A second choice overtakes the waiting one, so the late answer must not bring Skill back over
  // Level.
  player.tap("Level");
  player.doesNotSee("Fame");
  answerAll();
  EXPECT_EQ(icon->viewMode(), Level);

  player.tap(button);
  // This time nothing comes between the choice and the answer, so Skill is taken.
  player.tap("Skill");
  answerAll();
  EXPECT_EQ(icon->viewMode(), Skill);
  // The cache is global and its fetch function refers to the local list above, so it has to be
  // replaced before the list goes out of scope.
  battle::CardRules::SetSkillParameterCache(makePtr<battle::DisableSkillParameterCache>());
}

}  // namespace

// The god form's job mark is coloured on its own: an unselectable card leaves it as it is.
TEST_F(CardIcon, TheGodFormsJobMarkKeepsItsColourOnAnUnselectableCard) {
  const CardRow god = cardWhere(
      [](const CardCsvData& data) { return CardUtility::IsEvolutionGodType(data.base_cardid); });
  icon->setDataFromCardInfo(copyOf(god));
  // Gives the corner mark something to show, so that its colour can be checked with the two job
  // marks.
  icon->setNewIconVisible(true);
  ASSERT_TRUE(shows(icon, "m_god_fusion_icon_frame"));
  const auto colourOf = [&](std::string_view part) {
    // Colours reach the widgets during a frame, so each reading steps first.
    step();
    return icon->object()->findDescendant(part)->getComponent<Widget>()->color();
  };

  // The three colours are for the job mark, the god form's job mark and the corner. Each dimming
  // is followed by its undoing, so every case starts from white. Being unselectable dims the first
  // alone, while the filter and the change-to-material mark dim the second too.
  const std::vector<std::pair<std::function<void()>, std::array<Color, 3>>> cases{
      {[&] { icon->setSelectable(false); }, {kDimmed, kWhite, kWhite}},
      {[&] { icon->setSelectable(true); }, {kWhite, kWhite, kWhite}},
      {[&] { icon->setColorFilter(false); }, {kDimmed, kDimmed, kWhite}},
      {[&] { icon->setColorFilter(true); }, {kWhite, kWhite, kWhite}},
      {[&] { icon->setChangeToMatIconVisible(true); }, {kDimmed, kDimmed, kWhite}},
      {[&] { icon->setChangeToMatIconVisible(false); }, {kWhite, kWhite, kWhite}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].first();
    const auto& [job, god_job, corner] = cases[i].second;
    EXPECT_EQ(colourOf("m_job_icon"), job) << i;
    EXPECT_EQ(colourOf("m_god_fusion_job_icon"), god_job) << i;
    EXPECT_EQ(colourOf("m_left_top_icon"), corner) << i;
  }
}

// The god marks stand for a god form that the tables name: without one, the leader shows none
// rather than a frame around the marks of the card that it showed before.
TEST_F(CardIcon, TheLeaderShowsNoGodMarksWhenNoGodFormHasARow) {
  const Ref<DeckLeaderIcon> leader = create<DeckLeaderIcon>("Deck_LeaderIcon");
  const CardRow god = cardWhere(
      [](const CardCsvData& data) { return CardUtility::IsEvolutionGodType(data.base_cardid); });
  const auto has_god_marks = [&] {
    return leader->object()->findDescendant("m_god_fusion_icon_frame")->activeSelf();
  };
  // The god marks are shown first, so that the second bind has something to clear.
  leader->setDataFromCardInfo(copyOf(god));
  ASSERT_TRUE(has_god_marks());

  const auto evolutions = CardEvoDataContainer::Instance()->datacontainer().at(god->base_cardid);
  // The evolutions now lead to an id without a card row. The base card still counts as a god type,
  // as the assertion below confirms, so only the missing row can explain absent marks.
  for (CardEvoCsvData::EvoInfo& evolution : evolutions->evo_infos) evolution.cardid = 999999;
  leader->setDataFromCardInfo(copyOf(god));
  ASSERT_TRUE(CardUtility::IsEvolutionGodType(god->base_cardid));
  EXPECT_FALSE(has_god_marks());
}

// A gauge shown after the card was greyed out takes the grey too.
TEST_F(CardIcon, ALoveGaugeShownOnAFilteredCardIsGreyed) {
  icon->setDataFromCardInfo(card);
  icon->setColorFilter(false);
  // The grey is applied to the parts shown so far before the gauge appears, which makes it a
  // latecomer.
  step();
  icon->setLoveIconVisible(true);
  step();
  EXPECT_EQ(icon->object()->findDescendant("m_love_icon")->getComponent<Widget>()->color(),
            kDimmed);
}

// A level table longer than the four gauge pictures draws a card beyond them as full.
TEST_F(CardIcon, ALoveStepBeyondTheGaugesPicturesShowsTheFullGauge) {
  // Replaces the table with five steps, one more than there are pictures. Other paths that the
  // loader asks for get an empty text.
  SupportSkillLvupDataContainer::Instance()->loadNow([](const std::string& path) {
    return path.ends_with("support_skill_lvup.csv") ? "1,10\n2,20\n3,30\n4,40\n5,50\n" : "";
  });
  // Full love reaches a step past the last picture, which must be held to the full gauge instead
  // of naming a sprite that does not exist.
  card->love = row->love_max;
  icon->setDataFromCardInfo(card);
  icon->setLoveIconVisible(true);
  EXPECT_TRUE(spriteOf(icon, "m_love_icon").ends_with("_100")) << spriteOf(icon, "m_love_icon");
}

// The base stands in for the picture while it loads; what has come replaces it.
TEST_F(CardIcon, AnArrivedPictureReplacesThePlainBase) {
  // Nothing has been bound yet, so the plain base is what the icon starts with.
  EXPECT_TRUE(shows(icon, "m_base_icon"));
  icon->setDataFromCardInfo(card);
  // The picture is there right after the bind, without a frame in between, so the base has to give
  // way within the same call.
  EXPECT_EQ(pictureOf(icon), picture(row->pict_id.normal));
  EXPECT_FALSE(shows(icon, "m_base_icon"));
  EXPECT_TRUE(shows(icon, "m_img"));
  EXPECT_TRUE(shows(icon, "m_bg_img"));
}
