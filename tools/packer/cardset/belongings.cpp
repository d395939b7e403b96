// What a player owns besides cards: spheres, buddies, items and stamps.

#include "packer/cardset/card_set.h"

namespace packer::cardset {
namespace {

constexpr int kLargeSide = 512;
constexpr int kIconSide = 256;
constexpr int kItemSide = 192;
constexpr int kBurstSlots = 3;
// Smaller ids are the client's own.
constexpr int kFirstItemId = 11;
// From this stage on a buddy has its grander picture.
constexpr int kGrownStage = 2;

// One of the evolution stages of a sphere or buddy, which are numbered on from its id.
struct Stage {
  // With id 100, three stages and a rarity power of 200, the stages get the ids 100, 101 and 102,
  // next 101, 102 and 0, levels 20, 30 and 40, and power 200, 230 and 260. The ids after the
  // owner's own are thus taken too, and the next thing's id must leave room for them. An owner
  // without stages has a single level.
  Stage(const CardSet& set, Node owner, int index)
      : index(index),
        id(whole(owner, "id") + index),
        next(index + 1 < whole(owner, "stages", 1) ? id + 1 : 0),
        name(word(owner, "name") + std::string(index, '+')),
        levels(has(owner, "stages") ? 20 + 10 * index : 1),
        power(whole(set.find("rarity", word(owner, "rarity")), "power") * (100 + 15 * index) / 100),
        growth(whole(set.find("growth", word(owner, "growth")), "id")),
        sell(whole(set.find("rarity", word(owner, "rarity")), "sell") * (index + 1)) {}

  // Members are initialised in the order declared here, and next is computed from id, so id must
  // stay before it.
  int index, id, next;
  std::string name;
  int levels, power, growth, sell;
};

int addPassive(CardSet& set, const SkillBook& book, Node owner, const Stage& stage,
               const char* type) {
  // Zero in the row stands for no passive. The skill's name comes from the move, not from the
  // owner, and its slot stays 0, while the burst skills that share a buddy's book take slots 1 to
  // 3.
  if (!has(owner, "passive")) return 0;
  const std::string move = word(owner, "passive");
  return addSkill(set, book,
                  {.owner = stage.id,
                   .move = move,
                   .name = word(set.find("move", move), "name"),
                   .attr = word(owner, "attr"),
                   .power = stage.power,
                   .type = type});
}

void addSphereStage(CardSet& set, Node sphere, const Stage& stage) {
  const std::string jobs = word(sphere, "jobs", "");
  const auto suits = [&](const char* job) {
    // A sphere without jobs suits everyone. Otherwise the job's name just has to occur in the
    // text; the names there cannot be parted by commas, which word refuses.
    return int(jobs.empty() || jobs.find(job) != std::string::npos);
  };
  const int skill = addSkill(set, kCardSkills,
                             {.owner = stage.id,
                              .slot = 1,
                              .move = word(sphere, "move"),
                              .name = word(sphere, "skill"),
                              .attr = word(sphere, "attr"),
                              .power = stage.power * 2});
  const int passive = addPassive(set, kSupportSkills, sphere, stage, "PASSIVE");
  const int turn = whole(sphere, "afterTurn", 0);
  // Cells are told apart by position alone, so their order is the table's column order. The inner
  // cells call adds four of them, a 1 or 0 for each job.
  set.addRow("sphr/sphr",
             cells(stage.id, whole(sphere, "id"), stage.name, prose(sphere), word(sphere, "type"),
                   word(sphere, "rarity"), stage.index, stage.levels, stage.growth,
                   cells(suits("MERCENARY"), suits("GOLDWARDEN"), suits("THIEF"), suits("SINGER")),
                   skill, passive, 0, whole(sphere, "picture"), whole(sphere, "uses", 1),
                   turn > 0 ? "TURN_AFTER" : "NONE", turn, word(sphere, "use", ""), stage.sell,
                   stage.next));
}

void addSphere(CardSet& set, Node sphere) {
  for (int index = 0; index < whole(sphere, "stages", 1); ++index)
    addSphereStage(set, sphere, {set, sphere, index});
  // Drawn once, outside the loop, since every stage's row names the same picture.
  set.addPicture({{fmt::format("sphere/sphere_{:05}", whole(sphere, "picture"))},
                  kIconSide,
                  "full",
                  lookOf(sphere)});
}

// A slot stays empty until the stage that brings its skill.
std::string burstSlots(CardSet& set, Node buddy, const Stage& stage) {
  std::string row;
  Node burst = buddy.child("burst");
  for (int slot = 1; slot <= kBurstSlots; ++slot, burst = burst.next_sibling("burst")) {
    // Passing over a burst still moves on both the slot and the element, so a burst keeps its slot
    // at every stage: a second one with stage 2 leaves slot 2 at zeros for stages 0 and 1. Once
    // the elements run out, burst is a null node, whose next sibling is null again, and the
    // remaining slots are filled with zeros. A fourth burst is ignored.
    if (!burst || whole(burst, "stage", 0) > stage.index) {
      row += cells(0, 0, 0, 0, 0, 0) + ',';
      continue;
    }
    const int skill = addSkill(set, kBurstSkills,
                               {.owner = stage.id,
                                .slot = slot,
                                .move = word(burst, "move"),
                                .name = word(burst, "skill"),
                                .attr = word(burst, "attr"),
                                .power = stage.power * (slot + 1),
                                .type = "BURST_NORMAL"});
    const int icon = whole(set.find("move", word(burst, "move")), "icon");
    row += cells(skill, 0, whole(burst, "level", 1), icon, whole(burst, "gauge"),
                 whole(burst, "charge")) +
           ',';
  }
  // Each slot added a comma behind its six cells. The last one goes, because the caller's cells
  // call puts in its own.
  row.pop_back();
  return row;
}

void addBuddyPictures(CardSet& set, Node buddy, const Stage& stage) {
  Parameters look = lookOf(buddy);
  // These three are assigned rather than emplaced, so they replace values of the same name from
  // the set's <look>.
  look["grown"] = stage.index < kGrownStage ? "0" : "1";
  look["glory"] = std::to_string(stage.index + 1);
  look["seed"] = std::to_string(stage.id);
  set.addPicture({{portraitName("buddy", 10, stage.id), portraitName("buddy", 30, stage.id)},
                  kLargeSide,
                  "full",
                  look});
  set.addPicture({{portraitName("buddy", 20, stage.id), fmt::format("buddy/buddy_{}", stage.id)},
                  kIconSide,
                  "bust",
                  look});
}

void addBuddyStage(CardSet& set, Node buddy, const Stage& stage) {
  const int family_id = whole(buddy, "id");
  // Stages 0 and 1 share one picture and later stages another. For family 10000010 these are
  // 10000010 and 10000012, so the test below holds at index 0 and 2 and each picture is added
  // once, by the stage whose id it bears.
  const int picture = family_id + (stage.index < kGrownStage ? 0 : kGrownStage);
  if (picture == stage.id) addBuddyPictures(set, buddy, stage);

  // The item is named by the last stage's row alone; earlier stages hold 0.
  const bool goes_over_limit = stage.next == 0 && has(buddy, "overLimit");
  const int item = goes_over_limit ? whole(set.find("item", word(buddy, "overLimit")), "id") : 0;
  const int passive = addPassive(set, kBurstSkills, buddy, stage, "BURST_PASSIVE");
  set.addRow("buddy/buddy",
             cells(stage.id, family_id, stage.name, word(buddy, "rarity"), stage.index,
                   stage.levels, passive, burstSlots(set, buddy, stage), picture, stage.growth,
                   stage.sell, stage.next, item, int(goes_over_limit), prose(buddy),
                   word(buddy, "author", ""), word(buddy, "voicer", ""), blanks(4)));
}

void addItem(CardSet& set, Node item) {
  const int id = whole(item, "id");
  if (id < kFirstItemId) fail("item ids start at {}", kFirstItemId);
  set.addRow("item/item", cells(id, word(item, "name"), id, word(item, "type", "NULL"),
                                word(item, "role", "NULL"), whole(item, "value", 0),
                                whole(item, "most", 9999), whole(item, "expires", 0), prose(item)));
  if (has(item, "price")) set.addRow("card/card_loveup_price", cells(id, whole(item, "price")));
  set.addPicture({{fmt::format("item10/item10_{:05}", id), fmt::format("item20/item20_{:05}", id)},
                  kItemSide,
                  "full",
                  lookOf(item)});
}

// One without a <look> is shown as its name.
void addStamp(CardSet& set, Node stamp) {
  const int id = whole(stamp, "id");
  // Just the stamp's own <look> counts here, although lookOf would also take one from an element
  // around it.
  const int picture = stamp.child("look") ? id : 0;
  const int category = whole(set.find("stampCategory", word(stamp, "category")), "id");
  set.addRow("stamp/stamp", cells(id, category, word(stamp, "name"), picture, prose(stamp),
                                  whole(stamp, "sound", 0), 0, word(stamp, "voice", "")));
  // The row is already added at this point, so a stamp without a picture is still in the table.
  if (picture == 0) return;
  const std::string digits = fmt::format("{:05}", picture);
  Parameters look = lookOf(stamp);
  // emplace leaves a caption given in the <look> as it is.
  look.emplace("caption", word(stamp, "name"));
  // Id 1234 becomes the digits "01234" and the file "chat/stamp/10/012/chat_stamp_10_01234".
  set.addPicture({{fmt::format("chat/stamp/10/{}/chat_stamp_10_{}", digits.substr(0, 3), digits)},
                  kIconSide,
                  "bust",
                  look});
}

}  // namespace

void addSpheresAndBuddies(CardSet& set) {
  set.each("sphere", [&](Node sphere) { addSphere(set, sphere); });
  set.each("buddy", [&](Node buddy) {
    // Unlike a sphere, a buddy has to state its stages, as there is no fallback here.
    for (int index = 0; index < whole(buddy, "stages"); ++index)
      addBuddyStage(set, buddy, {set, buddy, index});
  });
}

void addItemsAndStamps(CardSet& set) {
  set.each("item", [&](Node item) { addItem(set, item); });
  // Rows come in the order of the source, so the order of these elements is the display order.
  set.each("stampCategory",
           [&](Node category) { set.addRow("stamp/display_order", word(category, "id")); });
  set.each("stamp", [&](Node stamp) { addStamp(set, stamp); });
}

}  // namespace packer::cardset
