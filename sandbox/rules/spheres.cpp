// Spheres in the stand-in rules: each slot of a deck can be played so many times, once it has
// waited its turns; a chalice sphere is reserved at an attack and plays at the phase's end.

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using Slot = BATTLE5_SPHR_SLOT;

namespace {

// A chalice pours the strength of its commander several times over.
constexpr int64_t kChalicePowerTimes = 4;

// Slots count from 1 and the arrays from 0: index 0 is slot 1. The way back, used below, is
// toInt(slot) - 1.
Slot slotOf(size_t index) { return static_cast<Slot>(index + 1); }

}  // namespace

// Returns false for a member without a commander, which the library reports as a refusal. Setting
// spheres again overwrites uses and waits, so it also undoes what the battle has spent.
bool Arbiter::setSpheres(Member member, const SphrSetData& spheres) {
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end()) return false;
  for (size_t i = 0; i < spheres.slot.size(); ++i) {
    const SphrData& data = spheres.slot[i];
    // Id 0 marks an empty slot, which gets no uses. A filled slot gets at least one: a count of 0
    // becomes 1, while 3 stays 3. The wait is stored as given, even below zero.
    found->second.spheres.at(i) = {.data = data,
                                   .uses = data.sphrid != 0 ? std::max(data.count, 1) : 0,
                                   .wait = data.play_condition.param};
  }
  return true;
}

// The 64-bit constant makes the product 64-bit too. An atkp of 1500 gives 6000.
int64_t Arbiter::chalicePower(const Commander& commander) {
  return kChalicePowerTimes * commander.user.atkp;
}

// The slot must be a real one, since at() throws for an index outside the array. The skill is
// reported before the blow, so its record precedes those of the damage, and a level below 1 is
// reported as 1.
void Arbiter::chaliceStrike(Out& out, Member member, const Commander& commander, Slot slot,
                            Member target) {
  const SphrData& data = commander.spheres.at(static_cast<size_t>(toInt(slot) - 1)).data;
  const SkillData::SkillBase& skill = data.skill.skill_base;
  out.add(cmd::SPHR_SKILL{.member = member,
                          .sphr_slot = slot,
                          .skill_id = skill.skillid,
                          .target = target,
                          .skill_lv = std::max(data.skill.lv, 1),
                          .skill_target = toInt(skill.target)});
  strikeEnemy(out, member, target, chalicePower(commander), skill.attr);
}

bool Arbiter::Sphere::isPlayable() const { return data.sphrid != 0 && uses > 0 && wait <= 0; }

// Reports the uses left and whether the sphere can be played now; in_use carries that second
// answer. A negative wait is shown as 0.
void Arbiter::sphereState(Out& out, Member member, const Commander& commander, size_t index) {
  const Sphere& sphere = commander.spheres.at(index);
  out.add(cmd::SPHR_COUNT{.member = member, .sphr_slot = slotOf(index), .count = sphere.uses});
  out.add(cmd::SPHR_PLAY_CONDITION{.member = member,
                                   .sphr_slot = slotOf(index),
                                   .condition = SPHR_PLAY_CONDITION::TURN_AFTER,
                                   .in_use = sphere.isPlayable(),
                                   .param = std::max(sphere.wait, 0)});
}

// Goes over the slots twice, so that a commander's spheres and hand are all told before the state
// of any of them. Empty slots are left out, and a commander with no spheres gets no hand record.
void Arbiter::spheresStart(Out& out) {
  for (const auto& [member, commander] : m_commanders) {
    cmd::SPHR_HAND hand{.member = member};
    bool any = false;
    for (size_t i = 0; i < commander.spheres.size(); ++i) {
      const Sphere& sphere = commander.spheres[i];
      if (sphere.data.sphrid == 0) continue;
      any = true;
      hand.slots.at(i) = slotOf(i);
      out.add(cmd::SPHR{.member = member, .sphr_slot = slotOf(i), .sphr_id = sphere.data.sphrid});
    }
    if (!any) continue;
    out.add(hand);
    for (size_t i = 0; i < commander.spheres.size(); ++i) {
      if (commander.spheres[i].data.sphrid != 0) sphereState(out, member, commander, i);
    }
  }
}

// One turn of waiting for living commanders; the spheres of the fallen stand still. A wait of 2 is
// reported as 1 after the first call and 0 after the second, when the sphere becomes playable if
// it has uses left.
void Arbiter::spheresTurn(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    if (!commander.isAlive()) continue;
    for (size_t i = 0; i < commander.spheres.size(); ++i) {
      Sphere& sphere = commander.spheres[i];
      if (sphere.data.sphrid == 0) continue;
      if (sphere.wait > 0) --sphere.wait;
      sphereState(out, member, commander, i);
    }
  }
}

void Arbiter::chalicePlayable(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    // Cleared before the test for life, so that no commander, fallen or not, carries an old
    // reservation into the new offer.
    commander.reserved = Slot::NONE;
    if (!commander.isAlive()) continue;
    for (size_t i = 0; i < commander.spheres.size(); ++i) {
      const Sphere& sphere = commander.spheres[i];
      if (sphere.data.type != SPHR_TYPE::CHALICE || !sphere.isPlayable()) continue;
      out.add(cmd::CHALICE_SPHR_PLAYABLE{.member = member, .sphr_slot = slotOf(i)});
    }
  }
}

// The latest request replaces the one before it. Asking for a slot that cannot be played therefore
// cancels an earlier reservation, and the answer then holds no reserve record.
std::string Arbiter::chaliceSphrReserve(Member member, Slot slot) {
  note("chalice_sphr_reserve", {toInt(member), toInt(slot)});
  Out out;
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end() || m_is_over) return out.take();
  Commander& commander = found->second;
  // Kept signed so that a slot value of 0 becomes -1 and fails the range test. That test must stay
  // first, because at() throws on a bad index.
  const int32_t index = toInt(slot) - 1;
  const bool usable = index >= 0 && index < std::ssize(commander.spheres) &&
                      commander.spheres.at(index).data.type == SPHR_TYPE::CHALICE &&
                      commander.spheres.at(index).isPlayable();
  commander.reserved = usable ? slot : Slot::NONE;
  if (usable) out.add(cmd::CHALICE_SPHR_RESERVE{.member = member, .sphr_slot = slot});
  return out.take();
}

std::string Arbiter::chaliceSphrExec() {
  Out out;
  if (!m_is_started || m_is_over) return out.take();
  for (auto& [member, commander] : m_commanders) {
    // The reservation is taken out before any test, so it is gone even when the sphere is skipped,
    // and a second call finds nothing to play.
    const Slot slot = std::exchange(commander.reserved, Slot::NONE);
    // The enemies are checked anew for each commander. If the first chalice fells the last enemy,
    // the later commanders lose their reservations but keep their uses.
    if (slot == Slot::NONE || !commander.isAlive() || allEnemiesDown()) continue;
    const size_t index = static_cast<size_t>(toInt(slot) - 1);
    Sphere& sphere = commander.spheres.at(index);
    if (!sphere.isPlayable()) continue;
    const Member target = enemyTarget(Member::NONE);
    // When holdSphere returns true it stands in for the strike; the use is spent either way.
    if (!holdSphere(out, member, commander, slot, target)) {
      chaliceStrike(out, member, commander, slot, target);
    }
    --sphere.uses;
    sphereState(out, member, commander, index);
  }
  // Tested even if no chalice was played. Setting m_is_over makes the next call return early, so
  // END is not sent from here twice.
  if (allEnemiesDown()) {
    m_is_over = true;
    out.add(cmd::END{.end = BATTLE_END::USER_WIN});
  }
  return out.take();
}

}  // namespace rules
