// The process's memory as the kernel counts it, for measurements of what a job holds.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace benchmarks {

// A field of /proc/self/status in kilobytes ("VmHWM:", "RssAnon:"); -1 when unknown.
inline long StatusKb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0)
      return std::stol(line.substr(key.size()));
  }
  return -1;
}

// The peak resident set size of this process so far, in kilobytes; -1 when unknown.
inline long PeakResidentKb() {
  return StatusKb("VmHWM:");
}

}  // namespace benchmarks
