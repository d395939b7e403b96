#include "battle/hud/skillinfo/burst_skill_grant_info_panel.h"

#include "assets/patch_test.h"
#include "assets/pictures/texture_mgr.h"
#include "battle/hud/skillinfo/grail_sphr_skill_info_panel.h"
#include "battle/hud/skillinfo/skill_info_panel.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/io/files.h"
#include "engine/render/image.h"
#include "engine/templates/template.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/icon_test.h"

namespace {

using ui::battle::BurstSkillGrantInfoPanel;
using Card = BATTLE5_CARD_TYPE;
using Member = BATTLE5_MEMBER_TYPE;

// The panel of the skills lent to a card, over a battle whose first commander holds the loans.
class GrantPanel : public IconTest {
 protected:
  GrantPanel() {
    battle::BattleParamMgr::Instance()->initialize(BATTLE5_MODE::STORY);
    panel = create<BurstSkillGrantInfoPanel>("Party_BurstSkillGrantInfoPanel");
    panel->InitPanel();
    // The skills of the cards, shortest explanation first.
    for (const auto& [id, card] : CardDataContainer::getInstance()->datacontainer()) {
      const auto row = SkillDataContainer::getInstance()->getSkillCsvData(card->GetNormalSkillID());
      if (row && !row->explan().empty() && std::ranges::find(skills, row->id) == skills.end()) {
        skills.push_back(row->id);
      }
    }
    std::ranges::stable_sort(skills, {}, [](int32_t id) {
      return SkillDataContainer::getInstance()->getSkillCsvData(id)->explan().size();
    });
  }
  ~GrantPanel() override { battle::BattleParamMgr::Instance()->release(); }

  static battle::CardBuffData& loans() {
    return battle::BattleParamMgr::getInstance()
        ->getMemberData(Member::USER1)
        ->dravel->cardbuff_data;
  }
  // `count` loans to the card, taking turns between two skills so that none repeats the last.
  static void lend(Card card, int32_t count, int32_t first, int32_t second) {
    for (int32_t i = 0; i < count; ++i) {
      loans().SetCardBuff(card, i % 2 == 0 ? first : second, static_cast<int32_t>(i));
    }
  }
  // Every item of a page stands below the one before it; the first of each page at the top.
  void expectPagesStacked() const {
    const auto& items = panel->items();
    const float top = items[0].item->object()->localPosition().y;
    for (int32_t i = 0; i < panel->itemCount(); ++i) {
      const auto& entry = items.at(i);
      const float y = entry.item->object()->localPosition().y;
      if (i == 0 || entry.pageIndex != items.at(i - 1).pageIndex) {
        EXPECT_FLOAT_EQ(y, top) << "item " << i << " begins page " << entry.pageIndex;
      } else {
        const auto& previous = *items.at(i - 1).item;
        EXPECT_FLOAT_EQ(y, previous.object()->localPosition().y - previous.h()) << "item " << i;
      }
    }
  }

  Ref<BurstSkillGrantInfoPanel> panel;
  std::vector<int32_t> skills;
};

TEST_F(GrantPanel, LoansFillPagesOfTheirHeightWithAMarkForEachPage) {
  ASSERT_GE(skills.size(), 2u);
  lend(Card::CARD2, 7, skills[0], skills[1]);
  loans().SetCardBuff(Card::CARD3, skills[0], 99);  // another card's
  panel->set(Member::USER1, Card::CARD2);
  EXPECT_EQ(panel->itemCount(), 7);
  ASSERT_GE(panel->pageMax(), 1);
  EXPECT_EQ(panel->pageIndex(), 0);
  expectPagesStacked();
  // No page holds more than its height, and none is empty.
  std::map<int32_t, float> heights;
  for (int32_t i = 0; i < panel->itemCount(); ++i) {
    const auto& entry = panel->items().at(i);
    heights[entry.pageIndex] += entry.item->h() + 9;
  }
  EXPECT_EQ(std::ssize(heights), panel->pageMax() + 1);
  for (const auto& [page, height] : heights) EXPECT_LE(height, 192) << page;
  // The marks stand 57 apart about the middle, the first one lit.
  const auto& marks = panel->pageMarks()->marks();
  ASSERT_EQ(std::ssize(marks), panel->pageMax() + 1);
  const float middle = (marks.front()->localPosition().x + marks.back()->localPosition().x) / 2;
  EXPECT_NEAR(middle, 0, 0.01);
  EXPECT_NEAR(marks[1]->localPosition().x - marks[0]->localPosition().x, 57, 0.01);
  EXPECT_TRUE(marks[0]->getComponent<Sprite>()->spriteName().ends_with("01"));
  EXPECT_TRUE(marks[1]->getComponent<Sprite>()->spriteName().ends_with("02"));

  // The pages turn in order and come round again; the marks follow.
  for (int32_t turn = 1; turn <= panel->pageMax() + 1; ++turn) {
    panel->PageChange();
    const int32_t page = turn % (panel->pageMax() + 1);
    EXPECT_EQ(panel->pageIndex(), page);
    EXPECT_TRUE(marks.at(page)->getComponent<Sprite>()->spriteName().ends_with("01"));
  }
}

// A lent skill is told with the values that it was lent with, not as a bare format.
TEST_F(GrantPanel, ALentSkillIsToldWithItsValues) {
  const auto with_values = std::ranges::find_if(skills, [](int32_t id) {
    return SkillDataContainer::getInstance()->getSkillCsvData(id)->explan().find('{') !=
           std::string::npos;
  });
  ASSERT_NE(with_values, skills.end());
  loans().SetCardBuff(Card::CARD2, *with_values, 0);
  panel->set(Member::USER1, Card::CARD2);
  ASSERT_EQ(panel->itemCount(), 1);
  const std::string& told = panel->items().at(0).item->info();
  EXPECT_FALSE(told.empty());
  EXPECT_EQ(told.find('{'), std::string::npos) << told;
}

// The items are used again for every card: one that began a page must stand at its top even when
// an earlier card's loans had moved it down the first page.
TEST_F(GrantPanel, AnItemThatBeginsAPageStandsAtTheTopWhateverItHeldBefore) {
  ASSERT_GE(skills.size(), 4u);
  lend(Card::CARD1, 9, skills[0], skills[1]);
  panel->set(Member::USER1, Card::CARD1);
  expectPagesStacked();
  const int32_t pages_of_short = panel->pageMax();
  lend(Card::CARD4, 9, skills[skills.size() - 1], skills[skills.size() - 2]);
  panel->set(Member::USER1, Card::CARD4);
  EXPECT_GE(panel->pageMax(), pages_of_short);
  expectPagesStacked();
  // Back to the first card: the same again.
  panel->set(Member::USER1, Card::CARD1);
  EXPECT_EQ(panel->pageMax(), pages_of_short);
  expectPagesStacked();
}

// The panel follows the shift that kept the card's own panel on screen, once for each showing:
// showing it again, or hiding it, moves it no further.
TEST_F(GrantPanel, TheCardPanelsShiftIsFollowedOnceForEachShowing) {
  const auto mgr = ui::battle::SkillInfoPanelMgr::Instance();
  mgr->set_reviseSkillInfo({-40, 10, 0});
  const Vec3 start = panel->object()->localPosition();
  panel->show(true);
  const Vec3 shown = panel->object()->localPosition();
  EXPECT_NEAR(shown.x - start.x, -40, 0.01);
  EXPECT_NEAR(shown.y - start.y, 10, 0.01);
  panel->show(true);
  panel->show(false);
  EXPECT_NEAR(panel->object()->localPosition().x, shown.x, 0.01);
  EXPECT_NEAR(panel->object()->localPosition().y, shown.y, 0.01);
  mgr->release();
}

// A card without loans shows nothing, and a single page turns no pages and has no marks.
TEST_F(GrantPanel, OnePageHasNoMarksAndDoesNotTurn) {
  ASSERT_FALSE(skills.empty());
  panel->set(Member::USER1, Card::CARD5);
  EXPECT_EQ(panel->itemCount(), 0);
  EXPECT_TRUE(panel->pageMarks()->marks().empty());
  loans().SetCardBuff(Card::CARD5, skills[0], 1);
  loans().SetCardBuff(Card::CARD5, skills[0], 2);  // the same skill again counts once
  panel->set(Member::USER1, Card::CARD5);
  EXPECT_EQ(panel->itemCount(), 1);
  EXPECT_EQ(panel->pageMax(), 0);
  EXPECT_TRUE(panel->pageMarks()->marks().empty());
  panel->PageChange();
  EXPECT_EQ(panel->pageIndex(), 0);
  EXPECT_FALSE(panel->items()[0].item->info().empty());
}

}  // namespace

namespace {

using ui::battle::GrailSphrSkillInfoPanel;

class GrailPanel : public IconTest {
 protected:
  GrailPanel() { panel = create<GrailSphrSkillInfoPanel>("Party_GrailSphrSkillInfoPanel"); }
  Ref<GrailSphrSkillInfoPanel> panel;
};

// The name carries a mark for each evolution; the condition and the skill come from the row.
TEST_F(GrailPanel, TheNameMarksEachEvolutionAndTheSkillIsExplained) {
  for (const int32_t id : {40011001, 40011002, 40011003}) {
    const auto row = SphrContainer::getInstance()->getData(id);
    ASSERT_TRUE(row) << id;
    panel->set({.sphrid = id, .lv = 1});
    EXPECT_EQ(panel->skill_name(), row->name + std::string(row->evo_count, '+')) << id;
    EXPECT_EQ(panel->condition(), row->play_cond.wayToUseText);
    EXPECT_FALSE(panel->explanation().empty());
  }
  EXPECT_EQ(SphrContainer::getInstance()->getData(40011001)->evo_count, 0);
  // An unknown sphere leaves it empty.
  panel->set({.sphrid = 99999999});
  EXPECT_EQ(panel->skill_name(), "");
  EXPECT_EQ(panel->explanation(), "");
}

// Two buddies' icons: the first in a bundle fetched on first use, so that it is still on its way
// for a few frames after it is asked for; the second installed, so that it comes at once.
class BuffLineIconsLoadingLate : public PatchTest {
 protected:
  BuffLineIconsLoadingLate() {
    const TemporaryFolder made;
    Image::filled(4, 4, Color{1, 1, 1, 1}).savePng(made / "icon.png");
    const std::string picture = readFile(made / "icon.png");
    publish({{"late", {kOnDemand, {{iconPath(kLate), picture}}}},
             {"now", {kPlain, {{iconPath(kNow), picture}}}}});
    EXPECT_TRUE(update());
    Template::parse(R"(
      <Object>
        <Object name="Line" component="BurstBuffSkillInfoPanelItem">
          <Object id="m_imgpos_obj"><TextureWidget id="m_img" size="44 44"/></Object>
          <Label id="m_info_lbl" fontSize="15" width="310"/>
        </Object>
      </Object>)")
        ->instantiate();
    line = SceneObject::find("Line")->getComponent<ui::battle::BurstBuffSkillInfoPanelItem>();
    step();
  }

  static constexpr int32_t kLate = 7;
  static constexpr int32_t kNow = 8;
  static Ptr<const BuddyCsvData> buddy(int32_t pict_id) {
    return makePtr<BuddyCsvData>(BuddyCsvData{.pict_id = {.normal = pict_id}});
  }
  static std::string iconPath(int32_t pict_id) {
    return TextureMgr::getBuddyIconName(buddy(pict_id), 20) + ".png";
  }
  std::string shown() const {
    const auto img = line->object()->getComponentInChildren<TextureWidget>(Search::All);
    return img->enabled() && img->texture() ? img->texture()->name() : "";
  }

  Ref<ui::battle::BurstBuffSkillInfoPanelItem> line;
};

// A line filled again for another buddy while the first buddy's icon is on its way shows the later
// buddy's icon when the first one arrives.
TEST_F(BuffLineIconsLoadingLate, TheLastBuddyAskedForKeepsTheLine) {
  line->set(buddy(kLate), 0);
  ASSERT_EQ(shown(), "") << "the first icon was to be on its way";
  line->set(buddy(kNow), 0);
  const std::string now = shown();
  ASSERT_FALSE(now.empty());
  ASSERT_TRUE(stepUntil([] { return !fileLoader().isLoading() && !fileLoader().isDownloading(); }));
  step();
  EXPECT_EQ(shown(), now);
}

}  // namespace
