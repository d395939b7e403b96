/*
 * Checks the state that a battle keeps for one member: the part it plays, its hit points, drops,
 * play log, buffs and card buffs, and how these answer notices such as a turn's end or a revival.
 * Tests build a member through made() or use a buff or cache class alone, then set fields by hand,
 * so no battle has to run. Master data comes from short CSV texts, loaded before the code that
 * reads them. The running_flow hook and the BattleParamMgr instance outlive a test's own objects,
 * so a test that sets one up also resets it at its end.
 */
#include "battle/state/member_data.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_param_mgr.h"
#include "net/api/records/card.h"
#include "rules/battle_host.h"
#include "rules/tables_fixture.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/costume_table.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;
using Buff = BATTLE_BUFF;
using List = BATTLE5_BUFFLIST_TYPE;

class MemberState : public TablesTest {
 protected:
  // Runs clear() after initialize(), so a test starts from a cleared member whose commander or
  // enemy part has already been chosen by type and mode. A test that needs values must set them on
  // the returned member.
  static MemberData made(Member type, BATTLE5_MODE mode) {
    MemberData member;
    member.initialize(type, mode);
    member.clear();
    return member;
  }
};

// The member type alone does not tell which part exists: ENEMY2 is an enemy in STORY but a
// commander in PVP. HELP_CARD in EXPLORE and a mode cast from 9 have neither part, so both
// pointers can be null and have to be tested before use.
TEST_F(MemberState, TheModeDecidesWhichPartAMemberHas) {
  struct Case {
    BATTLE5_MODE mode;
    Member type;
    bool commander, enemy;
  };
  for (const Case& c : std::initializer_list<Case>{
           {BATTLE5_MODE::STORY, Member::USER1, true, false},
           {BATTLE5_MODE::STORY, Member::ENEMY2, false, true},
           {BATTLE5_MODE::PVP, Member::ENEMY2, true, false},
           {BATTLE5_MODE::PVP_ONLINE, Member::HELP_CARD, true, false},
           {BATTLE5_MODE::EXPLORE, Member::HELP_CARD, false, false},
           {static_cast<BATTLE5_MODE>(9), Member::USER1, false, false},
       }) {
    const MemberData member = made(c.type, c.mode);
    EXPECT_EQ(bool(member.dravel), c.commander) << enumName(c.mode) << enumName(c.type);
    EXPECT_EQ(bool(member.enemy), c.enemy) << enumName(c.mode) << enumName(c.type);
  }
}

// A commander speaks with its costume's voice in place of its type's, and beside its type's with
// that of its burst form when the form changes the model. Between players it keeps its type's
// voice, and adds that of its costume, or with a buddy that of its burst form. Each archive is
// bound once.
TEST_F(MemberState, ACommanderBindsTheVoicesOfItsTypeCostumeAndBurstForm) {
  // The last field of a row is the voice number in the expected archive name: costume 5 leads to
  // cv_dravel_009.cpk, and row 24, the burst form's, to cv_dravel_007.cpk. Costume 77 has no row,
  // so the member falls back to the voice of its type, cv_dravel_001.cpk.
  load<CostumeContainer>({{"costume.csv", "5,Gala,5,5,5,9\n24,Burst,24,24,24,7\n"}});
  struct Case {
    BATTLE5_MODE mode;
    int32_t costume;
    bool changes_model, has_buddy;
    std::vector<std::string> archives;
  };
  const auto cv = [](int32_t id) { return fmt::format("cv_dravel_{:03}.cpk", id); };
  for (const Case& c : std::initializer_list<Case>{
           {BATTLE5_MODE::STORY, 0, true, false, {cv(1), cv(7)}},
           {BATTLE5_MODE::STORY, 0, false, true, {cv(1)}},
           {BATTLE5_MODE::STORY, 5, true, false, {cv(9)}},
           {BATTLE5_MODE::STORY, 77, false, false, {cv(1)}},
           {BATTLE5_MODE::PVP, 5, false, false, {cv(1), cv(9)}},
           {BATTLE5_MODE::PVP, 0, false, true, {cv(1), cv(7)}},
           {BATTLE5_MODE::PVP_ONLINE, 0, true, false, {cv(1)}},
       }) {
    // The mode is captured by value, so the hook does not depend on the loop's variable. It is set
    // again for each case to match the mode that the member is made with, and emptied after the
    // loop so that no later test sees it.
    BattleHost::running_flow = [mode = c.mode] { return std::optional(RunningFlow{.mode = mode}); };
    MemberData member = made(Member::USER1, c.mode);
    member.dravel->user_data.dravel_type = DRAVEL_TYPE::MERCENARY;
    member.dravel->user_data.costume_id = c.costume;
    if (c.changes_model) {
      // A default row is enough here, since it is the presence of the row that marks a burst form
      // with a model of its own.
      member.dravel->buddymodel_csvdata = makePtr<const BuddyChangeModelCsvData>();
    }
    if (c.has_buddy) {
      const auto buddy = makePtr<DeckData::BuddyBattleData>();
      buddy->data.buddyid = 1;
      member.dravel->deck_data->buddybattle_datas.at(0) = buddy;
    }
    std::vector<std::string> list;
    BattleFunctionBase::addSoundList(list, member);
    // The second call finds its archives already in the list and must add nothing, which is how
    // the single binding is checked.
    BattleFunctionBase::addSoundList(list, member);
    EXPECT_EQ(list, c.archives) << enumName(c.mode) << " costume " << c.costume;
  }
  BattleHost::running_flow = {};
}

TEST_F(MemberState, DeathAndTheWaitsFollowHitPoints) {
  MemberData member = made(Member::USER1, BATTLE5_MODE::STORY);
  // A member whose maximum is still 0 has not been set up and does not count as dead, although its
  // hit points are 0 too. Once there is a maximum, 0 and anything below it mean death, so damage
  // that overshoots to -5 needs no clamping for this check.
  for (const auto& [hp_max, hp, dead] :
       {std::tuple{0, 0, false}, {100, 0, true}, {100, -5, true}, {100, 1, false}}) {
    member.battle_param.hp_max.param = hp_max;
    member.battle_param.hp = hp;
    EXPECT_EQ(member.isDead(), dead) << hp_max << " " << hp;
  }
  // The maximum is still 100 from the last row of the loop, so this alone makes the member dead
  // again.
  member.battle_param.hp = 0;
  EXPECT_TRUE(member.isContinueWait());
  EXPECT_TRUE(member.isGameOverWait());
  // The notice settles the outcome and ends both waits while the hit points stay at 0. The revival
  // notice then makes the game-over wait possible again, though the hit points have not changed,
  // so the waits depend on this notice as well as on the hit points.
  member.notifyGameOver();
  EXPECT_FALSE(member.isContinueWait());
  EXPECT_FALSE(member.isGameOverWait());
  member.notifyRevive();
  EXPECT_TRUE(member.isGameOverWait());

  MemberData enemy = made(Member::ENEMY1, BATTLE5_MODE::STORY);
  // With a maximum set and no hit points given, the enemy is waited for at game over, but it has
  // no continue to wait for.
  enemy.battle_param.hp_max.param = 10;
  EXPECT_FALSE(enemy.isContinueWait());
  EXPECT_TRUE(enemy.isGameOverWait());
}

TEST_F(MemberState, ClearKeepsTheMemberTypeAndTargetingButResetsTheRest) {
  MemberData member = made(Member::ENEMY3, BATTLE5_MODE::STORY);
  member.enable_target = false;
  member.name = "Bog Wight";
  member.effect_scale = 2;
  member.battle_param.set(100, 1, 2, 3, 4, 5, 6, 7, 8);
  member.battle_param.hp = 40;
  member.battle_param.attr_def_ice = 9;
  member.enemy->debuff_atkp = 3;
  member.setBuff(List::NORMAL, Buff::ATK_UP, 0, 1, nullptr, true);

  // Setting from another BATTLE_PARAM takes over the parameters with their bases, such as the
  // limit of 8, but neither the current hit points nor the attribute defences: hp stays 7 and does
  // not become 40, and the ice defence stays 0 and does not become 9.
  MemberData::BATTLE_PARAM copy;
  copy.hp = 7;
  copy.set(member.battle_param);
  EXPECT_EQ(copy.hp, 7);
  EXPECT_EQ(copy.attr_def_ice, 0);
  EXPECT_EQ(copy.limit_mndp.base_param, 8);

  member.clear();
  EXPECT_EQ(member.member_type, Member::ENEMY3);
  EXPECT_FALSE(member.enable_target);
  EXPECT_EQ(member.name, "");
  EXPECT_EQ(member.effect_scale, 1);
  EXPECT_EQ(member.battle_param.hp_max.param, 0);
  // The enemy part itself survives the clear, and its attack debuff with it, while its battle data
  // becomes invalid. Code that uses a member again has to reset this value separately.
  EXPECT_EQ(member.enemy->debuff_atkp, 3);
  EXPECT_FALSE(member.buff_data->isBuff(Buff::ATK_UP));
  EXPECT_FALSE(member.enemy->battle_data->isValid());
}

TEST_F(MemberState, OnlyRealDropsAreKeptAndPresentedOneAtATime) {
  MemberData member = made(Member::ENEMY1, BATTLE5_MODE::STORY);
  MemberData::Enemy& enemy = *member.enemy;
  // A card or an item needs an id, and an item also a count above zero, so these three calls add
  // nothing. Gold has no id of its own, which is why the gold below is accepted with id 0.
  enemy.addDropData(REWARD_TYPE::CARD, 0, 1);
  enemy.addDropData(REWARD_TYPE::ITEM, 0, 1);
  enemy.addDropData(REWARD_TYPE::ITEM, 5, 0);
  EXPECT_THAT(enemy.drop_data_list, IsEmpty());
  enemy.addDropData(REWARD_TYPE::ITEM, 5, 2);
  enemy.addDropData(REWARD_TYPE::GOLD, 0, 100);
  enemy.addDropData(REWARD_TYPE::GOLD, 0, 100);
  ASSERT_THAT(enemy.drop_data_list, SizeIs(3));
  EXPECT_TRUE(enemy.drop_data_list[0]->is_direct);
  // One call ends the presentation of one entry, even when several match. Of the two equal gold
  // drops the later one, at index 2, is ended first, and index 1 still waits for a call of its
  // own.
  enemy.endDropDataDirect(REWARD_TYPE::GOLD, 0, 100);
  EXPECT_TRUE(enemy.drop_data_list[1]->is_direct);
  EXPECT_FALSE(enemy.drop_data_list[2]->is_direct);

  // The parent index counts from one, with 0 for no parent: 2 gives ENEMY2.
  for (const auto& [parent, type] : {std::pair{0, Member::NONE}, {2, Member::ENEMY2}}) {
    enemy.battle_data->data.parent_idx = parent;
    EXPECT_EQ(enemy.getParentMemberType(), type);
  }

  EnemyBattleData& data = *enemy.battle_data;
  data.setDropInfo(8, {.type = REWARD_TYPE::GOLD, .num = 5});
  data.setDropInfo(0, {.type = REWARD_TYPE::GOLD, .num = 5, .reward_typeid = 3});
  EXPECT_EQ(data.data.drop[0].num, 5);
  EXPECT_EQ(data.data.drop[0].reward_typeid, 3);
  data.setDropNum(9);
  // The reset clears the contents of the slots as well as their number, so an old reward does not
  // show through when the number is raised again.
  data.resetDropInfo();
  EXPECT_EQ(data.data.drop_num, 0);
  EXPECT_EQ(data.data.drop[0].num, 0);
}

TEST_F(MemberState, ThePlayLogPlaysUntilItsLastTurn) {
  MemberData::Dravel::PLAYLOG log;
  // With three turns in total, turn 3 plays; with four in total, the same turn does not. The row
  // of zeros shows that equal numbers are not enough: a log without turns does not play.
  for (const auto& [total, play, plays] : {std::tuple{0, 0, false}, {3, 3, true}, {4, 3, false}}) {
    log.total_turn = total;
    log.play_turn = play;
    EXPECT_EQ(log.isPlayPlayLog(), plays) << total << " " << play;
  }
  log.play_num = 1;
  log.result = false;
  EXPECT_TRUE(log.isTurnFirstPlay());
  MemberData member = made(Member::USER1, BATTLE5_MODE::STORY);
  member.dravel->playlog = log;
  // The turn's end reaches the play log through the member: the turn no longer counts as played,
  // and the result goes from false back to true, ready for the next turn.
  member.notifyTurnEnd();
  EXPECT_FALSE(member.dravel->playlog.isTurnPlayed());
  EXPECT_TRUE(member.dravel->playlog.result);
}

TEST_F(MemberState, ABurstChangesTheModelUnlessACostumeIsWornAndModelsAreFetched) {
  MemberData member = made(Member::USER1, BATTLE5_MODE::STORY);
  MemberData::Dravel& commander = *member.dravel;
  EXPECT_TRUE(commander.isSelf());
  EXPECT_FALSE(commander.isBurstChangeModel());
  // Without such a row there is no model to change to, as the check above shows. With costume_id
  // at -1, which counts as no costume, the row brings the change even though isForce is false.
  commander.buddymodel_csvdata =
      makePtr<BuddyChangeModelCsvData>(BuddyChangeModelCsvData{.costumeId = 3, .isForce = false});
  commander.user_data.costume_id = -1;
  EXPECT_TRUE(commander.isBurstChangeModel());
  // In the BURST state the commander can use the burst skill but not the gauge, so the two checks
  // never both hold here.
  commander.burst_state = USER_BURST_GAUGE_STATE::BURST;
  EXPECT_TRUE(commander.isUseBurstSkill());
  EXPECT_FALSE(commander.isUseBurstGauge());
}

TEST_F(MemberState, ASummonsSlotIsRefilledFromItsCacheEvenWithoutASummonsRow) {
  load<CardDataContainer>({{"card.csv", "10\n"}});
  // The CSV row holds only the id, so the name is written straight into the loaded table. It must
  // be there before applyMemberData() runs, because the member takes its name from this card.
  CardDataContainer::Instance()->datacontainer().at(10)->name = "Ember Golem";
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::ALCHEMIST);
  const Ptr<MemberData> member = BattleParamMgr::Instance()->getMemberData(Member::USER2);
  SummonsCacheData cache;
  cache.member_type = Member::USER2;
  // No summons table is loaded, so id 99 finds no row and summons_csvdata stays null. The name and
  // the first deck card still come from the cached card command, and code that reads the summons
  // row must allow for null.
  cache.summons_id = 99;
  cache.card_id = 10;
  cache.card_cmd = {.card_id = 10, .card_lv = 3};
  cache.applyMemberData(*member);
  EXPECT_FALSE(member->dravel->summons_csvdata);
  EXPECT_EQ(member->name, "Ember Golem");
  const auto card = member->dravel->deck_data->getCardBattleData(Card::CARD1);
  EXPECT_EQ(card->data.cardid, 10);
  EXPECT_EQ(card->data.lv, 3);
  // The cache forgets its card but keeps the slot it belongs to, so it can be filled again for the
  // same member.
  cache.clear();
  EXPECT_EQ(cache.member_type, Member::USER2);
  EXPECT_EQ(cache.card_cmd.card_id, 0);
  BattleParamMgr::Instance()->release();
}

// Buffs.

TEST_F(MemberState, BuffsSplitTheirParameterBitsAndCountFromTheirParameters) {
  BuffData buffs;
  // The mask 0b1010001 is 64 + 16 + 1 and becomes three entries, one for each bit. The next call's
  // bit, 128, makes no entry at all.
  buffs.setBuff(List::NORMAL, Buff::DEF_UP, 0b1010001, 1, nullptr, true);
  buffs.setBuff(List::NORMAL, Buff::DEF_UP, 0b10000000, 1, nullptr, true);
  const auto flags = [&] {
    std::vector<int32_t> found;
    for (const auto& buff : *buffs.getBuffList(List::NORMAL)) found.push_back(buff.param_flag);
    return found;
  };
  EXPECT_THAT(flags(), ElementsAre(1, 16, 64));
  // Removal does not split the mask as adding does: 81 matches none of the three entries and
  // leaves them all, while 16 alone takes off its entry. To remove several, pass their bits one at
  // a time.
  buffs.setBuff(List::NORMAL, Buff::DEF_UP, 0b1010001, 1, nullptr, false);
  EXPECT_THAT(flags(), ElementsAre(1, 16, 64));
  buffs.setBuff(List::NORMAL, Buff::DEF_UP, 16, 1, nullptr, false);
  EXPECT_THAT(flags(), ElementsAre(1, 64));
  EXPECT_EQ(buffs.getBuffList(static_cast<List>(8)), nullptr);

  // The field that holds the count depends on the buff: GUTS reads the first parameter, 3, and
  // ATTACK_BARRIER the second, 5. A GUTS without parameters and a buff that is not counted, such
  // as ATK_UP, get -1.
  const BuffData::Params guts{3, 0, 0, 0}, barrier{0, 5, 0, 0};
  buffs.setBuff(List::EVENT, Buff::GUTS, 0, 1, &guts, true);
  buffs.setBuff(List::EVENT, Buff::ATTACK_BARRIER, 0, 1, &barrier, true);
  buffs.setBuff(List::EVENT, Buff::GUTS, 0, 1, nullptr, true);
  buffs.setBuff(List::EVENT, Buff::ATK_UP, 0, 1, &guts, true);
  const auto& event = *buffs.getBuffList(List::EVENT);
  EXPECT_THAT(event,
              ElementsAre(Field(&BuffData::Buff::count, 3), Field(&BuffData::Buff::count, 5),
                          Field(&BuffData::Buff::count, -1), Field(&BuffData::Buff::count, -1)));
  // Null parameters match both GUTS entries here, the one made with a count of 3 and the one made
  // without, so both become 9.
  buffs.setBuffCount(List::EVENT, Buff::GUTS, 0, 1, nullptr, 9);
  EXPECT_EQ(event[0].count, 9);
  EXPECT_EQ(event[2].count, 9);

  // A -1 in the parameters asked for matches any value: {-1, 2, -1, -1} equals {9, 2, 0, 0}, while
  // a 3 in the second place does not. Null is no wildcard in this call, and does not equal an
  // entry that has parameters.
  const BuffData::Params any{-1, 2, -1, -1}, other{9, 3, 0, 0};
  BuffData::Buff entry;
  const BuffData::Params own{9, 2, 0, 0};
  entry.set(Buff::DEF_UP, 0, 1, &own);
  EXPECT_TRUE(entry.isEqual(Buff::DEF_UP, 0, 1, &any, false));
  EXPECT_FALSE(entry.isEqual(Buff::DEF_UP, 0, 1, &other, false));
  EXPECT_FALSE(entry.isEqual(Buff::DEF_UP, 0, 1, nullptr, false));
}

TEST_F(MemberState, ConditionIconsAreSortedOncePerIconWithoutPassiveBuffs) {
  load<BuffIconDataContainer>(
      {{"buff_icon.csv", "DEF_UP,,,,,,,12\nATK_UP,,,,,,,7\nGUTS,,,,,,,30\n"}});
  BuffData buffs;
  const BuffData::Params two{2, 0, 0, 0}, five{5, 0, 0, 0};
  buffs.setBuff(List::NORMAL, Buff::DEF_UP, 0, 1, nullptr, true);
  buffs.setBuff(List::NORMAL, Buff::ATK_UP, 0, 1, nullptr, true);
  buffs.setBuff(List::EVENT, Buff::GUTS, 0, 1, &two, true);
  buffs.setBuff(List::EVENT, Buff::GUTS, 0, 1, &five, true);
  buffs.setBuff(List::PASSIVE, Buff::DAMAGE_UP, 0, 1, nullptr, true);
  buffs.setBuff(List::NORMAL, Buff::HEAL, 0, 1, nullptr, true);
  using C = BuffData::Cond;
  // The icons come in ascending order of their numbers, not in the order the buffs were added. The
  // two GUTS share icon 30, which shows 2, both the first and the lower of their counts; DEF_UP
  // and ATK_UP have no count and show -1. HEAL and DAMAGE_UP have no row in the icon table and do
  // not appear.
  EXPECT_THAT(buffs.getCondList(), ElementsAre(C{7, -1}, C{12, -1}, C{30, 2}));
  EXPECT_TRUE(buffs.isPassiveBuff(Buff::DAMAGE_UP));

  BuffData copy;
  copy.setAllBuff(buffs);
  EXPECT_EQ(copy.getCondList(), buffs.getCondList());
}

TEST_F(MemberState, CardBuffsKnowTheRolesOfTheirSkills) {
  // Gives three skills one role apiece: 10 lowers the cost in a burst, 11 raises the cost and 12
  // is an attack.
  load<SkillDataContainer>({
      {"skill_role_param_rule.csv", "NEED_COST_DOWN_BURST\nNEED_COST_UP\nATTACK_AA\n"},
      {"skill_player.csv", line({{1, "10"}, {50, "10"}}) + line({{1, "11"}, {50, "11"}}) +
                               line({{1, "12"}, {50, "12"}})},
      {"skill_role_player.csv",
       role("10", "NEED_COST_DOWN_BURST") + role("11", "NEED_COST_UP") + role("12", "ATTACK_AA")},
  });
  CardBuffData cards;
  // The check is false for a card without buffs and stays false with the cost-raising skill 11
  // alone. It turns true once the attack skill 12 is added to the same card.
  EXPECT_FALSE(cards.CostUpDownCheck(Card::CARD1));
  cards.SetCardBuff(Card::CARD1, 11, 1);
  EXPECT_FALSE(cards.CostUpDownCheck(Card::CARD1));
  cards.SetCardBuff(Card::CARD1, 12, 2);
  EXPECT_TRUE(cards.CostUpDownCheck(Card::CARD1));
  // A skill without a row, such as 99, has no role, and the answer is false.
  EXPECT_FALSE(CardBuffData::CheckSkillRole(99, SKILL_ROLE::ATTACK_AA));

  const std::vector<CardBuffData::CardBuff> list{{Card::CARD1, 10, 1},
                                                 {Card::CARD1, 10, 2},
                                                 {Card::CARD2, 10, 3},
                                                 {Card::CARD1, 11, 4},
                                                 {Card::CARD1, 10, 5}};
  std::vector<int32_t> ids;
  // Entry 3 belongs to another card. Entry 2 repeats the skill of the entry just before it and is
  // left out, while entry 5 has skill 10 again but follows skill 11, and stays.
  for (const auto& buff : CardBuffData::SearchSkillRole(list, Card::CARD1))
    ids.push_back(buff.uniqueId);
  EXPECT_THAT(ids, ElementsAre(1, 4, 5));

  MemberData member = made(Member::USER1, BATTLE5_MODE::STORY);
  member.dravel->cardbuff_data.SetCardBuff(Card::CARD1, 12, 1);
  // Card buffs last only until the next user phase, whose notice empties the whole list.
  member.notifyUserPhase();
  EXPECT_THAT(member.dravel->cardbuff_data.buffList, IsEmpty());
}

}  // namespace
