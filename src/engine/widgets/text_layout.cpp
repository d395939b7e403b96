#include "engine/widgets/text_layout.h"

#include <utf8.h>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr std::string_view kColorEnd = "[-]";
constexpr size_t kColorCodeLength = std::string_view("[rrggbb]").size();
// So that a text fits a width that was measured from it.
constexpr float kWidthTolerance = 1e-3f;

constexpr std::u32string_view kNeverFirst =
    U"、。，．・：；？！゛゜ヽヾゝゞ々ー〜～…‥’”）〕］｝〉》」』】"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ％,.:;!?)]}%";
constexpr std::u32string_view kNeverLast = U"‘“（〔［｛〈《「『【([{";

// A character of the text; `begin` and `end` are where its bytes are.
struct Letter {
  char32_t character;
  float advance;
  size_t begin;
  size_t end;
  std::optional<Vec3> color;
};

// The letters of one line, and the first of the next.
struct Line {
  size_t end;
  size_t next;
  bool splitsWord = false;
};

bool isSpace(char32_t character) { return character == U' ' || character == U'\u3000'; }

// Of the scripts that are written without spaces.
bool breaksAnywhere(char32_t character) { return character >= U'\u2e80'; }

bool mayBreakBetween(char32_t before, char32_t after) {
  if (isSpace(before)) return true;
  if (before == U'-') return after >= U'A';
  return (breaksAnywhere(before) || breaksAnywhere(after)) &&
         kNeverFirst.find(after) == kNeverFirst.npos && kNeverLast.find(before) == kNeverLast.npos;
}

std::optional<Color> colorCodeAt(std::string_view text) {
  if (text.size() < kColorCodeLength || text[kColorCodeLength - 1] != ']') return std::nullopt;
  return parseHexColor(text.substr(1, kColorCodeLength - 2));
}

// The length of the colour code that the text starts with, or zero. Applies it to `colors`.
size_t takeCode(std::string_view text, std::vector<Vec3>& colors) {
  if (text.front() != '[') return 0;
  if (text.starts_with(kColorEnd)) {
    if (!colors.empty()) colors.pop_back();
    return kColorEnd.size();
  }
  const std::optional<Color> color = colorCodeAt(text);
  if (color) colors.emplace_back(*color);
  return color ? kColorCodeLength : 0;
}

// The result lasts until the next call. `text` must be valid UTF-8.
std::span<const Letter> lettersOf(std::string_view text, const Font& font, bool markup) {
  static std::vector<Letter> letters;
  static std::vector<Vec3> colors;
  letters.clear();
  colors.clear();
  for (size_t at = 0; at < text.size();) {
    if (const size_t code = markup ? takeCode(text.substr(at), colors) : 0) {
      at += code;
      continue;
    }
    const char* reader = text.data() + at;
    char32_t character = utf8::unchecked::next(reader);
    const size_t begin = std::exchange(at, reader - text.data());
    if (character == U'\t') character = U' ';
    if (character < U' ' && character != U'\n') continue;
    letters.push_back({character, character == U'\n' ? 0 : font.advance(character), begin, at,
                       colors.empty() ? std::nullopt : std::optional(colors.back())});
  }
  return letters;
}

Line wrapAt(std::span<const Letter> letters, size_t first, size_t next, bool splitsWord) {
  size_t end = next;
  while (end > first && isSpace(letters[end - 1].character)) --end;
  return {end, next, splitsWord};
}

// A `next` past the letters' end means that no line follows.
Line nextLine(std::span<const Letter> letters, size_t first, float width) {
  size_t lastBreak = first;
  float x = 0;
  for (size_t i = first; i < letters.size(); ++i) {
    const char32_t character = letters[i].character;
    if (character == U'\n') return {i, i + 1};
    x += letters[i].advance;
    if (width <= 0 || i == first || isSpace(character)) continue;
    if (mayBreakBetween(letters[i - 1].character, character)) lastBreak = i;
    if (x <= width + kWidthTolerance) continue;
    return wrapAt(letters, first, lastBreak > first ? lastBreak : i, lastBreak == first);
  }
  return {letters.size(), letters.size() + 1};
}

}  // namespace

void TextLayout::lay(std::string_view text, const Font& font, const Options& options) {
  if (!utf8::is_valid(text.begin(), text.end())) return lay(repairUtf8(text), font, options);
  m_glyphs.clear();
  m_lineWidths.clear();
  m_wrapped.clear();
  m_overflows = false;
  if (text.empty()) return;

  const std::span<const Letter> letters = lettersOf(text, font, options.markup);
  size_t copied = 0;
  for (size_t first = 0;;) {
    const Line line = nextLine(letters, first, options.width);
    const auto lineIndex = static_cast<int32_t>(m_lineWidths.size());
    float x = 0;
    for (const Letter& letter : letters.subspan(first, line.end - first)) {
      if (!isSpace(letter.character)) {
        m_glyphs.push_back({letter.character, x, lineIndex, letter.color});
      }
      x += letter.advance;
    }
    m_lineWidths.push_back(x);
    if (line.next > letters.size()) break;

    // The spaces or the line feed between the lines go; colour codes among them stay.
    for (const Letter& gap : letters.subspan(line.end, line.next - line.end)) {
      m_wrapped += text.substr(copied, gap.begin - copied);
      copied = gap.end;
    }
    const size_t lineEnd = letters[line.next - 1].end;
    m_wrapped += text.substr(copied, lineEnd - copied);
    copied = lineEnd;

    const bool isLastAllowed = lineIndex + 1 == options.maxLines;
    m_overflows |= line.splitsWord || isLastAllowed;
    if (isLastAllowed) return;
    m_wrapped += '\n';
    first = line.next;
  }
  m_wrapped += text.substr(copied);
}

float TextLayout::width() const {
  return m_lineWidths.empty() ? 0 : std::ranges::max(m_lineWidths);
}

std::string stripMarkup(std::string_view text) {
  std::string plain;
  std::vector<Vec3> colors;
  while (!text.empty()) {
    const size_t code = takeCode(text, colors);
    if (code == 0) plain += text.front();
    text.remove_prefix(std::max<size_t>(code, 1));
  }
  return plain;
}

}  // namespace engine
