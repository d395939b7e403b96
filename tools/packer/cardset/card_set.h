#pragma once

#include "packer/xml.h"

// Turns the short source of a card set into master tables and pictures; see docs/card_set.md.
namespace packer::cardset {

// The cells of a table row, or of a part of one.
template <class... Values>
std::string cells(const Values&... values) {
  std::string row;
  ((row += fmt::format("{},", values)), ...);
  row.pop_back();
  return row;
}
std::string blanks(int count);

// Attributes. One that an element lacks is taken from the nearest element around it.
bool has(Node node, const char* attribute);
std::string word(Node node, const char* attribute, std::optional<std::string> fallback = {});
int whole(Node node, const char* attribute, std::optional<int> fallback = {});
// The text inside an element, fit for a cell.
std::string prose(Node node);

// The parameters of the <look> children of an element and of those around it; the innermost holds.
Parameters lookOf(Node node);
// The name of a card's, buddy's or enemy's picture, whose digits also name its folders.
std::string portraitName(std::string_view family, int size_code, int pict_id);

struct Illustration {
  // Without a suffix; below the picture root, or the output folder after a "/". All get the same
  // picture.
  std::vector<std::string> names;
  int side = 0;
  // "full", or "bust" for the close crop of list icons.
  std::string view;
  Parameters look;
};

// One source, and the rows and pictures made of it so far.
class CardSet {
 public:
  explicit CardSet(Job& job);

  // Calls `body` for each top-level element with that tag, and names the element in its failure.
  void each(const char* tag, const std::function<void(Node)>& body) const;
  // The top-level element with that tag and id. A dangling id is an error.
  Node find(const char* tag, const std::string& id) const;

  // `table` is below Container/, without a suffix.
  void addRow(const std::string& table, const std::string& row);
  void addPicture(Illustration picture) { m_pictures.push_back(std::move(picture)); }
  void write() const;

 private:
  void draw(const Illustration& picture) const;

  Job& m_job;
  pugi::xml_document m_source;
  std::map<std::string, std::string> m_tables;
  std::vector<Illustration> m_pictures;
};

// Where skills of one kind are kept.
struct SkillBook {
  const char* skills;
  const char* roles;
};
inline constexpr SkillBook kCardSkills{"skill/skill_player", "skill/skill_role_player"};
inline constexpr SkillBook kAlchemistSkills{"skill/skill_player_alchemist",
                                            "skill/skill_role_player_alchemist"};
inline constexpr SkillBook kSupportSkills{"skill/support_skill", "skill/support_skill_role"};
inline constexpr SkillBook kBurstSkills{"skill/burst_skill", "skill/burst_skill_role"};
inline constexpr SkillBook kEnemySkills{"skill/skill_enemy", "skill/skill_role_enemy"};

// A <move> of the set, under a name and at a strength.
struct Skill {
  // A thing's skills are numbered from ten times its own id.
  int owner = 0;
  int slot = 0;
  std::string move;
  std::string name;
  std::string attr;
  int power = 100;  // in percent of the move's values
  int cost = 0;
  int rank = 1;
  std::string type = "NORMAL";
  std::string job = "NULL";
};
// Gives the skill's id.
int addSkill(CardSet& set, const SkillBook& book, const Skill& skill);

void addCards(CardSet& set);
void addSpheresAndBuddies(CardSet& set);
void addItemsAndStamps(CardSet& set);
void addEnemies(CardSet& set);

}  // namespace packer::cardset
