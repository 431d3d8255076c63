/*
 * Gives the text to display: as stored, or one password character per byte.
 */
#include "platform/ui/controls/edit_state.h"

namespace platform::ui {

std::string ShownText(const EditState& state) {
  return state.password != 0 ? std::string(state.text.text().size(), state.password)
                             : state.text.text();
}

}  // namespace platform::ui
