#include "platform/base/library.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(LibraryTest, LoadsAProductLibraryAndFindsItsExports) {
  platform::Library library = test_support::LoadProduct("libskyplate.so");
  ASSERT_TRUE(library.IsLoaded());
  EXPECT_NE(library.Find<void()>("AL_GetRegString"), nullptr);
  EXPECT_EQ(library.Find<void()>("AL_NoSuchExport"), nullptr);
  EXPECT_EQ(library.Find<void()>(nullptr), nullptr);
  EXPECT_TRUE(library.Free());
  EXPECT_FALSE(library.IsLoaded());
}

TEST(LibraryTest, FailureToLoadIsAValueWithAReason) {
  const std::string garbage = test_support::ScratchDirectory() + "libgarbage.so";
  test_support::WriteFile(garbage, "not an ELF file");
  for (const std::string& path :
       {std::string("/no/such/libx.so"), garbage, std::string("Q:\\no\\drive.dll")}) {
    const platform::Library library = platform::Library::Load(path);
    EXPECT_FALSE(library.IsLoaded()) << path;
    EXPECT_FALSE(library.Error().empty()) << path;
    EXPECT_EQ(library.Find<void()>("anything"), nullptr);
  }
  EXPECT_FALSE(platform::Library::LoadSystem("NoSuchSystem.dll").IsLoaded());
}

TEST(LibraryTest, ModuleDirectoryEndsWithASeparator) {
  static const int kHere = 0;
  const std::string directory = platform::ModuleDirectoryOf(&kHere);
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_EQ(platform::ModulePathOf(&kHere).rfind(directory, 0), 0u);
}

}  // namespace
