/*
 * Reads and writes REGEDIT4 text. Parser walks the text line by line and turns each key or value
 * line into a RegOperation; the first bad line clears everything parsed so far and records the
 * reason and line number. ApplyOperation replays one operation onto a hive's root KeyNode.
 * FormatRegFile goes the other way, writing a key and its subtree as text that ParseRegFile can
 * read back.
 */
#include "platform/registry/reg_file.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/registry/registry_types.h"

namespace platform::registry {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";

// Stripping '\r' as well lets files with CRLF line ends parse the same as LF files.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads a quoted string starting at text[0] == '"'; 'rest' receives what follows the closing
// quote. Only \\ and \" are escapes; any other backslash stands for itself.
std::optional<std::string> ParseQuoted(std::string_view text, std::string_view* rest) {
  std::string result;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      *rest = text.substr(i + 1);
      return result;
    }
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
      result += text[++i];
      continue;
    }
    result += c;
  }
  return std::nullopt;
}

// Each comma-separated item must be one or two hex digits, so "0a, ff" gives {10, 255}, while
// "01,,02" or a trailing comma fails on the empty item. Blank text gives no bytes.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  text = Trim(text);
  if (text.empty())
    return bytes;
  size_t start = 0;
  // The last item has no comma after it; clamping find to size treats the end as one, and start =
  // size + 1 ends the loop.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = Trim(text.substr(start, comma - start));
    if (item.empty() || item.size() > 2)
      return std::nullopt;
    int value = 0;
    for (const char c : item) {
      const int digit = HexDigit(c);
      if (digit < 0)
        return std::nullopt;
      value = value * 16 + digit;
    }
    bytes.push_back(static_cast<uint8_t>(value));
    start = comma + 1;
  }
  return bytes;
}

// Keeps the current key (hive and path) between lines so that each value line is tied to the most
// recent key line.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  RegFileContent Run() {
    std::string_view line;
    // NextLine has already skipped a UTF-8 byte order mark, so a file saved with one still matches
    // the header.
    if (!NextLine(&line) || Trim(line) != kHeader) {
      Fail("the file does not start with \"REGEDIT4\"");
      return std::move(content_);
    }
    while (NextLine(&line)) {
      const std::string_view trimmed = Trim(line);
      if (trimmed.empty() || trimmed.front() == ';')
        continue;
      const bool parsed = trimmed.front() == '[' ? ParseKeyLine(trimmed) : ParseValueLine(trimmed);
      // Fail has already cleared the operations, so the caller sees either every operation or
      // none.
      if (!parsed)
        break;
    }
    return std::move(content_);
  }

 private:
  bool NextLine(std::string_view* line) {
    if (position_ >= text_.size())
      return false;
    // The three bytes are the UTF-8 byte order mark; they are skipped only before the first line
    // is read.
    if (line_number_ == 0 && text_.substr(0, 3) == "\xEF\xBB\xBF")
      position_ = 3;
    const size_t end = std::min(text_.find('\n', position_), text_.size());
    *line = text_.substr(position_, end - position_);
    // After the last line this passes the end of the text, which makes the next call return false.
    position_ = end + 1;
    ++line_number_;
    return true;
  }

  void Fail(std::string reason) {
    content_.error = std::move(reason);
    content_.error_line = line_number_;
    content_.operations.clear();
  }

  bool Failed(std::string reason) {
    Fail(std::move(reason));
    return false;
  }

  bool ParseKeyLine(std::string_view line) {
    const auto close = line.rfind(']');
    // rfind yields npos for a line with no ']', and npos never equals size - 1, so such lines fail
    // here too.
    if (close != line.size() - 1)
      return Failed("a key line must end with ']'");
    std::string_view name = line.substr(1, close - 1);
    const bool deletion = !name.empty() && name.front() == '-';
    if (deletion)
      name.remove_prefix(1);
    std::vector<std::string> path = SplitKeyPath(name);
    // "[]" or "[-]" leave an empty path, which is treated like an unknown root.
    const auto hive = path.empty() ? std::nullopt : CanonicalHiveName(path.front());
    if (!hive)
      return Failed("unknown registry root in [" + std::string(name) + "]");
    // Operations hold the hive separately, so path keeps only the names below the root.
    path.erase(path.begin());
    current_hive_ = *hive;
    current_path_ = path;
    RegOperation operation;
    operation.kind = deletion ? RegOperationKind::kDeleteKey : RegOperationKind::kCreateKey;
    operation.hive = *hive;
    operation.path = std::move(path);
    // After a deleted key, values have no key to go to.
    have_key_ = !deletion;
    content_.operations.push_back(std::move(operation));
    return true;
  }

  bool ParseValueLine(std::string_view line) {
    if (!have_key_)
      return Failed("a value line must follow a key line");
    RegOperation operation;
    operation.hive = current_hive_;
    operation.path = current_path_;
    std::string_view rest;
    if (line.front() == '@') {
      rest = line.substr(1);
    } else if (line.front() == '"') {
      auto name = ParseQuoted(line, &rest);
      if (!name)
        return Failed("the value name has no closing quote");
      operation.value_name = std::move(*name);
    } else {
      return Failed("a line must be a key, a value, a comment or empty");
    }
    rest = Trim(rest);
    // A quoted name with nothing after it, or text other than '=', fails here.
    if (rest.empty() || rest.front() != '=')
      return Failed("'=' expected after the value name");
    rest = Trim(rest.substr(1));
    if (!ParseData(rest, &operation))
      return false;
    content_.operations.push_back(std::move(operation));
    return true;
  }

  bool ParseData(std::string_view data, RegOperation* operation) {
    if (data == "-") {
      operation->kind = RegOperationKind::kDeleteValue;
      return true;
    }
    operation->kind = RegOperationKind::kSetValue;
    if (!data.empty() && data.front() == '"') {
      std::string_view after;
      auto text = ParseQuoted(data, &after);
      if (!text || !Trim(after).empty())
        return Failed("malformed string data");
      operation->type = kString;
      operation->data.assign(text->begin(), text->end());
      // The stored bytes carry the terminating zero, as SetValue expects for kString.
      operation->data.push_back(0);
      return true;
    }
    if (data.substr(0, 6) == "dword:") {
      const auto digits = data.substr(6);
      uint32_t value = 0;
      // Eight hex digits fill 32 bits exactly, so the limit also keeps value from overflowing.
      if (digits.empty() || digits.size() > 8)
        return Failed("a dword needs 1 to 8 hex digits");
      for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
          return Failed("a dword needs 1 to 8 hex digits");
        value = value * 16 + static_cast<uint32_t>(digit);
      }
      operation->type = kDword;
      // Bytes are stored low byte first: dword:00000102 gives 02 01 00 00.
      for (int shift = 0; shift < 32; shift += 8) {
        operation->data.push_back(static_cast<uint8_t>(value >> shift));
      }
      return true;
    }
    return ParseHexData(data, operation);
  }

  bool ParseHexData(std::string_view data, RegOperation* operation) {
    if (data.substr(0, 3) != "hex")
      return Failed("unknown data format");
    data.remove_prefix(3);
    operation->type = kBinary;
    if (!data.empty() && data.front() == '(') {
      const auto close = data.find(')');
      // close == 1 means empty parentheses, and close > 9 means more than eight digits, too many
      // for 32 bits.
      if (close == std::string_view::npos || close == 1 || close > 9) {
        return Failed("malformed hex(type)");
      }
      uint32_t type = 0;
      for (const char c : data.substr(1, close - 1)) {
        const int digit = HexDigit(c);
        if (digit < 0)
          return Failed("malformed hex(type)");
        type = type * 16 + static_cast<uint32_t>(digit);
      }
      operation->type = type;
      data.remove_prefix(close + 1);
    }
    // Both hex: and hex(type): must be followed by a colon.
    if (data.empty() || data.front() != ':')
      return Failed("':' expected after hex");
    std::string bytes(data.substr(1));
    // Long hex data continues on following lines after a trailing backslash.
    while (!Trim(bytes).empty() && Trim(bytes).back() == '\\') {
      bytes = std::string(Trim(bytes));
      bytes.pop_back();
      std::string_view next;
      if (!NextLine(&next))
        return Failed("hex data continues past the end of the file");
      bytes += Trim(next);
    }
    auto parsed = ParseHexBytes(bytes);
    if (!parsed)
      return Failed("malformed hex bytes");
    operation->data = std::move(*parsed);
    return true;
  }

  std::string_view text_;
  size_t position_ = 0;
  int line_number_ = 0;
  bool have_key_ = false;
  std::string current_hive_;
  std::vector<std::string> current_path_;
  RegFileContent content_;
};

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"')
      quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// A string value fits a quoted string when it is text, one zero at the end, and no line breaks.
bool FitsQuotedString(const RegistryValue& value) {
  if (value.type != kString || value.data.empty() || value.data.back() != 0)
    return false;
  for (size_t i = 0; i + 1 < value.data.size(); ++i) {
    const uint8_t byte = value.data[i];
    // An inner zero or a line break would not survive a quoted line, so such values go out as hex;
    // "ab" with its zero fits.
    if (byte == 0 || byte == '\n' || byte == '\r')
      return false;
  }
  return true;
}

void AppendHex(std::string& out, std::string line, const std::vector<uint8_t>& data) {
  constexpr size_t kWidth = 76;
  for (size_t i = 0; i < data.size(); ++i) {
    std::array<char, 4> byte{};
    std::snprintf(byte.data(), byte.size(), "%02x", data[i]);
    line += byte.data();
    if (i + 1 == data.size())
      break;
    line += ',';
    // The first line's length includes the name and prefix. A line is broken only after a comma,
    // and later lines start with two spaces.
    if (line.size() >= kWidth) {
      out += line + "\\\n";
      line = "  ";
    }
  }
  // Empty data leaves only the prefix, such as "hex:", which ParseHexBytes reads back as no bytes.
  out += line + "\n";
}

void AppendValue(std::string& out, const RegistryValue& value) {
  std::string line = value.name.empty() ? "@=" : Quote(value.name) + "=";
  if (FitsQuotedString(value)) {
    const std::string_view text(reinterpret_cast<const char*>(value.data.data()),
                                value.data.size() - 1);
    out += line + Quote(text) + "\n";
  } else if (value.type == kDword && value.data.size() == 4) {
    std::array<char, 16> number{};
    const uint32_t dword = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                           (static_cast<uint32_t>(value.data[3]) << 24);
    std::snprintf(number.data(), number.size(), "dword:%08x", dword);
    out += line + number.data() + "\n";
  } else if (value.type == kBinary) {
    AppendHex(out, line + "hex:", value.data);
  } else {
    std::array<char, 24> prefix{};
    std::snprintf(prefix.data(), prefix.size(), "hex(%x):", value.type);
    AppendHex(out, line + prefix.data(), value.data);
  }
}

void AppendKey(std::string& out, const std::string& key_path, const KeyNode& key, bool is_root) {
  // A whole hive's root line is written only when the root has values; any other key always gets
  // its line, even when empty.
  if (!is_root || !key.Values().empty()) {
    out += "[" + key_path + "]\n";
    for (const RegistryValue& value : key.Values())
      AppendValue(out, value);
    out += "\n";
  }
  for (const KeyNode* child : key.Children()) {
    // The path uses each child's stored spelling, and children come out in the node's sorted
    // order.
    AppendKey(out, key_path + "\\" + child->name(), *child, false);
  }
}

}  // namespace

RegFileContent ParseRegFile(std::string_view text) {
  return Parser(text).Run();
}

std::optional<std::string> CanonicalHiveName(std::string_view root) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRoots{{
      {"hkey_classes_root", "hkcr"},
      {"hkey_current_user", "hkcu"},
      {"hkey_local_machine", "hklm"},
  }};
  const std::string folded = FoldName(root);
  for (const auto& [full, shortcut] : kRoots) {
    // "hkcu" or "Hkey_Current_User" both give "HKEY_CURRENT_USER".
    if (folded == full || folded == shortcut) {
      std::string canonical(full);
      for (char& c : canonical)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return canonical;
    }
  }
  return std::nullopt;
}

std::string FormatRegFile(const std::string& key_path, const KeyNode& key) {
  std::string out = std::string(kHeader) + "\n\n";
  // A key_path with no backslash names a whole hive.
  const bool is_hive_root = key_path.find('\\') == std::string::npos;
  AppendKey(out, key_path, key, is_hive_root);
  return out;
}

void ApplyOperation(KeyNode& root, const RegOperation& operation) {
  if (operation.kind == RegOperationKind::kDeleteKey) {
    if (operation.path.empty())
      return;  // a whole hive is never deleted
    const std::span<const std::string> path(operation.path);
    // A missing parent makes the deletion do nothing, as does a missing key under it.
    if (KeyNode* parent = root.Descendant(path.first(path.size() - 1))) {
      parent->RemoveChild(path.back());
    }
    return;
  }
  KeyNode* key = &root;
  // Create, set-value and delete-value all make any missing keys on the path first.
  for (const std::string& name : operation.path)
    key = &key->ChildOrCreate(name, nullptr);
  if (operation.kind == RegOperationKind::kSetValue) {
    key->SetValue(operation.value_name, operation.type, operation.data);
  } else if (operation.kind == RegOperationKind::kDeleteValue) {
    key->RemoveValue(operation.value_name);
  }
}

}  // namespace platform::registry
