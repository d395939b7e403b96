/*
 * Checks how the rule tables turn CSV text into records and how lookups choose among them. Most
 * tests load a few lines through the fixture into a table's shared instance, then query it by id,
 * kind or name and compare the decoded fields. Cells are found by column, counted from 1, so the
 * numbers given to line() are part of what is tested. Some tables decode through others, which
 * therefore have to be loaded first. The test of the shipped rules reads the real files instead.
 */
#include "battle/defs/battle_defs.h"
#include "engine/io/paths.h"
#include "net/api/records/card.h"
#include "rules/tables/battle_fx_table.h"
#include "rules/tables/buff_icon_table.h"
#include "rules/tables/skill_filter.h"
#include "rules/tables/skill_type_icon_table.h"
#include "rules/tables_fixture.h"

using namespace testing;
using namespace skill_filter;

namespace {

// The library and the files know members by these numbers.
static_assert(toInt(SKILL_ROLE::ENEMY_CURSE) == 133 && toInt(SKILL_ROLE::sizeof_SKILL_ROLE) == 207);
// Pinning a late member catches an insertion before it: any implicit values behind the new member
// shift, and the build stops.
static_assert(toInt(SKILL_EXTEND_EXEC_ORDER::sizeof_SKILL_EXTEND_EXEC_ORDER) == 117);
static_assert(toInt(SKILL_TARGET::HAND_SELECT) == 28 && toInt(ENEMY_AI_TARGET::USER_DEBUFF) == 70);
static_assert(toInt(NPC_AI_SELECT_SKILL::sizeof_NPC_AI_SELECT_SKILL) == 386);
static_assert(toInt(BATTLE_BUFF::HEAL_CUT) == 312 && toInt(BATTLE_BUFF::sizeof_BATTLE_BUFF) == 413);
static_assert(toInt(BATTLE5_RESULT_CMD::DMG) == 60 && toInt(BATTLE5_INPUT_API::ADMIN_CMD) == 999);

using BattleTables = TablesTest;

// Lines with one id become one skill: the first gives the name and the cost, and each line adds a
// set from column 50. Seven lines carry the roles 100 to 106; sets 0 to 4 keep 100 to 104, and the
// last two are dropped.
TEST_F(BattleTables, LinesOfOneSkillMergeAcrossFilesUpToFive) {
  std::string later;
  for (int set = 1; set <= 6; ++set)
    later += line({{1, "7,Other"}, {6, "2"}, {15, "9"}, {50, std::to_string(100 + set)}});
  auto& table = load<SkillDataContainer>({
      {"skill_player.csv", "#7,Comment\n0,Zero\n8\r\n" +
                               line({{1, "7,Slash"}, {15, "3"}, {20, "ENEMY_ONE,4"}, {50, "100"}})},
      {"skill_enemy.csv", later},
  });

  const auto skill = table.getSkillCsvData(7);
  // A second lookup gives the same object, not a new copy of the row.
  EXPECT_EQ(skill, table.getSkillCsvData(7));
  EXPECT_EQ(skill->name, "Slash");
  EXPECT_EQ(skill->cost, 3);
  // Stays 0 in spite of the 4 written beside ENEMY_ONE.
  EXPECT_EQ(skill->target_hand_order.num, 0);
  EXPECT_EQ(skill->set_cnt, 4);
  EXPECT_EQ(skill->extends[0]->roleid, 100);
  EXPECT_EQ(skill->extends[4]->roleid, 104);
  // This number is kept per set: it comes from the later line's column 6, while the cost 9 on that
  // line is ignored.
  EXPECT_EQ(skill->extends[4]->skill_value_role_no, 2);
  // A row may end after its id, even with a carriage return; the cells it lacks take their
  // defaults, here -1.
  EXPECT_EQ(table.getSkillCsvData(8)->skill_info_param_no, -1);
  // The row with id 0 is in the file, yet the lookup finds nothing under 0.
  EXPECT_FALSE(table.getSkillCsvData(0));
}

// The kind in the first cell decides how the cells after it are read. NONE leaves them all at 0,
// TURN takes 64-bit numbers and reads x as 0, and USER_ATTACK turns THIEF, ICE and MAGIC into 3, 2
// and 1. With its range left out, SELF_ENEMY_AI_VAR gets the widest 32-bit one, so the condition
// is open on both sides.
TEST_F(BattleTables, ConditionsDecodeTheirParametersByKind) {
  const std::pair<std::string, battle::OrderParams> cases[] = {
      {"NONE,1,2,3,4,5", {}},
      {"TURN,5000000000,x,-3", {5000000000, 0, -3}},
      {"USER_ATTACK,THIEF,ICE,MAGIC,4", {3, 2, 1, 4}},
      {"SELF_BURST_BUFF,2,HEAL,STUN,,DAMAGE_UP", {2, 8, 0, 0, 6}},
      {"ENEMY_TRANCE_GAUGE_STATE,OVER_HEAT", {3}},
      {"SELF_ENEMY_AI_VAR", {0, INT32_MIN, INT32_MAX}},
  };
  for (const auto& [cells, expected] : cases) {
    // The same six cells go to columns 31 and 43, the skill's hold condition and the second
    // condition of its first set. They end at column 48 and so leave the role id in column 50
    // untouched. Loading again under id 1 replaces the row of the round before.
    const auto skill =
        loadSkills(line({{1, "1"}, {31, cells}, {43, cells}, {50, "9"}}), "").getSkillCsvData(1);
    EXPECT_EQ(skill->hold.extend_order.order_params, expected) << cells;
    EXPECT_EQ(skill->extends[0]->extend_orders[1].order_params, expected) << cells;
    EXPECT_EQ(skill->extends[0]->roleid, 9);
  }
}

TEST_F(BattleTables, RolesAreReadThroughTheirRules) {
  auto& table =
      loadSkills(line({{1, "1"}, {50, "5"}}),
                 line({{1, "5"}, {9, "ATTACK_AA,ENEMY_ALL,2,2,,1"}, {21, "ALL,7,,INT,99"}}) +
                     role("5", "STEAL") + role("5", "BLESS"));
  const auto& roles = table.getSkillRoleCsvData(5)->roles;
  // The rule for ATTACK_AA names four parameter kinds, which turn ALL, 7, an empty cell and INT
  // into -1, 7, 0 and 3. The 99 in the fifth place has no kind and is dropped.
  EXPECT_THAT(roles[0]->role_params, ElementsAre(-1, 7, 0, 3, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(roles[0]->target_rule.is_ignore_self);
  EXPECT_EQ(roles[0]->target_rule.attr_bit, 0b1010);
  // The rate comes from the role's rule line, not from the role's own row.
  EXPECT_EQ(roles[0]->pvp_rate, 50);
  EXPECT_EQ(roles[0]->hate_limit, 1000000);
  // STEAL has no rule, so its place stays empty instead of closing up, and BLESS keeps index 2.
  // Code that walks the roles has to expect null.
  EXPECT_FALSE(roles[1]);
  EXPECT_EQ(roles[2]->role, SKILL_ROLE::BLESS);
  EXPECT_TRUE(findSkill(1)->isAppendCard());

  using Kind = SKILL_ROLE_PARAM;
  // An empty cell has a default for each kind: -1, 1 and -1 here. FIRE_ICE is a bit of its own,
  // 64, and not the bits of FIRE and ICE together, which would be 6.
  const std::tuple<const char*, Kind, int> cells[] = {
      {"", Kind::SKILL_KIND, -1},           {"", Kind::SKILL_KIND_BIT, 1},
      {"ALL", Kind::SKILL_KIND_BIT, -1},    {"", Kind::ATTR_BIT, -1},
      {"FIRE_ICE", Kind::ATTR_BIT, 1 << 6}, {"BURN", Kind::DOT, 2}};
  for (const auto& [cell, kind, value] : cells) EXPECT_EQ(table.getRoleParam(cell, kind), value);
}

TEST_F(BattleTables, RowsFromTheServerHideTheFilesAndCannotNameOtherFolders) {
  auto& skills = loadSkills("1,File\n", "");
  skills.SetExtensionSkillCsvData("1,Sent\n");
  skills.SetExtensionSkillCsvRollData("2,../../save/id,/etc/x,list,ef_Hit,,a\\b\n");
  // Sent rows sit beside the files: the enemy lookup prefers them, while the plain lookup still
  // answers from the file.
  EXPECT_EQ(skills.getEnemySkillCsvData(1)->name, "Sent");
  EXPECT_EQ(skills.getSkillCsvData(1)->name, "File");
  const auto& direct = skills.getEnemySkillRoleCsvData(2)->direct;
  // Joining the names checks the three at once. Cells with a slash or a backslash leave no name
  // behind, while the bare word list is kept.
  EXPECT_EQ(direct.script2d_name + direct.cutin_script_name + direct.charge_playlist_name, "");
  EXPECT_EQ(direct.playlist_name, "list");

  auto& enemies = load<EnemyDataContainer>({{"enemy.csv", "3,1,e000101,1,,,File\n3,1,,,,,Twin\n"}});
  enemies.SetExtensionEnemyCsvData("3,1,../e1,1,,../p,Sent\n");
  EXPECT_EQ(enemies.getEnemyCsvData(3)->name, "Sent");
  EXPECT_EQ(enemies.getEnemyCsvData(3)->model_id + enemies.getEnemyCsvData(3)->puppet_fname, "");
  enemies.ClearExtentionEnemyCsvData();
  // Clearing the sent rows brings the file's row back. Two rows share the id 3, and the first one
  // wins.
  EXPECT_EQ(enemies.getEnemyCsvData(3)->name, "File");
  EXPECT_EQ(enemies.getEnemyCsvData(3)->voice_csv_id, -1);
}

TEST_F(BattleTables, AnEnemysColumnsReachItsRecord) {
  const auto row =
      load<EnemyDataContainer>(
          {{"enemy.csv", line({{1, "3,4"}, {8, "DARK,5000000000"}, {20, "55,60"}, {25, "L"}})}})
          .getEnemyCsvData(3);
  // Skills begin at column 41 and take 13 columns each, so the second starts at 54, the third at
  // 67 and the twenty-first at 41 + 20 * 13 = 301. Column 313 is the last cell of that one.
  const auto levelup =
      load<EnemyLevelupDataContainer>(
          {{"enemy_lvup.csv", line({{1, "3,2,150"},
                                    {11, "90,10"},
                                    {22, "11,20"},
                                    {27, "25,1,2"},
                                    {41, "-1,5,5,RANDOM"},
                                    {54, "8,4,6,USER_DEBUFF_DUPLICATE_SELECT,BURN,LOW_HP_USER,3"},
                                    {67, "9,,,MALE,5"},
                                    {301, "77"},
                                    {313, "1"}})}})
          .getEnemyLevelupCsvData(3);
  EXPECT_TRUE(row->isBoss());
  // The first skill has the id -1, and the 5 written after it is not taken over.
  EXPECT_EQ(levelup->skills[0].ai_id, 0);
  // The target kind decides what its parameters mean: BURN and LOW_HP_USER become 8 and 4, and the
  // 3 is taken as it is. MALE takes none, so the 5 behind it in the next skill is dropped.
  EXPECT_THAT(levelup->skills[1].target.target_param, ElementsAre(8, 4, 3, 0, 0));
  EXPECT_THAT(levelup->skills[2].target.target_param, Each(0));
  EXPECT_EQ(levelup->skills[20].id, 77);
  EXPECT_EQ(levelup->skills[20].is_rate_failed_add_flag, 1);

  battle::EnemyData enemy;
  // Without a level-up record nothing is filled in, not even the id, which would be 3.
  battle::BattleDefs::cnvEnemyCsvData2EnemyData(enemy, row, nullptr, {});
  EXPECT_EQ(enemy.enemyid, 0);
  battle::BattleDefs::cnvEnemyCsvData2EnemyData(enemy, row, levelup, {.hp_rate = 80});
  EXPECT_EQ(enemy.hp_max, 5000000000);
  // The values meet from three sources: 55 and 60 from the enemy's row, 150 to 2 from its level-up
  // row and 80 from the caller's options. The hit points above need 64 bits.
  EXPECT_THAT(
      (std::vector<int>{enemy.attr_fixed_dark, enemy.trance_gauge_limit, enemy.attr_rate_fire,
                        enemy.attr_rate_neutral, enemy.bad_status_regist_rate_stan,
                        enemy.bad_status_regist_rate_card_trap_dot, enemy.dot_cut_rate_poison,
                        enemy.dot_cut_rate_electric, enemy.turn_action_num, enemy.hp_rate}),
      ElementsAre(55, 60, 150, 90, 10, 11, 20, 25, 2, 80));
}

// A layout that places fewer enemies than it names spreads them all evenly, rather than leaving
// the others on the centre over the first; a whole one stands as written.
TEST_F(BattleTables, ALayoutShortOfPlacesSpreadsItsEnemies) {
  // A place takes ten cells, so SS is whole with twenty. SSS describes one enemy of three, SSSS
  // one and part of a second, and MSSS none.
  const auto& layouts = load<EnemyUIPosDataContainer>(
      {{"enemy_uipos.csv",
        "SS,-170,0,-170,0,0,-44,0,0,-44,0,170,5,170,5,0,-44,0,0,-44,0\n"
        "SSS,-300,8,-300,8,1,-44,2,3,-40,4\n"
        "SSSS,-400,0,-400,0,0,-30,0,0,-30,0,-100,0,-100,0,0,-30\n"
        "MSSS,,,,,,\n"}});
  const auto xs = [&](const std::string& key) {
    std::vector<std::array<float, 4>> placed;
    for (const auto& pos : layouts.getEnemyUIPosCsvData(key)->poss)
      placed.push_back({pos.obj_2d.x, pos.obj_2d.y, pos.obj_3d.x, pos.hpset.y});
    return placed;
  };
  using P = std::array<float, 4>;
  // The list has four places whatever the key; those beyond the named enemies stay zero.
  EXPECT_THAT(xs("SS"), ElementsAre(P{-170, 0, -170, -44}, P{170, 5, 170, -44}, P{}, P{}));
  // Three enemies stand 340 apart around 0, and four stand 260 apart, from -390 to 390. The first
  // loses its written x but keeps its y of 8. Enemies without cells take y 0 and the first one's
  // gauge height, -44.
  EXPECT_THAT(xs("SSS"),
              ElementsAre(P{-340, 8, -340, -44}, P{0, 0, 0, -44}, P{340, 0, 340, -44}, P{}));
  EXPECT_THAT(xs("SSSS"), ElementsAre(P{-390, 0, -390, -30}, P{-130, 0, -130, -30},
                                      P{130, 0, 130, -30}, P{390, 0, 390, -30}));
  EXPECT_THAT(xs("MSSS"), ElementsAre(P{-390, 0, -390, 0}, P{-130, 0, -130, 0}, P{130, 0, 130, 0},
                                      P{390, 0, 390, 0}));
}

TEST_F(BattleTables, OrdersDecodeTheirTriggers) {
  // An empty kind ignores its cells. AI_VAR takes blank bounds as the widest 32-bit range and
  // drops the 9. ENEMY3 counts as 3 here, among the enemies, and not by its member number. ALL is
  // 2 in ALL_DAMAGE, though a role parameter reads the same word as -1.
  const std::pair<std::string, std::array<int64_t, 8>> cases[] = {
      {",1,2", {}},
      {"AI_VAR,2,,,9", {2, INT32_MIN, INT32_MAX}},
      {"DEAD_COUNT,ENEMY3,4", {3, 4}},
      {"ATTR,FIRE,DARK", {1, 5}},
      {"ALL_DAMAGE,ENEMY1,2,3,WIND,ALL,BLEED,7,8", {1, 2, 3, 3, 2, 4, 7, 8}},
  };
  for (const auto& [cells, expected] : cases) {
    const auto order =
        load<EnemyAIOrderDataContainer>(
            {{"tower_enemy_ai_order.csv", line({{1, "1"}, {9, "-1"}, {19, "3,0,2"}, {30, cells}})}})
            .getEnemyAIOrderCsvData(1);
    EXPECT_EQ(order->trigger.param, expected) << cells;
    EXPECT_TRUE(order->turn.turn[1] && order->turn.loop_turn[1] && !order->turn.loop_turn[0]);
  }
}

TEST_F(BattleTables, PartiesTakeDefaultsAndTheirFirstRowsAndHints) {
  // Both party files hold an id 1 and both hint files the same hint; the file read first wins. The
  // 9 in the party's row leads to its hints, so a lookup needs the party as well as the hint
  // number, and either one unknown gives null.
  auto& parties = load<EnemyPartyDataContainer>({
      {"enemy_party.csv", line({{1, "1,main,5,100,0,6,100,1"}, {16, "-1,9"}})},
      {"tower_enemy_party.csv", "1,tower\n"},
      {"enemy_party_hint.csv", "9,2,0,0,First\n"},
      {"tower_enemy_party_hint.csv", "9,2,0,0,Second\n"},
  });
  const auto party = parties.getEnemyPartyCsvData(1);
  EXPECT_EQ(party->placement, "main");
  // The map comes out as 1000, a number that stands nowhere in the row.
  EXPECT_EQ(std::pair(party->bgm_id, party->map_id), std::pair(-1, 1000));
  EXPECT_FALSE(party->enemy[1].isParent());
  EXPECT_EQ(parties.getEnemyPartyHintCsvDataForPartyID(1, 2)->msg, "First");
  EXPECT_FALSE(parties.getEnemyPartyHintCsvDataForPartyID(1, 3));
  EXPECT_FALSE(parties.getEnemyPartyHintCsvDataForPartyID(2, 2));
}

TEST_F(BattleTables, NpcRulesAreDecodedBySituationAndStopAtAnUnknownOne) {
  // Loaded first because the NPC rows are decoded through it: TURN takes a number and then a
  // physics type, so 30 and MAGIC become 30 and 1. The cells 5, x and 9 have no kind and give 0.
  load<NpcAISituationParamRuleContainer>(
      {{"npc_ai_situation_param_rule.csv", "TURN,VALUE,SKILL_PHYSICS_TYPE\n"}});
  const std::string row = "4,BOSS,TURN,30,MAGIC,5,x,9,HEAL_ALL,1,2,3,4,5,6\n";
  // The unknown situation throws in the middle of the file. The row before it stays in the table
  // and the one after it is never reached.
  EXPECT_THROW(load<NpcAIDataContainer>({{"npc_ai.csv", row + "5,MOB,ANYTIME\n" + row}}), Error);

  const auto& rows = NpcAIDataContainer::Instance()->datacontainer();
  ASSERT_THAT(rows, SizeIs(1));
  battle::NpcAIData npc;
  battle::BattleDefs::cnvNpcAICsvData2NpcAIData(npc, rows[0]);
  EXPECT_THAT(npc.situation_param, ElementsAre(30, 1, 0, 0, 0));
  EXPECT_EQ(std::tuple(npc.priority_mercenary, npc.priority_alchemist, npc.priority_null),
            std::tuple(1, 5, 6));
}

TEST_F(BattleTables, RanksGaugesAndGimmicks) {
  auto& ranks = load<SkillRankContainer>({{"skill_rank.csv", "E,50\nD,100\nA,250\n"}});
  using enum DECK_RANK;
  // A rank is the highest one whose threshold the points reach: 99 is still E and 100 is D. Below
  // the first threshold, or with an empty table, the answer is F.
  for (const auto& [point, rank] : {std::pair{-5, F}, {49, F}, {99, E}, {100, D}, {300, A}})
    EXPECT_EQ(ranks.GetSkillRank(point), rank) << point;
  EXPECT_EQ(load<DravelStatusRankContainer>({}).GetStatusRank(9999), F);

  // The comment line is skipped and the first row of numbers counts, so the second row of nines
  // changes nothing.
  const auto burst =
      load<SkillDefineDataContainer>({{"burst_gauge.csv", "# head\n1,2,3,4\n9,9,9,9\n"},
                                      {"burst_gauge_reaction_rate.csv", "5,6,7,8,9\n"}})
          .burstGaugeSetData();
  EXPECT_EQ(std::pair(burst.receive_dmg_down_rate, burst.reaction.cost_rate_five_over),
            std::pair(4, 9));

  // An unknown type is skipped here, where the NPC table throws. The sixth number ends up in the
  // second set of rates.
  auto& trance = load<TranceGaugeReactionRateDataContainer>(
      {{"trance_gauge_reaction_rate.csv", "DAMAGE_X,1\nDEBUFF,1,2,3,4,5,6\n"}});
  EXPECT_THAT(trance.datacontainer(), SizeIs(1));
  EXPECT_EQ(trance.find(TRANCE_GAUGE_REACTION_TYPE::DEBUFF)->rates[1].cost_rate_one_under, 6);
  // An id that is not a number must not turn into row 0.
  EXPECT_FALSE(load<FieldGimmickContainer>({{"field_gimmick.csv", "x,1,1,1,1\n"}}).getData(0));
}

TEST_F(BattleTables, IconsOfRolesAndBuffs) {
  const auto roles =
      loadSkills("", role("1", "LIMIT_BREAK_BONUS") + role("1", "ATTACK_AA", ",,,ATK") +
                         role("1", "ATK_UP_FIXED", ",,,INT") + role("1", "POISON") +
                         role("1", "POISON"))
          .getSkillRoleCsvData(1)
          ->roles;
  auto& icons = load<SkillTypeIconDataContainer>(
      {{"skill_type_icon.csv", "LIMIT_BREAK_BONUS,9\nATTACK_AA,1\n"},
       {"burst_skill_type_icon.csv",
        "ATTACK_AA,,1\nATK_UP_FIXED,,2\nATK_UP_FIXED,INT,3\nPOISON,,4\n"}});
  // LIMIT_BREAK_BONUS comes first and has an icon, 9, but is passed over for the attack's 1.
  EXPECT_EQ(icons.getSkillTypeIconData(roles)->icon_id, 1);
  // ATK_UP_FIXED on INT takes the icon of the INT row, 3, over the plain row's 2, and POISON gives
  // one 4 though it stands twice. Places without an icon hold -1.
  EXPECT_THAT(icons.GetBurstSkillTypeIcons(roles), ElementsAre(3, 4));
  EXPECT_THAT(icons.GetBurstSkillTypeIcons({}), ElementsAre(-1, -1));

  auto& buffs =
      load<BuffIconDataContainer>({{"buff_icon.csv", "ATK_UP,INT,,,5,,,1\nATK_UP,,,,,,,2\n"}});
  // The first row that fits wins, so narrow rows must stand before general ones. A 5 in the second
  // of the four values meets the first row and a 6 falls through to the second. An argument of -1
  // fits any cell.
  EXPECT_EQ(buffs.getBuffIconCsvData(BATTLE_BUFF::ATK_UP, 1 << 3, 2, {9, 5, 0, 0})->icon_id, 1);
  EXPECT_EQ(buffs.getBuffIconCsvData(BATTLE_BUFF::ATK_UP, -1, -1, {-1, -1, -1, -1})->icon_id, 1);
  EXPECT_EQ(buffs.getBuffIconCsvData(BATTLE_BUFF::ATK_UP, 1 << 3, 2, {9, 6, 0, 0})->icon_id, 2);
  EXPECT_FALSE(buffs.getBuffIconCsvData(BATTLE_BUFF::DEF_UP, -1, -1, {}));
}

TEST_F(BattleTables, SkillFiltersCombineTheirChoices) {
  const auto skill = [](const char* id, const char* target) {
    return line({{1, id}, {20, target}, {50, id}});
  };
  loadSkills(
      skill("1", "ENEMY_ONE") + skill("2", "ENEMY_ALL") + skill("3", "SELF") + skill("4", "SELF"),
      role("1", "ATTACK_AA", "150") + role("1", "POISON,ENEMY_ALL") +
          role("2", "ATTACK_AA", "201") + role("3", "ATK_UP_FIXED", ",,,INT") +
          role("3", "ATK_UP_FIXED", ",,,ATK") + role("4", "ATK_UP_FIXED", ",,,ATK"));
  load<SkillFilterContainer>({
      {"skill_filter.csv",
       "All,,NOTHING\nWide,ALL\nAttack,,HIT\nRange,,HIT,VALUE,100,200\nBoth,,UP,SKILL_ROLE_BATTLE_"
       "PARAM,ATK,INT\n"
       "Only,,UP,SKILL_ROLE_BATTLE_PARAM,ATK,,SKILL_ROLE_BATTLE_PARAM,INT\nSummons,,SUMMONS\nOdd,,"
       "UNLISTED\n"},
      {"skill_same_role.csv", "HIT,ATTACK_AA\nHIT,POISON\nUP,,ATK_UP_FIXED\nSUMMONS\nNOTHING\n"},
      {"skill_same_target.csv", "ALL,ENEMY_ALL\n#,ENEMY_ALL\n"},
  });

  // Choices are row numbers. Number 99 restricts nothing, nor does a group without members or one
  // that is not listed. Wide and Attack each pass skills 1 and 2, but together just 2, so
  // combining them is stricter than intersecting their results. Both needs ATK and INT, found in
  // skill 3, while Only refuses a skill that has INT as well.
  const std::pair<std::vector<int32_t>, std::string> cases[] = {
      {{0, 99}, "1234"}, {{1}, "12"}, {{2}, "12"}, {{1, 2}, "2"}, {{2, 1}, "2"},
      {{3}, "1"},        {{4}, "3"},  {{5}, "4"},  {{6}, ""},     {{7}, "1234"}};
  for (const auto& [choices, expected] : cases) {
    std::string passed;
    for (int id = 1; id <= 4; ++id) {
      if (CardListSkillFilter::filter(findSkill(id), choices, FILTER_TARGET::NORMAL_SKILL))
        passed += std::to_string(id);
    }
    EXPECT_EQ(passed, expected) << PrintToString(choices);
  }

  // The summons choice looks at the card and not at the skill, so it passes nobody until a card
  // with summons is handed in.
  const auto summoner = makePtr<proto::CardInfo>(proto::CardInfo{.summons_param = {{}}});
  EXPECT_TRUE(
      CardListSkillFilter::filter(findSkill(1), {6}, FILTER_TARGET::NORMAL_SKILL, summoner));
  // Choices are looked up per target. No row was loaded for sphere skills, so number 2 restricts
  // nothing and skill 3 passes.
  EXPECT_TRUE(CardListSkillFilter::filter(findSkill(3), {2}, FILTER_TARGET::SPHERE_SKILL));
  const CardCsvData card{.skill_id = {.normal_skillid = 1}};
  EXPECT_TRUE(CardListSkillFilter::isMatchFilter(card, DRAVEL_TYPE::THIEF, "Range"));
  // A filter asked for by an unknown name refuses the card, unlike an unknown number, which lets
  // it pass.
  EXPECT_FALSE(CardListSkillFilter::isMatchFilter(card, DRAVEL_TYPE::THIEF, "Nameless"));
}

TEST_F(BattleTables, TheShippedRulesAreWhole) {
  const std::string folder = joinPath(Paths::content(), "bundles");
  // The list gives the order of loading, which matters where one table decodes through another.
  for (const auto& table : DataContainer::OrderFixDataContainer()) table->loadFromFolder(folder);
  BuffIconDataContainer::Instance()->loadFromFolder(folder);
  FieldGimmickContainer::Instance()->loadFromFolder(folder);
  EnemyTargetDataContainer::Instance()->loadFromFolder(folder);
  EXPECT_THAT(NpcAIDataContainer::Instance()->datacontainer(), Not(IsEmpty()));

  // A misspelt group would pass every card.
  const auto filters = SkillFilterContainer::Instance();
  for (const FILTER_TARGET target : enumValues<FILTER_TARGET>()) {
    for (const auto& choice : filters->choices(target)) {
      if (choice->skill.type.empty()) continue;
      const auto group = filters->getSameRole(choice->skill.type);
      ASSERT_TRUE(group) << choice->name;
      for (const SKILL_ROLE member : *group) {
        // A role without a rule would leave an empty place in its skill, as STEAL does above.
        EXPECT_TRUE(SkillDataContainer::Instance()->getSkillRoleParamRuleCsvData(member))
            << choice->name;
        EXPECT_TRUE(SkillTypeIconDataContainer::Instance()->getSkillTypeIconData(member))
            << choice->name;
      }
    }
  }
}

TEST_F(BattleTables, EffectRowsAnswerByKindSideAndTheirOwnRule) {
  using TYPE = BattleFx::TYPE;
  using Side = BattleFxCsvData::TARGET;
  // Damage rows hold a lower bound and run from high to low, because the first fit wins: 20000
  // finds big and 5000 falls through to mid. Heal rows hold an upper bound and run upwards, so 50
  // finds small, 500 finds large and 5000 finds nothing.
  auto& fx = load<BattleFxDataContainer>({
      {"damage_fx.csv",
       "NONE,big,TARGET,10000\nENEMY,fire,ROOT,1000,FIRE\nNONE,mid,,1000\n"
       "# NONE,skipped,TARGET,0\nNONE,,TARGET,0\nNONE,any,TARGET,0\n"},
      {"heal_fx.csv", "NONE,small,TARGET,100\nNONE,large,TARGET,1000\n"},
      {"buff_fx.csv", "DRAVEL,up,TARGET,ATK_UP,,\nNONE,up_by_atk,TARGET,ATK_UP,ATK,\n"},
      {"buff_effect_count_fx.csv",
       "NONE,barrier,TARGET,ATTACK_BARRIER,-1,500\nNONE,guts,TARGET,GUTS,2,500\n"},
      {"act_fx.csv", "NONE,reflect,ROOT,DMG,2\nNONE,turn,ROOT,TURN,7\n"},
      {"append_card_fx.csv", "NONE,curse,TARGET,APPEND_CARD_CURSE\n"},
  });
  const auto name = [&](TYPE type, Side side, std::vector<int64_t> args) -> std::string {
    const BattleFxCsvData* row = fx.getBattleFxCsvData(type, side, args);
    return row ? row->fx_name : "none";
  };
  const int64_t fire = toInt(ATTR::FIRE);
  const int64_t ice = toInt(ATTR::ICE);
  EXPECT_EQ(name(TYPE::DAMAGE, Side::ENEMY, {20000, ice}), "big");
  EXPECT_EQ(name(TYPE::DAMAGE, Side::ENEMY, {5000, fire}), "fire");
  // The fire row belongs to the ENEMY side, so the other side falls through to the row for NONE.
  EXPECT_EQ(name(TYPE::DAMAGE, Side::DRAVEL, {5000, fire}), "mid");
  EXPECT_EQ(name(TYPE::DAMAGE, Side::ENEMY, {5000, ice}), "mid");
  // The row above this one has the same bound but no effect name, and it is passed over.
  EXPECT_EQ(name(TYPE::DAMAGE, Side::ENEMY, {0, ice}), "any");
  EXPECT_EQ(name(TYPE::DAMAGE, Side::ENEMY, {-1, ice}), "none");
  // An empty position cell means TARGET.
  EXPECT_EQ(
      fx.getBattleFxCsvData(TYPE::DAMAGE, Side::ENEMY, std::vector<int64_t>{5000, ice})->effect_pos,
      BUFF_EFFECT_POS::TARGET);
  EXPECT_EQ(name(TYPE::HEAL, Side::NONE, {50}), "small");
  EXPECT_EQ(name(TYPE::HEAL, Side::NONE, {500}), "large");
  EXPECT_EQ(name(TYPE::HEAL, Side::NONE, {5000}), "none");
  const int64_t atk_up = toInt(BATTLE_BUFF::ATK_UP);
  EXPECT_EQ(name(TYPE::BUFF, Side::DRAVEL, {atk_up, -1, -1}), "up");
  // The general row is for DRAVEL, and the one for both sides wants ATK. Here -1 does not fit
  // every cell as it does for the buff icons.
  EXPECT_EQ(name(TYPE::BUFF, Side::ENEMY, {atk_up, -1, -1}), "none");
  EXPECT_EQ(name(TYPE::BUFF_EFFECT, Side::DRAVEL, {atk_up, -1, -1}), "none");
  const int64_t barrier = toInt(BATTLE_BUFF::ATTACK_BARRIER);
  const int64_t guts = toInt(BATTLE_BUFF::GUTS);
  // The 500 is an upper bound for ATTACK_BARRIER but a lower one for GUTS, so 300 suits the first
  // and 800 the second. A count of -1 in the row fits any count, while the 2 has to match exactly.
  EXPECT_EQ(name(TYPE::BUFF_EFFECTCOUNT, Side::NONE, {barrier, 1, 300}), "barrier");
  EXPECT_EQ(name(TYPE::BUFF_EFFECTCOUNT, Side::NONE, {barrier, 1, 800}), "none");
  EXPECT_EQ(name(TYPE::BUFF_EFFECTCOUNT, Side::NONE, {guts, 2, 800}), "guts");
  EXPECT_EQ(name(TYPE::BUFF_EFFECTCOUNT, Side::NONE, {guts, 2, 300}), "none");
  EXPECT_EQ(name(TYPE::BUFF_EFFECTCOUNT, Side::NONE, {guts, 1, 800}), "none");
  const int64_t dmg = toInt(BATTLE5_RESULT_CMD::DMG);
  EXPECT_EQ(name(TYPE::ACT, Side::NONE, {dmg, 2}), "reflect");
  EXPECT_EQ(name(TYPE::ACT, Side::NONE, {dmg, 0}), "none");
  // TURN ignores the second value, so 0 fits the row's 7, whereas DMG has to match its 2.
  EXPECT_EQ(name(TYPE::ACT, Side::NONE, {toInt(BATTLE5_RESULT_CMD::TURN), 0}), "turn");
  EXPECT_EQ(name(TYPE::APPEND_CARD, Side::NONE, {toInt(BATTLE5_CARD_TYPE::APPEND_CARD_CURSE)}),
            "curse");
  // The kind of a row comes from the file's name, so an unknown name is turned down even with a
  // well-formed row.
  EXPECT_FALSE(fx.loadCsvData("NONE,x,TARGET,0\n", "Container/effect/other_fx.csv"));
}

}  // namespace
