#pragma once

#include <deque>
#include <optional>
#include <random>
#include <string_view>

#include "support/player.h"
#include "support/sandbox_host.h"

// The same choices for the same seed, whatever the game draws from its own random numbers.
class Dice {
 public:
  // A seed within 32 bits draws as it always has, so that old runs replay.
  explicit Dice(uint64_t seed) : m_engine(engineFor(seed)) {}

  // From 0 up to but not including `count`.
  int32_t below(size_t count) { return static_cast<int32_t>(m_engine() % count); }
  bool chance(int32_t percent) { return below(100) < percent; }
  Vec2 within(Vec2 size) { return {below(size.x), below(size.y)}; }
  template <class Range>
  const auto& among(const Range& range) {
    return range[below(std::size(range))];
  }

 private:
  static std::mt19937 engineFor(uint64_t seed) {
    if (seed <= UINT32_MAX) return std::mt19937(static_cast<uint32_t>(seed));
    std::seed_seq halves{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    return std::mt19937(halves);
  }

  std::mt19937 m_engine;
};

// What one run plays: the seed, how many frames, and whether the server misbehaves.
struct MonkeyPlan {
  uint64_t seed = 1;
  int64_t frames = 4000;
  bool faults = false;

  // Even seeds play an account that exists; odd ones a new game, with its intro.
  bool hasAccount() const { return seed % 2 == 0; }
  // The seed of the pop-ups that the run posts, apart from the player's.
  uint64_t popupSeed() const {
    return seed <= UINT32_MAX ? static_cast<uint32_t>(seed * 7919) : seed * 7919;
  }

  // "SEED FRAMES FAULTS", each a whole decimal number; none when any is missing or not a number.
  static std::optional<MonkeyPlan> parse(std::string_view text);

  friend void PrintTo(const MonkeyPlan& plan, std::ostream* out) { *out << "Seed" << plan.seed; }
};

// Plays at random, and mostly aims at controls that a finger can reach.
class Monkey {
 public:
  Monkey(Player& player, uint64_t seed) : m_player(player), m_dice(seed) {}

  // Screen points at which a touch reaches something that reacts to it.
  static std::vector<Vec2> reachableControls();

  // One gesture, key or pause; it takes from one frame to a few seconds.
  void act();
  // The last few, oldest first, to tell what led to a fault.
  const std::deque<std::string>& lastActs() const { return m_last_acts; }

 private:
  Vec2 aim();
  Vec2 stroke();
  void typeSomething();
  void tapWithTwoFingers();

  void note(std::string act);

  Player& m_player;
  Dice m_dice;
  std::deque<std::string> m_last_acts;
};

// Has the server fail, delay or garble some of its replies, for as long as it lives.
class Saboteur : public Object {
 public:
  Saboteur(SandboxHost& server, uint64_t seed);

  int32_t faultCount() const { return m_fault_count; }

 private:
  void onRequest(const std::string& path, const std::string& body);
  Fault pickFault();

  SandboxHost& m_server;
  Dice m_dice;
  int32_t m_fault_count = 0;
};
