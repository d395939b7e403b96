#include "packer/cardset/card_set.h"

namespace packer::cardset {
namespace {

constexpr int kMaxRoles = 5;
constexpr int kHateRate = 100;

std::string presentation(Node move) {
  return cells(word(move, "script", ""), word(move, "cutin", ""), word(move, "playlist", ""),
               word(move, "effect", ""), "TARGET", word(move, "charge", ""),
               word(move, "movie", ""));
}

// A `value` grows with the skill's power; a `fixed` one, such as a chance or a count, does not.
std::string roleParameters(Node role, int power) {
  const int value = whole(role, "fixed", 0) + whole(role, "value", 0) * power / 100;
  return cells(value, whole(role, "gain", 0) * power / 100, whole(role, "turns", 0),
               word(role, "param", ""), whole(role, "percent", 0), blanks(3),
               word(role, "physics", ""), "");
}

}  // namespace

int addSkill(CardSet& set, const SkillBook& book, const Skill& skill) {
  const int id = skill.owner * 10 + skill.slot;
  const Node move = set.find("move", skill.move);

  int roles = 0;
  for (const Node role : move.children("role")) {
    if (++roles > kMaxRoles) fail("the move {} has more than {} roles", skill.move, kMaxRoles);
    const std::string whom = cells(word(role, "on", "SELECT"), 0, blanks(9));
    set.addRow(book.roles, cells(id, presentation(move), word(role, "is"), whom,
                                 roleParameters(role, skill.power), 0, ""));
  }

  // What kind of skill it is, and on whom, in words.
  const std::string target = word(move, "target", "SELF");
  const std::string sub_name =
      fmt::format("{} · {}", prose(set.find("term", "KIND_" + word(move, "kind"))),
                  prose(set.find("term", "TARGET_" + target)));
  const std::string texts = cells(skill.name, sub_name, word(move, "text"));
  const std::string shownValue = cells(roles > 0 ? 0 : -1, 0, 1, word(move, "show", "NULL"));
  const std::string nature = cells(skill.type, word(move, "kind"), skill.attr, skill.job,
                                   word(move, "physics", "PHYSICS"));
  const int priority = whole(move, "priority", 0);
  const std::string play =
      cells(skill.cost, priority, priority, fmt::format("RANK{}", skill.rank), kHateRate, target);
  // A held skill waits its turns on the field and strikes at the end of a user attack.
  const int hold = whole(move, "hold", 0);
  const std::string unconditional =
      cells(blanks(8), hold > 0 ? "USER_ATTACK_END" : "NORMAL", hold, blanks(18), 0);
  set.addRow(book.skills,
             cells(id, texts, shownValue, 0, nature, play, unconditional, roles > 0 ? id : 0));
  return id;
}

}  // namespace packer::cardset
