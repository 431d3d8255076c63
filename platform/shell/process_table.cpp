/*
 * Reads the process table from /proc and maps the platform's priority classes to nice values. Both
 * directions go through one table, kClasses: SetPriorityClass looks up a class to find its nice
 * value, and GetPriorityClass looks up a nice value to find its class.
 */
#include "platform/shell/process_table.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace platform {
namespace {

struct PriorityClass {
  uint32_t priority_class;
  int nice;
};

constexpr PriorityClass kClasses[] = {
    {kIdlePriorityClass, 19},        {kBelowNormalPriorityClass, 10}, {kNormalPriorityClass, 0},
    {kAboveNormalPriorityClass, -5}, {kHighPriorityClass, -10},       {kRealtimePriorityClass, -20},
};

}  // namespace

std::vector<int> ProcessIds(size_t max) {
  std::vector<int> ids;
  std::error_code error;
  // If /proc cannot be opened, the error_code form yields no entries and the list stays empty.
  // Non-numeric entries such as "self" fail the digit test.
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    if (ids.size() >= max)
      break;
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
      ids.push_back(std::atoi(name.c_str()));
  }
  return ids;
}

std::vector<std::string> ProcessModulePaths(int process, size_t max) {
  const std::string folder = "/proc/" + std::to_string(process);
  std::vector<std::string> paths;
  std::error_code error;
  // When the program link cannot be read, because the process is gone or may not be read, the maps
  // file is not read either.
  const auto program = std::filesystem::read_symlink(folder + "/exe", error);
  if (error)
    return paths;
  paths.push_back(program.string());
  std::set<std::string> seen{program.string()};
  // Each line of the map: address, permissions, offset, device, inode, then the file.
  std::ifstream maps(folder + "/maps");
  std::string line;
  while (paths.size() < max && std::getline(maps, line)) {
    // A path starts at the line's first '/'. Mappings without a file are skipped. The set keeps
    // each file once, because a library usually has several mappings and the program's own
    // mappings repeat its path.
    const auto slash = line.find('/');
    if (slash != std::string::npos && seen.insert(line.substr(slash)).second)
      paths.push_back(line.substr(slash));
  }
  return paths;
}

bool SetPriorityClass(int process, uint32_t priority_class) {
  for (const PriorityClass& known : kClasses) {
    if (known.priority_class == priority_class)
      return setpriority(PRIO_PROCESS, static_cast<id_t>(process), known.nice) == 0;
  }
  return false;
}

uint32_t GetPriorityClass(int process) {
  // getpriority can return -1 as a real nice value, so failure is told only by errno, which is
  // cleared beforehand.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(process));
  if (errno != 0)
    return 0;
  for (const PriorityClass& known : kClasses) {
    // Only the table's exact nice values map back. A process at nice 5 gives 0, the same as one
    // that cannot be read.
    if (known.nice == nice)
      return known.priority_class;
  }
  return 0;
}

}  // namespace platform
