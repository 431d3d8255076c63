// The settings exports of both DLLs on Windows: the values live in the system's registry, where
// any other program (regedit, reg query) sees them.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/registry.h"
#include "routewell.h"
#include "skyplate.h"
#include "tests/support/test_support.h"
#include "tests/win32/registry_cleanup.h"

namespace {

namespace reg = platform::registry;

// A string value as the system stores it, or "(missing)".
std::string StoredString(uint32_t root, const std::string& key, const std::string& name) {
  // Any failure to open the key, including a key that does not exist, gives the same "(missing)"
  // as an absent value, so callers compare texts and never check a status.
  reg::ScopedKey opened;
  if (reg::OpenKey(root, key, reg::kKeyRead, opened.out()) != reg::kSuccess)
    return "(missing)";
  // The zero-filled 4096-byte buffer lets c_str() below cut the result at the first NUL, dropping
  // the stored terminator and the untouched tail.
  std::string data(4096, '\0');
  uint32_t size = static_cast<uint32_t>(data.size());
  uint32_t type = 0;
  // A value of another type, such as binary, also reads as "(missing)", so raw bytes are never
  // mistaken for text.
  if (reg::QueryValue(opened.get(), name, &type, reinterpret_cast<uint8_t*>(data.data()), &size) !=
          reg::kSuccess ||
      type != reg::kString) {
    return "(missing)";
  }
  return std::string(data.c_str());
}

// Writes straight to the machine-wide hive, bypassing both DLLs, so their read-only machine
// exports have data to find; a failed ASSERT_EQ here returns only from this helper, and the
// calling test carries on with the failure recorded.
void StoreMachineValue(const std::string& key, const std::string& name, uint32_t type,
                       const std::string& bytes) {
  reg::ScopedKey created;
  ASSERT_EQ(reg::CreateKey(reg::kLocalMachine, key, reg::kKeyAllAccess, created.out()),
            reg::kSuccess);
  // The size is the byte count of bytes itself, so any NUL the caller embeds or appends is stored
  // as well.
  ASSERT_EQ(reg::SetValue(created.get(), name, type, reinterpret_cast<const uint8_t*>(bytes.data()),
                          static_cast<uint32_t>(bytes.size())),
            reg::kSuccess);
}

// Member order matters: the two cleanups are declared first, so both Quillmark trees are deleted
// before the DLLs load, and, since members are destroyed in reverse order, deleted again only
// after both libraries are released.
class SettingsTest : public testing::Test {
 protected:
  windows_test::RegistryKeyCleanup user_keys_{reg::kCurrentUser, "Software\\Quillmark"};
  windows_test::RegistryKeyCleanup machine_keys_{reg::kLocalMachine, "SOFTWARE\\Quillmark"};
  platform::Library skyplate_ = test_support::LoadProduct("skyplate.dll");
  platform::Library routewell_ = test_support::LoadProduct("routewell.dll");
  // Each export is looked up in its own DLL with the pointer type taken from the declaration in
  // skyplate.h or routewell.h.
  decltype(&AL_GetRegString) al_get_ = skyplate_.Find<decltype(AL_GetRegString)>("AL_GetRegString");
  decltype(&AL_WriteRegString) al_write_ =
      skyplate_.Find<decltype(AL_WriteRegString)>("AL_WriteRegString");
  decltype(&AL_GetLocalMachineRegString) al_machine_ =
      skyplate_.Find<decltype(AL_GetLocalMachineRegString)>("AL_GetLocalMachineRegString");
  decltype(&MP_GetRegString) mp_get_ =
      routewell_.Find<decltype(MP_GetRegString)>("MP_GetRegString");
  decltype(&MP_WriteRegString) mp_write_ =
      routewell_.Find<decltype(MP_WriteRegString)>("MP_WriteRegString");
  decltype(&MP_GetLocalMachineRegString) mp_machine_ =
      routewell_.Find<decltype(MP_GetLocalMachineRegString)>("MP_GetLocalMachineRegString");
};

// The same section and value names go to different subkeys per DLL, AerolithMapInfo for skyplate
// and CartocrateMapInfo for routewell, so the two writes must not overwrite each other.
TEST_F(SettingsTest, WritesLandInTheSystemRegistryAndReadBack) {
  EXPECT_NE(al_write_("Recent", "LastFile", "C:\\Maps\\sky.jpg"), 0);
  EXPECT_NE(mp_write_("Recent", "LastFile", "C:\\Maps\\street.gif"), 0);
  EXPECT_EQ(
      StoredString(reg::kCurrentUser, "Software\\Quillmark\\AerolithMapInfo\\Recent", "LastFile"),
      "C:\\Maps\\sky.jpg");
  EXPECT_EQ(
      StoredString(reg::kCurrentUser, "Software\\Quillmark\\CartocrateMapInfo\\Recent", "LastFile"),
      "C:\\Maps\\street.gif");
  // The getters take no buffer size, so out must be large enough for the longest stored text; 64
  // bytes covers both paths.
  char out[64];
  al_get_("recent", "lastfile", out);  // the system's registry ignores case, as before
  EXPECT_STREQ(out, "C:\\Maps\\sky.jpg");
  mp_get_("Recent", "LastFile", out);
  EXPECT_STREQ(out, "C:\\Maps\\street.gif");
}

// The buffer starts as "garbage" so the test can tell that the getter wrote an empty string
// instead of leaving out untouched.
TEST_F(SettingsTest, AMissingValueReadsEmptyAndItsSectionIsCreated) {
  char out[16] = "garbage";
  al_get_("Fresh", "LastFile", out);
  EXPECT_STREQ(out, "");
  // Reading a missing value is required to have a side effect: the section's key now exists under
  // the current user.
  reg::ScopedKey opened;
  EXPECT_EQ(reg::OpenKey(reg::kCurrentUser, "Software\\Quillmark\\AerolithMapInfo\\Fresh",
                         reg::kKeyRead, opened.out()),
            reg::kSuccess);
}

TEST_F(SettingsTest, NullTextsReadAsEmptyAndLongTextsRoundTrip) {
  EXPECT_NE(al_write_("Nulls", "Value", nullptr), 0);
  char out[8] = "x";
  al_get_("Nulls", "Value", out);
  EXPECT_STREQ(out, "");
  // No expectation follows: the call returning at all is what this line checks.
  al_get_(nullptr, "Value", nullptr);  // nowhere to write: nothing happens
  EXPECT_EQ(al_machine_(nullptr, nullptr, nullptr), 6);
  const std::string long_text(100000, 'z');
  ASSERT_NE(al_write_("Bytes", "Value", long_text.c_str()), 0);
  // The buffer is filled with 0x7f rather than NUL, so a getter that copied the text without a
  // terminator would make c_str() run into the fill and the comparison fail.
  std::string read_back(200000, '\x7f');
  al_get_("Bytes", "Value", read_back.data());
  EXPECT_EQ(std::string(read_back.c_str()), long_text);
}

TEST_F(SettingsTest, NamesWithLineBreaksAreRefusedAsOnLinux) {
  // The first name embeds a line break followed by a bracketed key path; both refused writes must
  // return 0.
  EXPECT_EQ(al_write_("A]\r\n[HKEY_CURRENT_USER\\Software", "Value", "planted"), 0);
  EXPECT_EQ(mp_write_("Recent", "Last\nFile", "planted"), 0);
  // A valid write right after refused ones must still succeed.
  EXPECT_NE(mp_write_("Recent", "LastFile", "kept"), 0);
}

TEST_F(SettingsTest, MachineWideReadsReturnZeroForAnExistingSectionAndSixOtherwise) {
  const std::string system = "SOFTWARE\\Quillmark\\AerolithMapInfo\\System";
  // 16 bytes: the 15 characters and their terminator.
  StoreMachineValue(system, "TerraServerHTTP", reg::kString, std::string("imagery.example", 16));
  // Binary data with an embedded NUL; the cases below expect status 0 and the text up to that NUL,
  // "AB".
  StoreMachineValue(system, "Binary", reg::kBinary, std::string("AB\0C", 4));
  // 511 characters plus terminator is 512 bytes and reads back whole, while the next value, one
  // byte longer, reads back empty; both still give status 0, because the status reflects only
  // whether the section exists.
  StoreMachineValue(system, "Fits", reg::kString, std::string(511, 'a') + '\0');
  StoreMachineValue(system, "TooLong", reg::kString, std::string(512, 'b') + '\0');
  // 12 bytes: the 11 characters of "routewell's" and their terminator, stored in routewell's own
  // machine-wide section.
  StoreMachineValue("SOFTWARE\\Quillmark\\CartocrateMapInfo\\System", "Other", reg::kString,
                    std::string("routewell's", 12));
  const struct {
    const char* section;
    const char* name;
    int32_t status;
    std::string text;
  } cases[] = {
      {"System", "TerraServerHTTP", 0, "imagery.example"},
      {"system", "terraserverhttp", 0, "imagery.example"},
      {"System", "Binary", 0, "AB"},
      {"System", "Fits", 0, std::string(511, 'a')},
      {"System", "TooLong", 0, ""},
      {"System", "Missing", 0, ""},
      {"Missing", "TerraServerHTTP", 6, ""},
  };
  for (const auto& c : cases) {
    // 600 bytes exceed the largest stored value of 513, and the "garbage" fill shows that even the
    // status-6 case writes an empty string.
    char out[600] = "garbage";
    // Streaming section\name into the failure message identifies which row of the table failed.
    EXPECT_EQ(al_machine_(c.section, c.name, out), c.status) << c.section << "\\" << c.name;
    EXPECT_EQ(std::string(out), c.text) << c.section << "\\" << c.name;
  }
  char out[512];
  EXPECT_EQ(mp_machine_("System", "Other", out), 0);
  EXPECT_STREQ(out, "routewell's");
  reg::ScopedKey opened;  // reading never creates anything machine-wide
  // Unlike the current-user getter, which created the Fresh section, a failed machine-wide read
  // leaves no key behind, so opening it reports kFileNotFound.
  EXPECT_EQ(reg::OpenKey(reg::kLocalMachine, "SOFTWARE\\Quillmark\\AerolithMapInfo\\Missing",
                         reg::kKeyRead, opened.out()),
            reg::kFileNotFound);
}

}  // namespace
