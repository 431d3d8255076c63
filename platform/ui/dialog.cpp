/*
 * Builds dialog windows from templates and runs them. CreateDialogIndirectParam registers the
 * dialog class once and creates the window and each item's control, scaled from dialog units. It
 * records the dialog's state in a process-wide table keyed by window handle, then sends
 * WM_INITDIALOG. DialogWindowProc gives each message to the procedure stored at kDwlpDlgProc first
 * and falls back to DefDlgProc. DialogBoxIndirectParam disables the owner and pumps messages
 * through IsDialogMessage until EndDialog marks the modal state ended; the table's mutex is held
 * for every access to the map.
 */
#include "platform/ui/dialog.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/standard_controls.h"
#include "platform/ui/controls/static_control.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/ui/automation.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/input.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

// Bookkeeping for one dialog. ended and result are set by EndDialog, and modal is set only by
// DialogBoxIndirectParam once creation has finished. font is the handle made at creation, handed
// out for WM_GETFONT.
struct DialogState {
  int template_id = 0;
  bool modal = false;
  bool ended = false;
  intptr_t result = 0;
  int default_id = 0;  // 0: the first default push button, else IDOK
  Hgdiobj font = 0;
};

// Entries are added in CreateDialogIndirectParam and erased when the window reaches WM_NCDESTROY
// through the default path.
struct DialogTable {
  std::mutex mutex;
  std::map<PLATFORM_HWND, DialogState> dialogs;
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
DialogTable& Dialogs() {
  static auto* const table = new DialogTable;
  return *table;
}

// Runs 'change' on the dialog's state while holding the table lock. Returns false without calling
// 'change' when the handle has no entry, so callers' out-variables keep their initial values.
// 'change' must not reach the table again, because std::mutex is not recursive.
template <typename Change>
bool WithState(PLATFORM_HWND dialog, Change change) {
  DialogTable& table = Dialogs();
  std::lock_guard lock(table.mutex);
  const auto found = table.dialogs.find(dialog);
  if (found == table.dialogs.end())
    return false;
  change(found->second);
  return true;
}

// Messages whose answer is the procedure's return value itself rather than kDwlpMsgResult:
// WM_INITDIALOG and the WM_CTLCOLOR range.
bool DirectResult(unsigned message) {
  return message == kWmInitDialog || (message >= kWmCtlColorEdit && message <= kWmCtlColorStatic);
}

intptr_t DialogWindowProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam,
                          intptr_t lparam) {
  const auto procedure = reinterpret_cast<DialogProc>(GetWindowLongPtr(dialog, kDwlpDlgProc));
  if (procedure != nullptr) {
    // Cleared before each call, so a procedure that handles a message without storing a result
    // answers 0.
    SetWindowLongPtr(dialog, kDwlpMsgResult, 0);
    const intptr_t handled = procedure(dialog, message, wparam, lparam);
    // WM_INITDIALOG returns the procedure's value even when it is 0, which tells the creator not
    // to set the focus. A colour message returns it only when nonzero and otherwise falls through
    // to the default handling.
    if (DirectResult(message) && (handled != 0 || message == kWmInitDialog))
      return handled;
    if (handled != 0)
      return GetWindowLongPtr(dialog, kDwlpMsgResult);
  }
  // Once the entry is erased, WithState finds nothing, so IsDialogEnded reports false and
  // DialogTemplateId 0 for this handle.
  if (message == kWmNcDestroy) {
    DialogTable& table = Dialogs();
    std::lock_guard lock(table.mutex);
    table.dialogs.erase(dialog);
  }
  return DefDlgProc(dialog, message, wparam, lparam);
}

// call_once makes the standard control classes and the dialog class register exactly once, even
// when the first dialogs are made on several threads.
void RegisterDialogClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterStandardControls();
    RegisterClass(WindowClass{0, DialogWindowProc, kDlgWindowExtra, kDialogClass});
  });
}

uint32_t ButtonType(PLATFORM_HWND control) {
  return static_cast<uint32_t>(GetWindowLongPtr(control, kGwlStyle)) & kBsTypeMask;
}

bool IsButton(PLATFORM_HWND control) {
  char name[16] = {};
  GetClassName(control, name, sizeof name);
  return std::string_view(name) == "Button";
}

// A DM_SETDEFID id takes precedence. Otherwise this returns the first child in window order that
// is a button of default-push type, or 0 when there is none.
int DefaultButtonId(PLATFORM_HWND dialog) {
  int id = 0;
  WithState(dialog, [&](const DialogState& state) { id = state.default_id; });
  if (id != 0)
    return id;
  for (PLATFORM_HWND child = GetWindow(dialog, kGwChild); child != 0;
       child = GetWindow(child, kGwHwndNext)) {
    if (IsButton(child) && ButtonType(child) == kBsDefPushButton)
      return GetDlgCtrlID(child);
  }
  return 0;
}

// Does nothing for a disabled control. An id with no control still sends WM_COMMAND with lparam 0,
// so IDCANCEL reaches the procedure even without a Cancel button. For id 2, wparam is 2 |
// (kBnClicked << 16).
void SendCommand(PLATFORM_HWND dialog, int id) {
  const PLATFORM_HWND control = GetDlgItem(dialog, id);
  if (control != 0 && !IsWindowEnabled(control))
    return;
  SendMessage(dialog, kWmCommand, static_cast<uintptr_t>(id & 0xFFFF) | (kBnClicked << 16),
              static_cast<intptr_t>(control));
}

// The next control with a tab stop after 'from' (wrapping), or 0.
PLATFORM_HWND NextTabStop(PLATFORM_HWND dialog, PLATFORM_HWND from) {
  // The walk starts after 'from' and wraps to the first child once. With 'from' 0 it scans the
  // children once, without wrapping. The guard bounds the walk if the sibling chain never comes
  // back to 'from'.
  PLATFORM_HWND first = GetWindow(dialog, kGwChild);
  PLATFORM_HWND candidate = from != 0 ? GetWindow(from, kGwHwndNext) : first;
  for (int guard = 0; guard < 10000; ++guard) {
    if (candidate == 0)
      candidate = first;
    if (candidate == 0)
      return 0;
    const auto style = static_cast<uint32_t>(GetWindowLongPtr(candidate, kGwlStyle));
    if ((style & kWsTabStop) != 0 && IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
      return candidate;
    }
    // This comes after the eligibility test, so a lone tab stop that already has the focus is
    // returned as itself.
    if (candidate == from)
      return 0;
    candidate = GetWindow(candidate, kGwHwndNext);
    if (from == 0 && candidate == 0)
      return 0;
  }
  return 0;
}

// Converts points to pixels at 96 per inch and negates the result. For example, 8 points gives
// lround(10.67) = 11, so the height is -11.
gfx::FontSpec DialogFont(const DialogTemplate& dialog_template) {
  return {dialog_template.font_face,
          -static_cast<int>(std::lround(dialog_template.font_points * 96.0 / 72.0))};
}

}  // namespace

int DialogUnitsToPixelsX(int units, int font_points) {
  // The base unit is lround(6 * points / 8): 6 at 8 points, 7 at 9 points. The division truncates,
  // so 50 units at 8 points give 300 / 4 = 75 pixels.
  const int base = static_cast<int>(std::lround(6.0 * font_points / 8.0));
  return units * base / 4;
}

int DialogUnitsToPixelsY(int units, int font_points) {
  // The base is 13 at 8 points. For example, 14 units give 182 / 8 = 22 pixels, truncated.
  const int base = static_cast<int>(std::lround(13.0 * font_points / 8.0));
  return units * base / 8;
}

PLATFORM_HWND CreateDialogIndirectParam(const DialogTemplate& dialog_template,
                                        const ModuleResources* resources, PLATFORM_HWND owner,
                                        DialogProc procedure, intptr_t init_param) {
  RegisterDialogClass();
  const int points = dialog_template.font_points;
  // WS_VISIBLE is removed so the dialog is built and initialised hidden and shown at the end.
  // WS_CHILD is removed so the dialog is always a top-level window.
  const uint32_t style = dialog_template.style & ~kWsVisible & ~kWsChild;
  // The window system draws a modal frame from the extended style alone.
  const uint32_t ex_style = dialog_template.ex_style |
                            ((dialog_template.style & kDsModalFrame) != 0 ? kWsExDlgModalFrame : 0);
  // The template gives the client size. AdjustWindowRectEx grows it to the outer size that the
  // frame of these styles needs.
  gfx::Rect outer{0, 0, DialogUnitsToPixelsX(dialog_template.cx, points),
                  DialogUnitsToPixelsY(dialog_template.cy, points)};
  AdjustWindowRectEx(&outer, style, false, ex_style);
  int x = DialogUnitsToPixelsX(dialog_template.x, points);
  int y = DialogUnitsToPixelsY(dialog_template.y, points);
  // The template position is taken relative to the owner window's top-left corner.
  if (owner != 0) {
    gfx::Rect owner_rect;
    GetWindowRect(owner, &owner_rect);
    x += owner_rect.left;
    y += owner_rect.top;
  }
  // A centred template is placed when the dialog is made, so that its initialisation may still
  // move it (a dialog class that centres itself over its owner).
  if ((dialog_template.style & kDsCenter) != 0) {
    // Centring over the work area replaces the owner offset computed above.
    const gfx::Rect area = GetWorkArea();
    x = area.left + (area.width() - outer.width()) / 2;
    y = area.top + (area.height() - outer.height()) / 2;
  }
  const PLATFORM_HWND dialog =
      CreateWindowEx(ex_style, kDialogClass, dialog_template.caption.c_str(), style, x, y,
                     outer.width(), outer.height(), owner, 0, nullptr);
  if (dialog == 0)
    return 0;
  const Hgdiobj font = CreateFontIndirect(DialogFont(dialog_template));
  {
    DialogTable& table = Dialogs();
    std::lock_guard lock(table.mutex);
    // The state is stored before the items are made, so an item failure's DestroyWindow erases it
    // again. Assignment also replaces any stale entry for the same handle.
    table.dialogs[dialog] = DialogState{dialog_template.id, false, false, 0, 0, font};
  }
  for (const DialogItemTemplate& item : dialog_template.items) {
    // Text starting with '#' names a resource: the control is created with empty text, and for a
    // bitmap static the number after '#' selects the bitmap (for example, "#101" gives 101).
    const PLATFORM_HWND control =
        CreateWindowEx(item.ex_style, item.class_name.c_str(),
                       item.text.rfind('#', 0) == 0 ? "" : item.text.c_str(), item.style,
                       DialogUnitsToPixelsX(item.x, points), DialogUnitsToPixelsY(item.y, points),
                       DialogUnitsToPixelsX(item.cx, points), DialogUnitsToPixelsY(item.cy, points),
                       dialog, static_cast<uintptr_t>(item.id & 0xFFFF), nullptr);
    // No procedure is installed yet, so the destruction goes straight through the default path and
    // removes the table entry.
    if (control == 0) {
      DestroyWindow(dialog);
      return 0;
    }
    SendMessage(control, kWmSetFont, font, 0);
    if ((item.style & kSsTypeMask) == kSsBitmap && item.text.rfind('#', 0) == 0 &&
        resources != nullptr) {
      if (auto bitmap = resources->Bitmap(std::atoi(item.text.c_str() + 1))) {
        SendMessage(control, kStmSetImage, kImageBitmap,
                    static_cast<intptr_t>(CreateBitmapObject(std::move(*bitmap))));
      }
    }
  }
  // The procedure is installed only after the controls exist, so the first messages it sees are
  // WM_SETFONT and then WM_INITDIALOG.
  SetWindowLongPtr(dialog, kDwlpDlgProc, reinterpret_cast<intptr_t>(procedure));
  SendMessage(dialog, kWmSetFont, font, 0);
  const PLATFORM_HWND first = NextTabStop(dialog, 0);
  // wparam carries the first tab stop. A nonzero answer gives it the focus.
  if (SendMessage(dialog, kWmInitDialog, first, init_param) != 0 && first != 0)
    SetFocus(first);
  // The procedure may have destroyed the dialog during WM_INITDIALOG; the function then returns 0.
  if ((dialog_template.style & kWsVisible) != 0 && IsWindow(dialog)) {
    ShowWindow(dialog, kSwShow);
    NoteDialogOpened(dialog);
  }
  return IsWindow(dialog) ? dialog : 0;
}

intptr_t DialogBoxIndirectParam(const DialogTemplate& dialog_template,
                                const ModuleResources* resources, PLATFORM_HWND owner,
                                DialogProc procedure, intptr_t init_param) {
  // The owner is re-enabled afterwards only if it was enabled here, so an owner that was already
  // disabled stays disabled.
  const bool owner_enabled = owner != 0 && IsWindowEnabled(owner);
  if (owner_enabled)
    EnableWindow(owner, false);
  DialogTemplate shown = dialog_template;
  shown.style |= kWsVisible;
  const PLATFORM_HWND dialog =
      CreateDialogIndirectParam(shown, resources, owner, procedure, init_param);
  // This stays -1 when creation fails, or when the window is gone before its result can be read.
  intptr_t result = -1;
  if (dialog != 0) {
    // modal is set after WM_INITDIALOG. An EndDialog called during initialisation therefore hides
    // the window, and the loop below then ends at once with that result.
    WithState(dialog, [](DialogState& state) { state.modal = true; });
    while (IsWindow(dialog) && !IsDialogEnded(dialog)) {
      Msg msg;
      // PeekMessage does not block. When the queue is empty, the dialog is given to
      // AnswerIdleDialog instead of waiting.
      if (PeekMessage(&msg, 0, 0, 0, kPmRemove)) {
        // The quit message is posted again so the outer loop still ends. The result is then
        // whatever EndDialog stored, or 0 if it was never called.
        if (msg.message == kWmQuit) {
          PostQuitMessage(static_cast<int>(msg.wparam));  // for the loop outside
          break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
          TranslateMessage(&msg);
          DispatchMessage(&msg);
        }
        continue;
      }
      AnswerIdleDialog(dialog);
    }
    // The result is read before DestroyWindow, because destruction erases the entry.
    WithState(dialog, [&](const DialogState& state) { result = state.result; });
    DestroyWindow(dialog);
  }
  if (owner_enabled)
    EnableWindow(owner, true);
  return result;
}

// Returns false for a handle that is not a dialog. A modeless dialog is only hidden and stays
// alive. A modal one is ended by the loop on its next check.
bool EndDialog(PLATFORM_HWND dialog, intptr_t result) {
  bool modal = false;
  if (!WithState(dialog, [&](DialogState& state) {
        modal = state.modal;
        state.ended = true;
        state.result = result;
      })) {
    return false;
  }
  if (!modal)
    ShowWindow(dialog, kSwHide);
  return true;
}

bool IsDialogEnded(PLATFORM_HWND dialog) {
  bool ended = false;
  // This is false for a modeless dialog, even after EndDialog.
  WithState(dialog, [&](const DialogState& state) { ended = state.modal && state.ended; });
  return ended;
}

int DialogTemplateId(PLATFORM_HWND dialog) {
  int id = 0;
  WithState(dialog, [&](const DialogState& state) { id = state.template_id; });
  return id;
}

intptr_t DefDlgProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kWmClose:
      // Closing goes through SendCommand, so a disabled Cancel button also makes closing do
      // nothing.
      SendCommand(dialog, kIdCancel);
      return 0;
    case kWmEraseBkgnd:
      if (gfx::DeviceContext* dc = DeviceContextOf(static_cast<Hdc>(wparam))) {
        gfx::Rect client;
        GetClientRect(dialog, &client);
        dc->FillRect(client, GetSysColor(kColor3dFace));
      }
      // This answers 1 even when the device context is unknown and nothing was filled.
      return 1;
    case kDmGetDefId: {
      const int id = DefaultButtonId(dialog);
      // The id goes in the low bits with kDcHasDefId above them. The answer is 0 only when there
      // is no default button at all.
      return id != 0 ? static_cast<intptr_t>(id | (kDcHasDefId << 16)) : 0;
    }
    case kDmSetDefId:
      // A wparam of 0 returns to searching for a default-push button.
      WithState(dialog, [&](DialogState& state) { state.default_id = static_cast<int>(wparam); });
      return 1;
    case kWmShowWindow:
      if (wparam != 0)
        TakeSnapshot(dialog);  // every dialog is drawn when it appears
      return DefWindowProc(dialog, message, wparam, lparam);
    case kWmGetFont: {
      Hgdiobj font = 0;
      WithState(dialog, [&](const DialogState& state) { font = state.font; });
      return static_cast<intptr_t>(font);
    }
    default:
      return DefWindowProc(dialog, message, wparam, lparam);
  }
}

bool IsDialogMessage(PLATFORM_HWND dialog, const Msg* msg) {
  // Only WM_KEYDOWN messages for the dialog or one of its descendants are considered. Other keys
  // and other messages are left for normal dispatch.
  if (msg == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
    return false;
  if (msg->message != kWmKeyDown)
    return false;
  switch (msg->wparam) {
    case kVkReturn: {
      const PLATFORM_HWND focus = GetFocus();
      // A focused button whose type is at most kBsDefPushButton is pressed itself. Any other focus
      // uses the default button.
      if (focus != 0 && IsButton(focus) && ButtonType(focus) <= kBsDefPushButton) {
        SendCommand(dialog, GetDlgCtrlID(focus));
      } else {
        const int id = DefaultButtonId(dialog);
        SendCommand(dialog, id != 0 ? id : kIdOk);
      }
      return true;
    }
    case kVkEscape:
      SendCommand(dialog, kIdCancel);
      return true;
    case kVkTab:
      if (const PLATFORM_HWND next = NextTabStop(dialog, GetFocus()))
        SetFocus(next);
      // Tab is consumed even when no control can take the focus.
      return true;
    case kVkSpace: {
      const PLATFORM_HWND focus = GetFocus();
      // The space bar is consumed only on a focused button; elsewhere it is dispatched normally.
      if (focus != 0 && IsButton(focus)) {
        SendMessage(focus, kBmClick, 0, 0);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace platform::ui
