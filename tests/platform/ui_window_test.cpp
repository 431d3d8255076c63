// Creating and destroying windows: notifications and their order, window data, text, classes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using ui_test::MakeWindow;
using ui_test::TakeMessages;
using Sequence = std::vector<std::pair<PLATFORM_HWND, unsigned>>;

// The creation and destruction messages the lifecycle checks filter on; others are dropped by
// TakeMessages.
const std::vector<unsigned> kLifecycle = {kWmGetMinMaxInfo, kWmNcCreate, kWmCreate,
                                          kWmSize,          kWmMove,     kWmParentNotify,
                                          kWmShowWindow,    kWmDestroy,  kWmNcDestroy};

TEST(WindowLifecycleTest, CreationSendsTheOriginalsNotificationsInOrder) {
  // A top-level window gets WM_GETMINMAXINFO first; without kWsVisible, no WM_SHOWWINDOW follows
  // WM_MOVE.
  const PLATFORM_HWND frame = MakeWindow(kWsOverlappedWindow);
  EXPECT_EQ(TakeMessages(kLifecycle), (Sequence{{frame, kWmGetMinMaxInfo},
                                                {frame, kWmNcCreate},
                                                {frame, kWmCreate},
                                                {frame, kWmSize},
                                                {frame, kWmMove}}));

  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsVisible, frame, 7);
  // A child gets no WM_GETMINMAXINFO. Its parent hears of it by WM_PARENTNOTIFY after the child's
  // WM_MOVE, and the visible style adds WM_SHOWWINDOW last.
  EXPECT_EQ(TakeMessages(kLifecycle), (Sequence{{child, kWmNcCreate},
                                                {child, kWmCreate},
                                                {child, kWmSize},
                                                {child, kWmMove},
                                                {frame, kWmParentNotify},
                                                {child, kWmShowWindow}}));
  // IsWindowVisible looks at the ancestors too, so the child reads as hidden while frame is.
  EXPECT_TRUE(IsWindowVisible(child) == false) << "the frame itself is still hidden";
}

TEST(WindowLifecycleTest, CreateStructCarriesTheArguments) {
  // Static, so the capture-less lambda can store into them; the name is copied into a string
  // during WM_CREATE, so no pointer from the call is read afterwards.
  static CreateStruct seen;
  static std::string seen_title;
  constexpr auto proc = [](PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam,
                           intptr_t lparam) -> intptr_t {
    if (message == kWmCreate) {
      seen = *reinterpret_cast<const CreateStruct*>(lparam);
      seen_title = seen.name;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
  };
  ASSERT_NE(RegisterClass({0, proc, 0, "Probe"}), 0);
  int parameter = 0;
  const PLATFORM_HWND owner = MakeWindow(kWsPopup);
  const PLATFORM_HWND window =
      CreateWindowEx(kWsExToolWindow, "PROBE", "Title", kWsPopup | kWsBorder, 10, 20, 30, 40, owner,
                     0, &parameter);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(seen.create_params, &parameter);
  EXPECT_EQ(seen.parent, owner);
  EXPECT_EQ(seen.x, 10);
  EXPECT_EQ(seen.y, 20);
  EXPECT_EQ(seen.cx, 30);
  EXPECT_EQ(seen.cy, 40);
  EXPECT_EQ(seen.style, kWsPopup | kWsBorder);
  EXPECT_EQ(seen.ex_style, kWsExToolWindow);
  EXPECT_EQ(seen_title, "Title");
  char title[16];
  // The count excludes the terminator: 5 for "Title".
  EXPECT_EQ(GetWindowText(window, title, sizeof title), 5);
  EXPECT_STREQ(title, "Title");
  EXPECT_EQ(GetWindow(window, kGwOwner), owner);
}

TEST(WindowLifecycleTest, CreationFailsWhenTheProcedureRefuses) {
  static unsigned refused_message;
  constexpr auto proc = [](PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam,
                           intptr_t lparam) -> intptr_t {
    ui_test::Record(hwnd, message, wparam, lparam);
    if (message == refused_message)
      return message == kWmNcCreate ? 0 : -1;
    return DefWindowProc(hwnd, message, wparam, lparam);
  };
  ASSERT_NE(RegisterClass({0, proc, 0, "Refusing"}), 0);
  // Refusing WM_NCCREATE skips WM_CREATE and WM_DESTROY, leaving only WM_NCDESTROY; refusing
  // WM_CREATE still runs both destruction messages.
  const struct {
    unsigned refused;
    std::vector<unsigned> expected;
  } cases[] = {
      {kWmNcCreate, {kWmNcCreate, kWmNcDestroy}},
      {kWmCreate, {kWmNcCreate, kWmCreate, kWmDestroy, kWmNcDestroy}},
  };
  for (const auto& c : cases) {
    refused_message = c.refused;
    EXPECT_EQ(CreateWindowEx(0, "Refusing", "", kWsPopup, 0, 0, 10, 10, 0, 0, nullptr), 0u);
    const Sequence got = TakeMessages(kLifecycle);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].second, c.expected[i]) << "refusing " << c.refused << " step " << i;
      // Every handle seen during the failed creation is already dead when CreateWindowEx returns
      // 0.
      EXPECT_FALSE(IsWindow(got[i].first));
    }
  }
}

TEST(WindowLifecycleTest, CreationRejectsBadArguments) {
  ui_test::RegisterRecorderClass();
  const PLATFORM_HWND popup = MakeWindow(kWsPopup);
  const PLATFORM_HWND gone = MakeWindow(kWsPopup);
  DestroyWindow(gone);
  // Each of these must return 0: a null or unknown class, a child with no parent or a destroyed
  // one, a popup with a destroyed owner, and a top-level window whose menu argument is not a menu.
  EXPECT_EQ(CreateWindowEx(0, nullptr, "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowEx(0, "Recorder", "", kWsChild, 0, 0, 1, 1, 0, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowEx(0, "Recorder", "", kWsChild, 0, 0, 1, 1, gone, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowEx(0, "Recorder", "", kWsPopup, 0, 0, 1, 1, gone, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowEx(0, "Recorder", "", kWsPopup, 0, 0, 1, 1, popup, 12345, nullptr), 0u)
      << "a top-level window's menu must be a menu";
}

TEST(WindowLifecycleTest, NestingHasALimitInsteadOfExhaustingTheStack) {
  PLATFORM_HWND parent = MakeWindow(kWsPopup);
  int depth = 1;
  // Each new child goes one level deeper; the loop ends at the first refusal, which must come
  // before 10000 levels.
  for (; depth < 10000; ++depth) {
    const PLATFORM_HWND child =
        CreateWindowEx(0, "Recorder", "", kWsChild, 0, 0, 1, 1, parent, 0, nullptr);
    if (child == 0)
      break;
    parent = child;
  }
  EXPECT_LT(depth, 10000);
  ui_test::TakeLog();
  // Destroying from the root must take the whole chain, including the deepest window.
  EXPECT_TRUE(DestroyWindow(GetAncestor(parent, kGaRoot)));
  EXPECT_FALSE(IsWindow(parent));
}

TEST(WindowLifecycleTest, DestroyFollowsTheOriginalsOrder) {
  const PLATFORM_HWND frame = MakeWindow(kWsOverlappedWindow | kWsVisible);
  const PLATFORM_HWND first = MakeWindow(kWsChild | kWsVisible, frame, 1);
  const PLATFORM_HWND grandchild = MakeWindow(kWsChild | kWsVisible, first, 3);
  const PLATFORM_HWND second = MakeWindow(kWsChild | kWsVisible, frame, 2);
  const PLATFORM_HWND owned = MakeWindow(kWsPopup | kWsVisible, frame);
  ui_test::TakeLog();

  ASSERT_TRUE(DestroyWindow(frame));
  // Owned windows go first, each getting both messages. WM_DESTROY then runs parent before
  // children, depth-first in z-order, and WM_NCDESTROY runs children before parents, with the
  // frame last. No WM_SHOWWINDOW appears, although the windows were visible.
  EXPECT_EQ(TakeMessages({kWmShowWindow, kWmDestroy, kWmNcDestroy}),
            (Sequence{{owned, kWmDestroy},
                      {owned, kWmNcDestroy},
                      {frame, kWmDestroy},
                      {first, kWmDestroy},
                      {grandchild, kWmDestroy},
                      {second, kWmDestroy},
                      {grandchild, kWmNcDestroy},
                      {first, kWmNcDestroy},
                      {second, kWmNcDestroy},
                      {frame, kWmNcDestroy}}));
  for (const PLATFORM_HWND window : {frame, first, grandchild, second, owned})
    EXPECT_FALSE(IsWindow(window));
  // A second destroy of the same handle fails.
  EXPECT_FALSE(DestroyWindow(frame));
}

TEST(WindowLifecycleTest, DestroyingAChildNotifiesTheParentFirstAndHidesIt) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup);
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsVisible, frame, 4);
  ui_test::TakeLog();
  ASSERT_TRUE(DestroyWindow(child));
  const std::vector<ui_test::Recorded> log = ui_test::TakeLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].hwnd, frame);
  EXPECT_EQ(log[0].message, kWmParentNotify);
  // wparam packs WM_DESTROY with the child's id 4, and lparam carries the child's handle; the
  // WM_WINDOWPOSCHANGING that follows starts the hiding.
  EXPECT_EQ(log[0].wparam, MakeWparam(kWmDestroy, 4));
  EXPECT_EQ(log[0].lparam, static_cast<intptr_t>(child));
  EXPECT_EQ(log[1].message, kWmWindowPosChanging);
  // The child is unlinked, so frame has no children left.
  EXPECT_EQ(GetWindow(frame, kGwChild), 0u);
}

TEST(WindowLifecycleTest, HandlesInsideADestroyedWindowAreCleared) {
  const PLATFORM_HWND frame = MakeWindow(kWsPopup | kWsVisible);
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsVisible, frame);
  // Focus, capture and a timer all point into frame's subtree, and destroying frame must clear
  // every one of them.
  SetFocus(child);
  SetCapture(child);
  ASSERT_NE(SetTimer(child, 5, 100, nullptr), 0u);
  ASSERT_EQ(GetActiveWindow(), frame);
  DestroyWindow(frame);
  EXPECT_EQ(GetFocus(), 0u);
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(GetActiveWindow(), 0u);
  EXPECT_FALSE(KillTimer(child, 5));
}

TEST(WindowLifecycleTest, OnlyTheOwningThreadDestroysAWindow) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  bool destroyed_elsewhere = true;
  // From a thread that did not make the window, DestroyWindow returns false and the window stays
  // alive.
  std::thread([&] { destroyed_elsewhere = DestroyWindow(window); }).join();
  EXPECT_FALSE(destroyed_elsewhere);
  EXPECT_TRUE(IsWindow(window));
  // The desktop window cannot be destroyed.
  EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

TEST(WindowLifecycleTest, WindowsOfAnEndedThreadAreGone) {
  PLATFORM_HWND window = 0;
  PLATFORM_HWND child = 0;
  const PLATFORM_HWND parent_here = MakeWindow(kWsPopup);
  std::thread([&] {
    window = MakeWindow(kWsPopup);
    // Without WS_EX_NOPARENTNOTIFY the child would wait for this blocked thread to answer.
    child = MakeWindow(kWsChild, parent_here, 0, 0, 0, 10, 10, "", kWsExNoParentNotify);
  }).join();
  // Both windows the ended thread made are gone, including the child it put under a window of this
  // thread.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetWindow(parent_here, kGwChild), 0u);
  // Messages to the dead handle fail: SendMessage returns 0 and PostMessage returns false.
  EXPECT_EQ(SendMessage(window, kWmUser, 0, 0), 0);
  EXPECT_FALSE(PostMessage(window, kWmUser, 0, 0));
}

TEST(WindowLifecycleTest, CloseDestroysByDefault) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  // RecordingProc passes WM_CLOSE on to DefWindowProc, which destroys the window.
  SendMessage(window, kWmClose, 0, 0);
  EXPECT_FALSE(IsWindow(window));
}

TEST(WindowStateTest, EnablingReportsThePreviousStateAndAnnouncesChanges) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  ui_test::TakeLog();
  // EnableWindow returns true when the window was disabled before the call, so it gives false here
  // and true on the next two calls.
  EXPECT_FALSE(EnableWindow(window, false)) << "it was enabled";
  EXPECT_FALSE(IsWindowEnabled(window));
  EXPECT_TRUE(EnableWindow(window, false));
  EXPECT_TRUE(EnableWindow(window, true));
  EXPECT_TRUE(IsWindowEnabled(window));
  const std::vector<ui_test::Recorded> log = ui_test::TakeLog();
  // The repeated disable sends no WM_ENABLE; wparam carries the new state, 0 and then 1.
  ASSERT_EQ(log.size(), 2u) << "only changes are announced";
  EXPECT_EQ(log[0].message, kWmEnable);
  EXPECT_EQ(log[0].wparam, 0u);
  EXPECT_EQ(log[1].wparam, 1u);
}

TEST(WindowTextTest, TextGoesThroughTheTextMessages) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup, 0, 0, 0, 0, 10, 10, "Start");
  EXPECT_EQ(GetWindowTextLength(window), 5);
  ASSERT_TRUE(SetWindowText(window, "Hello, world"));
  char buffer[6];
  // The 6-byte buffer holds five characters and the terminator, so the text is cut to "Hello" and
  // 5 is returned, while the stored length stays 12.
  EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Hello");
  EXPECT_EQ(GetWindowTextLength(window), 12);
  // A null text sets an empty title.
  ASSERT_TRUE(SetWindowText(window, nullptr));
  EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // Each of the six text calls above reached the procedure as one message.
  EXPECT_EQ(TakeMessages({kWmSetText, kWmGetText, kWmGetTextLength}).size(), 6u);
}

TEST(WindowTextTest, AnotherThreadReadsTheTextWithoutAsking) {
  const PLATFORM_HWND window = MakeWindow(kWsPopup, 0, 0, 0, 0, 10, 10, "Busy");
  ui_test::TakeLog();
  std::string read;
  int length = 0;
  // Another thread reads the stored title without sending WM_GETTEXT, so it needs no answer from
  // this thread, which is blocked in join, and nothing is logged.
  std::thread([&] {
    char buffer[16];
    GetWindowText(window, buffer, sizeof buffer);
    read = buffer;
    length = GetWindowTextLength(window);
  }).join();
  EXPECT_EQ(read, "Busy");
  EXPECT_EQ(length, 4);
  EXPECT_TRUE(ui_test::TakeLog().empty());
}

TEST(WindowDataTest, LongPtrSlotsReadAndReplace) {
  const PLATFORM_HWND parent = MakeWindow(kWsPopup);
  const PLATFORM_HWND child = MakeWindow(kWsChild | kWsTabStop, parent, 42);
  // A child's kGwlpId holds its control id; setting it returns the old value, and GetDlgCtrlID
  // sees the new one.
  EXPECT_EQ(GetWindowLongPtr(child, kGwlpId), 42);
  EXPECT_EQ(SetWindowLongPtr(child, kGwlpId, 43), 42);
  EXPECT_EQ(GetDlgCtrlID(child), 43);
  // User data starts at 0, so the first set returns 0.
  EXPECT_EQ(SetWindowLongPtr(child, kGwlpUserData, -5), 0);
  EXPECT_EQ(GetWindowLongPtr(child, kGwlpUserData), -5);
  EXPECT_EQ(GetWindowLongPtr(child, kGwlpWndProc),
            reinterpret_cast<intptr_t>(&ui_test::RecordingProc));
  EXPECT_EQ(SetWindowLongPtr(child, kGwlpWndProc, 0), 0) << "a null procedure is refused";
  EXPECT_EQ(SetWindowLongPtr(parent, kGwlpId, 9), 0) << "menus change through SetMenu";
  const auto popup_style = GetWindowLongPtr(parent, kGwlStyle);
  // The popup style sets the top bit of the 32-bit value, so the sign-extended value is negative,
  // and a cast back to uint32_t restores it.
  EXPECT_LT(popup_style, 0) << "styles are sign-extended like the original's";
  EXPECT_EQ(static_cast<uint32_t>(popup_style), kWsPopup);
  // Offsets from 0 up address class extra bytes; the Recorder class has none, so these reads
  // return 0.
  EXPECT_EQ(GetWindowLongPtr(child, 0), 0) << "no extra bytes";
  EXPECT_EQ(GetWindowLongPtr(child, 12345), 0);
}

TEST(WindowDataTest, StyleChangesAreAnnouncedAndKeepTheChildBit) {
  const PLATFORM_HWND parent = MakeWindow(kWsPopup);
  const PLATFORM_HWND child = MakeWindow(kWsChild, parent);
  ui_test::TakeLog();
  // The new style lacks kWsChild, yet the stored style keeps it; the call returns the old style.
  EXPECT_EQ(static_cast<uint32_t>(SetWindowLongPtr(child, kGwlStyle, kWsBorder)), kWsChild);
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtr(child, kGwlStyle)), kWsChild | kWsBorder);
  EXPECT_EQ(TakeMessages({kWmStyleChanging, kWmStyleChanged}),
            (Sequence{{child, kWmStyleChanging}, {child, kWmStyleChanged}}));
  SetWindowLongPtr(child, kGwlStyle, kWsChild | kWsBorder);
  EXPECT_TRUE(ui_test::TakeLog().empty()) << "an unchanged style sends nothing";
  // Extended style changes return the old extended style, 0 here.
  EXPECT_EQ(SetWindowLongPtr(child, kGwlExStyle, kWsExClientEdge), 0);
  EXPECT_EQ(GetWindowLongPtr(child, kGwlExStyle), kWsExClientEdge);
}

TEST(WindowDataTest, DialogSlotsLiveInTheClassExtraBytes) {
  // kDlgWindowExtra extra bytes make room for the kDwlp slots.
  ASSERT_NE(RegisterClass({0, DefWindowProc, kDlgWindowExtra, "DialogLike"}), 0);
  const PLATFORM_HWND dialog =
      CreateWindowEx(0, "DialogLike", "", kWsPopup, 0, 0, 10, 10, 0, 0, nullptr);
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(SetWindowLongPtr(dialog, kDwlpMsgResult, 7), 0);
  // INTPTR_MIN checks that the slot keeps the full pointer width.
  EXPECT_EQ(SetWindowLongPtr(dialog, kDwlpUser, INTPTR_MIN), 0);
  EXPECT_EQ(GetWindowLongPtr(dialog, kDwlpMsgResult), 7);
  EXPECT_EQ(GetWindowLongPtr(dialog, kDwlpUser), INTPTR_MIN);
  // A slot starting at kDlgWindowExtra - 7 runs past the extra bytes, so it is refused; -1000 is
  // refused too.
  EXPECT_EQ(SetWindowLongPtr(dialog, kDlgWindowExtra - 7, 1), 0) << "a slot past the end";
  EXPECT_EQ(SetWindowLongPtr(dialog, -1000, 1), 0);
}

TEST(WindowClassTest, RegistrationRules) {
  // A class needs a procedure and a non-empty name, an extra-byte count that is neither -1 nor
  // 40001, and a name not yet taken, compared without regard to case.
  EXPECT_EQ(RegisterClass({0, nullptr, 0, "NoProcedure"}), 0);
  EXPECT_EQ(RegisterClass({0, DefWindowProc, 0, nullptr}), 0);
  EXPECT_EQ(RegisterClass({0, DefWindowProc, 0, ""}), 0);
  EXPECT_EQ(RegisterClass({0, DefWindowProc, -1, "Negative"}), 0);
  EXPECT_EQ(RegisterClass({0, DefWindowProc, 40001, "Huge"}), 0);
  EXPECT_EQ(RegisterClass({0, DefWindowProc, 0, "mdiclient"}), 0) << "predefined, any case";
  const uint16_t atom = RegisterClass({0, DefWindowProc, 0, "Mine"});
  // Registered classes get atoms of at least 0xC000.
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(RegisterClass({0, DefWindowProc, 0, "MINE"}), 0);

  const PLATFORM_HWND window = CreateWindowEx(0, "mine", "", kWsPopup, 0, 0, 1, 1, 0, 0, nullptr);
  char name[8];
  // GetClassName gives the name as it was registered, not as it was looked up.
  EXPECT_EQ(GetClassName(window, name, sizeof name), 4);
  EXPECT_STREQ(name, "Mine");
  EXPECT_FALSE(UnregisterClass("Mine")) << "a window of the class is alive";
  DestroyWindow(window);
  // Once no window of the class is left, it can be unregistered by any case of its name, but only
  // once.
  EXPECT_TRUE(UnregisterClass("mine"));
  EXPECT_FALSE(UnregisterClass("Mine"));
  EXPECT_FALSE(UnregisterClass(nullptr));
  // The predefined MDIClient class still makes children.
  EXPECT_NE(
      CreateWindowEx(0, "MDIClient", "", kWsChild, 0, 0, 1, 1, MakeWindow(kWsPopup), 0, nullptr),
      0u);
}

// Every call answers an invalid, destroyed or zero handle with its documented failure value.
TEST(WindowInvalidHandleTest, EveryCallFailsQuietly) {
  const PLATFORM_HWND destroyed = MakeWindow(kWsPopup);
  DestroyWindow(destroyed);
  // Checked against three handles: 0, a destroyed window and an arbitrary value.
  for (const PLATFORM_HWND bad : {PLATFORM_HWND{0}, destroyed, PLATFORM_HWND{0xDEADBEEF}}) {
    SCOPED_TRACE(bad);
    // The buffer starts non-empty, so the check below shows that a failed GetWindowText writes an
    // empty string.
    char buffer[8] = "x";
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, kSwShow));
    EXPECT_FALSE(IsWindowVisible(bad));
    EXPECT_FALSE(EnableWindow(bad, false));
    EXPECT_FALSE(IsWindowEnabled(bad));
    EXPECT_FALSE(SetWindowText(bad, "x"));
    EXPECT_EQ(GetWindowText(bad, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetWindowTextLength(bad), 0);
    EXPECT_EQ(GetClassName(bad, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetWindowLongPtr(bad, kGwlStyle), 0);
    EXPECT_EQ(SetWindowLongPtr(bad, kGwlpUserData, 1), 0);
    EXPECT_EQ(SetWindowLongPtr(bad, kGwlStyle, 1), 0);
    EXPECT_EQ(GetWindowThreadProcessId(bad, nullptr), 0u);
    EXPECT_EQ(SendMessage(bad, kWmUser, 0, 0), 0);
    EXPECT_EQ(GetParent(bad), 0u);
    EXPECT_EQ(GetWindow(bad, kGwChild), 0u);
    EXPECT_EQ(GetAncestor(bad, kGaRoot), 0u);
    EXPECT_EQ(GetDlgItem(bad, 1), 0u);
    EXPECT_EQ(GetDlgCtrlID(bad), 0);
    EXPECT_FALSE(IsChild(bad, bad));
    // SetTimer treats 0 as a request for a thread timer, so SetFocus and SetTimer are given the
    // destroyed handle when bad is 0.
    EXPECT_EQ(SetFocus(bad == 0 ? destroyed : bad), 0u);
    EXPECT_EQ(SetCapture(bad), 0u);
    EXPECT_EQ(SetTimer(bad == 0 ? destroyed : bad, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(bad, 1));
    Msg msg{bad, kWmUser, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessage(&msg), 0);
  }
  // Null message pointers are refused as well.
  EXPECT_EQ(DispatchMessage(nullptr), 0);
  EXPECT_FALSE(TranslateMessage(nullptr));
  // A null buffer gives 0 even for a live window.
  EXPECT_EQ(GetWindowText(MakeWindow(kWsPopup), nullptr, 10), 0);
}

}  // namespace
