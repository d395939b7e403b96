#include "arena/pvp_rank_star.h"

#include "fx/game/effect_mgr.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "support/ui_test.h"

namespace {

// Rank 1 needs 5 points (4 stars), rank 2 needs 3 (2 stars), rank 3 needs 1 (no star).
class RankStars : public UiTest {
 protected:
  RankStars() {
    EffectMgr::Instance()->initialize();
    PvPRankContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,Low,5\n2,Mid,3\n3,Top,1\n"); });
    stars = show<PvP_RankStar>(R"(<RankStars count="6"/>)");
    step();
  }
  ~RankStars() override { PvPRankContainer::Instance()->release(); }

  // Each star as '-' hidden, '*' lit or 'o' unlit.
  std::string reading() const {
    std::string text;
    for (const Ref<PvP_Star>& star : stars->stars()) {
      const bool is_lit = star->mp_sprite()->spriteName() == stars->mp_on_sprite_name();
      text += !star->object()->activeSelf() ? '-' : is_lit ? '*' : 'o';
    }
    return text;
  }
  std::string rank() const {
    const Ref<Label> shown = label();
    return shown ? shown->text() : "";
  }
  Ref<Label> label() const {
    for (const Ref<Label>& each : stars->getComponentsInChildren<Label>())
      if (each->object()->name() == "m_rank_label") return each;
    return {};
  }

  Ref<PvP_RankStar> stars;
};

TEST_F(RankStars, TheStarsShowThePointsInsideTheRank) {
  struct Case {
    int32_t points;
    std::string rank;
    std::string stars;
  };
  for (const Case& c : {Case{3, "1", "***o--"}, Case{0, "1", "oooo--"}, Case{5, "2", "oo----"},
                        Case{7, "2", "**----"}, Case{8, "3", "------"}, Case{9, "4", "------"}}) {
    stars->showPoint(c.points, false);
    ASSERT_TRUE(stepUntil([&] { return !stars->isPlay(); }));
    EXPECT_EQ(rank(), c.rank) << c.points << " points";
    EXPECT_EQ(reading(), c.stars) << c.points << " points";
  }
}

// Gained stars light one after the other, half a second apart; lost ones go out from the end.
TEST_F(RankStars, AnAnimatedChangeTakesAStarAtATime) {
  stars->showPoint(1, false);
  ASSERT_TRUE(stepUntil([&] { return !stars->isPlay(); }));
  stars->showPoint(3, true);
  stepSeconds(0.75);
  EXPECT_TRUE(stars->isPlay());
  EXPECT_EQ(reading(), "**oo--") << "the second star lit, the third still to come";
  ASSERT_TRUE(stepUntil([&] { return !stars->isPlay(); }));
  // The last picture follows its effect's half second.
  stepSeconds(PvP_RankStar::kStarDelay);
  EXPECT_EQ(reading(), "***o--");

  stars->showPoint(1, true);
  stepSeconds(0.75);
  EXPECT_EQ(reading(), "**oo--") << "the last star out first";
  ASSERT_TRUE(stepUntil([&] { return !stars->isPlay(); }));
  stepSeconds(PvP_RankStar::kStarDelay);
  EXPECT_EQ(reading(), "*ooo--");
}

// A panel filled before it shows runs no routine, so it takes the points at once.
TEST_F(RankStars, ADisplayNotYetShownTakesThePointsAtOnce) {
  const Ref<SceneObject> holder = stars->object()->parent();
  ASSERT_TRUE(holder);
  holder->setActive(false);
  stars->showPoint(7, true);
  holder->setActive(true);
  EXPECT_FALSE(stars->isPlay());
  EXPECT_EQ(rank(), "2");
  EXPECT_EQ(reading(), "**----");
}

// A star plays one effect at a time: the earlier one goes, and its picture does not come later.
TEST_F(RankStars, ANewEffectOnAStarEndsTheEarlierOne) {
  stars->showPoint(0, false);
  ASSERT_TRUE(stepUntil([&] { return !stars->isPlay(); }));
  const Ref<PvP_Star> star = stars->stars().front();
  stars->playOn(0);
  stars->playOn(0);
  step();
  EXPECT_EQ(star->getComponentsInChildren<zorbe::zobFX>().size(), 1u);
  ASSERT_TRUE(stepUntil([&] { return !star->mp_is_busy(); }));
  step();
  EXPECT_TRUE(star->getComponentsInChildren<zorbe::zobFX>().empty()) << "no effect left behind";

  stars->playOn(0);
  star->playEffect("ef_NoSuchEffect", stars->mp_off_sprite_name(), PvP_RankStar::kStarDelay);
  EXPECT_EQ(reading(), "oooo--") << "no effect: the picture at once";
  stepSeconds(2 * PvP_RankStar::kStarDelay);
  EXPECT_EQ(reading(), "oooo--") << "the gain's picture does not follow";
}

}  // namespace
