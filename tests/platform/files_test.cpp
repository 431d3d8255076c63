/*
 * Tests the copy, move, delete, existence and atomic-write functions of platform/base/files in the
 * scratch directory that FilesTest holds. Several tests count that directory's entries afterwards
 * to show that failed calls leave no partial or temporary file behind. One test copies through
 * drive-letter paths that resolve under the prefix directory.
 */
#include "platform/base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/base/prefix.h"
#include "tests/support/test_support.h"

namespace {

using test_support::ReadFile;
using test_support::WriteFile;

class FilesTest : public testing::Test {
 protected:
  const std::string dir_ = test_support::ScratchDirectory();
};

TEST_F(FilesTest, CopyReplacesAnExistingTargetUnlessAskedNotTo) {
  WriteFile(dir_ + "a", "new content");
  WriteFile(dir_ + "b", "old content that is longer");
  // With fail_if_exists set, the copy refuses an existing target and leaves its content alone.
  EXPECT_FALSE(platform::CopyFile(dir_ + "a", dir_ + "b", /*fail_if_exists=*/true));
  EXPECT_EQ(ReadFile(dir_ + "b"), "old content that is longer");
  EXPECT_TRUE(platform::CopyFile(dir_ + "a", dir_ + "b", false));
  // The replacing copy leaves no trace of the longer old content.
  EXPECT_EQ(ReadFile(dir_ + "b"), "new content");
  EXPECT_TRUE(platform::CopyFile(dir_ + "a", dir_ + "c", true));
  EXPECT_EQ(ReadFile(dir_ + "c"), "new content");
}

TEST_F(FilesTest, CopyOfAMissingFileOrIntoAMissingDirectoryFailsAndLeavesNoDebris) {
  WriteFile(dir_ + "a", "x");
  EXPECT_FALSE(platform::CopyFile(dir_ + "missing", dir_ + "b", false));
  EXPECT_FALSE(platform::CopyFile(dir_ + "a", dir_ + "no/such/dir/b", false));
  EXPECT_FALSE(platform::CopyFile(dir_, dir_ + "b", false));  // a directory is not a file
  // Only "a" remains, so none of the failed copies created anything.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FilesTest, CopiesLargeFilesByteForByteThroughPlatformPaths) {
  // 3 << 20 bytes whose values vary with position, so the comparison checks order as well as
  // length.
  std::string content(3 << 20, '\0');
  for (size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>(i * 7919 % 251);
  std::filesystem::create_directories(platform::PrefixDirectory() + "/drive_c/Maps");
  WriteFile(platform::PrefixDirectory() + "/drive_c/Maps/big.bin", content);
  // A backslash path with an upper-case drive and a slash path with a lower-case drive both
  // resolve into drive_c under the prefix directory.
  EXPECT_TRUE(platform::CopyFile("C:\\Maps\\big.bin", "c:/Maps/copy.bin", false));
  EXPECT_EQ(ReadFile(platform::PrefixDirectory() + "/drive_c/Maps/copy.bin"), content);
}

TEST_F(FilesTest, MoveDeleteAndExists) {
  WriteFile(dir_ + "a", "1");
  WriteFile(dir_ + "b", "2");
  // Without replace_existing, the move refuses an existing target.
  EXPECT_FALSE(platform::MoveFile(dir_ + "a", dir_ + "b", /*replace_existing=*/false));
  EXPECT_TRUE(platform::MoveFile(dir_ + "a", dir_ + "b", true));
  EXPECT_FALSE(platform::FileExists(dir_ + "a"));
  EXPECT_EQ(ReadFile(dir_ + "b"), "1");
  EXPECT_TRUE(platform::MoveFile(dir_ + "b", dir_ + "c", false));
  EXPECT_TRUE(platform::FileExists(dir_ + "c"));
  // A directory does not count as an existing file.
  EXPECT_FALSE(platform::FileExists(dir_));
  EXPECT_TRUE(platform::DeleteFile(dir_ + "c"));
  // Deleting a file that is already gone fails.
  EXPECT_FALSE(platform::DeleteFile(dir_ + "c"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(platform::WriteFileAtomically(dir_ + "f", "first"));
  ASSERT_TRUE(platform::WriteFileAtomically(dir_ + "f", "second"));
  EXPECT_EQ(ReadFile(dir_ + "f"), "second");
  EXPECT_FALSE(platform::WriteFileAtomically(dir_ + "missing/f", "x"));
  // Only "f" is left; neither the replacements nor the failed write left a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
