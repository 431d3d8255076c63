// One HTTP exchange on libcurl, driven step by step so that the caller pulls the body: the
// answer's bytes wait in a bounded buffer and the transfer pauses while it is full, so a body
// of any size passes through in constant memory. Used by HttpRequest only.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/connect_to.h"
#include "platform/net/net_error.h"
#include "platform/net/request_options.h"

namespace platform::net {

// Everything one exchange needs, already checked by the caller.
struct TransferSetup {
  std::string url;  // http://host:port/target, as the request line will name it
  Endpoint target;
  RoutePlan route;
  std::string verb;
  bool http_1_0 = false;
  std::vector<std::string> header_lines;
  std::string body;
  std::string user_agent;
  RequestOptions options;
};

class CurlTransfer {
 public:
  // At most this many bytes of an answer's body wait unread.
  static constexpr size_t kBufferLimit = 256 * 1024;
  // An answer whose status line and header lines together exceed this is refused.
  static constexpr size_t kMaxHeadBytes = 256 * 1024;

  // Sets libcurl up for the process, once; sessions do it when they open.
  static void InitialiseLibrary();

  CurlTransfer();
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Sends the request and waits for the head of the final answer. Any earlier exchange of this
  // object is dropped first.
  NetResult<> Start(TransferSetup setup);

  long status_code() const { return status_code_; }
  // The final answer's header lines, without the status line.
  const std::vector<std::string>& head_lines() const { return head_lines_; }

  // Up to `size` bytes of the body; 0 at its end. A body cut short, a dropped connection, a
  // time-out or an answer still arriving at kRequestDeadlineMs after Start is an error, after the
  // bytes that did arrive have been read.
  NetResult<size_t> Read(char* buffer, size_t size);

 private:
  using Clock = std::chrono::steady_clock;
  struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
  };
  struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };
  using List = std::unique_ptr<curl_slist, ListCleanup>;

  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
  static int OnConnected(void* self, char*, char*, int, int);

  NetResult<> Configure();
  // Runs the exchange until `reached` holds or it ends; fails on a time-out or at the deadline.
  NetResult<> DriveUntil(const std::function<bool()>& reached);
  void CollectResult();
  // The longest silence allowed in the exchange's current phase; none while connecting, which
  // libcurl bounds itself.
  std::optional<uint32_t> IdleLimitMs() const;
  NetError Failure() const;
  void Detach();
  size_t Buffered() const { return buffer_.size() - buffer_start_; }

  std::unique_ptr<CURLM, MultiCleanup> multi_;
  std::unique_ptr<CURL, EasyCleanup> easy_;
  TransferSetup setup_;
  Timeouts timeouts_{};
  List header_list_;
  List resolve_list_;
  List connect_to_list_;
  char error_text_[CURL_ERROR_SIZE] = {};
  bool attached_ = false;

  bool connected_ = false;
  curl_off_t uploaded_ = 0;
  bool head_complete_ = false;
  size_t head_bytes_ = 0;
  bool head_too_large_ = false;
  long status_code_ = 0;
  std::vector<std::string> head_lines_;
  std::vector<char> buffer_;
  size_t buffer_start_ = 0;
  bool paused_ = false;
  bool finished_ = false;
  CURLcode result_ = CURLE_OK;
  Clock::time_point last_progress_;
  Clock::time_point deadline_;  // of the whole exchange, from Start
};

}  // namespace platform::net
