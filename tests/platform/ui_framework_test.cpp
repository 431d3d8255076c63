// The class framework: message tables, subclassing, dialogs on templates and data exchange.
#include <gtest/gtest.h>

#include "platform/base/resource_archive.h"
#include "platform/ui/framework/cdialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace {

using namespace platform::ui;

// The standard button message numbers, handled by TickProc and also sent directly in the
// subclassing test.
constexpr unsigned kBmGetCheck = 0x00F0;
constexpr unsigned kBmSetCheck = 0x00F1;
constexpr unsigned kBmClick = 0x00F5;

// A minimal check box: BM_SETCHECK/BM_GETCHECK keep the state, a click toggles it.
intptr_t TickProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // The check state lives in the window's user-data slot; setting it stores 1 for any non-zero
  // wparam and returns what SetWindowLongPtr returns.
  if (message == kBmGetCheck)
    return GetWindowLongPtr(window, kGwlpUserData);
  if (message == kBmSetCheck)
    return SetWindowLongPtr(window, kGwlpUserData, wparam != 0);
  // A click flips bit 0 and tells the parent with WM_COMMAND, carrying the control id as wparam
  // and the window as lparam, which is how a dialog learns of it.
  if (message == kBmClick || message == kWmLButtonUp) {
    SetWindowLongPtr(window, kGwlpUserData, GetWindowLongPtr(window, kGwlpUserData) ^ 1);
    SendMessage(GetParent(window), kWmCommand, static_cast<uintptr_t>(GetDlgCtrlID(window)),
                static_cast<intptr_t>(window));
    return 0;
  }
  // Every other message gets default handling, which the subclass test relies on when it checks
  // that WM_USER returns 0 once unsubclassed.
  return DefWindowProc(window, message, wparam, lparam);
}

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

const ModuleResources& Resources() {
  // Registered once through the static before any dialog is built from the template, since all
  // three of its controls (ids 10, 11 and 1) use the Tick class.
  static const uint16_t atom = RegisterClass({0, TickProc, 0, "Tick"});
  static constexpr std::string_view kScript = R"(
300 DIALOGEX 0, 0, 150, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Options"
BEGIN
    CONTROL "Keep",10,"Tick",WS_TABSTOP,8,8,60,10
    CONTROL "Name",11,"Tick",0,8,22,60,10
    CONTROL "OK",1,"Tick",WS_TABSTOP,90,40,50,14
END
)";
  static const platform::ResourceArchive archive({{"test.rc", Bytes(kScript)}});
  static const ModuleResources resources(archive, "test.rc");
  EXPECT_NE(atom, 0);
  EXPECT_EQ(resources.error(), "");
  return resources;
}

class OptionsDialog : public CDialog {
 public:
  // The table entry routes WM_COMMAND with id 11 and notification code 0 to the lambda; a click on
  // control 10 sends id 10 and never reaches it.
  OptionsDialog() : CDialog(Resources(), 300) {
    OnCommand(11, 0, [this] { ++name_clicks; });
  }
  int keep = 1;
  std::string name = "first";
  int name_clicks = 0;

 protected:
  // On the way in, keep (1) and name ("first") fill the controls; when the dialog ends through OK
  // they are read back, which is why the test sees the clicked state and the new text.
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Check(exchange, 10, keep);
    DDX_Text(exchange, 11, name);
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    // A scripted person would do this; here the dialog does it to itself.
    SendMessage(kWmCommand, 11, 0);
    ::platform::ui::SendMessage(GetDlgItem(10), kBmClick, 0, 0);
    ::platform::ui::SetWindowText(GetDlgItem(11), "second");
    // Posting OK queues the end behind the changes above, so the read-back sees keep toggled from
    // 1 to 0 and the text "second".
    PostMessage(kWmCommand, platform::kIdOk, 0);
    return true;
  }
};

TEST(FrameworkTest, DialogsExchangeDataRouteCommandsAndEndThroughOnOk) {
  OptionsDialog dialog;
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.keep, 0) << "the ticked box was clicked off";
  EXPECT_EQ(dialog.name, "second");
  EXPECT_EQ(dialog.name_clicks, 1);
  EXPECT_EQ(dialog.GetSafeHwnd(), 0u) << "detached when its window went";
}

// Id 999 has no template in the archive, so modal and modeless creation both fail.
TEST(FrameworkTest, AMissingTemplateFailsTheDialog) {
  CDialog dialog(Resources(), 999);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Create());
}

class Counter : public CWnd {
 public:
  Counter() {
    // Adds wparam to count, hands the running total back as the message result, and returns true
    // to mark the message handled.
    OnMessage(kWmUser, [this](uintptr_t wparam, intptr_t, intptr_t* result) {
      count += static_cast<int>(wparam);
      *result = count;
      return true;
    });
  }
  int count = 0;
  bool destroyed = false;

 protected:
  // Records that the framework's final call for the window arrived when the window was destroyed.
  void PostNcDestroy() override { destroyed = true; }
};

TEST(FrameworkTest, SubclassingRoutesThroughTheTableAndFallsBackToThePreviousProcedure) {
  Resources();  // registers the Tick class
  const PLATFORM_HWND window =
      CreateWindowEx(0, "Tick", "plain", kWsPopup, 0, 0, 10, 10, 0, 0, nullptr);
  Counter counter;
  ASSERT_TRUE(counter.SubclassWindow(window));
  // A second object is refused while the first holds the window; the temporary is destroyed at the
  // end of the statement.
  EXPECT_FALSE(Counter().SubclassWindow(window)) << "one object per window";
  EXPECT_EQ(CWnd::FromHandlePermanent(window), &counter);
  EXPECT_EQ(SendMessage(window, kWmUser, 5, 0), 5);
  SendMessage(window, kBmSetCheck, 1, 0);
  EXPECT_EQ(SendMessage(window, kBmGetCheck, 0, 0), 1) << "unhandled messages reach Tick";
  EXPECT_EQ(counter.GetWindowText(), "plain");
  EXPECT_EQ(counter.UnsubclassWindow(), window);
  // Once unsubclassed, WM_USER reaches Tick's default handling and returns 0 instead of the
  // counter's total.
  EXPECT_EQ(SendMessage(window, kWmUser, 5, 0), 0);
  ASSERT_TRUE(counter.SubclassWindow(window));
  // Destroying the subclassed window calls PostNcDestroy and removes the handle's mapping.
  DestroyWindow(window);
  EXPECT_TRUE(counter.destroyed);
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

// Where CenterWindow puts a 200 by 100 popup (or a 100 by 50 child) on the 1920 by 1080
// screen: over its owner wherever that stands, kept on the screen, and in the screen's middle
// only without a visible owner.
TEST(FrameworkTest, WindowsCentreOverTheirOwnerOrParentInsideTheWorkArea) {
  RegisterClass({0, DefWindowProc, 0, "Plain"});
  // Worked case: the first owner is 640 by 480 with its centre at (420, 340), so a 200 by 100
  // popup goes to (320, 290); the corner owner's centre gives (1850, 1050), held to (1720, 980) by
  // the 1920 by 1080 screen; without a visible owner the screen's middle gives (860, 490).
  const struct {
    const char* what;
    platform::gfx::Rect owner;  // empty: none
    uint32_t owner_style;
    bool child;
    platform::gfx::Point placed;
  } cases[] = {
      {"owner off the middle", {100, 100, 740, 580}, kWsVisible, false, {320, 290}},
      {"owner across the corner", {1800, 1000, 2100, 1200}, kWsVisible, false, {1720, 980}},
      {"owner beyond the top left", {-400, -300, 0, 0}, kWsVisible, false, {0, 0}},
      {"hidden owner", {100, 100, 740, 580}, 0, false, {860, 490}},
      {"minimised owner", {100, 100, 740, 580}, kWsVisible | kWsMinimize, false, {860, 490}},
      {"no owner", {}, 0, false, {860, 490}},
      {"child of a 400 by 300 parent", {500, 500, 900, 800}, kWsVisible, true, {150, 125}},
  };
  for (const auto& c : cases) {
    // An empty owner rectangle means no owner window at all, handle 0.
    const PLATFORM_HWND owner =
        c.owner.empty()
            ? 0
            : CreateWindowEx(0, "Plain", "Owner", kWsPopup | c.owner_style, c.owner.left,
                             c.owner.top, c.owner.width(), c.owner.height(), 0, 0, nullptr);
    const PLATFORM_HWND window =
        c.child ? CreateWindowEx(0, "Plain", "", kWsChild | kWsVisible, 0, 0, 100, 50, owner, 1,
                                 nullptr)
                : CreateWindowEx(0, "Plain", "", kWsPopup, 5, 5, 200, 100, owner, 0, nullptr);
    CWnd centred;
    // CenterWindow is reached through a CWnd attached to the plain window.
    ASSERT_TRUE(centred.SubclassWindow(window));
    centred.CenterWindow();
    platform::gfx::Rect rect;
    GetWindowRect(window, &rect);
    platform::gfx::Point origin{rect.left, rect.top};
    // A child's place is compared in its parent's client coordinates: (150, 125) centres a 100 by
    // 50 child in the 400 by 300 parent.
    if (c.child)
      ScreenToClient(owner, &origin);
    EXPECT_EQ(origin.x, c.placed.x) << c.what;
    EXPECT_EQ(origin.y, c.placed.y) << c.what;
    DestroyWindow(window);
    if (owner != 0)
      DestroyWindow(owner);
  }
}

}  // namespace
