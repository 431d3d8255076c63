// The process table, as the original's process-status functions show it: the running
// processes, the files each has loaded, and their priority classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Priority classes, with the original platform's values. Each is a nice value here:
// idle 19, below normal 10, normal 0, above normal -5, high -10, real time -20.
inline constexpr uint32_t kIdlePriorityClass = 0x40;
inline constexpr uint32_t kBelowNormalPriorityClass = 0x4000;
inline constexpr uint32_t kNormalPriorityClass = 0x20;
inline constexpr uint32_t kAboveNormalPriorityClass = 0x8000;
inline constexpr uint32_t kHighPriorityClass = 0x80;
inline constexpr uint32_t kRealtimePriorityClass = 0x100;

// The identifiers of at most 'max' running processes.
std::vector<int> ProcessIds(size_t max);

// The native paths of at most 'max' files a process has loaded: its program first, then its
// libraries and other mapped files. Empty when the process is gone or may not be read.
std::vector<std::string> ProcessModulePaths(int process, size_t max);

// Gives a process the nice value of a priority class. False for an unknown class, a process
// that is gone, or one this process may not change (raising a priority needs the right to).
bool SetPriorityClass(int process, uint32_t priority_class);

// The priority class whose nice value a process has, or 0 when it cannot be read.
uint32_t GetPriorityClass(int process);

}  // namespace platform
