/*
 * Turns one card set source into table rows and pictures. The converter loads the document into a
 * CardSet, lets the add functions collect rows and illustrations in it, and calls write last, so a
 * mistake found while collecting stops the job before anything is written. The attribute readers
 * search outward through the enclosing elements and refuse commas, because cells are joined
 * without quoting. Errors pick up the element or picture they belong to on their way out.
 */
#include "packer/cardset/card_set.h"

#include <fmt/ranges.h>

#include <charconv>

#include "packer/picture.h"

namespace packer::cardset {
namespace {

constexpr std::string_view kTableRoot = "bundles/Container/";
constexpr std::string_view kPictureRoot = "bundles/05_Image_Assets/";

// The search ends at the first element that has the attribute, even with an empty value, so an
// inner element can blank out what an outer one sets. If none has it, the node ends up null and so
// does the attribute.
pugi::xml_attribute inherited(Node node, const char* attribute) {
  while (node && !node.attribute(attribute)) node = node.parent();
  return node.attribute(attribute);
}

std::string asCell(std::string text) {
  if (text.find(',') != std::string::npos) fail("\"{}\" holds a comma", text);
  return text;
}

// emplace keeps a value that is already there. lookOf relies on this: it goes from the inside
// outwards, and the innermost value has to hold.
void assignAll(Node node, Parameters& parameters) {
  for (const auto attribute : node.attributes())
    parameters.emplace(attribute.name(), attribute.value());
}

// Drops the low bits that nobody sees, which saves a third of the file. They are noisiest where it
// is faint.
Picture coarsened(Picture picture) {
  const auto roundTo = [](int value, int step) {
    // Rounds to the nearest multiple. The cap is needed at the top: with step 4, 255 becomes 256,
    // which would wrap to 0 as a byte. Opaque pixels therefore stay opaque.
    return uint8_t(std::min(255, (value + step / 2) / step * step));
  };
  for (Picture::Pixel& pixel : picture.pixels) {
    const int step = pixel[3] < 96 ? 16 : pixel[3] < 255 ? 8 : 4;
    pixel = {roundTo(pixel[0], step), roundTo(pixel[1], step), roundTo(pixel[2], step),
             roundTo(pixel[3], 4)};
  }
  return picture;
}

// The experience that each level needs for the next.
void addGrowth(CardSet& set, Node growth) {
  std::string row = word(growth, "id");
  for (int level = 0; level < whole(growth, "levels") - 1; ++level) {
    // With first 100 and rise 20 the values are 100, 122, 148 and so on. There is one fewer than
    // there are levels, since the last level leads nowhere. The division comes last, so a fraction
    // is lost just once.
    row = cells(row, whole(growth, "first") + whole(growth, "rise") * level * (level + 10) / 10);
  }
  for (const std::string& table : words(word(growth, "tables"))) set.addRow(table, row);
}

void addLoosePicture(CardSet& set, Node picture) {
  Parameters look;
  // The element's own attributes are the look here, without the defaults or the demand for art
  // that lookOf adds.
  assignAll(picture, look);
  set.addPicture(
      {words(word(picture, "name")), whole(picture, "side"), word(picture, "view", "full"), look});
}

const Converter kSet(".set.xml", [](Job& job) {
  CardSet set(job);
  set.each("growth", [&](Node growth) { addGrowth(set, growth); });
  set.each("picture", [&](Node picture) { addLoosePicture(set, picture); });
  addCards(set);
  addSpheresAndBuddies(set);
  addItemsAndStamps(set);
  addEnemies(set);
  set.write();
});

}  // namespace

// Empty cells are the commas between them, so four cells give three commas. The count must be at
// least 1.
std::string blanks(int count) { return std::string(count - 1, ','); }

bool has(Node node, const char* attribute) { return inherited(node, attribute); }

std::string word(Node node, const char* attribute, std::optional<std::string> fallback) {
  if (const auto found = inherited(node, attribute)) return asCell(found.value());
  if (!fallback) fail("<{}> needs the attribute {}", node.name(), attribute);
  return *fallback;
}

int whole(Node node, const char* attribute, std::optional<int> fallback) {
  // The fallback is for a missing attribute; a malformed one still fails. The whole text must be
  // digits with at most a leading minus, so "12a", " 5", "+5", an empty value and a number too
  // large for int are refused.
  if (fallback && !has(node, attribute)) return *fallback;
  const std::string digits = word(node, attribute);
  const char* end = digits.data() + digits.size();
  int value = 0;
  const auto parsed = std::from_chars(digits.data(), end, value);
  if (parsed.ec != std::errc() || parsed.ptr != end) {
    fail("<{}>: \"{}\" in {} is not a whole number", node.name(), digits, attribute);
  }
  return value;
}

std::string prose(Node node) {
  // Runs of space, line breaks included, shrink to single spaces, since a line break would end the
  // table row.
  return asCell(fmt::format("{}", fmt::join(words(node.text().get()), " ")));
}

Parameters lookOf(Node node) {
  // Set before any <look> is read, so attr and sex come from the element's attributes or these
  // defaults, and a <look> cannot change them.
  Parameters look{{"attr", word(node, "attr", "NEUTRAL")}, {"sex", word(node, "sex", "UNKNOWN")}};
  for (; node; node = node.parent()) assignAll(node.child("look"), look);
  if (!look.contains("art")) fail("it has no picture: a <look> must name its art");
  return look;
}

std::string portraitName(std::string_view family, int size_code, int pict_id) {
  const std::string digits = std::to_string(pict_id);
  if (digits.size() != 8) fail("the picture id {} must have 8 digits", pict_id);
  // Family "buddy", size code 10 and id 12345678 give "buddy10/12/345/buddy10_12345678".
  return fmt::format("{0}{1}/{2}/{3}/{0}{1}_{4}", family, size_code, digits.substr(0, 2),
                     digits.substr(2, 3), digits);
}

CardSet::CardSet(Job& job) : m_job(job), m_source(loadXml(job, job.name())) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const Node node : m_source.document_element().children()) {
    // The tag is part of the key, so a card and an item may share an id. Two of one tag may not,
    // because find would return just the first.
    if (node.attribute("id") && !seen.emplace(node.name(), text(node, "id")).second) {
      fail("{} {} is declared twice", node.name(), text(node, "id"));
    }
  }
}

void CardSet::each(const char* tag, const std::function<void(Node)>& body) const {
  for (const Node node : m_source.document_element().children(tag)) {
    try {
      body(node);
    } catch (const std::exception& error) {
      fail("{} {}: {}", tag, node.attribute("id").value(), error.what());
    }
  }
}

Node CardSet::find(const char* tag, const std::string& id) const {
  // Ids are compared as text, so "01" does not find "1".
  const Node node = m_source.document_element().find_child_by_attribute(tag, "id", id.c_str());
  if (!node) fail("there is no {} {}", tag, id);
  return node;
}

void CardSet::addRow(const std::string& table, const std::string& row) {
  m_tables[table] += row + '\n';
}

void CardSet::write() const {
  for (const auto& [table, rows] : m_tables)
    m_job.write(fmt::format("{}{}.csv", kTableRoot, table), rows);
  // Pictures are drawn in parallel, so draw must not change the set; it is const and fills in its
  // own copy of the look.
  parallelFor(m_pictures.size(), [&](size_t index) {
    try {
      draw(m_pictures[index]);
    } catch (const std::exception& error) {
      fail("picture {}: {}", m_pictures[index].names.at(0), error.what());
    }
  });
}

void CardSet::draw(const Illustration& picture) const {
  Parameters parameters = picture.look;
  parameters["side"] = std::to_string(picture.side);
  parameters["view"] = picture.view;
  // The easel's path is relative to the folder of the set's source.
  const std::string easel = folderOf(m_job.name()) + text(m_source.document_element(), "easel");
  const std::string png =
      encodePng(coarsened(drawSvg(loadXml(m_job, easel, parameters).document_element())));
  for (const std::string& name : picture.names) {
    m_job.write(
        (name.starts_with('/') ? name.substr(1) : std::string(kPictureRoot) + name) + ".png", png);
  }
}

}  // namespace packer::cardset
