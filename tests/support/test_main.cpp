// The main of every test program: each test process gets a prefix of its own in a fresh
// temporary directory, removed again when the process ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::string prefix = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
  if (mkdtemp(prefix.data()) == nullptr)
    return 1;
  setenv("PLATFORM_PREFIX", prefix.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(prefix, ignored);
  return result;
}
