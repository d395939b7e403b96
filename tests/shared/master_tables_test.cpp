/*
 * Checks how master tables load their files and how each one reads its rows. The loading tests use
 * shared tables and a source that answers in a later step: a request fetches the files one after
 * another, each text goes through its parser, and the waiting callers then get one answer each.
 * The row tests mostly build a private table through tableOf, which loads given texts at once, so
 * they neither step nor touch shared tables. Rules for duplicates, blank keys and missing columns
 * differ between tables, and each test fixes those of its own.
 */
#include "engine/core/text.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/default_parts_table.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/lazy_rows.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/stamp_table.h"
#include "shared/masterdata/user_buff_table.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A table of its own from texts by file name; the other files are empty.
template <class Table>
Ptr<Table> tableOf(std::map<std::string, std::string> files) {
  const auto table = makePtr<Table>();
  // Only the last part of a path picks the text, and the map's operator[] gives an empty one for a
  // name that is not listed. The lambda refers to the local map, so it must not be called after
  // this function returns.
  table->loadNow([&](const std::string& path) { return files[split(path, '/').back()]; });
  return table;
}

// Columns count from 1.
std::string cardLine(std::map<int32_t, std::string> columns) {
  // The vector is as long as the widest line, so column 111 is the last. A column outside 1 to 111
  // makes at() throw instead of writing elsewhere.
  std::vector<std::string> fields(111);
  for (const auto& [column, text] : columns) fields.at(column - 1) = text;
  return join(fields, ",") + "\n";
}

struct ChainTable : DataContainerBase<ChainTable> {
  ChainTable() {
    for (const char* path : {"first", "second"}) {
      // Each parser appends to the same rows, so their order shows the order in which the files
      // were read.
      addFile(path, bind(this, [this](CSV& row) { rows.push_back(row.popInt()); }));
    }
    setMissingFileWarning("second", "no second part: ");
  }
  // The rows must go along with the base's state, or a second load would append to those of the
  // first.
  void clear() override {
    rows.clear();
    DataContainerBase::clear();
  }
  void OnSceneChange() override { ++scene_changes; }
  std::vector<int32_t> rows;
  int32_t scene_changes = 0;
};

// Takes the load steps itself: its first step fetches "first" with an end call that fetches
// "second", and its parser tells the two apart by their paths.
struct StepTable : DataContainerBase<StepTable> {
  void prevLoadCsvData() override {
    DataContainerBase::prevLoadCsvData("first", bind(this, [this] {
                                         loaded_between_files = initialized();
                                         // The empty end call adds no further file, so the chain
                                         // stops after this one.
                                         DataContainerBase::prevLoadCsvData("second", {});
                                       }));
  }
  bool loadCsvData(std::string_view data, std::string_view file_path) override {
    // The text is noted before it is judged, so a refused file appears in the list as well.
    parsed.push_back(fmt::format("{}={}", file_path, data));
    return data != "unusable";
  }
  std::vector<std::string> parsed;
  // Starts as true, so finding false later proves that the call between the files ran and saw an
  // unfinished table.
  bool loaded_between_files = true;
};

// Its parser throws on a text that it cannot read.
struct FragileTable : DataContainerBase<FragileTable> {
  FragileTable() {
    addWholeFile("first", bind(this, [](std::string_view text) {
                   if (text == "broken") fail("cannot read {}", text);
                   return true;
                 }));
  }
};

// Works on the shared ChainTable with a source of two files, and gathers in answers what each
// request was told, in order.
class TableLoading : public WorldTest {
 protected:
  TableLoading() {
    source->texts = {{"first", "1"}, {"second", "2"}};
    // Answers come in a later step, which leaves time for a second request or a clear while a load
    // is under way.
    source->answers_later = true;
    // The callback is static, while the event it points to belongs to the fixture. The destructor
    // therefore resets it, or it would point to a destroyed event.
    IDataContainerBase::rendition_end_callback = [events = &scene_changed] { return events; };
  }
  ~TableLoading() override { IDataContainerBase::rendition_end_callback = nullptr; }
  void request() {
    table->initialize([this](bool loaded) { answers.push_back(loaded); });
  }

  Ref<FakeAssetSource> source = FakeAssetSource::make();
  Ref<ChainTable> table = ChainTable::Instance();
  std::vector<bool> answers;
  Event<> scene_changed;
};

TEST_F(TableLoading, RequestsShareOneLoadAndALoadedTableAnswersAtOnce) {
  request();
  request();
  step(5);
  // No step follows this request, so its answer must arrive within the call itself.
  request();
  EXPECT_THAT(answers, ElementsAre(true, true, true));
  EXPECT_THAT(source->requests, ElementsAre("first", "second"));
}

TEST_F(TableLoading, ATableThatTakesItsOwnStepsParsesEachFileByPathAndLoadsAfterTheLast) {
  const Ref<StepTable> steps = StepTable::Instance();
  // The parser returns false for this text, which fails the whole load although the first file was
  // read.
  source->texts["second"] = "unusable";
  steps->initialize([this](bool loaded) { answers.push_back(loaded); });
  step(5);
  EXPECT_FALSE(steps->initialized());
  source->texts["second"] = "2";
  steps->initialize([this](bool loaded) { answers.push_back(loaded); });
  step(5);
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_TRUE(steps->initialized());
  EXPECT_FALSE(steps->loaded_between_files);
  EXPECT_THAT(steps->parsed, ElementsAre("first=1", "second=unusable", "first=1", "second=2"));
  // The retry starts again at the first file, not at the one that failed.
  EXPECT_THAT(source->requests, ElementsAre("first", "second", "first", "second"));
}

TEST_F(TableLoading, AMissingFileEndsTheChainAndTheRetryStartsClean) {
  source->texts.erase("second");
  Dbg::set_enabled(true);
  request();
  step(5);
  Dbg::set_enabled(false);
  EXPECT_FALSE(table->initialized());
  // The failed load leaves the row of its first file behind, so rows may be read only once
  // initialized() is true. The retry has to remove that row first, or the result would be 1, 1, 2.
  EXPECT_THAT(table->rows, ElementsAre(1));
  EXPECT_THAT(logLines(), Contains(HasSubstr("no second part: second")));

  source->texts["second"] = "2";
  request();
  step(5);
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_THAT(table->rows, ElementsAre(1, 2));
}

TEST_F(TableLoading, AParserThatThrowsFailsTheLoadAndTheNextRequestReadsAgain) {
  expectError("cannot read broken");
  const Ref<FragileTable> fragile = FragileTable::Instance();
  const auto ask = [&] { fragile->initialize([this](bool loaded) { answers.push_back(loaded); }); };
  source->texts["first"] = "broken";
  ask();
  // The exception must end inside the load as a false answer and not escape through the step.
  step(5);
  source->texts["first"] = "1";
  ask();
  step(5);
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_TRUE(fragile->initialized());
}

// Only a table that names a warning for its file writes one.
TEST_F(TableLoading, AMissingFileWithoutAWarningFailsTheLoadSilently) {
  source->texts.erase("first");
  // Logging is on, so a missing line shows that the table wrote nothing and not that the log was
  // off.
  Dbg::set_enabled(true);
  request();
  step(5);
  Dbg::set_enabled(false);
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_THAT(logLines(), Not(Contains(HasSubstr("first"))));
}

TEST_F(TableLoading, ATableClearedInMidChainStartsOver) {
  request();
  // Stops once the first file is parsed and before the chain is done, so the clear falls between
  // the two files.
  stepUntil([&] { return !table->rows.empty(); });
  table->clear();
  step(8);
  // The request made before the clear is still answered, and only once. The rows show that the
  // first file was read anew and not counted twice.
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_THAT(table->rows, ElementsAre(1, 2));
}

// The mark is the table's own: a marked table keeps its rows through a scene change.
TEST_F(TableLoading, ALoadedTableHearsEachSceneChangeOnceUntilItIsReleased) {
  table->set_scene_change_clear(true);
  // Nothing is loaded yet, so this change must not be counted.
  scene_changed();
  request();
  step(5);
  scene_changed();
  EXPECT_EQ(table->scene_changes, 1);
  EXPECT_TRUE(table->initialized());
  EXPECT_THAT(table->rows, ElementsAre(1, 2));

  // A second load must not listen a second time. The count survives clear(), so it goes from 1 to
  // 2, where a doubled listener would make it 3.
  table->clear();
  request();
  step(5);
  scene_changed();
  EXPECT_EQ(table->scene_changes, 2);

  table->release();
  // An event without listeners converts to false, so release() has removed the table's own.
  EXPECT_FALSE(scene_changed);
}

TEST_F(TableLoading, AFullLoadGoesInOrderRetriesFailuresAndEndsOnce) {
  std::string events;
  DataContainer::load_began += bind(table, [&] { events += "began "; });
  DataContainer::load_ended += bind(table, [&] { events += "ended "; });
  DataContainer::m_initialize_e_cbev += bind(table, [&] { events += "done"; });
  DataContainer::Initialize();
  step(3);
  source->requests.clear();
  DataContainer::Initialize();
  ASSERT_TRUE(stepUntil(DataContainer::initialized, 60));

  // Initialize was called twice, the second time while the load was running, yet each event was
  // heard once.
  EXPECT_EQ(events, "began ended done");
  EXPECT_EQ(source->requests.front(), "Container/card/card.csv");
  // Two requests for one file show that a table that failed is tried again.
  EXPECT_EQ(std::ranges::count(source->requests, "Container/avatar/default_parts.csv"), 2);
  // The source has no text for the cards. Their failure does not stop the full load from ending,
  // so its end does not mean that every table is loaded.
  EXPECT_FALSE(CardDataContainer::Instance()->initialized());
  EXPECT_TRUE(table->initialized());
}

TEST(LazyRows, ParsesARowAtItsFirstLookupAndAgainAfterAFailure) {
  int32_t reads = 0;
  // The callback gets one line and the row built so far for its key, which is null at the key's
  // first line. Here the values add up, so the result shows which lines were read.
  LazyRows<int32_t> rows([&](CSV& line, Ptr<int32_t>& row) {
    if (++reads == 1) throw Error("not yet");
    line.popInt(0);
    row = makePtr<int32_t>(line.popInt(0) + (row ? *row : 0));
  });
  rows.addFile("7,1\n# note\n8,5\n");
  rows.addFile("7,2\n");
  EXPECT_EQ(reads, 0);
  EXPECT_THROW(rows.find(7), Error);
  EXPECT_EQ(*rows.find(7), 3);
  // One read that threw, then the two lines of key 7, giving 1 + 2 = 3. Nothing has read the line
  // of key 8.
  EXPECT_EQ(reads, 3);

  rows.addFile("7,40\n");
  // Key 7 is already parsed, so a line added later no longer changes it. Files have to be added
  // before the first lookup of their keys.
  EXPECT_EQ(*rows.find(7), 3);
  EXPECT_EQ(rows.find(9), nullptr);
  EXPECT_THAT(rows.all(), ElementsAre(testing::Key(7), testing::Key(8)));
}

TEST(CardTable, ReadsEveryGroupOfColumns) {
  const auto cards =
      tableOf<CardDataContainer>({{"card.csv", cardLine({{1, "5"},
                                                         {3, "50"},
                                                         {6, "Warden"},
                                                         {8, "RARE"},
                                                         {9, "WHITE"},
                                                         {15, "900"},
                                                         {34, "7"},
                                                         {37, "10"},
                                                         {43, "12"},
                                                         {53, "2"},
                                                         {54, "XL"},
                                                         {57, "GOLD"},
                                                         {67, "LEFT"},
                                                         {75, "20020001"},
                                                         {80, "Left"},
                                                         {94, "Be<br>well"},
                                                         {105, "88"},
                                                         {111, "1"}})},
                                  {"card_alchemist.csv", cardLine({{1, "5"}, {6, "Usurper"}}) +
                                                             cardLine({{1, "6"}, {3, "50"}})}});
  const CardCsvData& card = *cards->getCardCsvData(5);
  // Both files have a row for card 5, and the one from card.csv, read first, wins.
  EXPECT_EQ(card.name, "Warden");
  EXPECT_EQ(card.rarity, 3);
  EXPECT_EQ(card.rarity_plus, 2);
  EXPECT_EQ(card.GetSortRarityPlusPriority(), 1);
  EXPECT_EQ(card.enlarged_size, 3);
  EXPECT_EQ(card.param_max.atkp, 900);
  EXPECT_EQ(card.alchemist_param_bonus.mndp, 7);
  // Column 43 fills the third of four slots. The empty columns give 0 and do not move the value
  // forward.
  EXPECT_THAT(card.skill_id.support_skillids, ElementsAre(0, 0, 12, 0));
  EXPECT_EQ(card.pict_id.max_kind, 2);
  EXPECT_EQ(card.mat_type, CARD_MATERIAL_TYPE::GOLD);
  EXPECT_THAT(card.profile.GetValidGroupIDs(), ElementsAre(20020001));
  EXPECT_EQ(card.disp_profile.hand, "Left");
  EXPECT_EQ(card.GetSkillInvokeComment(SKILL_KIND::RECOVERY), "Be\nwell");
  EXPECT_EQ(card.GetSkillInvokeVoiceID(SKILL_KIND::DEFENSE), 88);
  EXPECT_EQ(card.GetSkillInvokeVoiceID(SKILL_KIND::NULL_), 0);
  // Both results fit a step of 10 points: 33 makes 3 whole levels, and 5 is 50 percent of the
  // next.
  EXPECT_EQ(card.getLove(33), 3);
  EXPECT_EQ(card.getLovePer(5), 50);

  // An empty column does not give 0 everywhere: this maximum becomes -1.
  EXPECT_EQ(cards->getCardCsvData(6)->love_max, -1);
  EXPECT_EQ(cards->getCardCsvData(6)->rarity, 0);
  EXPECT_EQ(cards->getCardCsvDataArray(6).size(), 2u);
  EXPECT_EQ(cards->getDownloadingViewIds().size(), 1u);
  // An unknown id leaves a null entry in its place, so the results line up with the ids asked for,
  // and each must be tested before use.
  EXPECT_FALSE(cards->getCardCsvDataArray(std::vector{5, 7}).at(1));
}

// A line cut short before a group of columns gives the rest their defaults; none takes a field of
// an earlier column.
TEST(CardTable, ALineCutShortReadsEachFieldOnce) {
  // The line ends at column 40. Support skills begin at column 41, as column 43 is the third of
  // them, so they must fall back to defaults and not pick up the 60.
  std::vector<std::string> fields(40);
  fields.front() = "5";
  fields.back() = "60";
  const auto cards = tableOf<CardDataContainer>({{"card.csv", join(fields, ",") + "\n"}});
  const CardCsvData& card = *cards->getCardCsvData(5);
  EXPECT_EQ(card.skill_id.dravel_skillid, 60);
  EXPECT_EQ(card.skill_id.support_skillids, CardDataContainer::EmptySupportSkills);
  EXPECT_EQ(card.skill_id.call_skillid, 0);
  EXPECT_EQ(card.profile.group_ids, CardDataContainer::EmptyGloupIDs);
}

TEST(CardTable, AsksTheSkillTableThatItIsGiven) {
  const auto skills = tableOf<SkillDataContainer>(
      {{"skill_player.csv",
        "50,Dusk,,,,,,,,,ATTACK,LIGHT\n60,Banner,,,,,,,,,SUPPORT,FIRE,MERCENARY\n"
        "70,Frost,,,,,,,,,DEFENSE,ICE\n"}});
  CardCsvData card;
  card.skill_id = {.normal_skillid = 50, .dravel_skillid = 60, .support_skillids = {0, 70}};
  EXPECT_EQ(card.GetAttr(*skills), ATTR::LIGHT);
  // With the flag set, support skill 70 decides and gives ICE. The 0 in the slot before it is
  // passed over.
  EXPECT_EQ(card.GetAttr(*skills, true), ATTR::ICE);
  EXPECT_EQ(card.GetSkillKind(*skills), SKILL_KIND::ATTACK);
  EXPECT_EQ(card.GetDravelType(*skills), DRAVEL_TYPE::MERCENARY);
  // The game's own table holds none of these skills.
  EXPECT_EQ(card.GetAttr(true), ATTR::NULL_);
  EXPECT_EQ(card.GetSkillKind(), SKILL_KIND::NULL_);
  EXPECT_EQ(card.GetDravelType(), DRAVEL_TYPE::NULL_);

  card.skill_id.support_skillids[1] = 71;
  EXPECT_EQ(card.GetAttr(*skills, true), ATTR::LIGHT) << "the normal skill's, for want of a row";
  // Assigning the whole struct also clears the other skills, so only 51 is left, which has no row.
  card.skill_id = {.normal_skillid = 51};
  EXPECT_EQ(card.GetAttr(*skills, true), ATTR::NULL_);
  EXPECT_EQ(card.GetSkillKind(*skills), SKILL_KIND::NULL_);
  EXPECT_EQ(card.GetDravelType(*skills), DRAVEL_TYPE::NULL_);
}

// Skill 0 stands for none, even in a table that has a row for it.
TEST(CardTable, HasABonusSkillOnlyWhereItNamesOneThatExists) {
  // IsExistBonusSkill takes no table and asks the shared one, so that one is filled here and
  // cleared at the end to leave no rows for other tests.
  const auto skills = SkillDataContainer::Instance();
  skills->loadNow([](const std::string& path) {
    return containsText(path, "skill_player") ? "0,Nothing\n60,Banner\n" : "";
  });
  CardCsvData card;
  // A new card has skill id 0. The row "0,Nothing" exists, so a plain lookup would wrongly say
  // yes.
  EXPECT_FALSE(card.IsExistBonusSkill());
  card.skill_id.dravel_skillid = 60;
  EXPECT_TRUE(card.IsExistBonusSkill());
  card.skill_id.dravel_skillid = 61;
  EXPECT_FALSE(card.IsExistBonusSkill());
  skills->clear();
}

TEST(CardTable, AReloadTakesPatchedTokensAndDismantlingCounts) {
  const auto cards = tableOf<CardDataContainer>(
      {{"card_token.csv", "1,,Old"}, {"card_extract.csv", "RARE,9001,1\nRARE,9002,5"}});
  // Two rows name the same rarity. The count comes from the first, the item id from the last.
  EXPECT_EQ(cards->getDisassemblyItemNum(RARITY::RARE), 1);
  EXPECT_EQ(cards->disassembly_item_id(), 9002);

  // Loading the same table again replaces the count. The first row wins only within one load, so
  // the new 3 takes the place of the old 1.
  cards->loadNow([](const std::string& path) {
    return containsText(path, "token") ? "1,,New" : containsText(path, "extract") ? "RARE,1,3" : "";
  });
  EXPECT_EQ(cards->getCardTokenCsvData(1)->name, "New");
  EXPECT_EQ(cards->getDisassemblyItemNum(RARITY::RARE), 3);
}

TEST(CardTable, FollowsEvolutionChains) {
  const auto table = tableOf<CardEvoDataContainer>(
      {{"card_evolution.csv",
        "100,NORMAL,1,500,101,7,0,2,,,\n100,GOD,0,900,150,8,5,1\n101,LIMIT,0,0,102\n9,\n"
        "300,NORMAL,0,0,300"}});
  const auto& targets = table->getCardEvoCsvData(100)->evo_infos;
  // Card 100 has two lines, and each adds a target in file order: 101 with material 7, then 150
  // with material 8.
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].mat_infos[0].num, 2);
  EXPECT_EQ(targets[1].mat_infos[0].fame, 5);
  // Every slot is there, those that a line leaves out empty; their id 0 is a material too.
  for (const auto& target : {targets[0], targets[1], table->getCardEvoCsvData(9)->evo_infos[0]}) {
    ASSERT_EQ(target.mat_infos.size(), size_t{Const::CARD_EVOLUTION_ADD_CARD_MAX});
    EXPECT_EQ(target.mat_infos.back().id, 0);
  }
  // Only the GOD line asks for material 8. Material 7 belongs to a NORMAL line, so it is a
  // material but not a god one.
  EXPECT_TRUE(table->isMaterial(7) && !table->isGodMaterial(7) && table->isGodMaterial(8));
  EXPECT_TRUE(table->isMaterial(0) && table->isGodMaterial(0));
  // An evolution whose columns are empty lists no material.
  EXPECT_FALSE(tableOf<CardEvoDataContainer>({{"card_evolution.csv", "9,\n"}})->isMaterial(0));
  EXPECT_EQ(table->getBeforeEvoCardID(150), 100);
  // Walks back over several steps: 102 comes from 101, which comes from 100, and 100 has nothing
  // before it.
  EXPECT_EQ(table->getBaseEvoCardID(102), 100);
  // Card 300 evolves into itself, so the walk back has to notice this or it would never end.
  EXPECT_EQ(table->getBaseEvoCardID(300), 300);
}

TEST(CardTable, ReadsExperienceStepsAndFame) {
  const auto exp = tableOf<CardExpDataContainer>({{"card_lvup_exp.csv", "1,10,20,#x,30,,0,50"}});
  // The note and the empty field are left out, and the later steps move up. A written 0 is a real
  // step and stays.
  EXPECT_THAT(exp->getCardExpCsvData(1)->exp_table, ElementsAre(10, 20, 30, 0, 50));
  const auto fame = tableOf<CardFusionExtendDataContainer>({{"card_fusion_extend.csv", "4,1,,3"}});
  // Here an empty field keeps its place as 0, and the list is filled up to five entries.
  EXPECT_THAT(fame->getExtendData(4)->add_fame_ary, ElementsAre(1, 0, 3, 0, 0));
}

TEST(ItemTable, HasItsPlaceholdersAndKeepsTheFirstPrice) {
  const auto items = tableOf<ItemDataContainer>(
      {{"item.csv", "1,Tonic,11,AP_HEAL,AP_HEAL_FULL,5,99,1,Restores AP"},
       {"card_loveup_price.csv", "1,100\n1,200"}});
  EXPECT_TRUE(items->getItemCsvData(1)->IsUseItem());
  EXPECT_EQ(items->getItemCsvData(1)->description, "Restores AP");
  // Item 6033 is not in the file, so this row is a placeholder that the table adds by itself.
  EXPECT_EQ(items->getItemCsvData(6033)->pict_id, 60033);
  EXPECT_EQ(items->getLoveUpPrice(1), 100);
  // An item without a price gives 0, the same as a price of 0 would.
  EXPECT_EQ(items->getLoveUpPrice(2), 0);
}

// A table's parser, open to paths that its load chain never asks for.
template <class Table>
struct PathProbe : Table {
  using Table::loadCsvData;
};

TEST(MasterTables, TheItemAndStampTablesRefuseAFileThatIsNotTheirs) {
  EXPECT_FALSE(PathProbe<ItemDataContainer>().loadCsvData("1,Tonic", "Container/item/gear.csv"));
  EXPECT_FALSE(PathProbe<StampContainer>().loadCsvData("1,3", "Container/stamp/sticker.csv"));
  // The text is the same as in the refused call above, so the path alone decides.
  EXPECT_TRUE(PathProbe<ItemDataContainer>().loadCsvData("1,Tonic", "Container/item/item.csv"));
  EXPECT_TRUE(PathProbe<StampContainer>().loadCsvData("3", "Container/stamp/display_order.csv"));
  // The card table ignores such a file instead.
  EXPECT_TRUE(PathProbe<CardDataContainer>().loadCsvData("1", "Container/card/card_art.csv"));
}

TEST(StampTable, GroupsStampsByCategory) {
  const auto stamps = tableOf<StampContainer>(
      {{"display_order.csv", "3\n1\nx"}, {"stamp.csv", "20,3\n10,3\n10,3\n30,5\nx,3"}});
  ASSERT_EQ(stamps->_display_order_stamp_list().size(), 2u);
  // Category 3 is listed first in the file, yet the list runs by category number. The line "x" is
  // dropped.
  EXPECT_EQ(stamps->_display_order_stamp_list()[0]->display_order.category, 1);
  // Within a category stamps keep their file order, so 20 is at position 0 and 10 at position 1.
  // The repeated 10 is dropped, which leaves position 2 empty.
  EXPECT_EQ(stamps->GetStampData(3, 1)->id, 10);
  EXPECT_FALSE(stamps->GetStampData(3, 2));
  EXPECT_TRUE(stamps->getStampData(30));
  // Category 5 is not in the display order, so it counts no stamps, although stamp 30 can still be
  // found by its id.
  EXPECT_EQ(stamps->GetStampDataNum(5), 0);
}

TEST(CostumeTable, SkipsNotesAndBlankKeysAndFindsTheFirstRowOfAnId) {
  const auto costumes = tableOf<CostumeContainer>(
      {{"costume.csv", "#id,name\n,Nobody,1\n7,Tide Coat,70,71,3,9\n7,Second,1\nx,Odd,2\n"}});
  // Both rows with id 7 are kept, and so is the one with key "x". Only the note and the row with
  // an empty key are left out.
  ASSERT_EQ(costumes->datacontainer().size(), 3u);
  const Ptr<const CostumeCsvData> coat = costumes->getData(7);
  ASSERT_TRUE(coat);
  EXPECT_EQ(coat->name, "Tide Coat");
  EXPECT_EQ(coat->item_pict_id, 71);
  EXPECT_EQ(coat->voice_id, 9);
  // A key that is not a number reads as 0.
  ASSERT_TRUE(costumes->getData(0));
  EXPECT_EQ(costumes->getData(0)->name, "Odd");
}

TEST(DefaultPartsTable, KeepsTheLastRow) {
  const auto parts =
      tableOf<DefaultPartsContainer>({{"default_parts.csv", "THIEF,1,1,1\nTHIEF,2"}});
  // The later row replaces the earlier one as a whole. Its missing columns become 0 and do not
  // keep the earlier 1s.
  EXPECT_THAT(parts->getData(DRAVEL_TYPE::THIEF)->parts_ids, ElementsAre(2, 0, 0, 0, 0, 0, 0));
}

}  // namespace

namespace {

TEST(UserBuffTable, SkipsNotesAndBlankLinesAndFillsTheColumnsThatAreMissing) {
  const auto buffs = tableOf<UserBuffDataContainer>(
      {{"user_buff.csv", "#id,item\n\n3,501,2,Two keys are needed,1800\n4,502\n"}});
  const Ptr<const UserBuffCsvData> key = buffs->getUserBuffCsvData(3);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->itemid, 501);
  EXPECT_EQ(key->require_num, 2);
  EXPECT_EQ(key->not_enough_error_text, "Two keys are needed");
  EXPECT_EQ(key->buff_time_sec, 1800);
  // The line "4,502" stops after two columns, and the duration it lacks reads as 0.
  EXPECT_EQ(buffs->getUserBuffCsvData(4)->buff_time_sec, 0);
  // An unknown id gives a null pointer and not an empty row, so callers must test it.
  EXPECT_FALSE(buffs->getUserBuffCsvData(5));
  EXPECT_EQ(buffs->datacontainer().size(), 2u);
}

}  // namespace

namespace {

// Rows by slot key, and by position in key order; a slot without a row asks for nothing.
TEST(SupportDeckSlotUnlockTable, LooksUpByKeyAndByPositionAndReadsBadFieldsAsNoThreshold) {
  const auto slots = tableOf<SupportDeckSlotUnlockDataContainer>(
      {{"deck_support_slot_unlock.csv",
        "#slot,lv,cards,gold\n,9,9,9\n5,30,80,5000\n3,,50,1000\n2,10,20,300\n"}});
  EXPECT_EQ(slots->datacontainer().size(), 3u);
  // The keys in order are 2, 3 and 5, so position 2 is slot 5, wherever its line stands in the
  // file.
  EXPECT_EQ(slots->getSupportDeckSlotUnlockCsvDataForIndex(2).slot_index, 5);
  // Position 3 is past the last row and gives an empty row by value, so there is no null to test
  // for.
  EXPECT_EQ(slots->getSupportDeckSlotUnlockCsvDataForIndex(3).gold, 0);
  EXPECT_EQ(slots->getSupportDeckSlotUnlockCsvData(4).lv, 0);
  const SupportDeckSlotUnlockCsvData third = slots->getSupportDeckSlotUnlockCsvData(3);
  // An empty field in an existing row reads as -1, while a slot without a row has 0. Level 0 meets
  // both.
  EXPECT_EQ(third.lv, -1);
  EXPECT_TRUE(third.isClearLv(0));
  // A threshold is met by the exact amount: 1000 is enough and 999 is not.
  EXPECT_TRUE(third.isClearGold(1000));
  EXPECT_FALSE(third.isClearGold(999));
  EXPECT_FALSE(third.isClearCardCollection(49));
}

}  // namespace
