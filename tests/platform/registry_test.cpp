/*
 * Tests the registry API against text hive files under the prefix's registry directory, one
 * REGEDIT4 file per hive. The cases cover result codes, case-insensitive key and value names,
 * per-handle access rights, and deleting keys and values. Writes reach the file at once, and an
 * outside edit is seen on the next read. A damaged or mismatched hive is reported on stderr and
 * never rewritten, and an unwritable prefix makes writes fail with kWriteFault.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "tests/support/test_support.h"

namespace {

namespace reg = platform::registry;

std::string HivePath(const char* hive) {
  return platform::PrefixDirectory() + "/registry/" + hive + ".reg";
}

// The terminating NUL is appended and counted in the size, so "value" is stored as 6 bytes.
reg::Status SetText(reg::Hkey key, const char* name, std::string_view text) {
  std::string data(text);
  data.push_back('\0');
  return reg::SetValue(key, name, reg::kString, reinterpret_cast<const uint8_t*>(data.data()),
                       static_cast<uint32_t>(data.size()));
}

// A fresh registry has HKCU\Software and HKLM\SOFTWARE but nothing below them. A failed open
// leaves the handle at 0.
TEST(RegistryTest, AFreshRegistryHasTheSoftwareBranchesAndNothingElse) {
  reg::ScopedKey key;
  EXPECT_EQ(reg::OpenKey(reg::kCurrentUser, "Software", reg::kKeyRead, key.out()), reg::kSuccess);
  EXPECT_EQ(key.Close(), reg::kSuccess);
  EXPECT_EQ(reg::OpenKey(reg::kLocalMachine, "SOFTWARE", reg::kKeyRead, key.out()), reg::kSuccess);
  EXPECT_EQ(reg::OpenKey(reg::kLocalMachine, "SOFTWARE\\Quillmark", reg::kKeyRead, key.out()),
            reg::kFileNotFound);
  EXPECT_EQ(key.get(), 0u);
}

// Passing null data asks only for type and size. A buffer that is too small gives kMoreData and
// the size needed, here 6. Opening the same path again in another case finds the existing key, so
// created comes back false.
TEST(RegistryTest, CreateSetQueryAndCloseWithTheOriginalResultCodes) {
  reg::ScopedKey key;
  bool created = false;
  ASSERT_EQ(reg::CreateKey(reg::kCurrentUser, "Software\\Quillmark\\App\\Section",
                           reg::kKeyAllAccess, key.out(), &created),
            reg::kSuccess);
  EXPECT_TRUE(created);
  ASSERT_EQ(SetText(key.get(), "Name", "value"), reg::kSuccess);

  uint32_t type = 0, size = 0;
  EXPECT_EQ(reg::QueryValue(key.get(), "NAME", &type, nullptr, &size), reg::kSuccess);
  EXPECT_EQ(type, reg::kString);
  EXPECT_EQ(size, 6u);
  uint8_t small[3];
  size = sizeof small;
  EXPECT_EQ(reg::QueryValue(key.get(), "name", nullptr, small, &size), reg::kMoreData);
  EXPECT_EQ(size, 6u);
  char data[16];
  size = sizeof data;
  EXPECT_EQ(reg::QueryValue(key.get(), "name", nullptr, reinterpret_cast<uint8_t*>(data), &size),
            reg::kSuccess);
  EXPECT_STREQ(data, "value");
  EXPECT_EQ(reg::QueryValue(key.get(), "other", nullptr, nullptr, &size), reg::kFileNotFound);

  reg::ScopedKey again;
  EXPECT_EQ(reg::CreateKey(reg::kCurrentUser, "software\\quillmark\\APP\\section", reg::kKeyRead,
                           again.out(), &created),
            reg::kSuccess);
  EXPECT_FALSE(created);
  EXPECT_EQ(again.Close(), reg::kSuccess);
  // A closed handle, 0 and a number that was never issued are all rejected as kInvalidHandle
  // rather than being acted on.
  EXPECT_EQ(reg::CloseKey(again.get()), reg::kInvalidHandle);
  EXPECT_EQ(reg::CloseKey(0), reg::kInvalidHandle);
  EXPECT_EQ(reg::CloseKey(0x12345), reg::kInvalidHandle);
  EXPECT_EQ(reg::QueryValue(0x12345, "x", nullptr, nullptr, &size), reg::kInvalidHandle);
}

// Rights are checked per handle, not per key. A query-only handle cannot set values, delete values
// or create children, and a set-only handle cannot query.
TEST(RegistryTest, AccessRightsOfAHandleAreEnforced) {
  reg::ScopedKey writable;
  ASSERT_EQ(reg::CreateKey(reg::kCurrentUser, "Software\\K", reg::kKeyAllAccess, writable.out()),
            reg::kSuccess);
  reg::ScopedKey query_only;
  ASSERT_EQ(reg::OpenKey(reg::kCurrentUser, "Software\\K", reg::kKeyQueryValue, query_only.out()),
            reg::kSuccess);
  EXPECT_EQ(SetText(query_only.get(), "x", "y"), reg::kAccessDenied);
  EXPECT_EQ(reg::DeleteValue(query_only.get(), "x"), reg::kAccessDenied);
  reg::ScopedKey child;
  EXPECT_EQ(reg::CreateKey(query_only.get(), "Child", reg::kKeyRead, child.out()),
            reg::kAccessDenied);
  reg::ScopedKey set_only;
  ASSERT_EQ(reg::OpenKey(reg::kCurrentUser, "Software\\K", reg::kKeySetValue, set_only.out()),
            reg::kSuccess);
  uint32_t size = 0;
  EXPECT_EQ(reg::QueryValue(set_only.get(), "x", nullptr, nullptr, &size), reg::kAccessDenied);
}

// Deleting A removes its whole subtree, B and C included. The still-open handle to C then finds
// its key gone. An empty subkey path gives kInvalidParameter, so a hive's root cannot be deleted
// this way.
TEST(RegistryTest, DeletesValuesAndWholeKeys) {
  reg::ScopedKey key;
  ASSERT_EQ(reg::CreateKey(reg::kCurrentUser, "Software\\A\\B\\C", reg::kKeyAllAccess, key.out()),
            reg::kSuccess);
  ASSERT_EQ(SetText(key.get(), "v", "1"), reg::kSuccess);
  EXPECT_EQ(reg::DeleteValue(key.get(), "V"), reg::kSuccess);
  EXPECT_EQ(reg::DeleteValue(key.get(), "v"), reg::kFileNotFound);
  EXPECT_EQ(reg::DeleteKey(reg::kCurrentUser, "Software\\A"), reg::kSuccess);
  EXPECT_EQ(reg::DeleteKey(reg::kCurrentUser, "Software\\A"), reg::kFileNotFound);
  EXPECT_EQ(SetText(key.get(), "v", "1"), reg::kFileNotFound);  // its key is gone
  EXPECT_EQ(reg::DeleteKey(reg::kCurrentUser, ""), reg::kInvalidParameter);
}

// A single SetValue is enough for the key and value to appear in the hive file. The file is read
// again on the next query, so an edit made while the handle is open is seen through it.
TEST(RegistryTest, ValuesPersistInATextHiveThatAnotherLoadReads) {
  reg::ScopedKey key;
  ASSERT_EQ(
      reg::CreateKey(reg::kLocalMachine, "SOFTWARE\\Quillmark", reg::kKeyAllAccess, key.out()),
      reg::kSuccess);
  ASSERT_EQ(SetText(key.get(), "Host", "imagery.example"), reg::kSuccess);
  const std::string text = test_support::ReadFile(HivePath("HKEY_LOCAL_MACHINE"));
  EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark]\n\"Host\"=\"imagery.example\"\n"),
            std::string::npos);

  // An administrator's edit of the file is seen by the next read.
  test_support::WriteFile(
      HivePath("HKEY_LOCAL_MACHINE"),
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark]\n\"Host\"=\"b\"\n");
  char data[8];
  uint32_t size = sizeof data;
  EXPECT_EQ(reg::QueryValue(key.get(), "Host", nullptr, reinterpret_cast<uint8_t*>(data), &size),
            reg::kSuccess);
  EXPECT_STREQ(data, "b");
}

TEST(RegistryTest, ADamagedHiveIsReportedAndNeverOverwritten) {
  const std::string damaged =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Keep]\n\"a\"=\"1\"\nthis line is broken\n";
  std::filesystem::create_directories(platform::PrefixDirectory() + "/registry");
  test_support::WriteFile(HivePath("HKEY_CURRENT_USER"), damaged);

  testing::internal::CaptureStderr();
  reg::ScopedKey key;
  EXPECT_EQ(reg::OpenKey(reg::kCurrentUser, "Software\\Keep", reg::kKeyAllAccess, key.out()),
            reg::kBadDatabase);
  EXPECT_EQ(reg::CreateKey(reg::kCurrentUser, "Software\\New", reg::kKeyAllAccess, key.out()),
            reg::kBadDatabase);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("HKEY_CURRENT_USER.reg is damaged (line 5"), std::string::npos) << report;
  EXPECT_EQ(test_support::ReadFile(HivePath("HKEY_CURRENT_USER")), damaged);

  // Other hives are unaffected.
  EXPECT_EQ(reg::CreateKey(reg::kLocalMachine, "SOFTWARE\\New", reg::kKeyAllAccess, key.out()),
            reg::kSuccess);
}

// A section for another hive inside HKEY_CURRENT_USER's file counts as damage, like a syntax
// error.
TEST(RegistryTest, AHiveFileHoldingAnotherHivesKeysIsDamaged) {
  std::filesystem::create_directories(platform::PrefixDirectory() + "/registry");
  test_support::WriteFile(HivePath("HKEY_CURRENT_USER"),
                          "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n");
  testing::internal::CaptureStderr();
  reg::ScopedKey key;
  EXPECT_EQ(reg::OpenKey(reg::kCurrentUser, "Software", reg::kKeyRead, key.out()),
            reg::kBadDatabase);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("holds keys of HKEY_LOCAL_MACHINE"),
            std::string::npos);
}

// The prefix is taken from PLATFORM_PREFIX, and no directory can be created under /proc. Creating
// a key therefore fails with kWriteFault and leaves no handle.
TEST(RegistryTest, AnUnwritablePrefixFailsWritesCleanly) {
  const std::string prefix = platform::PrefixDirectory();
  platform::SetEnvironmentValue("PLATFORM_PREFIX", "/proc/no-such-prefix");
  reg::ScopedKey key;
  EXPECT_EQ(reg::CreateKey(reg::kCurrentUser, "Software\\X", reg::kKeyAllAccess, key.out()),
            reg::kWriteFault);
  EXPECT_EQ(key.get(), 0u);
  // The original prefix is put back so that later tests in the process use it again.
  platform::SetEnvironmentValue("PLATFORM_PREFIX", prefix);
}

}  // namespace
