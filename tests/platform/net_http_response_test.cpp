// Reading HTTP answers from a byte stream: every way a body's length is given, and every way
// an answer can be broken or too large.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "platform/net/http_response_reader.h"

namespace {

using namespace platform::net;

// Hands out the bytes a few at a time, then reports the close.
class StringSource : public ByteSource {
 public:
  // Each Receive yields at most step bytes, 7 by default, so status lines, headers and bodies
  // arrive split across several calls and the reader must join them.
  explicit StringSource(std::string bytes, size_t step = 7)
      : bytes_(std::move(bytes)), step_(step) {}
  NetResult<size_t> Receive(char* buffer, size_t size) override {
    // count is the smallest of the caller's room, the step and the bytes left. Once offset_
    // reaches the end it is 0, which is how the close is reported. For example, 10 bytes with a
    // step of 7 give reads of 7, 3 and then 0.
    const size_t count = std::min({size, step_, bytes_.size() - offset_});
    // std::string::copy copies count characters starting at offset_ and writes no terminator.
    bytes_.copy(buffer, count, offset_);
    offset_ += count;
    return count;
  }

 private:
  std::string bytes_;
  size_t step_;
  size_t offset_ = 0;
};

// The second reader argument is the body cap, 1000 here, which the "over the cap" cases exceed by
// exactly one byte.
std::variant<HttpResponse, HttpReadFailure> Read(const std::string& bytes, size_t max = 1000) {
  StringSource source(bytes);
  return HttpResponseReader(source, max).Read();
}

TEST(HttpResponseReaderTest, ReadsEveryWayOfDelimitingTheBody) {
  // The cases check the following. Content-Length stops the body before the trailing "EXTRA".
  // Chunk extensions and trailers are dropped. Without a length, the body runs to the close and
  // the connection is not kept. HTTP/1.0 stays alive only with Connection: Keep-Alive. A 100
  // interim answer with bare LF line ends is skipped in favour of the final one.
  const struct {
    const char* name;
    std::string bytes;
    int status;
    std::string body;
    bool keep_alive;
  } cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", 200, "hello", true},
      {"close", "HTTP/1.1 500 Oops\r\nConnection: close\r\nContent-Length: 2\r\n\r\nab", 500, "ab",
       false},
      {"chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n"
       "A\r\n0123456789\r\n0\r\nTrailer: x\r\n\r\n",
       200, "hello0123456789", true},
      {"to the close", "HTTP/1.1 200 OK\r\n\r\nuntil the end", 200, "until the end", false},
      {"1.0 keep-alive", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 0\r\n\r\n",
       200, "", true},
      {"1.0", "HTTP/1.0 404 Not Found\r\nContent-Length: 1\r\n\r\nx", 404, "x", false},
      {"bare LF and interim", "HTTP/1.1 100 Continue\n\nHTTP/1.1 401 No\nContent-Length: 1\n\nz",
       401, "z", true},
      {"no reason", "HTTP/1.1 204\r\n\r\n", 204, "", true},
  };
  for (const auto& c : cases) {
    const auto result = Read(c.bytes);
    // ASSERT stops the test here because std::get on the wrong alternative would throw.
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(result)) << c.name;
    const auto& response = std::get<HttpResponse>(result);
    EXPECT_EQ(response.status, c.status) << c.name;
    EXPECT_EQ(response.body, c.body) << c.name;
    EXPECT_EQ(response.keep_alive, c.keep_alive) << c.name;
  }
}

// The status expected is the last status line parsed before the failure. It is 0 when none was,
// and 100 when only interim answers came.
TEST(HttpResponseReaderTest, RefusesBrokenOrOversizedAnswersWithTheStatusSeenSoFar) {
  // Even without the "X: " prefix, this line is one byte over kMaxHttpLineBytes.
  const std::string long_line(kMaxHttpLineBytes + 1, 'a');
  const struct {
    const char* name;
    std::string bytes;
    uint32_t code;
    // In the "chunks over the cap" case, hex 3e8 announces a first chunk of 1000 bytes that fills
    // the cap exactly, and the one-byte chunk after it goes over. In "chunk longer than said", the
    // chunk size 1 is followed by two data bytes before the CRLF.
    int status;
  } cases[] = {
      {"empty", "", kErrorConnectionAborted, 0},
      {"not http", "SSH-2.0-OpenSSH\r\n\r\n", kErrorInvalidServerResponse, 0},
      {"two-digit status", "HTTP/1.1 20 OK\r\n\r\n", kErrorInvalidServerResponse, 0},
      {"http 2", "HTTP/2 200\r\n\r\n", kErrorInvalidServerResponse, 0},
      {"long line", "HTTP/1.1 200 OK\r\nX: " + long_line + "\r\n\r\n", kErrorInvalidServerResponse,
       200},
      {"header without name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", kErrorInvalidServerResponse, 200},
      {"cut body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", kErrorConnectionAborted,
       200},
      {"cut head", "HTTP/1.1 200 OK\r\nContent-Le", kErrorConnectionAborted, 200},
      {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", kErrorInvalidServerResponse,
       200},
      {"disagreeing lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
       kErrorInvalidServerResponse, 200},
      {"body over the cap", "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n",
       kErrorInvalidServerResponse, 200},
      {"chunks over the cap",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e8\r\n" + std::string(1000, 'x') +
           "\r\n1\r\nx\r\n0\r\n\r\n",
       kErrorInvalidServerResponse, 200},
      {"huge chunk size",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n",
       kErrorInvalidServerResponse, 200},
      {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nxyz\r\n",
       kErrorInvalidServerResponse, 200},
      {"chunk longer than said",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n",
       kErrorInvalidServerResponse, 200},
      {"cut chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
       kErrorConnectionAborted, 200},
      {"body to the close over the cap", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1001, 'x'),
       kErrorInvalidServerResponse, 200},
      {"endless interim answers",
       [] {
         // The expected code is kErrorInvalidServerResponse, not the aborted code an end of input
         // gives, so the reader must refuse a run of 20 interim answers rather than skip them all
         // and hit the close.
         std::string bytes;
         for (int i = 0; i < 20; ++i)
           bytes += "HTTP/1.1 100 Continue\r\n\r\n";
         return bytes;
       }(),
       kErrorInvalidServerResponse, 100},
  };
  for (const auto& c : cases) {
    const auto result = Read(c.bytes);
    ASSERT_TRUE(std::holds_alternative<HttpReadFailure>(result)) << c.name;
    const auto& failure = std::get<HttpReadFailure>(result);
    // Streaming failure.error.text shows the reader's own explanation whenever the code differs.
    EXPECT_EQ(failure.error.code, c.code) << c.name << ": " << failure.error.text;
    EXPECT_EQ(failure.status, c.status) << c.name;
  }
}

TEST(HttpResponseReaderTest, TooManyHeaderLinesAreRefused) {
  std::string bytes = "HTTP/1.1 200 OK\r\n";
  // The loop runs from 0 through kMaxHttpHeaderLines inclusive, so there is one header line more
  // than the limit.
  for (size_t i = 0; i <= kMaxHttpHeaderLines; ++i)
    bytes += "X-" + std::to_string(i) + ": y\r\n";
  const auto result = Read(bytes + "\r\n");
  EXPECT_TRUE(std::holds_alternative<HttpReadFailure>(result));
}

}  // namespace
