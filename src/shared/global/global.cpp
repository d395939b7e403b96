/*
 * Cuts and parses the text of tables, formats numbers and times for display, and sizes memory use
 * against the device. The quote-aware splitting functions share cutFields, which yields views into
 * the caller's text, and copyFields turns those into strings that can outlive it. The
 * bracket-aware splitString has its own loop, since it must follow several pairs at once. tryParse
 * lies beneath the header's parse functions, which replace a failure with a default.
 */
#include "shared/global/global.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/media/archive_binder.h"
#include "engine/media/audio_output.h"
#include "engine/media/movie_controller.h"
#include "shared/log/dbg.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Tables are long, so the cutting looks at a word of eight bytes at a time. Of the bytes of a word
// that equal those of `repeated`, the first has its high bit set; later ones may, or may not.
static_assert(std::endian::native == std::endian::little, "The first byte is the lowest");
constexpr uint64_t kLowBits = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// The XOR turns matching bytes into zero, and subtracting one from a zero byte borrows and sets
// its high bit. Masking with the inverse drops bytes whose high bit was set already. The borrow
// can also mark a 01 byte just above a match, so callers may rely on the lowest mark alone.
uint64_t equalBytes(uint64_t word, uint64_t repeated) {
  const uint64_t equal = word ^ repeated;
  return (equal - kLowBits) & ~equal & kHighBits;
}

// A common field of a table: up to nine digits, which no 32-bit number can overflow.
template <class T>
std::optional<T> shortNumber(std::string_view s) {
  // Nothing here means only that the quick way does not apply: signs, spaces and longer texts go
  // on to the full parse in tryParse.
  if (s.empty() || s.size() > 9 || !std::ranges::all_of(s, isDigit)) return std::nullopt;
  int64_t value = 0;
  for (const char digit : s) value = value * 10 + (digit - '0');
  if (!std::in_range<T>(value)) return std::nullopt;
  return static_cast<T>(value);
}

std::vector<std::string> copyFields(std::string_view str, char separator, char close,
                                    size_t max_cuts) {
  std::vector<std::string_view> fields;
  Global::cutFields(str, separator, close, fields, max_cuts);
  return {fields.begin(), fields.end()};
}

// Joins the parts that are shown, each followed by its own separator unless it is the last.
class PartJoiner {
 public:
  void add(std::string_view part, std::string_view separator) {
    // Writes the separator left by the previous part and keeps the new one for the next call, so
    // the last separator never reaches the text.
    m_text += std::exchange(m_separator, separator);
    m_text += part;
  }
  std::string text() const { return m_text; }

 private:
  std::string m_text;
  std::string_view m_separator;
};

}  // namespace

template <class T>
std::optional<T> Global::tryParse(std::string_view s) {
  if constexpr (std::is_integral_v<T>) {
    if (const std::optional<T> number = shortNumber<T>(s)) return number;
  }
  // Text that begins and ends with a digit has nothing to trim, so the common case skips the call.
  if (!s.empty() && !(isDigit(s.front()) && isDigit(s.back()))) s = trim(s);
  if (s.empty()) return std::nullopt;
  const std::string_view digits = s.substr(s[0] == '+' || s[0] == '-' ? 1 : 0);
  // Refuses words that from_chars would accept for floating point, such as "inf" and "nan", and a
  // second sign, as in "+-5".
  if (digits.empty() || !(isDigit(digits[0]) || digits[0] == '.')) return std::nullopt;
  // from_chars takes a leading minus but no plus.
  if (s[0] == '+') s = digits;

  T value{};
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12abc" is no number, and neither is "1.5" for an integer
  // type.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The body of the template is in this file, so a type used elsewhere needs its line here to link.
template std::optional<int8_t> Global::tryParse(std::string_view);
template std::optional<uint8_t> Global::tryParse(std::string_view);
template std::optional<int16_t> Global::tryParse(std::string_view);
template std::optional<uint16_t> Global::tryParse(std::string_view);
template std::optional<int32_t> Global::tryParse(std::string_view);
template std::optional<uint32_t> Global::tryParse(std::string_view);
template std::optional<int64_t> Global::tryParse(std::string_view);
template std::optional<uint64_t> Global::tryParse(std::string_view);
template std::optional<float> Global::tryParse(std::string_view);
template std::optional<double> Global::tryParse(std::string_view);

// Adds to `fields` without clearing it. The views point into `str` and hold only as long as its
// text does.
void Global::cutFields(std::string_view str, char separator, char close,
                       std::vector<std::string_view>& fields, size_t max_cuts) {
  const char* start = str.data();
  const char* const end = start + str.size();
  // The multiplication copies the byte into all eight places of the word. The cast to unsigned
  // keeps a character above 127 from being sign-extended over the others.
  const uint64_t separators = kLowBits * static_cast<uint8_t>(separator);
  const uint64_t closes = kLowBits * static_cast<uint8_t>(close);
  bool quoted = false;
  for (const char* at = start; at != end && max_cuts > 0; ++at) {
    // Goes on to the next separator or quote, or to the last few bytes.
    for (uint64_t word; end - at >= 8; at += 8) {
      std::memcpy(&word, at, sizeof(word));
      // Inside quotes a separator means nothing, so only the closing quote stops the search. The
      // lowest mark of each result is exact, hence so is the lowest of both together.
      const uint64_t found = equalBytes(word, closes) | (quoted ? 0 : equalBytes(word, separators));
      if (found == 0) continue;
      // On a little-endian machine the lowest marked bit belongs to the earliest byte: a match in
      // the third byte has 23 zeros below its mark, and 23 / 8 moves on by 2.
      at += std::countr_zero(found) / 8;
      break;
    }
    // The word loop can land exactly on the end, where there is no byte to read and a further step
    // would miss the loop's end test.
    if (at == end) break;
    if (*at == close) quoted = !quoted;
    if (*at != separator || quoted) continue;
    fields.emplace_back(start, at - start);
    start = at + 1;
    --max_cuts;
  }
  // The rest is a field even when empty, so "" gives one field and "a," gives two. After the last
  // permitted cut it keeps its separators: "a,b,c" with one cut gives "a" and "b,c".
  fields.emplace_back(start, end - start);
}

std::vector<std::string> Global::splitString(std::string_view str, char separator, char close) {
  return copyFields(str, separator, close, SIZE_MAX);
}

std::vector<std::string> Global::bisectString(std::string_view str, char separator, char close) {
  return copyFields(str, separator, close, 1);
}

std::vector<std::string> Global::splitString(std::string_view str, char separator,
                                             std::string_view close_s, std::string_view close_e) {
  if (close_s.size() != close_e.size()) return {};
  std::vector<std::string> fields(1);
  std::vector<int32_t> depths(close_s.size());
  for (const char c : str) {
    for (size_t pair = 0; pair < depths.size(); ++pair) {
      if (close_s[pair] == close_e[pair]) {
        // A pair whose two characters are the same works as a quote, switching between 0 and 1;
        // other pairs count their nesting.
        depths[pair] ^= c == close_s[pair];
      } else {
        depths[pair] += (c == close_s[pair]) - (c == close_e[pair]);
      }
    }
    // With the pair "(" and ")", "a,(b,c),d" gives "a", "(b,c)" and "d", because the depth is 1 at
    // the middle comma.
    if (c == separator && std::reduce(depths.begin(), depths.end()) == 0) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string Global::groupDigits(int64_t value) {
  std::string digits = std::to_string(value);
  const int32_t sign = value < 0 ? 1 : 0;
  // Working from the right keeps the positions still to come valid after each insertion. Stopping
  // at the sign keeps "-123" from becoming "-,123".
  for (int32_t at = static_cast<int32_t>(digits.size()) - 3; at > sign; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

std::string Global::convIntToTime(int32_t t, bool d, bool h, bool m, bool s) {
  // Returns the whole units and leaves the remainder in `t`, so the calls must run from the
  // largest unit down. 90061 yields 1 day, 1 hour, 1 minute and 1 second; without days the hours
  // come out as 25.
  const auto take = [&t](int32_t unit) { return std::exchange(t, t % unit) / unit; };
  PartJoiner parts;
  if (d) parts.add(std::to_string(take(DAY)), " ");
  if (h) parts.add(formatText("{0:d2}", take(HOUR)), ":");
  if (m) parts.add(formatText("{0:d2}", take(MINUTE)), ":");
  if (s) parts.add(formatText("{0:d2}", t), "");
  return parts.text();
}

std::string Global::convIntToDate(int32_t t, bool y, bool d, bool h, bool m, bool s) {
  // MinValue is universal, so the device's zone does not shift the result.
  const DateTime date = DateTime::MinValue().AddSeconds(t);
  PartJoiner parts;
  if (y) parts.add(std::to_string(date.Year()), d ? "/" : " ");
  if (d) parts.add(date.ToString("MM/dd"), " ");
  if (h) parts.add(date.ToString("HH"), ":");
  if (m) parts.add(date.ToString("mm"), ":");
  if (s) parts.add(date.ToString("ss"), "");
  return parts.text();
}

bool Global::isSystemMemoryHigh() {
  const int32_t megabytes = Device::facts().systemMemoryMegabytes;
  // A reading below 1 counts as high, just as 600 megabytes or more does.
  return megabytes < 1 || megabytes >= HIGH_SPEC_MEMORY_SIZE;
}

uint32_t Global::getUsedMemory() {
  return static_cast<uint32_t>(Device::allocatedBytes()) +
         static_cast<uint32_t>(ArchiveBinder::memoryInUse()) +
         static_cast<uint32_t>(AudioOutput::memoryInUse()) +
         static_cast<uint32_t>(MovieController::memoryInUse());
}

uint32_t Global::getCacheLine() {
  return isSystemMemoryHigh() ? HIGH_SPEC_CACHE_LINE : LOW_SPEC_CACHE_LINE;
}

void Global::WebGLSyncFS() { Dbg::Log("Call WebGLSyncFS()"); }
