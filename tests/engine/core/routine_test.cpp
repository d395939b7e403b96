/*
 * Runs routines on a component in a test world and checks when they start, resume and end. The
 * first half covers a routine's life: game time, deactivation, stopping, exceptions and nesting.
 * The second covers waits on something handed over from outside, which are a Pending, a Trigger, a
 * raised Event and a round of BusyRequests. Marks pushed by the routines show the order in which
 * they got on.
 */
#include "engine/anim/animation.h"
#include "engine/core/awaitables.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Runner : public Component {
 public:
  // Counts before it waits, so that starting it alone already makes one step.
  Routine count(double pause) {
    for (;;) {
      ++steps;
      co_await waitSeconds(pause);
    }
  }
  Routine markAfter(RoutineHandle other) {
    co_await other;
    marks.push_back("after");
  }
  Routine waitForSteps(int32_t wanted) {
    co_await until([&] { return steps >= wanted; });
    // A negative count meets the condition above at once, so this throws while nest() is waiting.
    if (wanted < 0) fail("bad count");
    marks.push_back("inner");
  }
  Routine nest(int32_t wanted) {
    co_await waitForSteps(wanted);
    marks.push_back("outer");
  }
  Routine endItself(bool byDestruction) {
    co_await nextFrame();
    // Either way the routine is ended while its own body is running. It still gets as far as the
    // next wait, from which it must never return.
    byDestruction ? destroyNow(object()) : stopAllRoutines();
    co_await nextFrame();
    ADD_FAILURE() << "resumed after its end";
  }

  int32_t steps = 0;
  std::vector<std::string> marks;
};

class Routines : public WorldTest {
 protected:
  Ref<Runner> runner = SceneObject::create("Runner")->addComponent<Runner>();
};

TEST_F(Routines, StartAtOnceFollowGameTimeAndEndOnDeactivation) {
  runner->startRoutine(runner->count(1));
  EXPECT_EQ(runner->steps, 1);
  Time::set_scale(0);
  stepSeconds(3);
  EXPECT_EQ(runner->steps, 1);
  // At double speed 0.6 s count as 1.2 s of game time, enough to end the pause of 1 once but not
  // twice.
  Time::set_scale(2);
  stepSeconds(0.6);
  EXPECT_EQ(runner->steps, 2);

  runner->object()->setActive(false);
  // Activation does not bring back a routine that deactivation has ended.
  runner->object()->setActive(true);
  stepSeconds(3);
  EXPECT_EQ(runner->steps, 2);
}

TEST_F(Routines, AWaiterResumesAfterAFinishedRoutineButNeverAfterAStoppedOne) {
  // The inner routine starts first and its handle goes to the waiter. Being stopped is not the
  // same as finishing, so the waiter gets no mark.
  runner->startRoutine(runner->markAfter(runner->startRoutine(runner->count(1), "count")));
  runner->stopRoutine("count");
  step(5);
  EXPECT_THAT(runner->marks, IsEmpty());

  runner->startRoutine(runner->markAfter(runner->startRoutine(runner->nest(2))));
  // Meets the condition that nest(2) passes down; the marks then come from the innermost routine
  // outwards.
  runner->steps = 2;
  step(2);
  EXPECT_THAT(runner->marks, ElementsAre("inner", "outer", "after"));
}

TEST_F(Routines, AnExceptionInAnAwaitedRoutineEndsItsCaller) {
  expectError("bad count");
  const RoutineHandle handle = runner->startRoutine(runner->nest(-1));
  step(2);
  EXPECT_FALSE(handle.isRunning());
  EXPECT_THAT(runner->marks, IsEmpty());
}

TEST_F(Routines, CanBeEndedFromInside) {
  // Destruction has to come last, since it takes the runner's object with it.
  for (const bool byDestruction : {false, true}) {
    const RoutineHandle handle = runner->startRoutine(runner->endItself(byDestruction));
    step(4);
    EXPECT_FALSE(handle.isRunning());
  }
}

TEST_F(Routines, TimedCallsRepeatUntilCancelled) {
  int32_t ticks = 0;
  runner->callRepeating(0.5f, 1, bind(runner, [&] { ++ticks; }), "tick");
  // Calls fall at 0.5, 1.5 and 2.5 s, which makes three.
  stepSeconds(2.7);
  EXPECT_EQ(ticks, 3);
  runner->cancelCall("tick");
  stepSeconds(2);
  EXPECT_EQ(ticks, 3);
}

// Routines that wait on what others hand over.
class Waiter : public Component {
 public:
  Routine takeAnswer(Pending<int32_t> pending) {
    marks.push_back(fmt::format("got {}", co_await pending));
  }
  // The trigger is taken by value, yet fires on the caller's trigger arrive here, so copies share
  // their state.
  Routine countPresses(Trigger trigger) {
    for (;;) {
      co_await trigger.next();
      marks.push_back("press");
    }
  }
  // The event is held by reference and has to live as long as the wait.
  Routine takeRaised(Event<int32_t, const std::string&>& event) {
    const auto [number, text] = co_await raised(event);
    marks.push_back(fmt::format("{} {}", number, text));
  }

  std::vector<std::string> marks;
};

class Awaitables : public WorldTest {
 protected:
  Ref<Waiter> waiter = SceneObject::create("Waiter")->addComponent<Waiter>();
};

TEST_F(Awaitables, APendingGivesItsFirstAnswerWhetherItCameBeforeOrAfter) {
  const Pending<int32_t> later;
  waiter->startRoutine(waiter->takeAnswer(later));
  step(3);
  EXPECT_THAT(waiter->marks, IsEmpty());
  later.resolver()(7);
  // The first answer stands; this one is dropped.
  later.resolve(8);
  step();
  EXPECT_THAT(waiter->marks, ElementsAre("got 7"));

  const Pending<int32_t> already;
  already.resolve(3);
  waiter->startRoutine(waiter->takeAnswer(already));
  // No step is needed here, as waiting on an answered Pending does not suspend the routine.
  EXPECT_THAT(waiter->marks, ElementsAre("got 7", "got 3"));
}

TEST_F(Awaitables, ATriggerCountsOnlyTheFiresThatAreAwaited) {
  Trigger presses;
  // No one is waiting yet, so this fire is lost and not saved up for the next wait.
  presses.fire();
  waiter->startRoutine(waiter->countPresses(presses));
  step();
  EXPECT_THAT(waiter->marks, IsEmpty());
  presses.fire();
  presses.fire();  // the same frame: one wait ends
  step(2);
  EXPECT_THAT(waiter->marks, ElementsAre("press"));
}

TEST_F(Awaitables, ARaisedEventGivesItsArgumentsAndItsHandlerEndsWithTheWait) {
  Event<int32_t, const std::string&> said;
  waiter->startRoutine(waiter->takeRaised(said));
  said(4, "lamps");
  // The wait was over with the first raise, so these arguments go nowhere.
  said(5, "too late");
  step();
  EXPECT_THAT(waiter->marks, ElementsAre("4 lamps"));
  EXPECT_EQ(said.size(), 0U);

  const RoutineHandle stopped = waiter->startRoutine(waiter->takeRaised(said));
  EXPECT_EQ(said.size(), 1U);
  // Stopping the routine must also take its handler off the event, or the event would later call
  // into a wait that is gone.
  stopped.stop();
  EXPECT_EQ(said.size(), 0U);
}

TEST(BusyRequests, TheRequestsUnderWayEndTogetherAndANewRoundWaitsAgain) {
  BusyRequests requests;
  // With no request under way there is nothing to wait for, so done() is already over.
  EXPECT_TRUE(requests.done().isDone());
  const Pending<> first = requests.begin();
  const Pending<> second = requests.begin();
  EXPECT_TRUE(requests.isBusy());
  EXPECT_FALSE(first.isDone());
  requests.settle();
  EXPECT_FALSE(requests.isBusy());
  EXPECT_TRUE(first.isDone());
  EXPECT_TRUE(second.isDone());

  // Opens a new round with a state of its own: what was handed out in the first round stays done.
  const Pending<> next = requests.begin();
  EXPECT_FALSE(next.isDone());
  EXPECT_FALSE(requests.done().isDone());
  EXPECT_TRUE(first.isDone());
}

}  // namespace
