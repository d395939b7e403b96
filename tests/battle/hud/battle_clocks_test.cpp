#include "arena/pvpsv_mgr.h"
#include "battle/direction/input_timer_flow.h"
#include "battle/hud/clocks/input_time_counter.h"
#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/session/battle_mgr.h"
#include "support/window_test.h"

using namespace ui::battle;

namespace {

using BattleClocks = WindowTest;

// The turns left show as digits down to 0, and as a dash once the limit has passed; the display
// stays out of sight until it first slides in.
TEST_F(BattleClocks, TheTurnsLeftShowDownToZeroAndADashPastTheLimit) {
  const auto turns = create<LimitTurnDisplay>("Battle_LimitTurn");
  ASSERT_TRUE(turns);
  const auto digits = turns->getComponentInChildren<ui::common::NumberTipSpriteLong>(Search::All);
  const auto line = turns->object()->findDescendant("m_line_obj");
  EXPECT_FALSE(player.canSee("MORE TURNS"));
  turns->inout(true);
  player.sees("MORE TURNS");
  for (const auto& [turn, shown] :
       std::vector<std::pair<int32_t, bool>>{{3, true}, {0, true}, {-1, false}}) {
    turns->setTurn(turn);
    EXPECT_EQ(digits->object()->activeSelf(), shown) << turn;
    EXPECT_EQ(line->activeSelf(), !shown) << turn;
    if (shown) {
      EXPECT_EQ(digits->paramNum(), turn);
    }
  }
}

// The input timer starts hidden and full at the normal input time outside a battle, and takes the
// buddy look with the rest of the screen.
TEST_F(BattleClocks, TheInputTimerIsFullOutsideABattleAndTakesTheBuddyLook) {
  create("Battle_InputTime");
  const auto timer = InputTimeCounter::instance();
  ASSERT_TRUE(timer);
  EXPECT_FALSE(timer->object()->activeSelf());
  EXPECT_EQ(InputTimeCounter::getInputTime(), InputTimeCounter::TIME_SELECT);
  ASSERT_TRUE(timer->initialize());
  EXPECT_EQ(timer->val(), InputTimeCounter::TIME_SELECT);
  EXPECT_FALSE(timer->isRun());
  const auto normal = timer->object()->findDescendant("Normal")->getComponent<Sprite>();
  const auto buddy = timer->object()->findDescendant("Buddy")->getComponent<Sprite>();
  EXPECT_FALSE(buddy->enabled());
  EXPECT_TRUE(normal->enabled());
  timer->SetBuddy(true);
  EXPECT_TRUE(buddy->enabled());
  EXPECT_FALSE(normal->enabled());
  timer->SetBuddy(false);
  EXPECT_FALSE(buddy->enabled());
  EXPECT_TRUE(normal->enabled());
}

// In an online arena battle the room gives the input time; until it has sent one (or without a
// room at all) the input keeps the normal time, so that it does not time out the moment it opens.
TEST_F(BattleClocks, AnOnlineArenaInputIsNeverZeroBeforeTheRoomSendsItsLimit) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::PVP_ONLINE, true);
  create("Battle_InputTime");
  const auto timer = InputTimeCounter::instance();
  ASSERT_TRUE(timer);
  EXPECT_EQ(InputTimeCounter::getInputTime(), InputTimeCounter::TIME_SELECT);
  ASSERT_TRUE(PvPsvMgr::Instance());
  ASSERT_EQ(PvPsvMgr::getInstance()->limitTime(), 0);
  EXPECT_EQ(InputTimeCounter::getInputTime(), InputTimeCounter::TIME_SELECT);
  ASSERT_TRUE(timer->initialize());
  timer->resetTime();
  EXPECT_EQ(timer->val(), InputTimeCounter::TIME_SELECT);
}

// An online arena battle takes its timer hidden and leaves it to the room's limit; the first limit
// sets it up, a later one does not start it over, and a user phase that comes before any limit
// still counts in real time.
TEST_F(BattleClocks, AnOnlineArenaTimerIsSetUpByTheFirstLimitOrElseByTheUserPhase) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::PVP_ONLINE, true);
  for (const bool has_limit : {true, false}) {
    create("Battle_InputTime");
    const auto timer = InputTimeCounter::instance();
    ASSERT_TRUE(timer);
    battle::InputTimerFlow flow([] {});
    flow.take(timer);
    EXPECT_FALSE(timer->isInit);
    EXPECT_FALSE(timer->isRun());
    EXPECT_FALSE(timer->object()->activeSelf());
    if (has_limit) {
      flow.initializeOnce();
      EXPECT_TRUE(timer->isInit);
      EXPECT_EQ(timer->val(), InputTimeCounter::TIME_SELECT);
      timer->setTime(5);
      flow.initializeOnce();
      EXPECT_EQ(timer->val(), 5) << "a later limit";
    }
    flow.notifyUserPhase(nullptr);
    EXPECT_TRUE(timer->isInit) << has_limit;
    EXPECT_TRUE(timer->isRealTime()) << has_limit;
    EXPECT_FALSE(timer->isRun()) << has_limit;
    EXPECT_EQ(timer->val(), InputTimeCounter::TIME_SELECT) << has_limit;
  }
}

}  // namespace
