/*
 * Turns values into text by way of format strings, and holds the UTF-8, splitting, trimming and
 * letter-case helpers. formatTextList walks the format and hands a braced field to
 * fillPlaceholder, which asks the chosen argument for its text. Numbers go from there through
 * Decimal, which holds them as decimal digits, and Picture, which lays those digits out. Decoding
 * repairs the bytes before the unchecked converter reads them. No state is kept between calls.
 */
#include "engine/core/text.h"

#include <utf8.h>

#include <charconv>

namespace engine {
namespace {

constexpr size_t kNowhere = std::string_view::npos;
// Few enough digits to hide binary noise: 0.1f is stored as about 0.100000001, and seven digits
// show 0.1.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kDefaultDecimals = 2;
constexpr int kMaxPrecision = 99;
constexpr int kMaxWidth = 1000;
constexpr char32_t kLastSingleUnit = 0xffff;

constexpr std::string_view kSpaces[] = {" ", "\t", "\n", "\v", "\f", "\r", "\u00a0", "\u3000"};

char lowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
int32_t unitsOf(char32_t character) { return character > kLastSingleUnit ? 2 : 1; }

// The number has to fill the whole text: from_chars stops at a foreign character, so "2x" is
// refused. Empty text, leading spaces and overflow also give nullopt.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number as decimal digits, which round as a reader expects: halves away from zero.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string fraction;

  // Needs a finite number, because the exponent is read back from the printed text. With seven
  // digits 1234.5 prints as 1.234500e+03: the digits are 1234500, the point follows the first 3 +
  // 1 = 4, and the parts become 1234 and 500.
  static Decimal of(double number, int significantDigits) {
    const std::string scientific = fmt::format("{:.{}e}", std::abs(number), significantDigits - 1);
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, significantDigits - 1);
    const int point = std::stoi(scientific.substr(scientific.find('e') + 1)) + 1;
    // Below one there are no whole digits: 0.05 has its point at -1, so one zero precedes 5000000.
    if (point <= 0) return {number < 0, "", std::string(-point, '0') + digits};
    digits.resize(std::max<size_t>(digits.size(), point), '0');
    return {number < 0, digits.substr(0, point), digits.substr(point)};
  }

  // Works on the digits, not the binary value: the double 2.675 lies slightly below that, yet two
  // decimals give 2.68. A result below one leaves `whole` empty.
  void roundTo(size_t decimals) {
    bool carry = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    // The carry runs leftwards through nines, across the point: 9.995 to two decimals turns 99
    // into 00 and 9 into 0, and the 1 put in front gives 10.00.
    for (std::string* part : {&fraction, &whole}) {
      for (auto digit = part->rbegin(); carry && digit != part->rend(); ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
      }
    }
    if (carry) whole.insert(0, 1, '1');
    whole.erase(0, whole.find_first_not_of('0'));
  }
};

// How a number is laid out.
struct Picture {
  size_t minDigits = 1;
  size_t minDecimals = 0;
  size_t maxDecimals = 0;
  bool grouped = false;
  std::string_view prefix;
  std::string_view suffix;

  // Needs a '#' or '0' in the text, else the first substr throws. "#,##0.0# m" gives one digit at
  // least, one to two decimals, grouping and the suffix " m". The affixes are views into `text`.
  static Picture parse(std::string_view text) {
    const size_t first = text.find_first_of("#0");
    const size_t end = text.find_last_of("#0") + 1;
    const std::string_view body = text.substr(first, end - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    const std::string_view padded = whole.substr(std::min(whole.find('0'), whole.size()));
    return {.minDigits = padded.size() - std::ranges::count(padded, ','),
            .minDecimals = fraction.find_last_of('0') + 1,
            .maxDecimals = fraction.size(),
            .grouped = containsText(whole, ","),
            .prefix = text.substr(0, first),
            .suffix = text.substr(end)};
  }

  std::string draw(Decimal number) const {
    number.roundTo(maxDecimals);
    std::string& whole = number.whole;
    std::string& fraction = number.fraction;
    const size_t usedDecimals = fraction.find_last_not_of('0') + 1;
    // Judged after rounding, so -0.001 with two decimals shows as 0.00 without a sign.
    const bool showsSign = number.negative && (!whole.empty() || usedDecimals > 0);
    fraction.resize(std::max(minDecimals, usedDecimals));
    if (whole.size() < minDigits) whole.insert(0, minDigits - whole.size(), '0');
    // Inserting from the right leaves the remaining positions valid: 1234567 gets commas at 4,
    // then at 1.
    for (size_t at = whole.size(); grouped && at > 3;) whole.insert(at -= 3, 1, ',');
    return fmt::format("{}{}{}{}{}{}", showsSign ? "-" : "", prefix, whole,
                       fraction.empty() ? "" : ".", fraction, suffix);
  }
};

// A letter and an optional precision, such as "d2".
struct Standard {
  char letter = 0;
  std::optional<size_t> precision;

  static Standard parse(std::string_view text) {
    // A character whose lower and upper forms are equal is no ASCII letter. Letter 0 in the result
    // makes drawNumber try the style as a picture.
    if (text.empty() || lowerOf(text[0]) == upperOf(text[0])) return {};
    if (text.size() == 1) return {text[0]};
    const std::optional<int> precision = wholeNumber(text.substr(1));
    if (!precision || *precision < 0 || *precision > kMaxPrecision) return {};
    return {text[0], *precision};
  }
};

std::string drawNumber(const Decimal& number, std::string_view style) {
  const Standard standard = Standard::parse(style);
  const size_t decimals = standard.precision.value_or(kDefaultDecimals);
  // Without a style, or with a letter not listed below, all digits show except trailing zeros in
  // the fraction.
  Picture picture{.maxDecimals = number.fraction.size()};
  switch (lowerOf(standard.letter)) {
    case 'd': picture = {.minDigits = std::max<size_t>(standard.precision.value_or(1), 1)}; break;
    case 'f': picture = {.minDecimals = decimals, .maxDecimals = decimals}; break;
    case 'n': picture = {.minDecimals = decimals, .maxDecimals = decimals, .grouped = true}; break;
    case 0:
      if (style.find_first_of("#0") != kNowhere) picture = Picture::parse(style);
      break;
  }
  return picture.draw(number);
}

std::string drawReal(double number, int significantDigits, std::string_view style) {
  // NaN and infinity must leave before Decimal::of, which finds no exponent in their text.
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (style.empty()) {
    // Very large and very small numbers take an exponent, as in 1.5E+20.
    const std::string general = fmt::format("{:.{}G}", number, significantDigits);
    if (containsText(general, "E")) return general;
  }
  return drawNumber(Decimal::of(number, significantDigits), style);
}

// `field` is what stands between the braces.
std::optional<std::string> fillPlaceholder(std::string_view field,
                                           std::span<const FormatArg> args) {
  // The colon is sought first, so the comma in "0:#,0" belongs to the style and sets no width.
  const size_t colon = field.find(':');
  const std::string_view head = field.substr(0, colon);
  const size_t comma = head.find(',');
  const std::optional<int> index = wholeNumber(trim(head.substr(0, comma)));
  const std::optional<int> width =
      comma == kNowhere ? 0 : wholeNumber(trim(head.substr(comma + 1)));
  if (!index || *index < 0 || *index >= std::ssize(args)) return std::nullopt;
  if (!width || *width < -kMaxWidth || *width > kMaxWidth) return std::nullopt;

  const std::string text = args[*index].text(colon == kNowhere ? "" : field.substr(colon + 1));
  if (*width == 0) return text;
  // Width 5 puts three spaces before "42", and -5 puts them after it. Longer text is not cut.
  const std::string padding(std::max(0, std::abs(*width) - utf16Length(text)), ' ');
  return *width < 0 ? text + padding : padding + text;
}

bool isVisibleAscii(char letter) { return letter > ' ' && letter <= '~'; }

}  // namespace

std::string FormatArg::text(std::string_view style) const {
  if (const auto* text = std::get_if<std::string>(&m_value)) return *text;
  if (const auto* real = std::get_if<float>(&m_value)) {
    return drawReal(*real, kFloatDigits, style);
  }
  if (const auto* real = std::get_if<double>(&m_value)) {
    return drawReal(*real, kDoubleDigits, style);
  }

  const Integer& number = std::get<Integer>(m_value);
  if (style.empty() && !number.name.empty()) return std::string(number.name);
  const Standard standard = Standard::parse(style);
  if (lowerOf(standard.letter) == 'x') {
    // `bits` keeps the width of the argument's own type, so an int32_t of -1 gives eight f's, not
    // sixteen.
    const std::string hex = fmt::format("{:0{}x}", number.bits, standard.precision.value_or(1));
    return standard.letter == 'X' ? toUpper(hex) : hex;
  }
  // Unsigned wrap-around gives the magnitude even of the lowest int64_t, which has no positive
  // counterpart in its type.
  const uint64_t magnitude = number.negative ? 0 - number.wide : number.wide;
  return drawNumber({number.negative, std::to_string(magnitude), ""}, style);
}

std::string formatTextList(std::string_view format, std::span<const FormatArg> args) {
  std::string result;
  while (!format.empty()) {
    const char c = format[0];
    const size_t close = c == '{' ? format.find('}') : kNowhere;
    std::optional<std::string> filled;
    // After a failed placeholder just its opening brace is copied and the scan goes on behind it,
    // so the inner one in "{ {0}" is still filled. Inserted text is not scanned again.
    size_t consumed = 1;
    if (format.starts_with("{{") || format.starts_with("}}")) {
      consumed = 2;
    } else if (close != kNowhere) {
      filled = fillPlaceholder(format.substr(1, close - 1), args);
      if (filled) consumed = close + 1;
    }
    filled ? result += * filled : result += c;
    format.remove_prefix(consumed);
  }
  return result;
}

int32_t utf16Length(std::string_view text) {
  int32_t length = 0;
  for (const char32_t character : decodeUtf8(text)) length += unitsOf(character);
  return length;
}

std::string utf16Substring(std::string_view text, int32_t start, int32_t length) {
  // In 64 bits, since a positive start plus the default length would overflow int32_t.
  const int64_t end = int64_t{start} + length;
  std::u32string kept;
  int64_t position = 0;
  for (const char32_t character : decodeUtf8(text)) {
    const int64_t next = position + unitsOf(character);
    // Both ends must lie inside: units 0 to 2 of "a", U+1F600, "b" give "a", because the second
    // character ends at 3. A negative start uses up length.
    if (position >= start && next <= end) kept += character;
    position = next;
  }
  return encodeUtf8(kept);
}

std::u32string decodeUtf8(std::string_view text) {
  // The unchecked converter does not test its input and could read past the end of a truncated
  // sequence.
  const std::string sound = repairUtf8(text);
  std::u32string characters;
  utf8::unchecked::utf8to32(sound.begin(), sound.end(), std::back_inserter(characters));
  return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
  std::string text;
  utf8::unchecked::utf32to8(characters.begin(), characters.end(), std::back_inserter(text));
  return repairUtf8(text);
}

bool isSoundUtf8(std::string_view text) {
  // ASCII, eight bytes at a time, is sound; the checker takes over at the first byte that is not.
  size_t ascii = 0;
  for (uint64_t word = 0; ascii + sizeof(word) <= text.size(); ascii += sizeof(word)) {
    std::memcpy(&word, text.data() + ascii, sizeof(word));
    if (word & 0x8080808080808080) break;
  }
  return utf8::is_valid(text.begin() + ascii, text.end());
}

std::string repairUtf8(std::string_view text) {
  if (isSoundUtf8(text)) return std::string(text);
  std::string sound;
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(sound));
  return sound;
}

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xef\xbb\xbf";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::vector<std::string> split(std::string_view text, char separator, EmptyPieces empty) {
  return split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> split(std::string_view text, std::string_view separator,
                               EmptyPieces empty) {
  std::vector<std::string> pieces;
  while (true) {
    // An empty separator would match at 0 forever without shortening the text, so the text stays
    // one piece.
    const size_t cut = separator.empty() ? kNowhere : text.find(separator);
    const std::string_view piece = text.substr(0, cut);
    if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
    if (cut == kNowhere) return pieces;
    text.remove_prefix(cut + separator.size());
  }
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::format("{}", fmt::join(pieces, separator));
}

std::string_view trim(std::string_view text) { return trimEnd(trimStart(text)); }

std::string_view trimStart(std::string_view text) {
  while (true) {
    if (text.empty() || isVisibleAscii(text.front())) return text;
    // The entries are whole characters, some of several bytes, so a match never leaves part of one
    // behind.
    const auto space = std::ranges::find_if(kSpaces, [&](auto s) { return text.starts_with(s); });
    if (space == std::end(kSpaces)) return text;
    text.remove_prefix(space->size());
  }
}

std::string_view trimEnd(std::string_view text) {
  while (true) {
    if (text.empty() || isVisibleAscii(text.back())) return text;
    const auto space = std::ranges::find_if(kSpaces, [&](auto s) { return text.ends_with(s); });
    if (space == std::end(kSpaces)) return text;
    text.remove_suffix(space->size());
  }
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // Relies on split keeping empty pieces, which mark matches at the ends or side by side. Matches
  // do not overlap: "aa" to "b" turns "aaa" into "ba". An empty `from` changes nothing.
  return join(split(text, from), to);
}

std::string toLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), lowerOf);
  return result;
}

std::string toUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), upperOf);
  return result;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, lowerOf, lowerOf);
}

size_t findIgnoreCase(std::string_view text, std::string_view part, size_t from) {
  // Lowering the case keeps the byte count, so the position found also holds in the original
  // `text`. A missing part gives npos.
  return toLower(text).find(toLower(part), from);
}

}  // namespace engine
