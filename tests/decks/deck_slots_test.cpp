#include "decks/select/deck_list.h"
#include "support/ui_test.h"

namespace {

using DeckSlots = UiTest;
using ui::decksl::DeckSlSphereList;

std::vector<std::string> page_notices;

// A page that notes what the strip tells it of a touch.
class NotedPage : public ui::common::DynamicListItem {
 public:
  bool updateItem() override {
    getComponentInChildren<Label>()->set_text(fmt::format("Page {}", m_index));
    return true;
  }
  void notifyPress(bool hit) override { note("press", hit); }
  void notifyRelease(bool hit) override { note("release", hit); }

 private:
  void note(std::string_view what, bool hit) {
    page_notices.push_back(fmt::format("{} {} {}", what, m_index, hit));
  }
  COMPONENT(NotedPage, DynamicListItem);
};
REGISTER_COMPONENT(NotedPage);

// A press on the strip, and its release, reach every page once, each as its own.
TEST_F(DeckSlots, EveryPageHearsOfAPressAndItsReleaseOnceAsItsOwn) {
  page_notices.clear();
  const auto list = show<ui::decksl::DeckList>(R"(
      <List type="DeckList" size="400 100" scroll="H" bar="false" gap="0" gapX="0" columns="3">
        <ListItem type="NotedPage" size="400 100"><Label/></ListItem>
      </List>)");
  list->setItemCount(3, 3);
  step();
  player.press("Page 0");
  player.release();
  std::vector<std::string> pressed, released;
  for (const std::string& notice : page_notices) {
    (notice.starts_with("press") ? pressed : released).push_back(notice);
  }
  std::ranges::sort(pressed);
  std::ranges::sort(released);
  ASSERT_FALSE(pressed.empty());
  for (const std::string& notice : pressed) EXPECT_TRUE(notice.ends_with(" true")) << notice;
  for (const std::string& notice : released) EXPECT_TRUE(notice.ends_with(" true")) << notice;
  EXPECT_EQ(pressed.size(), released.size());
  EXPECT_EQ(std::ranges::adjacent_find(pressed), pressed.end());
}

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
      // A text that ends in a break lays out an empty last line, which is no line to cut.
      {"one\ntwo\nthree\nfour\n", 3, "one\ntwo\nthree~"},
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
