// Dialogs made from templates: the dialog window class, dialog units, modal and modeless
// dialogs, and the keyboard handling that dialogs share. A modal dialog never waits for a person
// who is not there: when it has nothing left to do it is answered by the automation (see
// automation.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/message_box.h"  // the answers kIdOk, kIdCancel, ...
#include "platform/ui/module_resources.h"
#include "platform/ui/resource_script.h"
#include "platform_types.h"

namespace platform::ui {

// A dialog procedure: true when it handled the message (a result then goes in kDwlpMsgResult).
using DialogProc = intptr_t (*)(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam,
                                intptr_t lparam);

inline constexpr unsigned kDmGetDefId = 0x0400;
inline constexpr unsigned kDmSetDefId = 0x0401;
inline constexpr uintptr_t kDcHasDefId = 0x534B;
inline constexpr unsigned kDsCenter = 0x0800;

// The dialog window class, registered on first use.
inline constexpr char kDialogClass[] = "#32770";

// Pixels of dialog units: for "MS Shell Dlg" at 8 points the base units are 6 by 13 pixels
// (x = units * 6 / 4, y = units * 13 / 8), other sizes in proportion.
int DialogUnitsToPixelsX(int units, int font_points);
int DialogUnitsToPixelsY(int units, int font_points);

// Creates a modeless dialog from a template, owned by 'owner': the dialog window and its
// controls, the dialog's font sent to each with WM_SETFONT, picture controls given their
// bitmaps from 'resources' (may be null), then WM_INITDIALOG with 'init_param'. Shown when the
// template says WS_VISIBLE. 0 when a control's class is unknown or creation fails.
PLATFORM_HWND CreateDialogIndirectParam(const DialogTemplate& dialog_template,
                                        const ModuleResources* resources, PLATFORM_HWND owner,
                                        DialogProc procedure, intptr_t init_param);

// Runs a modal dialog: the owner is disabled, the dialog shown and its messages handled until
// EndDialog; returns EndDialog's result, or -1 when the dialog could not be made.
intptr_t DialogBoxIndirectParam(const DialogTemplate& dialog_template,
                                const ModuleResources* resources, PLATFORM_HWND owner,
                                DialogProc procedure, intptr_t init_param);

// Ends a modal dialog with a result (its loop returns it); a modeless dialog is only hidden.
bool EndDialog(PLATFORM_HWND dialog, intptr_t result);

// Whether a modal dialog's loop has been asked to end.
bool IsDialogEnded(PLATFORM_HWND dialog);

// The dialog window's handling of what its procedure left: WM_CLOSE becomes IDCANCEL,
// the background is the dialog face colour, DM_GETDEFID and DM_SETDEFID keep the default button.
intptr_t DefDlgProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam, intptr_t lparam);

// Handles a message that belongs to a dialog's keyboard interface: Enter presses the default
// button (IDOK when none), Escape sends IDCANCEL, Tab moves the focus among the tab stops, the
// space bar clicks a focused button. True when the message was used.
bool IsDialogMessage(PLATFORM_HWND dialog, const struct Msg* msg);

// The template number a dialog was made from (0 when not from a template or not a dialog).
int DialogTemplateId(PLATFORM_HWND dialog);

}  // namespace platform::ui
