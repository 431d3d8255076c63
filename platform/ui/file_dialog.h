// The save-file chooser: a modal dialog that lists the files of a folder matching a filter and
// takes a file name, qualified against that folder, completed with a default extension and, when
// asked, confirmed by a question before an existing file is chosen. Nobody at the screen: it is
// answered like any dialog (automation.h) — its file name field is control 1152, its list 1120,
// Save is 1 — and its default answer is Cancel.
#pragma once

#include <optional>
#include <string>

#include "platform_types.h"

namespace platform::ui {

// Controls of the chooser, with the original's numbers.
inline constexpr int kFileDialogFolderText = 1091;
inline constexpr int kFileDialogFileList = 1120;
inline constexpr int kFileDialogTypeText = 1136;
inline constexpr int kFileDialogFileName = 1152;

struct SaveFileOptions {
  PLATFORM_HWND owner = 0;
  std::string title;  // the caption; "Save As" when empty
  // Pairs of description and patterns separated by '|' and ended by "||", as in
  // "MapInfo (*.tab)|*.tab||"; the first pair's patterns (';' between them) choose the files
  // listed. Empty: every file.
  std::string filter;
  std::string default_extension;  // without the dot; added to a name that has none
  std::string initial_path;       // a folder to list, or a file whose folder is listed and whose
                                  // name is put in the field
  bool overwrite_prompt = false;  // ask before an existing file is chosen
};

// Runs the chooser; the qualified path chosen, or nothing when it was cancelled or closed.
// A name whose folder does not exist, or that cannot be qualified, is refused with a message and
// the chooser stays open.
std::optional<std::string> GetSaveFileName(const SaveFileOptions& options);

}  // namespace platform::ui
