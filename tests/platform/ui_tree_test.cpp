// Relations between windows: z-order, owners, enumeration and finding windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using ui_test::MakeWindow;

// Follows kGwHwndNext until 0, giving the z-order from first down to the bottom sibling.
std::vector<PLATFORM_HWND> Siblings(PLATFORM_HWND first) {
  std::vector<PLATFORM_HWND> order;
  for (PLATFORM_HWND window = first; window != 0; window = GetWindow(window, kGwHwndNext))
    order.push_back(window);
  return order;
}

TEST(WindowTreeTest, ChildrenStackInCreationOrderAndTopLevelWindowsOnTop) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND a = MakeWindow(kWsChild, frame, 1);
  const PLATFORM_HWND b = MakeWindow(kWsChild, frame, 2);
  const PLATFORM_HWND c = MakeWindow(kWsChild, frame, 3);
  EXPECT_EQ(GetWindow(frame, kGwChild), a) << "the first child made is the topmost, as in dialogs";
  EXPECT_EQ(Siblings(a), (std::vector<PLATFORM_HWND>{a, b, c}));
  EXPECT_EQ(GetWindow(c, kGwHwndPrev), b);
  EXPECT_EQ(GetWindow(b, kGwHwndFirst), a);
  EXPECT_EQ(GetWindow(a, kGwHwndLast), c);
  EXPECT_EQ(GetWindow(a, kGwHwndPrev), 0u);

  // A new top-level window goes above older ones: it becomes the desktop's first child, with frame
  // right below it.
  const PLATFORM_HWND later = MakeWindow(kWsPopup);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), kGwChild), later);
  EXPECT_EQ(GetWindow(later, kGwHwndNext), frame);
}

TEST(WindowTreeTest, StackingMovesWithinSiblingsOnly) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND a = MakeWindow(kWsChild, frame);
  const PLATFORM_HWND b = MakeWindow(kWsChild, frame);
  const PLATFORM_HWND c = MakeWindow(kWsChild, frame);
  // stranger is a's child, not its sibling, so it cannot serve as the window to insert after.
  const PLATFORM_HWND stranger = MakeWindow(kWsChild, a);
  // Keeps position and size and skips activation, so only the stacking changes.
  constexpr unsigned kOnlyZ = kSwpNoMove | kSwpNoSize | kSwpNoActivate;
  EXPECT_TRUE(SetWindowPos(c, kHwndTop, 0, 0, 0, 0, kOnlyZ));
  EXPECT_EQ(Siblings(GetWindow(frame, kGwChild)), (std::vector<PLATFORM_HWND>{c, a, b}));
  EXPECT_TRUE(SetWindowPos(c, kHwndBottom, 0, 0, 0, 0, kOnlyZ));
  EXPECT_EQ(Siblings(GetWindow(frame, kGwChild)), (std::vector<PLATFORM_HWND>{a, b, c}));
  // With a sibling as the insert-after handle, a goes directly below b: a, b, c becomes b, a, c.
  EXPECT_TRUE(SetWindowPos(a, b, 0, 0, 0, 0, kOnlyZ));
  EXPECT_EQ(Siblings(GetWindow(frame, kGwChild)), (std::vector<PLATFORM_HWND>{b, a, c}));
  EXPECT_FALSE(SetWindowPos(a, stranger, 0, 0, 0, 0, kOnlyZ)) << "not a sibling";
  EXPECT_FALSE(SetWindowPos(a, 0xDEADBEEF, 0, 0, 0, 0, kOnlyZ));
  // Both refused calls leave the order as it was.
  EXPECT_EQ(Siblings(GetWindow(frame, kGwChild)), (std::vector<PLATFORM_HWND>{b, a, c}));
}

TEST(WindowTreeTest, ParentsOwnersAndAncestors) {
  const PLATFORM_HWND frame = MakeWindow(kWsOverlappedWindow);
  const PLATFORM_HWND child = MakeWindow(kWsChild, frame);
  const PLATFORM_HWND grandchild = MakeWindow(kWsChild, child);
  const PLATFORM_HWND popup = MakeWindow(kWsPopup, grandchild);
  const PLATFORM_HWND overlapped = MakeWindow(kWsOverlapped, popup);

  EXPECT_EQ(GetParent(grandchild), child);
  EXPECT_EQ(GetWindow(popup, kGwOwner), frame) << "the owner is the top-level window above";
  EXPECT_EQ(GetParent(popup), frame) << "a popup's parent is its owner, as on the original";
  // GetParent reports the owner only for a popup: the overlapped window has popup as its owner,
  // yet no parent.
  EXPECT_EQ(GetParent(overlapped), 0u);
  EXPECT_EQ(GetWindow(overlapped, kGwOwner), popup);
  EXPECT_EQ(GetParent(frame), 0u);

  EXPECT_EQ(GetAncestor(grandchild, kGaParent), child);
  EXPECT_EQ(GetAncestor(frame, kGaParent), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(grandchild, kGaRoot), frame);
  // kGaRootOwner follows owners as well as parents: overlapped, then popup, then frame.
  EXPECT_EQ(GetAncestor(overlapped, kGaRootOwner), frame);
  // Nothing is above the desktop, so its root is 0.
  EXPECT_EQ(GetAncestor(GetDesktopWindow(), kGaRoot), 0u);

  EXPECT_TRUE(IsChild(frame, grandchild));
  EXPECT_FALSE(IsChild(grandchild, frame));
  EXPECT_FALSE(IsChild(frame, popup)) << "owned, not a child";
  EXPECT_FALSE(IsChild(frame, frame));
}

std::vector<PLATFORM_HWND> enumerated;

// Returns false, which stops the walk, once limit entries are collected; a limit of 0 never stops
// it.
bool Collect(PLATFORM_HWND window, intptr_t limit) {
  enumerated.push_back(window);
  return limit == 0 || static_cast<intptr_t>(enumerated.size()) < limit;
}

TEST(WindowTreeTest, EnumerationWalksDescendantsDepthFirstAndStopsOnRequest) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND a = MakeWindow(kWsChild, frame);
  const PLATFORM_HWND a1 = MakeWindow(kWsChild, a);
  const PLATFORM_HWND a2 = MakeWindow(kWsChild, a);
  const PLATFORM_HWND b = MakeWindow(kWsChild, frame);
  // Depth-first: a's children a1 and a2 come before a's sibling b.
  EXPECT_TRUE(EnumChildWindows(frame, Collect, 0));
  EXPECT_EQ(enumerated, (std::vector<PLATFORM_HWND>{a, a1, a2, b}));

  enumerated.clear();
  // With limit 2 the walk stops right after a1, the second window seen.
  EnumChildWindows(frame, Collect, 2);
  EXPECT_EQ(enumerated, (std::vector<PLATFORM_HWND>{a, a1}));

  const PLATFORM_HWND top = MakeWindow(kWsPopup);
  enumerated.clear();
  // Parent 0 walks the top-level windows in z-order, so top, made last, comes first; children of
  // frame are not included.
  EnumChildWindows(0, Collect, 0);
  EXPECT_EQ(enumerated, (std::vector<PLATFORM_HWND>{top, frame}));
  enumerated.clear();
  // Thread enumeration lists the thread's top-level windows in the same order.
  EnumThreadWindows(GetWindowThreadProcessId(frame, nullptr), Collect, 0);
  EXPECT_EQ(enumerated, (std::vector<PLATFORM_HWND>{top, frame}));

  // An invalid parent and a null callback both make the call return false.
  EXPECT_FALSE(EnumChildWindows(0xDEADBEEF, Collect, 0));
  EXPECT_FALSE(EnumChildWindows(frame, nullptr, 0));
}

TEST(WindowTreeTest, EnumerationSkipsWindowsDestroyedOnTheWay) {
  // Static, because the lambda has no captures and so can only reach the window through storage of
  // static duration.
  static PLATFORM_HWND victim;
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND first = MakeWindow(kWsChild, frame);
  victim = MakeWindow(kWsChild, frame);
  const PLATFORM_HWND last = MakeWindow(kWsChild, frame);
  enumerated.clear();
  EnumChildWindows(
      frame,
      [](PLATFORM_HWND window, intptr_t) {
        enumerated.push_back(window);
        // The first callback destroys victim before the walk reaches it; the later calls on the
        // dead handle change nothing, and the walk goes on to last.
        DestroyWindow(victim);
        return true;
      },
      0);
  EXPECT_EQ(enumerated, (std::vector<PLATFORM_HWND>{first, last}));
}

TEST(WindowTreeTest, FindWindowExMatchesClassWithoutCaseAndTitle) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup, 0, 0, 0, 0, 10, 10, "Main Frame");
  // MDIClient is a predefined class, so it is created without registering it.
  const PLATFORM_HWND mdi =
      CreateWindowEx(0, "MDIClient", "", kWsChild, 0, 0, 10, 10, frame, 0, nullptr);
  const PLATFORM_HWND first = MakeWindow(kWsChild, frame, 1, 0, 0, 10, 10, "Map");
  const PLATFORM_HWND second = MakeWindow(kWsChild, frame, 2, 0, 0, 10, 10, "Map");

  // Class and title both match without regard to case, and nullptr for either means any.
  EXPECT_EQ(FindWindowEx(frame, 0, "mdiclient", nullptr), mdi);
  EXPECT_EQ(FindWindowEx(frame, 0, nullptr, "map"), first);
  // The search starts just past the 'after' child, so it finds the second Map; past the second,
  // nothing is left.
  EXPECT_EQ(FindWindowEx(frame, first, "Recorder", "Map"), second);
  EXPECT_EQ(FindWindowEx(frame, second, "Recorder", "Map"), 0u);
  // With no filters the first child in z-order comes back, which is mdi, made first.
  EXPECT_EQ(FindWindowEx(frame, 0, nullptr, nullptr), mdi);
  EXPECT_EQ(FindWindowEx(frame, 0, "Recorder", ""), 0u) << "an empty title is a title";
  // Parent 0 and the desktop both search the top-level windows.
  EXPECT_EQ(FindWindowEx(0, 0, "Recorder", "main frame"), frame);
  EXPECT_EQ(FindWindowEx(GetDesktopWindow(), 0, nullptr, "Main Frame"), frame);
  EXPECT_EQ(FindWindow(nullptr, "Map"), 0u) << "only direct children are searched";
  EXPECT_EQ(FindWindowEx(frame, frame, nullptr, nullptr), 0u) << "'after' is not a child";
  EXPECT_EQ(FindWindowEx(0xDEADBEEF, 0, nullptr, nullptr), 0u);
}

TEST(WindowTreeTest, DialogItemsByIdentifier) {
  const PLATFORM_HWND dialog = MakeWindow(kWsPopup);
  const PLATFORM_HWND ok = MakeWindow(kWsChild, dialog, 1);
  const PLATFORM_HWND nested = MakeWindow(kWsChild, ok, 2);
  EXPECT_EQ(GetDlgItem(dialog, 1), ok);
  EXPECT_EQ(GetDlgItem(dialog, 2), 0u) << "direct children only";
  // Searching from ok finds its own child by id.
  EXPECT_EQ(GetDlgItem(ok, 2), nested);
  EXPECT_EQ(GetDlgCtrlID(nested), 2);
  EXPECT_EQ(GetDlgCtrlID(dialog), 0);
}

}  // namespace
