/*
 * Tests mapping between DOS-style paths and native paths under the platform prefix. By default C:
 * maps to the prefix's drive_c directory and Z: to the native root. A drives file in the prefix
 * replaces that table. The tests also cover temporary-directory choice from TEMP and TMP, and
 * FullPathName's normalisation and length limit.
 */
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/environment.h"
#include "platform/base/prefix.h"
#include "tests/support/test_support.h"

namespace {

// Backslashes become slashes in drive and relative paths, but an absolute native path is returned
// untouched, backslash included. A bare "C:" gives the drive root with a trailing slash, and an
// unmapped letter gives nullopt.
TEST(PathsTest, MapsDriveLettersThroughTheDefaultTableAndKeepsNativePaths) {
  const std::string prefix = platform::PrefixDirectory();
  const struct {
    const char* path;
    std::string native;
  } cases[] = {
      {"C:\\Data\\map.jpg", prefix + "/drive_c/Data/map.jpg"},
      {"c:/Data\\map.jpg", prefix + "/drive_c/Data/map.jpg"},
      {"C:", prefix + "/drive_c/"},
      {"C:file.txt", prefix + "/drive_c/file.txt"},
      {"Z:\\tmp\\x", "/tmp/x"},
      {"/tmp/native\\name", "/tmp/native\\name"},
      {"relative\\dir\\file", "relative/dir/file"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ToNativePath(c.path), c.native) << c.path;
  }
  EXPECT_EQ(platform::ToNativePath("Q:\\nowhere"), std::nullopt);
}

// The drive letter may be lower case and have a colon. The directory may contain spaces, and a
// trailing comment and the spaces before it are stripped. Of the five lines, only C and D become
// entries: the comment, the floppy line and the garbage line are dropped. Because the file
// replaces the default table, Z: no longer maps.
TEST(PathsTest, ReadsTheDriveTableFromThePrefix) {
  test_support::WriteFile(platform::PrefixDirectory() + "/drives",
                          "# letter type directory\n"
                          "C fixed /srv/c/\n"
                          "d: cdrom /media/My Disc   # the map disc\n"
                          "E floppy /ignored\n"
                          "garbage\n");
  const auto drives = platform::Drives();
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[1].letter, 'D');
  EXPECT_EQ(drives[1].type, platform::DriveType::kCdRom);
  EXPECT_EQ(drives[1].directory, "/media/My Disc");
  EXPECT_EQ(platform::ToNativePath("D:\\maps\\usa.ptm"), "/media/My Disc/maps/usa.ptm");
  EXPECT_EQ(platform::ToNativePath("C:\\x"), "/srv/c/x");
  EXPECT_EQ(platform::FindDrive('E'), std::nullopt);
  EXPECT_EQ(platform::ToNativePath("Z:\\x"), std::nullopt);
}

// TEMP wins over TMP and, being a DOS path, is mapped through the drive table. Each result ends in
// a slash, and /tmp/ is used when neither variable is set.
TEST(PathsTest, TemporaryDirectoryPrefersTempThenTmp) {
  platform::SetEnvironmentValue("TEMP", "C:\\Temp");
  platform::SetEnvironmentValue("TMP", "/var/tmp");
  EXPECT_EQ(platform::TemporaryDirectory(), platform::PrefixDirectory() + "/drive_c/Temp/");
  platform::SetEnvironmentValue("TEMP", std::nullopt);
  EXPECT_EQ(platform::TemporaryDirectory(), "/var/tmp/");
  platform::SetEnvironmentValue("TMP", std::nullopt);
  EXPECT_EQ(platform::TemporaryDirectory(), "/tmp/");
}

// . and .. are resolved, doubled slashes collapse, and .. at the root stays at the root. Drive
// paths stay in DOS form with backslashes, and "c:maps" gains a backslash after the colon. An
// empty path gives nullopt.
TEST(PathsTest, FullPathNameQualifiesAgainstTheCurrentDirectory) {
  const std::string current = std::filesystem::current_path().string();
  const struct {
    const char* path;
    std::string expected;
  } cases[] = {
      {"photo.tab", current + "/photo.tab"},      {"./a/../b//photo", current + "/b/photo"},
      {"/srv/./maps/../img.tab", "/srv/img.tab"}, {"/../..", "/"},
      {"C:\\Maps\\..\\img.tab", "C:\\img.tab"},   {"c:maps/x.tab", "c:\\maps\\x.tab"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::FullPathName(c.path), c.expected) << c.path;

  EXPECT_EQ(platform::FullPathName(""), std::nullopt);
  // A 259-character result is accepted, and one character more is refused.
  EXPECT_EQ(platform::FullPathName("/" + std::string(258, 'a')), "/" + std::string(258, 'a'));
  EXPECT_EQ(platform::FullPathName("/" + std::string(259, 'a')), std::nullopt);
}

}  // namespace
