// Resource scripts: the text form in which a library keeps its dialog templates, string table
// and the pictures and clips it carries, in the resource compiler's syntax.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ui {

// One control of a dialog template; positions and sizes in dialog units.
struct DialogItemTemplate {
  int id = -1;
  std::string class_name;  // "Static", "Button", "Edit", "ListBox", "SysListView32", ...
  std::string text;
  uint32_t style = 0;  // always with WS_CHILD, and WS_VISIBLE unless taken away with NOT
  uint32_t ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  int id = 0;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string font_face = "MS Shell Dlg";
  int font_points = 8;
  std::vector<DialogItemTemplate> items;
};

struct ResourceScript {
  std::map<int, DialogTemplate> dialogs;
  std::map<int, std::string> strings;
  // Resources kept in files beside the script: (type, id) to the file's relative path, for
  // statements such as `2025 BITMAP "bitmaps/splash.bmp"` and `108 AVI "clips/progress.avi"`.
  std::map<std::pair<std::string, int>, std::string> files;
};

struct ResourceScriptResult {
  std::optional<ResourceScript> script;
  std::string error;  // "line N: why" when the script does not parse
};

// Parses a resource script: DIALOG/DIALOGEX with STYLE, EXSTYLE, CAPTION, FONT and the control
// statements LTEXT, CTEXT, RTEXT, PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, CHECKBOX, AUTOCHECKBOX,
// RADIOBUTTON, AUTORADIOBUTTON, EDITTEXT, LISTBOX and CONTROL; STRINGTABLE; and file resources
// of any type. Styles are expressions of the original's constant names and numbers joined by
// '|', with NOT to take a default away. Lines starting with '#' and comments are skipped.
ResourceScriptResult ParseResourceScript(std::string_view text);

// The value of a style constant by its name ("WS_CHILD"), or nothing.
std::optional<uint32_t> StyleConstant(std::string_view name);

}  // namespace platform::ui
