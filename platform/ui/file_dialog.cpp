/*
 * Runs a save-file chooser built from an embedded resource script. GetSaveFileName picks the
 * starting folder and name, then runs the dialog modally with a Chooser passed as init_param.
 * ChooserProc keeps that pointer in kDwlpUser from WM_INITDIALOG on and fills the list with the
 * folder's matching regular files. On Save or a double-click, TryToSave either opens a typed
 * folder, refuses with a message, or stores the qualified path and ends the dialog. The Chooser
 * lives on GetSaveFileName's stack and outlives the dialog, because the modal call returns first.
 */
#include "platform/ui/file_dialog.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/ui/automation_script.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

// Items 1091, 1120, 1136 and 1152 are the kFileDialog controls, and 1 and 2 are the OK and Cancel
// commands. GetSaveFileName looks the dialog up as template 1.
constexpr char kChooserScript[] = R"(
1 DIALOG 0, 0, 280, 164
STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Save As"
FONT 8, "MS Shell Dlg"
BEGIN
  LTEXT "Save &in:", -1, 7, 7, 40, 8
  LTEXT "", 1091, 50, 7, 223, 8, SS_NOPREFIX
  LISTBOX 1120, 7, 20, 266, 88, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_TABSTOP
  LTEXT "File &name:", 1090, 7, 117, 50, 8
  EDITTEXT 1152, 60, 115, 155, 12, ES_AUTOHSCROLL
  LTEXT "Save as &type:", 1089, 7, 134, 50, 8
  LTEXT "", 1136, 60, 134, 155, 8, SS_NOPREFIX
  DEFPUSHBUTTON "&Save", 1, 223, 114, 50, 14
  PUSHBUTTON "Cancel", 2, 223, 131, 50, 14
END
)";

struct Filter {
  std::string description;
  std::vector<std::string> patterns;
};

// For example, "Text (*.txt)|*.txt;*.log||" gives the description "Text (*.txt)" and the patterns
// *.txt and *.log, with "*.*" rewritten as "*". An empty pattern part, as in "Text||", leaves just
// "*".
Filter FirstFilter(std::string_view filter) {
  const size_t bar = filter.find('|');
  if (filter.empty() || bar == std::string_view::npos)
    return {"All Files (*.*)", {"*"}};
  Filter first{std::string(filter.substr(0, bar)), {}};
  std::string_view patterns = filter.substr(bar + 1);
  patterns = patterns.substr(0, patterns.find('|'));
  while (!patterns.empty()) {
    const size_t semicolon = patterns.find(';');
    const std::string pattern(patterns.substr(0, semicolon));
    first.patterns.push_back(pattern == "*.*" ? "*" : pattern);
    patterns = semicolon == std::string_view::npos ? "" : patterns.substr(semicolon + 1);
  }
  if (first.patterns.empty())
    first.patterns.push_back("*");
  return first;
}

// Returns the text after the last '/' or '\', or the whole path when it has neither.
std::string NameOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

struct Chooser {
  const SaveFileOptions& options;
  Filter filter;
  std::string folder;
  std::string initial_name;
  std::optional<std::string> chosen;
};

// The folder label and the emptied list are updated even when the folder has no native form.
// Enumeration stops silently at its first error, and entries whose type cannot be read are
// skipped.
void ListFolder(PLATFORM_HWND dialog, const Chooser& chooser) {
  SetWindowText(GetDlgItem(dialog, kFileDialogFolderText), chooser.folder.c_str());
  const PLATFORM_HWND list = GetDlgItem(dialog, kFileDialogFileList);
  SendMessage(list, kLbResetContent, 0, 0);
  const auto native = ToNativePath(chooser.folder);
  std::error_code error;
  if (!native)
    return;
  for (std::filesystem::directory_iterator entry(*native, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code kind_error;
    if (!entry->is_regular_file(kind_error))
      continue;
    const std::string name = entry->path().filename().string();
    const bool matches =
        std::any_of(chooser.filter.patterns.begin(), chooser.filter.patterns.end(),
                    [&name](const std::string& pattern) { return GlobMatches(pattern, name); });
    if (matches)
      SendMessage(list, kLbAddString, 0, reinterpret_cast<intptr_t>(name.c_str()));
  }
}

// The path a typed name stands for, or nothing when it cannot be qualified.
std::optional<std::string> QualifiedName(const Chooser& chooser, const std::string& name) {
  // The name must not be empty, since front() is read; TryToSave checks this. A leading separator
  // or a drive form such as "C:" counts as absolute; anything else is joined to the current
  // folder.
  const bool absolute =
      name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':');
  auto path = FullPathName(absolute ? name : chooser.folder + "/" + name);
  if (!path)
    return std::nullopt;
  // Only the last path component is checked for a dot. With extension "txt", "notes" becomes
  // "notes.txt", while a dot in a folder name does not count. The length limit is checked after
  // the extension is added.
  if (!chooser.options.default_extension.empty() && NameOf(*path).find('.') == std::string::npos)
    *path += "." + chooser.options.default_extension;
  if (path->size() > kMaxQualifiedPath)
    return std::nullopt;
  return path;
}

void TryToSave(PLATFORM_HWND dialog, Chooser& chooser) {
  const std::string name = WindowTextOf(GetDlgItem(dialog, kFileDialogFileName));
  if (name.empty())
    return;
  const std::string& caption = chooser.options.title.empty() ? "Save As" : chooser.options.title;
  const auto path = QualifiedName(chooser, name);
  if (!path) {
    MessageBox(dialog, name + "\nThe file name is not valid.", caption, kMbOk | kMbIconWarning);
    return;
  }
  if (DirectoryExists(*path)) {  // a folder's name opens the folder
    chooser.folder = *path;
    ListFolder(dialog, chooser);
    SetWindowText(GetDlgItem(dialog, kFileDialogFileName), "");
    return;
  }
  if (!DirectoryExists(DirectoryOf(*path))) {
    MessageBox(dialog, *path + "\nThe folder does not exist. Check the path and try again.",
               caption, kMbOk | kMbIconWarning);
    return;
  }
  // The question is asked only when overwrite_prompt is set and the file exists. Any answer but
  // Yes keeps the chooser open.
  if (chooser.options.overwrite_prompt && FileExists(*path) &&
      MessageBox(dialog, *path + " already exists.\nDo you want to replace it?", caption,
                 kMbYesNo | kMbIconWarning) != kIdYes) {
    return;
  }
  chooser.chosen = path;
  EndDialog(dialog, kIdOk);
}

intptr_t ChooserProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // This is null until WM_INITDIALOG has stored the pointer.
  auto* chooser = reinterpret_cast<Chooser*>(GetWindowLongPtr(dialog, kDwlpUser));
  switch (message) {
    case kWmInitDialog: {
      chooser = reinterpret_cast<Chooser*>(lparam);
      SetWindowLongPtr(dialog, kDwlpUser, lparam);
      if (!chooser->options.title.empty())
        SetWindowText(dialog, chooser->options.title.c_str());
      SetWindowText(GetDlgItem(dialog, kFileDialogTypeText), chooser->filter.description.c_str());
      ListFolder(dialog, *chooser);
      SetWindowText(GetDlgItem(dialog, kFileDialogFileName), chooser->initial_name.c_str());
      return 1;
    }
    case kWmCommand: {
      // The low 16 bits are the control id and the high bits the notification, as SendCommand
      // packs them.
      const int id = static_cast<int>(wparam & 0xFFFF);
      const unsigned code = static_cast<unsigned>(wparam >> 16);
      if (id == kIdOk) {
        TryToSave(dialog, *chooser);
      } else if (id == kIdCancel) {
        EndDialog(dialog, kIdCancel);
      } else if (id == kFileDialogFileList && (code == kLbnSelChange || code == kLbnDblClk)) {
        const PLATFORM_HWND list = GetDlgItem(dialog, kFileDialogFileList);
        const intptr_t line = SendMessage(list, kLbGetCurSel, 0, 0);
        if (line == kLbErr)
          return 1;
        // The string is sized by the reported length; kLbGetText writes the characters into it.
        std::string text(static_cast<size_t>(SendMessage(list, kLbGetTextLen, line, 0)), '\0');
        SendMessage(list, kLbGetText, line, reinterpret_cast<intptr_t>(text.data()));
        SetWindowText(GetDlgItem(dialog, kFileDialogFileName), text.c_str());
        if (code == kLbnDblClk)
          TryToSave(dialog, *chooser);
      }
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace

std::optional<std::string> GetSaveFileName(const SaveFileOptions& options) {
  Chooser chooser{options, FirstFilter(options.filter), {}, {}, std::nullopt};
  const auto initial =
      options.initial_path.empty() ? std::nullopt : FullPathName(options.initial_path);
  // An existing folder is listed as is. A path whose folder exists splits into folder and field
  // name. Otherwise the current directory is used, or "/" when that cannot be resolved.
  if (initial && DirectoryExists(*initial)) {
    chooser.folder = *initial;
  } else if (initial && DirectoryExists(DirectoryOf(*initial))) {
    chooser.folder = DirectoryOf(*initial);
    chooser.initial_name = NameOf(*initial);
  } else {
    chooser.folder = FullPathName(".").value_or("/");
  }

  // The script is parsed once per process, and it is assumed to parse.
  static const ResourceScript script = *ParseResourceScript(kChooserScript).script;
  // The dialog's answer is not needed: only TryToSave sets chosen, so Cancel or closing returns
  // nothing.
  DialogBoxIndirectParam(script.dialogs.at(1), nullptr, options.owner, ChooserProc,
                         reinterpret_cast<intptr_t>(&chooser));
  return chooser.chosen;
}

}  // namespace platform::ui
