/*
 * Checks text formatting, counting and cutting in UTF-16 units, UTF-8 repair, and splitting,
 * trimming and replacing, by comparing results with fixed strings.
 */
#include "engine/core/text.h"

#include "support/world_test.h"

namespace {

using testing::ElementsAre;

NAMED_ENUM(Suit, int8_t, CUPS, COINS);

TEST(Text, FillsPlaceholders) {
  // Some rows fix rounding: 0.25 gives 00.3, so halves go away from zero, and -0.01 loses its
  // minus sign when it rounds to zero. Padding counts 火 as one character. Placeholders without a
  // matching argument, or without an end, stay as written.
  const std::tuple<const char*, FormatArg, const char*> kCases[] = {
      {"{0}", -7, "-7"},
      {"{0}", 0, "0"},
      {"{0}", INT64_MIN, "-9223372036854775808"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1250.0, "1250"},
      {"{0}", Suit::COINS, "COINS"},
      {"{0:d}", Suit::COINS, "1"},
      {"{0:d2}", 5, "05"},
      {"{0:D3}", -5, "-005"},
      {"{0:d2}", 123, "123"},
      {"{0:d2}", "a", "a"},
      {"{0:X8}", -2, "FFFFFFFE"},
      {"{0:#,0}", 1234567, "1,234,567"},
      {"{0:#,0}", -100, "-100"},
      {"{0:#,0}", 0, "0"},
      {"{0:f1}", 9.95f, "10.0"},
      {"{0:f1}", -0.01, "0.0"},
      {"{0:0.##}", 2.5, "2.5"},
      {"{0:00.0}", 0.25, "00.3"},
      {"{0:n0}", 1999.5, "2,000"},
      {"[{0,3}][{0,-3}]", "火", "[  火][火  ]"},
      {"{{0}} {{{0}}}", 1, "{0} {1}"},
      {"{1} {x} {0", 1, "{1} {x} {0"},
  };
  for (const auto& [format, argument, expected] : kCases) {
    EXPECT_EQ(formatText(format, argument), expected) << format;
  }
  // Inserted text is not searched for placeholders again, and a uint8_t prints as a number, not as
  // a character.
  EXPECT_EQ(formatText("{1}{0}{1}", "{1}", uint8_t{2}), "2{1}2");
}

TEST(Text, CountsAndCutsInUtf16Units) {
  const std::string text = "a火😀b";
  // The emoji takes two units and the others one each: 1 + 1 + 2 + 1 = 5.
  EXPECT_EQ(utf16Length(text), 5);
  EXPECT_EQ(utf16Substring(text, 1, 3), "火😀");
  // The third unit is the first half of the emoji, so the whole character is left out instead of
  // being split.
  EXPECT_EQ(utf16Substring(text, 0, 3), "a火");
  EXPECT_EQ(utf16Substring(text, 4), "b");
  EXPECT_EQ(utf16Substring(text, 9, 2), "");
  // The stray byte and the unfinished three-byte sequence give one replacement character each.
  EXPECT_EQ(repairUtf8("a\xff\xe7\x81"), "a\ufffd\ufffd");
}

TEST(Text, SplitsTrimsAndReplaces) {
  EXPECT_THAT(split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(split("<>a<><>b", "<>", EmptyPieces::Drop), ElementsAre("a", "b"));
  EXPECT_EQ(trim("\u3000 a b\r\n"), "a b");
  // The inserted XY contains the pattern itself, so replaced text must not be searched again.
  EXPECT_EQ(replaceAll("aXbXX", "X", "XY"), "aXYbXYXY");
  EXPECT_EQ(replaceAll("ab", "", "X"), "ab");
}

}  // namespace
