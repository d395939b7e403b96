/*
 * Keeps the settings in a map in memory that is filled from disk at first use and written back as
 * two identical files. Getters look a value up by key and kind, and setters pass through `put`,
 * which raises a flag only on a real change. Two frame systems test that flag and save. `reload`
 * empties the memory, so the next access reads the files of the current data folder.
 */
#include "engine/io/stored_settings.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/paths.h"

// The file is a line of its CRC-32, then a line for each value: its kind, the key, "=" and the
// value, the last two percent-encoded. A second copy stands in when the first is damaged.
namespace engine {
namespace {

constexpr std::array kFileNames{"settings.dat", "settings.bak"};

enum class Kind : char { Int = 'i', Float = 'f', Text = 's' };

struct Value {
  Kind kind;
  std::string text;
  bool operator==(const Value&) const = default;
};
using Values = std::map<std::string, Value, std::less<>>;

// Absent until first use; an empty map, in contrast, means loaded with nothing stored.
std::optional<Values> g_values;
bool g_hasChanged = false;

std::string checkLine(std::string_view body) { return fmt::format("{:08x}\n", crc32Of(body)); }

std::string serialize(const Values& values) {
  std::string body;
  for (const auto& [key, value] : values) {
    body += fmt::format("{}{}={}\n", char(value.kind), escapeUrl(key), escapeUrl(value.text));
  }
  return checkLine(body) + body;
}

Values readValues(const std::string& path) {
  const std::string file = readFile(path);
  // Without a newline `find` gives `npos`, and adding 1 wraps to 0, so the whole file becomes the
  // body. The check line ends in a newline, so such a file, like an empty one, fails the test
  // below.
  std::string_view body = std::string_view(file).substr(file.find('\n') + 1);
  if (!file.starts_with(checkLine(body))) fail("{} is damaged", path);

  Values values;
  while (!body.empty()) {
    const std::string_view line = body.substr(0, body.find('\n'));
    // The search skips the kind at index 0. In "ivolume=7" the "=" is at 7, so the key is the 6
    // characters from index 1.
    const size_t equals = line.find('=', 1);
    if (equals == line.npos) fail("{} is damaged", path);
    values[unescapeUrl(line.substr(1, equals - 1))] = {Kind(line[0]),
                                                       unescapeUrl(line.substr(equals + 1))};
    // The last line may lack its newline; the minimum keeps the cut within the body.
    body.remove_prefix(std::min(line.size() + 1, body.size()));
  }
  return values;
}

Values readFirstSoundCopy() {
  for (const char* name : kFileNames) {
    const std::string path = joinPath(Paths::data(), name);
    try {
      if (fileExists(path)) return readValues(path);
    } catch (const Error& error) {
      logError("{}", error.what());
      // Makes the next save replace the damaged copy, even if no value is changed.
      g_hasChanged = true;
    }
  }
  return {};
}

Values& values() {
  if (!g_values) g_values = readFirstSoundCopy();
  return *g_values;
}

// The pointer leads into the map and holds only until that entry is changed or removed, or the
// values are reloaded.
const std::string* find(std::string_view key, Kind kind) {
  const auto found = values().find(key);
  return found != values().end() && found->second.kind == kind ? &found->second.text : nullptr;
}

template <class Number>
Number findNumber(std::string_view key, Kind kind, Number number) {
  if (const std::string* text = find(key, kind)) {
    // On text that is no number or is out of range, `from_chars` leaves `number` alone, so the
    // fallback is returned.
    std::from_chars(text->data(), text->data() + text->size(), number);
  }
  return number;
}

void put(std::string_view key, Value value) {
  Value& stored = values()[std::string(key)];
  // Must come before the move. A new key starts with a zero kind, which equals none of the three,
  // so even an empty text counts as a change.
  g_hasChanged |= stored != value;
  stored = std::move(value);
}

void saveChanges() {
  if (g_hasChanged) StoredSettings::save();
}

const FrameSystem kSaveEachFrame(Phase::Layout, &saveChanges);
const FrameSystem kSaveAtEnd(Phase::Reset, &saveChanges);

}  // namespace

int32_t StoredSettings::getInt(std::string_view key, int32_t fallback) {
  return findNumber(key, Kind::Int, fallback);
}

float StoredSettings::getFloat(std::string_view key, float fallback) {
  return findNumber(key, Kind::Float, fallback);
}

std::string StoredSettings::getString(std::string_view key, std::string_view fallback) {
  const std::string* text = find(key, Kind::Text);
  return text ? *text : std::string(fallback);
}

void StoredSettings::setInt(std::string_view key, int32_t value) {
  put(key, {Kind::Int, fmt::to_string(value)});
}

void StoredSettings::setFloat(std::string_view key, float value) {
  put(key, {Kind::Float, fmt::to_string(value)});
}

void StoredSettings::setString(std::string_view key, std::string_view value) {
  put(key, {Kind::Text, std::string(value)});
}

bool StoredSettings::has(std::string_view key) { return values().contains(key); }

void StoredSettings::remove(std::string_view key) {
  if (values().erase(std::string(key)) > 0) g_hasChanged = true;
}

void StoredSettings::removeAll() {
  // Puts in an empty map rather than resetting, which would bring the old values back from disk.
  g_values.emplace();
  g_hasChanged = true;
}

bool StoredSettings::save() {
  try {
    const std::string file = serialize(values());
    // Cleared after `values()`, which may raise the flag while loading, and before writing, so a
    // failed write is not repeated each frame.
    g_hasChanged = false;
    for (const char* name : kFileNames) {
      const std::string path = joinPath(Paths::data(), name);
      // Copies that already match are left alone. They are written in turn, so a write cut short
      // harms one at most.
      if (!fileExists(path) || readFile(path) != file) writeFile(path, file, Access::OwnerOnly);
    }
    return true;
  } catch (const FileError& error) {
    logError("{}", error.what());
    return false;
  }
}

void StoredSettings::reload() {
  g_values.reset();
  g_hasChanged = false;
}

}  // namespace engine
