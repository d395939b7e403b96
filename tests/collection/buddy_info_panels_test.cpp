#include "collection/buddyinfo/buddy_info_panels.h"

#include "collection/buddyinfo/buddy_info_list.h"
#include "collection/info/over_power.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/text/str_table.h"
#include "support/ui_test.h"
#include "support/world_test.h"
#include "ui/parts/icons/buddy_icons.h"

namespace {

using ui::buddyinfo::BuddyInfoExpBar;
using ui::buddyinfo::BuddyInfoProtect;

class BuddyInfoPanels : public WorldTest {};

// The share of the level's experience, full at the maximum; no experience to go is no division.
TEST_F(BuddyInfoPanels, TheExperienceBarIsTheShareOfTheLevelAndFullAtTheMaximum) {
  struct Case {
    int32_t now_exp, next_exp, lv, lv_max;
    float value;
  };
  const Case cases[] = {
      {30, 70, 5, 20, 0.3f}, {0, 100, 1, 20, 0},  {0, 0, 5, 20, 0},
      {50, 0, 20, 20, 1},    {10, 10, 25, 20, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BuddyInfoExpBar::valueOf(c.now_exp, c.next_exp, c.lv, c.lv_max), c.value)
        << c.now_exp << " " << c.next_exp << " " << c.lv;
  }
}

using BuddyPassiveText = UiTest;

// The passive skill's text box says that there is no skill for a row without one, and hides for
// want of a record or a row.
TEST_F(BuddyPassiveText, TellsOfAMissingSkillAndHidesWithoutABuddy) {
  const auto make = [&] {
    return show<BuddyInfoProtect>(
        R"(<Object component="BuddyInfoProtect"><TextScroll id="LabelClip" size="300 100"/></Object>)");
  };
  const Ref<BuddyInfoProtect> text = make();
  ASSERT_TRUE(text);
  text->set("Guards the commander.");
  EXPECT_EQ(text->text(), "Guards the commander.");
  BuddyCsvData row;
  row.id = 7;
  text->set(makePtr<const BuddyCsvData>(row), 5);
  EXPECT_EQ(text->text(), StrTable::format(StrTable::CARD_INFO, 0, 0));
  EXPECT_TRUE(text->object()->activeSelf());

  text->set(Ptr<const BuddyCsvData>(), 5);
  EXPECT_FALSE(text->object()->activeSelf());
  const Ref<BuddyInfoProtect> other = make();
  other->set(Ptr<proto::BuddyInfo>());
  EXPECT_FALSE(other->object()->activeSelf());
  const Ref<BuddyInfoProtect> unknown = make();
  unknown->set(makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = -5}));
  EXPECT_FALSE(unknown->object()->activeSelf());
}

// The gauge lights a mark for each limit break of the stage and darkens the rest; a missing row
// hides it, and a hidden gauge ignores a bare count.
TEST_F(BuddyPassiveText, TheLimitGaugeLightsOneMarkForEachLimitBreak) {
  const auto gauge = show<ui::buddyinfo::BuddyInfoOverPower>(R"(
    <Object component="BuddyInfoOverPower">
      <Sprite id="overPowersprites" sprite="GachaRe_BuddyRarity_01_00"/><Sprite id="overPowersprites" sprite="GachaRe_BuddyRarity_01_00"/>
      <Sprite id="overPowersprites" sprite="GachaRe_BuddyRarity_01_00"/><Sprite id="overPowersprites" sprite="GachaRe_BuddyRarity_01_00"/>
    </Object>)");
  ASSERT_TRUE(gauge);
  BuddyCsvData row;
  row.limit_count = 2;
  gauge->set(makePtr<const BuddyCsvData>(row), "GachaRe_BuddyRarity_{0:d2}_{1:d2}");
  const auto names = [&] {
    std::vector<std::string> out;
    for (const Ref<Sprite>& mark : gauge->object()->getComponentsInChildren<Sprite>(Search::All))
      out.push_back(mark->spriteName());
    return out;
  };
  const std::string lit = "GachaRe_BuddyRarity_01_01", dark = "GachaRe_BuddyRarity_01_00";
  EXPECT_EQ(names(), (std::vector<std::string>{lit, lit, dark, dark}));
  gauge->SetLimitGauge(3, "Buddy20_LimitGauge_{0:d2}");
  EXPECT_EQ(names()[2], "Buddy20_LimitGauge_01");
  EXPECT_EQ(names()[3], "Buddy20_LimitGauge_00");

  gauge->set(Ptr<const BuddyCsvData>(), "GachaRe_BuddyRarity_{0:d2}_{1:d2}");
  EXPECT_FALSE(gauge->object()->activeSelf());
  gauge->set(4, "GachaRe_BuddyRarity_{0:d2}_{1:d2}");
  EXPECT_EQ(names()[3], "Buddy20_LimitGauge_00");
}

// The skill slots' length is that of their items, less one margin, padded at either end by the
// template item's offset; each slot lies below the one before by its height, and the scroll bar
// gets the range and the page.
TEST_F(BuddyPassiveText, TheSkillSlotsLengthCountsTheMarginAndTheInset) {
  const auto list = show<ui::buddyinfo::BuddyInfoSkillList>(R"(
    <Object component="BuddyInfoSkillList" m_size="540 200" m_margin="0 4" m_scroll="V"
            m_scrollbar="Bar">
      <Object name="Slot" component="BuddyInfoSkillListItem" m_size="540 100" y="-10"
              baseSkillInfoTextHeiht="20">
        <Label id="skillNameLbl"/><Label id="skillTurnLbl"/><Label id="skillGaugeCostLbl"/>
        <Label id="skillInfoLbl"/><Sprite id="baseFrameObj" size="528 100"/><Object id="newIcon"/>
      </Object>
      <ScrollBarV name="Bar" length="200"/>
    </Object>)");
  ASSERT_TRUE(list);
  list->setItemCount(Const::BURST_SKILL_MAX);
  ASSERT_EQ(list->items().size(), 3u);
  list->items()[1]->set_size({540, 140});
  list->UpdateList();
  EXPECT_FLOAT_EQ(list->getTotalHeight(), 340);
  EXPECT_FLOAT_EQ(list->range().y, 340 - 4 + 2 * 10);
  EXPECT_FLOAT_EQ(list->item_range().y, 340 - 4 + 2 * 10);
  EXPECT_FLOAT_EQ(list->items()[1]->pos().y, list->items()[0]->pos().y - 100);
  EXPECT_FLOAT_EQ(list->items()[2]->pos().y, list->items()[1]->pos().y - 140);
  ASSERT_TRUE(list->scrollbar());
  EXPECT_FLOAT_EQ(list->scrollbar()->scroll_range(), 340 - 4 + 20 - 200);
  EXPECT_TRUE(list->scrollbar()->object()->activeSelf());
}

// A list whose template has no small picture makes one when it first wakes, and draws the row
// that it was filled with before on it when it arrives.
TEST_F(BuddyPassiveText, TheListsOwnSmallPictureShowsTheRowOnceItArrives) {
  const std::string xml = readFile(
      fmt::format("{}/bundles/03_UI_Assets/BuddyInfo/BuddyInfo_All.xml", Paths::content()));
  const auto cut = [&](std::string_view from, std::string_view to) {
    const size_t begin = xml.find(from);
    const size_t end = xml.find(to, begin);
    EXPECT_NE(end, std::string::npos) << from;
    return xml.substr(begin, end - begin);
  };
  std::string list_xml =
      cut(R"(<Object id="infoList")", "</ScrollArea>") + "</ScrollArea></Object>";
  const std::string include = cut(R"(<Include template="03_UI_Assets/Buddy/Buddy10_01")", "/>");
  list_xml.erase(list_xml.find(include), include.size() + 2);
  // Without the screen around it, the list's parts bind to nothing.
  for (const std::string_view id : {"infoList", "buddyInfoLevel", "overPower"}) {
    const std::string bound = fmt::format(R"(id="{}")", id);
    list_xml.replace(list_xml.find(bound), bound.size(), fmt::format(R"(name="{}")", id));
  }
  const std::string story = R"( click="onClickJumpBuddyStory")";
  list_xml.erase(list_xml.find(story), story.size());
  const auto list = show<ui::buddyinfo::BuddyInfoList>(
      "<Object>" + cut("<Define", R"(<Object id="m_view")") +
      R"(<Object name="View" active="false">)" + list_xml + "</Object></Object>");
  ASSERT_TRUE(list);
  BuddyCsvData row;
  row.id = 30001001;
  list->set(makePtr<const BuddyCsvData>(row));
  list->object()->parent()->setActive(true);
  Ref<ui::common::BuddyIcon10_01> picture;
  player.waitFor(
      [&] {
        picture = list->object()->getComponentInChildren<ui::common::BuddyIcon10_01>(Search::All);
        return static_cast<bool>(picture);
      },
      "the small picture");
  ASSERT_TRUE(picture->data());
  EXPECT_EQ(picture->data()->id, row.id);
}

}  // namespace
