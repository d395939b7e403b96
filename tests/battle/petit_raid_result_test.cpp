/*
 * Plays the petit raid result panel frame by frame against a score and drops that the test makes
 * up. The fixture sends them through ResultMgr as a server reply, takes back the data that the
 * manager built, and gives that same object to the panel. Tests then advance time and check
 * labels, sprites and the presentation's step, while the opened drops are read from the shared
 * data and not from the panel. A test has to call show() before any other helper, since the panel
 * and its data do not exist until then.
 */
#include "app/session/game_mgr.h"
#include "battle/results/parts/new_card_anim_set.h"
#include "battle/results/parts/petit_raid_result_set.h"
#include "battle/results/result_data.h"
#include "battle/results/result_mgr.h"
#include "fx/game/effect_mgr.h"
#include "support/window_test.h"

namespace {

using namespace proto;
using enum REWARD_TYPE;
using ui::result::PetitRaidResultInfo;
using ui::result::PetitRaidResultSet;
using STEP = PetitRaidResultInfo::STEP;

constexpr auto kGradeA = TEAMBATTLE_GRADE_REWARD::A;
constexpr auto kGradeSSS = TEAMBATTLE_GRADE_REWARD::SSS;

ResultRewardInfo drop(REWARD_TYPE type, int32_t id, int8_t is_new = 0) {
  return {.reward = {.type = type, .num = 1, .reward_typeid = id}, .is_new = is_new};
}

// The panel of a petit raid whose score and drops a test chooses, played a frame at a time.
class PetitRaidPanel : public WindowTest {
 protected:
  PetitRaidPanel() { EffectMgr::Instance()->initialize(); }

  // Can run more than once in a test: each call initializes the manager again and replaces both
  // data and panel. The old panel's object stays in the scene unless the test destroys it.
  Ref<PetitRaidResultSet> show(TeamBattleScoreInfo score,
                               std::vector<ResultRewardInfo> drops = {}) {
    gameMgr().setUserInfo(makePtr<UserInfo>());
    const auto reply = makePtr<TeamBattleResultReceiveData>();
    reply->result_rewards = std::move(drops);
    reply->score = {score};
    ResultMgr::Instance()->initialize();
    ResultMgr::Instance()->setTeamBattleResultData(reply);
    data = ResultMgr::Instance()->res_data().as<results::TeamBattleResultData>();
    panel = create<PetitRaidResultSet>("Result_PetitRaidSet");
    EXPECT_TRUE(panel->initialize(data));
    return panel;
  }
  Ref<PetitRaidResultInfo> info() const { return panel->info(); }
  std::string text(std::string_view id) const {
    return info()->object()->findDescendant(id)->getComponent<Label>()->text();
  }
  // Reads the sprite component's enabled flag, which is separate from whether its object is
  // active.
  bool gradeShown() const {
    return info()
        ->object()
        ->findDescendant("m_score_rank_sprite")
        ->getComponent<Sprite>()
        ->enabled();
  }
  // Frames of the panel's presentation, until `done` or for so many seconds.
  double playUntil(const std::function<bool()>& done, double seconds = 10) {
    // The condition is checked before each frame, so one that already holds returns 0. Running out
    // of time is not a failure here: the caller gets roughly the limit back and must check the
    // outcome itself.
    double played = 0;
    while (!done() && played < seconds) {
      panel->updateDirection();
      step();
      played += Time::delta();
    }
    return played;
  }
  const std::vector<bool>& opens() const { return data->drop.is_opens; }

  Ptr<results::TeamBattleResultData> data;
  Ref<PetitRaidResultSet> panel;
};

TEST_F(PetitRaidPanel, ShowsTheScoreWithItsBonusAndTheBestOne) {
  struct Case {
    TeamBattleScoreInfo score;
    std::string_view bonus, total, best;
    bool is_record;
  };
  // In the first case 1,000,000 * 120 / 100 = 1,200,000 beats 900,000, so the new total is also
  // shown as the best. In the last, 1,000 * 80 / 100 = 800 only equals the old best, and a tie is
  // no record.
  const Case cases[] = {
      {{.damage = 1'000'000, .rate = 120, .high_score = 900'000},
       "+20％",
       "1,200,000",
       "1,200,000",
       true},
      {{.damage = 54'321, .rate = 100, .high_score = 60'000}, "-", "54,321", "60,000", false},
      // A rate below a hundred lowers the score, and is no bonus.
      {{.damage = 1'000, .rate = 80, .high_score = 800}, "-", "800", "800", false},
  };
  for (const Case& test : cases) {
    show(test.score);
    EXPECT_EQ(text("m_bonus_label"), test.bonus) << test.score.rate;
    EXPECT_EQ(text("m_score_label"), test.total) << test.score.rate;
    EXPECT_EQ(text("m_high_score_label"), test.best) << test.score.rate;
    EXPECT_EQ(info()->object()->findDescendant("m_new_record_obj")->activeSelf(), test.is_record);
    // Removes this case's panel, and gives the scene a frame, before the next one is created.
    destroy(panel->object());
    step();
  }
}

TEST_F(PetitRaidPanel, AHighGradePlaysItsEffectBeforeTheGradeShows) {
  EXPECT_EQ(PetitRaidResultInfo::gradeSpriteOf(toInt(kGradeSSS)), "Deck_Rank_14");
  EXPECT_EQ(PetitRaidResultInfo::gradeSpriteOf(9), "Deck_Rank_00");
  show({.damage = 10, .rate = 100, .grade = kGradeSSS});
  EXPECT_FALSE(gradeShown());
  const double waited = playUntil([&] { return info()->mainStep() == STEP::DROP; });
  EXPECT_TRUE(gradeShown());
  // Time is counted in whole frames, so the wait can overshoot the interval a little; the
  // tolerance absorbs that.
  EXPECT_NEAR(waited, PetitRaidResultInfo::SCORE_SSS_INTERVAL, 0.1);
  EXPECT_TRUE(info()->object()->findDescendant("m_score_rank_link")->childCount() > 0)
      << "the grade's effect";
}

TEST_F(PetitRaidPanel, ALowGradeShowsAtOnceWithoutAnEffect) {
  show({.damage = 10, .rate = 100, .grade = TEAMBATTLE_GRADE_REWARD::B});
  playUntil([&] { return info()->mainStep() != STEP::INITIALIZE; });
  // One more update with no frame in between: without an effect to wait for, the drops' step must
  // follow immediately.
  panel->updateDirection();
  EXPECT_EQ(info()->mainStep(), STEP::DROP);
  EXPECT_TRUE(gradeShown());
  EXPECT_EQ(info()->object()->findDescendant("m_score_rank_link")->childCount(), 0);
}

TEST_F(PetitRaidPanel, DropsOpenOneASecondAndASkipOpensTheRest) {
  show({.damage = 10, .rate = 100, .grade = kGradeA},
       {drop(ITEM, 1001), drop(ITEM, 1002), drop(ITEM, 1003)});
  // Timing starts at the first opening, which keeps whatever precedes it out of the measured gap.
  playUntil([&] { return opens().at(0); });
  const double apart = playUntil([&] { return opens().at(1); });
  EXPECT_NEAR(apart, PetitRaidResultInfo::OPEN_DROP_INTERVAL, 0.1);
  info()->SkipDirection();
  // No frame runs after the skip, so the remaining drops must open within the call itself.
  EXPECT_EQ(opens(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(info()->IsEndDirection());
}

// A skip stops in front of a new card, which opens on the next frame and is revealed a second
// later; until the reveal has started, touches do nothing.
TEST_F(PetitRaidPanel, ASkipStopsAtANewCardWhichIsRevealed) {
  show({.damage = 10, .rate = 100, .grade = kGradeA},
       {drop(ITEM, 1001), drop(ITEM, 1002), drop(CARD, 10002001, 1), drop(ITEM, 1003)});
  playUntil([&] { return opens().at(0); });
  info()->SkipDirection();
  // The first drop opened by playing and the second by the skip, which halts before the new card
  // at index 2.
  EXPECT_EQ(opens(), (std::vector<bool>{true, true, false, false}));
  info()->SkipDirection();
  EXPECT_EQ(opens(), (std::vector<bool>{true, true, false, false})) << "held until the reveal";
  panel->updateDirection();
  EXPECT_TRUE(opens().at(2));
  const auto reveal = panel->object()->getComponentInChildren<ui::result::NewCardAnimSet>();
  const double waited = playUntil([&] { return reveal->isPlay(); });
  EXPECT_NEAR(waited, PetitRaidResultInfo::OPEN_DROP_INTERVAL, 0.1);
  info()->SkipDirection();
  EXPECT_FALSE(opens().at(3)) << "nothing opens while the card is revealed";
}

// Without the card info window, the reveal that a touch ends goes away all the same.
TEST_F(PetitRaidPanel, ARevealWithoutTheCardInfoWindowGoesAwayAtItsEnd) {
  show({.damage = 10, .rate = 100, .grade = kGradeA}, {drop(CARD, 10002001, 1), drop(ITEM, 1003)});
  const auto reveal = panel->object()->getComponentInChildren<ui::result::NewCardAnimSet>();
  const Ref<SceneObject> background = reveal->object()->findDescendant("m_bg_obj");
  playUntil([&] { return reveal->step() == ui::result::REVEAL_STEP::IDLE; });
  // Without this check the later expectation that the background is gone would also pass if it had
  // never appeared.
  ASSERT_TRUE(background->activeSelf());
  player.tapScreen();
  playUntil([&] { return !reveal->isPlay(); });
  EXPECT_FALSE(background->activeSelf());
  // No further touch is given: the drop after the card has to open by itself once the reveal is
  // over.
  playUntil([&] { return opens().at(1); });
  EXPECT_TRUE(opens().at(1));
}

}  // namespace
