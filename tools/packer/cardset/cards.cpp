// Card families with their forms and evolutions, materials, tokens, groups and summons.

#include "packer/cardset/card_set.h"

namespace packer::cardset {
namespace {

constexpr int kLargeSide = 512;
constexpr int kIconSide = 256;
constexpr int kSupportLevels = 4;
// Each card row has this many group columns. profile() pads shorter lists with empty cells, so
// changing the number moves every column after them.
constexpr size_t kGroupSlots = 8;
constexpr int kVoiceSlots = 14;
constexpr int kFameMax = 100;
// In percent: what a card starts with of its final values, and what full affection adds.
constexpr int kStartingShare = 40;
constexpr int kLoveShare = 10;
// In percent: the bonus skill of the commander type, and each further support level.
constexpr int kBonusPower = 130;
constexpr int kSupportStep = 50;
// The order here is the order of the comment columns in a card row, and each entry is also the
// name of the attribute that comments() reads from the manner.
constexpr std::array kOccasions{
    "downloading", "gacha", "evolution", "levelUp", "skillUp", "levelMax", "setOut", "support",
    "treasure",    "enemy", "loveUp",    "loveMax", "attack",  "aid",      "retry",  "summon"};

// Writes the rows and pictures of one card: a <form> of a family, or a <material>.
class CardWriter {
 public:
  // For a form the two ids differ from the second form on; a material passes its own id for both.
  // The rarity is looked up once here because cost-independent values all over the row come from
  // it.
  CardWriter(CardSet& set, Node card, int id, int family_id)
      : m_set(set),
        m_card(card),
        m_rarity(set.find("rarity", word(card, "rarity"))),
        m_id(id),
        m_family_id(family_id) {}

  // The columns have no names, only positions, so the order of the pieces is the table's layout.
  // Building the row also runs skills(), which adds the skill rows, so those are in their tables
  // before the card row that refers to them.
  void write() {
    const std::string names = cells(m_id, m_family_id, m_family_id, m_family_id,
                                    word(m_card, "title"), word(m_card, "name"));
    const std::string grade = cells(whole(m_card, "stack", 0), word(m_card, "rarity"),
                                    word(m_card, "plus", "NONE"), cost());
    // A material has neither affection nor fame to gain, so both limits are 0 for it.
    const std::string limits =
        cells(word(m_card, "by", "") == "LIMIT" ? 1 : 0, levels(),
              isMaterial() ? 0 : whole(m_rarity, "love"), isMaterial() ? 0 : kFameMax);
    const std::string picture = cells(m_id, 0, m_id, 0, "S");
    // A card's own selling price wins over the one its rarity sets.
    const std::string trade = cells(growth(), whole(m_card, "sell", whole(m_rarity, "sell")),
                                    word(m_card, "use", "NONE"));
    const std::string credits =
        cells(prose(m_card), word(m_card, "author", ""), word(m_card, "voicer", ""));
    // Both tables get the same columns; only the table's name and the skill book depend on the
    // card. The parameters go in twice, as two equal blocks.
    m_set.addRow(isForAlchemist() ? "card/card_alchemist" : "card/card",
                 cells(names, grade, parameters(), parameters(), limits, skills(), picture, trade,
                       credits, profile(), comments(), voices(), whole(m_card, "featured", 0)));
    addPictures();
  }

 private:
  // Having a "use" is the sole mark of a material. Giving one to a form would fix it at one level
  // and take away its voice, affection and fame.
  bool isMaterial() const { return has(m_card, "use"); }
  bool isForAlchemist() const { return word(m_card, "plus", "") == "GREEN"; }
  // A card that gives no cost counts as 1, which leaves the rarity's power unscaled in power().
  int cost() const { return whole(m_card, "cost", 1); }
  int levels() const { return isMaterial() ? 1 : whole(m_rarity, "levels"); }
  std::string growth() const { return word(m_set.find("growth", word(m_rarity, "growth")), "id"); }
  // A dearer card is stronger.
  int power() const { return whole(m_rarity, "power") * (100 + 12 * (cost() - 1)) / 100; }

  // The start, limit and affection bonus of each of the four parameters.
  std::string parameters() const {
    // The build comes from the card's move, not from the card. With a rarity power of 100 and a
    // cost of 3, power() is 100 * 124 / 100 = 124; a build with 1000 hp then has a limit of 1240,
    // a start of 496 and an affection bonus of 124. Each division drops the fraction.
    const Node build = m_set.find("build", word(m_set.find("move", word(m_card, "move")), "build"));
    const auto range = [&](const char* parameter) {
      const int limit = whole(build, parameter) * power() / 100;
      // A material has one level, so it starts at its limit.
      return isMaterial() ? cells(limit, limit, 0)
                          : cells(limit * kStartingShare / 100, limit, limit * kLoveShare / 100);
    };
    return cells(range("hp"), range("atk"), range("int"), range("mnd"));
  }

  // Adds the card's skills to the set and returns the columns that point to them. addSkill makes
  // an id from owner * 10 + slot, so card 1001 has 10011 for the normal skill, 10012 for the bonus
  // and 10013 to 10016 for support. Slots must stay below 10, or they would run into the ids of
  // the next card.
  std::string skills() {
    const SkillBook& book = isForAlchemist() ? kAlchemistSkills : kCardSkills;
    // The power grows by half the rarity's power with each point of cost: with a rarity power of
    // 100, cost 1 gives 100 and cost 3 gives 200.
    Skill skill{.owner = m_id,
                .slot = 1,
                .move = word(m_card, "move"),
                .name = word(m_card, "skill"),
                .attr = word(m_card, "attr"),
                .power = whole(m_rarity, "power") * (cost() + 1) / 2,
                .cost = cost(),
                .rank = whole(m_rarity, "rank")};
    const int normal = addSkill(m_set, book, skill);
    // Stays 0 in the row when the card names no job.
    int bonus = 0;
    if (has(m_card, "job")) {
      // The bonus skill is the normal one with another slot, a job and more power, so the normal
      // skill has to be added before these changes. A power of 200 becomes 260.
      skill.slot = 2;
      skill.job = word(m_card, "job");
      skill.power = skill.power * kBonusPower / 100;
      bonus = addSkill(m_set, book, skill);
    }
    const int summons =
        has(m_card, "summons") ? whole(m_set.find("summons", word(m_card, "summons")), "id") : 0;
    return cells(normal, bonus, supportSkills(), 0, 0, levels(), 0, summons);
  }

  std::string supportSkills() {
    // The blanks keep the later columns in place for a card without support.
    if (!has(m_card, "support")) return blanks(kSupportLevels);
    const std::string move = word(m_card, "support");
    // Support needs no name of its own and takes that of its move. For a rarity power of 100 the
    // four levels have 50, 100, 150 and 200; the card's cost plays no part.
    const auto atLevel = [&](int level) {
      return addSkill(m_set, kSupportSkills,
                      {.owner = m_id,
                       .slot = 3 + level,
                       .move = move,
                       .name = word(m_set.find("move", move), "name"),
                       .attr = word(m_card, "attr"),
                       .power = whole(m_rarity, "power") * (level + 1) * kSupportStep / 100,
                       .type = "PASSIVE"});
    };
    // A braced list is evaluated from left to right, so the rows are added in order of level. As
    // arguments of cells() the calls could run in any order. The number of entries must match
    // kSupportLevels.
    const std::array ids{atLevel(0), atLevel(1), atLevel(2), atLevel(3)};
    return cells(ids[0], ids[1], ids[2], ids[3]);
  }

  std::string profile() const {
    std::vector<std::string> groups = words(word(m_card, "groups", ""));
    // This has to come before the resize below, which would cut off surplus groups without a word.
    if (groups.size() > kGroupSlots) fail("a card has at most {} groups", kGroupSlots);
    for (const std::string& group : groups) m_set.find("group", group);
    // Fills the unused places with empty strings, so that the loop below writes the same number of
    // cells for each card.
    groups.resize(kGroupSlots);

    const std::string sex = word(m_card, "sex", "UNKNOWN");
    // A card that tells its sex but no hand is right-handed; one that tells neither has both
    // unknown, and both lines stay empty.
    const std::string hand = word(m_card, "hand", sex == "UNKNOWN" ? "UNKNOWN" : "RIGHT");
    const int height = whole(m_card, "cm", 0);
    const int weight = whole(m_card, "kg", 0);
    std::string row = cells(sex, 0, 0, 0, height, weight, hand);
    for (const std::string& group : groups) row = cells(row, group);
    // What a card does not tell stays empty, and its profile leaves the line out.
    const auto shown = [&](const std::string& term) {
      return term == "UNKNOWN" ? std::string() : prose(m_set.find("term", term));
    };
    // A height of 170 gives "170 cm", while 0, the default for a card that gives none, gives an
    // empty cell.
    const auto measure = [&](int value, const char* unit) {
      return value > 0 ? fmt::format("{} {}", value, unit) : std::string();
    };
    // The profile is written twice: first as codes and numbers, then here as words to show.
    return cells(row, shown(sex), std::string(), measure(height, "cm"), measure(weight, "kg"),
                 shown(hand));
  }

  std::string comments() const {
    const Node manner = m_set.find("manner", word(m_card, "manner"));
    std::string row;
    for (const char* occasion : kOccasions) row += word(manner, occasion) + ',';
    // The loop leaves a comma after the last comment, and the caller's cells() would add another,
    // making an extra column.
    row.pop_back();
    return row;
  }

  // A card speaks in the voice of its manner: its greeting, then its level-up line.
  std::string voices() const {
    if (isMaterial()) return blanks(kVoiceSlots);
    // 0 stands for a manner without a voice. A voice of 40 gives 40 for the greeting, 41 for the
    // level-up line and twelve blanks.
    const int base = whole(m_set.find("manner", word(m_card, "manner")), "voice", 0);
    if (base == 0) return blanks(kVoiceSlots);
    return cells(base, base + 1, blanks(kVoiceSlots - 2));
  }

  // Both pictures share one look, with the card's id as the seed, so that the bust and the full
  // figure are drawn from the same parameters.
  void addPictures() {
    Parameters look = lookOf(m_card);
    look.emplace("glory", word(m_rarity, "glory"));
    look.emplace("seed", std::to_string(m_id));
    Illustration large{{portraitName("chr", 10, m_id)}, kLargeSide, "full", look};
    // The download screen fetches these on their own, before any bundle.
    if (whole(m_card, "featured", 0))
      large.names.push_back(fmt::format("/served/chr51/chr51_{}", m_id));
    m_set.addPicture(std::move(large));
    m_set.addPicture({{portraitName("chr", 20, m_id)}, kIconSide, "bust", look});
  }

  // Only a reference, so the set must outlive the writer, which lives for a single write().
  CardSet& m_set;
  Node m_card;
  Node m_rarity;
  int m_id;
  int m_family_id;
};

// A form grows out of the one before it, unless it names another. The client walks a chain by
// falling ids, so that one must come earlier. Gives its number.
int addEvolution(CardSet& set, Node form, int number, int family_id) {
  // Forms count from 1. The caller does not come here for a first form without a "from", so the
  // default is at least 1.
  const int from = whole(form, "from", number - 1);
  // Also catches a form that names itself. Together with the next check it means that a first form
  // with any "from" fails.
  if (from >= number) fail("form {} evolves from form {}: an evolution cycle", number, from);
  if (from < 1) fail("there is no form {}", from);

  const std::string type = word(form, "by", "NORMAL");
  const Node recipe = set.find("recipe", type);
  // A recipe price of 500 and a rarity of rank 3 cost 1500.
  const int price =
      whole(recipe, "price") * whole(set.find("rarity", word(form, "rarity")), "rank");
  // Form numbers start at 1 and ids at the family's id, hence the - 1. In family 1000, form 3 out
  // of form 2 is 1001 to 1002.
  std::string row = cells(family_id + from - 1, type, whole(recipe, "keepsLevel", 0), price,
                          family_id + number - 1);
  for (const Node need : recipe.children("needs")) {
    // One recipe can list materials for several attributes, and a form takes those whose attribute
    // its own begins with. A skipped need leaves no gap: the next one takes its columns.
    if (has(need, "attr") && !word(form, "attr").starts_with(word(need, "attr"))) continue;
    row = cells(row, word(set.find("material", word(need, "card")), "id"), 0,
                whole(need, "count", 1));
  }
  set.addRow("card/card_evolution", row);
  // The caller strikes this number from the last forms, since something now grows out of it.
  return from;
}

// The forms are numbered on from the family's id.
void addFamily(CardSet& set, Node family, std::set<int>& ids) {
  const int family_id = whole(family, "id");
  int number = 0;
  // The numbers of the forms that nothing has grown out of so far. With forms 1 and 2, and 3 and 4
  // both from 2, it goes from {2} to {3} and ends as {3, 4}; erasing 2 a second time does nothing.
  std::set<int> last_forms;
  for (const Node form : family.children("form")) {
    const int id = family_id + number++;
    if (!ids.insert(id).second) fail("the card id {} is taken", id);
    CardWriter(set, form, id, family_id).write();
    // The first form has no origin and so no row. A family with one form leaves last_forms empty
    // and adds no evolution rows at all.
    if (number == 1 && !has(form, "from")) continue;
    last_forms.erase(addEvolution(set, form, number, family_id));
    last_forms.insert(number);
  }
  // The client takes a card for a final form unless its target has a row too, if only an empty one.
  for (const int last : last_forms)
    set.addRow("card/card_evolution", cells(family_id + last - 1, ""));
}

void addMaterial(CardSet& set, Node material, std::set<int>& ids) {
  const int id = whole(material, "id");
  if (!ids.insert(id).second) fail("the card id {} is taken", id);
  CardWriter(set, material, id, id).write();
  // No fame means no row. Otherwise the same amount fills all five columns.
  if (const int fame = whole(material, "fame", 0)) {
    set.addRow("card/card_fusion_extend", cells(id, fame, fame, fame, fame, fame));
  }
}

void addToken(CardSet& set, Node token) {
  const int id = whole(token, "id");
  set.addRow("card/card_token",
             cells(id, word(token, "title"), word(token, "name"), word(token, "rarity"), id, 0, 0));
  // Both names share one small bust, where a card gets a large full picture and a small one.
  set.addPicture({{portraitName("chr", 10, id), portraitName("chr", 20, id)},
                  kIconSide,
                  "bust",
                  lookOf(token)});
}

// The parameters go in as pairs of start and limit, without an affection bonus: 500 hp gives 200
// and 500. The skill is added before the summons row because that row ends with its id.
void addSummons(CardSet& set, Node summons) {
  const int id = whole(summons, "id");
  std::string row = cells(id, word(summons, "name"));
  for (const char* parameter : {"hp", "atk", "int", "mnd", "def", "mdef"}) {
    row = cells(row, whole(summons, parameter) * kStartingShare / 100, whole(summons, parameter));
  }
  const int skill = addSkill(set, kCardSkills,
                             {.owner = id,
                              .move = word(summons, "move"),
                              .name = word(summons, "skill"),
                              .attr = word(summons, "attr"),
                              .power = whole(summons, "power")});
  set.addRow("summons/summons", cells(row, word(summons, "ability", "NONE"), skill));
}

}  // namespace

// Fills the card tables from the set's nodes. Each kind is handled in one pass, and names that
// point to other kinds are resolved through find() on the way, so rows hold numbers where the
// source has names. Within a kind, rows follow the order in which each() gives the nodes.
void addCards(CardSet& set) {
  set.each("category", [&](Node category) {
    set.addRow("card/card_base_category",
               cells(whole(category, "id"), word(category, "name"), word(category, "view")));
  });
  set.each("group", [&](Node group) {
    const Node category = set.find("category", word(group, "category"));
    set.addRow("card/card_base_group",
               cells(whole(group, "id"), word(group, "name"), whole(category, "id"),
                     word(group, "filter", "GROUP")));
  });
  set.each("rarity", [&](Node rarity) {
    // A rarity that yields nothing gets no extraction row.
    if (!has(rarity, "yields")) return;
    const Node item = set.find("item", word(rarity, "yields"));
    set.addRow("card/card_extract",
               cells(word(rarity, "id"), whole(item, "id"), whole(rarity, "count")));
  });

  // Families and materials share this set because both become cards, so a material may not take
  // the id of a form either.
  std::set<int> ids;
  set.each("family", [&](Node family) { addFamily(set, family, ids); });
  set.each("material", [&](Node material) { addMaterial(set, material, ids); });
  set.each("token", [&](Node token) { addToken(set, token); });
  set.each("summons", [&](Node summons) { addSummons(set, summons); });
}

}  // namespace packer::cardset
