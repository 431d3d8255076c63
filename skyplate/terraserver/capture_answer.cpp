#include "skyplate/terraserver/capture_answer.h"

namespace skyplate {

std::string CaptureDateInAnswer(std::string_view answer) {
  std::string upper(answer);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  static constexpr std::string_view kCaptureTag = "<CAPTURE>";
  const size_t tag = upper.find(kCaptureTag);
  if (tag == std::string::npos)
    return {};
  const size_t start = tag + kCaptureTag.size();
  // A capture element cut off before any "T" is no date at all.
  const size_t end = upper.find('T', start);
  if (end == std::string::npos)
    return {};
  return upper.substr(start, end - start);
}

}  // namespace skyplate
