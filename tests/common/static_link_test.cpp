// The web link of the About boxes: the hand cursor from winhlp32.exe in the Windows directory,
// loaded once, or the normal cursor without it. The load is kept for the life of the program
// (the library), so these tests rely on ctest running each in a process of its own.
#include "common/dialogs/static_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/paths.h"
#include "platform/base/resource_archive.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/ui/cursor.h"
#include "platform/ui/framework/cdialog.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/messages.h"
#include "platform/ui/module_file.h"
#include "platform/ui/window_geometry.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::ui;

constexpr int kLink = 2034;
constexpr int kLabel = 2035;

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

const ModuleResources& Resources() {
  static constexpr std::string_view kScript = R"(
100 DIALOGEX 0, 0, 200, 80
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE
CAPTION "About"
FONT 8, "MS Shell Dlg"
BEGIN
    LTEXT           "http://www.quillmark.example/",2034,10,10,120,10
    LTEXT           "Address:",2035,10,40,120,10
END
)";
  static const platform::ResourceArchive archive({{"test.rc", Bytes(kScript)}});
  static const ModuleResources resources(archive, "test.rc");
  return resources;
}

class LinkDialog : public CDialog {
 public:
  LinkDialog() : CDialog(Resources(), 100), link(Resources()) {}
  common::CStaticLink link;

 protected:
  void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kLink, link); }
};

void Pump() {
  Msg msg;
  while (PeekMessage(&msg, 0, 0, 0, kPmRemove))
    DispatchMessage(&msg);
}

// Moves the mouse onto the middle of a control and lets the messages run; the cursor shown.
Hcursor MoveOnto(PLATFORM_HWND control) {
  platform::gfx::Rect rect;
  GetWindowRect(control, &rect);
  SendMouseInput(MouseInput::kMove, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  Pump();
  return GetCursor();
}

// Puts winhlp32.exe with a 32 by 32 cursor 106 into the Windows directory of the prefix.
void InstallWinHelp() {
  const std::string path = *platform::ToNativePath(platform::WindowsDirectory() + "\\winhlp32.exe");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  platform::gfx::Bitmap hand = *platform::gfx::Bitmap::Create(32, 32, 24);
  hand.SetPixel(5, 0, platform::gfx::Rgb(0, 0, 0));
  const std::string bmp = platform::gfx::EncodeBmp(hand);
  const std::vector<ModuleFileResource> resources = {
      {"CURSOR", 106, std::vector<uint8_t>(bmp.begin(), bmp.end())}};
  test_support::WriteFile(path, EncodeModuleFile(resources));
}

TEST(StaticLinkTest, WithoutWinHelpTheNormalCursorAndTheLoadIsNotTriedAgain) {
  LinkDialog dialog;
  ASSERT_TRUE(dialog.Create());
  const Hcursor arrow = LoadCursor(kIdcArrow);
  SetCursor(LoadCursor(kIdcWait));
  EXPECT_EQ(MoveOnto(dialog.link.GetSafeHwnd()), arrow);

  // The file arriving later changes nothing: the load was attempted once.
  InstallWinHelp();
  EXPECT_EQ(MoveOnto(dialog.GetDlgItem(kLabel)), arrow);
  SetCursor(LoadCursor(kIdcWait));
  EXPECT_EQ(MoveOnto(dialog.link.GetSafeHwnd()), arrow);
  dialog.DestroyWindow();
}

TEST(StaticLinkTest, WithWinHelpInTheWindowsDirectoryTheHandCursor) {
  InstallWinHelp();
  LinkDialog dialog;
  ASSERT_TRUE(dialog.Create());
  const Hcursor arrow = LoadCursor(kIdcArrow);
  const Hcursor hand = MoveOnto(dialog.link.GetSafeHwnd());
  ASSERT_NE(hand, arrow);
  const auto description = DescribeCursor(hand);
  ASSERT_TRUE(description.has_value());
  EXPECT_EQ(description->standard_id, 0);
  ASSERT_TRUE(description->picture.has_value());
  EXPECT_EQ(description->picture->width(), 32);

  EXPECT_EQ(MoveOnto(dialog.GetDlgItem(kLabel)), arrow) << "the hand only over the link";
  EXPECT_EQ(MoveOnto(dialog.link.GetSafeHwnd()), hand) << "the same copy, kept";
  dialog.DestroyWindow();
}

}  // namespace
