/*
 * Checks how the CSV reader cuts text into lines and fields, falls back to defaults and moves its
 * position. Most cases fill a reader through loaded and drain it through linesOf, so one
 * comparison covers a whole reading. Readers handed to a callback are drained inside it.
 */
#include "shared/csv/csv.h"

#include "engine/io/asset_store.h"
#include "shared/masterdata/game_enums.h"
#include "support/world_test.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Rewinds first, so a reader that was partly read still gives all its lines.
Lines linesOf(CSV csv) {
  Lines lines;
  for (csv.resetPos(); !csv.isLineEnd(); csv.nextLine()) {
    lines.emplace_back();
    while (!csv.isParamEnd()) lines.back().push_back(csv.popString());
  }
  return lines;
}

CSV loaded(std::string_view text, char separator = ',') {
  CSV csv;
  csv.setData(text, separator);
  return csv;
}

TEST(Csv, CutsLinesAndFields) {
  // A quote stops separators from cutting but stays in the field, and an unclosed one ends with
  // its line. Carriage returns go only at a line's end.
  const std::pair<const char*, Lines> kCases[] = {
      {"", {{""}}},
      {"a, b ,,\n", {{"a", " b ", "", ""}, {""}}},
      {R"(a,"b,c",d)", {{"a", R"("b,c")", "d"}}},
      {R"(a"b,c"d,e)", {{R"(a"b,c"d)", "e"}}},
      {"a\"b,c\nd,e", {{"a\"b,c"}, {"d", "e"}}},
      {"a\rb\r\r\nc\r", {{"a\rb"}, {"c"}}},
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(linesOf(loaded(text)), expected) << text;

  CSV bisected;
  // Only the first separator of a line cuts.
  bisected.setBisect("1,a,b\nplain\n,x", ',');
  EXPECT_EQ(linesOf(bisected), (Lines{{"1", "a,b"}, {"plain"}, {"", "x"}}));
}

TEST(Csv, GivesTheDefaultForWhatItCannotRead) {
  // A pop that falls back still uses up its field, so the calls below follow the text. The colour
  // takes 255 as 1, holds 300 to 1 and gives its two missing channels 0.
  CSV csv = loaded(",x,2,true,RARE,rare,255,300");
  EXPECT_EQ(csv.popInt(7), 7);
  EXPECT_EQ(csv.popFloat(1.5f), 1.5f);
  EXPECT_TRUE(csv.popBool());
  EXPECT_FALSE(csv.popBool());
  EXPECT_EQ(csv.popEnum2Int<RARITY>(-1), 3);
  EXPECT_EQ(csv.popEnum(RARITY::LEGEND), RARITY::LEGEND);
  EXPECT_EQ(csv.popColor(), Color(1, 1, 0, 0));
  EXPECT_EQ(csv.popString("none"), "none");
}

TEST(Csv, PositioningStopsAtTheLastLineAndField) {
  CSV csv = loaded("a\nb\nc,d,e");
  csv.setPos(5, -1);
  EXPECT_EQ(csv.getParam(), "c");
  csv.skip(99);
  EXPECT_EQ(csv.popString(), "e");
  csv.nextParam();
  EXPECT_EQ(csv.param_pos(), 3);
  csv.nextLine();
  csv.nextLine();
  EXPECT_EQ(csv.line_pos(), 3);
  EXPECT_TRUE(csv.isParamEmpty());
}

TEST(Csv, InsertsIndentedLines) {
  CSV script = loaded("a\n b\nc", ' ');
  script.insertData(1, std::string("x y"), ' ', 2);
  script.deleteLine(3);
  EXPECT_EQ(linesOf(script), (Lines{{"a"}, {"", "", "x", "y"}, {"", "b"}}));
}

TEST(Csv, RowsLeaveOutBlankLinesAndComments) {
  std::vector<int32_t> sums;
  // The line ",9" is left out for its empty first field. "3" has no second column, which keeps its
  // 10 and makes 13.
  CSV::forEachRow("# id\n1,2\n\n,9\n3\r\n", [&](CSV& row) {
    std::array<int32_t, 2> columns{0, 10};
    row.read(columns);
    sums.push_back(columns[0] + columns[1]);
  });
  EXPECT_THAT(sums, testing::ElementsAre(3, 13));
}

TEST(Csv, GivesEachTextOfAListItsOwnReader) {
  const std::vector<std::string> texts = {"a,b\r\r", "c\nd,e"};
  std::vector<Lines> seen;
  CSV::parser(
      texts, [&](CSV& reader) { seen.push_back(linesOf(reader)); }, ',');
  EXPECT_EQ(seen, (std::vector<Lines>{{{"a", "b"}}, {{"c"}, {"d", "e"}}}));
}

TEST(Csv, ReadsATextResourceAndNothingWithoutOne) {
  const Ptr<TextAsset> none;
  CSV csv = loaded("kept");
  EXPECT_FALSE(csv.setData(none, ','));
  EXPECT_EQ(linesOf(csv), (Lines{{"kept"}}));
  EXPECT_TRUE(csv.setData(makePtr<TextAsset>("a,b\nc"), ','));
  EXPECT_EQ(linesOf(csv), (Lines{{"a", "b"}, {"c"}}));

  std::vector<Lines> seen;
  const auto note = [&](CSV& reader) { seen.push_back(linesOf(reader)); };
  CSV::parser(none, note, ',');
  CSV::forEachRow(none, note);
  EXPECT_TRUE(seen.empty());
  // For a resource, parser calls back once a line, the empty last one included.
  CSV::parser(makePtr<TextAsset>("a,b\n"), note, ',');
  CSV::forEachRow(makePtr<TextAsset>("# c\nd"), note);
  EXPECT_EQ(seen, (std::vector<Lines>{{{"a", "b"}}, {{""}}, {{"d"}}}));
}

TEST(SimpleCsvParser, KeepsOnlyClosedFields) {
  struct Message : SimpleCsvParser {
    using SimpleCsvParser::m_str_list;
  } message;
  // "open" is dropped because neither a separator nor a newline closes it.
  message.CsvParse("1,,word\r\n2\nopen");
  EXPECT_THAT(message.m_str_list, testing::ElementsAre("1", "", "word\r", "2"));
}

}  // namespace
