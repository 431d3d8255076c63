/*
 * Checks font creation from face name, height, weight and italic flag: the cell metrics and the
 * font file chosen. It then checks that widths add up character by character and grow with bold,
 * that bytes beyond ASCII have widths, and that equal specs give one shared font.
 */
#include "platform/gfx/font.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Font;
using platform::gfx::FontSpec;

std::shared_ptr<const Font> MakeFont(const FontSpec& spec) {
  std::string error;
  auto font = Font::Create(spec, &error);
  // EXPECT rather than ASSERT, so the error text is printed and a null result still reaches the
  // caller's ASSERT.
  EXPECT_NE(font, nullptr) << error;
  return font;
}

TEST(FontTest, ArialIsLiberationSansWithTheCellHeightAskedFor) {
  // A positive height gives a cell of exactly that height and -16 gives 17; face names match
  // regardless of case, and weight 700 or the italic flag pick other files.
  const struct {
    FontSpec spec;
    int height, ascent, descent;
    const char* file;
  } cases[] = {
      {{"Arial", 16}, 16, 13, 3, "LiberationSans-Regular.ttf"},
      {{"arial", 14}, 14, 11, 3, "LiberationSans-Regular.ttf"},
      {{"Arial", -16}, 17, 14, 3, "LiberationSans-Regular.ttf"},
      {{"Arial", 16, 700}, 16, 13, 3, "LiberationSans-Bold.ttf"},
      {{"Arial", 16, 400, true}, 16, 13, 3, "LiberationSans-Italic.ttf"},
      {{"MS Shell Dlg", 13}, 13, 11, 2, "LiberationSans-Regular.ttf"},
  };
  for (const auto& c : cases) {
    const auto font = MakeFont(c.spec);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->metrics().height, c.height) << c.spec.face << " " << c.spec.height;
    EXPECT_EQ(font->metrics().ascent, c.ascent) << c.spec.face << " " << c.spec.height;
    EXPECT_EQ(font->metrics().descent, c.descent) << c.spec.face << " " << c.spec.height;
    EXPECT_NE(font->file().find(c.file), std::string::npos) << font->file();
  }
}

TEST(FontTest, WidthsAddUpAndFollowTheFont) {
  const auto regular = MakeFont({"Arial", 16});
  const auto bold = MakeFont({"Arial", 16, 700});
  EXPECT_EQ(regular->TextWidth(""), 0);
  EXPECT_EQ(regular->TextWidth("ab"), regular->TextWidth("a") + regular->TextWidth("b"));
  EXPECT_GT(regular->TextWidth("WWW"), regular->TextWidth("iii"));
  EXPECT_GT(bold->TextWidth("Captured Date Unknown"), regular->TextWidth("Captured Date Unknown"));
  // Bytes beyond ASCII are Windows-1252 characters, and each has a width.
  EXPECT_GT(regular->TextWidth("\x80\xE9"), 0);
  // Equal specs return the same pointer.
  EXPECT_EQ(MakeFont({"Arial", 16}), regular) << "the same spec shares one font";
}

}  // namespace
