// The process table on Windows: the tool-help snapshots and the system's priority classes.
#include "platform/shell/process_table.h"

#include "platform/base/win32/windows_api.h"

namespace platform {
namespace {

// A snapshot handle, closed when dropped.
class Snapshot {
 public:
  // CreateToolhelp32Snapshot reports failure as INVALID_HANDLE_VALUE rather than null, which is
  // why valid() compares against it.
  Snapshot(DWORD what, DWORD process) : handle_(CreateToolhelp32Snapshot(what, process)) {}
  // Copying is deleted so that one handle is never closed twice.
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot() {
    if (valid())
      CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A process handle, closed when dropped.
class ProcessHandle {
 public:
  // OpenProcess reports failure as null, so the destructor and the callers test for null rather
  // than INVALID_HANDLE_VALUE.
  ProcessHandle(DWORD access, int process)
      : handle_(OpenProcess(access, FALSE, static_cast<DWORD>(process))) {}
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  ~ProcessHandle() {
    if (handle_ != nullptr)
      CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The system's SetPriorityClass takes these same numbers. Anything else is refused before the
// process is opened.
bool IsPriorityClass(uint32_t priority_class) {
  switch (priority_class) {
    case kIdlePriorityClass:
    case kBelowNormalPriorityClass:
    case kNormalPriorityClass:
    case kAboveNormalPriorityClass:
    case kHighPriorityClass:
    case kRealtimePriorityClass:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<int> ProcessIds(size_t max) {
  std::vector<int> ids;
  const Snapshot snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  if (!snapshot.valid() || !Process32First(snapshot.get(), &entry))
    return ids;
  do {
    // The limit is checked before each push, so max 0 gives an empty list and otherwise at most
    // max ids are returned.
    if (ids.size() >= max)
      break;
    ids.push_back(static_cast<int>(entry.th32ProcessID));
  } while (Process32Next(snapshot.get(), &entry));
  return ids;
}

std::vector<std::string> ProcessModulePaths(int process, size_t max) {
  std::vector<std::string> paths;
  // Both module flags are passed so that a 64-bit caller also lists the modules of a 32-bit
  // process.
  const Snapshot snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, static_cast<DWORD>(process));
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  if (!snapshot.valid() || !Module32First(snapshot.get(), &entry))
    return paths;
  do {
    if (paths.size() >= max)
      break;
    paths.emplace_back(entry.szExePath);  // the program comes first, as the system lists it
  } while (Module32Next(snapshot.get(), &entry));
  return paths;
}

bool SetPriorityClass(int process, uint32_t priority_class) {
  if (!IsPriorityClass(priority_class))
    return false;
  const ProcessHandle handle(PROCESS_SET_INFORMATION, process);
  // The system returns nonzero for success.
  return handle.get() != nullptr && ::SetPriorityClass(handle.get(), priority_class) != 0;
}

uint32_t GetPriorityClass(int process) {
  const ProcessHandle handle(PROCESS_QUERY_INFORMATION, process);
  // The system's GetPriorityClass returns 0 on failure, so a failed call and a process that cannot
  // be opened both give 0.
  return handle.get() != nullptr ? ::GetPriorityClass(handle.get()) : 0;
}

}  // namespace platform
