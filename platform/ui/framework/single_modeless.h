// One modeless, self-deleting dialog of a kind at a time: showing a new one destroys the one
// shown before, and a dialog whose window is gone is forgotten (its PostNcDestroy calls Forget
// before deleting itself).
#pragma once

#include <utility>

#include "platform/ui/input.h"
#include "platform/ui/window_styles.h"

namespace platform::ui {

template <class Dialog>
class SingleModeless {
 public:
  // Destroys the current dialog, then creates a new one, shows it and gives it the keyboard
  // focus; nothing more when it cannot be created.
  template <class... Arguments>
  void Show(Arguments&&... arguments) {
    Hide();
    auto* dialog = new Dialog(std::forward<Arguments>(arguments)...);
    if (!dialog->Create()) {
      delete dialog;
      return;
    }
    dialog->ShowWindow(kSwShow);
    SetFocus(dialog->GetSafeHwnd());
    current_ = dialog;
  }

  // Destroys the current dialog, which deletes itself; nothing when there is none.
  void Hide() {
    if (Dialog* dialog = current_) {
      current_ = nullptr;
      dialog->DestroyWindow();
    }
  }

  void Forget(const Dialog* dialog) {
    if (current_ == dialog)
      current_ = nullptr;
  }

  Dialog* current() const { return current_; }

 private:
  Dialog* current_ = nullptr;
};

}  // namespace platform::ui
