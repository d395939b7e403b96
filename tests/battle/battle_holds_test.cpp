#include "sandbox/rules/arbiter.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

// A commander of two one-cost cards, each striking for 30, against a foe of 5000 hit points that
// strikes softly. The first card waits a turn on the field; the second is of `second_kind`.
rules::Arbiter holdBattle(SKILL_KIND second_kind = SKILL_KIND::ATTACK, int64_t foe_hp = 5000) {
  rules::Arbiter arbiter(BATTLE5_MODE::STORY);
  UserSetData user{.seed = 5};
  user.user.hp = user.user.hp_max = 1000;
  user.user.atkp = 200;
  arbiter.setUser(Member::USER1, user);
  CardData held{.cardid = 11};
  held.normal_skill.skill_base.cost = 1;
  held.normal_skill.skill_base.skillid = 101;
  held.normal_skill.skill_base.hold.turn = 1;
  held.normal_skill.lv = 3;
  arbiter.setCard(Member::USER1, Card::CARD1, held);
  CardData plain{.cardid = 12};
  plain.normal_skill.skill_base.cost = 1;
  plain.normal_skill.skill_base.skillid = 102;
  plain.normal_skill.skill_base.kind = second_kind;
  arbiter.setCard(Member::USER1, Card::CARD2, plain);
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = foe_hp;
  foe.atkp = 1;
  arbiter.setEnemy(Member::ENEMY1, foe);
  arbiter.start();
  return arbiter;
}

std::vector<std::string> linesOf(const std::string& text, std::string_view prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

// Plays the cards of the hand that are asked for, in that order, at the foe.
std::string playTurn(rules::Arbiter& arbiter, std::string* turn, std::string* deal,
                     std::initializer_list<Card> cards) {
  const std::string turned = arbiter.turnPhase();
  const std::string dealt = arbiter.userPhase();
  if (turn) *turn = turned;
  if (deal) *deal = dealt;
  CardPlayData play;
  int32_t i = 0;
  for (const Card card : cards) {
    play.card_type[i] = card;
    play.target[i++] = Member::ENEMY1;
  }
  arbiter.userCardPlay(Member::USER1, play);
  const std::string attack = arbiter.userAttack();
  arbiter.enemyPhase();
  return attack;
}

TEST(BattleHolds, AHeldCardWaitsItsTurnStrikesAtTheAttacksEndAndLeavesAToken) {
  rules::Arbiter arbiter = holdBattle();
  // Played, the card goes on the field with its turns and power; its skill does not run yet, and
  // the commander's cards go into the hold once shown.
  const std::string first = playTurn(arbiter, nullptr, nullptr, {Card::CARD1, Card::CARD2});
  EXPECT_THAT(linesOf(first, "310,"), ElementsAre("310,1,0,1,0,101,0,1,3,30"));
  EXPECT_THAT(linesOf(first, "311,"), ElementsAre("311,1,1,0,1,0"));
  EXPECT_THAT(linesOf(first, "51,"), ElementsAre(StartsWith("51,1,2,102,")));
  EXPECT_THAT(first, EndsWith("313,1\n"));

  // The next turn it remains with no turns left, strikes when the attack ends, and is gone.
  std::string turn;
  const std::string second = playTurn(arbiter, &turn, nullptr, {Card::CARD2});
  EXPECT_THAT(linesOf(turn, "311,"), ElementsAre("311,1,1,0,0,0"));
  EXPECT_THAT(linesOf(turn, "314,"), ElementsAre("314,1,1,30,0,0"));
  EXPECT_THAT(second, HasSubstr("58,1,1,0,101,1,3,0,0,0,0,0\n60,5,0,"));
  EXPECT_THAT(linesOf(second, "51,"), ElementsAre(StartsWith("51,1,2,")));
  EXPECT_THAT(linesOf(second, "313,"), IsEmpty());

  // Its skill comes back as a token, which joins the hand and strikes at once when played, once.
  std::string deal;
  const std::string third = playTurn(arbiter, &turn, &deal, {Card::APPEND_CARD_TOKEN1});
  EXPECT_THAT(linesOf(turn, "327,"), ElementsAre("327,1,0,23,0,101,0,3,30,29000001"));
  EXPECT_THAT(linesOf(deal, "27,1,23,"), ElementsAre(StartsWith("27,1,23,1,")));
  EXPECT_THAT(linesOf(deal, "20,1,23"), IsEmpty());
  EXPECT_THAT(linesOf(third, "51,"), ElementsAre(StartsWith("51,1,23,101,")));
  EXPECT_THAT(linesOf(third, "310,"), IsEmpty());
  std::string later;
  playTurn(arbiter, &turn, &later, {});
  EXPECT_THAT(linesOf(later, "27,1,23,"), IsEmpty());
  EXPECT_THAT(linesOf(turn, "327,"), IsEmpty());
}

TEST(BattleHolds, AFullFieldPlaysTheCardAtOnce) {
  rules::Arbiter arbiter(BATTLE5_MODE::STORY);
  UserSetData user{.seed = 5};
  user.user.hp = user.user.hp_max = 1000;
  user.user.atkp = 200;
  user.user.hold_max = 1;
  arbiter.setUser(Member::USER1, user);
  for (const Card slot : {Card::CARD1, Card::CARD2}) {
    CardData held{.cardid = 11};
    held.normal_skill.skill_base.cost = 1;
    held.normal_skill.skill_base.hold.turn = 2;
    arbiter.setCard(Member::USER1, slot, held);
  }
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = 5000;
  arbiter.setEnemy(Member::ENEMY1, foe);
  EXPECT_THAT(linesOf(arbiter.start(), "312,"), ElementsAre("312,1,1"));
  const std::string attack = playTurn(arbiter, nullptr, nullptr, {Card::CARD1, Card::CARD2});
  EXPECT_THAT(linesOf(attack, "310,"), ElementsAre(StartsWith("310,1,0,1,")));
  EXPECT_THAT(linesOf(attack, "51,"), ElementsAre(StartsWith("51,1,2,")));
}

TEST(BattleHolds, AHindranceCardCursesItsFoeWhichTheCurseStrikesAtTheNextAttacksEnd) {
  rules::Arbiter arbiter = holdBattle(SKILL_KIND::JAMMING);
  const std::string first = playTurn(arbiter, nullptr, nullptr, {Card::CARD2});
  EXPECT_THAT(linesOf(first, "310,"), ElementsAre("310,5,0,21,0,102,0,1,0,30"));
  EXPECT_THAT(linesOf(first, "58,"), IsEmpty());
  // A second curse takes the next index; the first strikes its foe and is lost.
  const std::string second = playTurn(arbiter, nullptr, nullptr, {Card::CARD2});
  EXPECT_THAT(linesOf(second, "310,"), ElementsAre("310,5,0,21,0,102,1,1,0,30"));
  EXPECT_THAT(
      second,
      HasSubstr("58,1,21,0,102,5,0,0,0,0,0,0\n60,5,0,30,4970,0,0,100,0,0,1\n316,5,21,0,0\n"));
  EXPECT_THAT(linesOf(second, "316,"), SizeIs(1));
}

TEST(BattleHolds, AFoeThatBreaksReleasesItsCurses) {
  rules::Arbiter arbiter = holdBattle(SKILL_KIND::JAMMING, 30);
  playTurn(arbiter, nullptr, nullptr, {Card::CARD1});
  // The curse laid this turn is not spent when the held card strikes the foe down: it goes with it.
  const std::string broken = playTurn(arbiter, nullptr, nullptr, {Card::CARD2});
  EXPECT_THAT(broken, HasSubstr("310,5,0,21,0,102,0,1,0,30\n"));
  EXPECT_THAT(broken, HasSubstr("58,1,1,0,101,1,3,0,0,0,0,0\n60,5,0,30,0,0,0,100,0,0,1\n"
                                "317,5,0,21,0\n316,5,21,0,0\n81,5,"));
  EXPECT_THAT(linesOf(broken, "58,1,21,"), IsEmpty());
  EXPECT_THAT(broken, EndsWith("2,1\n"));
}

}  // namespace
