#pragma once

#include <random>

#include "support/player.h"
#include "support/sandbox_host.h"

// The same choices for the same seed, whatever the game draws from its own random numbers.
class Dice {
 public:
  explicit Dice(uint32_t seed) : m_engine(seed) {}

  // From 0 up to but not including `count`.
  int32_t below(size_t count) { return static_cast<int32_t>(m_engine() % count); }
  bool chance(int32_t percent) { return below(100) < percent; }
  Vec2 within(Vec2 size) { return {below(size.x), below(size.y)}; }
  template <class Range>
  const auto& among(const Range& range) {
    return range[below(std::size(range))];
  }

 private:
  std::mt19937 m_engine;
};

// Plays at random, and mostly aims at controls that a finger can reach.
class Monkey {
 public:
  Monkey(Player& player, uint32_t seed) : m_player(player), m_dice(seed) {}

  // Screen points at which a touch reaches something that reacts to it.
  static std::vector<Vec2> reachableControls();

  // One gesture, key or pause; it takes from one frame to a few seconds.
  void act();

 private:
  Vec2 aim();
  Vec2 stroke();
  void typeSomething();
  void tapWithTwoFingers();

  Player& m_player;
  Dice m_dice;
};

// Has the server fail, delay or garble some of its replies, for as long as it lives.
class Saboteur : public Object {
 public:
  Saboteur(SandboxHost& server, uint32_t seed);

  int32_t faultCount() const { return m_fault_count; }

 private:
  void onRequest(const std::string& path, const std::string& body);
  Fault pickFault();

  SandboxHost& m_server;
  Dice m_dice;
  int32_t m_fault_count = 0;
};
