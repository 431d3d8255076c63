// The six settings exports as a host calls them through the loaded libraries.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/prefix.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/reg_import.h"
#include "routewell.h"
#include "skyplate.h"
#include "tests/support/test_support.h"

namespace {

// Returns the key's .reg export text, or "(missing)" when the export fails, so a test can compare
// the whole text or check that a key is absent.
std::string ExportKey(const std::string& key) {
  std::string text;
  return platform::registry::ExportRegKey(key, &text).ok ? text : "(missing)";
}

// The libraries are declared before the function pointers, and members are initialized in
// declaration order, so both libraries are loaded before any Find runs.
class SettingsExportsTest : public testing::Test {
 protected:
  platform::Library skyplate_ = test_support::LoadProduct("libskyplate.so");
  platform::Library routewell_ = test_support::LoadProduct("libroutewell.so");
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

// Reading a value from a missing section empties the buffer and creates the section under the
// user's key; its export is the header followed by a blank line.
TEST_F(SettingsExportsTest, ReadingAMissingSectionGivesEmptyAndLeavesTheSectionCreated) {
  char out[16] = "garbage";
  al_get_("Recent", "LastFile", out);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ExportKey("HKEY_CURRENT_USER\\Software\\Quillmark\\AerolithMapInfo\\Recent"),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmark\\AerolithMapInfo\\Recent]\n\n");
}

// A write returns nonzero on success. The sky product writes under AerolithMapInfo and the route
// product under CartocrateMapInfo, so the same section and value names do not collide.
TEST_F(SettingsExportsTest, WritesReadBackAndTheTwoLibrariesKeepSeparateKeys) {
  EXPECT_NE(al_write_("Recent", "LastFile", "C:\\Maps\\sky.jpg"), 0);
  EXPECT_NE(mp_write_("Recent", "LastFile", "C:\\Maps\\street.gif"), 0);
  char out[64];
  al_get_("Recent", "LastFile", out);
  EXPECT_STREQ(out, "C:\\Maps\\sky.jpg");
  // Lowercase section and value names still find the value, so names are matched without regard to
  // case.
  mp_get_("recent", "lastfile", out);
  EXPECT_STREQ(out, "C:\\Maps\\street.gif");
  // In the .reg text each backslash of the value is doubled; ExportKey also accepts the HKCU
  // abbreviation.
  EXPECT_NE(ExportKey("HKCU\\Software\\Quillmark\\AerolithMapInfo\\Recent")
                .find("\"LastFile\"=\"C:\\\\Maps\\\\sky.jpg\""),
            std::string::npos);
  EXPECT_NE(ExportKey("HKCU\\Software\\Quillmark\\CartocrateMapInfo\\Recent")
                .find("\"LastFile\"=\"C:\\\\Maps\\\\street.gif\""),
            std::string::npos);
}

TEST_F(SettingsExportsTest, TextsAreStoredByteForByte) {
  const std::string texts[] = {
      "",
      "with \"quotes\" and \\backslashes\\",
      "line one\r\nline two",
      "caf\xE9 \x80\xFF",
      std::string(100000, 'z'),
  };
  // The buffer is twice the longest text and prefilled with 0x7f, so the comparison up to the
  // first zero checks both the bytes and the terminator that the read writes.
  std::string out(200000, '\x7f');
  for (const std::string& text : texts) {
    ASSERT_NE(al_write_("Bytes", "Value", text.c_str()), 0);
    al_get_("Bytes", "Value", out.data());
    EXPECT_EQ(std::string(out.c_str()), text);
  }
}

// A hive file has one key header or value per line: a name with a line break is refused, so
// that neither the file nor another key can be damaged by it.
TEST_F(SettingsExportsTest, NamesWithLineBreaksAreRefusedAndTheHiveStaysReadable) {
  // This section name tries to close its own key header and open the route product's System key on
  // the next line of the hive file.
  const std::string planted =
      "A]\n[HKEY_CURRENT_USER\\Software\\Quillmark\\CartocrateMapInfo\\System";
  const struct {
    const char* section;
    const char* value_name;
  } cases[] = {
      {"Line\nBreak", "Value"},
      {"Carriage\rReturn", "Value"},
      {planted.c_str(), "KeepProcessPriority"},
      {"Recent", "Last\nFile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    // Both libraries must refuse each of these names, returning 0.
    EXPECT_EQ(al_write_(c.section, c.value_name, "1"), 0);
    EXPECT_EQ(mp_write_(c.section, c.value_name, "1"), 0);
  }
  // The user hive must still parse after the refused writes; on failure the parser's error text
  // and line number are printed.
  const auto hive = platform::registry::ParseRegFile(
      test_support::ReadFile(platform::PrefixDirectory() + "/registry/HKEY_CURRENT_USER.reg"));
  EXPECT_TRUE(hive.ok()) << hive.error << " (line " << hive.error_line << ")";
  char out[16] = "garbage";
  // The planted key never received its value, so the route product reads an empty text.
  mp_get_("System", "KeepProcessPriority", out);
  EXPECT_STREQ(out, "");
  // Valid writes still succeed after the refusals.
  EXPECT_NE(al_write_("Recent", "LastFile", "kept"), 0);
  al_get_("Recent", "LastFile", out);
  EXPECT_STREQ(out, "kept");
}

TEST_F(SettingsExportsTest, NullTextsReadAsEmptyTexts) {
  // A null text is stored and read back as an empty text.
  EXPECT_NE(al_write_("Nulls", "Value", nullptr), 0);
  char out[8] = "x";
  al_get_("Nulls", "Value", out);
  EXPECT_STREQ(out, "");
  // Null section and value names address the default value of the application key itself, which
  // empty names then read back.
  EXPECT_NE(al_write_(nullptr, nullptr, "default of the application key"), 0);
  char longer[64];
  al_get_("", "", longer);
  EXPECT_STREQ(longer, "default of the application key");
  al_get_(nullptr, "Value", nullptr);  // nowhere to write: nothing happens
  // A machine-wide read with every argument null returns 6, the status used for a missing section.
  EXPECT_EQ(al_machine_(nullptr, nullptr, nullptr), 6);
}

// Machine-wide reads return 0 when the section exists and 6 when it does not, and name matching
// ignores case. A binary value is read up to its first zero byte. A missing value, or a value
// present only under the other product's key, reads as empty with status 0.
TEST_F(SettingsExportsTest, MachineWideReadsReturnZeroForAnExistingSectionAndSixOtherwise) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"imagery.example\"\n"
      "\"Binary\"=hex:41,42,00,43\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\CartocrateMapInfo\\System]\n"
      "\"Other\"=\"routewell's\"\n");
  const struct {
    const char* section;
    const char* name;
    int32_t status;
    const char* text;
  } cases[] = {
      {"System", "TerraServerHTTP", 0, "imagery.example"},
      {"system", "terraserverhttp", 0, "imagery.example"},
      {"System", "Binary", 0, "AB"},
      {"System", "Missing", 0, ""},
      {"System", "Other", 0, ""},
      {"Missing", "TerraServerHTTP", 6, ""},
  };
  for (const auto& c : cases) {
    char out[512] = "garbage";
    EXPECT_EQ(al_machine_(c.section, c.name, out), c.status) << c.section << "\\" << c.name;
    EXPECT_STREQ(out, c.text) << c.section << "\\" << c.name;
  }
  char out[512];
  EXPECT_EQ(mp_machine_("System", "Other", out), 0);
  EXPECT_STREQ(out, "routewell's");
  // Reading never creates anything in the machine-wide store.
  EXPECT_EQ(ExportKey("HKLM\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Missing"), "(missing)");
}

// The buffer is filled with 'x' so that any missing terminator shows. 511 characters come back
// whole, while a 512-character string reads as empty.
TEST_F(SettingsExportsTest, MachineWideValuesOf511CharactersFitAndLongerOnesReadEmpty) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\Long]\n"
      "\"Fits\"=\"" +
      std::string(511, 'a') +
      "\"\n"
      "\"TooLong\"=\"" +
      std::string(512, 'b') +
      "\"\n"
      "\"Unterminated\"=hex:" +
      [] {
        std::string bytes;
        for (int i = 0; i < 512; ++i)
          bytes += i == 0 ? "63" : ",63";
        return bytes;
      }() +
      "\n");
  char out[600];
  std::fill(std::begin(out), std::end(out), 'x');
  EXPECT_EQ(al_machine_("Long", "Fits", out), 0);
  EXPECT_EQ(std::string(out), std::string(511, 'a'));
  EXPECT_EQ(al_machine_("Long", "TooLong", out), 0);
  EXPECT_STREQ(out, "");
  // 512 bytes without a zero still fit the query; the copy stops at 511 characters.
  std::fill(std::begin(out), std::end(out), 'x');
  EXPECT_EQ(al_machine_("Long", "Unterminated", out), 0);
  EXPECT_EQ(std::string(out), std::string(511, 'c'));
}

}  // namespace
