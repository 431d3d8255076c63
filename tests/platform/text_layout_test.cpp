/*
 * Checks LayOutText and LineWidth with a 16-point Arial font. The cases cover breaking at words
 * and at line ends, breaking inside words in edit-control mode, end ellipsis, tab expansion, &
 * prefixes and alignment. LayOutText returns each line's text, position, width and underline
 * index, plus the width and height of the whole block. Every expected width is built from the
 * font's own TextWidth.
 */
#include "platform/gfx/text_layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace platform::gfx;

class TextLayoutTest : public testing::Test {
 protected:
  std::shared_ptr<const Font> font_ = Font::Create({"Arial", 16}, nullptr);
  int Width(std::string_view text) const { return font_->TextWidth(text); }
  std::vector<std::string> LinesOf(std::string_view text, int width, unsigned format) const {
    std::vector<std::string> lines;
    // The rectangle is only 16 high, room for one line, yet every line comes back: its height cuts
    // nothing off.
    for (const auto& line : LayOutText(*font_, text, {0, 0, width, 16}, format).lines) {
      lines.push_back(line.text);
    }
    return lines;
  }
};

TEST_F(TextLayoutTest, BreaksAtWordsLineBreaksAndKeepsLongWordsWhole) {
  const int two_words = Width("alpha beta");
  // A width of exactly "alpha beta" keeps both words on one line; one pixel less moves beta down.
  EXPECT_EQ(LinesOf("alpha beta gamma", two_words, kDtWordBreak),
            (std::vector<std::string>{"alpha beta", "gamma"}));
  EXPECT_EQ(LinesOf("alpha beta gamma", two_words - 1, kDtWordBreak),
            (std::vector<std::string>{"alpha", "beta", "gamma"}));
  // \r\n, \n and \r each end a line even without kDtWordBreak.
  EXPECT_EQ(LinesOf("one\r\ntwo\nthree\rfour", 1000, 0),
            (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(LinesOf("one\ntwo", 1000, kDtSingleLine).size(), 1u);
  // Without kDtEditControl, a word wider than the line stays whole and overflows.
  EXPECT_EQ(LinesOf("unbreakableword x", 10, kDtWordBreak),
            (std::vector<std::string>{"unbreakableword", "x"}));
  // Empty text still gives one empty line.
  EXPECT_EQ(LinesOf("", 100, kDtWordBreak), (std::vector<std::string>{""}));
}

TEST_F(TextLayoutTest, AsAnEditControlAWordWiderThanTheLineIsBrokenBetweenCharacters) {
  constexpr unsigned kFormat = kDtWordBreak | kDtEditControl;
  const int width = Width("unbreak");
  const auto lines = LinesOf("x unbreakableword y", width, kFormat);
  // The long word is cut into pieces as wide as "unbreak", and its last piece "d" shares a line
  // with y.
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "unbreak", "ablewor", "d y"}));
  EXPECT_EQ(LinesOf("alpha beta", Width("alpha beta"), kFormat),
            (std::vector<std::string>{"alpha beta"}));
  // Even a line narrower than one character takes one character.
  EXPECT_EQ(LinesOf("abc", 1, kFormat), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextLayoutTest, EndEllipsisCutsEveryLineThatDoesNotFit) {
  const int width = Width("Captured...");
  // Without kDtWordBreak the text stays one line, cut and ended with "..." so it fits.
  const auto lines = LinesOf("Captured Date Unknown", width, kDtEndEllipsis);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Captured...");
  EXPECT_EQ(LinesOf("fits", Width("fits"), kDtEndEllipsis)[0], "fits");
  // With word break as well, a word that is too wide is cut short rather than carried whole to its
  // own line.
  EXPECT_EQ(LinesOf("unbreakableword", Width("unbr..."), kDtWordBreak | kDtEndEllipsis)[0],
            "unbr...");
}

TEST_F(TextLayoutTest, VeryLongLinesWrapAndCutInTimeProportionalToTheirLength) {
  // Hundreds of thousands of characters in one line: measuring every candidate line from its
  // start again would take minutes.
  const auto started = std::chrono::steady_clock::now();
  std::string words;
  for (int i = 0; i < 60000; ++i)
    words += i % 3 == 0 ? "tab\t" : "word ";
  const int width = 40 * font_->metrics().average_char_width;
  const TextLayout wrapped =
      LayOutText(*font_, words, {0, 0, width, 16}, kDtWordBreak | kDtExpandTabs);
  // More than 1000 lines, none wider than the rectangle, and at most a tenth of the characters
  // dropped.
  ASSERT_GT(wrapped.lines.size(), 1000u);
  size_t kept = 0;
  for (const LaidOutLine& line : wrapped.lines) {
    EXPECT_LE(line.width, width);
    kept += line.text.size();
  }
  EXPECT_GT(kept, words.size() * 9 / 10);
  // The whole line fits a rectangle as wide as itself: one line.
  const int whole = LineWidth(*font_, words, true);
  EXPECT_EQ(LayOutText(*font_, words, {0, 0, whole, 16}, kDtWordBreak | kDtExpandTabs).lines.size(),
            1u);

  const std::string word(300000, 'W');
  const auto cut = LinesOf(word, Width("WWWW..."), kDtWordBreak | kDtEndEllipsis);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0], "WWWW...");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_F(TextLayoutTest, TabsExpandToStopsOfEightAverageCharacters) {
  // Tab stops fall every 8 average character widths: "a" ends before the first stop, so b starts
  // there, and two tabs reach the second stop.
  const int tab = 8 * font_->metrics().average_char_width;
  EXPECT_EQ(LineWidth(*font_, "a\tb", true), tab + Width("b"));
  EXPECT_EQ(LineWidth(*font_, "\t\tb", true), 2 * tab + Width("b"));
  // When not expanded, the tab is measured by TextWidth like any other character.
  EXPECT_EQ(LineWidth(*font_, "a\tb", false), Width("a\tb"));
}

TEST_F(TextLayoutTest, PrefixesUnderlineUnlessTurnedOff) {
  const TextLayout layout = LayOutText(*font_, "&Save && exit", {0, 0, 500, 16}, 0);
  // A single & is dropped and marks the next character, S at index 0, for underlining; && becomes
  // one &.
  EXPECT_EQ(layout.lines[0].text, "Save & exit");
  EXPECT_EQ(layout.lines[0].underline_start, 0);
  const TextLayout plain = LayOutText(*font_, "Smith & Sons", {0, 0, 500, 16}, kDtNoPrefix);
  EXPECT_EQ(plain.lines[0].text, "Smith & Sons");
  EXPECT_EQ(plain.lines[0].underline_start, -1);
}

TEST_F(TextLayoutTest, AlignsLinesAndMeasuresTheBlock) {
  // Rect is left, top, right, bottom: 200 wide and 40 high, starting at (10, 20).
  const Rect rect{10, 20, 210, 60};
  const TextLayout centred =
      LayOutText(*font_, "mid", rect, kDtCenter | kDtVCenter | kDtSingleLine);
  EXPECT_EQ(centred.lines[0].x, 10 + (200 - Width("mid")) / 2);
  // Lines are 16 high, so vertical centring gives 20 + 12 = 32.
  EXPECT_EQ(centred.lines[0].top, 20 + (40 - 16) / 2);
  const TextLayout right = LayOutText(*font_, "r\nlonger", rect, kDtRight);
  EXPECT_EQ(right.lines[0].x, 210 - Width("r"));
  // The second line starts one line height lower, at 20 + 16. The block is two lines high and as
  // wide as its widest line.
  EXPECT_EQ(right.lines[1].top, 36);
  EXPECT_EQ(right.height, 32);
  EXPECT_EQ(right.width, Width("longer"));
}

}  // namespace
