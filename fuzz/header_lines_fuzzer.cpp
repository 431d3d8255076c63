// Feeds arbitrary text, as a caller's block of header lines, to the splitter that stands before
// libcurl: every line it accepts is one "Name: value" line without line ends or other control
// characters, and the value of its first line's name is found again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/header_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto lines =
      platform::net::SplitHeaderLines(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!lines)
    return 0;
  for (const std::string& line : *lines) {
    const size_t colon = line.find(':');
    if (line.empty() || colon == std::string::npos || colon == 0)
      std::abort();
    for (const char c : line) {
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
        std::abort();
    }
  }
  if (!lines->empty()) {
    const std::string& first = lines->front();
    if (!platform::net::FindHeaderValue(*lines, first.substr(0, first.find(':'))))
      std::abort();
  }
  return 0;
}
