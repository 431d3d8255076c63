// The text of an edit control with its caret and selection, and what typing, deleting and
// replacing do to them. A line break ("\r\n") counts as one step for the caret and for deleting
// (internal).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {

class EditText {
 public:
  const std::string& text() const { return text_; }
  size_t caret() const { return caret_; }
  size_t selection_start() const { return std::min(anchor_, caret_); }
  size_t selection_end() const { return std::max(anchor_, caret_); }

  // Replaces the whole text; the caret goes to its end with nothing selected.
  void SetText(std::string_view text);

  // Selects as EM_SETSEL does: the caret at 'end' (-1 or any negative value: the end of the
  // text); 'start' -1 collapses the selection at the caret instead. Positions are kept within
  // the text and off the middle of a line break.
  void Select(long long start, long long end);
  // Moves the caret (kept within the text) and removes the selection.
  void MoveCaret(size_t position);
  // The positions one step before and after the caret.
  size_t StepBack(size_t position) const;
  size_t StepForward(size_t position) const;

  // Replaces the selection with as much of 'insert' as keeps the text within 'limit' bytes.
  // Returns false when 'insert' had to be cut.
  bool ReplaceSelection(std::string_view insert, size_t limit);
  // Deletes the selection or, without one, the step before (backward) or after the caret.
  // Returns whether anything was deleted.
  bool DeleteBackward();
  bool DeleteForward();

 private:
  size_t KeepOffLineBreak(size_t position) const;
  // Deletes the selection or, without one, from the caret to 'position'.
  bool DeleteSelectionOrUpTo(size_t position);

  std::string text_;
  size_t anchor_ = 0;
  size_t caret_ = 0;
};

}  // namespace platform::ui
