/*
 * Turns resource-script text into a ResourceScript in two passes: Tokenize cuts the text into
 * words, numbers, strings, commas and bars, each tagged with its line, and Parser walks that
 * vector with one cursor, filling dialogs, string tables and file entries. Style constants come
 * from one name table, which both the parser and StyleConstant read. Any syntax problem is thrown
 * as a ScriptError carrying its line. ParseResourceScript turns that error into a result with no
 * script and the error text, so callers never get a partly parsed script.
 */
#include "platform/ui/resource_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace platform::ui {
namespace {

// StyleConstant finds entries by a linear scan. Values need not be unique: WS_GROUP and
// WS_MINIMIZEBOX both hold 0x00020000. Values above 0x7FFFFFFF turn negative once Value passes
// them through int32_t.
constexpr std::pair<std::string_view, uint32_t> kConstants[] = {
    // Window styles.
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    // Extended window styles.
    {"WS_EX_DLGMODALFRAME", 0x00000001},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004},
    {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_TRANSPARENT", 0x00000020},
    {"WS_EX_TOOLWINDOW", 0x00000080},
    {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_CLIENTEDGE", 0x00000200},
    {"WS_EX_STATICEDGE", 0x00020000},
    {"WS_EX_APPWINDOW", 0x00040000},
    // Dialog styles.
    {"DS_ABSALIGN", 0x01},
    {"DS_SYSMODAL", 0x02},
    {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80},
    {"DS_NOIDLEMSG", 0x100},
    {"DS_SETFOREGROUND", 0x200},
    {"DS_3DLOOK", 0x0004},
    {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010},
    {"DS_CONTROL", 0x0400},
    {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000},
    {"DS_CONTEXTHELP", 0x2000},
    {"DS_SHELLFONT", 0x48},
    // Static controls.
    {"SS_LEFT", 0x00},
    {"SS_CENTER", 0x01},
    {"SS_RIGHT", 0x02},
    {"SS_ICON", 0x03},
    {"SS_BLACKRECT", 0x04},
    {"SS_GRAYRECT", 0x05},
    {"SS_WHITERECT", 0x06},
    {"SS_BLACKFRAME", 0x07},
    {"SS_GRAYFRAME", 0x08},
    {"SS_WHITEFRAME", 0x09},
    {"SS_SIMPLE", 0x0B},
    {"SS_LEFTNOWORDWRAP", 0x0C},
    {"SS_BITMAP", 0x0E},
    {"SS_ETCHEDHORZ", 0x10},
    {"SS_ETCHEDVERT", 0x11},
    {"SS_ETCHEDFRAME", 0x12},
    {"SS_NOPREFIX", 0x80},
    {"SS_NOTIFY", 0x100},
    {"SS_CENTERIMAGE", 0x200},
    {"SS_REALSIZEIMAGE", 0x800},
    {"SS_SUNKEN", 0x1000},
    // Buttons.
    {"BS_PUSHBUTTON", 0x00},
    {"BS_DEFPUSHBUTTON", 0x01},
    {"BS_CHECKBOX", 0x02},
    {"BS_AUTOCHECKBOX", 0x03},
    {"BS_RADIOBUTTON", 0x04},
    {"BS_3STATE", 0x05},
    {"BS_AUTO3STATE", 0x06},
    {"BS_GROUPBOX", 0x07},
    {"BS_AUTORADIOBUTTON", 0x09},
    {"BS_LEFTTEXT", 0x20},
    {"BS_BITMAP", 0x80},
    {"BS_MULTILINE", 0x2000},
    {"BS_FLAT", 0x8000},
    // Edits.
    {"ES_LEFT", 0x00},
    {"ES_CENTER", 0x01},
    {"ES_RIGHT", 0x02},
    {"ES_MULTILINE", 0x04},
    {"ES_UPPERCASE", 0x08},
    {"ES_LOWERCASE", 0x10},
    {"ES_PASSWORD", 0x20},
    {"ES_AUTOVSCROLL", 0x40},
    {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100},
    {"ES_READONLY", 0x800},
    {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    // List boxes.
    {"LBS_NOTIFY", 0x01},
    {"LBS_SORT", 0x02},
    {"LBS_NOREDRAW", 0x04},
    {"LBS_MULTIPLESEL", 0x08},
    {"LBS_OWNERDRAWFIXED", 0x10},
    {"LBS_HASSTRINGS", 0x40},
    {"LBS_USETABSTOPS", 0x80},
    {"LBS_NOINTEGRALHEIGHT", 0x100},
    {"LBS_WANTKEYBOARDINPUT", 0x400},
    {"LBS_EXTENDEDSEL", 0x800},
    {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NOSEL", 0x4000},
    // List views.
    {"LVS_ICON", 0x00},
    {"LVS_REPORT", 0x01},
    {"LVS_SMALLICON", 0x02},
    {"LVS_LIST", 0x03},
    {"LVS_SINGLESEL", 0x04},
    {"LVS_SHOWSELALWAYS", 0x08},
    {"LVS_SORTASCENDING", 0x10},
    {"LVS_NOLABELWRAP", 0x80},
    {"LVS_NOCOLUMNHEADER", 0x4000},
    {"LVS_NOSORTHEADER", 0x8000},
    // Tab controls and animation controls.
    {"TCS_TABS", 0x00},
    {"TCS_MULTILINE", 0x200},
    {"TCS_FIXEDWIDTH", 0x400},
    {"ACS_CENTER", 0x01},
    {"ACS_TRANSPARENT", 0x02},
    {"ACS_AUTOPLAY", 0x04},
    // Identifiers that scripts use by name.
    {"IDOK", 1},
    {"IDCANCEL", 2},
    {"IDC_STATIC", static_cast<uint32_t>(-1)},
};

// kEnd closes every token vector, so the parser can always peek one token ahead.
enum class TokenKind { kWord, kNumber, kString, kComma, kBar, kEnd };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  // For kString this is the unescaped contents. For kWord it is the identifier, with braces given
  // as BEGIN and END.
  std::string text;
  int64_t number = 0;
  int line = 0;
};

class ScriptError : public std::runtime_error {
 public:
  // The message reads "line N: what", and ParseResourceScript hands it back unchanged as the
  // result's error.
  ScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// Either throws or returns a vector that ends in a kEnd token carrying the last line number, even
// for empty text.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  // Stays true until the first non-space character of a line, so '#' starts a skipped line only
  // when it comes first, after any indentation.
  bool line_start = true;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      line_start = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (line_start && c == '#') {  // preprocessor lines carry nothing for us
      while (i < text.size() && text[i] != '\n')
        ++i;
      continue;
    }
    line_start = false;
    if (text.substr(i, 2) == "//") {
      while (i < text.size() && text[i] != '\n')
        ++i;
      continue;
    }
    if (text.substr(i, 2) == "/*") {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos)
        throw ScriptError(line, "unterminated comment");
      // Newlines inside a block comment are still counted, so later tokens keep their true line
      // numbers.
      for (size_t k = i; k < end; ++k)
        line += text[k] == '\n';
      i = end + 2;
      continue;
    }
    Token token;
    token.line = line;
    if (c == ',' || c == '|') {
      token.kind = c == ',' ? TokenKind::kComma : TokenKind::kBar;
      ++i;
    } else if (c == '"') {
      token.kind = TokenKind::kString;
      ++i;
      for (;;) {
        // A string may not cross a line: its closing quote must come before the newline or the end
        // of the text.
        if (i >= text.size() || text[i] == '\n')
          throw ScriptError(line, "unterminated string");
        // Two quotes inside a string give one quote, so "say ""hi""" reads as say "hi".
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          token.text += '"';  // "" is a quote
          i += 2;
        } else if (text[i] == '"') {
          ++i;
          break;
        } else if (text[i] == '\\' && i + 1 < text.size()) {
          const char escaped = text[i + 1];
          token.text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
          i += 2;
        } else {
          token.text += text[i++];
        }
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && i + 1 < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      // Reached for a digit, or for a '-' directly followed by a digit. A lone '-' falls through
      // to the unexpected-character error.
      token.kind = TokenKind::kNumber;
      const bool negative = c == '-';
      if (negative)
        ++i;
      const bool hex = text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X";
      if (hex)
        i += 2;
      const size_t start = i;
      // Hex digits are consumed even for a decimal number, so "12ab" fails as a malformed number
      // instead of splitting into 12 and a word. "0x" with no digits also fails, because
      // from_chars reads nothing.
      while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])))
        ++i;
      int64_t value = 0;
      const auto parsed =
          std::from_chars(text.data() + start, text.data() + i, value, hex ? 16 : 10);
      // Also rejects values beyond int64_t range, which from_chars reports through its error code.
      if (parsed.ec != std::errc() || parsed.ptr != text.data() + i) {
        throw ScriptError(line, "malformed number");
      }
      if (i < text.size() && (text[i] == 'L' || text[i] == 'l'))
        ++i;
      // The sign is applied after parsing, so "-0x10" gives -16.
      token.number = negative ? -value : value;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '{' || c == '}') {
      token.kind = TokenKind::kWord;
      // Braces reach the parser as the words BEGIN and END, so either spelling works anywhere.
      if (c == '{' || c == '}') {
        token.text = c == '{' ? "BEGIN" : "END";
        ++i;
      } else {
        while (i < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) {
          token.text += text[i++];
        }
      }
    } else {
      throw ScriptError(line, std::string("unexpected character '") + c + "'");
    }
    tokens.push_back(std::move(token));
  }
  tokens.push_back(Token{TokenKind::kEnd, "", 0, line});
  return tokens;
}

// One short-form control statement: its keyword, the window class it creates, the style bits it
// adds to WS_CHILD | WS_VISIBLE, and whether it starts with a text argument.
struct ControlKind {
  std::string_view keyword;
  std::string_view class_name;
  uint32_t default_style;
  bool has_text;
};

constexpr uint32_t kWsChildVisible = 0x50000000;
constexpr uint32_t kWsGroup = 0x00020000;
constexpr uint32_t kWsTabStop = 0x00010000;
constexpr uint32_t kWsBorder = 0x00800000;

// The low bits are the class's own styles as listed in kConstants: CTEXT's 0x01 is SS_CENTER,
// DEFPUSHBUTTON's is BS_DEFPUSHBUTTON and LISTBOX's is LBS_NOTIFY.
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "Static", 0x00 | kWsGroup, true},
    {"CTEXT", "Static", 0x01 | kWsGroup, true},
    {"RTEXT", "Static", 0x02 | kWsGroup, true},
    {"PUSHBUTTON", "Button", 0x00 | kWsTabStop, true},
    {"DEFPUSHBUTTON", "Button", 0x01 | kWsTabStop, true},
    {"CHECKBOX", "Button", 0x02 | kWsTabStop, true},
    {"AUTOCHECKBOX", "Button", 0x03 | kWsTabStop, true},
    {"RADIOBUTTON", "Button", 0x04, true},
    {"GROUPBOX", "Button", 0x07, true},
    {"AUTORADIOBUTTON", "Button", 0x09, true},
    {"EDITTEXT", "Edit", kWsBorder | kWsTabStop, false},
    {"LISTBOX", "ListBox", 0x01 | kWsBorder, false},
};

// A recursive-descent parser with a single cursor, position_. Each Parse method consumes exactly
// its own statement and leaves the cursor on the next token.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  // Each top-level statement is either STRINGTABLE or an id followed by a type word. DIALOG and
  // DIALOGEX become templates; any other type is a file resource whose argument must be a string.
  // A repeated id, or a repeated type and id, overwrites the earlier entry.
  ResourceScript Run() {
    ResourceScript script;
    while (Peek().kind != TokenKind::kEnd) {
      if (IsWord("STRINGTABLE")) {
        Next();
        ParseStringTable(script);
        continue;
      }
      const int id = ExpectInteger();
      const Token type = Expect(TokenKind::kWord, "a resource type");
      if (type.text == "DIALOG" || type.text == "DIALOGEX") {
        script.dialogs[id] = ParseDialog(id, type.text == "DIALOGEX");
      } else {
        script.files[{type.text, id}] = Expect(TokenKind::kString, "a file name").text;
      }
    }
    return script;
  }

 private:
  const Token& Peek() const { return tokens_[position_]; }
  // Never steps past the closing kEnd token, so Peek stays in range however often a caller reads
  // at the end.
  Token Next() {
    const Token token = tokens_[position_];
    if (token.kind != TokenKind::kEnd)
      ++position_;
    return token;
  }
  bool IsWord(std::string_view word) const {
    return Peek().kind == TokenKind::kWord && Peek().text == word;
  }
  // The error names what was wanted and gives the line of the token actually found.
  Token Expect(TokenKind kind, const char* what) {
    if (Peek().kind != kind)
      throw ScriptError(Peek().line, std::string(what) + " expected");
    return Next();
  }
  void SkipComma() {
    if (Peek().kind == TokenKind::kComma)
      Next();
  }
  void ExpectComma() { Expect(TokenKind::kComma, "','"); }

  // Constants pass through int32_t, so IDC_STATIC gives -1 and WS_POPUP a negative number. The
  // cast back to uint32_t in StyleExpression restores the original bits.
  int64_t Value() {
    const Token token = Next();
    if (token.kind == TokenKind::kNumber)
      return token.number;
    if (token.kind == TokenKind::kWord) {
      if (const auto constant = StyleConstant(token.text)) {
        return static_cast<int32_t>(*constant);
      }
      throw ScriptError(token.line, "unknown constant " + token.text);
    }
    throw ScriptError(token.line, "a number or constant expected");
  }

  int ExpectInteger() { return static_cast<int>(Value()); }

  // term { '|' term }, where a term is a value or NOT value (which clears bits).
  uint32_t StyleExpression(uint32_t base) {
    // Terms apply left to right. With base 0x50000000, "NOT WS_VISIBLE | WS_TABSTOP" gives
    // 0x40000000 and then 0x40010000. A NOT that comes after a bit was set clears it again.
    uint32_t style = base;
    for (;;) {
      if (IsWord("NOT")) {
        Next();
        style &= ~static_cast<uint32_t>(Value());
      } else {
        style |= static_cast<uint32_t>(Value());
      }
      if (Peek().kind != TokenKind::kBar)
        return style;
      Next();
    }
  }

  // Entered after STRINGTABLE. The comma between id and string is optional, and a repeated id
  // keeps the last string.
  void ParseStringTable(ResourceScript& script) {
    if (!IsWord("BEGIN"))
      throw ScriptError(Peek().line, "BEGIN expected");
    Next();
    while (!IsWord("END")) {
      if (Peek().kind == TokenKind::kEnd)
        throw ScriptError(Peek().line, "END expected");
      const int id = ExpectInteger();
      SkipComma();
      script.strings[id] = Expect(TokenKind::kString, "a string").text;
    }
    Next();
  }

  // Reads the placement, then options up to BEGIN, then controls up to END. Options may come in
  // any order and may repeat; the last one wins.
  DialogTemplate ParseDialog(int id, bool extended) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.style = 0x80C80880;  // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
    dialog.x = ExpectInteger();
    ExpectComma();
    dialog.y = ExpectInteger();
    ExpectComma();
    dialog.cx = ExpectInteger();
    ExpectComma();
    dialog.cy = ExpectInteger();
    // The DIALOGEX help identifier is read and dropped.
    if (extended && Peek().kind == TokenKind::kComma) {  // help identifier
      Next();
      Value();
    }
    // At the end of the input this loop stops with "a dialog option or BEGIN expected", because
    // Expect rejects the kEnd token.
    while (!IsWord("BEGIN")) {
      const Token option = Expect(TokenKind::kWord, "a dialog option or BEGIN");
      if (option.text == "STYLE") {
        // Starts from 0, so STYLE replaces the default set above instead of adding to it.
        dialog.style = StyleExpression(0);
      } else if (option.text == "EXSTYLE") {
        dialog.ex_style = StyleExpression(0);
      } else if (option.text == "CAPTION") {
        dialog.caption = Expect(TokenKind::kString, "a caption").text;
      } else if (option.text == "FONT") {
        dialog.font_points = ExpectInteger();
        ExpectComma();
        dialog.font_face = Expect(TokenKind::kString, "a font face").text;
        while (Peek().kind == TokenKind::kComma) {  // weight, italic, character set
          Next();
          Value();
        }
      } else {
        throw ScriptError(option.line, "unknown dialog option " + option.text);
      }
    }
    Next();
    while (!IsWord("END")) {
      if (Peek().kind == TokenKind::kEnd)
        throw ScriptError(Peek().line, "END expected");
      dialog.items.push_back(ParseControl());
    }
    Next();
    return dialog;
  }

  // There are two forms. CONTROL states text, id, class, style and placement outright, and builds
  // its style on WS_CHILD | WS_VISIBLE. The other keywords take class and default style from
  // kControlKinds, with an optional style and extended style after the placement.
  DialogItemTemplate ParseControl() {
    const Token keyword = Expect(TokenKind::kWord, "a control statement");
    DialogItemTemplate item;
    if (keyword.text == "CONTROL") {
      item.text = ControlText();
      ExpectComma();
      item.id = ExpectInteger();
      ExpectComma();
      item.class_name = Expect(TokenKind::kString, "a class name").text;
      ExpectComma();
      item.style = StyleExpression(kWsChildVisible);
      ExpectComma();
      ParsePlacement(item);
      if (Peek().kind == TokenKind::kComma) {
        Next();
        item.ex_style = StyleExpression(0);
      }
      return item;
    }
    const ControlKind* kind = nullptr;
    for (const ControlKind& candidate : kControlKinds) {
      if (candidate.keyword == keyword.text)
        kind = &candidate;
    }
    if (kind == nullptr)
      throw ScriptError(keyword.line, "unknown control " + keyword.text);
    item.class_name = kind->class_name;
    // EDITTEXT and LISTBOX take no text argument and begin with the id.
    if (kind->has_text) {
      item.text = Expect(TokenKind::kString, "the control's text").text;
      ExpectComma();
    }
    item.id = ExpectInteger();
    ExpectComma();
    ParsePlacement(item);
    // Set after the placement so that an optional style expression builds on this default, and NOT
    // can remove a default bit such as WS_TABSTOP.
    item.style = kWsChildVisible | kind->default_style;
    if (Peek().kind == TokenKind::kComma) {
      Next();
      item.style = StyleExpression(item.style);
      if (Peek().kind == TokenKind::kComma) {
        Next();
        item.ex_style = StyleExpression(0);
      }
    }
    return item;
  }

  // A control's text, or the number of a resource it shows ("#2022" for 2022), as a picture
  // control names its bitmap.
  std::string ControlText() {
    if (Peek().kind == TokenKind::kNumber) return "#" + std::to_string(Next().number);
    return Expect(TokenKind::kString, "the control's text").text;
  }

  // Four integers in the order x, y, cx, cy, separated by commas; no trailing comma is consumed.
  void ParsePlacement(DialogItemTemplate& item) {
    item.x = ExpectInteger();
    ExpectComma();
    item.y = ExpectInteger();
    ExpectComma();
    item.cx = ExpectInteger();
    ExpectComma();
    item.cy = ExpectInteger();
  }

  std::vector<Token> tokens_;
  size_t position_ = 0;
};

}  // namespace

// A linear scan of kConstants that matches names exactly, case included.
std::optional<uint32_t> StyleConstant(std::string_view name) {
  for (const auto& [constant, value] : kConstants) {
    if (constant == name)
      return value;
  }
  return std::nullopt;
}

// Only ScriptError is caught. On that error the result has no script and error holds "line N:
// ..."; on success error is empty.
ResourceScriptResult ParseResourceScript(std::string_view text) {
  try {
    return {Parser(Tokenize(text)).Run(), {}};
  } catch (const ScriptError& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace platform::ui
