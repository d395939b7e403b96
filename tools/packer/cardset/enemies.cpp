// Enemies, their tribes, and the parties that battles are fought against.

#include "packer/cardset/card_set.h"

namespace packer::cardset {
namespace {

constexpr int kLargeSide = 512;
constexpr int kIconSide = 256;
// A skill id is the owner times 10 plus the slot, so slots 0 to 9 are all there is room for. Slot
// 10 of picture 2001 would be 20020, which is slot 0 of picture 2002.
constexpr int kSkillSlots = 10;
constexpr size_t kPartyPlaces = 4;
// In percent of the damage dealt.
constexpr int kNormalDamage = 100;
constexpr int kWeakDamage = 150;
constexpr int kResistedDamage = 50;
constexpr int kAilments = 11;
// The order is that of the resistance columns in the enemy_lvup row.
constexpr std::array kAttributes{"FIRE",  "ICE",     "WIND",  "LIGHT",  "DARK",
                                 "EARTH", "THUNDER", "WATER", "NEUTRAL"};

// Its resistances and what it does in a turn.
void addConduct(CardSet& set, Node enemy) {
  std::string row = cells(whole(enemy, "id"), whole(enemy, "bars", 1));
  for (const char* attr : kAttributes) {
    // Weakness is tested first, so an enemy that is weak to its own attribute takes 150 percent
    // from it, not 50.
    const bool is_weak = word(enemy, "weak", "") == attr;
    row = cells(row, is_weak                       ? kWeakDamage
                     : word(enemy, "attr") == attr ? kResistedDamage
                                                   : kNormalDamage);
  }
  for (int ailment = 0; ailment < kAilments; ++ailment)
    row = cells(row, whole(enemy, "resists", 0));
  // The fixed part of the row ends here. The acts follow in blocks of equal length, and an enemy
  // with fewer acts simply has a shorter row.
  row = cells(row, blanks(5), 0, whole(enemy, "actions", 1), 0, blanks(10));

  // The first act is the ordinary attack, and later ones take precedence.
  int slot = 0;
  for (const Node act : enemy.children("act")) {
    if (slot == kSkillSlots) fail("an enemy has at most {} acts", kSkillSlots);
    // The owner is the enemy's picture number rather than its id, so the skill ids follow the
    // picture.
    const int skill = addSkill(set, kEnemySkills,
                               {.owner = whole(enemy, "picture"),
                                .slot = slot,
                                .move = word(act, "move"),
                                .name = word(act, "skill"),
                                .attr = word(act, "attr"),
                                .power = whole(act, "power")});
    // The slot rises only here, after addSkill has used it, so the row and the skill id agree on
    // it. An act that gives no chance gets 100.
    row = cells(row, skill, 0, slot++, "RANDOM", blanks(5), 1, whole(act, "times", 0),
                whole(act, "chance", 100), 0);
  }
  set.addRow("enemy/enemy_lvup", row);
}

// Writes the enemy's main row, its conduct with the skills, and its pictures. The numbers of the
// pictures come from "picture" and not from the id.
void addEnemy(CardSet& set, Node enemy) {
  const int picture = whole(enemy, "picture");
  const int tribe = whole(set.find("tribe", word(enemy, "tribe")), "id");
  const int attack = whole(enemy, "atk");
  const int defence = whole(enemy, "def");
  // The attack fills two columns and, halved, a third: 25 gives 25, 25 and 12. Magic defence falls
  // back to the ordinary defence.
  const std::string parameters =
      cells(whole(enemy, "hp"), attack, attack, attack / 2, defence, whole(enemy, "mdef", defence));
  set.addRow("enemy/enemy",
             cells(whole(enemy, "id"), tribe, word(enemy, "model"), 1, picture,
                   word(enemy, "puppet", ""), word(enemy, "name"), word(enemy, "attr"), parameters,
                   blanks(6), whole(enemy, "trance", 0), "", whole(enemy, "overheat", 0), "",
                   word(enemy, "size"), "", whole(enemy, "skipdeath", 0)));
  addConduct(set, enemy);

  const Parameters look = lookOf(enemy);
  // One large picture serves under two names, and the small bust is drawn apart from the same
  // look.
  set.addPicture({{portraitName("chr", 10, picture), portraitName("chr", 50, picture)},
                  kLargeSide,
                  "full",
                  look});
  set.addPicture({{portraitName("chr", 20, picture)}, kIconSide, "bust", look});
}

void addParty(CardSet& set, Node party) {
  const std::vector<std::string> members = words(word(party, "of"));
  // The row has room for four enemies. The padding below fills up a shorter party but cannot
  // shorten a longer one.
  if (members.size() > kPartyPlaces) fail("a party has at most {} enemies", kPartyPlaces);
  // A part names the place of its enemy, from 1; 0 is an enemy of its own.
  const std::vector<std::string> parents = words(word(party, "parts", ""));
  // Parts are given for all enemies or for none. For three enemies, "0 1 1" makes the second and
  // third parts of the first.
  if (!parents.empty() && parents.size() != members.size())
    fail("a party's parts name a place for each of its enemies");
  std::string row = cells(whole(party, "id"), word(party, "placement", ""));
  for (size_t place = 0; place < members.size(); ++place)
    row = cells(row, whole(set.find("enemy", members[place]), "id"), 100,
                parents.empty() ? "0" : parents[place]);
  // An empty place takes three zeros, as many cells as an enemy does, so that the music, map and
  // hint stay in their columns.
  for (size_t place = members.size(); place < kPartyPlaces; ++place) row = cells(row, 0, 0, 0);
  set.addRow("enemy/enemy_party",
             cells(row, word(party, "music", ""), word(party, "map", ""), whole(party, "hint", 0)));
}

}  // namespace

// Parties name their enemies and enemies their tribe; find() turns these names into the ids that
// the rows hold.
void addEnemies(CardSet& set) {
  set.each("tribe", [&](Node tribe) {
    set.addRow("enemy/enemy_tribal", cells(whole(tribe, "id"), word(tribe, "name")));
  });
  set.each("enemy", [&](Node enemy) { addEnemy(set, enemy); });
  set.each("party", [&](Node party) { addParty(set, party); });
}

}  // namespace packer::cardset
