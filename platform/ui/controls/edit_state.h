// What an edit control keeps besides its window: the text being edited, the typing limit, the
// password character and how far the view is scrolled (internal).
#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/edit_text.h"

namespace platform::ui {

// The limit before EM_LIMITTEXT, and the one EM_LIMITTEXT(0) sets.
inline constexpr size_t kDefaultEditLimit = 32767;
inline constexpr size_t kLargestEditLimit = 0x7FFFFFFE;

// Space between the client edge and the text.
inline constexpr int kEditMargin = 1;

struct EditState {
  ControlBasics basics;
  EditText text;
  size_t limit = kDefaultEditLimit;
  char password = 0;  // 0: the text is shown as it is
  bool modified = false;
  int scroll_x = 0;       // pixels scrolled off to the left
  size_t first_line = 0;  // the topmost line shown (multi-line edits)
};

// The text as shown: every character replaced by the password character, if any.
std::string ShownText(const EditState& state);

}  // namespace platform::ui
