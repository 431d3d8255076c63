/*
 * Tests the report-style list view through its messages and through injected mouse and keyboard
 * input. They cover item and cell storage, check-box state images, selection and focus rules,
 * searching by state, deletion notifications and painting. Each test builds a ControlParent, adds
 * a two-column list with MakeList, and then either reads results back with SendMessage or inspects
 * the notices the parent recorded. TakeNotices and TakeCodes empty that record, so a test calls
 * one of them to drop notices from its setup before it asserts on the notices a later step
 * produces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_support.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"

namespace {

using namespace platform::ui;
using namespace controls_test;
namespace gfx = platform::gfx;

// State-image bits for check boxes: image 1 is the unchecked box and image 2 the checked one, as
// the check-box test asserts.
const unsigned kUnchecked = IndexToStateImageMask(1);
const unsigned kChecked = IndexToStateImageMask(2);

// A report list view with two columns and the given item labels (second cells "<label>2").
PLATFORM_HWND MakeList(ControlParent& parent, uint32_t style,
                       const std::vector<std::string>& labels, uint32_t ex_style = 0) {
  // The control id is 3, which the notices later carry as id_from. Report style is always set, and
  // the caller's style bits are added to it.
  const PLATFORM_HWND list =
      parent.Add("SysListView32", "", kLvsReport | style, 10, 10, 260, 150, 3);
  // Sent even when ex_style is 0; the check-box and full-row tests get their extended styles in
  // through this call.
  SendMessage(list, kLvmSetExtendedListViewStyle, 0, ex_style);
  const char* headings[] = {"Name", "Value"};
  for (int i = 0; i < 2; ++i) {
    // Each column is 100 pixels wide, so the second column spans x 100 to 200 and the tests'
    // clicks at x 150 land in it.
    LvColumn column{kLvcfText | kLvcfWidth, 0, 100, const_cast<char*>(headings[i])};
    // Inserting a column returns its index: 0 for the first, 1 for the second.
    EXPECT_EQ(SendMessage(list, kLvmInsertColumn, static_cast<uintptr_t>(i),
                          reinterpret_cast<intptr_t>(&column)),
              i);
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    // Item i is inserted at index i, so labels keep their order. Its lparam is 1000 + i, so the
    // item "b" carries 1001, and that is how notices identify it later.
    LvItem item{
        kLvifText | kLvifParam, static_cast<int>(i), 0, 0, 0, const_cast<char*>(labels[i].c_str())};
    item.lparam = 1000 + static_cast<intptr_t>(i);
    EXPECT_EQ(SendMessage(list, kLvmInsertItem, 0, reinterpret_cast<intptr_t>(&item)),
              static_cast<intptr_t>(i));
    const std::string second = labels[i] + "2";
    // The item index for kLvmSetItemText comes from wparam, so the struct's item field stays 0 and
    // only the sub-item (1) is set.
    LvItem cell{0, 0, 1, 0, 0, const_cast<char*>(second.c_str())};
    EXPECT_EQ(SendMessage(list, kLvmSetItemText, i, reinterpret_cast<intptr_t>(&cell)), 1);
  }
  // Drops the insert notices that setup produced, so each test sees only the notices its own steps
  // cause.
  parent.TakeNotices();
  return list;
}

// Reads one cell into a buffer of the given size. The buffer is pre-filled with '?', so the
// control must write a terminator even for a missing item. The returned count must equal the
// copied length, which excludes the terminator.
std::string CellText(PLATFORM_HWND list, int item, int column, int size = 64) {
  std::vector<char> buffer(static_cast<size_t>(size), '?');
  LvItem request{0, 0, column, 0, 0, buffer.data(), size};
  const intptr_t copied = SendMessage(list, kLvmGetItemText, static_cast<uintptr_t>(item),
                                      reinterpret_cast<intptr_t>(&request));
  EXPECT_EQ(copied, static_cast<intptr_t>(std::string(buffer.data()).size()));
  return buffer.data();
}

// Only the state bits named in mask come back; the others read as 0.
unsigned StateOf(PLATFORM_HWND list, int item, unsigned mask) {
  return static_cast<unsigned>(
      SendMessage(list, kLvmGetItemState, static_cast<uintptr_t>(item), mask));
}

// Fills the state and stateMask fields. The call returns false when the control answers 0, for
// example when the parent vetoes the change. Item -1 applies the state to every item.
bool SetState(PLATFORM_HWND list, int item, unsigned state, unsigned mask) {
  LvItem request{0, 0, 0, state, mask};
  return SendMessage(list, kLvmSetItemState, static_cast<uintptr_t>(item),
                     reinterpret_cast<intptr_t>(&request)) != 0;
}

// The requested part (kLvirBounds or kLvirLabel) goes in through rect.left; the control overwrites
// the rect with the item's rectangle in the list's client coordinates.
gfx::Rect ItemRect(PLATFORM_HWND list, int item, int part) {
  gfx::Rect rect{part, 0, 0, 0};
  EXPECT_EQ(SendMessage(list, kLvmGetItemRect, static_cast<uintptr_t>(item),
                        reinterpret_cast<intptr_t>(&rect)),
            1);
  return rect;
}

TEST(ListViewControlTest, KeepsItemsAndTheirCellsByColumn) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"alpha", "beta"});
  EXPECT_EQ(SendMessage(list, kLvmGetItemCount, 0, 0), 2);
  EXPECT_EQ(CellText(list, 1, 0), "beta");
  EXPECT_EQ(CellText(list, 1, 1), "beta2");
  // "alpha2" read into a 4-byte buffer gives 3 characters plus the terminator.
  EXPECT_EQ(CellText(list, 0, 1, 4), "alp") << "cut to the buffer";
  EXPECT_EQ(CellText(list, 5, 0), "");
  // Only columns 0 and 1 exist, so setting text in column 2 fails with 0.
  LvItem past_columns{0, 0, 2, 0, 0, const_cast<char*>("x")};
  EXPECT_EQ(SendMessage(list, kLvmSetItemText, 0, reinterpret_cast<intptr_t>(&past_columns)), 0);

  // Inserting in the middle, and a column before the others, keep cells with their columns.
  LvItem middle{kLvifText, 1, 0, 0, 0, const_cast<char*>("between")};
  // Inserting at index 1 pushes "beta" down to index 2.
  EXPECT_EQ(SendMessage(list, kLvmInsertItem, 0, reinterpret_cast<intptr_t>(&middle)), 1);
  LvItem sub_item{kLvifText, 0, 1, 0, 0, const_cast<char*>("x")};
  // kLvmInsertItem refuses an item with a nonzero sub-item and returns -1.
  EXPECT_EQ(SendMessage(list, kLvmInsertItem, 0, reinterpret_cast<intptr_t>(&sub_item)), -1);
  LvColumn first{kLvcfText | kLvcfWidth, 0, 50, const_cast<char*>("New")};
  // A new column 0 shifts the existing cells one column right, so "beta" is now in column 1 and
  // "beta2" in column 2.
  EXPECT_EQ(SendMessage(list, kLvmInsertColumn, 0, reinterpret_cast<intptr_t>(&first)), 0);
  EXPECT_EQ(CellText(list, 2, 1), "beta");
  EXPECT_EQ(CellText(list, 2, 2), "beta2");
  EXPECT_EQ(SendMessage(list, kLvmGetColumnWidth, 0, 0), 50);

  // Item 2 is "beta", whose lparam (1001) was set at creation and moved with the item.
  LvItem read{kLvifText | kLvifParam, 2, 0};
  char buffer[16];
  read.text = buffer;
  read.text_max = sizeof buffer;
  EXPECT_EQ(SendMessage(list, kLvmGetItem, 0, reinterpret_cast<intptr_t>(&read)), 1);
  EXPECT_EQ(read.lparam, 1001);
  // Only the successful middle insertion notified; the refused insert and the column insertion
  // send nothing.
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kLvnInsertItem}));
}

TEST(ListViewControlTest, CheckBoxesAreStateImagesOneAndTwo) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a", "b"});
  EXPECT_EQ(StateOf(list, 0, kLvisStateImageMask), 0u);
  // The call returns the previous extended style, which is 0 here.
  EXPECT_EQ(SendMessage(list, kLvmSetExtendedListViewStyle, kLvsExCheckboxes, kLvsExCheckboxes), 0);
  EXPECT_EQ(SendMessage(list, kLvmGetExtendedListViewStyle, 0, 0), kLvsExCheckboxes);
  // Turning on check boxes gives items that already exist the unchecked image.
  EXPECT_EQ(StateOf(list, 0, kLvisStateImageMask), kUnchecked) << "existing items";
  LvItem added{kLvifText, 2, 0, 0, 0, const_cast<char*>("c")};
  SendMessage(list, kLvmInsertItem, 0, reinterpret_cast<intptr_t>(&added));
  EXPECT_EQ(StateOf(list, 2, kLvisStateImageMask), kUnchecked) << "new items";
  // Drops the insert notice for "c".
  parent.TakeNotices();

  EXPECT_TRUE(SetState(list, 1, kChecked, kLvisStateImageMask));
  // The wide mask shows that only the check image changed: no selected or focused bit came along
  // with it.
  EXPECT_EQ(StateOf(list, 1, 0xFFFF), kChecked);
  const auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].code, kLvnItemChanging);
  EXPECT_EQ(notices[1].code, kLvnItemChanged);
  const NmItemActivate& changed = notices[1].list_view;
  EXPECT_EQ(changed.hdr.hwnd_from, list);
  // The id is the 3 that MakeList gave the control.
  EXPECT_EQ(changed.hdr.id_from, 3u);
  EXPECT_EQ(changed.item, 1);
  EXPECT_EQ(changed.old_state, kUnchecked);
  EXPECT_EQ(changed.new_state, kChecked);
  EXPECT_EQ(changed.changed, kLvifState);
  EXPECT_EQ(changed.lparam, 1001);
  // Setting the same state again still succeeds, but it sends neither the changing nor the changed
  // notice.
  EXPECT_TRUE(SetState(list, 1, kChecked, kLvisStateImageMask));
  EXPECT_TRUE(parent.TakeNotices().empty()) << "no change, no notification";
}

TEST(ListViewControlTest, ClickOnACheckBoxTogglesItWithoutSelecting) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a", "b"}, kLvsExCheckboxes);
  const gfx::Rect row = ItemRect(list, 1, kLvirBounds);
  // x = 8 lies in the check-box column at the row's left edge, the same x range the drawing test
  // inspects as 5 to 12; y is the middle of row 1.
  const gfx::Point box{8, (row.top + row.bottom) / 2};
  Click(list, box.x, box.y);
  EXPECT_EQ(StateOf(list, 1, kLvisStateImageMask), kChecked);
  EXPECT_EQ(StateOf(list, 1, kLvisSelected), 0u);
  auto notices = parent.TakeNotices();
  // Three notices arrive: changing, changed and NM_CLICK. The changed notice's action holds the
  // click point in list coordinates.
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[1].code, kLvnItemChanged);
  EXPECT_EQ(notices[1].list_view.new_state, kChecked);
  EXPECT_EQ(notices[1].list_view.action, box);
  EXPECT_EQ(notices[2].code, kNmClick);
  EXPECT_EQ(notices[2].list_view.item, 1);

  // Gives the list keyboard focus and makes item 0 the focused item, so the space key acts on item
  // 0, which starts unchecked.
  SetFocus(list);
  SetState(list, 0, kLvisFocused, kLvisFocused);
  parent.TakeNotices();
  PressKey(kVkSpace);
  EXPECT_EQ(StateOf(list, 0, kLvisStateImageMask), kChecked) << "space toggles the focused item";
}

TEST(ListViewControlTest, ClickSelectsTheItemAloneAndClickingElsewhereClearsTheSelection) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a", "b", "c"});
  // Pre-selects item 0, so the test can show that the click clears it.
  SetState(list, 0, kLvisSelected, kLvisSelected);
  parent.TakeNotices();
  const gfx::Rect label = ItemRect(list, 2, kLvirLabel);
  Click(list, label.left + 3, label.top + 3);
  EXPECT_EQ(StateOf(list, 2, kLvisSelected | kLvisFocused), kLvisSelected | kLvisFocused);
  EXPECT_EQ(StateOf(list, 0, kLvisSelected), 0u);
  EXPECT_EQ(SendMessage(list, kLvmGetSelectedCount, 0, 0), 1);
  EXPECT_EQ(SendMessage(list, kLvmGetNextItem, static_cast<uintptr_t>(-1), kLvniSelected), 2);
  // One changing/changed pair arrives for each item whose state changed (item 0 deselected, item 2
  // selected and focused), then NM_CLICK.
  EXPECT_EQ(parent.TakeCodes(),
            (std::vector<unsigned>{kLvnItemChanging, kLvnItemChanged, kLvnItemChanging,
                                   kLvnItemChanged, kNmClick}));
  // Without full-row selection a click in the second column selects nothing.
  Click(list, 150, label.top + 3);
  EXPECT_EQ(SendMessage(list, kLvmGetSelectedCount, 0, 0), 0);
}

TEST(ListViewControlTest, FullRowSelectTakesClicksAnywhereInTheRow) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a", "b"}, kLvsExFullRowSelect);
  const gfx::Rect row = ItemRect(list, 1, kLvirBounds);
  Click(list, 150, row.top + 3);
  EXPECT_EQ(StateOf(list, 1, kLvisSelected), kLvisSelected);
  // Hit-testing x = 150 finds item 1 and reports sub-item 1, because that point is in the second
  // column.
  LvHitTestInfo hit{{150, row.top + 3}};
  EXPECT_EQ(SendMessage(list, kLvmHitTest, 0, reinterpret_cast<intptr_t>(&hit)), 1);
  EXPECT_EQ(hit.sub_item, 1);
  EXPECT_EQ(hit.flags, kLvhtOnItemLabel);
  // 40 pixels below the last row, the hit test returns -1 with kLvhtNowhere.
  LvHitTestInfo below{{150, row.bottom + 40}};
  EXPECT_EQ(SendMessage(list, kLvmHitTest, 0, reinterpret_cast<intptr_t>(&below)), -1);
  EXPECT_EQ(below.flags, kLvhtNowhere);
}

TEST(ListViewControlTest, ParentMayRefuseAChange) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a"}, kLvsExCheckboxes);
  // A nonzero answer to LVN_ITEMCHANGING vetoes the change, so the control sends no
  // LVN_ITEMCHANGED and the state stays unchecked.
  parent.SetAnswer(kWmNotify, [](uintptr_t, intptr_t lparam) -> std::optional<intptr_t> {
    return reinterpret_cast<const NmHdr*>(lparam)->code == kLvnItemChanging ? 1 : 0;
  });
  EXPECT_FALSE(SetState(list, 0, kChecked, kLvisStateImageMask));
  EXPECT_EQ(StateOf(list, 0, kLvisStateImageMask), kUnchecked);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kLvnItemChanging}));
}

TEST(ListViewControlTest, SingleSelectionAndOneFocusAreKept) {
  ControlParent parent;
  const PLATFORM_HWND single = MakeList(parent, kLvsSingleSel, {"a", "b", "c"});
  // With kLvsSingleSel, selecting item 2 takes both selection and focus away from item 0.
  SetState(single, 0, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  SetState(single, 2, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  EXPECT_EQ(StateOf(single, 0, kLvisSelected | kLvisFocused), 0u);
  EXPECT_EQ(SendMessage(single, kLvmGetSelectedCount, 0, 0), 1);

  const PLATFORM_HWND multiple = MakeList(parent, 0, {"a", "b", "c"});
  SetState(multiple, 0, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  SetState(multiple, 2, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  // Without single selection, item 0 keeps its selection but loses the focus, because only one
  // item holds the focus.
  EXPECT_EQ(StateOf(multiple, 0, kLvisSelected | kLvisFocused), kLvisSelected);
  // Item -1 clears the selection bit on every item at once.
  EXPECT_TRUE(SetState(multiple, -1, 0, kLvisSelected));
  EXPECT_EQ(SendMessage(multiple, kLvmGetSelectedCount, 0, 0), 0);
}

TEST(ListViewControlTest, NextItemFindsItemsWithTheGivenState) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a", "b", "c", "d"});
  SetState(list, 1, kLvisSelected, kLvisSelected);
  SetState(list, 3, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
  struct Case {
    int start;
    unsigned flags;
    intptr_t found;
  };
  // A start of -1 searches from item 0; otherwise the search begins after the start item. For
  // example, {1, selected} skips item 1 and finds 3. Above and Below search upward and downward
  // from the start, and a start past the end (9) finds nothing.
  const Case cases[] = {
      {-1, kLvniAll, 0},
      {0, kLvniAll, 1},
      {-1, kLvniSelected, 1},
      {1, kLvniSelected, 3},
      {3, kLvniSelected, -1},
      {-1, kLvniFocused, 3},
      {3, kLvniSelected | kLvniAbove, 1},
      {1, kLvniSelected | kLvniBelow, 3},
      {9, kLvniAll, -1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SendMessage(list, kLvmGetNextItem, static_cast<uintptr_t>(test.start), test.flags),
              test.found)
        << test.start << " " << test.flags;
  }
}

TEST(ListViewControlTest, DeletingTellsTheParentAboutEachItemUnlessItDeclines) {
  ControlParent parent;
  const PLATFORM_HWND list = MakeList(parent, 0, {"a", "b", "c"});
  // Deleting item 1 ("b") succeeds, while index 5 does not exist, fails and sends nothing.
  EXPECT_EQ(SendMessage(list, kLvmDeleteItem, 1, 0), 1);
  EXPECT_EQ(SendMessage(list, kLvmDeleteItem, 5, 0), 0);
  auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, kLvnDeleteItem);
  EXPECT_EQ(notices[0].list_view.lparam, 1001);
  EXPECT_EQ(CellText(list, 1, 0), "c");
  EXPECT_EQ(SendMessage(list, kLvmDeleteAllItems, 0, 0), 1);
  // kLvmDeleteAllItems first sends LVN_DELETEALLITEMS, then one LVN_DELETEITEM for each of the two
  // remaining items.
  EXPECT_EQ(parent.TakeCodes(),
            (std::vector<unsigned>{kLvnDeleteAllItems, kLvnDeleteItem, kLvnDeleteItem}));
  EXPECT_EQ(SendMessage(list, kLvmGetItemCount, 0, 0), 0);

  const PLATFORM_HWND other = MakeList(parent, 0, {"a", "b"});
  // A nonzero answer to LVN_DELETEALLITEMS stops the per-item notices.
  parent.SetAnswer(kWmNotify, [](uintptr_t, intptr_t) { return std::optional<intptr_t>(1); });
  SendMessage(other, kLvmDeleteAllItems, 0, 0);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kLvnDeleteAllItems}));
}

TEST(ListViewControlTest, DrawsHeaderCheckBoxesAndTheFocusedSelection) {
  ControlParent parent;
  const PLATFORM_HWND list =
      MakeList(parent, 0, {"a", "b"}, kLvsExCheckboxes | kLvsExFullRowSelect);
  SetState(list, 0, kChecked, kLvisStateImageMask);
  SetState(list, 1, kLvisSelected, kLvisSelected);
  // Rendered before the list has focus, to compare against the focused picture below.
  const auto unfocused = Render(parent);
  SetFocus(list);
  const auto picture = Render(parent);
  // The header: raised buttons in the face colour.
  EXPECT_EQ(PixelAt(picture, list, 0, 0), GetSysColor(kColor3dLight));
  // The first header button spans x 0 to 99 (the column width is 100): light at the left edge,
  // face colour in the middle, dark shadow at x 99.
  EXPECT_EQ(PixelAt(picture, list, 50, 3), GetSysColor(kColor3dFace));
  EXPECT_EQ(PixelAt(picture, list, 99, 3), GetSysColor(kColor3dDkShadow));
  const gfx::Rect first = ItemRect(list, 0, kLvirBounds);
  const gfx::Rect second = ItemRect(list, 1, kLvirBounds);
  EXPECT_GT(first.top, 10);
  // The check-mark area of row 0, which is checked; the same area in unchecked row 1 must have no
  // dark pixels.
  const gfx::Rect mark{5, first.top + 4, 12, first.bottom - 4};
  EXPECT_GT(DarkPixels(picture, list, mark), 5);
  EXPECT_EQ(DarkPixels(picture, list, {5, second.top + 4, 12, second.bottom - 4}), 0);
  // x = 190 lies in the second column, which is highlighted only because of full-row select; row 0
  // is not selected and stays window-coloured.
  EXPECT_EQ(PixelAt(picture, list, 190, second.top + 1), GetSysColor(kColorHighlight));
  EXPECT_EQ(PixelAt(unfocused, list, 190, second.top + 1), GetSysColor(kColorWindow))
      << "without the focus or LVS_SHOWSELALWAYS the selection is not shown";
  EXPECT_EQ(PixelAt(picture, list, 190, first.top + 1), GetSysColor(kColorWindow));
}

}  // namespace
