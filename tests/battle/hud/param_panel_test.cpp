#include "battle/hud/commanders/param_panel.h"

#include <gtest/gtest.h>

namespace {

using ui::battle::fitLines;

// Wraps at every `width` bytes, as a label of fixed-width letters would.
std::string wrapEvery(const std::string& text, size_t width) {
  std::string wrapped;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && i % width == 0) wrapped += '\n';
    wrapped += text[i];
  }
  return wrapped;
}

TEST(ParamPanelText, APassiveTextIsCutByPlaceToItsLinesWithTheMark) {
  const auto wrap = [](const std::string& text) { return wrapEvery(text, 4); };
  struct Case {
    std::string text;
    std::string fitted;
  } cases[] = {
      // Fits: as it is, without the mark.
      {"abcdefgh", "abcdefgh"},
      {"", ""},
      // Five lines become three, the last ending in the mark.
      {"abcdefghijklmnopqrst", "abcdefghijk~"},
  };
  for (const Case& c : cases) EXPECT_EQ(fitLines(c.text, 3, "~", wrap), c.fitted) << c.text;
}

// The label's wrapped text need not hold the text's own letters (its markup is converted): a last
// line that is not found in the text still shortens it, and the cut ends.
TEST(ParamPanelText, AWrappedTextThatDiffersFromTheTextIsStillCut) {
  const auto shout = [](const std::string& text) {
    std::string upper = wrapEvery(text, 4);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  };
  EXPECT_EQ(fitLines("abcdefghijklmnopqrst", 3, "~", shout), "abcdefghijk~");
}

// A label drops the space that a line would start with, so a text cut before such a space ends in
// an empty line: it is taken a character at a time until the last line is one the text holds.
TEST(ParamPanelText, AnEmptyLastLineAfterADroppedSpaceStillEndsTheCut) {
  const auto wrap = [](const std::string& text) {
    std::string wrapped;
    size_t column = 0;
    for (const char c : text) {
      if (column == 4) {
        wrapped += '\n';
        column = 0;
      }
      if (column == 0 && c == ' ' && !wrapped.empty()) continue;
      wrapped += c;
      ++column;
    }
    return wrapped;
  };
  EXPECT_EQ(fitLines("abcd efgh ijkl mnop qrst", 3, "~", wrap), "abcd efgh ijk~");
}

TEST(ParamPanelText, AMarkOfSeveralBytesTakesWholeCharactersOff) {
  const auto wrap = [](const std::string& text) { return wrapEvery(text, 6); };
  // The mark is three bytes wide; the letters before it go one by one until it fits.
  const std::string fitted = fitLines("abcdefghijklmnopqrstuvwxyz", 2, "\xE2\x80\xA6", wrap);
  EXPECT_EQ(fitted, "abcdefghi\xE2\x80\xA6");
  EXPECT_LE(std::ranges::count(wrap(fitted), '\n'), 1);
}

}  // namespace
