#include "battle/hud/panels/battle_cond_icon.h"
#include "support/window_test.h"

using namespace ui::battle;

namespace {

using Cond = BattleCondIcon::Cond;

// Two strips of three marks under their controller, as the battle screen has them.
class BattleCondIconTest : public WindowTest {
 protected:
  void SetUp() override {
    const auto root = show(R"(<Object>
      <Object component="BattleCondIconController"/>
      <CondStrip name="A" count="3"/>
      <CondStrip name="B" count="3" y="-60"/>
      <CondStrip name="Bare" count="0" y="-120"/>
    </Object>)");
    a = root->findDescendant("A")->getComponent<BattleCondIcon>();
    b = root->findDescendant("B")->getComponent<BattleCondIcon>();
    bare = root->findDescendant("Bare")->getComponent<BattleCondIcon>();
    for (const auto& strip : {a, b, bare}) {
      strip->initialize();
      strip->setEnable(true);
    }
  }

  static std::vector<uint32_t> shown(const BattleCondIcon& strip) {
    std::vector<uint32_t> conds;
    for (size_t i = 0; i < strip.iconCount(); ++i) conds.push_back(strip.shownCond(i));
    return conds;
  }

  Ref<BattleCondIcon> a, b, bare;
};

// A strip whose template holds no marks cannot page its conditions: it takes none, still uses the
// list up, and leads no other strip.
TEST_F(BattleCondIconTest, AStripWithoutMarksTakesNoPages) {
  ASSERT_EQ(bare->iconCount(), 0u);
  std::vector<Cond> list{{1, -1}, {2, 3}};
  bare->setCond(list);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(bare->isCond());
  player.wait(0.1);
  EXPECT_FALSE(BattleCondIconController::getInstance()->getBase());
}

TEST_F(BattleCondIconTest, ConditionsAreCutIntoPagesOfTheIconCount) {
  struct Case {
    size_t conditions;
    std::vector<int32_t> page_sizes;
  };
  for (const Case& test :
       {Case{0, {}}, Case{2, {2}}, Case{3, {3}}, Case{4, {3, 1}}, Case{7, {3, 3, 1}}}) {
    std::vector<Cond> list;
    for (size_t i = 0; i < test.conditions; ++i) list.push_back({uint32_t(i + 1), -1});
    a->setCond(list);
    std::vector<int32_t> sizes;
    for (const auto& page : a->pages()) sizes.push_back(page.getCost());
    EXPECT_EQ(sizes, test.page_sizes) << test.conditions;
    // The list is used up.
    EXPECT_TRUE(list.empty()) << test.conditions;
  }
}

TEST_F(BattleCondIconTest, OnePageShowsAtOnceWithItsCountsAndStays) {
  std::vector<Cond> two{{1, 2}, {5, 0}};
  a->setCond(two);
  player.wait(0.1);
  EXPECT_EQ(shown(*a), (std::vector<uint32_t>{1, 5, 0}));
  EXPECT_EQ(a->shownCount(0), 2);
  EXPECT_EQ(a->shownCount(1), -1);  // a count of 0 shows no number
  player.wait(6);
  EXPECT_EQ(shown(*a), (std::vector<uint32_t>{1, 5, 0}));
  // The same conditions again change nothing; new ones show in the next frame.
  two = {{1, 2}, {5, 0}};
  a->setCond(two);
  std::vector<Cond> one{{7, -1}};
  a->setCond(one);
  player.wait(0.1);
  EXPECT_EQ(shown(*a), (std::vector<uint32_t>{7, 0, 0}));
  std::vector<Cond> none;
  a->setCond(none);
  player.wait(0.1);
  EXPECT_EQ(shown(*a), (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(BattleCondIconTest, PagesTakeTurnsAndPagingStripsKeepInStep) {
  const std::vector<Cond> many{{1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}};
  std::vector<Cond> list = many;
  a->setCond(list);
  player.wait(1);
  list = many;
  b->setCond(list);
  std::vector<std::vector<uint32_t>> seen{shown(*a)};
  for (int32_t i = 0; i < 100; ++i) {
    player.wait(0.1);
    if (shown(*a) != seen.back()) seen.push_back(shown(*a));
    if (i < 2) continue;  // b shows its first page at once, then joins the cycle
    EXPECT_EQ(a->animation_name(), b->animation_name());
    EXPECT_FLOAT_EQ(a->animation_time(), b->animation_time());
  }
  // Each page stays for the in clip, and the first comes back after the last.
  ASSERT_GE(seen.size(), 4u);
  for (size_t i = 1; i < seen.size(); ++i) {
    const auto& expected = seen[i - 1] == std::vector<uint32_t>{1, 2, 3}
                               ? std::vector<uint32_t>{4, 5, 0}
                               : std::vector<uint32_t>{1, 2, 3};
    EXPECT_EQ(seen[i], expected) << i;
  }
}

TEST_F(BattleCondIconTest, ADisabledStripIsLeftAloneAndAnotherLeads) {
  const std::vector<Cond> many{{1, -1}, {2, -1}, {3, -1}, {4, -1}};
  std::vector<Cond> list = many;
  a->setCond(list);
  list = many;
  b->setCond(list);
  player.wait(0.2);
  EXPECT_EQ(BattleCondIconController::getInstance()->getBase(), a);
  a->setEnable(false);
  a->reset();
  player.wait(0.2);
  EXPECT_EQ(BattleCondIconController::getInstance()->getBase(), b);
  EXPECT_EQ(shown(*a), (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_NE(shown(*b), (std::vector<uint32_t>{0, 0, 0}));
}

}  // namespace
