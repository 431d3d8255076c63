// The test helpers on Windows, for the tests that run on both targets: the product DLLs sit
// beside the test program, and scratch folders live under the temporary folder.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/environment.h"

namespace test_support {

platform::Library LoadProduct(const std::string& file_name) {
  // The Linux name "libskyplate.so" is the DLL "skyplate.dll".
  std::string name = file_name;
  if (name.starts_with("lib") && name.ends_with(".so"))
    name = name.substr(3, name.size() - 6) + ".dll";
  platform::Library library = platform::Library::Load(name);
  EXPECT_TRUE(library.IsLoaded()) << library.Error();
  return library;
}

std::string ScratchDirectory() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  static int count = 0;
  const std::string path = platform::TemporaryDirectory() + "windows_tests\\" +
                           test->test_suite_name() + "." + test->name() + "." +
                           std::to_string(++count) + "\\";
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace test_support
