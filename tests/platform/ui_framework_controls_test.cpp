// The class framework's control classes, attached to the controls of a real dialog.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/base/resource_archive.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/avi_clip.h"
#include "platform/ui/controls/animation_control.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/framework/cdialog.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "tools/resource_art/avi_writer.h"

namespace {

using namespace platform::ui;

// Views the text's bytes without copying them, so the text has to stay alive while the span is
// used: kScript is static, and avi lives to the end of OnInitDialog.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Builds the resources once from an in-memory script whose template 400 holds one control of each
// kind under ids 10 to 16; the error check runs on every call.
const ModuleResources& Resources() {
  static constexpr std::string_view kScript = R"(
400 DIALOGEX 0, 0, 300, 200
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Every control"
FONT 8, "MS Shell Dlg"
BEGIN
    CONTROL         "",10,"Static",SS_BITMAP,4,4,20,20
    CONTROL         "Keep",11,"Button",BS_AUTOCHECKBOX | WS_TABSTOP,30,4,60,10
    EDITTEXT        12,30,18,100,12,ES_AUTOHSCROLL
    LISTBOX         13,4,34,100,60,LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
    CONTROL         "",14,"SysListView32",LVS_REPORT | LVS_SINGLESEL | WS_TABSTOP,110,34,180,60
    CONTROL         "",15,"SysTabControl32",WS_TABSTOP,4,100,200,60
    CONTROL         "",16,"SysAnimate32",ACS_CENTER,220,100,20,20
    DEFPUSHBUTTON   "OK",IDOK,240,180,50,14
END
)";
  static const platform::ResourceArchive archive({{"test.rc", Bytes(kScript)}});
  static const ModuleResources resources(archive, "test.rc");
  EXPECT_EQ(resources.error(), "");
  return resources;
}

// Runs the controls through their classes while the dialog is up, and ends it.
class EveryControlDialog : public CDialog {
 public:
  // Uses template 400 from Resources(); the members below are bound to its controls in
  // DoDataExchange.
  EveryControlDialog() : CDialog(Resources(), 400) {}

  CStatic picture;
  CButton keep;
  CEdit name;
  CListBox places;
  CListCtrl layers;
  CTabCtrl pages;
  CAnimateCtrl clip;

  // What the dialog saw, checked by the test after it ends.
  std::string name_text;
  std::string second_place;
  // The starting values differ from what the test expects, so a step that never ran shows up as a
  // failure: -2 is no valid selection, and layer0_checked and stopped_playing both start true.
  int place_selected = -2;
  int keep_check = -1;
  std::string layer_text;
  bool layer0_checked = true;
  bool layer1_checked = false;
  int layer_count = 0;
  int page_selected = -2;
  std::string page_text;
  bool opened = false;
  bool playing = false;
  bool stopped_playing = true;
  int bitmap_width = 0;

 protected:
  // Each id matches a control in template 400, so every member below refers to a live window while
  // OnInitDialog runs.
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Control(exchange, 10, picture);
    DDX_Control(exchange, 11, keep);
    DDX_Control(exchange, 12, name);
    DDX_Control(exchange, 13, places);
    DDX_Control(exchange, 14, layers);
    DDX_Control(exchange, 15, pages);
    DDX_Control(exchange, 16, clip);
  }

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    // bitmap_width becomes 16, the created width, only when the control hands back the very handle
    // that was set.
    const Hgdiobj bitmap = CreateBitmapObject(*platform::gfx::Bitmap::Create(16, 12, 24));
    picture.SetBitmap(bitmap);
    bitmap_width = picture.GetBitmap() == bitmap ? 16 : 0;

    // The box is an auto check box, so Click toggles the state set just before and leaves it
    // unchecked.
    keep.SetCheck(kBstChecked);
    keep.Click();  // unticks it
    keep_check = keep.GetCheck();

    name.SetWindowText("Portland");
    // The caret lands after "Portland" (8 characters), so ", Maine" is appended; the expected
    // "Portland, Maine!" shows that ReplaceSel still inserts after SetReadOnly.
    name.SetSel(-1, -1);
    name.SetSel(8, 8);
    name.ReplaceSel(", Maine");
    name.SetReadOnly(true);
    name.ReplaceSel("!");  // also read-only
    name_text = name.GetWindowText();

    // The list box has no sort style, so items keep insertion order and index 1 is "Augusta".
    places.AddString("Bangor");
    places.AddString("Augusta");
    places.AddString("Bath");
    places.GetText(1, second_place);
    places.SetCurSel(2);
    place_selected = places.GetCurSel();

    // With check boxes on, new items start unchecked: item 0 reads false, and only item 1, checked
    // here, reads true.
    layers.SetExtendedStyle(kLvsExCheckboxes | kLvsExFullRowSelect);
    layers.InsertColumn(0, "Layer", kLvcfmtLeft, 120);
    layers.InsertItem(0, "Streets");
    layers.InsertItem(1, "Parks");
    layers.SetItemText(1, 0, "Parks and forests");
    layers.SetCheck(1, true);
    layer_text = layers.GetItemText(1, 0);
    layer0_checked = layers.GetCheck(0);
    layer1_checked = layers.GetCheck(1);
    layer_count = layers.GetItemCount();

    pages.InsertItem(0, "Route");
    pages.InsertItem(1, "Directions");
    // Index 1 is "Directions", the second tab inserted.
    pages.SetCurSel(1);
    page_selected = pages.GetCurSel();
    page_text = pages.GetItemText(1);

    // Two identical 4 by 4, 24-bit frames are encoded as an AVI in memory; Bytes gives Open a view
    // of that string without copying it.
    AviClip two_frames{4, 4, 50000, {}};
    two_frames.frames.assign(2, *platform::gfx::Bitmap::Create(4, 4, 24));
    const std::string avi = resource_art::WriteAviClip(two_frames);
    opened = clip.Open(Bytes(avi));
    // playing is true only if Play succeeds and IsPlaying agrees; stopped_playing records
    // IsPlaying after Stop and is expected to be false.
    playing = clip.Play() && clip.IsPlaying();
    clip.Stop();
    stopped_playing = clip.IsPlaying();
    clip.Close();

    // Posted rather than sent, so the OK is handled by the modal loop after OnInitDialog returns,
    // and DoModal returns kIdOk.
    PostMessage(kWmCommand, platform::kIdOk, 0);
    return true;
  }
};

TEST(FrameworkControlsTest, TheControlClassesDriveARealDialogsControls) {
  EveryControlDialog dialog;
  ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.bitmap_width, 16);
  EXPECT_EQ(dialog.keep_check, static_cast<int>(kBstUnchecked));
  EXPECT_EQ(dialog.name_text, "Portland, Maine!");
  EXPECT_EQ(dialog.second_place, "Augusta");
  EXPECT_EQ(dialog.place_selected, 2);
  EXPECT_EQ(dialog.layer_text, "Parks and forests");
  EXPECT_FALSE(dialog.layer0_checked);
  EXPECT_TRUE(dialog.layer1_checked);
  EXPECT_EQ(dialog.layer_count, 2);
  EXPECT_EQ(dialog.page_selected, 1);
  EXPECT_EQ(dialog.page_text, "Directions");
  EXPECT_TRUE(dialog.opened);
  EXPECT_TRUE(dialog.playing);
  EXPECT_FALSE(dialog.stopped_playing);
  EXPECT_EQ(dialog.keep.GetSafeHwnd(), 0u) << "the controls' objects detach with their windows";
}

// Control objects with no window: counts read 0, GetText clears the caller's string instead of
// leaving "left", and Open fails.
TEST(FrameworkControlsTest, AnUnattachedControlObjectSendsNothing) {
  CListBox list;
  EXPECT_EQ(list.GetCount(), 0);
  std::string text = "left";
  list.GetText(0, text);
  EXPECT_EQ(text, "");
  CAnimateCtrl clip;
  EXPECT_FALSE(clip.Open({}));
}

}  // namespace
