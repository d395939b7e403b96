#include "engine/render/graphics.h"
#include "engine/widgets/label.h"
#include "support/ui_test.h"
#include "ui/lists/banner_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/lists/label_clip.h"
#include "ui/lists/multi_item_list.h"
#include "ui/lists/paged_list.h"
#include "ui/lists/variable_list.h"

namespace {

using namespace ui::common;
using testing::ElementsAre;

std::vector<std::string> happenings;
int draws = 0;

template <class Base>
class NumberedRow : public Base {
 public:
  bool updateItem() override {
    ++draws;
    const auto label = this->template getComponentInChildren<Label>();
    label->set_text(fmt::format("Row {}", this->m_index));
    return true;
  }
};

class ListRow : public NumberedRow<DynamicListItem> {
  void notifyClick(bool hit) override {
    if (hit) happenings.push_back(fmt::format("row {}", m_index));
  }
  void OnBuy() { happenings.push_back(fmt::format("buy {}", m_index)); }
  COMPONENT(ListRow, DynamicListItem, HANDLERS(OnBuy));
};
REGISTER_COMPONENT(ListRow);

// Tells the order in which the list hands out the slots of a placement.
class OrderRow : public NumberedRow<DynamicListItem> {
  void notifyScroll() override {
    happenings.push_back(fmt::format("{}", m_index));
    DynamicListItem::notifyScroll();
  }
  COMPONENT(OrderRow, DynamicListItem);
};
REGISTER_COMPONENT(OrderRow);

// Some indexes name a kind that the list has no template for.
class StrayKindRow : public NumberedRow<DynamicMultiItemListItem> {
  int32_t getItemKind() override { return m_index % 2 ? 5 : 0; }
  COMPONENT(StrayKindRow, DynamicMultiItemListItem);
};
REGISTER_COMPONENT(StrayKindRow);

class PickerRow : public NumberedRow<DynamicPickerItem> {
 public:
  bool looks_selected = false;
  void notifySelect(bool selected) override { looks_selected = selected; }
  COMPONENT(PickerRow, DynamicPickerItem);
};
REGISTER_COMPONENT(PickerRow);

class TallRow : public NumberedRow<VariableListItem> {
  bool initialize(int32_t index) override {
    set_size({400, index % 2 ? 60 : 40});
    return VariableListItem::initialize(index);
  }
  COMPONENT(TallRow, VariableListItem);
};
REGISTER_COMPONENT(TallRow);

// Its picture is at hand as it is made, so it asks its list to lay the rows out again at once.
class EagerRow : public NumberedRow<VariableListItem> {
  void onCreate() override {
    VariableListItem::onCreate();
    getComponentInParents<VariableList>()->UpdateListItemLength();
  }
  COMPONENT(EagerRow, VariableListItem);
};
REGISTER_COMPONENT(EagerRow);

// In every five: two narrow items, a wide one, a gap and a narrow one.
class MixedRow : public NumberedRow<DynamicMultiItemListItem> {
  int32_t getItemKind() override { return std::array{0, 0, 1, -1, 0}[m_index % 5]; }
  COMPONENT(MixedRow, DynamicMultiItemListItem);
};
REGISTER_COMPONENT(MixedRow);

// Counts how often it builds its geometry.
class BuildCounter : public Widget {
 public:
  int32_t builds = 0;

 protected:
  void build(WidgetMesh& /*mesh*/) override { ++builds; }
  COMPONENT(BuildCounter, Widget);
};
REGISTER_COMPONENT(BuildCounter);

class Lists : public UiTest {
 protected:
  Object m_watcher;
  Lists() {
    happenings.clear();
    draws = 0;
  }

  // Rows of pitch 100 in a view of 450.
  template <class T = DynamicList>
  Ref<T> showList(int32_t count, std::string_view attributes = "",
                  std::string_view row = "ListRow") {
    const Ref<T> list = show<T>(fmt::format(
        R"(<List size="400 450" gap="0" {}>
             <ListItem type="{}" size="400 100"><Label x="-100"/>{}</ListItem>
           </List>)",
        attributes, row,
        row == "ListRow" ? R"(<Button text="Buy" style="small" x="100" click="OnBuy"/>)" : ""));
    list->setItemCount(count);
    step();
    return list;
  }

  // The indexes of the active objects, from the top left on.
  static std::vector<int32_t> shownIndexes(Ref<CtrlClip> list) {
    std::vector<Ref<IndexedItem>> items = list->getComponentsInChildren<IndexedItem>();
    std::ranges::sort(items, {},
                      [](auto item) { return std::pair(-item->pos().y, item->pos().x); });
    std::vector<int32_t> indexes;
    for (const Ref<IndexedItem>& item : items) indexes.push_back(item->index());
    return indexes;
  }

  static Vec3 settle(Ref<CtrlClip> list) {
    step(2);
    EXPECT_TRUE(stepUntil([&] { return list->isScrollStop(); }));
    return list->getScrollPos();
  }
};

TEST_F(Lists, ADragScrollsAndRedrawsOnlyTheRowsThatComeIn) {
  const auto list = showList(10'000);
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1, 2, 3, 4, 5));
  EXPECT_FALSE(player.canSee("Row 5")) << "clipped";
  draws = 0;
  player.drag("Row 3", {0, 230});
  EXPECT_NEAR(settle(list).y, 230, 0.01);
  EXPECT_THAT(shownIndexes(list), ElementsAre(2, 3, 4, 5, 6, 7));
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(list->items().size(), 6);
  EXPECT_THAT(happenings, ElementsAre());
  EXPECT_EQ(showList(100)->items().size(), 6) << "as many objects for a short list";
}

TEST_F(Lists, AFlickThrowsOnAndAnOverdragBouncesBack) {
  const auto list = showList(100);
  player.press("Row 1");
  player.moveBy({0, -120}, 4);
  EXPECT_NEAR(list->getScrollPos().y, -120, 0.01);
  step();
  player.release();
  EXPECT_EQ(settle(list).y, 0);

  player.flick("Row 3", {0, 150});
  EXPECT_GT(settle(list).y, 300);
}

TEST_F(Lists, AFlickCountsWhenTheLiftArrivesAFrameAfterTheLastMovement) {
  const auto list = showList(100);
  player.press("Row 3");
  player.moveBy({0, 120}, 3);
  player.release();
  player.wait(2);
  EXPECT_GT(list->getScrollPos().y, 400);
}

TEST_F(Lists, ALiftThatSlowsDownFirstThrowsNothing) {
  const auto list = showList(100);
  player.press("Row 3");
  player.moveBy({0, 120}, 3);
  player.release({0, 4});
  EXPECT_NEAR(settle(list).y, 122, 3);
}

TEST_F(Lists, OneThatWasHiddenUnderTheFingerDoesNotFollowTheNext) {
  const auto list = showList(100);
  player.press("Row 3");
  list->object()->setActive(false);
  player.release();
  step();
  list->object()->setActive(true);
  player.drag(Vec2(50, 100), {0, 200});
  EXPECT_EQ(list->getScrollPos().y, 0);
}

// A window that opens over the list while a row is held takes the lift; the row hears nothing.
TEST_F(Lists, AWindowOpenedDuringAHoldKeepsTheLiftFromTheRow) {
  showList(100);
  player.tap("Row 2");
  EXPECT_THAT(happenings, ElementsAre("row 2"));
  happenings.clear();
  player.press("Row 2");
  show(R"(<Window><Button text="Cover" size="600 600"/></Window>)");
  step();
  EXPECT_FALSE(player.canTap("Row 2"));
  player.release();
  step();
  EXPECT_THAT(happenings, ElementsAre());
}

// A flick over an area that does not scroll leaves nothing behind to glide to once it does.
TEST_F(Lists, AFlickOverAnAreaThatDoesNotScrollThrowsNothing) {
  const auto list = showList(100, R"(scroll="NONE")");
  player.flick("Row 3", {0, 150});
  step(2);
  list->set_scroll(CtrlClip::SCROLL::V);
  EXPECT_EQ(settle(list).y, 0);
}

TEST_F(Lists, AReversedListStartsWithItsFirstItemAndGrowsUpwards) {
  const auto list = show<DynamicList>(R"(<List size="400 450" gap="0">
      <Set field="m_is_revers_list" value="true"/>
      <Set field="m_base_pos" value="0 -350"/>
      <ListItem type="ListRow" size="400 100" y="-350"><Label/></ListItem>
    </List>)");
  list->setItemCount(20);
  list->setItemIndex(0, false);
  player.sees("Row 0");
  player.drag("Row 3", {0, -200});
  player.sees("Row 6");
  player.doesNotSee("Row 0");
}

TEST_F(Lists, ARowsButtonTakesTapsAndDragsWhileTheRowItselfScrolls) {
  const auto list = showList(20);
  player.tap(Target("Buy").nth(1));
  player.tap("Row 2");
  player.drag(Target("Buy").nth(3), {0, 140});
  EXPECT_EQ(settle(list).y, 0);
  player.drag("Row 3", {0, 140});
  EXPECT_NEAR(settle(list).y, 140, 0.01);
  EXPECT_THAT(happenings, ElementsAre("buy 1", "row 2"));
}

TEST_F(Lists, SnapsToTheNearestRowOrTheFarEnd) {
  const auto list = showList(10);
  list->set_is_snap(true);
  for (const auto& [drag, rest] : {std::pair{140, 100}, {60, 200}, {-40, 200}, {400, 550}}) {
    player.drag(Vec2(468, 200), Vec2(0, drag));
    EXPECT_NEAR(settle(list).y, rest, 0.01) << drag;
  }
  list->setItemCount(6);
  EXPECT_EQ(settle(list).y, 150) << "follows the new end";
}

TEST_F(Lists, IndexesOutsideTheListGoToItsEnds) {
  const auto list = showList(10);
  for (const auto& [index, y] : {std::pair{3, 300}, {10, 550}, {-1, 0}}) {
    list->setItemIndex(index, false);
    EXPECT_EQ(list->getScrollPos().y, y);
    EXPECT_EQ(list->item_index(), y / 100);
  }
}

TEST_F(Lists, ChangingTheCountLeavesNoHolesAndHidesAnIdleBar) {
  const auto list = showList(20);
  list->setItemIndex(12, false);
  list->setItemCount(3);
  settle(list);
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1, 2));
  EXPECT_FALSE(list->scrollbar()->object()->activeSelf());
  list->setItemCount(0);
  EXPECT_THAT(shownIndexes(list), ElementsAre());
  list->setItemCount(8);
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(Lists, SpareCellsOfTheLastRowShowEarlierItems) {
  const auto list = show<DynamicList>(R"(
      <List size="300 200" gap="0" gapX="0" columns="3" count="10"><ListItem size="100 100"/></List>)");
  list->setItemIndex(9, false);
  EXPECT_THAT(shownIndexes(list), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
}

// In a grid that scrolls sideways the window is narrower than the grid: an earlier item that fills
// a spare cell is drawn at its own cell, before the window, never over another item; and a spare
// cell with no earlier item left stays empty.
TEST_F(Lists, SpareCellsOfASidewaysGridHoldEarlierItemsAtTheirOwnCells) {
  struct Case {
    int32_t columns, rows, count, first_column;
    std::vector<int32_t> shown;
  };
  for (const Case& c : {Case{6, 2, 10, 4, {2, 3, 4, 5}}, Case{3, 3, 7, 1, {0, 1, 2, 4, 5}}}) {
    const auto list = show<DynamicList>(fmt::format(
        R"(<List size="100 {}" scroll="H" bar="false" gap="0" gapX="0" columns="{}" count="{}">
             <ListItem type="ListRow" size="100 100"><Label/></ListItem>
           </List>)",
        c.rows * 100, c.columns, c.count));
    step();
    list->setItemIndex(c.first_column, false);
    std::vector<Ref<IndexedItem>> items;
    for (const auto& item : list->getComponentsInChildren<IndexedItem>()) {
      if (item->object()->activeSelf()) items.push_back(item);
    }
    std::vector<int32_t> indexes;
    for (const auto& item : items) indexes.push_back(item->index());
    std::ranges::sort(indexes);
    EXPECT_EQ(indexes, c.shown) << c.columns;
    const auto cellOf = [&](int32_t index) {
      return Vec2(index % c.columns * 100, -(index / c.columns) * 100);
    };
    const Vec2 origin = Vec2(items.at(0)->pos()) - cellOf(items.at(0)->index());
    for (const auto& item : items) {
      EXPECT_EQ(Vec2(item->pos()), origin + cellOf(item->index())) << item->index();
    }
  }
}

// The objects that keep their items come first, in the order of the window; the others follow.
TEST_F(Lists, APlacementGoesThroughTheWindowInOrder) {
  const auto list = showList(10, "", "OrderRow");
  list->setItemIndex(2, false);
  happenings.clear();
  list->updateScroll();
  EXPECT_THAT(happenings, ElementsAre("2", "3", "4", "5", "6", "7"));
  EXPECT_THAT(shownIndexes(list), ElementsAre(2, 3, 4, 5, 6, 7));
}

// A list or picker that is asked to repaints its panel after each placement, so that every row
// that it draws builds its geometry again; the others leave what the rows have built.
TEST_F(Lists, AListRepaintsItsPanelAfterPlacingOnlyWhenAsked) {
  for (const std::string_view type : {"DynamicList", "DynamicPicker"}) {
    for (const bool refresh : {false, true}) {
      const auto list = show<GridList>(fmt::format(
          R"(<List type="{}" size="400 450" gap="0" count="10">
               <Set field="refreshPanel" value="{}"/>
               <ListItem type="{}" size="400 100"><Label x="-100"/>
                 <Object component="BuildCounter" size="10" x="100"/></ListItem>
             </List>)",
          type, refresh, type == "DynamicList" ? "ListRow" : "PickerRow"));
      step();
      Graphics::capture();
      const auto builds = [&] {
        int32_t total = 0;
        for (const auto& counter : list->getComponentsInChildren<BuildCounter>()) {
          total += counter->builds;
        }
        return total;
      };
      const int32_t before = builds();
      list->updateScroll();
      Graphics::capture();
      EXPECT_EQ(builds() - before, refresh ? list->item_show_count() : 0) << type << refresh;
      EXPECT_GT(before, 0) << type;
    }
  }
}

TEST_F(Lists, TheScrollBarsKnobDrivesTheList) {
  const auto list = showList(9);
  player.drag("Thumb", {40, -106.5f});
  EXPECT_NEAR(settle(list).y, 225, 0.5);
  EXPECT_EQ(list->scrollbar()->thumb()->object()->localPosition().x, 0);
}

// A knob hidden under the finger never hears the release; shown again, it must not follow the next
// finger that moves anywhere on the screen.
TEST_F(Lists, AKnobHiddenWhileHeldLetsGoOfTheFinger) {
  const auto list = showList(9);
  const Ref<SceneObject> bar = list->scrollbar()->object();
  player.press("Thumb");
  bar->setActive(false);
  player.release();
  step();
  bar->setActive(true);
  player.drag(Vec2(20, 20), {0, -200});
  EXPECT_EQ(list->scrollbar()->val(), 0);
  EXPECT_EQ(settle(list).y, 0);
}

TEST_F(Lists, ABarWithoutAKnobKeepsItsValue) {
  const auto bar = show<ScrollBar>(
      R"(<Object component="ScrollBar" m_dir="V" m_size="0 200" m_max="1000" m_page="250"/>)");
  step();
  int32_t told = 0;
  bar->setNotifyEventFunc(bind(&m_watcher, [&](Ref<ScrollBar>) { ++told; }));
  bar->setValue(900, true);
  EXPECT_EQ(bar->val(), 750);
  EXPECT_FALSE(bar->isValid());
  EXPECT_EQ(told, 1) << "its listener still hears of the change";
}

TEST_F(Lists, AKnobOnATrackWithoutLengthLeavesTheValueAtItsMinimum) {
  const auto bar = show<ScrollBar>(R"(
      <Object component="ScrollBar" m_dir="V" m_size="0 0" m_max="1000" m_page="250">
        <Sprite name="Thumb" sprite="Cmn_Scroll_01" size="10 24" pivot="Top" component="Thumb"
                m_fixed_top="12" m_fixed_bottom="12"/>
      </Object>)");
  step();
  player.drag("Thumb", {0, -40});
  EXPECT_EQ(bar->val(), 0);
}

TEST_F(Lists, ASlidersValueStartsAtItsMinimum) {
  const auto slider = show<Slider>(R"(<SliderBar width="200" min="10" max="20"/>)");
  player.drag("Thumb", {50, 0});
  EXPECT_NEAR(slider->val(), 12.5, 0.01);
}

TEST_F(Lists, APickerSelectsWhatIsTappedOrComesToRest) {
  const auto picker = showList<DynamicPicker>(10, R"(type="DynamicPicker")", "PickerRow");
  const auto looksSelected = [&] {
    settle(picker);
    std::vector<int32_t> indexes;
    for (const auto& row : picker->getComponentsInChildren<PickerRow>()) {
      if (row->looks_selected) indexes.push_back(row->index());
    }
    return indexes;
  };
  player.tap("Row 3");
  EXPECT_THAT(looksSelected(), ElementsAre(3));
  player.drag("Row 5", {0, 60});
  EXPECT_THAT(looksSelected(), ElementsAre(4));
  picker->setItemIndex(100, true);
  EXPECT_THAT(looksSelected(), ElementsAre(9));
  EXPECT_EQ(picker->item_select_index(), 9);
  EXPECT_EQ(picker->getScrollPos().y, 900);
  // A jump shows the selection that it makes.
  picker->setTarget({0, 200, 0}, true, false);
  EXPECT_THAT(looksSelected(), ElementsAre(2));
}

// A list shorter than its view still scrolls, so that each row can come to the selection place.
TEST_F(Lists, APickerThatFitsItsViewStillBringsEachRowToTheSelectionPlace) {
  const auto picker = showList<DynamicPicker>(3, R"(type="DynamicPicker")", "PickerRow");
  player.tap("Row 1");
  settle(picker);
  EXPECT_EQ(picker->item_select_index(), 1);
  EXPECT_EQ(picker->getScrollPos().y, 100) << "the tapped row glides there";
  picker->setItemIndex(3, false);
  EXPECT_EQ(picker->getScrollPos().y, 200) << "the last row at the selection place";
  EXPECT_EQ(picker->item_select_index(), 2);
}

// The selection place is the template row's own place, wherever the template puts it, and however
// few rows there are.
TEST_F(Lists, APickerRestsItsSelectedRowWhereTheTemplateRowStands) {
  const auto picker = show<DynamicPicker>(
      R"(<List type="DynamicPicker" size="400 450" gap="0">
           <ListItem type="PickerRow" size="400 100" y="-200"><Label x="-100"/></ListItem>
         </List>)");
  // Index and top edge of each row shown, from the top down.
  const auto rows = [&] {
    step();
    std::vector<std::pair<int32_t, float>> placed;
    for (const auto& row : picker->getComponentsInChildren<PickerRow>()) {
      placed.emplace_back(row->index(), row->pos().y);
    }
    std::ranges::sort(placed, std::greater{}, &std::pair<int32_t, float>::second);
    return placed;
  };
  using Row = std::pair<int32_t, float>;

  picker->setItemCount(1);
  EXPECT_THAT(rows(), ElementsAre(Row{0, -200}));
  EXPECT_EQ(picker->item_select_index(), 0);
  picker->setItemIndex(1, false);
  EXPECT_THAT(rows(), ElementsAre(Row{0, -200})) << "an index past the only row stays on it";

  picker->setItemCount(3);
  picker->setItemIndex(3, false);
  EXPECT_THAT(rows(), ElementsAre(Row{0, 0}, Row{1, -100}, Row{2, -200}));
  EXPECT_EQ(picker->item_select_index(), 2);
  picker->setItemIndex(0, false);
  EXPECT_THAT(rows(), ElementsAre(Row{0, -200}, Row{1, -300}, Row{2, -400}));
}

// Counts are put into their ranges before they are compared: what comes to the same changes
// nothing.
TEST_F(Lists, APickerToldItsCountInOtherWordsKeepsItsRows) {
  const auto picker = showList<DynamicPicker>(10, R"(type="DynamicPicker")", "PickerRow");
  const int32_t drawn = draws;
  picker->setItemCount(0, 10);
  step();
  EXPECT_EQ(draws, drawn) << "no column is one column";
  EXPECT_EQ(picker->item_count_x(), 1);
}

// A list compares the values as they come: columns given as 0 are a change, and the list is
// measured and filled again (here for rows that have become lower meanwhile), still with one
// column.
TEST_F(Lists, AListToldItsCountInOtherWordsMeasuresItselfAgain) {
  const auto list = showList(10);
  EXPECT_EQ(list->item_show_count(), 6);
  list->getComponentInChildren<ListRow>(Search::All)->set_size({400, 60});
  list->setItemCount(1, 10);
  EXPECT_EQ(list->item_show_count(), 6) << "the same values change nothing";
  list->setItemCount(0, 10);
  EXPECT_EQ(list->item_show_count(), 9);
  EXPECT_EQ(list->item_count_x(), 1);
}

// Its objects are made anew with each count: any item that stood under it goes. A template
// without a width keeps the columns that the window had.
TEST_F(Lists, APickerRemakesEveryItemObjectUnderIt) {
  const auto picker = show<DynamicPicker>(
      R"(<List type="DynamicPicker" size="400 450" gap="0" gapX="0" columns="3">
           <ListItem type="PickerRow" size="100 100"><Label/></ListItem>
           <ListItem type="PickerRow" size="100 100"><Label text="Stray"/></ListItem>
         </List>)");
  picker->setItemCount(9);
  step();
  player.doesNotSee("Stray");
  EXPECT_EQ(picker->getComponentsInChildren<PickerRow>().size(), 9u);
  EXPECT_EQ(picker->items().size(), 9u);
  EXPECT_EQ(picker->item_show_count_x(), 3);

  picker->getComponentInChildren<PickerRow>(Search::All)->set_size({0, 100});
  picker->setItemCount(3, 9, true);
  step();
  EXPECT_EQ(picker->item_show_count_x(), 3);
  EXPECT_EQ(picker->getComponentsInChildren<PickerRow>().size(), 9u);
}

TEST_F(Lists, APresentListKeepsTheRowsThatStayInView) {
  const auto list = showList<DynamicPicker>(30, R"(type="Present_DynamicList")", "PickerRow");
  draws = 0;
  list->setItemIndex(1, false);
  EXPECT_THAT(shownIndexes(list), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(draws, 1);
}

// A strip of whole pages names the page nearest to the middle, but keeps drawing the page that is
// leaving the view until it has gone.
TEST_F(Lists, APagedStripDrawsThePageThatIsLeavingWhileItNamesTheNextOne) {
  const auto list = show<PagedList>(R"(
      <List type="PagedList" size="400 100" scroll="H" bar="false" gap="0" gapX="0" columns="4">
        <ListItem type="ListRow" size="400 100"><Label x="-100"/></ListItem>
      </List>)");
  list->setItemCount(4);
  step();
  std::vector<int32_t> changes;
  list->OnChangedIndexFunc += bind(&m_watcher, [&](int32_t index) { changes.push_back(index); });
  player.drag("Row 0", {-240, 0});
  EXPECT_NEAR(settle(list).x, -240, 0.01);
  EXPECT_EQ(list->item_index(), 1);
  EXPECT_THAT(changes, ElementsAre(1));
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1));
}

TEST_F(Lists, ALoopListRepeatsBothWays) {
  const auto list = showList<DynamicLoopList>(3, R"(type="DynamicLoopList")");
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1, 2, 0, 1, 2));
  list->setItemIndex(0, 7, true);
  EXPECT_NEAR(settle(list).y, 100, 0.01);
  player.drag(Vec2(468, 450), {0, -180});
  EXPECT_NEAR(settle(list).y, 220, 0.01);
  EXPECT_THAT(shownIndexes(list), ElementsAre(2, 0, 1, 2, 0, 1));
}

TEST_F(Lists, ALoopListRebuildsFromNothingButItsTemplate) {
  const auto list = show<DynamicLoopList>(
      R"(<List type="DynamicLoopList" size="400 450" gap="0">
           <ListItem type="ListRow" size="400 100"><Label x="-100"/></ListItem>
           <ListItem type="ListRow" size="400 100" y="-100"><Label x="-100"/></ListItem>
         </List>)");
  list->setItemCount(3);
  step();
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1, 2, 0, 1, 2));
  EXPECT_EQ(list->items().size(), 6u);
}

// A template set far above the list's origin measures a period below zero: the list holds still.
TEST_F(Lists, ALoopListWithoutAPeriodHoldsStill) {
  const auto list = show<DynamicLoopList>(
      R"(<List type="DynamicLoopList" size="400 450" gap="0" count="3">
           <ListItem type="ListRow" size="400 100" y="400"><Label/></ListItem></List>)");
  step();
  for (const float pull : {150.0f, -150.0f}) {
    player.drag(Vec2(568, 320), {0, pull});
    settle(list);
    EXPECT_EQ(list->getScrollPos().y, 0) << pull;
  }
}

// A row wider than its items has cells that hold nothing, and a view may see only those.
TEST_F(Lists, ALoopListWhoseViewSeesOnlyEmptyCellsShowsNothing) {
  const auto list = show<DynamicLoopList>(
      R"(<List type="DynamicLoopList" size="150 100" scroll="H" gap="0" gapX="0" columns="5"
               count="1"><ListItem type="ListRow" size="100 100"><Label/></ListItem></List>)");
  step();
  // Its one item, in each period of the rows below as well.
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 0, 0));
  list->setItemIndex(2, 0, false);
  step();
  EXPECT_THAT(shownIndexes(list), ElementsAre());
  list->setItemIndex(0, 0, false);
  step();
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 0, 0));
}

TEST_F(Lists, AnAutoListWaitsAFullIntervalAfterATouch) {
  const auto list = showList<AutoMoveList>(5, R"(type="AutoMoveList")");
  list->Play();
  stepSeconds(0.5);
  player.tap("Row 0");
  stepSeconds(0.8);
  EXPECT_EQ(list->getScrollPos().y, 0);
  stepSeconds(0.3);
  list->Stop();
  EXPECT_EQ(settle(list).y, 100);
}

// The interval is measured in time that passes, so a device clock set back does not hold it up.
TEST_F(Lists, AnAutoListStepsOnWhenTheClockIsSetBack) {
  const auto list = showList<AutoMoveList>(5, R"(type="AutoMoveList")");
  list->Play();
  stepSeconds(0.5);
  Time::setVirtualDate(Time::unixNow() - 3600);
  stepSeconds(0.6);
  list->Stop();
  EXPECT_EQ(settle(list).y, 100);
}

TEST_F(Lists, AnAutoListHeldByAFingerDoesNotStepUnderIt) {
  const auto list = showList<AutoMoveList>(5, R"(type="AutoMoveList")");
  list->Play();
  player.press("Row 0");
  stepSeconds(1.5);
  EXPECT_EQ(list->getScrollPos().y, 0);
  player.release();
}

TEST_F(Lists, AVariableListStacksRowsByTheirOwnHeights) {
  const auto list = show<VariableList>(
      R"(<Stack size="400 100" gap="10"><ListItem type="TallRow"><Label/></ListItem></Stack>)");
  list->setItemCount(5);
  list->setItemCount(3);
  std::vector<float> tops;
  for (const auto& item : list->getComponentsInChildren<TallRow>()) tops.push_back(item->pos().y);
  EXPECT_THAT(tops, ElementsAre(0, -50, -120));
  EXPECT_EQ(list->item_range().y, 160);
  // An emptied list no longer scrolls over the rows it had.
  list->setItemCount(0);
  EXPECT_EQ(list->range(), list->size());
}

TEST_F(Lists, ARowThatAsksForALayoutAsItIsMadeAddsNoRow) {
  const auto list = show<VariableList>(
      R"(<Stack size="400 100" gap="10"><ListItem type="EagerRow" size="400 40"><Label/></ListItem></Stack>)");
  list->setItemCount(3);
  EXPECT_EQ(list->getComponentsInChildren<EagerRow>().size(), 3);
  EXPECT_EQ(list->item_range().y, 140);
}

TEST_F(Lists, AMultiItemListFillsRowsByCost) {
  const auto list = show<DynamicMultiItemList>(R"(
      <List type="DynamicMultiItemList" size="300 200" gap="10" gapX="0" columns="3">
        <ListItem id="m_org_items" type="MixedRow" size="100 50"><Label/></ListItem>
        <ListItem id="m_org_items" type="MixedRow" size="200 80" m_item_cost_x="2"><Label/></ListItem>
      </List>)");
  list->setItemCount(500);
  EXPECT_EQ(list->getPosForItemIndex(2), Vec3(0, 60, 0));
  EXPECT_EQ(list->getPosForItemIndex(4), Vec3(-200, 60, 0));
  EXPECT_EQ(list->getPosForItemIndex(5), Vec3(0, 150, 0));
  list->setItemIndex(252, false);
  EXPECT_THAT(shownIndexes(list), ElementsAre(252, 254, 255, 256, 257, 259));
  EXPECT_LT(list->items().size(), 20);
}

TEST_F(Lists, AMultiItemListDraggedPastItsStartLooksBeforeItsFirstCell) {
  const auto list = show<DynamicMultiItemList>(R"(
      <List type="DynamicMultiItemList" size="300 200" gap="10" gapX="0" columns="3">
        <ListItem id="m_org_items" type="MixedRow" size="100 50"><Label/></ListItem>
        <ListItem id="m_org_items" type="MixedRow" size="200 80" m_item_cost_x="2"><Label/></ListItem>
      </List>)");
  list->setItemCount(40);
  player.press("Row 0");
  player.moveBy({0, -250}, 5);
  EXPECT_EQ(list->map_index_y(), -1);
  EXPECT_THAT(shownIndexes(list), ElementsAre()) << "the view is above the first row";
  player.release();
  EXPECT_EQ(settle(list).y, 0);
  EXPECT_EQ(list->map_index_y(), 0);
  EXPECT_THAT(shownIndexes(list), ElementsAre(0, 1, 2, 4, 5, 6));
}

TEST_F(Lists, AMultiItemListShowsNothingForKindsItHasNoTemplateFor) {
  const auto none = show<DynamicMultiItemList>(
      R"(<List type="DynamicMultiItemList" size="300 200" gap="10" gapX="0" columns="3"/>)");
  none->setItemCount(5);
  EXPECT_THAT(shownIndexes(none), ElementsAre());

  const auto stray = show<DynamicMultiItemList>(R"(
      <List type="DynamicMultiItemList" size="300 200" gap="10" gapX="0" columns="3">
        <ListItem id="m_org_items" type="StrayKindRow" size="100 50"><Label/></ListItem>
      </List>)");
  stray->setItemCount(6);
  EXPECT_THAT(shownIndexes(stray), ElementsAre(0, 2, 4));
  EXPECT_EQ(stray->getPosForItemIndex(4), Vec3(-200, 0, 0));
}

// A view that has no height yet looks at its one cell, wherever it is scrolled to.
TEST_F(Lists, AMultiItemListWithoutAViewHeightKeepsToItsOneCell) {
  const auto list = show<DynamicMultiItemList>(R"(
      <List type="DynamicMultiItemList" size="300 0" gap="10" gapX="0" columns="3">
        <ListItem id="m_org_items" type="MixedRow" size="100 50"><Label/></ListItem>
        <ListItem id="m_org_items" type="MixedRow" size="200 80" m_item_cost_x="2"><Label/></ListItem>
      </List>)");
  list->setItemCount(40);
  list->setItemIndex(10, false);
  EXPECT_EQ(list->map_index_y(), 0);
  EXPECT_EQ(list->map_index_x(), 0);
}

TEST_F(Lists, ANewTextIsMeasuredAndShownFromItsStart) {
  const auto text = show<LabelClip>(R"(<TextScroll size="300 100" fontSize="20"/>)");
  text->setText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  player.drag(text->object()->parent(), {0, 300});
  EXPECT_NEAR(settle(text).y, 160, 0.01);
  text->setText("short");
  EXPECT_EQ(text->getScrollPos().y, 0);
}

TEST_F(Lists, PageMarksStayCentred) {
  const auto marks = show<PageMark>(R"(<PageMarks count="3" spacing="20"/>)");
  marks->SetPageCount(4);
  marks->SetSelectIndex(2);
  marks->SetSelectIndex(4);
  std::vector<std::pair<float, bool>> row;
  for (const auto& mark : marks->getComponentsInChildren<PageMarkItem>()) {
    row.emplace_back(mark->object()->localPosition().x, mark->markEnabled());
  }
  EXPECT_EQ(row, (decltype(row){{-30, false}, {-10, false}, {10, true}, {30, false}}));
}

// A screen may set up its marks while they are still hidden, before they have ever been made.
TEST_F(Lists, PageMarksSetWhileHiddenKeepTheirCountOnceShown) {
  const auto marks =
      show<PageMark>(R"(<Object active="false"><PageMarks count="3" spacing="20"/></Object>)");
  marks->SetPageCount(2);
  marks->SetSelectIndex(1);
  marks->object()->parent()->setActive(true);
  step();
  EXPECT_EQ(marks->Count(), 2);
  EXPECT_EQ(marks->selectedIndex, 1);
  const auto items = marks->getComponentsInChildren<PageMarkItem>();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[1]->markEnabled());
}

struct TestBanner : ListedBanner {
  explicit TestBanner(int32_t event) : event(event) {}
  Ptr<Texture> tex() const override { return picture; }
  std::optional<std::string> questTitle() const override { return {}; }
  std::optional<int32_t> eventId() const override { return event; }
  void OnClick() override { happenings.push_back("banner"); }

  int32_t event;
  Ptr<Texture> picture;
};

TEST_F(Lists, TheCarouselGoesRoundUnlessHeldAndTakesTapsOnceItsPictureIsThere) {
  const auto first = makePtr<TestBanner>(7);
  BannerList::source = [&] {
    return BannerList::Banners{first, makePtr<TestBanner>(8), makePtr<TestBanner>(7)};
  };
  const auto list = show<BannerList>("<Carousel/>");
  list->SetList(BANNER_KIND::ALL, 7);
  list->SetItemCount();
  BannerList::source = nullptr;
  ASSERT_EQ(list->item_count(), 2);

  player.hold(Vec2(568, 320), 8);
  EXPECT_EQ(list->item_index(), 0);
  EXPECT_THAT(happenings, ElementsAre());
  first->picture = makePtr<Texture>(4, 4);
  first->notifyLoadTex(first->picture);
  player.tap(Vec2(568, 320));
  EXPECT_THAT(happenings, ElementsAre("banner"));

  for (const int32_t page : {1, 0, 1}) {
    EXPECT_TRUE(stepUntil([&] { return list->item_index() == page && list->isScrollStop(); }, 7));
  }

  // A finger that slides off the carousel still holds it.
  player.press(Vec2(568, 320));
  player.moveBy({0, 400}, 5);
  player.wait(8);
  EXPECT_EQ(list->item_index(), 1);
  player.release();

  // A drag that starts on a banner turns the page and does not open the banner.
  player.drag(Vec2(568, 320), {-300, 0});
  EXPECT_TRUE(stepUntil([&] { return list->isScrollStop(); }, 1));
  EXPECT_EQ(list->item_index(), 0);
  EXPECT_THAT(happenings, ElementsAre("banner"));
}

}  // namespace
