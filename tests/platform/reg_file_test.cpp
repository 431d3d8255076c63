/*
 * Tests the REGEDIT4 text reader and writer. ParseRegFile turns a file into an ordered list of
 * operations: key headers, value sets, value deletes and key deletes. On any error it returns no
 * operations and a 1-based error line. Replay applies those operations to a fresh tree, so the
 * round-trip test can check that FormatRegFile output parses back to the same tree and re-formats
 * to identical text.
 */
#include "platform/registry/reg_file.h"

#include <gtest/gtest.h>

#include "platform/registry/registry_types.h"

namespace {

namespace reg = platform::registry;

// Copies every byte of the view, so a view built with an explicit length keeps its embedded and
// trailing NULs.
std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Operations are applied in file order onto a root named HKEY_CURRENT_USER, whatever hive the
// operations name.
reg::KeyNode Replay(const reg::RegFileContent& content) {
  reg::KeyNode root("HKEY_CURRENT_USER");
  for (const auto& operation : content.operations)
    reg::ApplyOperation(root, operation);
  return root;
}

TEST(RegFileTest, ReadsEveryValueFormRegeditWrites) {
  const auto content = reg::ParseRegFile(
      "\xEF\xBB\xBFREGEDIT4\r\n"
      "\r\n"
      "; provisioning for the imagery service\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"imagery.example\"\n"
      "@=\"default \\\"quoted\\\" C:\\\\dir\\\\\"\n"
      "\"Port\"=dword:00001f90\n"
      "\"Blob\"=hex:00,ff,\\\n"
      "  10\n"
      "\"Expand\"=hex(2):25,54,45,4d,50,25,00\n"
      "\"Gone\"=-\n"
      "[-HKCU\\Software\\Old]\n");
  ASSERT_TRUE(content.ok()) << content.error_line << ": " << content.error;
  ASSERT_EQ(content.operations.size(), 8u);
  const auto& ops = content.operations;
  EXPECT_EQ(ops[0].hive, "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(ops[0].path,
            (std::vector<std::string>{"SOFTWARE", "Quillmark", "AerolithMapInfo", "System"}));
  EXPECT_EQ(ops[1].data, Bytes(std::string_view("imagery.example\0", 16)));
  EXPECT_EQ(ops[2].value_name, "");
  EXPECT_EQ(ops[2].data, Bytes(std::string_view("default \"quoted\" C:\\dir\\\0", 25)));
  EXPECT_EQ(ops[3].type, reg::kDword);
  EXPECT_EQ(ops[3].data, (std::vector<uint8_t>{0x90, 0x1f, 0, 0}));
  EXPECT_EQ(ops[4].type, reg::kBinary);
  EXPECT_EQ(ops[4].data, (std::vector<uint8_t>{0x00, 0xff, 0x10}));
  EXPECT_EQ(ops[5].type, reg::kExpandString);
  EXPECT_EQ(ops[6].kind, reg::RegOperationKind::kDeleteValue);
  EXPECT_EQ(ops[7].kind, reg::RegOperationKind::kDeleteKey);
  EXPECT_EQ(ops[7].hive, "HKEY_CURRENT_USER");
}

// Line numbers are 1-based, and an empty file reports 0. The cases cover these rules: a dword has
// at most eight hex digits, each hex byte has at most two digits, a continuation may not end the
// file, and a value may not follow a deleted key. The header must be REGEDIT4.
TEST(RegFileTest, MalformedFilesNameTheLineAndYieldNothing) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"", 0},
      {"Windows Registry Editor Version 5.00\n", 1},
      {"REGEDIT4\n\"orphan\"=\"value\"\n", 2},
      {"REGEDIT4\n[HKEY_NOWHERE\\x]\n", 2},
      {"REGEDIT4\n[HKCU\\x\n", 2},
      {"REGEDIT4\n[HKCU\\x]\n\"a\"=\"unterminated\n", 3},
      {"REGEDIT4\n[HKCU\\x]\n\"a\"=dword:123456789\n", 3},
      {"REGEDIT4\n[HKCU\\x]\n\"a\"=dword:xyz\n", 3},
      {"REGEDIT4\n[HKCU\\x]\n\"a\"=hex:0g\n", 3},
      {"REGEDIT4\n[HKCU\\x]\n\"a\"=hex:100\n", 3},
      {"REGEDIT4\n[HKCU\\x]\n\"a\"=hex:01,\\\n", 3},
      {"REGEDIT4\n[HKCU\\x]\n\"a\" \"b\"\n", 3},
      {"REGEDIT4\n[HKCU\\x]\nstray text\n", 3},
      {"REGEDIT4\n[-HKCU\\x]\n\"a\"=\"after a deleted key\"\n", 3},
  };
  for (const auto& c : cases) {
    const auto content = reg::ParseRegFile(c.text);
    EXPECT_FALSE(content.ok()) << c.text;
    EXPECT_EQ(content.error_line, c.line) << c.text;
    EXPECT_TRUE(content.operations.empty()) << c.text;
  }
}

// The values cover text that needs escaping, embedded and missing terminators, high bytes, empty
// data, a 2-byte dword, a 300-byte binary long enough to span several lines, a multi-string and an
// unknown type 0x1234. Each must come back with the same type and bytes.
TEST(RegFileTest, FormatThenParseGivesBackEveryByte) {
  reg::KeyNode root("HKEY_CURRENT_USER");
  reg::KeyNode& key = root.ChildOrCreate("Software", nullptr).ChildOrCreate("Odd \"Key\"", nullptr);
  root.ChildOrCreate("Empty", nullptr);
  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> values = {
      {reg::kString, Bytes(std::string_view("plain\0", 6))},
      {reg::kString, Bytes(std::string_view("quote \" back\\slash ; = [x]\0", 27))},
      {reg::kString, Bytes(std::string_view("two\nlines\r\0", 11))},
      {reg::kString, Bytes(std::string_view("inner\0zero\0", 11))},
      {reg::kString, Bytes(std::string_view("no terminator", 13))},
      {reg::kString, Bytes(std::string_view("\xE9t\xE9 \xFF\x80\0", 7))},
      {reg::kString, {}},
      {reg::kDword, {1, 2, 3, 4}},
      {reg::kDword, {1, 2}},
      {reg::kBinary, std::vector<uint8_t>(300, 0xAB)},
      {reg::kMultiString, Bytes(std::string_view("a\0b\0\0", 5))},
      {0x1234, {9}},
  };
  for (size_t i = 0; i < values.size(); ++i) {
    key.SetValue("v" + std::to_string(i), values[i].first, values[i].second);
  }
  key.SetValue("", reg::kString, Bytes(std::string_view("default\0", 8)));

  const std::string text = reg::FormatRegFile("HKEY_CURRENT_USER", root);
  const auto parsed = reg::ParseRegFile(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error_line << ": " << parsed.error << "\n" << text;
  const reg::KeyNode again = Replay(parsed);
  // Child and value lookups ignore case, as "empty", "SOFTWARE" and "V0" show, but the stored name
  // keeps the case it was created with.
  EXPECT_NE(again.Child("empty"), nullptr);
  const reg::KeyNode* copy = again.Child("SOFTWARE")->Child("odd \"KEY\"");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Odd \"Key\"");
  for (size_t i = 0; i < values.size(); ++i) {
    const reg::RegistryValue* value = copy->Value("V" + std::to_string(i));
    ASSERT_NE(value, nullptr) << i;
    EXPECT_EQ(value->type, values[i].first) << i;
    EXPECT_EQ(value->data, values[i].second) << i;
  }
  EXPECT_EQ(copy->Value("")->data, Bytes(std::string_view("default\0", 8)));
  // Formatting the replayed tree must give the same text again, so the output is deterministic for
  // equal trees.
  EXPECT_EQ(reg::FormatRegFile("HKEY_CURRENT_USER", again), text);
}

}  // namespace
