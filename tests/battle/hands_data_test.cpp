/*
 * Drives one commander's deck, hand and field through the calls a battle makes and checks the
 * state they leave behind. The fixture takes all three parts from one MemberData::Dravel, so
 * notifyTurnEnd or notifyUserPhase on the commander reaches the same hand and field that a test
 * filled directly. The hand tests put cards in slots, select and target them, and read the result
 * back through getCardPlay or the slots. The field tests follow holds and tokens across turn end
 * and the user phase, where that order decides what survives. The deck test loads small skill and
 * card tables of its own first.
 */
#include "battle/state/member_data.h"
#include "net/api/records/card.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/help_card_battle_data.h"
#include "rules/tables_fixture.h"
#include "shared/masterdata/card_tables.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;

// A commander's deck, hand and field, wired as a battle wires them.
class CommanderState : public TablesTest {
 protected:
  // Has to stay above the three references: members are initialised in declaration order, and each
  // reference is bound to an object that commander already owns.
  MemberData::Dravel commander;
  DeckData& deck = *commander.deck_data;
  HandsData& hand = *commander.hands_data;
  TerritoryData& field = *commander.territory_data;

  // Drops the NONE entries that pad the fixed-size list of plays, so a test can compare just the
  // decided cards in their order.
  std::vector<Card> decidedOrder() const {
    PlayedCards cards;
    PlayedTargets targets;
    Sphr sphr;
    Member sphr_target;
    hand.getCardPlay(cards, targets, sphr, sphr_target);
    std::vector<Card> order;
    for (Card card : cards) {
      if (card != Card::NONE) order.push_back(card);
    }
    return order;
  }

  // One full decision takes two calls: the card is selected, then given its target. The summons
  // flag travels with the target and is counted when the plays are read back.
  void decide(Card card, Member target = Member::ENEMY1, bool summons = false) {
    hand.setHandSelect(true, card, Sphr::NONE);
    hand.setHandTarget(target, card, Sphr::NONE, summons);
  }
};

TEST_F(CommanderState, AHandHasFiveCardSlotsThreeSphereSlotsAndFiveBuddies) {
  for (int i = 0; i < 8; ++i) {
    const auto slot = hand.getHandSlot(i);
    // Indexes 0 to 4 carry card slots 1 to 5 and no sphere slot; indexes 5 to 7 carry sphere slots
    // 1 to 3 and no card slot. For example, index 6 gives card slot 0 and sphere slot 2.
    EXPECT_EQ(toInt(slot->card_hand_slot), i < 5 ? i + 1 : 0);
    EXPECT_EQ(toInt(slot->sphr_hand_slot), i < 5 ? 0 : i - 4);
  }
  EXPECT_EQ(hand.getHandSlot(8), nullptr);
  EXPECT_TRUE(hand.getBuddySlot(4));
  EXPECT_EQ(hand.getBuddySlot(5), nullptr);
}

TEST_F(CommanderState, CardsTakeTheFirstFreeSlotUnlessTheyAreMetFirst) {
  EXPECT_TRUE(hand.addHand(Card::CARD3, Sphr::NONE, true));
  EXPECT_FALSE(hand.addHand(Card::CARD3, Sphr::NONE, true));
  EXPECT_FALSE(hand.addHand(Card::NONE, Sphr::NONE, true));
  // Slot 0 is emptied and CARD3 stands in slot 1. The search runs from the front, so it meets the
  // free slot before the duplicate and accepts the card, which now stands in both. Above, CARD3
  // was in slot 0 and was met first, so it was refused.
  hand.setHand(0, Card::NONE, Sphr::NONE, false);
  hand.setHand(1, Card::CARD3, Sphr::NONE, true);
  EXPECT_TRUE(hand.addHand(Card::CARD3, Sphr::NONE, true));
  EXPECT_EQ(hand.getHandSlot(0)->hand.card_type, Card::CARD3);

  EXPECT_TRUE(hand.addHand(Card::NONE, Sphr::SLOT2, true));
  const auto sphere = hand.getHandSlot(Card::NONE, Sphr::SLOT2);
  // The sphere's own number does not choose its place: SLOT2 lands at index 5, the first free
  // sphere place.
  EXPECT_EQ(sphere, hand.getHandSlot(5));
  // A used sphere stays in its slot and is marked used, while using a card empties the slot.
  sphere->hand.use();
  EXPECT_TRUE(sphere->hand.isUsed());
  EXPECT_FALSE(sphere->hand.isUse());
  hand.getHandSlot(0)->hand.use();
  EXPECT_TRUE(hand.getHandSlot(0)->hand.isEmpty());

  hand.notifyInputStart();
  EXPECT_FALSE(hand.getHandSlot(1)->hand.is_draw_turn);
}

TEST_F(CommanderState, DecidedPlaysKeepTheOrderInWhichTheyWereFirstDecided) {
  for (Card card : {Card::CARD1, Card::CARD2, Card::CARD4, Card::CARD5})
    hand.addHand(card, Sphr::NONE, true);
  hand.addHand(Card::NONE, Sphr::SLOT1, true);
  decide(Card::CARD2);
  decide(Card::CARD5);
  // Deciding CARD2 again only changes its target; it keeps its place ahead of CARD5.
  decide(Card::CARD2, Member::ENEMY3);
  EXPECT_THAT(decidedOrder(), ElementsAre(Card::CARD2, Card::CARD5));
  EXPECT_EQ(hand.hands_decide.getTarget(Card::CARD2, Sphr::NONE), Member::ENEMY3);
  // Deselecting gives up the place, so the next decision puts CARD2 behind CARD5.
  hand.setHandSelect(false, Card::CARD2, Sphr::NONE);
  decide(Card::CARD2);
  EXPECT_THAT(decidedOrder(), ElementsAre(Card::CARD5, Card::CARD2));

  hand.clearSelectAll();
  EXPECT_EQ(hand.play_state, HAND_PLAY_STATE::SELECT_CANCEL);
  // The sphere comes back through its own out parameters and takes none of the five card places.
  hand.setHandSelect(true, Card::NONE, Sphr::SLOT1);
  hand.setHandTarget(Member::USER1, Card::NONE, Sphr::SLOT1, false);
  decide(Card::CARD4, Member::ENEMY1, true);
  decide(Card::CARD1);
  PlayedCards cards;
  PlayedTargets targets;
  Sphr sphr;
  Member sphr_target;
  int32_t summons = 0;
  hand.getCardPlay(cards, targets, sphr, sphr_target, summons);
  EXPECT_THAT(cards, ElementsAre(Card::CARD4, Card::CARD1, Card::NONE, Card::NONE, Card::NONE));
  EXPECT_EQ(sphr, Sphr::SLOT1);
  EXPECT_EQ(sphr_target, Member::USER1);
  EXPECT_EQ(summons, 1);
  EXPECT_EQ(hand.hands_decide.summonsDecideNum(), 1);

  // The out variables still hold the last plays, so these checks also show that getCardPlay
  // overwrites them when nothing is decided, instead of leaving old entries in place.
  hand.clearSelectAll();
  hand.getCardPlay(cards, targets, sphr, sphr_target, summons);
  EXPECT_THAT(cards, Each(Card::NONE));
  EXPECT_THAT(targets, Each(Member::NONE));
  EXPECT_EQ(summons, 0);
}

TEST_F(CommanderState, ABatchOfReportedPlaysReplacesWhatWasDecided) {
  for (Card card : {Card::CARD1, Card::CARD2, Card::CARD3, Card::CARD4})
    hand.addHand(card, Sphr::NONE, true);
  // Decided before the batch, so it must be gone once the first reported play is in. The later
  // execCardPlay calls must not clear again, or only CARD2 would be left of the three.
  decide(Card::CARD4);
  for (Card card : {Card::CARD3, Card::CARD1, Card::CARD2}) {
    hand.execCardPlay();
    decide(card);
  }
  EXPECT_THAT(decidedOrder(), ElementsAre(Card::CARD3, Card::CARD1, Card::CARD2));
  EXPECT_EQ(hand.play_state, HAND_PLAY_STATE::PLAY);
  // A notice of planned plays must not take the hand back out of PLAY.
  hand.notifyCardPlayPlan();
  EXPECT_EQ(hand.play_state, HAND_PLAY_STATE::PLAY);
}

TEST_F(CommanderState, CostsCountWhatIsDecided) {
  hand.addHand(Card::CARD1, Sphr::NONE, true);
  hand.addHand(Card::CARD2, Sphr::NONE, true);
  hand.setHandCost(2, Card::CARD1, Sphr::NONE, 0, 0);
  hand.setHandCost(4, Card::CARD2, Sphr::NONE, 0, 0);
  decide(Card::CARD1);
  // Of 5, 1 is blocked and CARD1 takes 2, which leaves 2, so 3 more is over. Without the block the
  // rest is 3, and spending exactly the rest is not over.
  hand.cost = {5, 1};
  EXPECT_TRUE(hand.isCostOver(3));
  // The rest is 2: CARD2 is too dear, the three empty slots count.
  EXPECT_EQ(hand.getCountRestCanSelectHand(), 3);
  hand.cost.block_cost = 0;
  EXPECT_FALSE(hand.isCostOver(3));
}

TEST_F(CommanderState, StatesAndUpdatesTouchOnlyWhatTheyName) {
  hand.addHand(Card::CARD1, Sphr::NONE, true);
  auto& entry = hand.getHandSlot(0)->hand;
  entry.state.turns = {1, 1, 1};
  // The first argument is a bit mask of states: 5 has bits 0 and 2 set, so those two get 3 turns
  // and the middle one keeps its 1.
  hand.setHandState(5, 3, Card::CARD1, Sphr::NONE);
  EXPECT_THAT(entry.state.turns, ElementsAre(3, 1, 3));
  EXPECT_TRUE(entry.isState(BATTLE_CARD_STATE::BURST));

  // Set beforehand to show that the update leaves this chain as it was.
  entry.chains[3] = true;
  const std::vector<int64_t> update{23, 1, 1, 1, 0, 1};
  hand.setHandUpdate(update, Card::CARD1, Sphr::NONE);
  EXPECT_TRUE(entry.isArousal());
  EXPECT_THAT(entry.chains, ElementsAre(true, false, true, true));
  EXPECT_FALSE(entry.isBoost());
  EXPECT_TRUE(entry.isChain(Member::USER4));
  EXPECT_FALSE(entry.isChain(Member::ENEMY1));
}

// A decided sphere without a hold is used up once, at turn end, and not again at the user phase.
TEST_F(CommanderState, AHeldCardIsUsedAtTheUserPhaseNotAtTurnEnd) {
  hand.addHand(Card::CARD1, Sphr::NONE, true);
  hand.addHand(Card::NONE, Sphr::SLOT1, true);
  // Starts at 2 so that a second use would show: one use leaves 1, two would leave 0.
  hand.setHandCount(2, Card::NONE, Sphr::SLOT1);
  decide(Card::CARD1);
  hand.setHandSelect(true, Card::NONE, Sphr::SLOT1);
  hand.setHandTarget(Member::USER1, Card::NONE, Sphr::SLOT1, false);
  // The hold is what keeps CARD1 in its slot through the turn end. Nothing marks it as remaining
  // afterwards, so the user phase drops the hold and uses the card.
  field.addHoldSet(Card::CARD1, Sphr::NONE, 0, DRAVEL_TYPE::THIEF, 0, 1, 0, 2);

  commander.notifyTurnEnd();
  EXPECT_EQ(hand.getHandSlot(0)->hand.card_type, Card::CARD1);
  EXPECT_EQ(hand.getHandSlot(5)->hand.count, 1);
  commander.notifyUserPhase();
  EXPECT_TRUE(hand.getHandSlot(0)->hand.isEmpty());
  EXPECT_EQ(hand.getHandSlot(5)->hand.count, 1);
  EXPECT_FALSE(field.isExistHold(Card::CARD1, Sphr::NONE, 0));
}

TEST_F(CommanderState, ACopySharesTheBuddiesButNotTheSlots) {
  hand.addBuddy(BATTLE5_BUDDY_TYPE::BUDDY1);
  EXPECT_FALSE(hand.addBuddy(BATTLE5_BUDDY_TYPE::BUDDY1));
  hand.addHand(Card::CARD2, Sphr::NONE, true);
  const auto copy = hand.clone();
  // Released through the copy and read through the original, which works because both point to the
  // same buddy. The card slots are separate, so using the copy's card leaves the original's in
  // place.
  copy->setBurstSkill(true, BATTLE5_BURST_SKILL_SLOT::SKILL2, BATTLE5_BUDDY_TYPE::BUDDY1);
  EXPECT_TRUE(
      hand.getBurstSkill(BATTLE5_BUDDY_TYPE::BUDDY1, BATTLE5_BURST_SKILL_SLOT::SKILL2)->is_release);
  copy->getHandSlot(0)->hand.use();
  EXPECT_EQ(hand.getHandSlot(0)->hand.card_type, Card::CARD2);

  hand.setBurstSkillSelect(true, BATTLE5_BURST_SKILL_SLOT::SKILL2, BATTLE5_BUDDY_TYPE::BUDDY1);
  EXPECT_EQ(hand.getLastSelectKind(), SELECT_KIND::BURST_SKILL);
  // Only SKILL2 was passed to setBurstSkill. Selecting SKILL1 leaves no last selection at all, not
  // even the earlier one.
  hand.setBurstSkillSelect(true, BATTLE5_BURST_SKILL_SLOT::SKILL1, BATTLE5_BUDDY_TYPE::BUDDY1);
  EXPECT_EQ(hand.getLastSelectKind(), SELECT_KIND::NONE);
}

TEST_F(CommanderState, ABurstSkillTakesAsManyTargetsAsItsHandOrderSays) {
  auto row = makePtr<SkillCsvData>();
  row->target = SKILL_TARGET::HAND_SELECT;
  row->target_hand_order.num = 2;
  HandsData::BurstSkillDecide burst;
  ASSERT_TRUE(burst.initialize(BATTLE5_BURST_SKILL_SLOT::SKILL3, row));
  burst.addTarget(3);
  // The same card twice counts once, so one of the two targets is still open until card 1 is
  // added.
  burst.addTarget(3);
  EXPECT_FALSE(burst.isTargetMax());
  burst.addTarget(1);
  EXPECT_TRUE(burst.isTargetMax());
  // Starts uninitialised, so getBurstSkillExec has to write NONE itself when the skill aims at
  // hand cards rather than a member.
  Member target;
  InputCardData cards;
  BATTLE5_BURST_SKILL_SLOT slot;
  burst.getBurstSkillExec(target, cards, slot);
  EXPECT_THAT(cards.card,
              ElementsAre(Card::CARD3, Card::CARD1, Card::NONE, Card::NONE, Card::NONE));
  EXPECT_EQ(target, Member::NONE);

  burst.initialize(BATTLE5_BURST_SKILL_SLOT::SKILL1, makePtr<SkillCsvData>());
  burst.getBurstSkillExec(target, cards, slot);
  EXPECT_EQ(slot, BATTLE5_BURST_SKILL_SLOT::SKILL1);
  EXPECT_EQ(target, Member::NONE);
  EXPECT_FALSE(burst.initialize(BATTLE5_BURST_SKILL_SLOT::SKILL1, nullptr));
}

// The field.

TEST_F(CommanderState, HoldsCopyTheirCardAndLiveOnlyWhileMarkedRemaining) {
  hand.addHand(Card::CARD3, Sphr::NONE, true);
  hand.setHandCost(4, Card::CARD3, Sphr::NONE, 0, 0);
  hand.setHandPower(120, Card::CARD3, Sphr::NONE);
  hand.getHandSlot(0)->hand.chains = {true, false, true, false};
  // CARD3 is in the hand, so its cost, power and chains are copied from there and the 999 passed
  // here is ignored. The second call names the same hold and is refused, so the turn stays 2
  // rather than 9.
  EXPECT_TRUE(field.addHoldSet(Card::CARD3, Sphr::NONE, 0, DRAVEL_TYPE::SINGER, 0, 1, 999, 2));
  EXPECT_FALSE(field.addHoldSet(Card::CARD3, Sphr::NONE, 0, DRAVEL_TYPE::SINGER, 0, 1, 5, 9));
  const auto held = field.getHold(Card::CARD3, Sphr::NONE, 0);
  EXPECT_EQ(held->cost, 4);
  EXPECT_EQ(held->power, 120);
  EXPECT_EQ(held->getChainNum(), 2);
  EXPECT_EQ(held->turn, 2);

  // This card is not in the hand, so there is nothing to copy: the hold takes the power passed in
  // and a cost of 0.
  EXPECT_TRUE(
      field.addHoldSet(Card::APPEND_CARD_BLESS, Sphr::NONE, 1, DRAVEL_TYPE::SINGER, 0, 1, 300, 1));
  const auto bless = field.getHold(Card::APPEND_CARD_BLESS, Sphr::NONE, 1);
  EXPECT_EQ(bless->power, 300);
  EXPECT_EQ(bless->cost, 0);
  EXPECT_FALSE(bless->isEmpty());
  EXPECT_FALSE(bless->isDelay());

  EXPECT_FALSE(field.addHoldRemaind(Card::CARD1, Sphr::NONE, 0));
  field.notifyTurnEnd();
  // Only CARD3 is marked between turn end and user phase, so it survives and the unmarked bless is
  // dropped. The mark serves one round: without a new one, CARD3 goes at the next user phase.
  EXPECT_TRUE(field.addHoldRemaind(Card::CARD3, Sphr::NONE, 0));
  EXPECT_FALSE(field.addHoldRemaind(Card::CARD3, Sphr::NONE, 0));
  field.notifyUserPhase();
  EXPECT_TRUE(field.isExistHold(Card::CARD3, Sphr::NONE, 0));
  EXPECT_FALSE(field.isExistHold(Card::APPEND_CARD_BLESS, Sphr::NONE, 1));
  field.notifyTurnEnd();
  field.notifyUserPhase();
  EXPECT_FALSE(field.isExistHold(Card::CARD3, Sphr::NONE, 0));
}

TEST_F(CommanderState, TokensJoinTheHandAtTheUserPhaseAndLeaveWhenPlayedOrDiscarded) {
  field.addTokenSet(Card::APPEND_CARD_TOKEN1, Sphr::NONE, 7, 50, 1, 10);
  field.addTokenSet(Card::APPEND_CARD_TOKEN1, Sphr::NONE, 8, 50, 1, 10);
  // Both tokens have the same card type; the lookup returns the one set first.
  EXPECT_EQ(field.getToken(Card::APPEND_CARD_TOKEN1, Sphr::NONE)->token_id, 7);
  field.addHoldSet(Card::CARD1, Sphr::NONE, 0, DRAVEL_TYPE::SINGER, 0, 1, 0, 1);
  // Clearing the holds must leave the tokens alone.
  field.clearHold();
  EXPECT_THAT(field.tokens, SizeIs(2));
  commander.notifyUserPhase();
  EXPECT_EQ(hand.getHandSlot(0)->hand.card_type, Card::APPEND_CARD_TOKEN1);
  EXPECT_FALSE(hand.getHandSlot(0)->hand.is_draw_turn);
  EXPECT_THAT(field.stock_tokens, IsEmpty());
  // Playing the card takes away one of the two tokens of this type, and removing it from the hand
  // takes the other; neither call clears both at once.
  commander.execSkill(Card::APPEND_CARD_TOKEN1, Sphr::NONE, 0);
  EXPECT_THAT(field.tokens, SizeIs(1));
  hand.removeHand(Card::APPEND_CARD_TOKEN1);
  EXPECT_THAT(field.tokens, IsEmpty());
}

TEST_F(CommanderState, HelpCardsKeepTheirTargetWhenCleared) {
  HelpCardBattleData help;
  help.data.card.cardid = 4;
  help.target_type = BATTLE5_HELP_CARD_TARGET_TYPE::ENEMY2;
  EXPECT_TRUE(help.isValid());
  // Only the card is reset. The target left behind does not make the entry valid by itself.
  help.initialize();
  EXPECT_FALSE(help.isValid());
  EXPECT_EQ(help.target_type, BATTLE5_HELP_CARD_TARGET_TYPE::ENEMY2);
}

// The deck.

TEST_F(CommanderState, DeckEntriesAreClampedAndFilledOnlyFromKnownCards) {
  // A type outside the deck is clamped to the nearest end, entry 0 or entry 19, so the caller
  // still gets an entry.
  EXPECT_EQ(deck.getCardBattleData(Card::NONE), deck.cardbattle_datas[0]);
  EXPECT_EQ(deck.getCardBattleData(Card::APPEND_CARD_TOKEN1), deck.cardbattle_datas[19]);
  EXPECT_FALSE(deck.isValid());

  loadSkills(line({{1, "1"}}) + line({{1, "2"}}) + line({{1, "3"}}) + line({{1, "4"}}), "");
  load<CardDataContainer>({{"card.csv", "10\n11\n"}});
  BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE);
  auto& cards = CardDataContainer::Instance()->datacontainer();
  cards.at(10)->skill_id = {
      .normal_skillid = 1, .dravel_skillid = 2, .support_skillids = {3, 3, 3, 3}, .summon_id = 6};
  // No skill row 9 is loaded, so this card's type skill cannot be found and the lookup below falls
  // back to normal skill 1.
  cards.at(11)->skill_id = {.normal_skillid = 1, .dravel_skillid = 9, .summon_id = 6};
  const auto owned = [](int32_t id) {
    auto info = makePtr<proto::CardInfo>();
    info->cardid = id;
    info->lv = 1;
    return info;
  };
  for (int i = 0; i < 10; ++i) deck.setCardBattleData(i, owned(10));
  EXPECT_TRUE(deck.isValid());
  deck.setCardBattleData(2, owned(11));
  // Neither an id without a card row nor a null record replaces an entry: index 3, which is CARD4,
  // keeps card 10.
  deck.setCardBattleData(3, owned(999));
  deck.setCardBattleData(3, nullptr);
  deck.setCardBattleData(10, owned(10));
  EXPECT_EQ(deck.getCardBattleData(Card::CARD4)->data.cardid, 10);
  // Cards 10 and 11 share summon id 6, so several entries match and the first is returned.
  EXPECT_EQ(deck.getCardBattleDataFromSummonsID(6), deck.cardbattle_datas[0]);

  // Turns a missing row into -1, so a failed lookup shows as a wrong number instead of a null
  // dereference.
  const auto idOf = [](const Ptr<const SkillCsvData>& row) { return row ? row->id : -1; };
  const DRAVEL_TYPE bonus_type = cards.at(10)->GetDravelType();
  EXPECT_EQ(idOf(deck.getCardSkillCsvData(Card::CARD1, bonus_type)), 2);
  EXPECT_EQ(idOf(deck.getCardSkillCsvData(Card::CARD3, cards.at(11)->GetDravelType())), 1);
  EXPECT_EQ(idOf(deck.getCardSkillCsvData(Card::SUPPORT_CARD1, bonus_type)), 3);
  EXPECT_EQ(deck.getCardSkillCsvData(Card::SUPPORT_CARD2, bonus_type), nullptr);

  deck.sphrset_data.slot[1].sphrid = 0;
  EXPECT_EQ(deck.getSphrSkillCsvData(Sphr::SLOT2), nullptr);
  EXPECT_EQ(deck.getBurstSkillCsvData(BATTLE5_BUDDY_TYPE::BUDDY1, BATTLE5_BURST_SKILL_SLOT::NONE),
            nullptr);

  commander.clear();
  // Read through the reference bound at construction, so clear has to empty the deck in place and
  // not replace the object.
  EXPECT_FALSE(deck.isValid());
  EXPECT_EQ(commander.user_data.userid, -1);
}

}  // namespace
