#pragma once

#include <random>

#include "battle/rules/records.h"

namespace rules {

// The rules of one battle, or of one deck on a screen. The same calls always give the same answers:
// chance comes only from the seed that arrives with the commanders. The library keeps one behind
// its C functions, and the server may make its own.
class Arbiter {
 public:
  explicit Arbiter(BATTLE5_MODE mode) : m_mode(mode) {}

  BATTLE5_MODE mode() const { return m_mode; }

  // Each is false for a member or slot that does not exist. A new commander has no cards.
  bool setUser(BATTLE5_MEMBER_TYPE member, const battle::UserSetData& data);
  bool setCard(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE slot, const battle::CardData& card);

  // Of the skill's extend sets whose conditions hold for that member, the first of the highest
  // priority; -1 when none does.
  int32_t extendIndex(BATTLE5_MEMBER_TYPE member, const battle::SkillData& skill) const;

  // From 0 to `count` - 1, alike on every platform.
  int32_t roll(int32_t count) { return m_random() % count; }

 private:
  struct Commander {
    battle::UserData user;
    std::map<BATTLE5_CARD_TYPE, battle::CardData> cards;

    bool meets(const battle::SkillExtendData::SkillExtendOrderData& condition) const;
  };

  BATTLE5_MODE m_mode;
  std::mt19937 m_random;
  std::map<BATTLE5_MEMBER_TYPE, Commander> m_commanders;
};

}  // namespace rules
