#include "outside/host/dialog_answers.h"

#include <stdexcept>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/base/prefix.h"

namespace host {

void AnswerDialogsWith(const std::string& purpose, const std::string& rules) {
  // The prefix, not the temporary folder: gishost runs with TEMP naming a drive path
  // ("C:\Temp") for the engine, which no native file function reads.
  const std::string script = platform::PrefixDirectory() + "/gishost-" + purpose + ".txt";
  if (!platform::WriteFileAtomically(script, rules))
    throw std::runtime_error("cannot write " + script);
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT", script);
}

}  // namespace host
