/*
 * Checks SaveImageFile and LoadImageFile at the file level. Refused saves must leave the directory
 * as it was, and FilesInDirectory counts its entries to spot stray or temporary files. The tests
 * also check that a file can be saved over itself, that loading follows content rather than
 * extension, and that drive-letter paths map under the prefix directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/prefix.h"
#include "platform/gfx/image_file.h"
#include "tests/platform/images/image_test_support.h"
#include "tests/support/test_support.h"

namespace {

using image_test::PatternBitmap;
using platform::gfx::LoadImageFile;
using platform::gfx::SaveImageFile;
using test_support::ReadFile;
using test_support::WriteFile;

class ImageSaveTest : public testing::Test {
 protected:
  size_t FilesInDirectory() const {
    // Counts every entry of the scratch directory, files and subdirectories alike.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }

  const std::string dir_ = test_support::ScratchDirectory();
};

TEST_F(ImageSaveTest, AnExtensionWithoutEncoderWritesNothingAndLeavesTheFileAlone) {
  WriteFile(dir_ + "keep.xyz", "precious");
  for (const char* name : {"keep.xyz", "noextension", "archive.jpeg2"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(SaveImageFile(PatternBitmap(4, 4, 24), dir_ + name, &error));
    EXPECT_NE(error.find("no encoder"), std::string::npos) << error;
  }
  EXPECT_EQ(ReadFile(dir_ + "keep.xyz"), "precious");
  // Only the file written at the start remains, so the refused saves created nothing.
  EXPECT_EQ(FilesInDirectory(), 1u);
}

TEST_F(ImageSaveTest, SavingIntoAMissingDirectoryFailsWithoutDebris) {
  std::string error;
  EXPECT_FALSE(SaveImageFile(PatternBitmap(4, 4, 24), dir_ + "no/such/dir/a.png", &error));
  EXPECT_FALSE(error.empty());
  // A null error pointer is accepted; the save still just returns false.
  EXPECT_FALSE(SaveImageFile(PatternBitmap(4, 4, 24), "Q:\\nowhere\\a.png", nullptr));
  EXPECT_EQ(FilesInDirectory(), 0u);
}

TEST_F(ImageSaveTest, AFailedSaveLeavesAnExistingTargetAsItWas) {
  // A name so long that no temporary name beside it fits: the write fails before the rename.
  const std::string path = dir_ + std::string(250, 'n') + ".png";
  WriteFile(path, "old picture");
  std::string error;
  EXPECT_FALSE(SaveImageFile(PatternBitmap(4, 4, 24), path, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(path), "old picture");
  EXPECT_EQ(FilesInDirectory(), 1u);
}

TEST_F(ImageSaveTest, SourceAndTargetMayBeTheSameFile) {
  const std::string path = dir_ + "same.bmp";
  // Loads the file, edits a table entry and saves over the same path; afterwards a count of one
  // shows that no temporary file stayed behind.
  ASSERT_TRUE(SaveImageFile(PatternBitmap(9, 5, 8), path, nullptr));
  auto loaded = LoadImageFile(path);
  ASSERT_TRUE(loaded.bitmap) << loaded.error;
  loaded.bitmap->palette()[0] = {1, 2, 3};
  ASSERT_TRUE(SaveImageFile(*loaded.bitmap, path, nullptr));
  const auto again = LoadImageFile(path);
  ASSERT_TRUE(again.bitmap) << again.error;
  EXPECT_EQ(again.bitmap->palette()[0], (platform::gfx::PaletteEntry{1, 2, 3}));
  EXPECT_EQ(FilesInDirectory(), 1u);
}

TEST_F(ImageSaveTest, LoadingGoesByContentNotByName) {
  const std::string png =
      *platform::gfx::EncodeImage(PatternBitmap(5, 3, 24), platform::gfx::ImageFormat::kPng);
  // PNG bytes under a .jpg name: the picture must still load identically.
  WriteFile(dir_ + "really_a_png.jpg", png);
  const auto loaded = LoadImageFile(dir_ + "really_a_png.jpg");
  ASSERT_TRUE(loaded.bitmap) << loaded.error;
  image_test::ExpectIdentical(PatternBitmap(5, 3, 24), *loaded.bitmap);
}

TEST_F(ImageSaveTest, PlatformPathsWithDriveLettersWork) {
  std::filesystem::create_directories(platform::PrefixDirectory() + "/drive_c/Maps");
  // C: resolves to drive_c under PrefixDirectory and keeps the name's case; loading with a
  // lower-case drive and forward slashes reaches the same file.
  ASSERT_TRUE(SaveImageFile(PatternBitmap(6, 2, 4), "C:\\Maps\\Tile.GIF", nullptr));
  EXPECT_EQ(ReadFile(platform::PrefixDirectory() + "/drive_c/Maps/Tile.GIF").substr(0, 6),
            "GIF87a");
  EXPECT_TRUE(LoadImageFile("c:/Maps/Tile.GIF").bitmap);
}

}  // namespace
