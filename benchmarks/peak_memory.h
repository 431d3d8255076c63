// The process's peak resident memory, for measurements that show a download streams.
#pragma once

#include <fstream>
#include <string>

namespace benchmarks {

// The peak resident set size of this process so far (VmHWM), in kilobytes; -1 when unknown.
inline long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace benchmarks
