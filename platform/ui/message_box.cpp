/*
 * Builds a modal dialog template for a message box, laying it out in pixels and converting to
 * dialog units, then runs it with DialogBoxIndirectParam and returns the id that ended it. The low
 * four bits of the type pick the buttons, bits 4 to 7 the icon, and bits 8 and 9 the default
 * button. MessageBox passes a BoxState through the init parameter. BoxProc stores that state's
 * address in the dialog's user slot, then uses it to decide which commands end the dialog and
 * whether to paint an icon. After the run, the same state gives MessageBox the dialog handle,
 * which it uses to check whether the box was answered by default and to log the answer.
 */
#include "platform/ui/message_box.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/text_layout.h"
#include "platform/ui/automation.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/painting.h"
#include "platform/ui/system_icons.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace platform {
namespace {

using namespace platform::ui;

struct Button {
  int id;
  const char* text;
};

// Button values other than the five listed, such as 6 to 15, fall back to OK alone.
std::vector<Button> Buttons(unsigned type) {
  switch (type & 0xF) {
    case kMbOkCancel:
      return {{kIdOk, "OK"}, {kIdCancel, "Cancel"}};
    case kMbAbortRetryIgnore:
      return {{kIdAbort, "&Abort"}, {kIdRetry, "&Retry"}, {kIdIgnore, "&Ignore"}};
    case kMbYesNoCancel:
      return {{kIdYes, "&Yes"}, {kIdNo, "&No"}, {kIdCancel, "Cancel"}};
    case kMbYesNo:
      return {{kIdYes, "&Yes"}, {kIdNo, "&No"}};
    case kMbRetryCancel:
      return {{kIdRetry, "&Retry"}, {kIdCancel, "Cancel"}};
    default:
      return {{kIdOk, "OK"}};
  }
}

// Bits 4 to 7 other than the four icon values give no icon.
std::optional<SystemIcon> IconOf(unsigned type) {
  switch (type & 0xF0) {
    case kMbIconError:
      return SystemIcon::kError;
    case kMbIconQuestion:
      return SystemIcon::kQuestion;
    case kMbIconWarning:
      return SystemIcon::kWarning;
    case kMbIconInformation:
      return SystemIcon::kInformation;
    default:
      return std::nullopt;
  }
}

// Lives on MessageBox's stack for the whole modal run. dialog stays 0 unless kWmInitDialog
// arrived.
struct BoxState {
  unsigned type;
  std::vector<Button> buttons;
  PLATFORM_HWND dialog = 0;
};

intptr_t BoxProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // Read from the user slot for every message. kWmInitDialog then replaces it with lparam and
  // stores that value in the slot for later messages.
  auto* box = reinterpret_cast<BoxState*>(GetWindowLongPtr(dialog, kDwlpUser));
  switch (message) {
    case kWmInitDialog:
      box = reinterpret_cast<BoxState*>(lparam);
      box->dialog = dialog;
      SetWindowLongPtr(dialog, kDwlpUser, lparam);
      SetDefaultAnswer(dialog, DefaultAnswer::kDefaultButton);
      return 1;
    case kWmCommand: {
      int id = static_cast<int>(wparam & 0xFFFF);
      const bool known = std::any_of(box->buttons.begin(), box->buttons.end(),
                                     [id](const Button& button) { return button.id == id; });
      // A box with only one button has no Cancel, so Cancel maps to that button; kMbOk, for
      // example, ends with kIdOk. In a Yes/No box, Cancel is neither known nor remapped, so it is
      // ignored.
      if (!known && id == kIdCancel && box->buttons.size() == 1)
        id = box->buttons.front().id;
      // Ids outside the set other than Cancel also end the dialog, with that id as the answer.
      if (known || id != kIdCancel)
        EndDialog(dialog, id);
      return 1;
    }
    case kWmPaint:
      // Only a box with an icon paints here. Returning 0 otherwise leaves kWmPaint reported as
      // unhandled.
      if (const auto icon = box != nullptr ? IconOf(box->type) : std::nullopt) {
        PaintStruct paint;
        const Hdc hdc = BeginPaint(dialog, &paint);
        if (gfx::DeviceContext* dc = DeviceContextOf(hdc))
          DrawSystemIcon(*dc, 11, 11, *icon);
        EndPaint(dialog, &paint);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

// Both conversions round up, as ceil(4p/6) and ceil(8p/13). For example, 75 pixels across gives
// (300+5)/6 = 50 units, and 23 down gives (184+12)/13 = 15.
int ToUnitsX(int pixels) {
  return (pixels * 4 + 5) / 6;
}
int ToUnitsY(int pixels) {
  return (pixels * 8 + 12) / 13;
}

// The width in pixels the text is first wrapped to.
constexpr int kWrapWidth = 420;
// The box's client area around the text: the margin right of it, and the rows above and below.
constexpr int kRightMargin = 16;
// 11 above the text, 18 between text and buttons, 23 for the buttons and 10 below them, the same
// rows BoxTemplate adds.
constexpr int kRowsAroundText = 11 + 18 + 23 + 10;
// Sizes in dialog units round to pixels a little larger.
constexpr int kRoundingSlack = 4;

// Text is wrapped at words; a word wider than that widens the box up to the screen's width, and
// beyond it is broken between characters. Text taller than the screen is cut at its bottom, so
// that a box of any text fits the screen and can be drawn.
gfx::TextLayout LayOutBoxText(std::string_view text, int text_x) {
  // Without the font the layout is empty, and BoxTemplate's minimum text size still gives a box.
  const auto font = gfx::Font::Create({"MS Shell Dlg", -11}, nullptr);
  if (!font)
    return {};
  constexpr unsigned kFormat = gfx::kDtWordBreak | gfx::kDtExpandTabs;
  gfx::TextLayout layout = gfx::LayOutText(*font, text, {0, 0, kWrapWidth, 0}, kFormat);
  const int frame = 2 * GetSystemMetrics(kSmCxDlgFrame);
  // For example, a 1920-pixel screen with 3-pixel frames and no icon gives 1920 - 6 - 12 - 16 - 4
  // = 1882.
  const int widest = GetSystemMetrics(kSmCxScreen) - frame - text_x - kRightMargin - kRoundingSlack;
  if (layout.width > widest) {
    layout = gfx::LayOutText(*font, text, {0, 0, widest, 0}, kFormat | gfx::kDtEditControl);
  }
  const int tallest = GetSystemMetrics(kSmCyScreen) - GetSystemMetrics(kSmCyCaption) -
                      2 * GetSystemMetrics(kSmCyDlgFrame) - kRowsAroundText - kRoundingSlack;
  // Cuts only the height that sizes the box; the static control still gets the whole text.
  layout.height = std::min(layout.height, tallest);
  return layout;
}

DialogTemplate BoxTemplate(std::string_view text, std::string_view caption, unsigned type,
                           const std::vector<Button>& buttons) {
  const bool icon = IconOf(type).has_value();
  const int text_x = icon ? 53 : 12;
  const gfx::TextLayout layout = LayOutBoxText(text, text_x);
  // At least 1 pixel wide, so empty text still gets its control.
  const int text_width = std::max(layout.width, 1);
  const int text_height = std::max(layout.height, icon ? 32 : 13);
  // 75-pixel buttons with 6 pixels between them. Three buttons, for example, take 3 × 81 - 6 =
  // 237.
  const int buttons_width = static_cast<int>(buttons.size()) * 81 - 6;
  // Leaves at least 12 pixels on either side of the button row.
  const int client_width = std::max(text_x + text_width + kRightMargin, buttons_width + 24);
  const int buttons_top = 11 + text_height + 18;

  DialogTemplate box;
  box.style = 0x80C80880 | 0x40;  // popup, caption, system menu, modal frame, set font
  box.caption = std::string(caption);
  box.cx = ToUnitsX(client_width);
  box.cy = ToUnitsY(buttons_top + 23 + 10);
  // Centres the box on the fixed pixel point 960,540, which is not taken from the screen metrics.
  box.x = ToUnitsX(960 - client_width / 2);
  box.y = ToUnitsY(540 - (buttons_top + 33) / 2);
  // With an icon, text shorter than the 32-pixel icon is centred beside it. For example, a
  // 13-pixel line gives 11 + (32 - 13) / 2 = 20.
  const int text_y = icon ? 11 + std::max(0, (32 - layout.height) / 2) : 11;
  box.items.push_back({-1, "Static", std::string(text),
                       0x50000000 | 0x80 | 0x2000,  // SS_NOPREFIX, SS_EDITCONTROL
                       0, ToUnitsX(text_x), ToUnitsY(text_y), ToUnitsX(text_width + 2),
                       ToUnitsY(text_height)});
  // Bits 8 and 9 give the index, clamped to the last button. For example, kMbDefButton3 on
  // OK/Cancel gives index 1, and 0x300 on any set gives the last.
  const size_t default_index = std::min<size_t>(buttons.size() - 1, (type & 0x300) >> 8);
  // Centres the button row in the client area.
  int x = (client_width - buttons_width) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Only the button at default_index gets the extra low bit in its style.
    const uint32_t style = 0x50010000 | (i == default_index ? 1u : 0u);
    box.items.push_back({buttons[i].id, "Button", buttons[i].text, style, 0, ToUnitsX(x),
                         ToUnitsY(buttons_top), ToUnitsX(75), ToUnitsY(23)});
    x += 81;
  }
  return box;
}

// Removes every '&', so "&Retry" logs as "Retry".
std::string Plain(std::string_view text) {
  std::string plain;
  for (const char c : text) {
    if (c != '&')
      plain += c;
  }
  return plain;
}

}  // namespace

int MessageBox(PLATFORM_HWND owner, std::string_view text, std::string_view caption,
               unsigned type) {
  // The same button vector goes into the template and into BoxProc, so the ids match. The state
  // must outlive the modal run.
  BoxState box{type, Buttons(type)};
  const int answer = static_cast<int>(
      DialogBoxIndirectParam(BoxTemplate(text, caption, type, box.buttons), nullptr, owner, BoxProc,
                             reinterpret_cast<intptr_t>(&box)));
  // dialog is 0 when kWmInitDialog never ran, and then no answer is logged.
  if (box.dialog != 0 && AnsweredByDefault(box.dialog)) {
    const auto named = std::find_if(box.buttons.begin(), box.buttons.end(),
                                    [answer](const Button& button) { return button.id == answer; });
    // An answer that matches no button is logged as its number.
    std::cerr << "message box \"" << caption << "\": " << text << " [answered "
              << (named != box.buttons.end() ? Plain(named->text) : std::to_string(answer))
              << "]\n";
  }
  return answer;
}

}  // namespace platform
