/*
 * Runs one HTTP request at a time on a libcurl easy handle, driven synchronously through a private
 * multi handle. Start resets the per-request state, applies options in Configure, attaches the
 * handle and drives it until the final response head arrives. Read then hands out body bytes from
 * buffer_ and drives the transfer again whenever the buffer is empty. The static callbacks receive
 * `this`: they record the head, buffer the body, pause when the buffer is full and stamp
 * last_progress_. DriveUntil compares that stamp with the per-stage idle limits from IdleLimitMs,
 * and checks the whole-request deadline set in Start.
 */
#include "platform/net/curl_transfer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/net/header_lines.h"

namespace platform::net {
namespace {

// The longest single wait in curl_multi_poll, so the deadline and idle limits are checked at least
// this often.
constexpr int kLongestPollMs = 100;

uint32_t ErrorCodeFor(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return kErrorNameNotResolved;
    case CURLE_COULDNT_CONNECT:
      return kErrorCannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return kErrorTimeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return kErrorInvalidUrl;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
      return kErrorConnectionAborted;
    case CURLE_RECV_ERROR:
      return kErrorConnectionReset;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP3:
      return kErrorInvalidServerResponse;
    default:
      // Any other libcurl code maps to an internal error, including the write error caused by
      // aborting an oversized head; Failure reports that case separately.
      return kErrorInternal;
  }
}

bool HasHeader(const std::vector<std::string>& lines, std::string_view name) {
  return FindHeaderValue(lines, name).has_value();
}

}  // namespace

void CurlTransfer::InitialiseLibrary() {
  static std::once_flag once;
  // call_once runs curl_global_init only once per process, even when transfers start on several
  // threads at the same time.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer() {
  InitialiseLibrary();
  multi_.reset(curl_multi_init());
  easy_.reset(curl_easy_init());
}

CurlTransfer::~CurlTransfer() {
  Detach();
}

void CurlTransfer::Detach() {
  if (attached_)
    curl_multi_remove_handle(multi_.get(), easy_.get());
  attached_ = false;
}

NetResult<> CurlTransfer::Start(TransferSetup setup) {
  if (!multi_ || !easy_)
    return NetError{kErrorInternal, "libcurl could not make a transfer"};
  // The handle may still be attached from an earlier request. It is removed first because libcurl
  // refuses to add an easy handle that is already in the multi handle.
  Detach();
  setup_ = std::move(setup);
  timeouts_ = EffectiveTimeouts(setup_.options);
  // The deadline is set here and never moved, so it covers the head and every later Read of the
  // same request.
  deadline_ = Clock::now() + std::chrono::milliseconds(CappedTimeout(kRequestDeadlineMs));
  connected_ = false;
  uploaded_ = 0;
  head_complete_ = false;
  head_bytes_ = 0;
  head_too_large_ = false;
  status_code_ = 0;
  head_lines_.clear();
  buffer_.clear();
  buffer_start_ = 0;
  paused_ = false;
  finished_ = false;
  result_ = CURLE_OK;
  error_text_[0] = '\0';

  if (auto configured = Configure(); !configured)
    return configured;
  if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK)
    return NetError{kErrorInternal, "libcurl refused the transfer"};
  attached_ = true;

  if (auto driven = DriveUntil([this] { return head_complete_; }); !driven)
    return driven;
  // DriveUntil also stops when the transfer finishes, so a finished transfer without a complete
  // head ends here, reporting libcurl's error when there is one.
  if (!head_complete_) {
    Detach();
    if (result_ == CURLE_OK)
      return NetError{kErrorInvalidServerResponse, "the answer ended inside its head"};
    return Failure();
  }
  return Done{};
}

NetResult<> CurlTransfer::Configure() {
  CURL* easy = easy_.get();
  // The easy handle is reused, so options from the previous request are cleared first.
  curl_easy_reset(easy);
  // Option results are not checked. The options below allow only HTTP, leave redirects to the
  // caller and send the path as given.
  const auto set = [easy](CURLoption option, auto value) { curl_easy_setopt(easy, option, value); };
  set(CURLOPT_URL, setup_.url.c_str());
  set(CURLOPT_ERRORBUFFER, error_text_);
  set(CURLOPT_PROTOCOLS_STR, "http");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PATH_AS_IS, 1L);
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_HTTP_VERSION, setup_.http_1_0 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect_ms));
  if (!setup_.user_agent.empty())
    set(CURLOPT_USERAGENT, setup_.user_agent.c_str());

  // An empty proxy keeps libcurl from taking one from the environment.
  const Endpoint& hop = setup_.route.first_hop;
  const std::string hop_text = hop.host + ":" + std::to_string(hop.port);
  std::string proxy_url;
  if (setup_.route.via_proxy)
    proxy_url = "http://" + hop_text;
  set(CURLOPT_PROXY, proxy_url.c_str());
  resolve_list_.reset();
  connect_to_list_.reset();
  if (setup_.route.loopback_name) {
    resolve_list_.reset(curl_slist_append(nullptr, (hop_text + ":127.0.0.1").c_str()));
    set(CURLOPT_RESOLVE, resolve_list_.get());
  }
  if (!setup_.route.via_proxy && !(hop == setup_.target)) {
    const std::string entry =
        setup_.target.host + ":" + std::to_string(setup_.target.port) + ":" + hop_text;
    connect_to_list_.reset(curl_slist_append(nullptr, entry.c_str()));
    set(CURLOPT_CONNECT_TO, connect_to_list_.get());
  }

  // The request carries the caller's lines and nothing that libcurl would add on its own.
  std::vector<std::string> lines = setup_.header_lines;
  // A line with a name and an empty value, such as "Accept:", makes libcurl drop the header it
  // would otherwise add.
  if (!HasHeader(lines, "Accept"))
    lines.emplace_back("Accept:");
  if (!HasHeader(lines, "Expect"))
    lines.emplace_back("Expect:");
  if (setup_.route.via_proxy && !HasHeader(lines, "Proxy-Connection"))
    lines.emplace_back("Proxy-Connection:");
  if (!setup_.body.empty() && !HasHeader(lines, "Content-Type"))
    lines.emplace_back("Content-Type:");
  header_list_.reset();
  for (const std::string& line : lines) {
    curl_slist* extended = curl_slist_append(header_list_.get(), line.c_str());
    if (extended == nullptr)
      return NetError{kErrorInternal, "out of memory for header lines"};
    // Once the list is non-empty, curl_slist_append returns the same head, so the old pointer is
    // released before reset; otherwise reset would free the list that extended points to. On
    // failure, header_list_ keeps owning the partial list.
    header_list_.release();
    header_list_.reset(extended);
  }
  set(CURLOPT_HTTPHEADER, header_list_.get());

  // Any verb other than HEAD and a body-less GET is sent as a POST with the body, renamed by
  // CUSTOMREQUEST for verbs such as PUT or a GET with a body. libcurl reads the body in place, so
  // it must stay in setup_ until the transfer ends.
  if (setup_.verb == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else if (setup_.verb == "GET" && setup_.body.empty()) {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, setup_.body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(setup_.body.size()));
    if (setup_.verb != "POST")
      set(CURLOPT_CUSTOMREQUEST, setup_.verb.c_str());
  }

  const RequestOptions& options = setup_.options;
  // Basic authentication is enabled when either part is given, and a missing part is sent as
  // empty.
  if (options.user_name || options.password) {
    set(CURLOPT_HTTPAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
    set(CURLOPT_USERNAME, options.user_name.value_or("").c_str());
    set(CURLOPT_PASSWORD, options.password.value_or("").c_str());
  }
  // Proxy credentials apply only when the route really goes through a proxy.
  if (setup_.route.via_proxy && (options.proxy_user_name || options.proxy_password)) {
    set(CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
    set(CURLOPT_PROXYUSERNAME, options.proxy_user_name.value_or("").c_str());
    set(CURLOPT_PROXYPASSWORD, options.proxy_password.value_or("").c_str());
  }

  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_PREREQFUNCTION, &CurlTransfer::OnConnected);
  set(CURLOPT_PREREQDATA, this);
  return Done{};
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const size_t length = size * count;
  transfer.last_progress_ = Clock::now();
  transfer.head_bytes_ += length;
  // head_bytes_ counts every head line, interim heads included, so several 100 Continue heads
  // share one limit. Returning fewer bytes than given makes libcurl abort the transfer, and
  // Failure then reports the oversized head.
  if (transfer.head_bytes_ > kMaxHeadBytes) {
    transfer.head_too_large_ = true;
    return 0;
  }
  std::string_view line(data, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim answer (100 Continue) came before, or this is the first.
    transfer.head_lines_.clear();
  } else if (line.empty()) {
    long code = 0;
    curl_easy_getinfo(transfer.easy_.get(), CURLINFO_RESPONSE_CODE, &code);
    // A blank line after an interim head (a code below 200, such as 100) leaves the head
    // incomplete, so DriveUntil keeps waiting for the final one.
    if (code >= 200) {
      transfer.status_code_ = code;
      transfer.head_complete_ = true;
    }
  } else {
    transfer.head_lines_.emplace_back(line);
  }
  return length;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const size_t length = size * count;
  // Always take a block into an empty buffer, so that a block larger than the limit still
  // moves; otherwise wait until the reader has made room.
  if (transfer.Buffered() > 0 && transfer.Buffered() + length > kBufferLimit) {
    // libcurl delivers the same block again once Read resumes the transfer, so no data is lost.
    transfer.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  if (transfer.buffer_start_ == transfer.buffer_.size()) {
    transfer.buffer_.clear();
    transfer.buffer_start_ = 0;
  } else if (transfer.buffer_start_ > kBufferLimit / 2) {
    transfer.buffer_.erase(
        transfer.buffer_.begin(),
        transfer.buffer_.begin() + static_cast<std::ptrdiff_t>(transfer.buffer_start_));
    transfer.buffer_start_ = 0;
  }
  transfer.buffer_.insert(transfer.buffer_.end(), data, data + length);
  transfer.last_progress_ = Clock::now();
  return length;
}

int CurlTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  // Only upload progress is stamped here; received data is stamped in OnHeader and OnBody.
  if (uploaded != transfer.uploaded_) {
    transfer.uploaded_ = uploaded;
    transfer.last_progress_ = Clock::now();
  }
  return 0;
}

int CurlTransfer::OnConnected(void* self, char*, char*, int, int) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  // libcurl calls this once the connection is made and before the request is sent. From then on
  // the idle limits apply, while connecting itself is bounded by the connect timeout.
  transfer.connected_ = true;
  transfer.last_progress_ = Clock::now();
  return CURL_PREREQFUNC_OK;
}

std::optional<uint32_t> CurlTransfer::IdleLimitMs() const {
  if (!connected_)
    return std::nullopt;
  const auto body_size = static_cast<curl_off_t>(setup_.body.size());
  // The stages run in order: no body sent yet, part of the body sent, all sent but the head
  // incomplete, and head received. With an empty body the first two stages are skipped, because
  // uploaded_ 0 is not below 0.
  if (uploaded_ < body_size)
    return uploaded_ == 0 ? timeouts_.send_ms : timeouts_.data_send_ms;
  if (!head_complete_)
    return timeouts_.receive_ms;
  return timeouts_.data_receive_ms;
}

void CurlTransfer::CollectResult() {
  int queued = 0;
  // Drains every queued message, but only the completion of this easy handle matters.
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy_.get()) {
      finished_ = true;
      result_ = message->data.result;
    }
  }
}

NetResult<> CurlTransfer::DriveUntil(const std::function<bool()>& reached) {
  // Time spent between calls, such as while the caller processes data from Read, does not count as
  // idle time.
  last_progress_ = Clock::now();
  while (!reached() && !finished_) {
    int running = 0;
    const CURLMcode code = curl_multi_perform(multi_.get(), &running);
    if (code != CURLM_OK) {
      Detach();
      return NetError{kErrorInternal, curl_multi_strerror(code)};
    }
    CollectResult();
    // Checked right after perform, so a goal reached there returns without waiting.
    if (reached() || finished_)
      break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0) {
      Detach();
      return NetError{kErrorTimeout, "the answer was not complete within " +
                                         std::to_string(CappedTimeout(kRequestDeadlineMs)) + " ms"};
    }
    // The wait is the shortest of 100 ms, the time left before the deadline and the idle time
    // still allowed. For example, a 5000 ms limit with 4950 ms already idle waits 50 ms.
    int wait_ms = static_cast<int>(std::min<int64_t>(kLongestPollMs, left));
    if (const auto limit = IdleLimitMs()) {
      const auto idle =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_progress_);
      if (idle.count() >= *limit) {
        Detach();
        return NetError{kErrorTimeout, "no answer within " + std::to_string(*limit) + " ms"};
      }
      wait_ms = static_cast<int>(std::min<int64_t>(wait_ms, *limit - idle.count()));
    }
    curl_multi_poll(multi_.get(), nullptr, 0, wait_ms, nullptr);
  }
  return Done{};
}

NetError CurlTransfer::Failure() const {
  // Checked first, since libcurl reports this abort only as a write error.
  if (head_too_large_)
    return {kErrorInvalidServerResponse,
            "the answer's head is longer than " + std::to_string(kMaxHeadBytes) + " bytes"};
  // libcurl's detailed error buffer is preferred, and the generic text for the code is used when
  // the buffer is empty.
  std::string text = error_text_[0] != '\0' ? error_text_ : curl_easy_strerror(result_);
  if (result_ == CURLE_PARTIAL_FILE)
    text = "the answer ended before its announced length (" + text + ")";
  return {ErrorCodeFor(result_), text};
}

NetResult<size_t> CurlTransfer::Read(char* buffer, size_t size) {
  if (!head_complete_)
    return NetError{kErrorIncorrectHandleState, "the request has not been sent"};
  while (true) {
    // Buffered data is handed out before the end or an error is reported, so a failing transfer
    // still delivers what arrived.
    if (Buffered() > 0) {
      const size_t count = std::min(size, Buffered());
      std::memcpy(buffer, buffer_.data() + buffer_start_, count);
      buffer_start_ += count;
      return count;
    }
    if (finished_) {
      Detach();
      if (result_ != CURLE_OK)
        return Failure();
      // Zero bytes means the body ended normally.
      return size_t{0};
    }
    // A DriveUntil failure detaches the handle without finishing it, so later Reads report the
    // transfer as abandoned.
    if (!attached_)
      return NetError{kErrorConnectionAborted, "the transfer was abandoned"};
    if (paused_) {
      paused_ = false;
      // Resuming can deliver the paused block at once, so the loop checks the buffer again before
      // driving.
      curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
      continue;
    }
    if (auto driven = DriveUntil([this] { return Buffered() > 0; }); !driven)
      return driven.error();
  }
}

}  // namespace platform::net
