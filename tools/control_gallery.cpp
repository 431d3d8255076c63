// Draws a window holding one of every standard control, as the documentation shows them:
//   control_gallery OUTPUT.png
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "outside/cli/command_line.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_file.h"
#include "platform/ui/controls/animation_control.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/controls/standard_controls.h"
#include "platform/ui/controls/static_control.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_styles.h"
#include "tools/resource_art/avi_writer.h"

namespace {

using namespace platform::ui;

// Creates child controls of one parent window, each with the next numeric id and the stock default
// GUI font.
class Gallery {
 public:
  explicit Gallery(PLATFORM_HWND window) : window_(window) {}

  PLATFORM_HWND Add(const char* class_name, const char* text, uint32_t style, int x, int y,
                    int width, int height, uint32_t ex_style = 0) {
    // Every control gets kWsChild | kWsVisible, so callers pass only the class-specific style; the
    // pre-increment starts the ids at 101 and gives each later control a distinct one.
    const PLATFORM_HWND control =
        CreateWindowEx(ex_style, class_name, text, kWsChild | kWsVisible | style, x, y, width,
                       height, window_, static_cast<uintptr_t>(++last_id_), nullptr);
    // The stock font goes in wparam with lparam 0, so all controls in the picture share one
    // typeface.
    SendMessage(control, kWmSetFont, GetStockObject(kDefaultGuiFont), 0);
    return control;
  }

 private:
  PLATFORM_HWND window_;
  int last_id_ = 100;
};

// Left column: labels at x 12 and edits at x 66, in rows 26 px apart (edit tops at 10, 36, 62),
// each label's top 4 px below its edit's.
void AddTexts(Gallery& gallery) {
  gallery.Add("Static", "&Name:", kSsLeft, 12, 14, 50, 14);
  gallery.Add("Edit", "Skyplate", kWsTabStop, 66, 10, 140, 21, kWsExClientEdge);
  gallery.Add("Static", "Password:", kSsLeft, 12, 40, 54, 14);
  gallery.Add("Edit", "secret", kEsPassword, 66, 36, 140, 21, kWsExClientEdge);
  gallery.Add("Static", "Read-only:", kSsLeft, 12, 66, 54, 14);
  gallery.Add("Edit", "fixed value", kEsReadOnly, 66, 62, 140, 21, kWsExClientEdge);
  // The multi-line edit needs \r\n as its line break; it spans the full 194 px column width.
  gallery.Add("Edit", "A multi-line edit\r\nkeeps its lines", kEsMultiline, 12, 90, 194, 44,
              kWsExClientEdge);
  // A zero-text static with an etched horizontal style and a height of 2 draws only a separator
  // line.
  gallery.Add("Static", "", kSsEtchedHorz, 12, 142, 194, 2);
  gallery.Add("Static", "Centred text that wraps onto a second line", kSsCenter, 12, 150, 194, 28);
}

void AddButtons(Gallery& gallery) {
  // The group box spans x 220 to 390 and y 6 to 102, enclosing the two radios at y 24 and 44 and
  // the check box at y 70.
  gallery.Add("Button", "Imagery", kBsGroupBox, 220, 6, 170, 96);
  const PLATFORM_HWND photo =
      gallery.Add("Button", "&Photo", kBsAutoRadioButton | kWsGroup, 232, 24, 140, 18);
  gallery.Add("Button", "&Topographic map", kBsAutoRadioButton, 232, 44, 140, 18);
  const PLATFORM_HWND dates =
      gallery.Add("Button", "Show capture &dates", kBsAutoCheckBox, 232, 70, 150, 18);
  // Check states can only be set once the controls exist: Photo and the capture-dates box appear
  // checked.
  SendMessage(photo, kBmSetCheck, kBstChecked, 0);
  SendMessage(dates, kBmSetCheck, kBstChecked, 0);
  // OK is the default push button and Cancel a plain one, side by side at y 150.
  gallery.Add("Button", "OK", kBsDefPushButton, 220, 150, 80, 24);
  gallery.Add("Button", "Cancel", kBsPushButton, 310, 150, 80, 24);
  gallery.Add("Button", "Disabled", kBsAutoCheckBox | kWsDisabled, 232, 112, 150, 18);
}

void AddLists(Gallery& gallery) {
  const PLATFORM_HWND list =
      gallery.Add("ListBox", "", kLbsNotify, 12, 190, 120, 90, kWsExClientEdge);
  // The names are added in this order; selecting index 1 then highlights "Alaska".
  for (const char* name : {"Alabama", "Alaska", "Arizona", "Arkansas", "California"})
    SendMessage(list, kLbAddString, 0, reinterpret_cast<intptr_t>(name));
  SendMessage(list, kLbSetCurSel, 1, 0);

  const PLATFORM_HWND view = gallery.Add("SysListView32", "", kLvsReport | kLvsShowSelAlways, 144,
                                         190, 246, 90, kWsExClientEdge);
  // The extended styles add check boxes and full-row selection to the report view.
  SendMessage(view, kLvmSetExtendedListViewStyle, 0, kLvsExCheckboxes | kLvsExFullRowSelect);
  const char* headings[] = {"Layer", "Scale"};
  for (int i = 0; i < 2; ++i) {
    // Column widths of 140 and 90 total 230 px, inside the view's 246 px width.
    LvColumn column{kLvcfText | kLvcfWidth, 0, i == 0 ? 140 : 90, const_cast<char*>(headings[i])};
    SendMessage(view, kLvmInsertColumn, static_cast<uintptr_t>(i),
                reinterpret_cast<intptr_t>(&column));
  }
  const char* rows[][2] = {{"Roads", "1:24,000"}, {"Rivers", "1:100,000"}, {"Cities", "any"}};
  // Each row is inserted with its column 0 text, then kLvmSetItemText with the row index in wparam
  // fills column 1.
  for (int i = 0; i < 3; ++i) {
    LvItem item{kLvifText, i, 0, 0, 0, const_cast<char*>(rows[i][0])};
    SendMessage(view, kLvmInsertItem, 0, reinterpret_cast<intptr_t>(&item));
    LvItem scale{kLvifText, i, 1, 0, 0, const_cast<char*>(rows[i][1])};
    SendMessage(view, kLvmSetItemText, static_cast<uintptr_t>(i),
                reinterpret_cast<intptr_t>(&scale));
  }
  // State image 2 is the checked box, so row 0, "Roads", is shown ticked.
  LvItem checked{0, 0, 0, IndexToStateImageMask(2), kLvisStateImageMask};
  SendMessage(view, kLvmSetItemState, 0, reinterpret_cast<intptr_t>(&checked));
  // Row 1, "Rivers", is selected; kLvsShowSelAlways keeps that visible although the view has no
  // focus.
  LvItem selected{0, 0, 0, kLvisSelected, kLvisSelected};
  SendMessage(view, kLvmSetItemState, 1, reinterpret_cast<intptr_t>(&selected));
}

// A ball on a magenta background, which the transparent animation control leaves out.
std::string BallClip() {
  AviClip clip{24, 24, 100000, {}};
  for (int frame = 0; frame < 8; ++frame) {
    // The bitmap is drawn with a DeviceContext and then moved into the clip.
    auto bitmap = *platform::gfx::Bitmap::Create(24, 24, 24);
    platform::gfx::DeviceContext dc(bitmap);
    dc.FillRect({0, 0, 24, 24}, platform::gfx::Rgb(255, 0, 255));
    dc.SelectPen({true, 1, platform::gfx::Rgb(20, 50, 110)});
    dc.SelectBrush({false, platform::gfx::Rgb(70, 130, 210)});
    // The 12 px ball moves one pixel right per frame: frame 0 spans x 2 to 14 and frame 7 spans 9
    // to 21, staying inside the 24 px frame.
    dc.Ellipse({2 + frame, 6, 14 + frame, 18});
    clip.frames.push_back(std::move(bitmap));
  }
  // The encoded clip is returned as bytes held in a string.
  return resource_art::WriteAviClip(clip);
}

void AddTabsAndAnimation(Gallery& gallery) {
  const std::string clip = BallClip();
  const PLATFORM_HWND tabs = gallery.Add("SysTabControl32", "", 0, 12, 292, 280, 70);
  for (const char* name : {"General", "Imagery", "Advanced"}) {
    TcItem item{kTcifText, 0, 0, const_cast<char*>(name)};
    SendMessage(tabs, kTcmInsertItem, 99, reinterpret_cast<intptr_t>(&item));
  }
  // Index 1 selects the "Imagery" tab.
  SendMessage(tabs, kTcmSetCurSel, 1, 0);
  // The static sits inside the tab control's area (y 324 within 292 to 362), standing in for a
  // page.
  gallery.Add("Static", "Pages show here.", kSsLeft, 24, 324, 200, 16);
  const PLATFORM_HWND animation =
      gallery.Add("SysAnimate32", "", kAcsCenter | kAcsTransparent, 310, 300, 60, 40);
  const AnimationSource source{reinterpret_cast<const uint8_t*>(clip.data()), clip.size()};
  SendMessage(animation, kAcmOpen, 0, reinterpret_cast<intptr_t>(&source));
  // Plays once from frame 4 to frame 4, so the picture shows the ball part-way across.
  SendMessage(animation, kAcmPlay, 1, MakeLparam(4, 4));
}

// The frame window has no behaviour of its own; every message goes to the default procedure.
intptr_t FrameProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  return DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  CLI::App app("Draws the platform's standard controls into a picture (docs/controls.png).",
               "control_gallery");
  cli::UseHelpLayout(app);
  app.add_option("output", output, "the picture to write, in the format its extension names")
      ->type_name("OUTPUT.png")
      ->required();
  // Parse returns an exit code when the program should stop, such as after help or a bad argument.
  if (const auto exit = cli::Parse(app, argc, argv))
    return *exit;
  // The standard control classes and the frame class must be registered before any window of those
  // classes can be created.
  if (!RegisterStandardControls() || RegisterClass({0, FrameProcedure, 0, "Gallery"}) == 0)
    return 1;
  // The 408 by 398 frame leaves room for the controls, which reach x 390 and y 362.
  const PLATFORM_HWND window =
      CreateWindowEx(kWsExDlgModalFrame, "Gallery", "Standard controls",
                     kWsPopup | kWsCaption | kWsSysMenu, 0, 0, 408, 398, 0, 0, nullptr);
  Gallery gallery(window);
  AddTexts(gallery);
  AddButtons(gallery);
  AddLists(gallery);
  AddTabsAndAnimation(gallery);
  // A failed render leaves picture empty with error still blank, so the message then ends after
  // the output name.
  const auto picture = RenderWindow(window);
  std::string error;
  if (!picture || !platform::gfx::SaveImageFile(*picture, output, &error)) {
    std::cerr << "control_gallery: " << output << ": " << error << "\n";
    return 1;
  }
  return 0;
}
