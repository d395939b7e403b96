/*
 * Checks the handles that outlive what they point to: a Ref, a bound Callback and the handlers of
 * an Event all go dead with their owner instead of reaching freed memory. Handlers that change or
 * destroy the thing calling them are tried as well. The last test covers the names of enum values.
 */
#include "support/world_test.h"

namespace {

using testing::ElementsAre;

struct Counter : Object {
  void add(int32_t amount) { total += amount; }
  void addTwice(int32_t amount) { total += 2 * amount; }
  int32_t total = 0;
};

TEST(Ref, StaysDeadWhenItsSlotIsUsedAgain) {
  auto first = std::make_unique<Counter>();
  const Ref<Counter> ref = first.get();
  first.reset();
  // Made right after the first one died, so that it can take over the freed slot; the old ref must
  // not come alive with it.
  const Counter second;

  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->add(1), AbsentError);
}

TEST(Callback, DiesWithItsOwner) {
  auto owner = std::make_unique<Counter>();
  const Callback<int32_t()> answer = bind(owner.get(), [] { return 42; });
  EXPECT_EQ(answer(), 42);

  owner.reset();
  EXPECT_FALSE(answer);
  // A dead callback may still be called and gives the default value of its return type.
  EXPECT_EQ(answer(), 0);
}

TEST(Callback, KeepsItsCapturesWhenItReplacesItself) {
  std::string seen;
  Action action;
  // 100 letters are too many to be stored inside the string itself, so reading them after their
  // release would show.
  action = [&, text = std::string(100, 'x')] {
    action = nullptr;
    seen = text;
  };
  action();
  EXPECT_EQ(seen, std::string(100, 'x'));
}

TEST(Event, RemovesByOwnerAndMethod) {
  Counter a, b;
  Event<int32_t> event;
  event += bind(&a, &Counter::add);
  event += bind(&a, &Counter::addTwice);
  event += bind(&b, &Counter::add);
  // Both owner and method must match: addTwice of a still adds 10, and add of b adds 5.
  event.remove(&a, &Counter::add);

  event(5);
  EXPECT_EQ(a.total, 10);
  EXPECT_EQ(b.total, 5);
}

TEST(Event, FinishesItsSnapshotWhenAHandlerDestroysIt) {
  auto event = std::make_unique<Event<>>();
  auto doomed = std::make_unique<Counter>();
  std::vector<std::string> calls;
  *event += [&] {
    *event += [&] { calls.push_back("added"); };
    // The call goes on over the handlers it began with: "added" came too late, the owner of "dead"
    // is gone, and "last" still runs although the event is no more.
    event.reset();
    doomed.reset();
  };
  *event += bind(doomed.get(), [&] { calls.push_back("dead"); });
  *event += [&] { calls.push_back("last"); };

  (*event)();
  EXPECT_THAT(calls, ElementsAre("last"));
}

TEST(Event, GivesTheLastLivingHandlersAnswer) {
  Multicast<std::string(int32_t)> texts;
  EXPECT_EQ(texts.last(1), std::nullopt);
  auto doomed = std::make_unique<Counter>();
  texts += [](int32_t index) { return "first " + std::to_string(index); };
  texts += bind(doomed.get(), [](int32_t) { return std::string("dead"); });
  EXPECT_EQ(texts.last(2), "dead");
  doomed.reset();
  // The newest handler is dead, so the answer comes from the one before it.
  EXPECT_EQ(texts.last(3), "first 3");
}

// Values count on from the one before, as in a plain enum: DARK is 0, LIGHT 8, DEFAULT 0 again,
// and PALE 1. The underscore of NULL_ is no part of its name as read.
NAMED_ENUM(Shade, int8_t, NULL_ = -1, DARK, LIGHT = 1 << 3, DEFAULT = DARK, PALE);

TEST(NamedEnum, ReadsValuesAliasesAndKeywordNames) {
  EXPECT_EQ(enumFromName<Shade>("NULL"), Shade::NULL_);
  EXPECT_EQ(enumFromName<Shade>("LIGHT"), Shade::LIGHT);
  EXPECT_EQ(enumFromName<Shade>("PALE"), Shade::PALE);
  EXPECT_EQ(enumFromName<Shade>("dark"), std::nullopt);
  EXPECT_EQ(enumName(Shade::DEFAULT), "DARK");
  EXPECT_EQ(enumName(static_cast<Shade>(99)), "");
}

}  // namespace
