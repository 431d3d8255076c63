/*
 * Keeps the text, an anchor and a caret; the selection is the range between them in either order,
 * so the caret may sit before the anchor. Positions set from outside pass through KeepOffLineBreak
 * so they never fall between '\r' and '\n', and the step and delete helpers treat that pair as one
 * step.
 */
#include "platform/ui/controls/edit_text.h"

#include <algorithm>

namespace platform::ui {

void EditText::SetText(std::string_view text) {
  text_ = text;
  anchor_ = caret_ = text_.size();
}

// Clamps to the text, then moves back off the middle of a line break: in "a\r\nb" position 2
// becomes 1.
size_t EditText::KeepOffLineBreak(size_t position) const {
  position = std::min(position, text_.size());
  if (position > 0 && position < text_.size() && text_[position - 1] == '\r' &&
      text_[position] == '\n')
    return position - 1;
  return position;
}

void EditText::Select(long long start, long long end) {
  const auto clamp = [this](long long position) {
    return position < 0 ? text_.size()
                        : KeepOffLineBreak(static_cast<size_t>(
                              std::min<long long>(position, static_cast<long long>(text_.size()))));
  };
  if (start == -1) {
    anchor_ = caret_;
    return;
  }
  anchor_ = clamp(start);
  caret_ = clamp(end);
}

void EditText::MoveCaret(size_t position) {
  anchor_ = caret_ = KeepOffLineBreak(position);
}

size_t EditText::StepBack(size_t position) const {
  if (position == 0)
    return 0;
  if (position >= 2 && text_[position - 2] == '\r' && text_[position - 1] == '\n')
    return position - 2;
  return position - 1;
}

size_t EditText::StepForward(size_t position) const {
  if (position >= text_.size())
    return text_.size();
  if (text_[position] == '\r' && position + 1 < text_.size() && text_[position + 1] == '\n')
    return position + 2;
  return position + 1;
}

bool EditText::ReplaceSelection(std::string_view insert, size_t limit) {
  const size_t start = selection_start();
  // kept is what remains once the selection goes: with "abcd", [1,3) selected and limit 5, room is
  // 3, so "xyz12" is cut to "xyz" and the result is false.
  const size_t kept = text_.size() - (selection_end() - start);
  const size_t room = limit > kept ? limit - kept : 0;
  std::string_view fitting = insert.substr(0, std::min(insert.size(), room));
  // Never keep half of a line break.
  if (fitting.size() < insert.size() && !fitting.empty() && fitting.back() == '\r')
    fitting.remove_suffix(1);
  text_.replace(start, selection_end() - start, fitting);
  anchor_ = caret_ = start + fitting.size();
  return fitting.size() == insert.size();
}

bool EditText::DeleteBackward() {
  return DeleteSelectionOrUpTo(StepBack(caret_));
}

bool EditText::DeleteForward() {
  return DeleteSelectionOrUpTo(StepForward(caret_));
}

bool EditText::DeleteSelectionOrUpTo(size_t position) {
  // Without a selection the anchor moves to the step's end, so the step becomes the selection; at
  // the start or end of the text it stays empty and nothing is deleted.
  if (selection_start() == selection_end())
    anchor_ = position;
  if (selection_start() == selection_end())
    return false;
  ReplaceSelection({}, text_.size());
  return true;
}

}  // namespace platform::ui
