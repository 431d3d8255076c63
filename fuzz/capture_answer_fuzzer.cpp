// Feeds arbitrary bytes, as the start of the map service's tile metadata answer, to the capture
// date reader: its date is upper case, holds no "T" and comes from inside the answer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "skyplate/terraserver/capture_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const std::string date = skyplate::CaptureDateInAnswer(answer);
  if (date.size() + 9 > answer.size() && !date.empty())
    std::abort();  // longer than what follows a "<Capture>"
  for (const char c : date) {
    if (c == 'T' || (c >= 'a' && c <= 'z'))
      std::abort();
  }
  return 0;
}
