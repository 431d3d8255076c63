// The Win32 backend of the platform's base, registry and shell: the same promises as the Linux
// backend's, kept by the system's own calls.
#include "platform/base/win32/windows_api.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/base/environment.h"
#include "platform/base/files.h"
#include "platform/base/library.h"
#include "platform/base/paths.h"
#include "platform/base/time_zone.h"
#include "platform/registry/registry.h"
#include "platform/shell/process_table.h"
#include "platform/shell/shell_execute.h"
#include "tests/support/test_support.h"
#include "tests/win32/registry_cleanup.h"

namespace {

using test_support::ReadFile;
using test_support::WriteFile;

TEST(Win32FilesTest, CopyMoveAndAtomicWritesReplaceWholeOrNotAtAll) {
  const std::string dir = test_support::ScratchDirectory();
  WriteFile(dir + "a.txt", "first");
  // For CopyFile, true refuses an existing target, so the second copy onto b.txt fails.
  EXPECT_TRUE(platform::CopyFile(dir + "a.txt", dir + "b.txt", true));
  EXPECT_FALSE(platform::CopyFile(dir + "a.txt", dir + "b.txt", true));  // exists: refused
  WriteFile(dir + "a.txt", "second");
  EXPECT_TRUE(platform::CopyFile(dir + "a.txt", dir + "b.txt", false));
  EXPECT_EQ(ReadFile(dir + "b.txt"), "second");
  EXPECT_FALSE(platform::CopyFile(dir + "missing.txt", dir + "c.txt", false));
  EXPECT_FALSE(platform::CopyFile(dir + "a.txt", dir + "no\\such\\folder.txt", false));

  // For MoveFile, the flag has the opposite sense: false refuses to replace b.txt, and true
  // replaces it.
  EXPECT_FALSE(platform::MoveFile(dir + "a.txt", dir + "b.txt", false));
  EXPECT_TRUE(platform::MoveFile(dir + "a.txt", dir + "b.txt", true));
  EXPECT_FALSE(platform::FileExists(dir + "a.txt"));
  EXPECT_TRUE(platform::FileExists(dir + "b.txt"));
  EXPECT_TRUE(platform::DirectoryExists(dir));
  EXPECT_FALSE(platform::FileExists(dir));

  // A 3,000,000-byte body must come back whole after the atomic write.
  const std::string big(3'000'000, 'q');
  EXPECT_TRUE(platform::WriteFileAtomically(dir + "b.txt", big));
  EXPECT_EQ(ReadFile(dir + "b.txt"), big);
  // Writing into a folder that does not exist fails, and the empty-directory check at the end
  // shows that no temporary file is left behind.
  EXPECT_FALSE(platform::WriteFileAtomically(dir + "no\\such\\folder.txt", "x"));
  EXPECT_TRUE(platform::DeleteFile(dir + "b.txt"));
  EXPECT_FALSE(platform::DeleteFile(dir + "b.txt"));
  // After b.txt is deleted nothing should remain, so any leftover temporary from the atomic writes
  // would show up here.
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // no partial file anywhere
}

TEST(Win32FilesTest, DescriptorsWriteAndReadBinaryBytes) {
  const std::string dir = test_support::ScratchDirectory();
  // The length of 21 is given explicitly because the embedded NUL would otherwise end the string;
  // CR LF, LF and 0x1A must survive unchanged.
  const std::string bytes("line\r\nwith\0zero\n\x1a end", 21);
  {
    const platform::UniqueFd fd = platform::CreateFileForWriting(dir + "raw.bin");
    ASSERT_TRUE(fd.valid());
    EXPECT_TRUE(platform::WriteAll(fd.get(), bytes.data(), bytes.size()));
  }
  EXPECT_EQ(ReadFile(dir + "raw.bin"), bytes);  // no text-mode translation
  // A directory path cannot be opened for writing and gives an invalid descriptor.
  EXPECT_FALSE(platform::CreateFileForWriting(dir).valid());
}

TEST(Win32PathsTest, PathsPassUnchangedAndDrivesAreTheSystems) {
  EXPECT_EQ(platform::ToNativePath("C:\\Maps\\a.jpg"), "C:\\Maps\\a.jpg");
  EXPECT_EQ(platform::DirectoryOf("C:\\Maps\\a.jpg"), "C:\\Maps");
  EXPECT_EQ(platform::DirectoryOf("C:\\a.jpg"), "C:\\");
  const auto c = platform::FindDrive('c');
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->letter, 'C');
  EXPECT_EQ(c->type, platform::DriveType::kFixed);
  EXPECT_EQ(platform::FullPathName("C:\\Maps\\..\\Data\\.\\a.jpg"), "C:\\Data\\a.jpg");
  EXPECT_FALSE(platform::FullPathName("").has_value());
  // An empty path and a 303-character path, which is longer than MAX_PATH, both give no value
  // rather than a cut or partial path.
  EXPECT_FALSE(platform::FullPathName("C:\\" + std::string(300, 'x')).has_value());
  EXPECT_TRUE(platform::DirectoryExists(platform::WindowsDirectory()));
}

TEST(Win32EnvironmentTest, ValuesAndTheTemporaryFolder) {
  // 5000 characters checks that values are not cut short. An empty string remains a set value,
  // distinct from nullopt, which removes the variable.
  platform::SetEnvironmentValue("PLATFORM_TEST_VALUE", std::string(5000, 'v'));
  EXPECT_EQ(platform::GetEnvironmentValue("PLATFORM_TEST_VALUE"), std::string(5000, 'v'));
  platform::SetEnvironmentValue("PLATFORM_TEST_VALUE", std::string());
  EXPECT_EQ(platform::GetEnvironmentValue("PLATFORM_TEST_VALUE"), std::string());
  platform::SetEnvironmentValue("PLATFORM_TEST_VALUE", std::nullopt);
  EXPECT_FALSE(platform::GetEnvironmentValue("PLATFORM_TEST_VALUE").has_value());
  const std::string temp = platform::TemporaryDirectory();
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_TRUE(platform::DirectoryExists(temp));
}

TEST(Win32LibraryTest, LoadsFindsAndReportsFailureAsAValue) {
  platform::Library library = test_support::LoadProduct("skyplate.dll");
  EXPECT_NE(library.Find<void()>("AL_CopyFile"), nullptr);
  // Export names must match exactly, so the decorated form with @8 is not found.
  EXPECT_EQ(library.Find<void()>("AL_CopyFile@8"), nullptr);
  EXPECT_EQ(library.Find<void()>("NoSuchExport"), nullptr);
  EXPECT_TRUE(library.Free());
  const platform::Library missing = platform::Library::Load("C:\\no\\such.dll");
  EXPECT_FALSE(missing.IsLoaded());
  // A failed load is returned as a Library value whose error text names the path it tried.
  EXPECT_NE(missing.Error().find("C:\\no\\such.dll"), std::string::npos) << missing.Error();
  // The address of a static in the test program finds the program's own folder, where skyplate.dll
  // is expected to sit beside it.
  static const int anchor = 0;
  const std::string directory = platform::ModuleDirectoryOf(&anchor);
  EXPECT_EQ(directory.back(), '\\');
  EXPECT_TRUE(platform::FileExists(directory + "skyplate.dll"));
}

TEST(Win32LibraryTest, APinnedThreadKeepsItsLibraryLoadedUntilItsWorkIsDone) {
  platform::Library library = test_support::LoadProduct("skyplate.dll");
  // The worker is pinned by an address inside the library, here the AL_CopyFile export.
  const auto* inside = reinterpret_cast<const void*>(library.Find<void()>("AL_CopyFile"));
  std::atomic<bool> release{false};
  std::atomic<bool> done{false};
  platform::StartPinnedThread(inside, [&] {
    while (!release)
      Sleep(1);
    done = true;
  });
  // Freeing the test's own handle succeeds, but the worker's pin keeps the module loaded.
  ASSERT_TRUE(library.Free());
  EXPECT_NE(GetModuleHandleA("skyplate.dll"), nullptr);  // still pinned by the worker
  release = true;
  // The unload happens when the worker exits, so this polls for up to about 5000 one-millisecond
  // sleeps.
  for (int i = 0; i < 5000 && GetModuleHandleA("skyplate.dll") != nullptr; ++i)
    Sleep(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(GetModuleHandleA("skyplate.dll"), nullptr);  // the worker's exit unloaded it
}

TEST(Win32TimeZoneTest, BiasIsTheSystemsStandardBias) {
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformation(&zone);
  // zone.Bias leaves out the daylight adjustment, so the expected value does not change with
  // daylight saving.
  EXPECT_EQ(platform::TimeZoneBiasMinutes(), zone.Bias);
}

TEST(Win32RegistryTest, KeysAndValuesWithTheSystemsResultCodes) {
  namespace reg = platform::registry;
  const windows_test::RegistryKeyCleanup cleanup(reg::kCurrentUser, "Software\\PlatformTest");
  reg::ScopedKey key;
  bool created = false;
  ASSERT_EQ(reg::CreateKey(reg::kCurrentUser, "Software\\PlatformTest\\Inner", reg::kKeyAllAccess,
                           key.out(), &created),
            reg::kSuccess);
  EXPECT_TRUE(created);
  const char text[] = "value";
  // sizeof text is 6, so the terminating NUL is stored with the string.
  EXPECT_EQ(reg::SetValue(key.get(), "Name", reg::kString, reinterpret_cast<const uint8_t*>(text),
                          sizeof text),
            reg::kSuccess);
  uint32_t type = 0;
  uint32_t size = 2;
  uint8_t small[2];
  // A 2-byte buffer is too small: the call returns kMoreData and sets size to the 6 bytes needed.
  EXPECT_EQ(reg::QueryValue(key.get(), "Name", &type, small, &size), reg::kMoreData);
  EXPECT_EQ(size, sizeof text);
  EXPECT_EQ(reg::QueryValue(key.get(), "Missing", &type, nullptr, &size), reg::kFileNotFound);
  EXPECT_EQ(reg::DeleteValue(key.get(), "Name"), reg::kSuccess);
  EXPECT_EQ(key.Close(), reg::kSuccess);
  // A second Close on the same key returns kInvalidHandle rather than succeeding quietly.
  EXPECT_EQ(key.Close(), reg::kInvalidHandle);
  // The parent is deleted while Inner still sits beneath it, and afterwards it can no longer be
  // opened.
  EXPECT_EQ(reg::DeleteKey(reg::kCurrentUser, "Software\\PlatformTest"), reg::kSuccess);
  EXPECT_EQ(reg::OpenKey(reg::kCurrentUser, "Software\\PlatformTest", reg::kKeyRead, key.out()),
            reg::kFileNotFound);
}

TEST(Win32ProcessTableTest, ListsThisProcessWithItsProgramFirstAndItsPriority) {
  const int self = static_cast<int>(GetCurrentProcessId());
  // At most 4096 process ids are asked for.
  const auto ids = platform::ProcessIds(4096);
  EXPECT_NE(std::find(ids.begin(), ids.end(), self), ids.end());
  const auto modules = platform::ProcessModulePaths(self, 64);
  ASSERT_FALSE(modules.empty());
  // The first module path listed is the executable itself.
  EXPECT_TRUE(modules.front().ends_with("windows_tests.exe")) << modules.front();
  EXPECT_TRUE(platform::SetPriorityClass(self, platform::kBelowNormalPriorityClass));
  EXPECT_EQ(platform::GetPriorityClass(self), platform::kBelowNormalPriorityClass);
  EXPECT_TRUE(platform::SetPriorityClass(self, platform::kNormalPriorityClass));
  // 0x12345 is not a priority class, so setting it fails.
  EXPECT_FALSE(platform::SetPriorityClass(self, 0x12345));
}

TEST(Win32ShellTest, ProgramsStartWithTheirParametersAndFailuresAreAtMost32) {
  const std::string dir = test_support::ScratchDirectory();
  const std::string marker = dir + "made by cmd.txt";
  // cmd writes the marker file, and reading it right after the call depends on the call waiting
  // for cmd to finish. Results above 32 mean success, following ShellExecute's convention.
  const intptr_t started = platform::ShellExecuteAndWait(0, "open", "cmd.exe",
                                                         "/c echo done> \"" + marker + "\"", 20000);
  EXPECT_GT(started, 32);
  EXPECT_NE(ReadFile(marker).find("done"), std::string::npos);
  // A program that does not exist gives a result of 32 or less.
  EXPECT_LE(platform::ShellExecute(0, "open", dir + "missing.exe", "", "", 0), 32);
}

}  // namespace
