#include "decks/select/deck_list.h"
#include "support/ui_test.h"

namespace {

using DeckSlots = UiTest;
using ui::decksl::DeckSlSphereList;

// A sphere's passive text keeps to its lines: whole lines go from the end, and the cut is marked.
TEST_F(DeckSlots, APassiveTextIsCutToItsLinesAndEndsInTheMark) {
  const auto label = show<Label>(R"(<Label fontSize="20" width="100"/>)");
  const std::string mark = "~";
  struct Case {
    std::string text;
    int32_t max_lines;
    std::string shown;
  };
  const Case cases[] = {
      {"one two", 3, "one two"},
      {"one\ntwo\nthree", 3, "one\ntwo\nthree"},
      {"one\ntwo\nthree\nfour\nfive", 3, "one\ntwo\nthree~"},
      {"one\ntwo\nthree\nfour", 1, "one~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DeckSlSphereList::fitLines(*label, c.text, c.max_lines, mark);
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_LE(label->lineCount(), c.max_lines);
  }
  // A last line that the mark would overflow gives up letters to it.
  const std::string full(40, 'a');
  DeckSlSphereList::fitLines(*label, full, 2, mark);
  EXPECT_EQ(label->lineCount(), 2);
  EXPECT_TRUE(label->text().ends_with(mark));
  EXPECT_LT(label->text().size(), full.size() + mark.size());
}

}  // namespace
