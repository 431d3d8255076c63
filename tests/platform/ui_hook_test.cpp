// Get-message hooks and subclassing through the window procedure slot.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/ui/hooks.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;
using ui_test::MakeWindow;

// Shared log that the hook and subclass procedures append to; each test clears it first, so the
// expected strings hold only that test's calls.
std::string trail;

// Appends "outer;" and adds 100 to the wparam of kWmUser messages before passing the call on. It
// is installed after InnerHook, so it runs first.
intptr_t OuterHook(int code, uintptr_t wparam, intptr_t lparam) {
  trail += "outer;";
  // For a get-message hook, lparam points at the Msg being taken, so writes through it change what
  // the caller and the later hooks see.
  auto* msg = reinterpret_cast<Msg*>(lparam);
  if (msg->message == kWmUser)
    msg->wparam += 100;
  return CallNextHookEx(0, code, wparam, lparam);
}

intptr_t InnerHook(int code, uintptr_t wparam, intptr_t lparam) {
  // wparam carries the removal flag the caller passed to PeekMessage or GetMessage, which lets the
  // trail tell a peek from a get.
  trail += wparam == kPmRemove ? "inner(remove);" : "inner(peek);";
  reinterpret_cast<Msg*>(lparam)->lparam = 77;
  return CallNextHookEx(0, code, wparam, lparam);
}

TEST(HookTest, HooksSeeEveryTakenMessageNewestFirstAndMayChangeIt) {
  trail.clear();
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  const HookHandle inner = SetWindowsHookEx(kWhGetMessage, InnerHook, GetCurrentThreadId());
  const HookHandle outer = SetWindowsHookEx(kWhGetMessage, OuterHook, GetCurrentThreadId());
  ASSERT_NE(inner, 0u);
  ASSERT_NE(outer, 0u);

  PostMessage(window, kWmUser, 1, 2);
  Msg msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, kPmNoRemove));
  // The newest hook runs first. The message posted with wparam 1 comes back as 1 + 100 = 101.
  EXPECT_EQ(trail, "outer;inner(peek);");
  EXPECT_EQ(msg.wparam, 101u);
  trail.clear();
  // The get sees the queued wparam 1 again, not the 101 from the peek, so OuterHook again produces
  // 101. InnerHook's lparam of 77 also shows.
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), 1);
  EXPECT_EQ(trail, "outer;inner(remove);");
  EXPECT_EQ(msg.wparam, 101u) << "the queue kept the original for the peek";
  EXPECT_EQ(msg.lparam, 77);

  EXPECT_TRUE(UnhookWindowsHookEx(outer));
  // A handle that has already been removed cannot be unhooked a second time.
  EXPECT_FALSE(UnhookWindowsHookEx(outer));
  trail.clear();
  PostQuitMessage(0);
  // Hooks also see the WM_QUIT that makes GetMessage return 0.
  EXPECT_EQ(GetMessage(&msg, 0, 0, 0), 0);
  EXPECT_EQ(trail, "inner(remove);");
  EXPECT_EQ(CallNextHookEx(inner, kHcAction, 0, 0), 0) << "outside a chain";
}

// Handle that SelfRemovingHook uses to unhook itself while it is running.
HookHandle self_removing_hook = 0;

intptr_t SelfRemovingHook(int code, uintptr_t wparam, intptr_t lparam) {
  trail += "self;";
  UnhookWindowsHookEx(self_removing_hook);
  // This passes its own, already removed handle on; the chain still reaches the next hook.
  return CallNextHookEx(self_removing_hook, code, wparam, lparam);
}

intptr_t RemovedLaterHook(int code, uintptr_t wparam, intptr_t lparam) {
  trail += "removed-later;";
  return CallNextHookEx(0, code, wparam, lparam);
}

HookHandle later_hook = 0;

intptr_t RemovingOthersHook(int code, uintptr_t wparam, intptr_t lparam) {
  trail += "remover;";
  UnhookWindowsHookEx(later_hook);
  return CallNextHookEx(0, code, wparam, lparam);
}

TEST(HookTest, AChainSurvivesHooksRemovingThemselvesOrOthers) {
  trail.clear();
  const uint32_t thread = GetCurrentThreadId();
  later_hook = SetWindowsHookEx(kWhGetMessage, RemovedLaterHook, thread);
  SetWindowsHookEx(kWhGetMessage, RemovingOthersHook, thread);
  // Install order is removed-later, remover, self, so they run as self then remover. Remover
  // unhooks the one still waiting, so the trail stops at "self;remover;".
  self_removing_hook = SetWindowsHookEx(kWhGetMessage, SelfRemovingHook, thread);
  PostThreadMessage(thread, kWmUser, 0, 0);
  Msg msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, kPmRemove));
  EXPECT_EQ(trail, "self;remover;");
}

TEST(HookTest, InstallingNeedsAGetMessageHookForALiveThread) {
  // Installing is refused for any other hook type, a null procedure or thread 0.
  EXPECT_EQ(SetWindowsHookEx(kWhGetMessage + 1, InnerHook, GetCurrentThreadId()), 0u);
  EXPECT_EQ(SetWindowsHookEx(kWhGetMessage, nullptr, GetCurrentThreadId()), 0u);
  EXPECT_EQ(SetWindowsHookEx(kWhGetMessage, InnerHook, 0), 0u);
  uint32_t ended_thread = 0;
  HookHandle hook_of_ended_thread = 0;
  std::thread([&] {
    ended_thread = GetCurrentThreadId();
    hook_of_ended_thread = SetWindowsHookEx(kWhGetMessage, InnerHook, ended_thread);
  }).join();
  // Installing for the worker's own thread succeeds, but the hook goes away when that thread ends,
  // and the ended thread's id takes no new hooks.
  EXPECT_NE(hook_of_ended_thread, 0u);
  EXPECT_FALSE(UnhookWindowsHookEx(hook_of_ended_thread)) << "removed when its thread ended";
  EXPECT_EQ(SetWindowsHookEx(kWhGetMessage, InnerHook, ended_thread), 0u);
}

TEST(HookTest, AHookOnAnotherThreadRunsOnThatThread) {
  // Static so that the captureless lambda can write it; only a lambda without captures converts to
  // a hook procedure.
  static uint32_t ran_on = 0;
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  const uint32_t window_thread = GetCurrentThreadId();
  HookHandle hook = 0;
  std::thread([&] {
    hook = SetWindowsHookEx(
        kWhGetMessage,
        [](int code, uintptr_t wparam, intptr_t lparam) -> intptr_t {
          ran_on = GetCurrentThreadId();
          return CallNextHookEx(0, code, wparam, lparam);
        },
        window_thread);
    PostMessage(window, kWmNull, 0, 0);
  }).join();
  ASSERT_NE(hook, 0u);
  // The hook was installed from the helper thread but targets the window's thread. It runs when
  // this thread takes the posted kWmNull.
  ui_test::PumpMessages();
  EXPECT_EQ(ran_on, window_thread);
}

// A subclass procedure that records its part and passes everything on.
WindowProc previous_first = nullptr;
// Each subclass keeps the procedure that SetWindowLongPtr returned as the old value, and forwards
// every message to it.
WindowProc previous_second = nullptr;

intptr_t FirstSubclass(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == kWmUser)
    trail += "first;";
  return CallWindowProc(previous_first, hwnd, message, wparam, lparam);
}

intptr_t SecondSubclass(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == kWmUser)
    trail += "second;";
  return CallWindowProc(previous_second, hwnd, message, wparam, lparam);
}

TEST(SubclassTest, ReplacedProceduresFormAChainBackToTheOriginal) {
  trail.clear();
  const PLATFORM_HWND window = MakeWindow(kWsPopup);
  previous_first = reinterpret_cast<WindowProc>(
      SetWindowLongPtr(window, kGwlpWndProc, reinterpret_cast<intptr_t>(&FirstSubclass)));
  previous_second = reinterpret_cast<WindowProc>(
      SetWindowLongPtr(window, kGwlpWndProc, reinterpret_cast<intptr_t>(&SecondSubclass)));
  // Each replacement returns the procedure it displaced, which forms a chain: SecondSubclass, then
  // FirstSubclass, then RecordingProc.
  EXPECT_EQ(previous_first, &ui_test::RecordingProc);
  EXPECT_EQ(previous_second, &FirstSubclass);
  ui_test::TakeLog();

  SendMessage(window, kWmUser, 0, 0);
  PostMessage(window, kWmUser, 0, 0);
  ui_test::PumpMessages();
  // Both the sent and the posted kWmUser pass second then first, giving the pattern twice.
  EXPECT_EQ(trail, "second;first;second;first;");
  EXPECT_EQ(ui_test::TakeMessages({kWmUser}).size(), 2u) << "the original still gets them";

  // Putting back FirstSubclass drops only SecondSubclass from the chain.
  SetWindowLongPtr(window, kGwlpWndProc, reinterpret_cast<intptr_t>(previous_second));
  trail.clear();
  SendMessage(window, kWmUser, 0, 0);
  EXPECT_EQ(trail, "first;");
  // A null procedure yields 0.
  EXPECT_EQ(CallWindowProc(nullptr, window, kWmUser, 0, 0), 0);
}

// The way a library lifts a foreign window's size limit: a get-message hook on the window's
// thread subclasses the window when that thread next takes a message, and the subclass answers
// WM_GETMINMAXINFO itself.
PLATFORM_HWND target = 0;
// Stays null until the hook first runs. It also guards the hook, because the hook runs for every
// message the thread takes but must subclass only once.
WindowProc replaced = nullptr;
HookHandle installed_hook = 0;

// Answers kWmGetMinMaxInfo itself by raising both maximum sizes to 32000, and returns without
// calling the replaced procedure. Every other message is forwarded.
intptr_t SizeProc(PLATFORM_HWND hwnd, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == kWmGetMinMaxInfo) {
    auto* info = reinterpret_cast<MinMaxInfo*>(lparam);
    info->max_size = {32000, 32000};
    info->max_track_size = {32000, 32000};
    return 1;
  }
  return CallWindowProc(replaced, hwnd, message, wparam, lparam);
}

intptr_t SubclassingHook(int code, uintptr_t wparam, intptr_t lparam) {
  if (replaced == nullptr)
    replaced = reinterpret_cast<WindowProc>(
        SetWindowLongPtr(target, kGwlpWndProc, reinterpret_cast<intptr_t>(&SizeProc)));
  // Passes its own handle along to the rest of the chain.
  return CallNextHookEx(installed_hook, code, wparam, lparam);
}

TEST(SubclassTest, AHookSubclassesAWindowWhenItsThreadTakesTheNextMessage) {
  target = MakeWindow(kWsOverlappedWindow);
  installed_hook =
      SetWindowsHookEx(kWhGetMessage, SubclassingHook, GetWindowThreadProcessId(target, nullptr));
  ASSERT_NE(installed_hook, 0u);
  ASSERT_TRUE(PostMessage(target, kWmNull, 0, 0));
  // The hook has not run yet, because no message has been taken, so the move is still limited by
  // the original procedure.
  MoveWindow(target, 0, 0, 5000, 5000, true);
  platform::gfx::Rect rect;
  GetWindowRect(target, &rect);
  EXPECT_EQ(rect.width(), 1928) << "not yet subclassed";
  // Taking the kWmNull runs the hook, which installs SizeProc; the same move then keeps its full
  // 5000 width.
  ui_test::PumpMessages();
  MoveWindow(target, 0, 0, 5000, 5000, true);
  GetWindowRect(target, &rect);
  EXPECT_EQ(rect.width(), 5000);
  EXPECT_TRUE(UnhookWindowsHookEx(installed_hook));
  // Restoring the saved procedure brings the original limit back.
  SetWindowLongPtr(target, kGwlpWndProc, reinterpret_cast<intptr_t>(replaced));
  MoveWindow(target, 0, 0, 5000, 5000, true);
  GetWindowRect(target, &rect);
  EXPECT_EQ(rect.width(), 1928);
}

}  // namespace
