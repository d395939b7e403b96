#include "sandbox/rules/arbiter.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

// A commander of three one-cost cards against a foe of 50 hit points that drops 10 gold.
rules::Arbiter battleOf(int32_t seed, int32_t commander_hp = 100) {
  rules::Arbiter arbiter(BATTLE5_MODE::STORY);
  UserSetData user{.seed = seed};
  user.user.hp = user.user.hp_max = commander_hp;
  user.user.atkp = 200;
  user.user.mndp = 40;
  arbiter.setUser(Member::USER1, user);
  for (int32_t i = 1; i <= 3; ++i) {
    CardData card{.cardid = 10 + i};
    card.normal_skill.skill_base.cost = 1;
    card.normal_skill.skill_base.skillid = 100 + i;
    arbiter.setCard(Member::USER1, static_cast<Card>(i), card);
  }
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = 50;
  foe.atkp = 30;
  foe.def = 20;
  foe.drop_num = 1;
  foe.drop[0] = {REWARD_TYPE::GOLD, 10, 0};
  arbiter.setEnemy(Member::ENEMY1, foe);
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

TEST(BattlePlay, AFoeFallsToThePlayedCardsAndDropsWhatItHolds) {
  rules::Arbiter arbiter = battleOf(5);
  EXPECT_EQ(arbiter.start(), "5,1,100,200,0,40,0,0,200,0,40\n3,1,100,100,0\n3,5,50,50,0\n");
  EXPECT_EQ(arbiter.turnPhase(), "1,1,0\n12,1,3\n");
  const std::string dealt = arbiter.userPhase();
  EXPECT_THAT(linesOf(dealt, "20,1,"), SizeIs(3));
  EXPECT_THAT(linesOf(dealt, "27,1,"), Each(EndsWith(",1,0,0")));
  // The foe shows that it will strike with its attack.
  EXPECT_THAT(linesOf(dealt, "86,"), ElementsAre("86,5,1"));
  // The foe's turn first: three times 30, less a tenth of the commander's mind.
  EXPECT_EQ(arbiter.enemyPhase(), "1,1,1\n50,5,0,1,1,0,0,0\n60,1,0,86,14,0,0,100,0,0,5\n");

  EXPECT_THAT(linesOf(arbiter.cpuCardPlay(Member::USER1), "22,1,"), SizeIs(3));
  // Each card strikes for 15 percent of 200, less half of the defence of 20.
  const std::string attack = arbiter.userAttack();
  EXPECT_THAT(linesOf(attack, "60,5,0,20,"),
              ElementsAre("60,5,0,20,30,0,0,100,0,0,1", "60,5,0,20,10,0,0,100,0,0,1",
                          "60,5,0,20,0,0,0,100,0,0,1"));
  EXPECT_THAT(linesOf(attack, "51,1,"), SizeIs(3));
  EXPECT_THAT(attack, EndsWith("81,5,0,0,0,1\n84,5,0,4,10,0\n2,1\n"));
  EXPECT_TRUE(arbiter.isOver());
  EXPECT_EQ(arbiter.turnPhase(), "");
  EXPECT_THAT(arbiter.inputs(), StartsWith("start\nturn_phase\nuser_phase\n"));
}

// Each hindrance card takes a tenth off the attack of the foe it aims at, down to the most of three
// tenths; the name plate hears of every step, and the foe's blows are weaker for it.
TEST(BattlePlay, HindranceCardsLowerTheFoesAttackToAFloor) {
  rules::Arbiter arbiter(BATTLE5_MODE::STORY);
  UserSetData user{.seed = 5};
  user.user.hp = user.user.hp_max = 100;
  user.user.mndp = 40;
  arbiter.setUser(Member::USER1, user);
  for (int32_t i = 1; i <= 4; ++i) {
    CardData card{.cardid = 10 + i};
    card.normal_skill.skill_base.cost = 1;
    card.normal_skill.skill_base.kind = SKILL_KIND::JAMMING;
    arbiter.setCard(Member::USER1, static_cast<Card>(i), card);
  }
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = 50;
  foe.atkp = 30;
  arbiter.setEnemy(Member::ENEMY1, foe);
  arbiter.start();
  arbiter.turnPhase();
  arbiter.userPhase();
  arbiter.cpuCardPlay(Member::USER1);
  const std::string attack = arbiter.userAttack();
  EXPECT_THAT(linesOf(attack, "507,"),
              ElementsAre("507,5,-10,0,0,0", "507,5,-20,0,0,0", "507,5,-30,1,0,0"));
  EXPECT_THAT(linesOf(attack, "62,5,"), SizeIs(3));
  // Three times 30 less a tenth of the mind is 86, and seven tenths of it strike.
  EXPECT_THAT(linesOf(arbiter.enemyPhase(), "60,1,"), ElementsAre(StartsWith("60,1,0,60,40,")));
}

TEST(BattlePlay, TheSeedDecidesTheDrawsAndTheLastCommanderOutLoses) {
  const auto deal = [](int32_t seed) {
    rules::Arbiter arbiter = battleOf(seed);
    arbiter.start();
    arbiter.turnPhase();
    return arbiter.userPhase();
  };
  EXPECT_EQ(deal(5), deal(5));
  std::set<std::string> orders;
  for (int32_t seed = 1; seed <= 8; ++seed) orders.insert(deal(seed));
  EXPECT_GT(orders.size(), 1u);

  rules::Arbiter arbiter = battleOf(5);
  arbiter.start();
  EXPECT_EQ(arbiter.continueBattle(Member::USER1), "11,1\n3,1,100,100,0\n");
  EXPECT_EQ(arbiter.gameOver(Member::USER1), "82,1\n2,2\n");
  EXPECT_EQ(arbiter.gameOver(Member::USER2), "");
}

// The hand keeps its places as the player's does: a card drawn takes the first place that a played
// one left, and the battle as it stands deals each card in its place, whatever order the cards
// came in.
TEST(BattlePlay, TheStandingDealsTheHandInThePlacesThatThePlayerSees) {
  rules::Arbiter arbiter = battleOf(5, 1000);
  for (int32_t i = 4; i <= 7; ++i) {
    CardData card{.cardid = 10 + i};
    card.normal_skill.skill_base.cost = 1;
    card.normal_skill.skill_base.skillid = 100 + i;
    arbiter.setCard(Member::USER1, static_cast<Card>(i), card);
  }
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = 1'000'000;
  foe.atkp = 1;
  arbiter.setEnemy(Member::ENEMY1, foe);
  const auto dealt = [](const std::string& text) {
    std::vector<std::string> cards;
    for (const std::string& line : linesOf(text, "20,1,")) cards.push_back(line.substr(5));
    return cards;
  };
  const auto places = [](const std::string& text) {
    const std::vector<std::string> lines = linesOf(text, "102,1,");
    EXPECT_THAT(lines, SizeIs(1));
    std::vector<std::string> cards;
    std::istringstream in(lines.empty() ? "" : lines[0].substr(6));
    for (std::string card, power; std::getline(in, card, ',') && std::getline(in, power, ',');) {
      cards.push_back(card);
    }
    return cards;
  };
  arbiter.start();
  arbiter.turnPhase();
  std::vector<std::string> hand = dealt(arbiter.userPhase());
  ASSERT_THAT(hand, SizeIs(5));
  EXPECT_EQ(places(arbiter.continueData()), hand);
  // A later place first, then an earlier one: the second card drawn goes before the first.
  for (const size_t place : {3u, 1u}) {
    CardPlayData play;
    play.card_type[0] = static_cast<Card>(std::stoi(hand[place]));
    play.target[0] = Member::ENEMY1;
    arbiter.userCardPlay(Member::USER1, play);
    arbiter.userAttack();
    arbiter.enemyPhase();
    arbiter.turnPhase();
    const std::vector<std::string> drawn = dealt(arbiter.userPhase());
    ASSERT_THAT(drawn, SizeIs(1));
    hand[place] = drawn[0];
    EXPECT_EQ(places(arbiter.continueData()), hand) << "after the play at " << place;
  }
}

// Three commanders of one hit point each fall to three foes in one enemy phase.
TEST(BattlePlay, AContinueBringsBackTheWholePartyOnlyWhenItIsDown) {
  rules::Arbiter arbiter = battleOf(5, 1);
  for (const Member user : {Member::USER2, Member::USER3}) {
    UserSetData data{.seed = 5};
    data.user.hp = data.user.hp_max = 1;
    arbiter.setUser(user, data);
  }
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = 5000;
  foe.atkp = 300;
  for (const Member enemy : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
    arbiter.setEnemy(enemy, foe);
  }
  arbiter.setContinue(true);
  arbiter.start();
  arbiter.turnPhase();
  arbiter.userPhase();
  const std::string struck = arbiter.enemyPhase();
  ASSERT_EQ(std::ranges::count(linesOf(struck, "10"), std::string("10")), 3) << struck;
  // The whole party is down, one of it given up already: a continue brings back every commander.
  arbiter.gameOver(Member::USER2);
  EXPECT_EQ(arbiter.continueBattle(Member::USER1),
            "11,1\n3,1,1,1,0\n11,2\n3,2,1,1,0\n11,3\n3,3,1,1,0\n");

  // While a partner that no foe can fell stands, it brings back only the one it is bought for.
  rules::Arbiter standing = battleOf(5, 1);
  UserSetData partner{.seed = 5};
  partner.user.hp = partner.user.hp_max = 1'000'000;
  standing.setUser(Member::USER2, partner);
  standing.setEnemy(Member::ENEMY1, foe);
  standing.setContinue(true);
  standing.start();
  bool fell = false;
  for (int32_t turn = 0; turn < 20 && !fell; ++turn) {
    standing.turnPhase();
    standing.userPhase();
    fell = std::ranges::count(linesOf(standing.enemyPhase(), "10"), std::string("10")) > 0;
  }
  ASSERT_TRUE(fell);
  EXPECT_EQ(standing.continueBattle(Member::USER1), "11,1\n3,1,1,1,0\n");
}

TEST(BattlePlay, AWonWaveIsFollowedByTheNextOnesFoes) {
  rules::Arbiter arbiter = battleOf(5);
  arbiter.start();
  arbiter.turnPhase();
  arbiter.userPhase();
  arbiter.cpuCardPlay(Member::USER1);
  ASSERT_THAT(arbiter.userAttack(), EndsWith("2,1\n"));
  ASSERT_TRUE(arbiter.isOver());

  arbiter.clearEnemies();
  EnemyData second{.enemyid = 102};
  second.hp = second.hp_max = 80;
  arbiter.setEnemy(Member::ENEMY1, second);
  // The commander fights on as it stands; only hit points are told again.
  EXPECT_EQ(arbiter.start(), "3,1,100,100,0\n3,5,80,80,0\n");
  EXPECT_FALSE(arbiter.isOver());
  EXPECT_THAT(arbiter.turnPhase(), StartsWith("1,2,0\n"));
}

// The first foe, of 1000 hit points, has a trance gauge of two blows; a part of 15 hangs on it.
rules::Arbiter tranceBattle() {
  rules::Arbiter arbiter = battleOf(5, 1000);
  EnemyData foe{.enemyid = 113};
  foe.hp = foe.hp_max = 1000;
  foe.atkp = 30;
  foe.def = 20;
  foe.trance_gauge_limit = 2;
  arbiter.setEnemy(Member::ENEMY1, foe);
  EnemyData part{.enemyid = 114};
  part.hp = part.hp_max = 15;
  part.def = 20;
  part.parent_idx = 1;
  part.drop_num = 1;
  part.drop[0] = {REWARD_TYPE::GOLD, 5, 0};
  arbiter.setEnemy(Member::ENEMY2, part);
  return arbiter;
}

std::string play(rules::Arbiter& arbiter, std::initializer_list<Member> targets) {
  arbiter.turnPhase();
  arbiter.userPhase();
  CardPlayData cards;
  int32_t i = 0;
  for (const Member target : targets) {
    cards.card_type[i] = static_cast<Card>(i + 1);
    cards.target[i++] = target;
  }
  arbiter.userCardPlay(Member::USER1, cards);
  return arbiter.userAttack();
}

TEST(BattlePlay, AFoeGoesIntoTranceByTheBlowsItTakesStrikesTwiceAsHardAndOverheats) {
  rules::Arbiter arbiter = tranceBattle();
  EXPECT_THAT(arbiter.start(), EndsWith("500,5,1,0,2,0\n"));
  // The part breaks off with its drop; the foe's gauge fills by a blow and then is full.
  const std::string first = play(arbiter, {Member::ENEMY2, Member::ENEMY1, Member::ENEMY1});
  EXPECT_THAT(first, HasSubstr("60,6,0,20,0,0,0,100,0,0,1\n80,6,0,0,0,1\n83,6,0,4,5,0\n"));
  EXPECT_THAT(linesOf(first, "88,"), ElementsAre("88,5,1", "88,5,2"));
  EXPECT_THAT(first, EndsWith("88,5,2\n501,5\n87,5,2,2,0\n"));
  EXPECT_THAT(linesOf(first, "81,"), IsEmpty());
  // In trance it strikes for twice (90 less 4), and then overheats for two turns.
  const std::string strike = arbiter.enemyPhase();
  EXPECT_THAT(strike, HasSubstr("60,1,0,172,828,"));
  EXPECT_THAT(strike, EndsWith("87,5,3,2,2\n"));
  EXPECT_THAT(linesOf(strike, "50,6,"), IsEmpty());
  // The first blow on the overheated foe adds a turn; no blow fills the gauge meanwhile.
  const std::string second = play(arbiter, {Member::ENEMY1, Member::ENEMY1});
  EXPECT_THAT(linesOf(second, "203,"), ElementsAre("203,5,0"));
  EXPECT_THAT(linesOf(second, "88,"), IsEmpty());
  EXPECT_EQ(arbiter.enemyPhase().find("172"), std::string::npos);
  EXPECT_THAT(arbiter.turnPhase(), HasSubstr("89,5,1\n"));
  arbiter.userPhase();
  arbiter.enemyPhase();
  // The overheat's end comes under the head of its group.
  EXPECT_THAT(arbiter.turnPhase(), HasSubstr("501,5\n87,5,1,2,0\n"));
}

TEST(BattlePlay, AnEnemyThatBreaksTakesItsPartsWithIt) {
  rules::Arbiter arbiter = battleOf(5);
  EnemyData part{.enemyid = 114};
  part.hp = part.hp_max = 500;
  part.parent_idx = 1;
  arbiter.setEnemy(Member::ENEMY2, part);
  arbiter.start();
  const std::string attack = play(arbiter, {Member::ENEMY1, Member::ENEMY1, Member::ENEMY1});
  EXPECT_THAT(attack, EndsWith("81,5,0,0,0,1\n84,5,0,4,10,0\n80,6,0,0,0,1\n2,1\n"));
  EXPECT_TRUE(arbiter.isOver());
}

TEST(BattlePlay, PastTheTurnLimitTheFoesWinExceptBetweenPlayers) {
  for (const auto& [mode, end] :
       {std::pair{BATTLE5_MODE::STORY, "2,2\n"}, std::pair{BATTLE5_MODE::EXPLORE, "2,2\n"},
        std::pair{BATTLE5_MODE::PVP, "2,3\n"}}) {
    rules::Arbiter arbiter(mode);
    arbiter.setUser(Member::USER1, UserSetData{});
    EnemyData foe{.enemyid = 101};
    foe.hp = foe.hp_max = 50;
    arbiter.setEnemy(Member::ENEMY1, foe);
    arbiter.setLimitTurn(1);
    arbiter.start();
    arbiter.turnPhase();
    EXPECT_EQ(arbiter.turnPhase(), std::string("1,2,0\n") + end) << enumName(mode);
  }
}

}  // namespace

namespace {

// A foe that acts twice a turn, whose trance gauge fills with one blow.
rules::Arbiter bossBattle(ATTR attr) {
  rules::Arbiter arbiter = battleOf(5, 5000);
  EnemyData boss{.enemyid = 110};
  boss.hp = boss.hp_max = 5000;
  boss.atkp = 30;
  boss.def = 20;
  boss.attr = attr;
  boss.turn_action_num = 2;
  boss.trance_gauge_limit = 1;
  arbiter.setEnemy(Member::ENEMY1, boss);
  return arbiter;
}

// It strikes first in the battle; every third turn it gathers its strength instead, and then
// strikes twice as hard.
TEST(BattlePlay, AFoeThatActsTwiceStrikesFirstAndGathersItsStrengthEveryThirdTurn) {
  rules::Arbiter arbiter = bossBattle(ATTR::FIRE);
  arbiter.start();
  const std::string first = arbiter.turnPhase();
  EXPECT_THAT(first, HasSubstr("\n85\n50,5,0,1,1,0,0,0\n60,1,0,86,"));
  // A foe of the usual kind does not.
  rules::Arbiter plain = battleOf(5);
  plain.start();
  EXPECT_THAT(linesOf(plain.turnPhase(), "85"), IsEmpty());
  for (int32_t turn = 1; turn <= 3; ++turn) {
    if (turn > 1) arbiter.turnPhase();
    arbiter.userPhase();
    arbiter.userCardPlay(Member::USER1, {});
    arbiter.userAttack();
    const std::string foes = arbiter.enemyPhase();
    if (turn < 3) {
      EXPECT_THAT(linesOf(foes, "74,"), IsEmpty()) << turn;
    } else {
      EXPECT_THAT(linesOf(foes, "74,"), ElementsAre("74,5,0,0"));
      EXPECT_THAT(linesOf(foes, "60,"), IsEmpty());
    }
  }
  arbiter.turnPhase();
  arbiter.userPhase();
  arbiter.userCardPlay(Member::USER1, {});
  arbiter.userAttack();
  // Three times 30 less 4, twice over.
  EXPECT_THAT(linesOf(arbiter.enemyPhase(), "60,1,"), ElementsAre(StartsWith("60,1,0,172,")));
}

// In trance its blow stuns the commander for its next turn, or a dark foe's charms it and its hand
// is thrown away; the costliest card of the hand is sealed for that turn.
TEST(BattlePlay, AFoeInTranceStunsOrCharmsItsTargetAndSealsItsBestCard) {
  for (const ATTR attr : {ATTR::FIRE, ATTR::DARK}) {
    rules::Arbiter arbiter = bossBattle(attr);
    arbiter.start();
    arbiter.turnPhase();  // its first blow
    arbiter.userPhase();
    CardPlayData one;
    one.card_type[0] = Card::CARD1;
    one.target[0] = Member::ENEMY1;
    arbiter.userCardPlay(Member::USER1, one);
    ASSERT_THAT(arbiter.userAttack(), HasSubstr("501,5\n"));  // into trance
    const std::string blow = arbiter.enemyPhase();
    ASSERT_THAT(linesOf(blow, "29,1,"), SizeIs(1)) << toInt(attr);
    const std::string sealed = linesOf(blow, "29,1,").front();
    EXPECT_THAT(sealed, EndsWith(",1,1"));
    const std::string turn = arbiter.turnPhase();
    const std::string dealt = arbiter.userPhase();
    if (attr == ATTR::DARK) {
      EXPECT_THAT(linesOf(dealt, "30,1"), SizeIs(1));
      EXPECT_THAT(linesOf(dealt, "323,1,"), SizeIs(1));
    } else {
      EXPECT_THAT(linesOf(dealt, "31,1"), SizeIs(1));
      EXPECT_THAT(linesOf(dealt, "323,"), IsEmpty());
    }
    EXPECT_THAT(linesOf(dealt, "326,1"), SizeIs(1));
    // It plays nothing this turn.
    CardPlayData all;
    for (int32_t i = 0; i < 3; ++i) all.card_type[i] = static_cast<Card>(i + 1);
    EXPECT_EQ(arbiter.userCardPlay(Member::USER1, all), "28,1\n");
    // The turn after, its seal is lifted.
    arbiter.userAttack();
    arbiter.enemyPhase();
    const std::string lifted = arbiter.turnPhase();
    EXPECT_THAT(linesOf(lifted, "29,1,"), ElementsAre(EndsWith(",0,0")));
  }
}

}  // namespace

namespace {

// A team-mate's plan is what the computer will play of its hand: the same cards at the same foe,
// told at the user phase. The party's own commander chooses for itself and has none.
TEST(BattlePlay, ATeamMatesPlanIsWhatTheComputerThenPlays) {
  rules::Arbiter arbiter = battleOf(5, 1000);
  UserSetData mate{.seed = 5};
  mate.user.hp = mate.user.hp_max = 1000;
  mate.user.atkp = 100;
  arbiter.setUser(Member::USER2, mate);
  for (int32_t i = 1; i <= 3; ++i) {
    CardData card{.cardid = 20 + i};
    card.normal_skill.skill_base.cost = 1;
    arbiter.setCard(Member::USER2, static_cast<Card>(i), card);
  }
  arbiter.start();
  arbiter.turnPhase();
  const std::string dealt = arbiter.userPhase();
  EXPECT_THAT(linesOf(dealt, "303,1,"), IsEmpty());
  // The member, the card and the target of each line.
  const auto plays = [](const std::vector<std::string>& lines) {
    std::vector<std::string> heads;
    for (const std::string& line : lines) {
      std::vector<std::string> fields;
      std::istringstream in(line);
      for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
      heads.push_back(fmt::format("{},{},{}", fields.at(1), fields.at(2), fields.at(3)));
    }
    return heads;
  };
  const std::vector<std::string> planned = plays(linesOf(dealt, "303,2,"));
  EXPECT_THAT(planned, SizeIs(3));
  EXPECT_EQ(planned, plays(linesOf(arbiter.cpuCardPlay(Member::USER2), "22,2,")));
}

// A chalice whose skill has hold turns stands on the field when it is poured: a turn later its
// power is told again, and at the end of the next user attack it strikes and leaves the field.
TEST(BattlePlay, AHeldChaliceWaitsOnTheFieldAndStrikesAfterItsTurns) {
  rules::Arbiter arbiter = battleOf(5, 1000);
  SphrSetData spheres;
  SphrData& cup = spheres.slot[1];
  cup.sphrid = 40013001;
  cup.count = 1;
  cup.type = SPHR_TYPE::CHALICE;
  cup.skill.skill_base.skillid = 777;
  cup.skill.skill_base.hold.turn = 1;
  arbiter.setSpheres(Member::USER1, spheres);
  arbiter.start();
  arbiter.turnPhase();
  arbiter.userPhase();
  const std::string attack = arbiter.userAttack();
  EXPECT_THAT(linesOf(attack, "319,1,"), ElementsAre("319,1,2"));
  EXPECT_EQ(arbiter.chaliceSphrReserve(Member::USER1, BATTLE5_SPHR_SLOT::SLOT2), "318,1,2\n");
  const std::string poured = arbiter.chaliceSphrExec();
  // Held, not struck: four times the attack of 200, kept for a turn.
  EXPECT_THAT(linesOf(poured, "310,1,"), ElementsAre("310,1,0,0,2,777,0,1,1,800"));
  EXPECT_THAT(linesOf(poured, "311,1,"), ElementsAre("311,1,0,2,1,0"));
  EXPECT_THAT(linesOf(poured, "313,"), ElementsAre("313,1"));
  EXPECT_THAT(linesOf(poured, "56,"), IsEmpty());
  EXPECT_THAT(linesOf(poured, "60,"), IsEmpty());
  // Used once, as a poured chalice is.
  EXPECT_THAT(linesOf(poured, "301,1,2,"), ElementsAre("301,1,2,0"));

  arbiter.enemyPhase();
  const std::string next = arbiter.turnPhase();
  EXPECT_THAT(linesOf(next, "311,1,"), ElementsAre("311,1,0,2,0,0"));
  EXPECT_THAT(linesOf(next, "315,1,"), ElementsAre("315,1,2,800"));
  arbiter.userPhase();
  const std::string strike = arbiter.userAttack();
  EXPECT_THAT(linesOf(strike, "56,1,2,777,5,"), SizeIs(1));
  EXPECT_THAT(linesOf(strike, "60,5,"), SizeIs(1));
  EXPECT_THAT(linesOf(strike, "316,1,"), ElementsAre("316,1,0,2,0"));
  // Struck and gone: nothing of it remains a turn later.
  arbiter.enemyPhase();
  EXPECT_THAT(linesOf(arbiter.turnPhase(), "315,"), IsEmpty());
}

}  // namespace

namespace {

// A support or a defence card tells the strength of its first role at its level, which its text
// names; one without roles tells the attack that it raises.
TEST(BattlePlay, AHelpingCardTellsTheStrengthThatItsTextNames) {
  struct Case {
    SKILL_KIND kind;
    SKILL_ROLE role;
    int32_t value, growth, lv;
    int32_t power;
  };
  const Case cases[] = {
      {SKILL_KIND::SUPPORT, SKILL_ROLE::BURST_GAUGE_QUICK_UP, 10, 3, 1, 10},
      {SKILL_KIND::SUPPORT, SKILL_ROLE::BURST_GAUGE_QUICK_UP, 10, 30, 11, 40},
      {SKILL_KIND::DEFENSE, SKILL_ROLE::ATTACK_BARRIER, 1, 0, 5, 1},
      {SKILL_KIND::SUPPORT, SKILL_ROLE::NULL_, 0, 0, 1, 30},
  };
  for (const Case& each : cases) {
    rules::Arbiter arbiter = battleOf(5);
    CardData help{.cardid = 21};
    help.normal_skill.lv = each.lv;
    help.normal_skill.skill_base.cost = 1;
    help.normal_skill.skill_base.kind = each.kind;
    SkillRoleData& role = help.normal_skill.skill_base.extend[0].role[0];
    role.role = each.role;
    role.role_param[0] = each.value;
    role.role_param[1] = each.growth;
    arbiter.setCard(Member::USER1, Card::CARD1, help);
    arbiter.start();
    arbiter.turnPhase();
    EXPECT_THAT(linesOf(arbiter.userPhase(), "25,1,1,"),
                ElementsAre(StartsWith(fmt::format("25,1,1,0,0,0,0,0,{},", each.power))))
        << each.lv;
  }
}

// Under the attack buff the commander's attack is told raised, and told back when the buff is lost.
TEST(BattlePlay, TheAttackBuffRaisesTheToldAttackWhileItLasts) {
  rules::Arbiter arbiter(BATTLE5_MODE::STORY);
  UserSetData user{.seed = 5};
  user.user.hp = user.user.hp_max = 1000;
  user.user.atkp = 200;
  user.user.mndp = 40;
  arbiter.setUser(Member::USER1, user);
  CardData cheer{.cardid = 11};
  cheer.normal_skill.skill_base.cost = 1;
  cheer.normal_skill.skill_base.kind = SKILL_KIND::SUPPORT;
  arbiter.setCard(Member::USER1, Card::CARD1, cheer);
  EnemyData foe{.enemyid = 101};
  foe.hp = foe.hp_max = 5000;
  foe.atkp = 1;
  arbiter.setEnemy(Member::ENEMY1, foe);
  arbiter.start();
  arbiter.turnPhase();
  arbiter.userPhase();
  arbiter.cpuCardPlay(Member::USER1);
  EXPECT_THAT(linesOf(arbiter.userAttack(), "6,1,"),
              ElementsAre("6,1,1000,1000,260,0,40,0,0,200,0,40"));
  arbiter.enemyPhase();
  EXPECT_THAT(linesOf(arbiter.turnPhase(), "6,"), IsEmpty());
  arbiter.userPhase();
  arbiter.userAttack();
  arbiter.enemyPhase();
  const std::string lost = arbiter.turnPhase();
  EXPECT_THAT(linesOf(lost, "72,1,"), SizeIs(1));
  EXPECT_THAT(linesOf(lost, "6,1,"), ElementsAre(EndsWith(",200,0,40,0,0,200,0,40")));
}

}  // namespace

namespace {

// A duel between two players: each commander plays its cards at the other's, a recovery card
// heals its own side, and the side that stands alone wins.
TEST(BattlePlay, InADuelTheOpposingCommandersPlayTheirCardsAtEachOther) {
  rules::Arbiter arbiter(BATTLE5_MODE::PVP);
  arbiter.setDuel(true);
  const auto commander = [&](Member member, int32_t hp, int32_t atkp, SKILL_KIND kind) {
    UserSetData user{.seed = 3};
    user.user.hp = user.user.hp_max = hp;
    user.user.atkp = atkp;
    user.user.mndp = 50;
    arbiter.setUser(member, user);
    for (int32_t i = 1; i <= 3; ++i) {
      CardData card{.cardid = 10 + i};
      card.normal_skill.skill_base.cost = 1;
      card.normal_skill.skill_base.kind = i == 3 ? kind : SKILL_KIND::ATTACK;
      arbiter.setCard(member, static_cast<Card>(i), card);
    }
  };
  commander(Member::USER1, 400, 400, SKILL_KIND::RECOVERY);
  commander(Member::ENEMY1, 100, 200, SKILL_KIND::RECOVERY);
  // Both stand as commanders: neither becomes a foe of the other's side.
  EXPECT_THAT(linesOf(arbiter.start(), "3,"), ElementsAre("3,1,400,400,0", "3,5,100,100,0"));
  arbiter.turnPhase();
  arbiter.userPhase();
  EXPECT_THAT(linesOf(arbiter.cpuCardPlay(Member::USER1), "22,1,"), Each(HasSubstr(",5,")));
  EXPECT_THAT(linesOf(arbiter.cpuCardPlay(Member::ENEMY1), "22,5,"), Each(HasSubstr(",1,")));
  const std::string attack = arbiter.userAttack();
  // The player's first blow, 15 percent of 400 less a tenth of the mind of 50, strikes the rival.
  EXPECT_THAT(linesOf(attack, "60,5,"), Contains(StartsWith("60,5,0,55,45,")));
  // The rival's heal, if it got to play it, is its own.
  EXPECT_THAT(linesOf(attack, "61,1,"), IsEmpty());
  int32_t turns = 1;
  while (!arbiter.isOver() && turns++ < 10) {
    arbiter.turnPhase();
    arbiter.userPhase();
    arbiter.cpuCardPlay(Member::USER1);
    arbiter.cpuCardPlay(Member::ENEMY1);
    arbiter.userAttack();
  }
  EXPECT_TRUE(arbiter.isOver());
  EXPECT_TRUE(arbiter.sideDown(true));
  EXPECT_FALSE(arbiter.sideDown(false));
}

// A duel that runs out of turns goes to the side that holds more of the field: more commanders
// standing, or with as many, a larger share of its hit points left. Only an even field is a draw.
TEST(BattlePlay, ADuelOutOfTurnsGoesToTheSideThatHoldsMoreOfTheField) {
  struct Case {
    const char* name;
    std::vector<Member> attackers;
    std::vector<Member> supporters;
    BATTLE_END end;
  };
  const std::vector<Case> cases{
      {"more standing", {}, {Member::USER1, Member::USER2, Member::ENEMY1}, BATTLE_END::USER_WIN},
      {"fewer standing",
       {},
       {Member::USER1, Member::ENEMY1, Member::ENEMY2},
       BATTLE_END::ENEMY_WIN},
      {"struck less", {Member::USER1}, {Member::ENEMY1}, BATTLE_END::USER_WIN},
      {"struck more", {Member::ENEMY1}, {Member::USER1}, BATTLE_END::ENEMY_WIN},
      {"even", {}, {Member::USER1, Member::ENEMY1}, BATTLE_END::DRAW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rules::Arbiter arbiter(BATTLE5_MODE::PVP);
    arbiter.setDuel(true);
    arbiter.setLimitTurn(1);
    std::vector<Member> members;
    const auto commander = [&](Member member, SKILL_KIND kind) {
      UserSetData user{.seed = 3};
      user.user.hp = user.user.hp_max = 1000;
      user.user.atkp = 400;
      arbiter.setUser(member, user);
      CardData card{.cardid = 11};
      card.normal_skill.skill_base.cost = 1;
      card.normal_skill.skill_base.kind = kind;
      arbiter.setCard(member, Card::CARD1, card);
      members.push_back(member);
    };
    for (const Member member : c.attackers) commander(member, SKILL_KIND::ATTACK);
    for (const Member member : c.supporters) commander(member, SKILL_KIND::SUPPORT);
    arbiter.start();
    arbiter.turnPhase();
    arbiter.userPhase();
    for (const Member member : members) arbiter.cpuCardPlay(member);
    arbiter.userAttack();
    EXPECT_FALSE(arbiter.isOver());
    const std::string past = arbiter.turnPhase();
    EXPECT_TRUE(arbiter.isOver());
    EXPECT_THAT(linesOf(past, "2,"), ElementsAre(fmt::format("2,{}", toInt(c.end))));
    EXPECT_EQ(arbiter.sideWon(false), c.end == BATTLE_END::USER_WIN);
    EXPECT_EQ(arbiter.sideWon(true), c.end == BATTLE_END::ENEMY_WIN);
  }
}

}  // namespace
