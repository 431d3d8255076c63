// Answering the libraries' dialogs by rules of gishost's own: the rules are written to a script
// in the prefix and named to the platform's dialog automation (PLATFORM_UI_SCRIPT).
#pragma once

#include <string>

namespace host {

// Writes the rules as the script '<prefix>/gishost-<purpose>.txt' and makes it the one dialogs
// follow; throws when it cannot be written.
void AnswerDialogsWith(const std::string& purpose, const std::string& rules);

}  // namespace host
