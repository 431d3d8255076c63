// Answering dialogs and message boxes when nobody is at the screen. A modal loop with nothing
// left to handle asks AnswerIdleDialog what to do, which, in this order:
//  - runs the first unused rule of the script named by PLATFORM_UI_SCRIPT that matches the
//    dialog (see automation_script.h);
//  - with a script but no matching rule yet, waits up to PLATFORM_UI_SCRIPT_WAIT_MS (default
//    5000) of real time for the dialog to change (a worker filling it in, a timer);
//  - with PLATFORM_UI_INTERACTIVE=1 and a terminal on standard input, describes the dialog and
//    reads actions from the terminal (an empty line gives the default answer);
//  - otherwise gives the dialog's default answer and writes one line on standard error.
// With PLATFORM_UI_SNAPSHOTS=DIR every dialog is drawn to DIR/NNN-<caption>.png when it opens
// and after each action taken on it.
#pragma once

#include "platform_types.h"

namespace platform::ui {

enum class DefaultAnswer {
  kEscape,                  // a dialog: as if Escape were pressed (IDCANCEL)
  kDefaultButton,           // a message box: its default button, reported by the message box itself
  kEscapeReportedByDialog,  // as kEscape, reported by the dialog itself (see AnsweredByDefault)
};

// How a dialog is answered when nothing else answers it; kEscape unless set.
void SetDefaultAnswer(PLATFORM_HWND dialog, DefaultAnswer answer);

// Whether the dialog was ended by its default answer.
bool AnsweredByDefault(PLATFORM_HWND dialog);

// A dialog or message box has opened and is visible (its snapshot was taken as it appeared).
void NoteDialogOpened(PLATFORM_HWND dialog);

// Called by a modal loop that has nothing left to handle; does one step as described above.
void AnswerIdleDialog(PLATFORM_HWND dialog);

// Draws a window to the snapshot folder, when there is one.
void TakeSnapshot(PLATFORM_HWND window);

}  // namespace platform::ui
