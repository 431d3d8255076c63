/*
 * Tests the "Button" window class from a ControlParent host window. Each test creates buttons of
 * one kind and drives them with button messages, the Click helper, or injected mouse and key input
 * followed by Pump. It then checks the check state, the state bits, the style, the dialog code,
 * rendered pixels and the WM_COMMAND notices the parent collected. TakeNotices and TakeCodes empty
 * the parent's record, so each assertion sees only the notices caused since the last call.
 */
#include <gtest/gtest.h>

#include "controls_test_support.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace {

using namespace platform::ui;
using namespace controls_test;
namespace gfx = platform::gfx;
using platform::gfx::Rgb;

// Reads the check state through kBmGetCheck: 0 for unchecked, 1 for checked and 2 for
// indeterminate, as the cases below expect.
intptr_t Check(PLATFORM_HWND button) {
  return SendMessage(button, kBmGetCheck, 0, 0);
}

// Each case lists the check expected after each successive click on a fresh button. For example,
// kBsAuto3State steps 0 → 1 → 2 → 0, while an auto radio button stays at 1 on a second click.
// Every kind sends exactly one BN_CLICKED per click, even the kinds whose check never changes.
TEST(ButtonControlTest, ClickNotifiesTheParentAndTheAutomaticKindsChangeTheirCheck) {
  struct Case {
    uint32_t kind;
    std::vector<intptr_t> checks_after_clicks;
  };
  const Case cases[] = {
      {kBsPushButton, {0, 0}},    {kBsDefPushButton, {0, 0}}, {kBsCheckBox, {0, 0}},
      {kBsAutoCheckBox, {1, 0}},  {kBsRadioButton, {0, 0}},   {kBsAutoRadioButton, {1, 1}},
      {kBsAuto3State, {1, 2, 0}},
  };
  for (const Case& test : cases) {
    // The kind is traced as a number so a failure names its case.
    SCOPED_TRACE(test.kind);
    ControlParent parent;
    // The arguments are the class, the text, the style, x, y, width, height and the control id.
    // The id 42 is what the notice must carry.
    const PLATFORM_HWND button = parent.Add("Button", "Go", test.kind, 10, 10, 80, 24, 42);
    for (const intptr_t expected : test.checks_after_clicks) {
      SendMessage(button, kBmClick, 0, 0);
      EXPECT_EQ(Check(button), expected);
      const auto notices = parent.TakeNotices();
      ASSERT_EQ(notices.size(), 1u);
      // Sent compares the message, the control id, the notification code and the sending window in
      // one step.
      EXPECT_EQ(SentOf(notices[0]), (Sent{kWmCommand, 42, kBnClicked, button}));
    }
  }
}

// Kinds without a check mark, such as push buttons and group boxes, stay unchecked. A two-state
// check box shows an indeterminate request as checked. A 3-state box shows the out-of-range
// request 7 as indeterminate.
TEST(ButtonControlTest, SetCheckKeepsToWhatEachKindCanShow) {
  struct Case {
    uint32_t kind;
    uintptr_t requested;
    intptr_t shown;
  };
  const Case cases[] = {
      {kBsPushButton, kBstChecked, kBstUnchecked},
      {kBsGroupBox, kBstChecked, kBstUnchecked},
      {kBsCheckBox, kBstChecked, kBstChecked},
      {kBsCheckBox, kBstIndeterminate, kBstChecked},
      {kBs3State, kBstIndeterminate, kBstIndeterminate},
      {kBs3State, 7, kBstIndeterminate},
      {kBsRadioButton, kBstChecked, kBstChecked},
  };
  // One parent serves all cases, so the notices are drained and checked to be empty after each
  // case.
  ControlParent parent;
  for (const Case& test : cases) {
    // kind * 100 + requested folds both case fields into one traced number.
    SCOPED_TRACE(test.kind * 100 + test.requested);
    const PLATFORM_HWND button = parent.Add("Button", "", test.kind, 0, 0, 50, 20, 1);
    SendMessage(button, kBmSetCheck, test.requested, 0);
    EXPECT_EQ(Check(button), test.shown);
    // The low two bits of kBmGetState carry the same check value that kBmGetCheck reports.
    EXPECT_EQ(SendMessage(button, kBmGetState, 0, 0) & 3, test.shown);
    EXPECT_TRUE(parent.TakeNotices().empty()) << "setting the check does not notify";
  }
}

// a opens a group with kWsGroup, b and c belong to it, and d opens the next group. Clicking b
// clears both a and the plain radio button c, but leaves d alone.
TEST(ButtonControlTest, AutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
  ControlParent parent;
  const PLATFORM_HWND a = parent.Add("Button", "A", kBsAutoRadioButton | kWsGroup, 0, 0, 60, 20, 1);
  const PLATFORM_HWND b = parent.Add("Button", "B", kBsAutoRadioButton, 0, 20, 60, 20, 2);
  const PLATFORM_HWND c = parent.Add("Button", "C", kBsRadioButton, 0, 40, 60, 20, 3);
  const PLATFORM_HWND d =
      parent.Add("Button", "D", kBsAutoRadioButton | kWsGroup, 0, 60, 60, 20, 4);
  SendMessage(a, kBmSetCheck, kBstChecked, 0);
  SendMessage(c, kBmSetCheck, kBstChecked, 0);
  SendMessage(d, kBmSetCheck, kBstChecked, 0);
  // The coordinates are client coordinates of b.
  Click(b, 5, 5);
  EXPECT_EQ(Check(a), 0);
  EXPECT_EQ(Check(b), 1);
  EXPECT_EQ(Check(c), 0) << "plain radio buttons of the group are unchecked too";
  EXPECT_EQ(Check(d), 1) << "another group";
  // The checked radio button is where Tab enters the group.
  EXPECT_EQ(GetWindowLongPtr(a, kGwlStyle) & kWsTabStop, 0);
  EXPECT_NE(GetWindowLongPtr(b, kGwlStyle) & kWsTabStop, 0);
  // Unchecking the other buttons sends no notices: the only code is b's BN_CLICKED.
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kBnClicked}));
}

// A press inside the button pushes it and takes the focus. Dragging outside un-pushes it, and
// releasing there sends nothing and frees the capture. A later full click still notifies, so the
// cancelled press leaves no state behind.
TEST(ButtonControlTest, MouseReleaseOutsideCancelsTheClick) {
  ControlParent parent;
  const PLATFORM_HWND button = parent.Add("Button", "OK", kBsPushButton, 10, 10, 80, 24, 1);
  gfx::Point inside{20, 10}, outside{200, 200};
  // SendMouseInput takes screen coordinates, so both points are converted from the button's client
  // space.
  ClientToScreen(button, &inside);
  ClientToScreen(button, &outside);
  SendMouseInput(MouseInput::kLeftDown, inside.x, inside.y);
  // Injected input reaches the button only when the message queue is pumped.
  Pump();
  EXPECT_EQ(SendMessage(button, kBmGetState, 0, 0) & kBstPushed, kBstPushed);
  EXPECT_EQ(GetFocus(), button);
  SendMouseInput(MouseInput::kMove, outside.x, outside.y);
  Pump();
  EXPECT_EQ(SendMessage(button, kBmGetState, 0, 0) & kBstPushed, 0u);
  SendMouseInput(MouseInput::kLeftUp, outside.x, outside.y);
  Pump();
  EXPECT_TRUE(parent.TakeNotices().empty());
  EXPECT_EQ(GetCapture(), 0u);
  Click(button, 20, 10);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kBnClicked}));
}

// The state equals exactly kBstPushed | kBstFocus while Space is held, so the check bits are still
// 0. The click, and with it the check, happens only on key release.
TEST(ButtonControlTest, SpaceKeyClicksTheFocusedButton) {
  ControlParent parent;
  const PLATFORM_HWND box = parent.Add("Button", "Box", kBsAutoCheckBox, 10, 10, 80, 20, 5);
  SetFocus(box);
  SendKeyInput(kVkSpace, true);
  Pump();
  EXPECT_EQ(SendMessage(box, kBmGetState, 0, 0), static_cast<intptr_t>(kBstPushed | kBstFocus));
  SendKeyInput(kVkSpace, false);
  Pump();
  EXPECT_EQ(Check(box), 1);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kBnClicked}));
}

// Neither kBmClick nor a mouse click changes a disabled check box or notifies. A group box also
// sends no notice for kBmClick.
TEST(ButtonControlTest, DisabledButtonsAndGroupBoxesIgnoreClicks) {
  ControlParent parent;
  const PLATFORM_HWND disabled =
      parent.Add("Button", "No", kBsAutoCheckBox | kWsDisabled, 10, 10, 80, 20, 1);
  const PLATFORM_HWND group = parent.Add("Button", "Group", kBsGroupBox, 10, 40, 80, 60, 2);
  SendMessage(disabled, kBmClick, 0, 0);
  SendMessage(group, kBmClick, 0, 0);
  Click(disabled, 5, 5);
  EXPECT_EQ(Check(disabled), 0);
  EXPECT_TRUE(parent.TakeNotices().empty());
}

// The group box's client point (20, 25) is parent point (30, 35), which lies inside the radio
// button at (20, 30, 100 × 20). So the click lands on the radio button, which is checked and
// reports the click itself.
TEST(ButtonControlTest, GroupBoxLetsClicksThroughToTheButtonsInsideIt) {
  ControlParent parent;
  // Made first, the group box lies above the radio buttons made after it.
  const PLATFORM_HWND group = parent.Add("Button", "Choice", kBsGroupBox, 10, 10, 150, 80, 1);
  const PLATFORM_HWND radio = parent.Add("Button", "One", kBsAutoRadioButton, 20, 30, 100, 20, 2);
  Click(group, 20, 25);  // over the radio button
  EXPECT_EQ(Check(radio), 1);
  const auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].from, radio);

  // Over a disabled button the parent gets the click, as over any disabled child.
  EnableWindow(radio, false);
  // Clearing the check first lets the assertion below show that the second click did not check the
  // disabled button.
  SendMessage(radio, kBmSetCheck, kBstUnchecked, 0);
  int parent_presses = 0;
  // The handler only counts the parent's button presses and gives no answer of its own.
  parent.SetAnswer(kWmLButtonDown, [&](uintptr_t, intptr_t) -> std::optional<intptr_t> {
    ++parent_presses;
    return std::nullopt;
  });
  Click(group, 20, 25);
  EXPECT_EQ(parent_presses, 1);
  EXPECT_EQ(Check(radio), 0);
}

TEST(ButtonControlTest, SetStyleSwitchesBetweenPushAndDefaultPushButton) {
  ControlParent parent;
  const PLATFORM_HWND button = parent.Add("Button", "OK", kBsPushButton, 10, 10, 80, 24, 1);
  // An ordinary push button reports kDlgcUndefPushButton; after the style change it reports
  // kDlgcDefPushButton.
  EXPECT_EQ(SendMessage(button, kWmGetDlgCode, 0, 0), kDlgcButton | kDlgcUndefPushButton);
  const auto normal = Render(parent);
  SendMessage(button, kBmSetStyle, kBsDefPushButton, 1);
  EXPECT_EQ(GetWindowLongPtr(button, kGwlStyle) & kBsTypeMask, kBsDefPushButton);
  EXPECT_EQ(SendMessage(button, kWmGetDlgCode, 0, 0), kDlgcButton | kDlgcDefPushButton);
  const auto as_default = Render(parent);
  // The default push button gains an outer window-text frame in column 0, which pushes the light
  // edge in to column 1. The interior at (40, 3) stays the face colour.
  EXPECT_EQ(PixelAt(normal, button, 0, 5), GetSysColor(kColor3dLight));
  EXPECT_EQ(PixelAt(as_default, button, 0, 5), GetSysColor(kColorWindowText));
  EXPECT_EQ(PixelAt(as_default, button, 1, 5), GetSysColor(kColor3dLight));
  EXPECT_EQ(PixelAt(as_default, button, 40, 3), GetSysColor(kColor3dFace));
}

// Check boxes report only kDlgcButton, both radio kinds add kDlgcRadioButton, and a group box
// reports itself as static.
TEST(ButtonControlTest, DialogCodesNameTheKind) {
  ControlParent parent;
  const std::pair<uint32_t, unsigned> cases[] = {
      {kBsAutoCheckBox, kDlgcButton},
      {kBsRadioButton, kDlgcButton | kDlgcRadioButton},
      {kBsAutoRadioButton, kDlgcButton | kDlgcRadioButton},
      {kBsGroupBox, kDlgcStatic},
  };
  for (const auto& [kind, code] : cases) {
    const PLATFORM_HWND button = parent.Add("Button", "", kind, 0, 0, 10, 10, 1);
    EXPECT_EQ(SendMessage(button, kWmGetDlgCode, 0, 0), code) << kind;
  }
}

TEST(ButtonControlTest, ChecksAndRadioDotsAreDrawnInTheirGlyphs) {
  ControlParent parent;
  const PLATFORM_HWND unchecked = parent.Add("Button", "", kBsCheckBox, 10, 10, 60, 20, 1);
  const PLATFORM_HWND checked = parent.Add("Button", "", kBsCheckBox, 10, 40, 60, 20, 2);
  const PLATFORM_HWND radio_off = parent.Add("Button", "", kBsRadioButton, 10, 70, 60, 20, 3);
  const PLATFORM_HWND radio_on = parent.Add("Button", "", kBsRadioButton, 10, 100, 60, 20, 4);
  SendMessage(checked, kBmSetCheck, kBstChecked, 0);
  SendMessage(radio_on, kBmSetCheck, kBstChecked, 0);
  const auto picture = Render(parent);
  // Glyphs are 13 pixels, centred vertically in the 20-pixel controls: rows 3 to 15.
  const gfx::Rect box_inside{3, 6, 10, 13};
  EXPECT_EQ(DarkPixels(picture, unchecked, box_inside), 0);
  EXPECT_GT(DarkPixels(picture, checked, box_inside), 10);
  // Pixel (6, 9) lies in the glyph's centre: window colour for an empty box or radio button, and
  // text colour for a radio button's dot.
  EXPECT_EQ(PixelAt(picture, unchecked, 6, 9), GetSysColor(kColorWindow));
  EXPECT_EQ(PixelAt(picture, radio_off, 6, 9), GetSysColor(kColorWindow));
  EXPECT_EQ(PixelAt(picture, radio_on, 6, 9), GetSysColor(kColorWindowText));
}

// The parent destroys the button inside its WM_COMMAND handler. The click must still finish
// cleanly, leaving no window and no mouse capture.
TEST(ButtonControlTest, ParentMayDestroyTheButtonWhileItIsClicked) {
  ControlParent parent;
  const PLATFORM_HWND button = parent.Add("Button", "Close", kBsAutoCheckBox, 10, 10, 80, 24, 1);
  parent.SetAnswer(kWmCommand, [button](uintptr_t, intptr_t) {
    DestroyWindow(button);
    return std::optional<intptr_t>(0);
  });
  Click(button, 5, 5);
  EXPECT_FALSE(IsWindow(button));
  EXPECT_EQ(GetCapture(), 0u);
}

}  // namespace
