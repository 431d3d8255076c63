/*
 * Parses one HTTP/1.x answer pulled from a ByteSource. Read drives the work: ReadLine takes lines
 * from an internal buffer that Fill tops up in 16 KiB blocks, with start_ marking the first unread
 * byte. After the head, the answer's headers decide whether ReadExactly, ReadChunkedBody or
 * ReadToClose reads the body. closed_ records a receive of zero bytes, after which the readers
 * stop or fail instead of receiving again.
 */
#include "platform/net/http_response_reader.h"

#include <algorithm>
#include <cstdint>

#include "platform/net/ascii_text.h"

namespace platform::net {
namespace {

constexpr size_t kReceiveBlock = 16 * 1024;
// Interim answers (100 Continue and the like) skipped before the final one.
constexpr int kMaxInterimAnswers = 8;
// More hex digits than this cannot be a chunk size any body here could have.
constexpr size_t kMaxChunkSizeDigits = 12;

NetError Invalid(std::string why) {
  return {kErrorInvalidServerResponse, std::move(why)};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "HTTP/1.x NNN reason": the version and the status code.
std::optional<std::pair<std::string, int>> ParseStatusLine(std::string_view line) {
  // Accepts "HTTP/1.1 200 OK", giving ("HTTP/1.1", 200): at least twelve bytes, a digit after
  // "HTTP/1.", a blank, three digits, then the end or a blank. "HTTP/1.1 200" with no reason
  // passes; "HTTP/2 200" does not.
  if (line.size() < 12 || !line.starts_with("HTTP/1.") || !IsDigit(line[7]) || line[8] != ' ')
    return std::nullopt;
  const std::string_view code = line.substr(9, 3);
  if (!std::all_of(code.begin(), code.end(), IsDigit) || (line.size() > 12 && line[12] != ' '))
    return std::nullopt;
  return std::pair{std::string(line.substr(0, 8)),
                   (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0')};
}

bool IsToken(std::string_view name) {
  if (name.empty())
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // Fewer characters are refused here than in the caller's header names: only blanks, controls,
    // DEL, ':', '(', ')', ',' and '"'.
    return c > ' ' && c < 127 && c != ':' && c != '(' && c != ')' && c != ',' && c != '"';
  });
}

// Whether a comma-separated header value lists the token (any case).
bool ListsToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const size_t comma = value.find(',');
    // Each comma-separated item is trimmed and compared without regard to case, so "keep-alive ,
    // Close" lists "close".
    if (EqualsIgnoringCase(TrimBlanks(value.substr(0, comma)), token))
      return true;
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  return false;
}

// The last transfer coding named is chunked.
bool EndsChunked(std::string_view value) {
  // Only the item after the last comma counts: "gzip, chunked" ends chunked, "chunked, gzip" does
  // not.
  const size_t comma = value.rfind(',');
  return EqualsIgnoringCase(
      TrimBlanks(comma == std::string_view::npos ? value : value.substr(comma + 1)), "chunked");
}

std::optional<size_t> ParseChunkSize(std::string_view line) {
  // Extensions after ';' are dropped: "1a;x=y" gives 26. At most 12 hex digits are accepted, so
  // the size stays below 2^48 and cannot overflow a 64-bit size_t.
  line = TrimBlanks(line.substr(0, line.find(';')));
  if (line.empty() || line.size() > kMaxChunkSizeDigits)
    return std::nullopt;
  size_t size = 0;
  for (const char c : line) {
    int digit = -1;
    if (IsDigit(c))
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      return std::nullopt;
    size = size * 16 + static_cast<size_t>(digit);
  }
  return size;
}

}  // namespace

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
  // The returned view points into this answer's headers and stays valid only while they are
  // unchanged.
  for (const auto& [header, value] : headers) {
    if (EqualsIgnoringCase(header, name))
      return std::string_view(value);
  }
  return std::nullopt;
}

NetResult<> HttpResponseReader::Fill() {
  // Consumed bytes are erased before growing, so the buffer holds only unread bytes plus one
  // block.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  const size_t old_size = buffer_.size();
  buffer_.resize(old_size + kReceiveBlock);
  auto got = source_.Receive(buffer_.data() + old_size, kReceiveBlock);
  // Shrinks back to the bytes actually received, or to the old size when the receive failed.
  buffer_.resize(old_size + (got ? *got : 0));
  if (!got)
    return got.error();
  if (*got == 0)
    closed_ = true;
  return Done{};
}

NetResult<std::string> HttpResponseReader::ReadLine() {
  for (;;) {
    const size_t end = buffer_.find('\n', start_);
    if (end != std::string::npos) {
      // The limit counts the bytes before '\n', a CR included.
      if (end - start_ > kMaxHttpLineBytes)
        return Invalid("a line of the answer is longer than " + std::to_string(kMaxHttpLineBytes));
      std::string line = buffer_.substr(start_, end - start_);
      start_ = end + 1;
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      return line;
    }
    // With no line end yet, the unread bytes are bounded as well, so a peer that never ends a line
    // cannot grow the buffer past the limit plus one block.
    if (buffer_.size() - start_ > kMaxHttpLineBytes)
      return Invalid("a line of the answer is longer than " + std::to_string(kMaxHttpLineBytes));
    // Bytes left without a line end at the close are an error, not a last line.
    if (closed_)
      return NetError{kErrorConnectionAborted, "the connection closed in the middle of a line"};
    if (auto filled = Fill(); !filled)
      return filled.error();
  }
}

NetResult<> HttpResponseReader::ReadExactly(size_t count, std::string& out) {
  while (count > 0) {
    if (start_ == buffer_.size()) {
      if (closed_)
        return NetError{kErrorConnectionAborted, "the connection closed before the body's end"};
      if (auto filled = Fill(); !filled)
        return filled.error();
      continue;
    }
    const size_t take = std::min(count, buffer_.size() - start_);
    out.append(buffer_, start_, take);
    start_ += take;
    count -= take;
  }
  return Done{};
}

NetResult<> HttpResponseReader::ReadChunkedBody(std::string& body) {
  // Counts the sizes of the trailer lines only, excluding their line ends.
  size_t head_bytes = 0;
  for (;;) {
    auto size_line = ReadLine();
    if (!size_line)
      return size_line.error();
    const auto size = ParseChunkSize(*size_line);
    if (!size)
      return Invalid("a chunk size that is not a hexadecimal number");
    if (*size == 0)
      break;
    // body.size() never exceeds max_body_bytes_ at this point, so the subtraction cannot wrap;
    // with a limit of 100 and 90 bytes read, a chunk of 11 fails.
    if (*size > max_body_bytes_ - body.size())
      return Invalid("the body is longer than " + std::to_string(max_body_bytes_) + " bytes");
    if (auto read = ReadExactly(*size, body); !read)
      return read;
    auto end_line = ReadLine();
    if (!end_line)
      return end_line.error();
    // The chunk's data must be followed directly by a line end; any extra bytes make this line
    // non-empty.
    if (!end_line->empty())
      return Invalid("a chunk longer than its size");
  }
  // Trailer lines, bounded like the head, up to the empty line.
  for (;;) {
    auto trailer = ReadLine();
    if (!trailer)
      return trailer.error();
    if (trailer->empty())
      return Done{};
    head_bytes += trailer->size();
    if (head_bytes > kMaxHttpHeadBytes)
      return Invalid("the trailer is too long");
  }
}

NetResult<> HttpResponseReader::ReadToClose(std::string& body) {
  for (;;) {
    if (start_ < buffer_.size()) {
      if (buffer_.size() - start_ > max_body_bytes_ - body.size())
        return Invalid("the body is longer than " + std::to_string(max_body_bytes_) + " bytes");
      body.append(buffer_, start_);
      start_ = buffer_.size();
    }
    // closed_ is tested only after the buffer is drained, so bytes received before the close are
    // kept.
    if (closed_)
      return Done{};
    if (auto filled = Fill(); !filled)
      return filled.error();
  }
}

std::variant<HttpResponse, HttpReadFailure> HttpResponseReader::Read() {
  HttpResponse response;
  // Captures the answer by reference, so a failure reports the status of the latest status line
  // parsed, or 0 before any.
  const auto fail = [&response](NetError error) {
    return HttpReadFailure{std::move(error), response.status};
  };
  for (int interim = 0;; ++interim) {
    auto status_line = ReadLine();
    if (!status_line)
      return fail(status_line.error());
    const auto status = ParseStatusLine(*status_line);
    if (!status)
      return fail(Invalid("the answer does not begin with an HTTP/1.x status line"));
    // Each status line starts a fresh answer, so headers of a skipped interim answer do not carry
    // over.
    response = HttpResponse{};
    response.version = status->first;
    response.status = status->second;
    size_t head_bytes = status_line->size();
    for (;;) {
      auto line = ReadLine();
      if (!line)
        return fail(line.error());
      if (line->empty())
        break;
      head_bytes += line->size();
      const size_t colon = line->find(':');
      // Tested before the line is added, so an answer keeps at most kMaxHttpHeaderLines header
      // lines.
      if (head_bytes > kMaxHttpHeadBytes || response.headers.size() >= kMaxHttpHeaderLines)
        return fail(Invalid("the head of the answer is too long"));
      if (colon == std::string::npos || !IsToken(std::string_view(*line).substr(0, colon)))
        return fail(Invalid("a header line without a name"));
      response.headers.emplace_back(
          line->substr(0, colon),
          std::string(TrimBlanks(std::string_view(*line).substr(colon + 1))));
    }
    // 101 is treated as final and every other 1xx is skipped. With interim counting from 0, eight
    // 1xx answers are skipped and a ninth fails.
    if (response.status >= 200 || response.status == 101)
      break;
    if (interim == kMaxInterimAnswers)
      return fail(Invalid("too many interim answers"));
  }

  const auto connection = response.Header("Connection");
  // For example, "HTTP/1.1" with no Connection line keeps the connection, while "HTTP/1.0" with
  // "Connection: close" does not.
  response.keep_alive = response.version == "HTTP/1.1"
                            ? !(connection && ListsToken(*connection, "close"))
                            : connection && ListsToken(*connection, "keep-alive");
  // These statuses carry no body, so nothing more is read.
  if (response.status == 204 || response.status == 304 || response.status == 101)
    return response;

  NetResult<> body = Done{};
  // Transfer-Encoding takes precedence over Content-Length. A coding that does not end in chunked
  // leaves the close as the only end of the body.
  if (const auto coding = response.Header("Transfer-Encoding")) {
    if (EndsChunked(*coding)) {
      body = ReadChunkedBody(response.body);
    } else {
      body = ReadToClose(response.body);
      response.keep_alive = false;
    }
  } else if (const auto length_text = response.Header("Content-Length")) {
    // Every Content-Length line must name the same length.
    for (const auto& [name, value] : response.headers) {
      // The trimmed texts are compared exactly, so "5" and "05" count as disagreeing.
      if (EqualsIgnoringCase(name, "Content-Length") && value != *length_text)
        return fail(Invalid("Content-Length lines that disagree"));
    }
    const auto length = ReadNumber<uint64_t>(*length_text);
    if (!length)
      return fail(Invalid("a Content-Length that is not a number"));
    // Tested before any body byte is read, so the cast below cannot lose bits.
    if (*length > max_body_bytes_)
      return fail(Invalid("the body is longer than " + std::to_string(max_body_bytes_) + " bytes"));
    body = ReadExactly(static_cast<size_t>(*length), response.body);
  } else {
    // With no length given, the body runs until the close, so the connection cannot carry another
    // request.
    body = ReadToClose(response.body);
    response.keep_alive = false;
  }
  if (!body)
    return fail(body.error());
  return response;
}

}  // namespace platform::net
