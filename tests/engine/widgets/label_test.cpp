/*
 * Checks how label text is broken into lines, coloured, measured, shrunk and resolved. The
 * TextLayout tests run the layout alone on the built-in font, while the Labels tests go through a
 * Label shown from markup and read its measurements right after each setter, without a step.
 */
#include "engine/widgets/label.h"

#include "support/ui_test.h"

namespace {

using Labels = UiTest;

TEST(TextLayout, BreaksLinesWhereTheScriptAllows) {
  struct Case {
    std::string text;
    // The lines are as wide as this.
    std::string ruler;
    int32_t maxLines;
    std::string wrapped;
  };
  // Spaces at a break vanish, and a word with no break place is cut by character. 。 may not start
  // a line, so う moves down with it; 「 may not end one. Colour codes take no width, and a maximum
  // of 0 lines means no limit.
  const Case cases[] = {
      {"one two three", "one two", 0, "one two\nthree"},
      {"one two   three", "one two", 0, "one two\nthree"},
      {"well-known", "well-kno", 0, "well-\nknown"},
      {"00000000", "000", 0, "000\n000\n00"},
      {"a\n\nb\n", "aaaa", 0, "a\n\nb\n"},
      {"[ff0000]one[-] [00ff00]one[-]", "one", 0, "[ff0000]one[-]\n[00ff00]one[-]"},
      {"one one one", "one", 2, "one\none"},
      {"あいうえお", "あいう", 0, "あいう\nえお"},
      {"あいう。え", "あいう", 0, "あい\nう。え"},
      {"あい「うえ", "あいう", 0, "あい\n「うえ"},
      {"a\xff"
       "b",
       "aaaaaaaa", 0, "a\uFFFDb"},
  };
  const Font& font = *Font::builtIn();
  for (const Case& c : cases) {
    TextLayout layout;
    layout.lay(c.text, font, {font.printedSize(c.ruler).x, c.maxLines});
    EXPECT_EQ(layout.wrappedText(), c.wrapped) << c.text;
  }
}

TEST(TextLayout, ColourCodesNestAndOtherBracketsStay) {
  TextLayout layout;
  layout.lay("a[ff0000]b[0000ff]c[-]d[-]e[-]", *Font::builtIn(), {});
  std::vector<std::optional<Vec3>> colors;
  for (const TextLayout::Glyph& glyph : layout.glyphs()) colors.push_back(glyph.color);
  EXPECT_THAT(colors, testing::ElementsAre(std::nullopt, Vec3(1, 0, 0), Vec3(0, 0, 1),
                                           Vec3(1, 0, 0), std::nullopt));
  EXPECT_EQ(stripMarkup("[Rare] [ffcc00]Key[-] [zzzzzz]["), "[Rare] Key [zzzzzz][");
}

TEST_F(Labels, MeasureAtOnceWhileHidden) {
  const auto label = show<Label>(R"(<Label fontSize="20" width="100" active="false"/>)");
  EXPECT_EQ(label->printedSize(), Vec2());
  // Eleven characters, each 20 wide, go five to a line of 100: 5 + 5 + 1 makes three lines of 26,
  // 78 high.
  label->set_text("あいうえおかきくけこさ");
  EXPECT_EQ(label->lineCount(), 3);
  EXPECT_NEAR(label->printedSize().x, 100, 0.01);
  EXPECT_NEAR(label->printedSize().y, 78, 0.01);

  label->set_size({10, 10});
  EXPECT_EQ(label->lineCount(), 3) << "scaling keeps the line breaks";
  // Without a width limit the text is one line of 11 * 20 = 220, halved by the size of 10.
  label->set_lineWidth(0);
  EXPECT_NEAR(label->printedSize().x, 110, 0.01);
}

TEST_F(Labels, ShrinkUntilTheTextFits) {
  const auto label = show<Label>(R"(<Label fontSize="20" width="100" shrink="true"/>)");
  label->set_text("あいうえおかきくけこ");
  EXPECT_EQ(label->lineCount(), 1);
  EXPECT_NEAR(label->printedSize().x, 100, 0.01);

  label->set_maxLineCount(2);
  // Fourteen characters on two lines are seven each, which fit into 100 at a size of about 14.
  label->set_text("あいうえおかきくけこさしすせ");
  EXPECT_EQ(label->processedText(), "あいうえおかき\nくけこさしすせ");
}

TEST_F(Labels, ResolveOnlyTheTemplatesText) {
  Label::setTextResolver([](std::string_view text) {
    return text == "KEY" ? std::optional<std::string>("Hello") : std::nullopt;
  });
  const auto label = show<Label>(R"(<Label text="KEY"/>)");
  EXPECT_EQ(label->text(), "Hello");
  label->set_text("KEY");
  EXPECT_EQ(instantiate(label->object())->getComponent<Label>()->text(), "KEY");
  // The resolver is static and would otherwise carry over into later tests.
  Label::setTextResolver({});
}

}  // namespace
