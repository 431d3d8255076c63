// The match dialog's own behaviour, driven by messages: a double click accepts the line under it,
// and the list takes no more lines than the dialog has room for.
#include "routewell/geocoding/geocode_match_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace routewell_test {
namespace {

constexpr int kList = 2022;

TEST(GeocodeMatchDialogTest, ADoubleClickAcceptsTheLineUnderIt) {
  routewell::CGeocodeMatchDlg dialog;
  dialog.AddCandidate("Main St, Alder Creek, Washington, 98101");
  dialog.AddCandidate("Main St, Birchfield, Washington, 98004");
  dialog.SetResultText("Ambiguous match found.");
  ASSERT_TRUE(dialog.Create());
  const PLATFORM_HWND list = dialog.GetDlgItem(kList);
  EXPECT_EQ(platform::ui::SendMessage(list, platform::ui::kLbGetCurSel, 0, 0), 0);
  platform::ui::SendMessage(list, platform::ui::kLbSetCurSel, 1, 0);
  dialog.SendMessage(platform::ui::kWmCommand, kList | (platform::ui::kLbnDblClk << 16),
                     static_cast<intptr_t>(list));
  EXPECT_EQ(dialog.chosen_line(), 1);
  dialog.DestroyWindow();
}

TEST(GeocodeMatchDialogTest, TheListTakesAtMost256Lines) {
  routewell::CGeocodeMatchDlg dialog;
  for (int line = 1; line <= 300; ++line)
    dialog.AddCandidate("Line " + std::to_string(line));
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(platform::ui::SendMessage(dialog.GetDlgItem(kList), platform::ui::kLbGetCount, 0, 0),
            256);
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace routewell_test
