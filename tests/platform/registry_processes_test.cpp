// The registry as several processes see it: concurrent writers and a writer killed mid-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/registry/registry.h"

namespace {

namespace reg = platform::registry;

// A key below HKEY_CURRENT_USER that every process in these tests writes to.
constexpr char kKey[] = "Software\\Concurrency";

// The key is created or opened again on every call, so each write goes through the registry
// afresh. The stored string includes its NUL, hence size + 1.
bool WriteNumbered(const std::string& name, int number) {
  reg::ScopedKey key;
  if (reg::CreateKey(reg::kCurrentUser, kKey, reg::kKeyAllAccess, key.out()) != reg::kSuccess) {
    return false;
  }
  const std::string text = std::to_string(number);
  return reg::SetValue(key.get(), name, reg::kString,
                       reinterpret_cast<const uint8_t*>(text.c_str()),
                       static_cast<uint32_t>(text.size() + 1)) == reg::kSuccess;
}

// "?" and "missing" distinguish an absent key from an absent value, and neither can equal a
// number. The zeroed 32-byte buffer keeps the result terminated.
std::string ReadText(const std::string& name) {
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kCurrentUser, kKey, reg::kKeyRead, key.out()) != reg::kSuccess)
    return "?";
  char data[32] = {};
  uint32_t size = sizeof data;
  if (reg::QueryValue(key.get(), name, nullptr, reinterpret_cast<uint8_t*>(data), &size) !=
      reg::kSuccess) {
    return "missing";
  }
  return data;
}

// Two forked children each write 1000 distinct values (a0..a999 and b0..b999) into the same key at
// once. Any write lost because one process overwrote the other's changes to the hive shows up as a
// missing value. Children leave by _exit, which skips the inherited atexit handlers and stdio
// flushing.
TEST(RegistryProcessesTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 1000;
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      const std::string letter(1, static_cast<char>('a' + child));
      for (int i = 0; i < kWrites; ++i) {
        if (!WriteNumbered(letter + std::to_string(i), i))
          _exit(1);
      }
      _exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int missing = 0;
  for (const char* letter : {"a", "b"}) {
    for (int i = 0; i < kWrites; ++i) {
      if (ReadText(letter + std::to_string(i)) != std::to_string(i))
        ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

// The child writes v0, v1 and so on forever, reporting each number over a pipe only after its
// write has returned. The parent waits for at least 150 reports, kills the child with SIGKILL, and
// drains the reports already in the pipe. Every value up to the last report must then read back
// intact.
TEST(RegistryProcessesTest, AWriterKilledMidWayLosesNoCommittedValue) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only writes to the pipe, so it closes its read end.
    close(pipe_ends[0]);
    for (int i = 0;; ++i) {
      if (!WriteNumbered("v" + std::to_string(i), i))
        _exit(1);
      // Reported only after the write returned: from here on the value is committed.
      if (write(pipe_ends[1], &i, sizeof i) != sizeof i)
        _exit(1);
    }
  }
  // Closing the parent's write end means the drain loop ends once the killed child's end closes,
  // instead of blocking forever.
  close(pipe_ends[1]);
  int committed = -1;
  int number = 0;
  while (committed < 150 && read(pipe_ends[0], &number, sizeof number) == sizeof number) {
    committed = number;
  }
  kill(child, SIGKILL);
  while (read(pipe_ends[0], &number, sizeof number) == sizeof number)
    committed = number;
  close(pipe_ends[0]);
  waitpid(child, nullptr, 0);

  ASSERT_GE(committed, 150);
  for (int i = 0; i <= committed; ++i) {
    ASSERT_EQ(ReadText("v" + std::to_string(i)), std::to_string(i)) << i;
  }
}

}  // namespace
