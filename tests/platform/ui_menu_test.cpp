// Menus: building, reading back, sub-menus and their lifetime.
#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;

// Reads an item's text through a 256-byte buffer; flags choose whether item is a position or a
// command id.
std::string MenuText(MenuHandle menu, unsigned item, unsigned flags) {
  char buffer[256];
  GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

TEST(MenuTest, AMenuBarReadsBackByPositionAndByCommand) {
  const MenuHandle bar = CreateMenu();
  const MenuHandle file = CreatePopupMenu();
  const MenuHandle tools = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(file, kMfString, 101, "&Open"));
  ASSERT_TRUE(AppendMenu(file, kMfSeparator, 0, nullptr));
  ASSERT_TRUE(AppendMenu(file, kMfString | kMfGrayed, 102, "E&xit"));
  ASSERT_TRUE(AppendMenu(tools, kMfString, 201, "Cartocrate Tools"));
  ASSERT_TRUE(AppendMenu(bar, kMfPopup, file, "&File"));
  ASSERT_TRUE(AppendMenu(bar, kMfPopup, tools, "&Tools"));
  // A string item may have null text; it reads back as empty.
  ASSERT_TRUE(AppendMenu(bar, kMfString, 301, nullptr));

  EXPECT_EQ(GetMenuItemCount(bar), 3);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(MenuText(bar, 1, kMfByPosition), "&Tools");
  EXPECT_EQ(MenuText(bar, 2, kMfByPosition), "");
  // A by-command lookup also searches the sub-menus.
  EXPECT_EQ(MenuText(bar, 201, kMfByCommand), "Cartocrate Tools") << "found in a sub-menu";
  EXPECT_EQ(MenuText(file, 1, kMfByPosition), "") << "a separator";
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  // GetSubMenu gives 0 both for an item with no sub-menu and for a position past the end.
  EXPECT_EQ(GetSubMenu(bar, 2), 0u);
  EXPECT_EQ(GetSubMenu(bar, 3), 0u);
  EXPECT_EQ(GetMenuItemID(file, 2), 102u);
  // GetMenuItemID gives 0xFFFFFFFF for a popup item and for a bad position.
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuItemID(file, -1), 0xFFFFFFFFu);

  char small[4];
  // The text is cut to fit the buffer with its terminator. "&File" into 4 bytes gives "&Fi", and
  // the count of 3 copied characters is returned.
  EXPECT_EQ(GetMenuString(bar, 0, small, sizeof small, kMfByPosition), 3);
  EXPECT_STREQ(small, "&Fi");
  EXPECT_EQ(GetMenuString(bar, 0, nullptr, 0, kMfByPosition), 5) << "length only";
  EXPECT_EQ(GetMenuString(bar, 9, small, sizeof small, kMfByPosition), 0);
  EXPECT_EQ(GetMenuString(bar, 999, small, sizeof small, kMfByCommand), 0);
}

TEST(MenuTest, SubMenusCannotFormCyclesAndDieWithTheirParent) {
  const MenuHandle bar = CreateMenu();
  const MenuHandle popup = CreatePopupMenu();
  const MenuHandle nested = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(bar, kMfPopup, popup, "Popup"));
  ASSERT_TRUE(AppendMenu(popup, kMfPopup, nested, "Nested"));
  // Refused: a popup that would close a cycle, the menu itself, an unknown handle, an unsupported
  // flag, or an unknown menu to append to.
  EXPECT_FALSE(AppendMenu(nested, kMfPopup, bar, "Cycle"));
  EXPECT_FALSE(AppendMenu(bar, kMfPopup, bar, "Itself"));
  EXPECT_FALSE(AppendMenu(bar, kMfPopup, 0xDEADBEEF, "Missing"));
  EXPECT_FALSE(AppendMenu(bar, 0x100 /* owner-drawn */, 1, "x"));
  EXPECT_FALSE(AppendMenu(0xDEADBEEF, kMfString, 1, "x"));

  // Destroying the bar also destroys its popup and, through it, the nested menu.
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_FALSE(IsMenu(nested));
  EXPECT_FALSE(DestroyMenu(bar));
  // A destroyed menu reports -1 items and cannot be destroyed again.
  EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST(MenuTest, AWindowsMenuBarIsDestroyedWithIt) {
  const PLATFORM_HWND frame = ui_test::MakeWindow(kWsOverlappedWindow);
  const PLATFORM_HWND child = ui_test::MakeWindow(kWsChild, frame);
  const MenuHandle first = CreateMenu();
  const MenuHandle second = CreateMenu();
  EXPECT_EQ(GetMenu(frame), 0u);
  ASSERT_TRUE(SetMenu(frame, first));
  // Replacing the bar does not destroy the old one.
  ASSERT_TRUE(SetMenu(frame, second));
  EXPECT_EQ(GetMenu(frame), second);
  EXPECT_FALSE(SetMenu(child, first)) << "child windows have no menu bar";
  EXPECT_FALSE(SetMenu(frame, 0xDEADBEEF));
  EXPECT_EQ(GetMenu(child), 0u);
  DestroyWindow(frame);
  // Only the bar attached at destruction dies with the window.
  EXPECT_FALSE(IsMenu(second));
  EXPECT_TRUE(IsMenu(first)) << "a replaced menu stays the caller's";
}

}  // namespace
